/*
 * Lets a macro call functions in shared libraries. Registration loads a library, finds the entry
 * point and stores it in the compile block's registry; the macro gets back a handle, which is the
 * entry's position counted from 1. A call passes that handle first and the texts after it, and the
 * stored parameter count must match before control leaves the program. Handles stay valid because
 * entries are only appended here.
 */
#include "core/macro/builtins_dll.h"

#include <cstring>
#include <string>

#include "core/macro/builtin_args.h"
#include "core/macro/builtins.h"
#include "core/macro/compblk.h"
#include "core/macro/interp.h"
#include "core/macro/macro_area.h"
#include "core/macro/macro_var.h"
#include "platform/os/sharedlib.h"

namespace {

// Tied to the cases of EntryCall and to the "0 to 8" message; raising it means extending both.
constexpr int kParmsMax = 8;
constexpr size_t kDllNameMax = 255;
constexpr size_t kEntryNameMax = 31;

using P = const char*;

// Calls the entry point with the first count texts; its returned text, or null.
const char* EntryCall(OsLibEntry address, int count, const P* a) {
    // A function pointer must be called with the signature it was built for, so each count has its
    // own cast. Parameters are zero-terminated texts, and so is the result.
    switch (count) {
        case 0:
            return reinterpret_cast<P (*)()>(address)();
        case 1:
            return reinterpret_cast<P (*)(P)>(address)(a[0]);
        case 2:
            return reinterpret_cast<P (*)(P, P)>(address)(a[0], a[1]);
        case 3:
            return reinterpret_cast<P (*)(P, P, P)>(address)(a[0], a[1], a[2]);
        case 4:
            return reinterpret_cast<P (*)(P, P, P, P)>(address)(a[0], a[1], a[2], a[3]);
        case 5:
            return reinterpret_cast<P (*)(P, P, P, P, P)>(address)(a[0], a[1], a[2], a[3], a[4]);
        case 6:
            return reinterpret_cast<P (*)(P, P, P, P, P, P)>(address)(a[0], a[1], a[2], a[3], a[4],
                                                                      a[5]);
        case 7:
            return reinterpret_cast<P (*)(P, P, P, P, P, P, P)>(address)(a[0], a[1], a[2], a[3],
                                                                         a[4], a[5], a[6]);
        case 8:
            return reinterpret_cast<P (*)(P, P, P, P, P, P, P, P)>(address)(a[0], a[1], a[2], a[3],
                                                                            a[4], a[5], a[6], a[7]);
        default:
            return nullptr;
    }
}

}  // namespace

const char* BuiltinDllEpRegister(CompBlk* b, MacroFunction* f, StmtNode* call) {
    if (BuiltinCountWrong(
            b, call, 4,
            "RUNTIME: four parameters required, P1=DLL-name, P2=EP-name, P3=return-bool, "
            "P4=parm-count"))
        return BuiltinResult("");
    std::string dll, entry, returns, count;
    std::string* texts[] = {&dll, &entry, &returns, &count};
    for (int i = 0; i < 4; ++i)
        if (!BuiltinArgText(b, f, call, i, *texts[i])) return BuiltinResult("");
    // An empty name or return flag ends quietly with an empty result, without a runtime error.
    if (dll.empty() || entry.empty() || returns.empty()) return BuiltinResult("");
    // Every argument is checked before anything is loaded: a library's load code runs at once.
    if (returns != "TRUE" && returns != "FALSE") {
        RuntimeError(b, call, "RUNTIME: 'returns' parm must be 'TRUE' or 'FALSE'");
        return BuiltinResult("");
    }
    const int32_t parms = MacroTextNumber(count);
    if (parms < 0 || parms > kParmsMax) {
        RuntimeError(b, call, "RUNTIME: parm-count must be 0 to 8");
        return BuiltinResult("");
    }
    // Registering the same library and entry name again gives the existing handle and uses no new
    // slot. The parameter count and return flag of the first registration stay in force.
    for (size_t i = 0; i < b->dllEntries.size(); ++i)
        if (b->dllEntries[i].dllName == dll && b->dllEntries[i].entryName == entry)
            return BuiltinNumberResult(static_cast<int32_t>(i + 1));
    // Comes after the search above, so entries already known can still be looked up when the
    // registry is full.
    if (b->dllEntries.size() >= kDllEntriesMax) {
        RuntimeError(b, call, "RUNTIME: DLL entrypoint registry full");
        return BuiltinResult("");
    }
    // Names too long for their fields are never found.
    void* library = dll.size() <= kDllNameMax ? OsLibraryLoad(dll) : nullptr;
    if (!library) {
        RuntimeError(b, call, "RUNTIME: DLL not found");
        return BuiltinResult("");
    }
    OsLibEntry address = entry.size() <= kEntryNameMax ? OsLibrarySymbol(library, entry) : nullptr;
    if (!address) {
        RuntimeError(b, call, "RUNTIME: DLL found but entrypoint not found");
        return BuiltinResult("");
    }
    b->dllEntries.push_back(DllEntry{address, parms, returns == "TRUE", dll, entry});
    // Taken after the append, so the size is the new entry's handle: the first one registered gets
    // 1.
    return BuiltinNumberResult(static_cast<int32_t>(b->dllEntries.size()));
}

const char* BuiltinDllEpCall(CompBlk* b, MacroFunction* f, StmtNode* call) {
    const int given = BuiltinArgCount(call);
    if (given < 1) {
        RuntimeError(b, call,
                     "RUNTIME: one parameter required, P1=DLL-entrypoint-handle (see "
                     "DllEpRegister)");
        return BuiltinResult("");
    }
    std::string handle;
    if (!BuiltinArgText(b, f, call, 0, handle)) return BuiltinResult("");
    const int32_t n = MacroTextNumber(handle);
    // Above the registry's 32 slots is no handle either: nothing past them is read.
    if (n < 1 || n > static_cast<int32_t>(kDllEntriesMax)) {
        RuntimeError(b, call, "RUNTIME: invalid DLL entrypoint handle value");
        return BuiltinResult("");
    }
    // With 3 entries registered, handle 2 goes on, 5 is reported here as a NULL entrypoint, and 33
    // was already refused above as invalid.
    if (static_cast<size_t>(n) > b->dllEntries.size()) {
        RuntimeError(b, call, "RUNTIME: DLL entrypoint handle refers to NULL entrypoint");
        return BuiltinResult("");
    }
    std::string texts[kParmsMax];
    // The handle is not a parameter, so it is taken off the count; the limit keeps the loop inside
    // the texts array.
    const int count = given - 1 < kParmsMax ? given - 1 : kParmsMax;
    for (int i = 0; i < count; ++i)
        if (!BuiltinArgText(b, f, call, i + 1, texts[i])) return BuiltinResult("");
    // Copied: an argument's call may have registered more and moved the registry.
    const DllEntry entry = b->dllEntries[static_cast<size_t>(n - 1)];
    // Compared only after the arguments were evaluated, so whatever they did has happened even if
    // the call is refused. A mismatch must not reach EntryCall, which picks the signature from
    // this count.
    if (count != entry.parmCount) {
        RuntimeError(b, call,
                     "RUNTIME: number of parms passed does not match DLL entrypoint registry "
                     "entry");
        return BuiltinResult("");
    }
    P args[kParmsMax] = {};
    // The pointers refer to the strings in texts, which stay unchanged until this function
    // returns; the entry point must not keep them longer.
    for (int i = 0; i < count; ++i) args[i] = texts[i].c_str();
    const char* out = EntryCall(entry.address, count, args);
    // Copied at once, before anything else can run and change the entry point's buffer.
    std::string result =
        entry.returns && out ? std::string(out, strnlen(out, kBuiltinTextMax)) : std::string();
    // Runs after the result was copied, since the hook may run code that changes the entry point's
    // buffer. Both the area and its hook are optional.
    if (b->area && b->area->focusRestore) b->area->focusRestore(b->area->session);
    // An entry registered with "FALSE" gives an empty text, whatever its function returned.
    return BuiltinResult(result);
}
