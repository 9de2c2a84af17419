// The runtime library: the built-in functions a macro calls by name. Each evaluates its own
// arguments from the call node and hands back a text in the one shared result buffer, or none.
#pragma once

#include <cstdint>
#include <string_view>

struct CompBlk;
struct MacroFunction;
struct StmtNode;

constexpr size_t kBuiltinTextMax = 1023;  // of every text a built-in copies, builds or returns

// The built-in's number (1 to 53) for an exact name, or -1 when the edition has no built-in of
// that name.
int32_t BuiltinLookup(CompBlk* b, std::string_view name);
// Runs built-in number; its result text (valid until the next built-in call), or null for none.
const char* BuiltinCall(CompBlk* b, MacroFunction* f, StmtNode* call, int32_t number);
