// What every built-in of the runtime library shares: the result buffer, its argument list, and
// the variables it may write.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct CompBlk;
struct MacroFunction;
struct MacroVar;
struct StmtNode;

// The text (cut to 1023 characters) in the one result buffer; valid until the next built-in.
const char* BuiltinResult(std::string_view text);
const char* BuiltinNumberResult(int32_t n);
int BuiltinArgCount(const StmtNode* call);
// Not exactly want arguments: the usage message, before anything is evaluated; true then.
bool BuiltinCountWrong(CompBlk* b, StmtNode* call, int want, const char* usage);
// Argument i (from 0), or null.
StmtNode* BuiltinArg(const StmtNode* call, int i);
// Argument i evaluated and copied aside (a later argument may overwrite RESULT); false after an
// error of the evaluation.
bool BuiltinArgText(CompBlk* b, MacroFunction* f, const StmtNode* call, int i, std::string& out);
// The variable argument i names when it is written as one, else null (a literal or a call).
MacroVar* BuiltinArgVar(CompBlk* b, MacroFunction* f, const StmtNode* call, int i);
// Argument i as a receiver: its variable (null when it is none, or a constant, which are never
// written) and its current text in out; false after an error.
bool BuiltinReceiver(CompBlk* b, MacroFunction* f, const StmtNode* call, int i, MacroVar*& var,
                     std::string& out);
