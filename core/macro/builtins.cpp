#include "core/macro/builtins.h"

#include <cstring>
#include <iterator>
#include <string>

#include "core/macro/compblk.h"
#include "core/macro/interp.h"
#include "core/macro/macro_prog.h"
#include "core/macro/macro_var.h"
#include "core/session/msg.h"
#include "core/session/session.h"

namespace {

using BuiltinFn = const char* (*)(CompBlk*, MacroFunction*, StmtNode*);

// The one result buffer of every built-in: the next call overwrites it.
char resultBuffer[kBuiltinTextMax + 1];

const char* Result(std::string_view text) {
    const size_t n = text.size() < kBuiltinTextMax ? text.size() : kBuiltinTextMax;
    std::memcpy(resultBuffer, text.data(), n);
    resultBuffer[n] = '\0';
    return resultBuffer;
}

int ArgCount(const StmtNode* call) {
    int n = 0;
    for (SLink* l = call->items.first; l; l = l->next) ++n;
    return n;
}

StmtNode* Arg(const StmtNode* call, int i) {
    SLink* l = call->items.first;
    while (l && i-- > 0) l = l->next;
    return static_cast<StmtNode*>(l);
}

const char* Msg(CompBlk* b, MacroFunction* f, StmtNode* call) {
    if (ArgCount(call) != 1) {
        RuntimeError(b, call, "RUNTIME: one parameter required, P1=message-text");
        return nullptr;
    }
    std::string_view text = Eval(b, f, Arg(call, 0));
    if (b->errorCode || text.empty()) return nullptr;
    if (Session* s = CompBlkGetSession(b)) ShowMsgText(s, "", text.substr(0, kBuiltinTextMax));
    return nullptr;
}

const char* StrCompose(CompBlk* b, MacroFunction* f, StmtNode* call) {
    if (ArgCount(call) < 2) {
        RuntimeError(b, call,
                     "RUNTIME: two or more parameters required, P1=string, P2=string [, P3...]");
        return Result("");
    }
    // Built aside: a later argument that calls a built-in overwrites the result buffer.
    std::string out;
    for (SLink* l = call->items.first; l; l = l->next) {
        std::string_view text = Eval(b, f, static_cast<StmtNode*>(l));
        if (b->errorCode) return Result(out);
        if (out.size() + text.size() > kBuiltinTextMax) {
            RuntimeError(b, call, "RUNTIME: composed string exceeds max buffer size");
            return Result(out);
        }
        out += text;
    }
    return Result(out);
}

const char* Trace(CompBlk* b, MacroFunction* f, StmtNode* call) {
    static constexpr const char* kUsage =
        "RUNTIME: one parameter required, P1=number, or 'on', or 'off'";
    if (ArgCount(call) != 1) {
        RuntimeError(b, call, kUsage);
        return nullptr;
    }
    std::string word(Eval(b, f, Arg(call, 0)));
    if (b->errorCode) return nullptr;
    for (char& c : word)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!f) return nullptr;
    if (!word.empty() && word[0] >= '0' && word[0] <= '9') {
        const int32_t n = MacroTextNumber(word);
        if (n < 1) {
            RuntimeError(b, call, kUsage);
            return nullptr;
        }
        f->trace = f->traceCounted = true;
        f->traceCount = n;
    } else if (word == "ON") {
        f->trace = true;
        f->traceCounted = false;
        f->traceCount = 0;
    } else if (word == "OFF") {
        f->trace = f->traceCounted = false;
        f->traceCount = 0;
    } else {
        RuntimeError(b, call, kUsage);
    }
    return nullptr;
}

struct Builtin {
    const char* name;
    BuiltinFn fn;  // null: not in this build yet, so the name is no built-in
};

// Numbered 1 to 53 in this order.
const Builtin kTable[] = {
    {"BEEP", nullptr},
    {"DATE", nullptr},
    {"DLLEPCALL", nullptr},
    {"DLLEPREGISTER", nullptr},
    {"FILECLOSE", nullptr},
    {"FILECOPY", nullptr},
    {"FILEDELETE", nullptr},
    {"FILEEXIST", nullptr},
    {"FILEISDIR", nullptr},
    {"FILEOPEN", nullptr},
    {"FILEPRINT", nullptr},
    {"FILERECREAD", nullptr},
    {"FILERECWRITE", nullptr},
    {"FILERENAME", nullptr},
    {"FILESTATUS", nullptr},
    {"GETENV", nullptr},
    {"MSG", Msg},
    {"MSGWITHID", nullptr},
    {"NEGATE", nullptr},
    {"PUTENV", nullptr},
    {"RANDINRANGE", nullptr},
    {"VEKSERVICE", nullptr},
    {"STRCAT", nullptr},
    {"STRCENTER", nullptr},
    {"STRCMP", nullptr},
    {"STRCOMPOSE", StrCompose},
    {"STRCPY", nullptr},
    {"STRDELSUBSTR", nullptr},
    {"STRFINDLAST", nullptr},
    {"STRFINDSUBSTR", nullptr},
    {"STRGENSTR", nullptr},
    {"STRGETSUBSTR", nullptr},
    {"STRINSSUBSTR", nullptr},
    {"STRISALNUM", nullptr},
    {"STRISALPHA", nullptr},
    {"STRISDIGIT", nullptr},
    {"STRISINSET", nullptr},
    {"STRISLOWER", nullptr},
    {"STRISUPPER", nullptr},
    {"STRLEN", nullptr},
    {"STRLWR", nullptr},
    {"STRNCMP", nullptr},
    {"STRNCPY", nullptr},
    {"STROVLSUBSTR", nullptr},
    {"STRPARSE", nullptr},
    {"STRPARSEWORD", nullptr},
    {"STRPARSEX", nullptr},
    {"STRREV", nullptr},
    {"STRSTRIPLEADING", nullptr},
    {"STRSTRIPTRAILING", nullptr},
    {"STRUPR", nullptr},
    {"TIME", nullptr},
    {"TRACE", Trace},
};

}  // namespace

int32_t BuiltinLookup(CompBlk* b, std::string_view name) {
    const Session* s = CompBlkGetSession(b);
    const bool tolmar = !s || s->edition != "Lumira";
    for (size_t i = 0; i < std::size(kTable); ++i) {
        if (name != kTable[i].name || !kTable[i].fn) continue;
        // The character-panel edition loads no extension libraries.
        if (tolmar && (name == "DLLEPCALL" || name == "DLLEPREGISTER")) return -1;
        return static_cast<int32_t>(i + 1);
    }
    return -1;
}

const char* BuiltinCall(CompBlk* b, MacroFunction* f, StmtNode* call, int32_t number) {
    if (number < 1 || static_cast<size_t>(number) > std::size(kTable) || !kTable[number - 1].fn)
        return nullptr;
    return kTable[number - 1].fn(b, f, call);
}
