#include "core/macro/compblk.h"

#include <cstdint>
#include <cstring>

#include "core/edit/mergemsg.h"
#include "core/files/fileopen.h"
#include "core/macro/macro_area.h"
#include "core/session/command.h"
#include "core/session/mem.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/tasklist.h"
#include "core/session/var.h"
#include "platform/os/files.h"

namespace {

constexpr size_t kPoolBlock = 32768;  // space shared by small requests
constexpr size_t kAlign = 8;          // enough for the records: pointers and 32-bit numbers

// Space of size bytes at the given alignment from the pool's shared block, or a block of its own
// for a large request.
void* PoolTake(MacroPool& p, size_t size, size_t align) {
    if (size > kPoolBlock / 4) return MemPoolAlloc(p.pool, size);
    size_t pad = static_cast<size_t>(-reinterpret_cast<uintptr_t>(p.next)) & (align - 1);
    if (!p.next || size + pad > p.left) {
        p.next = static_cast<char*>(MemPoolAlloc(p.pool, kPoolBlock));
        if (!p.next) {
            p.left = 0;
            return nullptr;
        }
        p.left = kPoolBlock;
        pad = 0;
    }
    void* out = p.next + pad;
    p.next += pad + size;
    p.left -= pad + size;
    return out;
}

// The first line of the error file, without its line end.
std::string ErrorFileFirstLine(const std::string& path) {
    std::string text;
    if (OsFileReadAll(path, &text) != 0) return "";
    size_t end = text.find_first_of("\r\n");
    if (end != std::string::npos) text.resize(end);
    return text;
}

// The error file in front of the user: the failing source opened for editing with the errors
// merged into it, or the raw file browsed. Reached by direct calls, so no path ever becomes
// part of a command text.
void ErrorFileShow(CompBlk* b) {
    Session* s = CompBlkGetSession(b);
    if (!s) return;
    std::string first = ErrorFileFirstLine(b->errorFilePath);
    if (VarGet(s, "ZEDIT.NEWEDITS") == "KeepInCurrentSession") {
        if (!first.empty() && !TaskFileEdited(s, first)) {
            if (FileOpenInEditor(s, first, 'E') == 0 && SessionGetCurrentTask(s)) {
                if (MergeMessages(*s, *SessionGetCurrentTask(s), b->errorFilePath))
                    PrimaryCommandRun(s, "top;locate special");
            }
            return;
        }
        ShowMsg(s, "XMAC-COMPBLK5",
                "Macro %s has an error (Source: %s).\n\nDo not execute a macro from the same "
                "window where it is being edited.",
                b->name.c_str(), b->sourcePath.c_str());
    } else {
        ShowMsg(s, "XMAC-COMPBLK10",
                "Macro %s has an error (Source: %s).\n\nInvoke OPTIONS, item EDITOR, set field "
                "'NewEdits' to 'KeepInCurrentSession' to enable merging error messages with macro "
                "source.\n\nOtherwise we simply browse raw message file.",
                b->name.c_str(), b->sourcePath.c_str());
    }
    FileOpenInEditor(s, b->errorFilePath, 'B');
}

}  // namespace

CompBlk* CompBlkNew() {
    CompBlk* b = MemNew<CompBlk>();
    if (!b) return nullptr;
    for (int i = 0; i < kCompBlkPools; ++i) {
        std::string name = "CompBlkNew()-" + std::to_string(i + 1);
        b->pools[i].pool = MemPoolCreate(name);
        if (!b->pools[i].pool) {
            CompBlkFree(b);
            return nullptr;
        }
    }
    return b;
}

void CompBlkFree(CompBlk* b) {
    if (!b) return;
    if (b->errorFd >= 0) {
        OsFileClose(b->errorFd);
        b->errorFd = -1;
        ErrorFileShow(b);
    }
    for (MacroPool& p : b->pools) MemPoolDestroy(p.pool);
    MemDelete(b);
}

Session* CompBlkGetSession(const CompBlk* b) {
    return b && b->area ? b->area->session : nullptr;
}

void* CompBlkAlloc(CompBlk* b, int n, size_t size) {
    if (!b || n < 1 || n > kCompBlkPools || size == 0) return nullptr;
    return PoolTake(b->pools[n - 1], size, kAlign);
}

char* CompBlkTextAlloc(CompBlk* b, size_t size) {
    // Texts need no alignment: packed, a compile's tokens touch far less memory.
    return b && size ? static_cast<char*>(PoolTake(b->pools[5], size, 1)) : nullptr;
}

char* CompBlkText(CompBlk* b, std::string_view text) {
    char* out = CompBlkTextAlloc(b, text.size() + 1);
    if (out && !text.empty()) std::memcpy(out, text.data(), text.size());
    return out;
}
