/*
 * Turns the lexer's tokens into nodes for expressions, assignments, conditions and the heads of
 * control statements, by recursive descent. Functions that take a Token** start at the token it
 * points to and, on success, leave it at the first token they did not use, which the caller must
 * check. Arithmetic has no precedence: operators are joined strictly from left to right, the left
 * operand in left and the right one in the items list. Conditions are not trees but flat chains of
 * tests and connectors in source order. Variable references live in the block's pools, so a failed
 * compile frees none of them singly.
 */
#include "core/macro/compile_expr.h"

#include <cstring>
#include <new>
#include <string>

#include "core/macro/compblk.h"
#include "core/macro/macro_var.h"
#include "core/macro/parse_tokens.h"

namespace {

// Gives 0 for anything that is not an arithmetic operator, null included, so callers use it as a
// test and a mapping at once. That needs the arithmetic node kinds to be nonzero.
int32_t ArithKind(const Token* t) {
    if (!t || t->cls != TOK_OPERATOR) return 0;
    switch (t->code) {
        case OP_PLUS:
            return NODE_ADD;
        case OP_MINUS:
            return NODE_SUB;
        case OP_STAR:
            return NODE_MUL;
        case OP_SLASH:
            return NODE_DIV;
        case OP_PERCENT:
            return NODE_MOD;
        default:
            return 0;
    }
}

// Works like ArithKind for the six relational operators; 0 means the token is not one of them.
int32_t RelKind(const Token* t) {
    if (!t || t->cls != TOK_OPERATOR) return 0;
    switch (t->code) {
        case OP_EQ:
            return NODE_EQ;
        case OP_NE:
            return NODE_NE;
        case OP_GT:
            return NODE_GT;
        case OP_LT:
            return NODE_LT;
        case OP_GE:
            return NODE_GE;
        case OP_LE:
            return NODE_LE;
        default:
            return 0;
    }
}

// Only chooses the wording of an error: in "a b" the second word suggests a missing semicolon,
// while a stray operator gets another message.
bool IsWordToken(const Token* t) {
    return t && t->cls != TOK_OPERATOR;
}

// An operator that ends an expression where it stands (')' and ';' are handled apart).
bool EndsExpression(const Token* t) {
    // The token is left for the caller, who knows which one it needs: a comma between arguments,
    // ']' after a subscript, ':' after a case value, a relational operator or connector inside a
    // condition.
    if (RelKind(t)) return true;
    return IsOp(t, OP_AND) || IsOp(t, OP_OR) || IsOp(t, OP_NOT) || IsColon(t) || IsRBracket(t) ||
           IsComma(t);
}

// The node keeps the pointer and makes no copy, so text must live as long as the block. The
// lexer's empty literal has a null text and becomes "", so the node's text is never null.
StmtNode* LiteralNode(CompBlk* b, const Token* t, const char* text) {
    StmtNode* n = StmtNodeNew(b, NODE_LITERAL, t);
    if (n) n->text = text ? text : "";
    return n;
}

bool VarNode(CompBlk* b, StmtNode** node, Token** tok) {
    Token* at = *tok;
    const std::string name(TokenText(at));
    // A name over the limit skips the lookup, so that VarRefNew reports its length rather than a
    // missing declaration.
    if (name.size() <= static_cast<size_t>(kMacroVarNameMax) && !VarFind(b, name)) {
        ParseError(b, at, "'" + name + "' variable not declared");
        return false;
    }
    VarRef* r = VarRefNew(b, tok, false);
    if (!r) return false;
    // The node takes its position from the name token, since VarRefNew has already moved the
    // cursor past the name and any subscript.
    StmtNode* n = StmtNodeNew(b, NODE_VAR, at);
    if (!n) return false;
    n->ref = r;
    *node = n;
    return true;
}

// Declared ahead because Operand and ParenExpression call each other.
bool ParenExpression(CompBlk* b, StmtNode** node, Token** tok, bool* closed);

// One operand: a literal, a variable, a call or a parenthesised expression. closed tells a
// caller whether a parenthesis this operand opened was closed within it.
bool Operand(CompBlk* b, StmtNode** node, Token** tok, bool* closed = nullptr) {
    Token* t = *tok;
    // Only a parenthesised operand can turn this to false, so it is preset for the other kinds.
    if (closed) *closed = true;
    if (!t) {
        ParseError(b, t, "unexpected end of file");
        return false;
    }
    if (IsLiteral(t)) {
        *node = LiteralNode(b, t, t->text);
        *tok = TokenNext(b, t);
        return *node && *tok;
    }
    if (IsVariable(t)) return VarNode(b, node, tok);
    if (IsFunctionName(t)) return CompileCall(b, node, tok);
    if (IsLParen(t)) return ParenExpression(b, node, tok, closed);
    ParseError(b, t, "expected element of expression");
    return false;
}

// A negative number: '-' and a number literal made one literal.
bool SignedNumber(CompBlk* b, StmtNode** node, Token** tok) {
    // The caller must already have checked that a number follows the sign.
    Token* sign = *tok;
    Token* num = TokenAfter(sign);
    // A plus sign is simply dropped: +5 compiles to the same literal as 5.
    if (IsOp(sign, OP_PLUS)) {
        *tok = num;
        return Operand(b, node, tok);
    }
    // For -5 the text "-5" is built in a local string and then copied to pool 6, because the node
    // holds only a pointer.
    std::string text = "-" + std::string(TokenText(num));
    *node = LiteralNode(b, num, CompBlkText(b, text));
    *tok = TokenNext(b, num);
    return *node && *tok;
}

// The right operand of an arithmetic operator; the new node takes root as its left operand.
bool ArithOperand(CompBlk* b, int32_t kind, StmtNode** root, Token** tok) {
    Token* op = *tok;
    StmtNode* n = StmtNodeNew(b, kind, op);
    if (!n) return false;
    // The tree built so far becomes the left operand, which is what makes evaluation order follow
    // the source: 2 + 3 * 4 becomes (2 + 3) * 4.
    n->left = *root;
    Token* t = TokenNext(b, op);
    if (!t) return false;
    *tok = t;
    StmtNode* right = nullptr;
    // A sign is not accepted here, so a * -1 is an error although -1 may begin an expression.
    if (IsLParen(t) || IsVariable(t) || IsLiteral(t) || IsFunctionName(t)) {
        if (!Operand(b, &right, tok)) return false;
        // Marks a call that is itself the right operand. CompileAssignment sets the same mark on a
        // call that is the whole assigned value.
        if (right->kind == NODE_CALL) right->flag = 1;
    } else {
        ParseError(b, t,
                   "RHS arithmetic operation must be string, variable, function call, or "
                   "expression");
        return false;
    }
    SListAppend(&n->items, right);
    *root = n;
    return true;
}

// Operators and operands after root up to the end of the expression. Inside parentheses a ')'
// is taken and ends it; closed says whether it did.
bool ExpressionRest(CompBlk* b, StmtNode** root, Token** tok, bool paren, bool* closed) {
    // Without an opening parenthesis there is nothing to close, so the answer starts as true; with
    // one it stays false until the ')' is taken below.
    if (closed) *closed = !paren;
    for (;;) {
        Token* t = *tok;
        if (b->errorCode) return false;
        if (!t) {
            ParseError(b, t, "unexpected end of file");
            return false;
        }
        if (int32_t kind = ArithKind(t)) {
            if (!ArithOperand(b, kind, root, tok)) return false;
            continue;
        }
        // Without paren the ')' belongs to someone further out, such as an argument list or an if,
        // and stays unread.
        if (IsRParen(t)) {
            if (paren) {
                *tok = TokenNext(b, t);
                if (closed) *closed = true;
                return *tok != nullptr;
            }
            return true;
        }
        if (IsSemicolon(t)) {
            if (paren) {
                ParseError(b, t, "open parenthesis without matching close parenthesis");
                return false;
            }
            return true;
        }
        // This also ends an expression inside parentheses, with closed still false. In (a == 1)
        // the part after '(' stops at ==, and CompileCondition then remembers the open
        // parenthesis.
        if (EndsExpression(t)) return true;
        // VarRefNew has already taken a variable's own subscript, so a '[' found here is a second
        // one or follows something that cannot have one.
        if (IsLBracket(t)) {
            ParseError(b, t, "variable is not an array");
            return false;
        }
        ParseError(b, t, IsWordToken(t) ? "expected semicolon" : "expected element of expression");
        return false;
    }
}

// A leading sign is accepted only straight before a number literal: -5 + a compiles, -a does not.
bool ExpressionFrom(CompBlk* b, StmtNode** root, Token** tok, bool paren, bool* closed) {
    Token* t = *tok;
    if ((IsOp(t, OP_PLUS) || IsOp(t, OP_MINUS))) {
        if (!IsNumber(TokenAfter(t))) {
            ParseError(b, t,
                       IsOp(t, OP_PLUS)
                           ? "'+' arithmetic operator must be preceded by left hand side value"
                           : "'-' arithmetic operator must be preceded by left hand side value");
            return false;
        }
        if (!SignedNumber(b, root, tok)) return false;
    } else if (!Operand(b, root, tok)) {
        return false;
    }
    return ExpressionRest(b, root, tok, paren, closed);
}

// Parentheses get no node of their own; they show only in the shape of the tree. NestLeave must
// run on success and failure alike once NestEnter has succeeded, or the depth count would drift.
bool ParenExpression(CompBlk* b, StmtNode** node, Token** tok, bool* closed) {
    Token* open = *tok;
    if (!NestEnter(b, open)) return false;
    *tok = TokenNext(b, open);
    bool ok = *tok && ExpressionFrom(b, node, tok, true, closed);
    NestLeave(b);
    return ok;
}

// True for a bare array name, as in f(list); with a '[' behind it, as in f(list[1]), it is one
// element and passes.
bool IsWholeArray(CompBlk* b, Token* t) {
    if (!IsVariable(t) || IsLBracket(TokenAfter(t))) return false;
    MacroVar* v = VarFind(b, TokenText(t));
    return v && v->isArray;
}

// Changes the token's text in place, ASCII letters only, so whatever shares that pointer sees the
// upper-case form too.
void UpperCase(Token* t) {
    for (int32_t i = 0; i < t->length; ++i)
        if (t->text[i] >= 'a' && t->text[i] <= 'z') t->text[i] = static_cast<char>(t->text[i] - 32);
}

// The target of an assignment or update: a declared, non-constant variable.
bool Target(CompBlk* b, StmtNode** node, Token** tok) {
    Token* at = *tok;
    if (!IsVariable(at)) {
        ParseError(b, at, "variable expected before operation");
        return false;
    }
    if (!VarNode(b, node, tok)) return false;
    // VarNode moved the cursor, so the saved token is used to look the name up again for its CONST
    // mark. Reading a constant goes through Operand and is not affected.
    MacroVar* v = VarFind(b, TokenText(at));
    if (v && v->isConst) {
        ParseError(b, at, "CONST variable can not be altered");
        return false;
    }
    return true;
}

// A copy of a target whose index is a single variable or number, for x = x op ...
StmtNode* TargetCopy(CompBlk* b, const StmtNode* target) {
    // The copy gets its own node and VarRef, but the subscript nodes are shared with the target.
    // SingleIndex keeps those to a plain variable or number.
    StmtNode* n = StmtNodeNew(b, NODE_VAR, nullptr);
    void* p = CompBlkAlloc(b, 3, sizeof(VarRef));
    if (!n || !p) return nullptr;
    *n = *target;
    // A node is linked into a list through its own next, so the copy must not carry over the
    // target's neighbours.
    n->next = nullptr;
    n->ref = new (p) VarRef(*target->ref);
    n->ref->next = nullptr;
    return n;
}

// An update puts the target in the tree twice, so its index must be simple. x, a[i], a[3] and
// a[-1] pass; a[i + 1], a[b[1]] and a[f()] do not.
bool SingleIndex(const StmtNode* target) {
    const VarRef* r = target->ref;
    if (!r->isSubscripted) return true;
    const StmtNode* i = r->subscript;
    if (!i) return false;
    if (i->kind == NODE_VAR) return !i->ref->isSubscripted;
    if (i->kind != NODE_LITERAL || !i->text || !*i->text) return false;
    for (const char* c = i->text; *c; ++c)
        if ((*c < '0' || *c > '9') && !(c == i->text && *c == '-')) return false;
    return true;
}

// target = target op 1, for ++ and --.
bool Step(CompBlk* b, StmtNode* target, const Token* op, StmtNode** node) {
    // Builds i = i + 1 for both i++ and ++i, so the two forms give the same tree. The operator
    // must be ++ or --, because anything other than ++ is taken as a subtraction.
    StmtNode* a = StmtNodeNew(b, NODE_ASSIGN, op);
    StmtNode* arith = StmtNodeNew(b, IsOp(op, OP_INC) ? NODE_ADD : NODE_SUB, op);
    StmtNode* copy = TargetCopy(b, target);
    StmtNode* one = LiteralNode(b, op, "1");
    if (!a || !arith || !copy || !one) return false;
    a->left = target;
    arith->left = copy;
    SListAppend(&arith->items, one);
    SListAppend(&a->items, arith);
    *node = a;
    return true;
}

}  // namespace

// The current function's locals are searched first, so a local hides a global of the same name.
// Outside a function only the globals count; null means the name is not declared.
MacroVar* VarFind(CompBlk* b, std::string_view name) {
    if (MacroFunction* f = CurFunction(b))
        if (MacroVar* v = MacroVarLookup(b, &f->locals, name)) return v;
    return MacroVarLookup(b, &b->globals, name);
}

VarRef* VarRefNew(CompBlk* b, Token** tok, bool pointer) {
    Token* at = *tok;
    std::string_view name = TokenText(at);
    // Must come before the memcpy below, which copies the whole name into the record with no limit
    // of its own.
    if (name.size() > static_cast<size_t>(kMacroVarNameMax)) {
        ParseError(b, at, "VarNew: name too long: " + std::string(name));
        return nullptr;
    }
    // The record is constructed in pool space and goes when the block's pools are destroyed, so it
    // must never be deleted singly.
    void* p = CompBlkAlloc(b, 3, sizeof(VarRef));
    if (!p) return nullptr;
    auto* r = new (p) VarRef();
    std::memcpy(r->name, name.data(), name.size());
    r->isPointer = pointer;
    Token* t = TokenNext(b, at);
    if (!t) return nullptr;
    // The subscript is a full expression that stops at ']', so a[i + 1] and a[b[2]] are both read
    // by recursion. Only one subscript is taken; a further '[' is left for the caller to reject.
    if (IsLBracket(t)) {
        r->isSubscripted = true;
        if (!NestEnter(b, t)) return nullptr;
        *tok = TokenNext(b, t);
        bool ok = *tok && CompileExpression(b, &r->subscript, tok);
        NestLeave(b);
        if (!ok) return nullptr;
        if (!IsRBracket(*tok)) {
            ParseError(b, *tok, "expected array subscript end, ']'");
            return nullptr;
        }
        t = TokenNext(b, *tok);
        if (!t) return nullptr;
    }
    *tok = t;
    return r;
}

// Success says only that an expression was read, not that it ended properly: the token left in tok
// may be ';', ')', ',', ']', ':' or a relational or logical operator.
bool CompileExpression(CompBlk* b, StmtNode** root, Token** tok) {
    return ExpressionFrom(b, root, tok, false, nullptr);
}

bool CompileCall(CompBlk* b, StmtNode** node, Token** tok) {
    Token* name = *tok;
    // Makes call names case-insensitive. It must run before the name is compared below, and the
    // node's text shares the changed characters.
    UpperCase(name);
    StmtNode* n = StmtNodeNew(b, NODE_CALL, name);
    if (!n) return false;
    n->text = name->text;
    const std::string_view fn = TokenText(name);
    const bool arraysAllowed = fn == "STRPARSE" || fn == "STRPARSEX";
    Token* open = TokenNext(b, name);  // the lexer classed the name by this '('
    if (!open || !NestEnter(b, open)) return false;
    Token* t = TokenNext(b, open);
    bool ok = t != nullptr;
    // The empty list is handled apart because the loop below needs an expression at each turn; for
    // the same reason f(a,) fails at the ')'.
    if (ok && IsRParen(t)) {
        t = TokenNext(b, t);
        ok = t != nullptr;
    } else {
        while (ok) {
            // Checked before each argument is compiled, since afterwards a bare array name would
            // look like any other variable.
            if (!arraysAllowed && IsWholeArray(b, t)) {
                ParseError(b, t, "Not allowed to pass arrays to user written functions.");
                ok = false;
                break;
            }
            StmtNode* arg = nullptr;
            if (!CompileExpression(b, &arg, &t)) {
                ok = false;
                break;
            }
            SListAppend(&n->items, arg);
            if (IsComma(t)) {
                t = TokenNext(b, t);
                ok = t != nullptr;
                continue;
            }
            if (IsRParen(t)) {
                t = TokenNext(b, t);
                ok = t != nullptr;
                break;
            }
            ParseError(b, t, "expected comma, or ')'");
            ok = false;
        }
    }
    // Reached on success and on failure, to match the NestEnter above. The caller's node and
    // cursor are set only after this, when the whole call was read.
    NestLeave(b);
    if (!ok) return false;
    *tok = t;
    *node = n;
    return true;
}

// For a == 1 && b the chain is EQ(a, 1), AND, b. A bare operand before a connector becomes a
// NODE_EQ with no right side, and !a a NODE_NE with none. A bare operand at the very end stays as
// it is, for Condition to wrap.
bool CompileCondition(CompBlk* b, StmtNode** chain, Token** tok) {
    SList list;
    StmtNode* pending = nullptr;  // an operand not yet part of a comparison
    StmtNode* cmp = nullptr;      // a comparison waiting for its right operand
    bool elementBefore = false;   // something a connector can follow
    int32_t open = 0;             // parentheses of the condition left open by an operand
    Token* t = *tok;
    for (;;) {
        if (b->errorCode) return false;
        if (!t) {
            ParseError(b, t, "unexpected end of file");
            return false;
        }
        // An operand, where one may stand.
        if (!pending && (cmp || !elementBefore)) {
            StmtNode* operand = nullptr;
            bool closed = true;
            if (IsOp(t, OP_NOT)) {
                Token* bang = t;
                t = TokenNext(b, t);
                if (!t || !Operand(b, &operand, &t)) return false;
                // The '!' covers all the arithmetic that follows, so !a + b tests a + b.
                if (!ExpressionRest(b, &operand, &t, false, nullptr)) return false;
                StmtNode* test = StmtNodeNew(b, NODE_NE, bang);
                if (!test) return false;
                test->left = operand;
                SListAppend(&list, test);
                elementBefore = true;
                continue;
            }
            if (IsOp(t, OP_MINUS) && IsNumber(TokenAfter(t))) {
                if (!SignedNumber(b, &operand, &t)) return false;
            } else if (ArithKind(t)) {
                ParseError(b, t, "expected relational operator");
                return false;
            } else if (RelKind(t)) {
                ParseError(b, t, "expected left hand side of conditional expression");
                return false;
            } else if (IsOp(t, OP_AND) || IsOp(t, OP_OR)) {
                ParseError(b, t, "expected left hand side of relational operator");
                return false;
            } else {
                if (IsLParen(t) && !NestEnter(b, t)) return false;
                // Noted now because Operand moves t, and NestLeave must match the NestEnter above.
                const bool paren = IsLParen(t);
                bool ok = Operand(b, &operand, &t, &closed);
                if (paren) NestLeave(b);
                if (!ok) return false;
                // In (a == 1) && b the operand stops at == with its parenthesis open, so open
                // becomes 1; the ')' after 1 brings it back to 0. These parentheses are only
                // counted and leave no node in the chain.
                if (!closed) ++open;
            }
            // Operand reads a single element, so the rest of a side such as a + 1 in a + 1 == 2 is
            // gathered here, before the comparison sees it.
            if (ArithKind(t) && !ExpressionRest(b, &operand, &t, false, nullptr)) return false;
            if (cmp) {
                SListAppend(&cmp->items, operand);
                cmp = nullptr;
                elementBefore = true;
            } else {
                pending = operand;
            }
            continue;
        }
        if (int32_t kind = RelKind(t)) {
            // Also catches a == b == c: the first comparison has used up b, so the second operator
            // has no left side.
            if (!pending) {
                ParseError(b, t, "expected left hand side of conditional expression");
                return false;
            }
            cmp = StmtNodeNew(b, kind, t);
            if (!cmp) return false;
            cmp->left = pending;
            pending = nullptr;
            SListAppend(&list, cmp);
            t = TokenNext(b, t);
            continue;
        }
        if (IsOp(t, OP_AND) || IsOp(t, OP_OR)) {
            // The bare operand must go into the chain before the connector to keep source order: a
            // && b starts with a test of a, then AND.
            if (pending) {
                StmtNode* test = StmtNodeNew(b, NODE_EQ, t);
                if (!test) return false;
                test->left = pending;
                pending = nullptr;
                SListAppend(&list, test);
            }
            StmtNode* c = StmtNodeNew(b, IsOp(t, OP_AND) ? NODE_AND : NODE_OR, t);
            if (!c) return false;
            SListAppend(&list, c);
            elementBefore = false;
            t = TokenNext(b, t);
            continue;
        }
        // Only parentheses counted in open are taken here. With none left open, the ')' closes the
        // caller's own parenthesis and ends the condition below.
        if (IsRParen(t) && open > 0) {
            --open;
            t = TokenNext(b, t);
            continue;
        }
        if (IsRParen(t) || IsColon(t) || IsRBracket(t) || IsComma(t) || IsSemicolon(t)) {
            if (open > 0) {
                ParseError(b, t, "open parenthesis without matching close parenthesis");
                return false;
            }
            break;
        }
        if (IsLBracket(t)) {
            ParseError(b, t, "variable is not an array");
            return false;
        }
        ParseError(b, t, IsWordToken(t) ? "expected semicolon" : "expected relational operator");
        return false;
    }
    if (pending) SListAppend(&list, pending);
    *chain = static_cast<StmtNode*>(list.first);
    *tok = t;
    return true;
}

bool CompileReturn(CompBlk* b, StmtNode** node, Token** tok) {
    Token* at = *tok;
    StmtNode* n = StmtNodeNew(b, NODE_RETURN, at);
    if (!n) return false;
    Token* t = TokenNext(b, at);
    if (!t) return false;
    // A plain return leaves left null. The closing token is not checked here but left to the
    // caller.
    if (!IsSemicolon(t) && !CompileExpression(b, &n->left, &t)) return false;
    *tok = t;
    *node = n;
    return true;
}

bool CompileAssignment(CompBlk* b, StmtNode** node, Token** tok) {
    StmtNode* target = nullptr;
    if (!Target(b, &target, tok)) return false;
    Token* eq = *tok;
    if (!IsAssign(eq)) {
        ParseError(b, eq, "expected assign or unary operator after variable name");
        return false;
    }
    StmtNode* n = StmtNodeNew(b, NODE_ASSIGN, eq);
    if (!n) return false;
    // The target goes in left and the value, as a single entry, in the items list; Step and
    // CompileUpdate build the same shape.
    n->left = target;
    Token* t = TokenNext(b, eq);
    StmtNode* value = nullptr;
    if (!t || !CompileExpression(b, &value, &t)) return false;
    if (value->kind == NODE_CALL) {
        if (b->inInitialiser) {
            ParseError(b, eq, "Not allowed to auto initialize var with function call.");
            return false;
        }
        value->flag = 1;
    }
    SListAppend(&n->items, value);
    *tok = t;
    *node = n;
    return true;
}

bool CompileUpdate(CompBlk* b, StmtNode** node, Token** tok) {
    StmtNode* target = nullptr;
    if (!Target(b, &target, tok)) return false;
    Token* op = *tok;
    // Tested before the operator is looked at, since both the ++ and the op= forms copy the
    // target.
    if (!SingleIndex(target)) {
        ParseError(b, op, "variable expected before operation");
        return false;
    }
    if (IsOp(op, OP_INC) || IsOp(op, OP_DEC)) {
        *tok = TokenNext(b, op);
        return *tok && Step(b, target, op, node);
    }
    int32_t kind = 0;
    // A null operator gives 0 and so ends in the default error with the unknown ones.
    switch (op && op->cls == TOK_OPERATOR ? op->code : 0) {
        case OP_PLUS_ASSIGN:
            kind = NODE_ADD;
            break;
        case OP_MINUS_ASSIGN:
            kind = NODE_SUB;
            break;
        case OP_STAR_ASSIGN:
            kind = NODE_MUL;
            break;
        case OP_SLASH_ASSIGN:
            kind = NODE_DIV;
            break;
        case OP_PERCENT_ASSIGN:
            kind = NODE_MOD;
            break;
        default:
            ParseError(b, op, "variable expected before operation");
            return false;
    }
    // x op= e is x = x op e, without parentheses: x *= a + b is (x * a) + b.
    StmtNode* n = StmtNodeNew(b, NODE_ASSIGN, op);
    StmtNode* root = TargetCopy(b, target);
    if (!n || !root) return false;
    n->left = target;
    // The copied target is the root and the op= token is still current, so it is read as if it
    // were the plain operator. For x -= 2 this gives x - 2; a sign after it, as in x += -1, is
    // refused like after any operator.
    if (!ArithOperand(b, kind, &root, tok)) return false;
    if (!ExpressionRest(b, &root, tok, false, nullptr)) return false;
    SListAppend(&n->items, root);
    *node = n;
    return true;
}

bool CompilePrefixUpdate(CompBlk* b, StmtNode** node, Token** tok) {
    // Kept because the operator stands before the target here, while Step needs it after the
    // target has been read.
    Token* op = *tok;
    Token* t = TokenNext(b, op);
    if (!t) return false;
    if (!IsVariable(t)) {
        ParseError(b, t, "variable expected before operation");
        return false;
    }
    StmtNode* target = nullptr;
    if (!Target(b, &target, &t)) return false;
    if (!SingleIndex(target)) {
        ParseError(b, op, "variable expected before operation");
        return false;
    }
    *tok = t;
    return Step(b, target, op, node);
}

namespace {

// '(' condition ')' after if or while; bare operands become == tests.
bool Condition(CompBlk* b, StmtNode* n, Token** tok) {
    // The cursor enters on the if or while word itself, which is skipped here.
    Token* t = TokenNext(b, *tok);
    if (!t) return false;
    if (!IsLParen(t)) {
        ParseError(b, t, "expected '('");
        return false;
    }
    if (!NestEnter(b, t)) return false;
    t = TokenNext(b, t);
    bool ok = t && CompileCondition(b, &n->left, &t);
    NestLeave(b);
    if (!ok) return false;
    if (!IsRParen(t)) {
        ParseError(b, t, "missing right parenthesis ')'");
        return false;
    }
    for (StmtNode* e = n->left; e; e = static_cast<StmtNode*>(e->next)) {
        // The range test needs the relational kinds to be numbered together, with NODE_EQ lowest
        // and NODE_LE highest.
        if ((e->kind >= NODE_EQ && e->kind <= NODE_LE) || e->kind == NODE_AND || e->kind == NODE_OR)
            continue;
        // The bare operand becomes the left of a == test that takes its place in the chain.
        StmtNode* operand = StmtNodeNew(b, e->kind, nullptr);
        if (!operand) return false;
        *operand = *e;
        operand->next = nullptr;
        // Saved before the node is reset, which clears its link. The node is reused in place so
        // that the one before it, or n->left, still points to the right entry.
        SLink* next = e->next;
        *e = StmtNode();
        e->next = next;
        e->kind = NODE_EQ;
        e->line = operand->line;
        e->column = operand->column;
        e->file = operand->file;
        e->left = operand;
    }
    *tok = TokenNext(b, t);
    return *tok != nullptr;
}

}  // namespace

// Compiles only the head: the condition chain goes in left, and the cursor ends on the first token
// after ')'.
bool CompileIf(CompBlk* b, StmtNode** node, Token** tok) {
    StmtNode* n = StmtNodeNew(b, NODE_IF, *tok);
    if (!n || !Condition(b, n, tok)) return false;
    *node = n;
    return true;
}

bool CompileWhile(CompBlk* b, StmtNode** node, Token** tok) {
    StmtNode* n = StmtNodeNew(b, NODE_WHILE, *tok);
    if (!n || !Condition(b, n, tok)) return false;
    *node = n;
    return true;
}

// Takes one expression, not a condition: in switch (a == 1) the expression stops at == and the
// missing ')' is reported. It does not raise switchDepth, which CompileCase requires to be above
// zero.
bool CompileSwitch(CompBlk* b, StmtNode** node, Token** tok) {
    StmtNode* n = StmtNodeNew(b, NODE_SWITCH, *tok);
    if (!n) return false;
    Token* t = TokenNext(b, *tok);
    if (!t) return false;
    if (!IsLParen(t)) {
        ParseError(b, t, "expected '('");
        return false;
    }
    t = TokenNext(b, t);
    if (!t || !CompileExpression(b, &n->left, &t)) return false;
    if (!IsRParen(t)) {
        ParseError(b, t, "missing right parenthesis ')'");
        return false;
    }
    *tok = TokenNext(b, t);
    *node = n;
    return *tok != nullptr;
}

bool CompileCase(CompBlk* b, StmtNode** node, Token** tok) {
    Token* at = *tok;
    if (b->switchDepth <= 0) {
        ParseError(b, at, "CASE found but no SWITCH pending.");
        return false;
    }
    StmtNode* n = StmtNodeNew(b, NODE_CASE, at);
    if (!n) return false;
    Token* t = TokenNext(b, at);
    if (!t) return false;
    // The default label shares this function: flag is 1 and the value list stays empty.
    if (IsWord(at, RW_DEFAULT)) {
        n->flag = 1;
    } else {
        for (;;) {
            // Remembers where the value began, so that an error points there and not behind it.
            Token* start = t;
            StmtNode* value = nullptr;
            if (!CompileExpression(b, &value, &t)) return false;
            // Nothing is folded, so case 1 + 2 is refused, while -1 passes because the sign and
            // number were made one literal.
            if (value->kind != NODE_LITERAL) {
                ParseError(b, start, "case value must be constant expression");
                return false;
            }
            // Checked before the store, so the index stays inside the array. With case 1, 2: the
            // values are "1" and "2" and valueCount ends at 2.
            if (n->valueCount == kCaseValuesMax) {
                ParseError(b, start, "too many CASE values");
                return false;
            }
            n->values[n->valueCount++] = value->text;
            if (!IsComma(t)) break;
            t = TokenNext(b, t);
            if (!t) return false;
        }
    }
    if (!IsColon(t)) {
        ParseError(b, t, "expected ':'");
        return false;
    }
    *tok = TokenNext(b, t);
    *node = n;
    return *tok != nullptr;
}
