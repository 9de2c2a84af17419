/*
 * Runs the compiled statement trees. RunMain sets argc and argv, then runs the global initialisers
 * and the first function. ExecStatements walks the list of the top PSW and dispatches its
 * statements; bodies of if, while, switch and called functions get a PSW of their own and a nested
 * ExecStatements. Values travel through the variable RESULT, and Eval may return a view of its
 * text, so a caller must use or copy that text before it evaluates anything else. Failures and
 * cancelling are signalled in b->errorCode and b->endRequested, which stop the nested levels one
 * after another.
 */
#include "core/macro/interp.h"

#include <cstring>
#include <string>

#include "core/macro/builtins.h"
#include "core/macro/compblk.h"
#include "core/macro/condition.h"
#include "core/macro/macro_error.h"
#include "core/macro/macro_var.h"
#include "platform/ui/ui.h"

namespace {

constexpr size_t kErrorValueMax = 200;  // of a value quoted in an error text

Psw* Top(CompBlk* b) {
    return static_cast<Psw*>(b->pswStack.first);
}

StmtNode* Next(const StmtNode* n) {
    return static_cast<StmtNode*>(n->next);
}

StmtNode* Right(const StmtNode* n) {
    return static_cast<StmtNode*>(n->items.first);
}

bool IsArith(const StmtNode* n) {
    // Needs the arithmetic kinds to be consecutive in the enum, from NODE_ADD to NODE_MOD.
    return n && n->kind >= NODE_ADD && n->kind <= NODE_MOD;
}

MacroFunction* FirstFunction(CompBlk* b) {
    return static_cast<MacroFunction*>(b->functions.first);
}

// RESULT = text; a text that is RESULT's own value already stays.
void SetResult(CompBlk* b, std::string_view text) {
    // Eval often returns RESULT's own text. Matching pointer and length catch this, so the buffer
    // is not written from itself and numberExact stays as it was for ExecAssign to read.
    if (b->result->value && text.data() == b->result->value &&
        text.size() == static_cast<size_t>(b->result->length))
        return;
    MacroVarSetText(b, b->result, text);
}

// RESULT holds no text: it never held one.
bool ResultIsNull(const CompBlk* b) {
    // This differs from an empty text: ExecSwitch sends a null RESULT to the default, and
    // arithmetic refuses an empty operand while RESULT is null.
    return b->result->value == nullptr;
}

// The int rule: blanks, an optional sign ('+' dropped), digits, then nothing or a blank. False
// when the text is no integer; *out gets the sign and digits ("0" without digits).
bool IntText(std::string_view text, std::string* out) {
    // "  +12 abc" gives 12 and "-5" gives -5, while "12.5" and "5x" are refused. An empty text or
    // a lone sign passes as 0, so ExecAssign tests for a null RESULT separately.
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    out->clear();
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') *out += '-';
        ++i;
    }
    const size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    if (i < text.size() && text[i] != ' ') return false;
    if (i == start) {
        *out = "0";
        return true;
    }
    out->append(text.substr(start, i - start));
    return true;
}

// A frame variable: one given back earlier when there is one (its text buffer kept), else new.
MacroVar* FrameVarNew(CompBlk* b, const MacroVar* like) {
    MacroVar* v = static_cast<MacroVar*>(DListPopFront(&b->spareVars));
    if (v) {
        // The record is wiped but its buffer and capacity are carried over. Cutting the buffer to
        // an empty text keeps the value of an earlier call from showing through.
        char* value = v->value;
        const int32_t capacity = v->capacity;
        *v = MacroVar();
        v->value = value;
        v->capacity = capacity;
        if (value) value[0] = '\0';
        std::memcpy(v->name, like->name, sizeof v->name);
    } else {
        v = VarNew(b, like->name);
        if (!v) return nullptr;
    }
    v->type = like->type;
    v->isArray = like->isArray;
    v->isConst = like->isConst;
    v->isPointer = like->isPointer;
    // Constants bring their value along; other locals get theirs from the arguments or the
    // initialisers.
    if (like->isConst) MacroVarSetText(b, v, MacroVarText(like));
    return v;
}

void FrameVarFree(CompBlk* b, MacroVar* v) {
    // An array can't become a spare record, because FrameVarNew carries over the text buffer alone
    // and would lose the elements.
    if (v->isArray || v->elements.first) {
        MacroVarFree(b, v);
        return;
    }
    DListAppend(&b->spareVars, v);
}

// Saved lists of the function in use.
int FrameDepth(const MacroFunction* f) {
    // Used frames are packed at the front, so the first empty list ends the count. This works
    // because FramePush never saves an empty list.
    int n = 0;
    while (n < kMacroFramesMax && f->savedFrames[n].count > 0) ++n;
    return n;
}

bool ArithNumber(CompBlk* b, MacroFunction* f, StmtNode* n, int32_t* out);

// One operand of arithmetic as a number. An empty operand is refused while RESULT has never
// held a text (every operand passes through RESULT, so it holds one after a non-empty operand).
bool OperandNumber(CompBlk* b, MacroFunction* f, StmtNode* n, int32_t* out) {
    if (!n) {
        RuntimeError(b, n, "RUNTIME: can not do arithmetic on null value");
        return false;
    }
    if (IsArith(n)) {
        if (!ArithNumber(b, f, n, out)) return false;
        // Marks RESULT as having held a value, so that a later empty operand counts as 0 instead
        // of being refused.
        if (ResultIsNull(b)) MacroVarSetNumber(b, b->result, *out);
        return true;
    }
    std::string_view text;
    if (n->kind == NODE_LITERAL) {
        text = n->text ? std::string_view(n->text) : std::string_view();
        if (!text.empty()) {
            if (ResultIsNull(b)) MacroVarSetText(b, b->result, text);
            *out = LiteralNumber(n);
            return true;
        }
    } else if (n->kind == NODE_VAR) {
        MacroVar* v = VarRefResolve(b, f, n);
        if (b->errorCode) return false;
        text = MacroVarText(v);
        if (!text.empty()) {
            if (ResultIsNull(b)) MacroVarSetText(b, b->result, text);
            *out = MacroVarNumber(v);
            return true;
        }
    } else {
        text = Eval(b, f, n);
        if (b->errorCode) return false;
        SetResult(b, text);
        if (!text.empty()) {
            *out = MacroVarNumber(b->result);
            return true;
        }
    }
    // Reached with an empty operand. An empty A in A + 5 counts as 0 and gives 5 once RESULT has
    // held a text, and is an error while RESULT is null.
    if (ResultIsNull(b)) {
        RuntimeError(b, n, "RUNTIME: can not do arithmetic on null value");
        return false;
    }
    *out = 0;
    return true;
}

// 32-bit arithmetic that wraps: computed unsigned or in 64 bits, never overflowing.
bool ArithNumber(CompBlk* b, MacroFunction* f, StmtNode* n, int32_t* out) {
    // The left operand, nested operations included, is finished before the right one starts, so 2
    // + 3 * 4 compiled left to right gives 5 and then 20. When this returns false, *out is
    // untouched and the error is already recorded.
    int32_t l = 0, r = 0;
    if (!OperandNumber(b, f, n->left, &l)) return false;
    StmtNode* right = Right(n);
    // A call on the right sees the left operand in RESULT, as every operand passes through it.
    if (right && right->kind == NODE_CALL) MacroVarSetNumber(b, b->result, l);
    if (!OperandNumber(b, f, right, &r)) return false;
    // Two cases of the wrap: 2147483647 + 1 gives -2147483648, and 65536 * 65536 gives 0, because
    // the low 32 bits of the 64-bit product are zero.
    const uint32_t ul = static_cast<uint32_t>(l), ur = static_cast<uint32_t>(r);
    switch (n->kind) {
        case NODE_ADD:
            *out = static_cast<int32_t>(ul + ur);
            return true;
        case NODE_SUB:
            *out = static_cast<int32_t>(ul - ur);
            return true;
        case NODE_MUL:
            *out = static_cast<int32_t>(static_cast<uint32_t>(int64_t{l} * int64_t{r}));
            return true;
        default:
            break;
    }
    // Division cuts towards zero and the remainder takes the sign of the left operand: -7 / 2 is
    // -3 and -7 % 2 is -1.
    if (r == 0) {
        RuntimeError(b, n, "RUNTIME: can not divide by zero");
        return false;
    }
    // The smallest number divided by -1 wraps to itself; its remainder is 0.
    const int64_t q = int64_t{l} / int64_t{r};
    *out = n->kind == NODE_DIV ? static_cast<int32_t>(static_cast<uint32_t>(q))
                               : static_cast<int32_t>(int64_t{l} % int64_t{r});
    return true;
}

// The local of that name in the function's current frame; ref keeps its place for next time.
MacroVar* LocalFind(MacroFunction* f, VarRef* ref) {
    // A position is remembered, not a pointer, because calls of the same function have records of
    // their own, while FramePush builds the frames in declared order. The name is compared again,
    // so a position that no longer fits just leads to the search below.
    if (ref->localIndex >= 0) {
        DLink* l = f->locals.first;
        for (int32_t i = 0; l && i < ref->localIndex; ++i) l = l->next;
        if (l && std::strcmp(static_cast<MacroVar*>(l)->name, ref->name) == 0)
            return static_cast<MacroVar*>(l);
    }
    int32_t i = 0;
    for (DLink* l = f->locals.first; l; l = l->next, ++i)
        if (std::strcmp(static_cast<MacroVar*>(l)->name, ref->name) == 0) {
            ref->localIndex = i;
            return static_cast<MacroVar*>(l);
        }
    return nullptr;
}

// The words of the argument text: blanks separate, a word opened by a quote runs to the same
// quote (kept) or to the end.
int SplitArgs(std::string_view text, std::string_view* words, int max) {
    // The words are views into text, which has to outlive them. The text a "b c" d gives three
    // words: a, "b c" with its quotes, and d. Words beyond max are dropped.
    int n = 0;
    size_t i = 0;
    while (n < max) {
        while (i < text.size() && text[i] == ' ') ++i;
        if (i >= text.size()) break;
        const size_t start = i;
        if (text[i] == '"' || text[i] == '\'') {
            const size_t close = text.find(text[i], i + 1);
            i = close == std::string_view::npos ? text.size() : close + 1;
        } else {
            while (i < text.size() && text[i] != ' ') ++i;
        }
        words[n++] = text.substr(start, i - start);
    }
    return n;
}

// argv[0] is the path of the macro source and argc counts it, so two arguments give argc = 3.
// Existing elements are reused, and new ones are appended where the array is too short.
void ArgsSet(CompBlk* b) {
    MacroVar* argc = MacroVarLookup(b, &b->globals, "argc");
    MacroVar* argv = MacroVarLookup(b, &b->globals, "argv");
    std::string_view words[kMacroArgsMax];
    words[0] = b->sourcePath;
    const int n = 1 + SplitArgs(b->args, words + 1, kMacroArgsMax - 1);
    MacroVarSetNumber(b, argc, n);
    if (!argv) return;
    for (int i = 0; i < n; ++i) {
        MacroVar* e = MacroArrayGet(b, argv, i);
        if (!e) e = MacroArrayAppend(b, argv);
        MacroVarSetText(b, e, words[i]);
    }
}

// The body of a case or default, run as a list of its own.
void RunList(CompBlk* b, MacroFunction* f, StmtNode* first, const StmtNode* at) {
    // Branches of an if and function bodies come through here too. An empty list takes no PSW;
    // when the pool is used up, PswNew has already recorded the error.
    if (first && PswNew(b, f, first, at)) ExecStatements(b);
}

// Digits only (or nothing): compared as numbers.
bool AllDigits(std::string_view t) {
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string_view NoLeadingZeros(std::string_view t) {
    while (!t.empty() && t[0] == '0') t.remove_prefix(1);
    return t;
}

bool CaseMatches(std::string_view x, std::string_view v) {
    // Once leading zeros are gone the digits can be compared as text, at any length and without
    // overflow: 007 matches 7, and an empty text matches 0, as both shrink to nothing. With a
    // minus sign the texts must be equal, so -01 does not match -1.
    if (AllDigits(x) && AllDigits(v)) return NoLeadingZeros(x) == NoLeadingZeros(v);
    return x == v;
}

}  // namespace

void RuntimeError(CompBlk* b, const StmtNode* at, std::string_view text) {
    // A node supplies the place in the source. Without one the message points to the start of the
    // block's first file.
    if (at && at->file) {
        MacroError(b, at->file->name, at->line, at->column, text);
        return;
    }
    MacroError(b, b->files.empty() ? std::string_view("Unknown file") : b->files.front().name, 1, 1,
               text);
}

Psw* PswNew(CompBlk* b, MacroFunction* f, StmtNode* first, const StmtNode* at) {
    // The pool has a fixed size, and a nested body or call holds one PSW while it runs. Recursion
    // in a function without locals is stopped here, as FramePush saves nothing for it. The new PSW
    // goes on top of the stack, where ExecStatements picks up its list, so the two calls belong
    // together.
    for (Psw& p : b->area->psws) {
        if (p.inUse) continue;
        p = Psw();
        p.inUse = 1;
        p.function = f;
        p.nextStmt = first;
        SListPushFront(&b->pswStack, &p);
        return &p;
    }
    RuntimeError(b, at, "RUNTIME: out of PSWs, look for infinite recursion or circularity");
    return nullptr;
}

void PswDestroy(CompBlk* b, Psw* p) {
    if (!p) {
        RuntimeError(b, nullptr, "RUNTIME: passed NULL to PswDestroy");
        return;
    }
    if (!p->inUse) {
        RuntimeError(b, nullptr, "RUNTIME: PSW passed to PswDestroy is not allocated");
        return;
    }
    // Unlinking comes before the wipe below, which clears the record's link as well.
    if (b->pswStack.first == p)
        SListPopFront(&b->pswStack);
    else
        SListRemove(&b->pswStack, p);
    *p = Psw();
}

bool FramePush(CompBlk* b, MacroFunction* f, const StmtNode* call) {
    // Gives the function a fresh set of locals and keeps those of the interrupted call in
    // savedFrames[0]. A function without locals needs no frame, and FramePop skips it in the same
    // way.
    if (f->locals.count == 0) return true;
    // With the last slot in use, the shift below would drop the oldest frame, the one that holds
    // the declared variables.
    if (f->savedFrames[kMacroFramesMax - 1].count > 0) {
        RuntimeError(b, call, "RUNTIME: stack overflow, check for recursion or circularity.");
        return false;
    }
    for (int i = kMacroFramesMax - 1; i > 0; --i) f->savedFrames[i] = f->savedFrames[i - 1];
    f->savedFrames[0] = f->locals;
    f->locals = DList();
    // The oldest saved list holds the variables as declared and is the model for names, types and
    // order. In a second nested call savedFrames[0] has the first call's locals and savedFrames[1]
    // the declared ones, so the index is 2 - 1 = 1.
    const DList& declared = f->savedFrames[FrameDepth(f) - 1];
    for (DLink* l = declared.first; l; l = l->next) {
        MacroVar* v = FrameVarNew(b, static_cast<MacroVar*>(l));
        if (!v) return false;
        DListAppend(&f->locals, v);
    }
    return true;
}

void FramePop(CompBlk* b, MacroFunction* f) {
    // With no saved frame the locals are the declared ones and must stay; the outermost run of the
    // first function works on them directly.
    if (f->locals.count == 0 || f->savedFrames[0].count == 0) return;
    while (DLink* l = DListPopFront(&f->locals)) FrameVarFree(b, static_cast<MacroVar*>(l));
    f->locals = f->savedFrames[0];
    for (int i = 0; i < kMacroFramesMax - 1; ++i) f->savedFrames[i] = f->savedFrames[i + 1];
    f->savedFrames[kMacroFramesMax - 1] = DList();
}

int RunMain(CompBlk* b) {
    MacroFunction* first = FirstFunction(b);
    // A run inside a run of the same block (a macro that runs itself) works on PSWs and locals
    // of its own above the outer run's, and leaves those as they were.
    Psw* base = Top(b);
    const int32_t outerDepth = b->runDepth;
    const int firstFrames = first ? FrameDepth(first) : 0;
    b->runDepth = 0;
    if (b->pollCountdown <= 0) b->pollCountdown = kEscapePollEvery;
    TraceTextsClear(b);
    ArgsSet(b);
    bool fresh = true;
    if (first && (base || outerDepth > 0)) fresh = FramePush(b, first, nullptr);
    // Global initialisers run without a function, so they find no locals and an index on their
    // target is ignored.
    for (SLink* l = b->globalInits.first; l && !b->errorCode; l = l->next)
        ExecAssign(b, nullptr, static_cast<StmtNode*>(l));
    if (first && fresh) {
        for (SLink* l = first->inits.first; l && !b->errorCode; l = l->next)
            ExecAssign(b, first, static_cast<StmtNode*>(l));
        auto* body = static_cast<StmtNode*>(first->body.first);
        if (body && !b->errorCode && PswNew(b, first, body, body)) ExecStatements(b);
        // RunMain starts this body itself, so it clears the flag as CallFunction does for a call.
        // Left set, it would end an outer run of the same function too early.
        first->returned = false;
    }
    // Every PSW of this run goes back to the pool however it ended.
    while (Top(b) && Top(b) != base) PswDestroy(b, Top(b));
    // After a normal end the return or NODE_END has already popped the frame; this loop takes back
    // what an error or a cancel left.
    if (first)
        while (FrameDepth(first) > firstFrames) FramePop(b, first);
    b->runDepth = outerDepth;
    return b->errorCode;
}

// Runs the list of the top PSW to its end and then gives that PSW back. On an error or a cancel it
// returns with the PSW still on the stack, for RunMain to clear.
void ExecStatements(CompBlk* b) {
    ++b->runDepth;
    Psw* p = Top(b);
    MacroFunction* f = p ? p->function : nullptr;
    StmtNode* st = p ? p->nextStmt : nullptr;
    while (st && !b->errorCode) {
        if (f && f->trace) MacroTraceStatement(b, f, st);
        // Cancel: every level returns; the run gives its PSWs back as it ends.
        if (b->endRequested) break;
        // The countdown lies in the block, so nested lists share it, and a short loop body still
        // reaches a poll after enough passes.
        if (--b->pollCountdown <= 0) {
            b->pollCountdown = kEscapePollEvery;
            if (UiEscapePoll()) {
                RuntimeError(b, st, "RUNTIME: macro cancelled via ESC key");
                break;
            }
        }
        // Must be set before the dispatch: a while body that finishes overwrites it with the while
        // statement itself. Set afterwards, it would undo that and end a loop after one pass.
        p->nextStmt = Next(st);
        switch (st->kind) {
            case NODE_ASSIGN:
                ExecAssign(b, f, st);
                break;
            case NODE_CALL:
                CallFunction(b, f, st);
                break;
            case NODE_ADD:
            case NODE_SUB:
            case NODE_MUL:
            case NODE_DIV:
            case NODE_MOD:
                ExecArith(b, f, st);
                break;
            case NODE_IF:
                ExecIf(b, f, st);
                break;
            case NODE_WHILE:
                ExecWhile(b, f, st);
                break;
            case NODE_SWITCH:
                ExecSwitch(b, f, st);
                break;
            case NODE_RETURN:
                // The value reaches RESULT before the frame goes, because it may be the text of a
                // local that FramePop gives back.
                ExecReturn(b, f, st);
                if (f) FramePop(b, f);
                break;
            case NODE_END:
                if (f) FramePop(b, f);
                break;
            default:
                break;
        }
        if (b->errorCode || b->endRequested) break;
        // A return inside nested bodies ends the enclosing lists of the same function here, one by
        // one. Clearing resumeStmt keeps a loop from being started again.
        if (f && f->returned) p->nextStmt = p->resumeStmt = nullptr;
        st = p->nextStmt;
        if (!st) {
            // The list is done: a loop body hands the loop back to the list below.
            if (auto* below = static_cast<Psw*>(p->next); below && p->resumeStmt)
                below->nextStmt = p->resumeStmt;
            PswDestroy(b, p);
        }
    }
    if (b->runDepth > 0) --b->runDepth;
}

void ExecIf(CompBlk* b, MacroFunction* f, StmtNode* n) {
    const int yes = EvalCondition(b, f, n->left);
    if (b->errorCode) return;
    // items holds the statements for a true condition and extra those of the else; a missing else
    // is an empty list, for which RunList does nothing.
    auto* first = static_cast<StmtNode*>(yes ? n->items.first : n->extra.first);
    RunList(b, f, first, n);
}

void ExecWhile(CompBlk* b, MacroFunction* f, StmtNode* n) {
    // One call runs the body at most once. The loop comes from resumeStmt: when the body's list is
    // done, ExecStatements makes this statement the next one of the list below, which tests the
    // condition anew. A long loop therefore needs no more PSWs or stack than a single pass.
    const int yes = EvalCondition(b, f, n->left);
    auto* first = static_cast<StmtNode*>(n->items.first);
    if (b->errorCode || !yes || !first) return;
    Psw* p = PswNew(b, f, first, n);
    if (!p) return;
    p->resumeStmt = n;
    ExecStatements(b);
}

void ExecReturn(CompBlk* b, MacroFunction* f, StmtNode* n) {
    // returned is raised only when the value could be evaluated. A bare return empties RESULT, so
    // the caller does not see the value of an earlier statement.
    if (n->left) {
        std::string_view text = Eval(b, f, n->left);
        if (b->errorCode) return;
        SetResult(b, text);
    } else {
        MacroVarSetText(b, b->result, "");
    }
    if (f) f->returned = true;
}

void ExecSwitch(CompBlk* b, MacroFunction* f, StmtNode* n) {
    std::string_view v = Eval(b, f, n->left);
    if (b->errorCode) return;
    // The value is stored in RESULT and read back from there, so RESULT also holds it when the
    // chosen body starts.
    SetResult(b, v);
    v = MacroVarText(b->result);
    StmtNode* run = nullptr;
    std::string label;
    if (ResultIsNull(b)) {
        for (SLink* l = n->items.first; l && !run; l = l->next)
            if (auto* c = static_cast<StmtNode*>(l); c->kind == NODE_CASE && c->flag) run = c;
        label = "default:";
    } else {
        for (SLink* l = n->items.first; l && !run; l = l->next) {
            auto* c = static_cast<StmtNode*>(l);
            if (c->kind != NODE_CASE) continue;
            if (c->flag) break;  // a default is reached only after a case
            for (int i = 0; i < c->valueCount && !run; ++i) {
                const std::string_view x = c->values[i] ? c->values[i] : "";
                if (!CaseMatches(x, v)) continue;
                run = c;
                label = CaseLabel(x);
            }
            if (run) break;
            // A default directly after a case is taken as soon as that case fails. With value 2
            // and the order case 1, default, case 2, the default runs and case 2 is not compared.
            if (auto* d = Next(c); d && d->kind == NODE_CASE && d->flag) {
                run = d;
                label = "default:";
            }
        }
    }
    if (!run) return;
    if (f && f->trace) MacroTraceLabel(b, f, run, label);
    if (b->endRequested) return;
    // The chosen node's own items are all that runs; there is no falling through into the next
    // case.
    RunList(b, f, static_cast<StmtNode*>(run->items.first), run);
}

void ExecArith(CompBlk* b, MacroFunction* f, StmtNode* n) {
    int32_t value = 0;
    // A failed calculation leaves 0 in RESULT beside the recorded error.
    if (!ArithNumber(b, f, n, &value)) value = 0;
    MacroVarSetNumber(b, b->result, value);
}

void ExecAssign(CompBlk* b, MacroFunction* f, StmtNode* n) {
    MacroVar* target = VarRefResolve(b, f, n->left);
    if (b->errorCode) return;
    if (!target) {
        RuntimeError(b, n, "RUNTIME: unable to resolve left hand side var reference");
        return;
    }
    StmtNode* value = Right(n);
    MacroVar* result = b->result;
    if (IsArith(value)) {
        // A number stays a number: printed once, never parsed back.
        int32_t number = 0;
        if (!ArithNumber(b, f, value, &number)) {
            MacroVarSetNumber(b, result, 0);
            return;
        }
        MacroVarSetNumber(b, result, number);
        // An int target takes the number over as it is. Other types go on to the checks below, so
        // a calculated number for a BOOL ends in the error there.
        if (target == result) return;
        if (target->type == MVAR_INT) {
            MacroVarCopy(b, target, result);
            return;
        }
    } else {
        std::string_view text = value ? Eval(b, f, value) : std::string_view();
        if (b->errorCode) return;
        SetResult(b, text);
    }
    const std::string_view text = MacroVarText(result);
    switch (target->type) {
        case MVAR_BOOL:
            if (text != "TRUE" && text != "FALSE") {
                RuntimeError(b, n,
                             "RUNTIME: BOOL can only be set to TRUE or FALSE\n\n'" +
                                 std::string(text.substr(0, kErrorValueMax)) + "' is not allowed");
                return;
            }
            break;
        case MVAR_INT: {
            if (result->numberExact) {
                // RESULT's text is the number as printed.
                MacroVarCopy(b, target, result);
                return;
            }
            std::string digits;
            if (ResultIsNull(b) || !IntText(text, &digits)) {
                RuntimeError(b, n, "RUNTIME: type INT may only be set to an integer number");
                return;
            }
            // The cleaned digits are stored, not the text, so "  +12 abc" becomes 12 in an int
            // variable.
            if (target != result) MacroVarSetText(b, target, digits);
            return;
        }
        default:
            break;
    }
    if (target != result) MacroVarSetText(b, target, text);
}

MacroVar* VarRefResolve(CompBlk* b, MacroFunction* f, StmtNode* n) {
    // Globals are searched before locals, so a global hides a local of the same name. Null means
    // that the name was not found or that the index failed.
    if (!n || !n->ref) return nullptr;
    VarRef* r = n->ref;
    MacroVar* v = r->global;
    if (!v) {
        // Globals (and RESULT) are the same records for the block's life: found once.
        v = MacroVarLookup(b, &b->globals, r->name);
        if (v)
            r->global = v;
        else if (f)
            v = LocalFind(f, r);
    }
    if (!v) return nullptr;
    // An index counts only inside a function. Resolving it may run calls and lengthen the array,
    // even when the element is just read.
    if (r->isSubscripted && f && r->subscript) return ArrayElement(b, f, n, v, r->subscript);
    return v;
}

MacroVar* ArrayElement(CompBlk* b, MacroFunction* f, StmtNode* n, MacroVar* array,
                       StmtNode* index) {
    // The index passes through RESULT and replaces what was there; this is one reason why Compare
    // may keep its left text aside.
    std::string_view text = Eval(b, f, index);
    if (b->errorCode) return nullptr;
    SetResult(b, text);
    text = MacroVarText(b->result);
    // A negative number or a word names RESULT itself.
    if (text.empty() || text[0] < '0' || text[0] > '9') return b->result;
    const int32_t i = MacroVarNumber(b->result);
    // Tested before the loop below, which would otherwise append elements up to whatever index was
    // asked for.
    if (i >= kMacroArrayMax) {
        RuntimeError(b, n,
                     "RUNTIME: array index " + std::string(text.substr(0, kErrorValueMax)) +
                         " is beyond the largest array size of " + std::to_string(kMacroArrayMax) +
                         " elements");
        return nullptr;
    }
    // Fills the gap up to and including i: an array of 2 asked for index 5 gets four more elements
    // and ends at 6.
    while (array->count <= i)
        if (!MacroArrayAppend(b, array)) return nullptr;
    return MacroArrayGet(b, array, i);
}

std::string_view Eval(CompBlk* b, MacroFunction* f, StmtNode* n) {
    // The view returned belongs to the node, a variable or RESULT, and the next evaluation or
    // store may change it. A missing node gives an empty text.
    if (!n) return {};
    switch (n->kind) {
        case NODE_CALL:
            // Tells CallFunction that the value is wanted. Without the flag a builtin's output is
            // not stored in RESULT. On a case node the same field marks the default.
            n->flag = 1;
            CallFunction(b, f, n);
            return MacroVarText(b->result);
        case NODE_ADD:
        case NODE_SUB:
        case NODE_MUL:
        case NODE_DIV:
        case NODE_MOD:
            ExecArith(b, f, n);
            return MacroVarText(b->result);
        case NODE_VAR:
            return MacroVarText(VarRefResolve(b, f, n));
        case NODE_LITERAL:
            return n->text ? std::string_view(n->text) : std::string_view();
        default:
            return {};
    }
}

int32_t LiteralNumber(StmtNode* n) {
    // Parsed on first use and kept in the node, which holds as long as the node's text does not
    // change.
    if (!n->numberRead) {
        n->number = MacroTextNumber(n->text ? n->text : "");
        n->numberRead = true;
    }
    return n->number;
}

void CallFunction(CompBlk* b, MacroFunction* f, StmtNode* call) {
    // 0 stands for not looked up yet and a positive number for a builtin; otherwise the macro's
    // own functions are searched. A builtin therefore wins over a macro function of the same name.
    if (call->builtin == 0) call->builtin = BuiltinLookup(b, call->text ? call->text : "");
    if (call->builtin > 0) {
        const char* out = BuiltinCall(b, f, call, call->builtin);
        if (call->flag) MacroVarSetText(b, b->result, out ? out : "");
        return;
    }
    MacroFunction* callee = call->callee;
    if (!callee) {
        for (SLink* l = b->functions.first; l && !callee; l = l->next)
            if (std::strcmp(static_cast<MacroFunction*>(l)->name, call->text) == 0)
                callee = static_cast<MacroFunction*>(l);
        call->callee = callee;
    }
    if (!callee) {
        RuntimeError(b, call, "RUNTIME: unknown function");
        return;
    }
    // Each value is copied before the next argument is evaluated.
    std::string values[kMacroArgsMax];
    int count = 0;
    for (SLink* l = call->items.first; l && count < kMacroArgsMax; l = l->next) {
        values[count++] = Eval(b, f, static_cast<StmtNode*>(l));
        if (b->errorCode) return;
    }
    // The new frame has to wait until the arguments are evaluated. In a recursive call f and
    // callee are the same function, and an earlier push would make the arguments read the new,
    // still unset locals.
    if (!FramePush(b, callee, call)) return;
    DLink* local = callee->locals.first;
    int i = 0;
    for (SLink* p = callee->params.first; p; p = p->next, ++i) {
        if (i >= count) {
            RuntimeError(b, call, "RUNTIME: fewer parms passed than required");
            return;
        }
        // Parameters come first among the locals, in order.
        MacroVar* v = static_cast<MacroVar*>(local);
        if (!v || std::strcmp(v->name, static_cast<VarRef*>(p)->name) != 0)
            v = MacroVarLookup(b, &callee->locals, static_cast<VarRef*>(p)->name);
        MacroVarSetText(b, v, values[i]);
        if (local) local = local->next;
    }
    if (i < count) {
        RuntimeError(b, call, "RUNTIME: more parms passed than required");
        return;
    }
    // Initialisers run after the parameters are stored, so they can use them: with X = P + 1 and 4
    // passed for P, X starts as 5.
    for (SLink* l = callee->inits.first; l && !b->errorCode; l = l->next)
        ExecAssign(b, callee, static_cast<StmtNode*>(l));
    if (b->errorCode) return;
    // The frame is popped in ExecStatements by the return or NODE_END that finishes the body, not
    // here; RESULT keeps the value for Eval.
    RunList(b, callee, static_cast<StmtNode*>(callee->body.first), call);
    // In a recursive call the calling level shares this record and would stop as well if the flag
    // stayed set.
    callee->returned = false;
}
