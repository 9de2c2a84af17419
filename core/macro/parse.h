// The parser: the compile block's tokens turned into the compiled program (globals, top-level
// assignments, functions), stopping at the first error.
#pragma once

#include <string_view>

#include "core/macro/macro_prog.h"

struct CompBlk;
struct MacroVar;
struct Token;

// Classifies the tokens, makes RESULT, then parses declarations, top-level assignments and
// functions. False after a macro error.
bool ParseProgram(CompBlk* b);
// One declaration at *tok; null when *tok starts none (or after an error). *tok moves past it,
// or back to the type word when a comma follows the declarator.
MacroVar* ParseDeclaration(CompBlk* b, Token** tok);
// One function definition; the token after it, or null.
Token* ParseFunction(CompBlk* b, Token* tok);
// The parameters after '(' up to and including '{'; the token after it, or null.
Token* ParseParameters(CompBlk* b, Token* tok);
// Statements appended to list: one when single, else up to and including the closing '}'.
Token* ParseStatements(CompBlk* b, Token* tok, SList* list, bool single);
// False for argc and argv, else whether a global of that name exists.
bool IsGlobalVarName(CompBlk* b, std::string_view name);
