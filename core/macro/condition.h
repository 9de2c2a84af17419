// Conditions of if and while (chains of comparisons joined by && and ||, each compared as
// booleans, texts or numbers as its operands say) and the statement trace that TRACE turns on.
#pragma once

#include <string>
#include <string_view>

struct CompBlk;
struct MacroFunction;
struct MacroVar;
struct StmtNode;

// 1 when the chain holds, else 0 (also after an error). Every connector joins the comparison
// before it with the whole rest of the chain: a && b || d is a && (b || d).
int EvalCondition(CompBlk* b, MacroFunction* f, StmtNode* chain);

// Empties the statement text and the variable listing.
void TraceTextsClear(CompBlk* b);
// Appends the rendering of a statement or expression node to the statement text.
void TraceStatementText(CompBlk* b, MacroFunction* f, const StmtNode* n);
// Appends one variable and its value to the listing.
void TraceVarsAppend(CompBlk* b, std::string_view name, const MacroVar* v);
// Shows the texts, asks Yes/No/Cancel and applies the answer: No ends the trace, Cancel ends it
// and the macro; a counted trace ends after its count.
void MacroTracePrompt(CompBlk* b, MacroFunction* f);
// The prompt for a statement about to run.
void MacroTraceStatement(CompBlk* b, MacroFunction* f, const StmtNode* n);
// The prompt for a case or default label entered.
void MacroTraceLabel(CompBlk* b, MacroFunction* f, const StmtNode* n, std::string_view label);
// "case 7:", "case TRUE:", "case "text":", "case "":".
std::string CaseLabel(std::string_view value);
