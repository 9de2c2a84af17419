/*
 * Links the names a macro uses to the functions that carry them out. BuiltinLookup turns a name
 * into a number, and BuiltinCall later uses that number to reach the same table row, so the
 * table's order is part of the contract between them. The function receives the unevaluated call
 * node and checks and evaluates its own arguments. Three built-ins live here; the table takes the
 * others from the neighbouring sources.
 */
#include "core/macro/builtins.h"

#include <iterator>
#include <string>

#include "core/macro/builtin_args.h"
#include "core/macro/builtins_dll.h"
#include "core/macro/builtins_file.h"
#include "core/macro/builtins_misc.h"
#include "core/macro/builtins_service.h"
#include "core/macro/builtins_str.h"
#include "core/macro/compblk.h"
#include "core/macro/interp.h"
#include "core/macro/macro_prog.h"
#include "core/macro/macro_var.h"
#include "core/session/msg.h"
#include "core/session/session.h"

namespace {

using BuiltinFn = const char* (*)(CompBlk*, MacroFunction*, StmtNode*);

const char* Msg(CompBlk* b, MacroFunction* f, StmtNode* call) {
    if (BuiltinArgCount(call) != 1) {
        RuntimeError(b, call, "RUNTIME: one parameter required, P1=message-text");
        return nullptr;
    }
    // The view is used at once, with no other evaluation in between, so it needs no copy.
    std::string_view text = Eval(b, f, BuiltinArg(call, 0));
    // An empty text shows no box; it is not an error.
    if (b->errorCode || text.empty()) return nullptr;
    if (Session* s = CompBlkGetSession(b)) ShowMsgText(s, "", text.substr(0, kBuiltinTextMax));
    return nullptr;
}

const char* StrCompose(CompBlk* b, MacroFunction* f, StmtNode* call) {
    if (BuiltinArgCount(call) < 2) {
        RuntimeError(b, call,
                     "RUNTIME: two or more parameters required, P1=string, P2=string [, P3...]");
        return BuiltinResult("");
    }
    // Built aside: a later argument that calls a built-in overwrites the result buffer.
    std::string out;
    for (SLink* l = call->items.first; l; l = l->next) {
        std::string_view text = Eval(b, f, static_cast<StmtNode*>(l));
        // After a failed argument the parts joined so far are returned; the error code tells the
        // caller that the run failed.
        if (b->errorCode) return BuiltinResult(out);
        // Tested before appending: 1000 characters plus 23 just fit, while 24 more raise the
        // error. Without this test BuiltinResult would cut the text silently.
        if (out.size() + text.size() > kBuiltinTextMax) {
            RuntimeError(b, call, "RUNTIME: composed string exceeds max buffer size");
            return BuiltinResult(out);
        }
        out += text;
    }
    return BuiltinResult(out);
}

// Sets the trace state of the calling function: "on" traces without a limit, "off" stops, and a
// number such as 3 turns tracing on with a count of 3. It has no result text.
const char* Trace(CompBlk* b, MacroFunction* f, StmtNode* call) {
    static constexpr const char* kUsage =
        "RUNTIME: one parameter required, P1=number, or 'on', or 'off'";
    if (BuiltinArgCount(call) != 1) {
        RuntimeError(b, call, kUsage);
        return nullptr;
    }
    // Copied because the word is converted to upper case in place, which makes "on", "On" and "ON"
    // equal.
    std::string word(Eval(b, f, BuiltinArg(call, 0)));
    if (b->errorCode) return nullptr;
    for (char& c : word)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // Without a function there is no trace state to set; the argument has been evaluated by then,
    // so its effects remain.
    if (!f) return nullptr;
    // Only a leading digit selects the number form; "-5" falls through to the usage error, and "0"
    // is refused by the test below.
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
        // Clears a count left by an earlier numeric call, which would otherwise still limit this
        // trace.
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

// One row of the table; its position, not a stored field, gives the built-in its number.
struct Builtin {
    const char* name;
    BuiltinFn fn;  // null: not in this build yet, so the name is no built-in
};

// Numbered 1 to 53 in this order.
const Builtin kTable[] = {
    {"BEEP", BuiltinBeep},
    {"DATE", BuiltinDate},
    {"DLLEPCALL", BuiltinDllEpCall},
    {"DLLEPREGISTER", BuiltinDllEpRegister},
    {"FILECLOSE", BuiltinFileClose},
    {"FILECOPY", BuiltinFileCopy},
    {"FILEDELETE", BuiltinFileDelete},
    {"FILEEXIST", BuiltinFileExist},
    {"FILEISDIR", BuiltinFileIsDir},
    {"FILEOPEN", BuiltinFileOpen},
    {"FILEPRINT", BuiltinFilePrint},
    {"FILERECREAD", BuiltinFileRecRead},
    {"FILERECWRITE", BuiltinFileRecWrite},
    {"FILERENAME", BuiltinFileRename},
    {"FILESTATUS", BuiltinFileStatus},
    {"GETENV", BuiltinGetEnv},
    {"MSG", Msg},
    {"MSGWITHID", BuiltinMsgWithId},
    {"NEGATE", BuiltinNegate},
    {"PUTENV", BuiltinPutEnv},
    {"RANDINRANGE", BuiltinRandInRange},
    {"VEKSERVICE", BuiltinVekService},
    {"STRCAT", BuiltinStrCat},
    {"STRCENTER", BuiltinStrCenter},
    {"STRCMP", BuiltinStrCmp},
    {"STRCOMPOSE", StrCompose},
    {"STRCPY", BuiltinStrCpy},
    {"STRDELSUBSTR", BuiltinStrDelSubstr},
    {"STRFINDLAST", BuiltinStrFindLast},
    {"STRFINDSUBSTR", BuiltinStrFindSubstr},
    {"STRGENSTR", BuiltinStrGenStr},
    {"STRGETSUBSTR", BuiltinStrGetSubstr},
    {"STRINSSUBSTR", BuiltinStrInsSubstr},
    {"STRISALNUM", BuiltinStrIsAlnum},
    {"STRISALPHA", BuiltinStrIsAlpha},
    {"STRISDIGIT", BuiltinStrIsDigit},
    {"STRISINSET", BuiltinStrIsInSet},
    {"STRISLOWER", BuiltinStrIsLower},
    {"STRISUPPER", BuiltinStrIsUpper},
    {"STRLEN", BuiltinStrLen},
    {"STRLWR", BuiltinStrLwr},
    {"STRNCMP", BuiltinStrNCmp},
    {"STRNCPY", BuiltinStrNCpy},
    {"STROVLSUBSTR", BuiltinStrOvlSubstr},
    {"STRPARSE", BuiltinStrParse},
    {"STRPARSEWORD", BuiltinStrParseWord},
    {"STRPARSEX", BuiltinStrParseX},
    {"STRREV", BuiltinStrRev},
    {"STRSTRIPLEADING", BuiltinStrStripLeading},
    {"STRSTRIPTRAILING", BuiltinStrStripTrailing},
    {"STRUPR", BuiltinStrUpr},
    {"TIME", BuiltinTime},
    {"TRACE", Trace},
};

}  // namespace

int32_t BuiltinLookup(CompBlk* b, std::string_view name) {
    const Session* s = CompBlkGetSession(b);
    // With no session the edition is unknown and is treated like Tolmar, so the library calls are
    // not found.
    const bool tolmar = !s || s->edition != "Lumira";
    for (size_t i = 0; i < std::size(kTable); ++i) {
        // The comparison is exact and the table holds upper case, so the caller must pass the name
        // in upper case. A row without a function is passed over as if absent.
        if (name != kTable[i].name || !kTable[i].fn) continue;
        // The character-panel edition loads no extension libraries.
        if (tolmar && (name == "DLLEPCALL" || name == "DLLEPREGISTER")) return -1;
        // The number is the index plus one: BEEP is 1 and TRACE is 53. Inserting a row shifts the
        // numbers of all rows after it.
        return static_cast<int32_t>(i + 1);
    }
    return -1;
}

const char* BuiltinCall(CompBlk* b, MacroFunction* f, StmtNode* call, int32_t number) {
    // A number outside the table, such as the -1 of a failed lookup, gives null instead of reading
    // past the rows.
    if (number < 1 || static_cast<size_t>(number) > std::size(kTable) || !kTable[number - 1].fn)
        return nullptr;
    return kTable[number - 1].fn(b, f, call);
}
