/*
 * Gives built-ins a common way to read arguments from a call node and return text. Arguments are
 * nodes in a linked list, evaluated only when asked for, and results share one static buffer. A
 * built-in that needs several texts must therefore copy them before it builds its result.
 */
#include "core/macro/builtin_args.h"

#include <cstring>

#include "core/macro/compblk.h"
#include "core/macro/interp.h"
#include "core/macro/macro_prog.h"
#include "core/macro/macro_var.h"

namespace {

constexpr size_t kTextMax = 1023;
char resultBuffer[kTextMax + 1];

}  // namespace

const char* BuiltinResult(std::string_view text) {
    // 1023 characters leave room for the terminating zero; a text of 2000 is cut without an error.
    const size_t n = text.size() < kTextMax ? text.size() : kTextMax;
    std::memcpy(resultBuffer, text.data(), n);
    resultBuffer[n] = '\0';
    return resultBuffer;
}

const char* BuiltinNumberResult(int32_t n) {
    char buf[16];
    return BuiltinResult(std::string_view(buf, MacroNumberText(n, buf)));
}

int BuiltinArgCount(const StmtNode* call) {
    int n = 0;
    for (SLink* l = call->items.first; l; l = l->next) ++n;
    return n;
}

bool BuiltinCountWrong(CompBlk* b, StmtNode* call, int want, const char* usage) {
    if (BuiltinArgCount(call) == want) return false;
    RuntimeError(b, call, usage);
    return true;
}

StmtNode* BuiltinArg(const StmtNode* call, int i) {
    SLink* l = call->items.first;
    while (l && i-- > 0) l = l->next;
    // The list links are the argument nodes themselves; an index past the end gives null.
    return static_cast<StmtNode*>(l);
}

bool BuiltinArgText(CompBlk* b, MacroFunction* f, const StmtNode* call, int i, std::string& out) {
    out.assign(Eval(b, f, BuiltinArg(call, i)));
    // The error flag decides, not the text: an empty argument is valid.
    return !b->errorCode;
}

MacroVar* BuiltinArgVar(CompBlk* b, MacroFunction* f, const StmtNode* call, int i) {
    StmtNode* n = BuiltinArg(call, i);
    if (!n || n->kind != NODE_VAR) return nullptr;
    return VarRefResolve(b, f, n);
}

bool BuiltinReceiver(CompBlk* b, MacroFunction* f, const StmtNode* call, int i, MacroVar*& var,
                     std::string& out) {
    StmtNode* n = BuiltinArg(call, i);
    var = nullptr;
    if (n && n->kind == NODE_VAR) {
        // Resolved once: an index that calls a function must not run twice.
        MacroVar* v = VarRefResolve(b, f, n);
        if (b->errorCode) return false;
        out.assign(MacroVarText(v));
        // A constant still delivers its text, but the null var tells the caller not to write back.
        if (v && !v->isConst) var = v;
        return true;
    }
    return BuiltinArgText(b, f, call, i, out);
}
