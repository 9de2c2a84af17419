// The editor service: the built-in VEKSERVICE and its dispatcher, through which a macro runs
// commands and dialogs, asks and changes editor state (QUERY, SET), pauses, and reads and writes
// session variables. Its complaints are messages after which the macro goes on.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct CompBlk;
struct MacroFunction;
struct Session;
struct StmtNode;

const char* BuiltinVekService(CompBlk* b, MacroFunction* f, StmtNode* call);

// Runs one selector with its operands (nullopt: the operand was not given) and leaves the result
// text in *out (emptied first).
void VekServiceDispatch(Session* s, std::string_view selector, std::string* out,
                        std::optional<std::string_view> p2, std::optional<std::string_view> p3);

// The pause of SLEEP (null: the real one); tests count the milliseconds instead of waiting.
void VekServiceSleepSet(void (*sleep)(int milliseconds));
