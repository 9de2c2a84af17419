// The compiled program: functions, statement and expression nodes, variable references. All of
// it lives in the pools of the compile block (nodes and references in pool 3, functions in
// pool 4) and goes with the block.
#pragma once

#include <cstdint>

#include "core/session/dlist.h"

struct CompBlk;
struct MacroFile;
struct Token;

enum : int32_t {
    NODE_ASSIGN = 2,
    NODE_CALL = 3,
    NODE_ADD = 4,
    NODE_SUB,
    NODE_MUL,
    NODE_DIV,
    NODE_MOD,
    NODE_IF = 9,
    NODE_WHILE = 10,
    NODE_SWITCH = 11,
    NODE_CASE = 12,
    NODE_RETURN = 15,
    NODE_END = 16,  // the implicit return at the end of a body
    NODE_EQ = 17,
    NODE_NE,
    NODE_GT,
    NODE_LT,
    NODE_GE,
    NODE_LE,
    NODE_AND = 23,
    NODE_OR = 24,
    NODE_VAR = 26,
    NODE_LITERAL = 27,
};

constexpr int kCaseValuesMax = 10;
constexpr int kFunctionNameMax = 31;
constexpr int kMacroFramesMax = 15;

struct VarRef;

// One statement, or one element of an expression or a condition (see NODE_*): Left is the
// condition, target, left operand or switched expression; Items the right operand, value,
// arguments or body; Extra the else branch. A condition is a chain linked by next.
struct StmtNode : SLink {
    StmtNode* left = nullptr;
    VarRef* ref = nullptr;       // NODE_VAR
    const char* text = nullptr;  // NODE_LITERAL: the literal; NODE_CALL: the upper-cased name
    SList items;
    SList extra;
    const char* values[kCaseValuesMax] = {};  // NODE_CASE
    int32_t valueCount = 0;
    int32_t builtin = 0;  // NODE_CALL: the runtime function's number once looked up
    struct MacroFunction* callee = nullptr;  // NODE_CALL: the user function once looked up
    int32_t number = 0;                      // NODE_LITERAL: the text as a number, once read
    bool numberRead = false;
    int32_t flag = 0;  // call: result wanted in RESULT; case: this is default
    int32_t kind = 0;
    int32_t line = 0;
    int32_t column = 0;
    const MacroFile* file = nullptr;
};

// A variable as written: its name and an optional index; for a parameter, the pointer flag.
struct VarRef : SLink {
    StmtNode* subscript = nullptr;
    bool isSubscripted = false;
    bool isPointer = false;
    struct MacroVar* global = nullptr;  // the global (or RESULT) it names, once resolved
    int32_t localIndex = -1;            // its place among the function's locals, once resolved
    char name[64] = {};
};

struct MacroFunction : SLink {
    DList locals;  // parameters, then locals, in declaration order
    DList savedFrames[kMacroFramesMax];
    SList params;  // VarRef
    SList inits;   // assignments from initialisers of locals, run at each call
    SList body;    // ended by a NODE_END
    int32_t traceCount = 0;
    bool trace = false, traceCounted = false;
    bool nonVoid = false, returnSeen = false, returned = false;
    char name[kFunctionNameMax + 1] = {};  // upper-cased
};

// A zeroed node of that kind at the token's place; null when memory is short.
StmtNode* StmtNodeNew(CompBlk* b, int32_t kind, const Token* at);
// The implicit return that ends every function body.
StmtNode* ReturnNodeNew(CompBlk* b, const Token* at);
// The function being parsed, or null.
MacroFunction* CurFunction(CompBlk* b);
