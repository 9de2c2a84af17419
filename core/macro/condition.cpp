/*
 * Decides whether the condition of an if or while holds, and builds and shows the text of a traced
 * statement. EvalCondition walks a chain where comparisons and connectors alternate; Compare
 * evaluates the operands of a comparison, picks a way to compare them and yields 1 or 0. The trace
 * half walks the same nodes without running them: Render writes into b->traceText, RenderVar adds
 * to b->traceVars, and MacroTracePrompt shows both and acts on the answer. Peek has to follow the
 * lookup rules of VarRefResolve, or the listing would show other values than the statement uses.
 */
#include "core/macro/condition.h"

#include <cstdint>
#include <string>

#include "core/macro/compblk.h"
#include "core/macro/interp.h"
#include "core/macro/macro_prog.h"
#include "core/macro/macro_var.h"
#include "core/session/ask.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/ui/ui.h"

namespace {

enum { MODE_BOOL = 1, MODE_TEXT = 2, MODE_NUMBER = 3 };

// Append cuts the statement text and the listing at these sizes; the heading of the listing counts
// towards its limit.
constexpr size_t kTraceTextMax = 255;
constexpr size_t kTraceVarsMax = 2047;

StmtNode* Next(const StmtNode* n) {
    return static_cast<StmtNode*>(n->next);
}

// The first item doubles as the right operand of a binary node. In a comparison, null here marks a
// bare test such as if (A).
StmtNode* Right(const StmtNode* n) {
    return static_cast<StmtNode*>(n->items.first);
}

bool IsComparison(const StmtNode* n) {
    return n->kind >= NODE_EQ && n->kind <= NODE_LE;
}

int TypeMode(const CompBlk* b, const MacroVar* v) {
    // RESULT counts as boolean whatever text it holds, so RESULT > 5 ends in the boolean error in
    // Compare.
    if (v == b->result || v->type == MVAR_BOOL) return MODE_BOOL;
    return v->type == MVAR_INT ? MODE_NUMBER : MODE_TEXT;
}

// An optional '-' and at least one digit, nothing else.
bool WholeNumber(std::string_view t) {
    // A lone "-" becomes empty here and is refused below; "+5" and " 5" fail too, as neither a
    // plus nor a blank is a digit.
    if (!t.empty() && t[0] == '-') t.remove_prefix(1);
    if (t.empty()) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

// One operand of a comparison: its variable when it names one, and its text.
struct Side {
    // Stays null for literals, calls, arithmetic and a missing operand; Compare then has no
    // declared type to go by on this side.
    MacroVar* var = nullptr;
    // May point into this struct's own copy, so a Side must not be copied or moved once it is
    // filled.
    std::string_view text;
    std::string copy;  // the text as it was, when evaluating the other side may change it
    bool copied = false;
};

// Runs the operand, with whatever calls and array growth that brings. A missing operand leaves the
// Side empty. Compare tests b->errorCode before it uses the outcome.
void SideEval(CompBlk* b, MacroFunction* f, StmtNode* n, Side* side, bool keep) {
    if (!n) return;
    if (n->kind == NODE_VAR) {
        side->var = VarRefResolve(b, f, n);
        side->text = MacroVarText(side->var);
    } else {
        side->text = Eval(b, f, n);
    }
    // A literal's text sits in its node, so it needs no copy. In F(1) == G(2) both calls hand back
    // RESULT's text; without the copy the left side would read what G left there.
    if (keep && n->kind != NODE_LITERAL) {
        side->copy.assign(side->text);
        side->text = side->copy;
        side->copied = true;
    }
}

// The order of these tests matters: a copied side must be read from its copy, since the variable
// may hold a newer value by now.
int32_t SideNumber(StmtNode* n, Side* side) {
    if (side->copied) return MacroTextNumber(side->text);
    if (side->var) return MacroVarNumber(side->var);
    if (n && n->kind == NODE_LITERAL) return LiteralNumber(n);
    return MacroTextNumber(side->text);
}

const char* OperatorText(int32_t kind) {
    switch (kind) {
        case NODE_EQ:
            return "==";
        case NODE_NE:
            return "!=";
        case NODE_GT:
            return ">";
        case NODE_LT:
            return "<";
        case NODE_GE:
            return ">=";
        case NODE_LE:
            return "<=";
        case NODE_AND:
            return "&&";
        case NODE_OR:
            return "||";
        case NODE_ADD:
            return "+";
        case NODE_SUB:
            return "-";
        case NODE_MUL:
            return "*";
        case NODE_DIV:
            return "/";
        case NODE_MOD:
            return "%";
        default:
            return "?";
    }
}

// Returns 0 after an error as well, so a caller must look at b->errorCode to tell that from false.
// With no right operand, NODE_EQ asks whether the left one is true, non-zero or non-empty, and
// NODE_NE asks the opposite.
int Compare(CompBlk* b, MacroFunction* f, StmtNode* c) {
    StmtNode* left = c->left;
    StmtNode* right = Right(c);
    Side l, r;
    // The left text is kept aside when evaluating the right side may change it: a call may
    // store into any variable, an index or arithmetic into RESULT.
    const bool keep = right && right->kind != NODE_LITERAL &&
                      !(right->kind == NODE_VAR && !right->ref->isSubscripted);
    SideEval(b, f, left, &l, keep);
    if (b->errorCode) return 0;
    // RESULT is kept out because its mode is boolean, where an ordering is an error. A literal on
    // the right also means keep is false, so the live variable can be read directly.
    if (l.var && l.var != b->result && l.var->type == MVAR_INT && right &&
        right->kind == NODE_LITERAL && c->kind != NODE_EQ && c->kind != NODE_NE) {
        // An int variable against a number written in the source: no text is looked at.
        const int32_t ln = MacroVarNumber(l.var), rn = SideNumber(right, &r);
        switch (c->kind) {
            case NODE_GT:
                return ln > rn;
            case NODE_LT:
                return ln < rn;
            case NODE_GE:
                return ln >= rn;
            default:
                return ln <= rn;
        }
    }
    SideEval(b, f, right, &r, false);
    if (b->errorCode) return 0;
    int mode;
    // The left variable's type decides, then the right one's; the texts count only when neither
    // side is a variable. So the literals 10 > 9 compare as numbers and the test holds, while a
    // text variable holding 10 is compared as text, where '1' sorts before '9' and the same test
    // fails.
    if (l.var)
        mode = TypeMode(b, l.var);
    else if (r.var)
        mode = TypeMode(b, r.var);
    else if (l.text == "TRUE" || l.text == "FALSE")
        mode = MODE_BOOL;
    else if (WholeNumber(l.text) && (r.text.empty() || WholeNumber(r.text)))
        mode = MODE_NUMBER;
    else
        mode = MODE_TEXT;

    const bool bare = right == nullptr;
    if (mode == MODE_BOOL) {
        // Just the exact text TRUE is true; anything else is false, so an empty BOOL variable
        // equals "FALSE".
        const bool lt = l.text == "TRUE", rt = r.text == "TRUE";
        switch (c->kind) {
            case NODE_EQ:
                return bare ? lt : lt == rt;
            case NODE_NE:
                return bare ? !lt : lt != rt;
            default:
                RuntimeError(b, c,
                             std::string("RUNTIME: can not use '") + OperatorText(c->kind) +
                                 "' to compare boolean values");
                return 0;
        }
    }
    int order;
    if (mode == MODE_NUMBER) {
        const int32_t ln = SideNumber(left, &l);
        // The bare form reads against the operator's name: NODE_EQ holds for 5 and fails for 0,
        // and NODE_NE is its negation.
        if (bare) {
            if (c->kind == NODE_EQ) return ln != 0;
            if (c->kind == NODE_NE) return ln == 0;
        }
        const int32_t rn = bare ? 0 : SideNumber(right, &r);
        // Compared rather than subtracted, since ln - rn can overflow 32 bits, as with -2147483648
        // and 1.
        order = ln < rn ? -1 : ln > rn ? 1 : 0;
    } else {
        if (bare) {
            if (c->kind == NODE_EQ) return !l.text.empty();
            if (c->kind == NODE_NE) return l.text.empty();
        }
        // Byte by byte as unsigned values.
        const int cmp = l.text.compare(r.text);
        order = cmp < 0 ? -1 : cmp > 0 ? 1 : 0;
    }
    switch (c->kind) {
        case NODE_EQ:
            return order == 0;
        case NODE_NE:
            return order != 0;
        case NODE_GT:
            return order > 0;
        case NODE_LT:
            return order < 0;
        case NODE_GE:
            return order >= 0;
        default:
            return order <= 0;
    }
}

// The variable a reference names, found without evaluating anything (no index is evaluated
// unless it is a number or a plain variable, and no array grows).
MacroVar* Peek(CompBlk* b, MacroFunction* f, const VarRef* r, std::string* index);

std::string ValueText(std::string_view value) {
    if (value.empty()) return "\"\"";
    if (value == "TRUE" || value == "FALSE" || WholeNumber(value)) return std::string(value);
    return "\"" + std::string(value) + "\"";
}

void Append(std::string* to, std::string_view text, size_t max) {
    // Besides stopping at the limit, this keeps max - size from wrapping round: traceText may
    // start out longer than the limit, as its prefix is assigned without Append. With 250
    // characters present and a limit of 255, a ten-character text loses its last five.
    if (to->size() >= max) return;
    to->append(text.substr(0, max - to->size()));
}

void Render(CompBlk* b, MacroFunction* f, const StmtNode* n);

void RenderVar(CompBlk* b, MacroFunction* f, const StmtNode* n) {
    const VarRef* r = n->ref;
    std::string name = r->name;
    std::string index;
    MacroVar* v = Peek(b, f, r, &index);
    if (r->isSubscripted && r->subscript) {
        Append(&b->traceText, name + "[ ", kTraceTextMax);
        Render(b, f, r->subscript);
        Append(&b->traceText, " ]", kTraceTextMax);
        name += "[ " + index + " ]";
    } else {
        Append(&b->traceText, name, kTraceTextMax);
    }
    // Null stands for an unknown name, an index that can't be followed without running it, or an
    // element the array does not have yet.
    if (!v) {
        Append(&b->traceText, "?unresolved?", kTraceTextMax);
        return;
    }
    TraceVarsAppend(b, name, v);
}

// What a bare test checks, as written after its operand.
const char* BareText(CompBlk* b, MacroFunction* f, const StmtNode* c) {
    // Follows the bare cases in Compare, so NODE_EQ on an int variable reads " != 0". The mode
    // comes from a variable's type; an operand that is no variable, or one Peek can't find, gets
    // the form with the empty text.
    const bool eq = c->kind == NODE_EQ;
    const StmtNode* left = c->left;
    std::string ignored;
    MacroVar* v = left && left->kind == NODE_VAR ? Peek(b, f, left->ref, &ignored) : nullptr;
    const int mode = v ? TypeMode(b, v) : MODE_TEXT;
    if (mode == MODE_BOOL) return eq ? " == TRUE" : " != TRUE";
    if (mode == MODE_NUMBER) return eq ? " != 0" : " == 0";
    return eq ? " != \"\"" : " == \"\"";
}

void RenderChain(CompBlk* b, MacroFunction* f, const StmtNode* c) {
    // Comparisons and connectors are siblings linked by next, so one flat walk writes the whole
    // condition, including parts that the evaluation may skip.
    for (; c; c = Next(c)) {
        if (c->kind == NODE_AND || c->kind == NODE_OR) {
            Append(&b->traceText, std::string("  ") + OperatorText(c->kind) + "  ", kTraceTextMax);
            continue;
        }
        Render(b, f, c);
    }
}

// Recurses into the operands and runs nothing. A variable used twice is listed twice. For if,
// while and switch just the head is written, because the statements of their bodies are traced
// when they run.
void Render(CompBlk* b, MacroFunction* f, const StmtNode* n) {
    if (!n) return;
    std::string& text = b->traceText;
    switch (n->kind) {
        case NODE_ASSIGN:
            Append(&text, " ", kTraceTextMax);
            Render(b, f, n->left);
            Append(&text, "  =  ", kTraceTextMax);
            Render(b, f, Right(n));
            return;
        case NODE_CALL: {
            Append(&text, std::string(" ") + (n->text ? n->text : "") + "( ", kTraceTextMax);
            bool first = true;
            for (SLink* l = n->items.first; l; l = l->next) {
                if (!first) Append(&text, " , ", kTraceTextMax);
                first = false;
                Render(b, f, static_cast<const StmtNode*>(l));
            }
            Append(&text, " )", kTraceTextMax);
            return;
        }
        case NODE_ADD:
        case NODE_SUB:
        case NODE_MUL:
        case NODE_DIV:
        case NODE_MOD:
            Render(b, f, n->left);
            Append(&text, std::string("  ") + OperatorText(n->kind) + "  ", kTraceTextMax);
            Render(b, f, Right(n));
            return;
        case NODE_IF:
        case NODE_WHILE:
            Append(&text, n->kind == NODE_IF ? " IF ( " : " WHILE ( ", kTraceTextMax);
            RenderChain(b, f, n->left);
            Append(&text, " )", kTraceTextMax);
            return;
        case NODE_SWITCH:
            Append(&text, " SWITCH ( ", kTraceTextMax);
            Render(b, f, n->left);
            Append(&text, " )", kTraceTextMax);
            return;
        case NODE_RETURN:
            Append(&text, "return( ", kTraceTextMax);
            Render(b, f, n->left);
            Append(&text, " )", kTraceTextMax);
            return;
        case NODE_END:
            Append(&text, std::string("Exit function: ") + (f ? f->name : ""), kTraceTextMax);
            return;
        case NODE_EQ:
        case NODE_NE:
        case NODE_GT:
        case NODE_LT:
        case NODE_GE:
        case NODE_LE:
            Render(b, f, n->left);
            if (!Right(n)) {
                Append(&text, BareText(b, f, n), kTraceTextMax);
                return;
            }
            Append(&text, std::string("  ") + OperatorText(n->kind) + "  ", kTraceTextMax);
            Render(b, f, Right(n));
            return;
        case NODE_VAR:
            RenderVar(b, f, n);
            return;
        case NODE_LITERAL:
            Append(&text, ValueText(n->text ? n->text : ""), kTraceTextMax);
            return;
        default:
            return;
    }
}

// Searches the globals before the locals, as VarRefResolve does, but leaves the places cached in
// the reference alone. *index receives the index text for the listing, or "?" with a null result
// when the index is a call, arithmetic or itself an indexed variable.
MacroVar* Peek(CompBlk* b, MacroFunction* f, const VarRef* r, std::string* index) {
    MacroVar* v = MacroVarLookup(b, &b->globals, r->name);
    if (!v && f) v = MacroVarLookup(b, &f->locals, r->name);
    // Without a function the index is ignored and the array's own record comes back, the same rule
    // as in VarRefResolve.
    if (!v || !r->isSubscripted || !r->subscript || !f) return v;
    const StmtNode* i = r->subscript;
    std::string_view text;
    if (i->kind == NODE_LITERAL) {
        text = i->text ? i->text : "";
    } else if (i->kind == NODE_VAR && !i->ref->isSubscripted) {
        MacroVar* iv = MacroVarLookup(b, &b->globals, i->ref->name);
        if (!iv) iv = MacroVarLookup(b, &f->locals, i->ref->name);
        text = MacroVarText(iv);
    } else {
        *index = "?";
        return nullptr;
    }
    *index = std::string(text);
    // An index such as -1 or a word names RESULT, to agree with ArrayElement.
    if (text.empty() || text[0] < '0' || text[0] > '9') return b->result;
    return MacroArrayGet(b, v, MacroTextNumber(text));
}

bool IsTolmar(const Session* s) {
    // A null session counts as true, so MacroTracePrompt still has to test s before it asks or
    // reads the answer.
    return !s || s->edition != "Lumira";
}

void TraceOff(MacroFunction* f) {
    f->trace = f->traceCounted = false;
    f->traceCount = 0;
}

}  // namespace

// Goes from left to right and stops as soon as the outcome is known, so later operands and their
// calls may not run. With a = 0, b = 1 and d = 1, a && b || d returns 0 at the first connector and
// never looks at d.
int EvalCondition(CompBlk* b, MacroFunction* f, StmtNode* chain) {
    for (StmtNode* c = chain; c;) {
        if (!IsComparison(c)) {
            RuntimeError(b, c, "RUNTIME: invalid compound expression connector");
            return 0;
        }
        const int r = Compare(b, f, c);
        if (b->errorCode) return 0;
        StmtNode* connector = Next(c);
        // The earlier connectors left the outcome open, so the last comparison alone decides it.
        if (!connector) return r;
        if (connector->kind == NODE_AND) {
            if (!r) return 0;
        } else if (connector->kind == NODE_OR) {
            if (r) return 1;
        } else {
            RuntimeError(b, connector, "RUNTIME: invalid compound expression connector");
            return 0;
        }
        c = Next(connector);
    }
    // Reached by an empty chain or one that ends in a connector; both count as not holding.
    return 0;
}

void TraceTextsClear(CompBlk* b) {
    b->traceText.clear();
    b->traceVars.clear();
}

void TraceStatementText(CompBlk* b, MacroFunction* f, const StmtNode* n) {
    Render(b, f, n);
}

void TraceVarsAppend(CompBlk* b, std::string_view name, const MacroVar* v) {
    // The heading goes before the first entry, so it depends on TraceTextsClear having emptied the
    // listing for a new statement.
    std::string entry = b->traceVars.empty()
                            ? "\n\nVars used in this statement and values prior to execution:\n\n"
                            : "\n";
    entry += std::string(name) + " = " + ValueText(MacroVarText(v));
    Append(&b->traceVars, entry, kTraceVarsMax);
}

void MacroTracePrompt(CompBlk* b, MacroFunction* f) {
    Session* s = CompBlkGetSession(b);
    std::string answer;
    if (IsTolmar(s)) {
        // Without a session nobody is asked, and the trace steps on as if the answer were Yes.
        if (s)
            AskYesNoCancel(s, "Yes=step-instruction,  No=end-trace,  Cancel=end-macro\n\n" +
                                  b->traceText + b->traceVars);
        answer = s ? VarGet(s, "ZYESNOCANCELANSWER") : "YES";
    } else {
        const int a =
            UiMessageBox(b->traceText + b->traceVars, "YES=step,  NO=trace-off,  CANCEL=end-macro",
                         UI_BOX_YESNOCANCEL, UI_ANSWER_YES);
        answer = a == UI_ANSWER_YES ? "YES" : a == UI_ANSWER_NO ? "NO" : "CANCEL";
        if (s && s->mainWindow) UiSetFocus(s->mainWindow);
    }
    TraceTextsClear(b);
    // Cancel just raises a flag; the levels of ExecStatements see it and return. An answer other
    // than CANCEL or NO is a step, and steps alone use up the count: with traceCount 3, the third
    // step brings it to 0 and ends the trace.
    if (answer == "CANCEL") {
        b->endRequested = true;
        TraceOff(f);
    } else if (answer == "NO") {
        TraceOff(f);
    } else if (f->traceCounted && --f->traceCount < 1) {
        TraceOff(f);
    }
}

void MacroTraceStatement(CompBlk* b, MacroFunction* f, const StmtNode* n) {
    TraceTextsClear(b);
    b->traceText = std::string(f->name) + "(" + std::to_string(n->line) + "): ";
    Render(b, f, n);
    MacroTracePrompt(b, f);
}

void MacroTraceLabel(CompBlk* b, MacroFunction* f, const StmtNode* n, std::string_view label) {
    TraceTextsClear(b);
    b->traceText = std::string(f->name) + "(" + std::to_string(n->line) + "): ";
    // No variables are listed with a label, since the head of the switch is traced as a statement
    // of its own.
    Append(&b->traceText, label, kTraceTextMax);
    MacroTracePrompt(b, f);
}

std::string CaseLabel(std::string_view value) {
    if (value.empty()) return "case \"\":";
    if (value == "TRUE" || value == "FALSE" || WholeNumber(value))
        return "case " + std::string(value) + ":";
    return "case \"" + std::string(value) + "\":";
}
