// The statement compiler: expressions (strictly left to right, no precedence), conditions (flat
// chains of comparisons joined by && and ||), calls and the single statements, as StmtNode
// trees. Each routine takes the token it starts at, moves it past what it used, and returns
// false after a macro error.
#pragma once

#include <string_view>

#include "core/macro/macro_prog.h"

struct CompBlk;
struct Token;
struct MacroVar;

bool CompileExpression(CompBlk* b, StmtNode** root, Token** tok);
bool CompileCall(CompBlk* b, StmtNode** node, Token** tok);
bool CompileCondition(CompBlk* b, StmtNode** chain, Token** tok);
bool CompileReturn(CompBlk* b, StmtNode** node, Token** tok);
// A variable (with optional index), '=' and an expression.
bool CompileAssignment(CompBlk* b, StmtNode** node, Token** tok);
// A variable with its optional index, then ++, --, or a compound operator and its expression.
bool CompileUpdate(CompBlk* b, StmtNode** node, Token** tok);
// ++ or -- before its variable.
bool CompilePrefixUpdate(CompBlk* b, StmtNode** node, Token** tok);
bool CompileIf(CompBlk* b, StmtNode** node, Token** tok);  // up to the body
bool CompileWhile(CompBlk* b, StmtNode** node, Token** tok);
bool CompileSwitch(CompBlk* b, StmtNode** node, Token** tok);
bool CompileCase(CompBlk* b, StmtNode** node, Token** tok);
// A variable name with its optional [ index ]; pointer is a parameter's '*'.
VarRef* VarRefNew(CompBlk* b, Token** tok, bool pointer);
// The variable of that name: a local of the function being parsed, or a global.
MacroVar* VarFind(CompBlk* b, std::string_view name);
