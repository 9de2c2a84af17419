/*
 * Builds the program tree from the token list by recursive descent, with no backing up.
 * ParseProgram takes the source in a fixed order: global declarations, top-level assignments, then
 * functions. Each routine gets the token it starts at and hands back the one after its construct,
 * while the nodes go into the list the caller names. The function being parsed is kept in the
 * block, and its absence makes a declaration global. The first error sets the block's error code,
 * which the loops test to stop; a null token alone may just mean the end of the source.
 */
#include "core/macro/parse.h"

#include <cstring>
#include <new>
#include <string>

#include "core/macro/compblk.h"
#include "core/macro/compile_expr.h"
#include "core/macro/macro_var.h"
#include "core/macro/parse_tokens.h"

namespace {

constexpr const char* kNotStatement =
    "expected reserved word, function call, variable, or unary operator";
constexpr const char* kUnsupported = "small 'C' does not handle this construction";

// Runs once before parsing, since the parser tells calls from variables by class alone. A name
// followed by '(' is a function, any other a variable. The range test needs the type words' codes
// to lie together from RW_BOOL to RW_VOID.
void Classify(CompBlk* b) {
    for (DLink* l = b->tokens.first; l; l = l->next) {
        auto* t = static_cast<Token*>(l);
        if (t->cls == TOK_RESERVED && t->code >= RW_BOOL && t->code <= RW_VOID)
            t->cls = TOK_TYPE;
        else if (t->cls == TOK_IDENTIFIER)
            t->cls = IsLParen(TokenAfter(t)) ? TOK_FUNCTION : TOK_VARIABLE;
    }
}

// Whatever is not BOOL or INT becomes a string; the callers have turned VOID away before.
int32_t VarType(const Token* type) {
    if (type->code == RW_BOOL) return MVAR_BOOL;
    if (type->code == RW_INT) return MVAR_INT;
    return MVAR_STRING;
}

// A statement that must end with ';'.
Token* NeedSemicolon(CompBlk* b, Token* t) {
    if (!IsSemicolon(t)) {
        ParseError(b, t, "expected semicolon");
        return nullptr;
    }
    // The source may end after a top-level assignment; a list that needs more says so.
    return TokenAfter(t);
}

// After '}' or break a ';' is skipped.
Token* SkipSemicolon(Token* t) {
    // A ';' that is the last token is handed back itself, so a token passed in never turns into
    // null here.
    if (!IsSemicolon(t)) return t;
    Token* n = TokenAfter(t);
    return n ? n : t;
}

Token* Statement(CompBlk* b, Token* t, SList* list);

// The body of an if, else or while: a braced list or one statement.
Token* Body(CompBlk* b, Token* t, SList* list) {
    // ParseStatements wants the first token inside the braces, so the '{' is stepped over here.
    if (IsLBrace(t)) {
        Token* n = TokenNext(b, t);
        return n ? ParseStatements(b, n, list, false) : nullptr;
    }
    return ParseStatements(b, t, list, true);
}

// Case bodies and statements of a switch, up to and including its '}'.
Token* SwitchBody(CompBlk* b, Token* t, StmtNode* sw) {
    if (!IsLBrace(t)) {
        ParseError(b, t, "missing left brace '{'");
        return nullptr;
    }
    t = TokenNext(b, t);
    if (!t || !NestEnter(b, t)) return nullptr;
    ++b->switchDepth;
    while (t && !b->errorCode) {
        if (IsRBrace(t)) {
            // A switch lies inside a function body, so more must follow its '}'. At the end of the
            // tokens TokenNext is asked, as elsewhere where the source has to go on.
            t = TokenAfter(t) ? SkipSemicolon(TokenAfter(t)) : TokenNext(b, t);
            break;
        }
        if (IsWord(t, RW_CASE) || IsWord(t, RW_DEFAULT)) {
            StmtNode* c = nullptr;
            if (!CompileCase(b, &c, &t)) break;
            SListAppend(&sw->items, c);
            ++b->caseDepth;
            // The case body: up to its break, the next case, or the switch's '}'.
            while (t && !b->errorCode && !IsWord(t, RW_CASE) && !IsWord(t, RW_DEFAULT) &&
                   !IsRBrace(t)) {
                // The break ends the body but leaves no node: a body closed by break and one
                // closed by the next case look alike in the tree.
                if (IsBreak(t)) {
                    t = TokenNext(b, t);
                    if (t) t = SkipSemicolon(t);
                    break;
                }
                t = Statement(b, t, &c->items);
            }
            --b->caseDepth;
            continue;
        }
        // Statements outside a case body, before the first case or after a break, go among the
        // switch's own items.
        t = Statement(b, t, &sw->items);
    }
    --b->switchDepth;
    NestLeave(b);
    return b->errorCode ? nullptr : t;
}

// A statement that starts with a variable.
Token* VariableStatement(CompBlk* b, Token* t, SList* list) {
    // The operator after the variable and its optional index.
    Token* op = TokenAfter(t);
    // Looks ahead without moving t, because the compile calls below start from the variable. The
    // depth pairs nested brackets: in a[b[1]] = 2 it goes 1, 2, 1, 0, and the operator is the '='
    // after the last ']'.
    if (IsLBracket(op)) {
        int depth = 0;
        for (; op; op = TokenAfter(op)) {
            if (IsLBracket(op)) ++depth;
            if (IsRBracket(op) && --depth == 0) break;
            // Stopping at ';' reports a missing ']' in this statement instead of running on to a
            // bracket in a later one.
            if (IsSemicolon(op)) break;
        }
        if (!IsRBracket(op)) {
            ParseError(b, op, "expected array subscript end, ']'");
            return nullptr;
        }
        op = TokenAfter(op);
    }
    StmtNode* n = nullptr;
    bool ok = false;
    if (IsAssign(op)) {
        ok = CompileAssignment(b, &n, &t);
    } else if (op && op->cls == TOK_OPERATOR &&
               (op->code == OP_INC || op->code == OP_DEC ||
                (op->code >= OP_PLUS_ASSIGN && op->code <= OP_PERCENT_ASSIGN))) {
        // Covers ++ and -- and the compound assignments, whose codes must lie together from
        // OP_PLUS_ASSIGN to OP_PERCENT_ASSIGN.
        ok = CompileUpdate(b, &n, &t);
    } else if (op && op->cls == TOK_OPERATOR && op->code != OP_SEMI) {
        ParseError(b, op, "expected assign or arithmetic operator after variable name");
    } else {
        ParseError(b, op ? op : t, "expected assign or unary operator after variable name");
    }
    if (!ok) return nullptr;
    SListAppend(list, n);
    return NeedSemicolon(b, t);
}

// One statement appended to list; the token after it.
Token* Statement(CompBlk* b, Token* t, SList* list) {
    // Null at top level, where statements belong to no function.
    MacroFunction* f = CurFunction(b);
    StmtNode* n = nullptr;
    if (IsSemicolon(t)) return TokenNext(b, t);
    if (IsOp(t, OP_INC) || IsOp(t, OP_DEC)) {
        if (!CompilePrefixUpdate(b, &n, &t)) return nullptr;
        SListAppend(list, n);
        return NeedSemicolon(b, t);
    }
    // The '*' is checked and then dropped: *p = x compiles just as p = x does.
    if (IsStar(t)) {
        Token* v = TokenNext(b, t);
        if (v && !IsVariable(v)) {
            ParseError(b, v, "expected var name after '*'");
            return nullptr;
        }
        return v ? VariableStatement(b, v, list) : nullptr;
    }
    if (IsVariable(t)) return VariableStatement(b, t, list);
    if (IsFunctionName(t)) {
        if (!CompileCall(b, &n, &t)) return nullptr;
        SListAppend(list, n);
        return NeedSemicolon(b, t);
    }
    if (IsWord(t, RW_IF) || IsWord(t, RW_WHILE)) {
        // Noted now, because compiling the condition moves t past the word.
        const bool isIf = IsWord(t, RW_IF);
        if (!(isIf ? CompileIf(b, &n, &t) : CompileWhile(b, &n, &t))) return nullptr;
        SListAppend(list, n);
        t = Body(b, t, &n->items);
        // An inner if takes its else before control returns here, so an else belongs to the
        // nearest if.
        if (t && isIf && IsElse(t)) {
            t = TokenNext(b, t);
            if (t) t = Body(b, t, &n->extra);
        }
        return t;
    }
    if (IsWord(t, RW_SWITCH)) {
        if (!CompileSwitch(b, &n, &t)) return nullptr;
        SListAppend(list, n);
        return SwitchBody(b, t, n);
    }
    if (IsWord(t, RW_CASE) || IsWord(t, RW_DEFAULT)) {
        // Only a switch body takes cases; elsewhere there is none pending at this level.
        ParseError(b, t, "CASE found but no SWITCH pending.");
        return nullptr;
    }
    // SwitchBody takes the breaks that end a case. One that arrives here, for instance from an if
    // inside a case or from a while, is refused.
    if (IsBreak(t)) {
        ParseError(b, t, "'break' found without preceding 'case'");
        return nullptr;
    }
    if (IsWord(t, RW_RETURN)) {
        // A void function may only write return directly followed by ';', so even empty
        // parentheses are refused.
        if (f && !f->nonVoid && !IsSemicolon(TokenAfter(t))) {
            ParseError(b, t, "function prototype specifies VOID return, but 'return(...)' found");
            return nullptr;
        }
        if (!CompileReturn(b, &n, &t)) return nullptr;
        // ParseFunction looks at this once the body is done. One return anywhere is enough; the
        // paths through the body are not followed.
        if (f) f->returnSeen = true;
        SListAppend(list, n);
        return NeedSemicolon(b, t);
    }
    // An else that follows an if body was consumed there, so this one has no if to join.
    if (IsElse(t)) {
        ParseError(b, t, "missing '}'");
        return nullptr;
    }
    if (t->cls == TOK_RESERVED) {
        ParseError(b, t, kUnsupported);
        return nullptr;
    }
    ParseError(b, t, kNotStatement);
    return nullptr;
}

// The declarator's name, refused when longer than a variable name may be.
bool NameFits(CompBlk* b, const Token* t) {
    // Tested here ahead of VarNew, so that the error points at the name's token and not at the
    // current source line.
    if (t->length <= kMacroVarNameMax) return true;
    ParseError(b, t, "VarNew: name too long: " + std::string(TokenText(t)));
    return false;
}

MacroVar* VarAt(CompBlk* b, const Token* name) {
    if (!NameFits(b, name)) return nullptr;
    return VarNew(b, TokenText(name));
}

}  // namespace

bool IsGlobalVarName(CompBlk* b, std::string_view name) {
    // These two are on the globals list from the start, but a parameter or local may still bear
    // their names.
    if (name == "argc" || name == "argv") return false;
    for (DLink* l = b->globals.first; l; l = l->next)
        if (name == static_cast<MacroVar*>(l)->name) return true;
    return false;
}

// Null has two meanings. With no error set, the tokens do not start a declaration and *tok has not
// moved, so the caller may try something else; with an error set, the parse is over. On success
// *tok stands where the next declaration would begin.
MacroVar* ParseDeclaration(CompBlk* b, Token** tok) {
    Token* type = *tok;
    if (!IsType(type) || IsVoid(type)) return nullptr;
    Token* t = TokenAfter(type);
    bool isConst = false, isPointer = false;
    // const is looked for after the type word, as in int const n = 5.
    if (IsWord(t, RW_CONST)) {
        isConst = true;
        t = TokenAfter(t);
    }
    Token* star = nullptr;
    if (IsStar(t)) {
        star = t;
        isPointer = true;
        t = TokenAfter(t);
    }
    // A type word before a function name starts a function, not a declaration.
    if (!IsVariable(t)) return nullptr;
    Token* name = t;
    const bool isString = type->code == RW_BYTE;
    // A BYTE variable is a string and must be written with '*'; the other types must not have one.
    if (isString && !isPointer) {
        ParseError(b, name, "pointer to ('*') required with this var type");
        return nullptr;
    }
    if (!isString && isPointer) {
        ParseError(b, star, "pointer to ('*') not allowed with this var type");
        return nullptr;
    }
    MacroVar* v = VarAt(b, name);
    if (!v) return nullptr;
    v->type = VarType(type);
    v->isConst = isConst;
    v->isPointer = isPointer;
    // With no function current, the variable and its initialiser go to the globals.
    MacroFunction* f = CurFunction(b);
    if (f && IsGlobalVarName(b, v->name)) {
        ParseError(
            b, name,
            "Local variable '" + std::string(v->name) + "' is duplicate of global variable.");
        return nullptr;
    }
    DListAppend(f ? &f->locals : &b->globals, v);
    t = TokenNext(b, name);
    if (!t) return nullptr;
    if (IsLBracket(t)) {
        v->isArray = true;
        t = TokenNext(b, t);
        if (!t) return nullptr;
        // No size may stand between the brackets: arrays start empty and grow by appending.
        if (!IsRBracket(t)) {
            ParseError(b, t, "expected ']'");
            return nullptr;
        }
        t = TokenNext(b, t);
        if (!t) return nullptr;
    }
    if (IsAssign(t)) {
        // A constant takes one literal, stored right here while parsing. Any other variable gets
        // an assignment node, to be carried out when the macro runs.
        if (isConst) {
            Token* value = TokenNext(b, t);
            if (!value) return nullptr;
            if (!IsLiteral(value)) {
                ParseError(b, value, "expected number, boolean, or string");
                return nullptr;
            }
            MacroVarSetText(b, v, TokenText(value));
            t = TokenNext(b, value);
        } else {
            StmtNode* init = nullptr;
            // Compiling starts at the name, so "n = 5" in a declaration reads like the plain
            // assignment.
            Token* from = name;
            b->inInitialiser = true;
            const bool ok = CompileAssignment(b, &init, &from);
            // Cleared before the result is tested, so a failure does not leave the flag set.
            b->inInitialiser = false;
            if (!ok) return nullptr;
            SListAppend(f ? &f->inits : &b->globalInits, init);
            t = from;
        }
        if (!t) return nullptr;
    }
    // For "int const a = 1, b;" the tokens between int and b are removed, and the next call sees
    // "int b;", so b is not const.
    if (IsComma(t)) {
        // The next declarator reads as if the type word stood right before it, so const and
        // '*' belong to each declarator alone.
        Token* after = TokenAfter(t);
        while (TokenAfter(type) != after) DListRemove(&b->tokens, TokenAfter(type));
        *tok = type;
        return v;
    }
    if (!IsSemicolon(t)) {
        ParseError(b, t, "expected ';'");
        return nullptr;
    }
    // The source may end after the globals.
    *tok = TokenAfter(t);
    return v;
}

// Starts at the token after '(' and ends at the first token after the body's '{'. An empty pair of
// parentheses is refused: a function without parameters is written with void.
Token* ParseParameters(CompBlk* b, Token* t) {
    MacroFunction* f = CurFunction(b);
    if (IsVoid(t)) {
        t = TokenNext(b, t);
        if (!t) return nullptr;
        if (!IsRParen(t)) {
            ParseError(b, t, "missing right parenthesis ')'");
            return nullptr;
        }
    } else if (!IsType(t)) {
        ParseError(b, t, "expected VOID or TYPE and parameter");
        return nullptr;
    } else {
        for (;;) {
            Token* type = t;
            if (!IsType(type) || IsVoid(type)) {
                ParseError(b, type, "expected VOID or TYPE and parameter");
                return nullptr;
            }
            t = TokenNext(b, type);
            bool pointer = false;
            if (IsStar(t)) {
                pointer = true;
                t = TokenNext(b, t);
            }
            if (!t) return nullptr;
            if (!IsVariable(t)) {
                ParseError(b, t, "expected VOID or TYPE and parameter");
                return nullptr;
            }
            Token* name = t;
            if (IsGlobalVarName(b, TokenText(name))) {
                ParseError(b, name,
                           "Parameter variable '" + std::string(TokenText(name)) +
                               "' is duplicate of global variable.");
                return nullptr;
            }
            MacroVar* v = VarAt(b, name);
            if (!v) return nullptr;
            v->type = VarType(type);
            v->isPointer = pointer;
            // A parameter is kept twice, as a variable among the locals and as a reference in
            // params. Both lists are filled in the same order, and parameters come before the
            // locals declared in the body.
            DListAppend(&f->locals, v);
            VarRef* r = VarRefNew(b, &t, pointer);
            if (!r) return nullptr;
            // VarRefNew has moved t past the name and any index, so only now is it known whether
            // the parameter is an array.
            v->isArray = r->isSubscripted;
            SListAppend(&f->params, r);
            if (IsComma(t)) {
                t = TokenNext(b, t);
                if (!t) return nullptr;
                continue;
            }
            if (IsRParen(t)) break;
            ParseError(b, t, "expected comma, or ')'");
            return nullptr;
        }
    }
    t = TokenNext(b, t);
    if (!t) return nullptr;
    if (!IsLBrace(t)) {
        ParseError(b, t, "missing left brace '{'");
        return nullptr;
    }
    return TokenNext(b, t);
}

// With single set, exactly one statement is read; otherwise t must be past the '{', and the
// matching '}' is consumed along with a ';' after it.
Token* ParseStatements(CompBlk* b, Token* t, SList* list, bool single) {
    if (!NestEnter(b, t)) return nullptr;
    if (single) {
        t = Statement(b, t, list);
    } else {
        while (t && !b->errorCode && !IsRBrace(t)) t = Statement(b, t, list);
        // A list whose statements use up the tokens lacks its '}'.
        if (!t) ParseError(b, nullptr, "unexpected end of file");
        // The last function's '}' may end the source, so null is no error here. For an inner list,
        // the null makes the enclosing one report the missing '}'.
        if (t && !b->errorCode) t = TokenAfter(t) ? SkipSemicolon(TokenAfter(t)) : nullptr;
    }
    NestLeave(b);
    return b->errorCode ? nullptr : t;
}

Token* ParseFunction(CompBlk* b, Token* t) {
    Token* type = t;
    if (IsRBrace(t)) {
        ParseError(b, t, "'}' found without matching '{'");
        return nullptr;
    }
    if (!IsType(type)) {
        ParseError(b, t, "expected VOID or VAR return type");
        return nullptr;
    }
    t = TokenNext(b, type);
    // A '*' before the name is accepted for non-void functions and not recorded.
    if (t && !IsVoid(type) && IsStar(t)) t = TokenNext(b, t);
    if (!t) return nullptr;
    if (!IsFunctionName(t)) {
        ParseError(b, t, "expected VOID or VAR return type");
        return nullptr;
    }
    Token* name = t;
    if (name->length > kFunctionNameMax) {
        ParseError(b, name, "function name too long");
        return nullptr;
    }
    // Changed in the token's own text, so that case does not tell functions apart: sum and Sum are
    // duplicates. Only ASCII letters change.
    for (int32_t i = 0; i < name->length; ++i)
        if (name->text[i] >= 'a' && name->text[i] <= 'z') name->text[i] -= 32;
    for (SLink* l = b->functions.first; l; l = l->next)
        if (TokenText(name) == static_cast<MacroFunction*>(l)->name) {
            ParseError(b, name, "duplicate function name");
            return nullptr;
        }
    void* p = CompBlkAlloc(b, 4, sizeof(MacroFunction));
    if (!p) return nullptr;
    auto* f = new (p) MacroFunction();
    std::memcpy(f->name, name->text, static_cast<size_t>(name->length));
    f->nonVoid = !IsVoid(type);
    // Set before the parameters are read, since they and the declarations add their variables to
    // the current function. It is reset below on the error path too.
    b->curFunction = f;
    // The '(' needs no check: Classify made this a function name because one follows.
    Token* open = TokenNext(b, name);
    t = open ? TokenNext(b, open) : nullptr;
    if (t) t = ParseParameters(b, t);
    if (t) SListAppend(&b->functions, f);
    // Declarations stand only at the head of the body; a type word further down reaches Statement
    // and is refused.
    while (t && IsType(t) && !b->errorCode) {
        if (!ParseDeclaration(b, &t)) {
            // Null without an error means the type word began no declaration, which inside a
            // function is a mistake.
            if (!b->errorCode) ParseError(b, t, kNotStatement);
            t = nullptr;
        }
    }
    if (t) t = ParseStatements(b, t, &f->body, false);
    b->curFunction = nullptr;
    if (b->errorCode) return nullptr;
    // Added even after an explicit return, so the body never runs off its end.
    SListAppend(&f->body, ReturnNodeNew(b, name));
    if (f->nonVoid && !f->returnSeen) {
        ParseError(b, type, "'return(...)' expected but not found");
        return nullptr;
    }
    return t;
}

bool ParseProgram(CompBlk* b) {
    Classify(b);
    b->switchDepth = b->caseDepth = b->nestDepth = 0;
    b->curFunction = nullptr;
    // RESULT is put on no list; lookups find it through the block.
    b->result = VarNew(b, "RESULT");
    if (!b->result) return false;
    Token* t = static_cast<Token*>(b->tokens.first);
    // Global declarations.
    b->parseState = 1;
    while (t && !b->errorCode && ParseDeclaration(b, &t)) {
    }
    if (b->errorCode) return false;
    // ParseDeclaration leaves this flag alone, so the globals are marked together once their
    // section is complete.
    for (DLink* l = b->globals.first; l; l = l->next) static_cast<MacroVar*>(l)->isGlobal = true;
    // Top-level assignments, run before the first function.
    b->parseState = 2;
    // A type word ends this section and must start a function: in "int a; a = 1; int b;" the
    // second declaration is an error.
    while (t && !b->errorCode) {
        if (IsSemicolon(t)) {
            t = TokenAfter(t);
        } else if (IsFunctionName(t)) {
            ParseError(b, t, "Function call not allowed in global var section.");
        } else if (IsVariable(t) || IsStar(t) || IsOp(t, OP_INC) || IsOp(t, OP_DEC)) {
            // Goes to the same list as the initialisers of globals, behind them, so the list keeps
            // the order of the source.
            t = ParseStatements(b, t, &b->globalInits, true);
        } else if (IsWord(t, RW_DO) || IsWord(t, RW_FOR) || IsWord(t, RW_CONST)) {
            ParseError(b, t, kUnsupported);
        } else if (t->cls == TOK_RESERVED) {
            // Only assignments run there, so another statement would be kept and never run.
            ParseError(b, t, kNotStatement);
        } else {
            break;
        }
    }
    // Functions.
    b->parseState = 3;
    while (t && !b->errorCode) t = ParseFunction(b, t);
    // t is null after both success and failure, so the error code alone decides.
    return b->errorCode == 0;
}
