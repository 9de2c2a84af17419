// A test-only text form of a compiled program, so tests read what the compiler made.
//   globals: "const int X=1" / "char *B" / "int a[]"; functions: "int NAME(int n) {...}";
//   expressions fully parenthesised: "((x * a) + b)"; conditions flat: "a == 1 && ?b";
//   "?e" a bare == test, "!e" a bare != test; calls "F(a,b)", "=F(...)" when RESULT is wanted.
#pragma once

#include <string>

#include "core/macro/compblk.h"
#include "core/macro/macro_prog.h"
#include "core/macro/macro_var.h"

// Turns a compiled program into one line of text by walking its linked lists without changing
// them. DumpProgram goes through globals, top-level assignments and functions, and hands statement
// lists to DumpList, which calls DumpNode for each statement. DumpNode calls the helpers back for
// nested bodies, conditions and subscripts, which is why it is declared ahead of them. The casts
// rely on each list holding the type of item its place in the program calls for.
inline std::string DumpNode(const StmtNode* n);

inline std::string DumpList(const SList& list, const char* sep) {
    std::string out;
    for (SLink* l = list.first; l; l = l->next) {
        if (!out.empty()) out += sep;
        out += DumpNode(static_cast<const StmtNode*>(l));
    }
    return out;
}

// Follows next from a given node instead of taking a list, because a condition hangs on its
// statement as a bare chain of tests and && or || nodes. A null start gives an empty string.
inline std::string DumpChain(const StmtNode* n) {
    std::string out;
    for (; n; n = static_cast<const StmtNode*>(n->next)) {
        if (!out.empty()) out += ' ';
        out += DumpNode(n);
    }
    return out;
}

inline std::string DumpRef(const VarRef* r) {
    std::string out = std::string(r->isPointer ? "*" : "") + r->name;
    // A subscripted reference without an expression shows as "a[]", and one with an expression as
    // "a[(i + 1)]".
    if (r->isSubscripted) out += "[" + (r->subscript ? DumpNode(r->subscript) : "") + "]";
    return out;
}

inline std::string DumpNode(const StmtNode* n) {
    static const char* const kArith[] = {"+", "-", "*", "/", "%"};
    static const char* const kRel[] = {"==", "!=", ">", "<", ">=", "<="};
    // The right operand is the first entry of items; calls keep their arguments there, and if,
    // while, switch and case their bodies. Arithmetic and assignment need it present, as DumpNode
    // does not check for null.
    const auto* right = n->items.first ? static_cast<const StmtNode*>(n->items.first) : nullptr;
    switch (n->kind) {
        case NODE_LITERAL:
            return n->text;
        case NODE_VAR:
            return DumpRef(n->ref);
        case NODE_CALL:
            return std::string(n->flag ? "=" : "") + n->text + "(" + DumpList(n->items, ",") + ")";
        case NODE_ADD:
        case NODE_SUB:
        case NODE_MUL:
        case NODE_DIV:
        case NODE_MOD:
            // The index relies on the five arithmetic kinds being consecutive and in the order of
            // kArith: NODE_MUL is two past NODE_ADD and gives "*".
            return "(" + DumpNode(n->left) + " " + kArith[n->kind - NODE_ADD] + " " +
                   DumpNode(right) + ")";
        case NODE_EQ:
        case NODE_NE:
        case NODE_GT:
        case NODE_LT:
        case NODE_GE:
        case NODE_LE:
            // Without a right operand the comparison is a bare test, so this must come before
            // right is used below.
            if (!right) return std::string(n->kind == NODE_EQ ? "?" : "!") + DumpNode(n->left);
            return DumpNode(n->left) + " " + kRel[n->kind - NODE_EQ] + " " + DumpNode(right);
        case NODE_AND:
            return "&&";
        case NODE_OR:
            return "||";
        case NODE_ASSIGN:
            return DumpNode(n->left) + " = " + DumpNode(right);
        case NODE_IF:
            // An empty else list prints nothing, so an empty else and no else look the same.
            return "if (" + DumpChain(n->left) + ") {" + DumpList(n->items, "; ") + "}" +
                   (n->extra.first ? " else {" + DumpList(n->extra, "; ") + "}" : "");
        case NODE_WHILE:
            return "while (" + DumpChain(n->left) + ") {" + DumpList(n->items, "; ") + "}";
        case NODE_SWITCH:
            return "switch (" + DumpNode(n->left) + ") {" + DumpList(n->items, "; ") + "}";
        case NODE_CASE: {
            std::string out = n->flag ? "default" : "case";
            for (int i = 0; i < n->valueCount; ++i)
                out += std::string(i ? "," : " ") + n->values[i];
            return out + ": {" + DumpList(n->items, "; ") + "}";
        }
        case NODE_RETURN:
            return n->left ? "return " + DumpNode(n->left) : "return";
        case NODE_END:
            return "end";
        default:
            return "?" + std::to_string(n->kind);
    }
}

inline std::string DumpVar(const MacroVar* v) {
    static const char* const kTypes[] = {"BOOL", "char", "int"};
    // kTypes is indexed by the type's number, so its order must follow the type values.
    std::string out = std::string(v->isConst ? "const " : "") + kTypes[v->type] + " " +
                      (v->isPointer ? "*" : "") + v->name + (v->isArray ? "[]" : "");
    if (v->value) out += "=" + std::string(MacroVarText(v));
    return out;
}

// Globals after argc and argv, top-level assignments, then each function.
inline std::string DumpProgram(const CompBlk* b) {
    std::string out;
    auto add = [&](const std::string& s) {
        if (!out.empty()) out += " | ";
        out += s;
    };
    // The first two globals find 2 and 1 here and are passed over; the third finds 0 and is shown.
    int skip = 2;
    for (DLink* l = b->globals.first; l; l = l->next)
        if (skip-- <= 0) add(DumpVar(static_cast<MacroVar*>(l)));
    if (b->globalInits.first) add("init {" + DumpList(b->globalInits, "; ") + "}");
    for (SLink* l = b->functions.first; l; l = l->next) {
        auto* f = static_cast<MacroFunction*>(l);
        std::string params;
        int n = 0;
        // Parameters stand first in the locals list, so their count tells where the true locals
        // begin. With one parameter a and one local b, n is 1: a at index 0 goes to params and b
        // at index 1 to locals.
        for (SLink* p = f->params.first; p; p = p->next) ++n;
        std::string locals;
        int i = 0;
        for (DLink* v = f->locals.first; v; v = v->next, ++i) {
            std::string& to = i < n ? params : locals;
            if (!to.empty()) to += ", ";
            to += DumpVar(static_cast<MacroVar*>(v));
        }
        std::string text =
            std::string(f->nonVoid ? "value " : "void ") + f->name + "(" + params + ")";
        // A function with a local reads like "value F(int n) [int k] init {k = 1} {return k}"; the
        // brackets and the init part are left out when empty.
        if (!locals.empty()) text += " [" + locals + "]";
        if (f->inits.first) text += " init {" + DumpList(f->inits, "; ") + "}";
        add(text + " {" + DumpList(f->body, "; ") + "}");
    }
    return out;
}
