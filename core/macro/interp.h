// The interpreter: a compiled macro run statement by statement. Statement lists run on a stack of
// program status words (PSWs) from the session's pool of 64; every value is a text, and the type
// of the variable that receives one decides what it must look like.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/macro/macro_area.h"
#include "core/macro/macro_prog.h"

struct CompBlk;
struct MacroVar;

constexpr int kMacroArgsMax = 32;            // argc at most, and the arguments a call evaluates
constexpr int32_t kMacroArrayMax = 1 << 20;  // elements an array may grow to
constexpr int kEscapePollEvery = 4096;       // statements between two looks for Escape

// Runs the compiled program: argc and argv from the argument text, the global initialisers, then
// the first function. Every PSW the run took is given back when it ends, by error or Cancel
// too; a run of a block that is running already (a macro that runs itself) gets fresh locals.
// The block's error code.
int RunMain(CompBlk* b);
// Runs statements from the PSW on top of the stack until its list is done.
void ExecStatements(CompBlk* b);
// A free PSW pushed on the block's stack for the list starting at first; null after the error
// "RUNTIME: out of PSWs, look for infinite recursion or circularity".
Psw* PswNew(CompBlk* b, MacroFunction* f, StmtNode* first, const StmtNode* at);
void PswDestroy(CompBlk* b, Psw* p);

// The variable frames of a call: false after the stack overflow error.
bool FramePush(CompBlk* b, MacroFunction* f, const StmtNode* call);
void FramePop(CompBlk* b, MacroFunction* f);

// A runtime-library or user function; the value of the call is left in RESULT.
void CallFunction(CompBlk* b, MacroFunction* f, StmtNode* call);
// The value of an expression node. The text may live in RESULT or a variable: copy it before
// evaluating anything else.
std::string_view Eval(CompBlk* b, MacroFunction* f, StmtNode* n);
// A literal's text read as a number, kept in the node after the first time.
int32_t LiteralNumber(StmtNode* n);
// The variable a node of kind NODE_VAR names (an element for an indexed one), or null.
MacroVar* VarRefResolve(CompBlk* b, MacroFunction* f, StmtNode* n);
MacroVar* ArrayElement(CompBlk* b, MacroFunction* f, StmtNode* n, MacroVar* array, StmtNode* index);

void ExecAssign(CompBlk* b, MacroFunction* f, StmtNode* n);
void ExecArith(CompBlk* b, MacroFunction* f, StmtNode* n);
void ExecIf(CompBlk* b, MacroFunction* f, StmtNode* n);
void ExecWhile(CompBlk* b, MacroFunction* f, StmtNode* n);
void ExecSwitch(CompBlk* b, MacroFunction* f, StmtNode* n);
void ExecReturn(CompBlk* b, MacroFunction* f, StmtNode* n);

// A run-time error at the node's place ("Unknown file" line 1 without a node).
void RuntimeError(CompBlk* b, const StmtNode* at, std::string_view text);
