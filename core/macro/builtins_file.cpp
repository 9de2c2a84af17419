/*
 * Lets a macro open, read, write, copy, rename, delete, print and inquire about files. Open puts
 * the stream in a free slot of the macro area and answers the slot's number, which close, read and
 * write turn back into the stream through Slot. The functions that take names keep nothing between
 * calls. The usual path is a count check, the arguments evaluated to text, a path built and
 * checked, the operation, then a status word. A failed stream operation shows only in that answer,
 * so the macro must test it.
 */
#include "core/macro/builtins_file.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/edit/stand_ins.h"
#include "core/macro/builtin_args.h"
#include "core/macro/compblk.h"
#include "core/macro/interp.h"
#include "core/macro/macro_area.h"
#include "core/macro/macro_prog.h"
#include "core/macro/macro_var.h"
#include "core/session/ossvc.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/files.h"

namespace {

// Longest path in bytes that FullPath and CopyPath accept: 255 passes, 256 is refused.
constexpr size_t kPathMax = 255;

// A name without a leading '/' lies in the block's folder. False for a path too long to use.
bool FullPath(const CompBlk* b, const std::string& name, std::string& path) {
    // Callers refuse an empty name first. With no block folder a relative name stays relative, so
    // the working directory of the process decides. The path is filled in even when the result is
    // false.
    path = name[0] == '/' || b->folder.empty() ? name : OsPathJoin(b->folder, name);
    return path.size() <= kPathMax;
}

// The stream of handle text, or null when it names no open slot.
std::FILE** Slot(CompBlk* b, const std::string& text) {
    const int32_t n = MacroTextNumber(text);
    // Handles count from 1 and indexes from 0, so handle 1 is fileSlots[0]. The range is tested
    // before the subtraction below, since a 0 would turn into a huge size_t.
    if (n < 1 || n > kMacroFileSlots || !b->area) return nullptr;
    std::FILE** slot = &b->area->fileSlots[static_cast<size_t>(n - 1)];
    // The address of the slot is returned, not the stream, so that close can empty the slot
    // through it.
    return *slot ? slot : nullptr;
}

// r, w or a, then at most one '+' and one 'b' in either order.
bool ModeValid(const std::string& mode) {
    // The shortest mode is one letter and the longest three, such as "rb+" or "r+b"; a missing
    // mode fails here before mode[0] is looked at.
    if (mode.empty() || mode.size() > 3 || (mode[0] != 'r' && mode[0] != 'w' && mode[0] != 'a'))
        return false;
    bool plus = false, binary = false;
    for (size_t i = 1; i < mode.size(); ++i) {
        // Any character but '+' binds to binary here, so the next line must still check that it
        // really is a 'b'. With "r++" the second '+' finds plus already set and the mode is
        // refused.
        bool& seen = mode[i] == '+' ? plus : binary;
        if ((mode[i] != '+' && mode[i] != 'b') || seen) return false;
        seen = true;
    }
    return true;
}

constexpr const char* kOneFileSpec = "RUNTIME: one parameter required, P1=file-spec";

}  // namespace

// Answers the handle as a number from 1, or "0" for each kind of failure, so 0 can never be a
// valid handle.
const char* BuiltinFileOpen(CompBlk* b, MacroFunction* f, StmtNode* call) {
    if (BuiltinCountWrong(b, call, 2,
                          "RUNTIME: two parameters required, P1=file-name, P2=open-mode"))
        return BuiltinResult("0");
    std::string name, mode, path;
    if (!BuiltinArgText(b, f, call, 0, name) || !BuiltinArgText(b, f, call, 1, mode))
        return BuiltinResult("0");
    if (name.empty() || !ModeValid(mode) || !FullPath(b, name, path) || !b->area)
        return BuiltinResult("0");
    for (size_t i = 0; i < b->area->fileSlots.size(); ++i) {
        // The lowest free slot wins, so numbers are used again: with slots 1 and 3 taken the next
        // open answers 2.
        if (b->area->fileSlots[i]) continue;
        // Opened only once a slot is known free: with all in use the file is left untouched.
        std::FILE* stream = std::fopen(path.c_str(), mode.c_str());
        if (!stream) return BuiltinResult("0");
        b->area->fileSlots[i] = stream;
        // The run and the full path are noted beside the stream. Close empties only fileSlots, so
        // these two entries count only while the stream pointer is set.
        b->area->slotRun[i] = b->area->runId;
        b->area->slotPath[i] = path;
        return BuiltinNumberResult(static_cast<int32_t>(i + 1));
    }
    return BuiltinResult("0");
}

// A handle that is not open answers ERROR without a runtime error, unlike read and write. The slot
// is emptied even when fclose fails, because the stream may not be used again after fclose in
// either case.
const char* BuiltinFileClose(CompBlk* b, MacroFunction* f, StmtNode* call) {
    if (BuiltinCountWrong(b, call, 1, "RUNTIME: one parameter required, P1=file-handle"))
        return BuiltinResult("ERROR");
    std::string handle;
    if (!BuiltinArgText(b, f, call, 0, handle)) return BuiltinResult("ERROR");
    std::FILE** slot = Slot(b, handle);
    if (!slot) return BuiltinResult("ERROR");
    // A failed flush (a full disk) is told, not lost.
    const int rc = std::fclose(*slot);
    *slot = nullptr;
    return BuiltinResult(rc == 0 ? "OK" : "ERROR");
}

// Answers OK, EOF or ERROR, while the record itself goes into the variable named by P2. P2 is
// therefore resolved as a reference and not evaluated to text like the handle.
const char* BuiltinFileRecRead(CompBlk* b, MacroFunction* f, StmtNode* call) {
    if (BuiltinCountWrong(
            b, call, 2, "RUNTIME: two parameters required, P1=file-handle, P2=record-receiver-buf"))
        return BuiltinResult("ERROR");
    std::string handle;
    if (!BuiltinArgText(b, f, call, 0, handle)) return BuiltinResult("ERROR");
    StmtNode* p2 = BuiltinArg(call, 1);
    // Only a variable node has a place to store the record; a literal or an expression is refused.
    if (!p2 || p2->kind != NODE_VAR) {
        RuntimeError(b, call, "RUNTIME: P2 must be a VAR");
        return BuiltinResult("ERROR");
    }
    MacroVar* v = VarRefResolve(b, f, p2);
    // An error raised while resolving is tested before the null pointer, so the general message
    // below is not raised on top of it.
    if (b->errorCode) return BuiltinResult("ERROR");
    if (!v) {
        RuntimeError(b, call, "RUNTIME: P2, unable to resolve var reference");
        return BuiltinResult("ERROR");
    }
    std::FILE** slot = Slot(b, handle);
    if (!slot) {
        RuntimeError(b, call, "RUNTIME: P1 is not a valid file handle");
        return BuiltinResult("ERROR");
    }
    char line[1023];  // 1022 characters and the line-feed; a longer line comes in pieces
    if (!std::fgets(line, sizeof line, *slot)) {
        // fgets gives null both at the end of the file and on a read error; ferror tells the two
        // apart. A last line without a line-feed still arrives as a record, and EOF follows on the
        // next call.
        const bool failed = std::ferror(*slot) != 0;
        // A constant keeps its value, and only the status is told.
        if (!v->isConst) MacroVarSetText(b, v, "");
        return BuiltinResult(failed ? "ERROR" : "EOF");
    }
    size_t n = std::strlen(line);
    // Only the line-feed is cut off, so the carriage return of a CR LF file stays at the end of
    // the record.
    if (const char* lf = static_cast<const char*>(std::memchr(line, '\n', n)))
        n = static_cast<size_t>(lf - line);
    if (!v->isConst) MacroVarSetText(b, v, std::string_view(line, n));
    return BuiltinResult("OK");
}

// Writes the text and one line-feed; an empty text gives an empty line, since writing 0 of 0 bytes
// counts as success.
const char* BuiltinFileRecWrite(CompBlk* b, MacroFunction* f, StmtNode* call) {
    if (BuiltinCountWrong(b, call, 2,
                          "RUNTIME: two parameters required, P1=file-handle, P2=record"))
        return BuiltinResult("ERROR");
    std::string handle, text;
    if (!BuiltinArgText(b, f, call, 0, handle) || !BuiltinArgText(b, f, call, 1, text))
        return BuiltinResult("ERROR");
    std::FILE** slot = Slot(b, handle);
    if (!slot) {
        RuntimeError(b, call, "RUNTIME: P1 is not a valid file handle");
        return BuiltinResult("ERROR");
    }
    // The line-feed is written only after the whole text went through. The stream is buffered, so
    // OK means accepted by the stream; a full disk may show up only at close.
    const bool ok = std::fwrite(text.data(), 1, text.size(), *slot) == text.size() &&
                    std::fputc('\n', *slot) != EOF;
    return BuiltinResult(ok ? "OK" : "ERROR");
}

// FALSE also stands for a wrong count, an empty name and a path over the limit.
const char* BuiltinFileExist(CompBlk* b, MacroFunction* f, StmtNode* call) {
    if (BuiltinCountWrong(b, call, 1, kOneFileSpec)) return BuiltinResult("FALSE");
    std::string name, path;
    if (!BuiltinArgText(b, f, call, 0, name)) return BuiltinResult("FALSE");
    const bool there = !name.empty() && FullPath(b, name, path) && OsExists(path);
    return BuiltinResult(there ? "TRUE" : "FALSE");
}

const char* BuiltinFileIsDir(CompBlk* b, MacroFunction* f, StmtNode* call) {
    if (BuiltinCountWrong(b, call, 1, kOneFileSpec)) return BuiltinResult("FALSE");
    std::string name;
    if (!BuiltinArgText(b, f, call, 0, name)) return BuiltinResult("FALSE");
    return BuiltinResult(!name.empty() && OsIsDir(name) ? "TRUE" : "FALSE");
}

const char* BuiltinFileDelete(CompBlk* b, MacroFunction* f, StmtNode* call) {
    if (BuiltinCountWrong(b, call, 1, kOneFileSpec)) return BuiltinResult("ERROR");
    std::string name, path;
    if (!BuiltinArgText(b, f, call, 0, name)) return BuiltinResult("ERROR");
    if (name.empty() || !FullPath(b, name, path) || !OsExists(path)) return BuiltinResult("ERROR");
    // Tolmar asks before a read-only file goes and refuses a folder with its message.
    Session* s = CompBlkGetSession(b);
    if (s && s->edition != "Lumira")
        return BuiltinResult(OS_file_delete(s, path) == 0 ? "OK" : "ERROR");
    // Reached in Lumira or without a session. No prompt is made on this way, so a folder has to be
    // refused before the removal.
    if (OsIsDir(path)) return BuiltinResult("ERROR");
    return BuiltinResult(OsRemoveFile(path) == 0 ? "OK" : "ERROR");
}

// Both names go through FullPath on their own: "/tmp/a" renamed to "b" ends up in the block's
// folder, not in /tmp.
const char* BuiltinFileRename(CompBlk* b, MacroFunction* f, StmtNode* call) {
    if (BuiltinCountWrong(b, call, 2,
                          "RUNTIME: two parameters required, P1=old-file-name  P2=new-file-name"))
        return BuiltinResult("ERROR");
    std::string from, to, fromPath, toPath;
    if (!BuiltinArgText(b, f, call, 0, from) || !BuiltinArgText(b, f, call, 1, to))
        return BuiltinResult("ERROR");
    if (from.empty() || to.empty() || !FullPath(b, from, fromPath) || !FullPath(b, to, toPath))
        return BuiltinResult("ERROR");
    // Never over an existing file: that file would be lost without a word.
    return BuiltinResult(OsRenameNoReplace(fromPath, toPath) == 0 ? "OK" : "ERROR");
}

const char* BuiltinFileStatus(CompBlk* b, MacroFunction* f, StmtNode* call) {
    if (BuiltinCountWrong(b, call, 1,
                          "RUNTIME: one parameters required, P1=fully-qualified-file-name"))
        return BuiltinResult("");
    std::string name, path;
    if (!BuiltinArgText(b, f, call, 0, name)) return BuiltinResult("");
    Session* s = CompBlkGetSession(b);
    if (name.empty() || !s || !FullPath(b, name, path)) return BuiltinResult("");
    return BuiltinResult(FileStatusText(s, path));
}

// Has no result value, so null is returned on every way out, whether or not anything was printed.
const char* BuiltinFilePrint(CompBlk* b, MacroFunction* f, StmtNode* call) {
    if (BuiltinCountWrong(b, call, 1, "RUNTIME: one parameter required, P1=file-name"))
        return nullptr;
    std::string name, path;
    if (!BuiltinArgText(b, f, call, 0, name)) return nullptr;
    Session* s = CompBlkGetSession(b);
    if (name.empty() || !s || !FullPath(b, name, path)) return nullptr;
    // Printed from disk as the PRINT file verb does, the path on its page headers.
    EditCallFlatFilePrint(s, path, path);
    return nullptr;
}

namespace {

// A bare name lies in the folder of the current edit task's file; "" with the error when there is
// none.
bool CopyPath(CompBlk* b, StmtNode* call, Session* s, const std::string& name, const char* which,
              std::string& path) {
    if (name[0] == '/') {
        path = name;
    } else {
        // Relative names are based on the session variable ZDSNPATH here, not on the block's
        // folder as in FullPath. No session counts as no folder.
        const std::string folder = s ? VarGet(s, "ZDSNPATH") : std::string();
        if (folder.empty()) {
            RuntimeError(b, call,
                         std::string("RUNTIME: ") + which +
                             "-file-name must be fully qualified when edit/browse not active.");
            return false;
        }
        path = OsPathJoin(folder, name);
    }
    return path.size() <= kPathMax;
}

}  // namespace

// The kinds of the two paths decide: folder to folder copies the tree, file to folder keeps the
// file's own name, and file to file writes to the given name. The session is tested first because
// its edition is read further down.
const char* BuiltinFileCopy(CompBlk* b, MacroFunction* f, StmtNode* call) {
    if (BuiltinCountWrong(
            b, call, 2,
            "RUNTIME: two parameters required, P1=source-file-name, P2=target-file-name"))
        return BuiltinResult("ERROR");
    std::string from, to, fromPath, toPath;
    if (!BuiltinArgText(b, f, call, 0, from) || !BuiltinArgText(b, f, call, 1, to))
        return BuiltinResult("ERROR");
    if (from.empty() || to.empty()) return BuiltinResult("ERROR");
    Session* s = CompBlkGetSession(b);
    if (!s || !CopyPath(b, call, s, from, "source", fromPath) ||
        !CopyPath(b, call, s, to, "target", toPath))
        return BuiltinResult("ERROR");
    // A '*' or '?' anywhere in the source path makes it a group, even if only a folder name holds
    // it.
    const bool group = fromPath.find_first_of("*?") != std::string::npos || OsIsDir(fromPath);
    const bool toFolder = OsIsDir(toPath);
    if (group) {
        if (!toFolder) {
            RuntimeError(b, call, "RUNTIME: not allowed to copy directory to file");
            return BuiltinResult("ERROR");
        }
        // A pattern is no folder to walk; DirCopyTree refuses a target inside the source.
        if (!OsIsDir(fromPath)) return BuiltinResult("ERROR");
        // The edition matters only for a tree: Lumira passes ALWAYS and the others PROMPT. A
        // single file is copied with ALWAYS in each edition.
        const bool tolmar = s->edition != "Lumira";
        return BuiltinResult(
            DirCopyTree(s, fromPath, toPath, tolmar ? "PROMPT" : "ALWAYS") == 0 ? "OK" : "ERROR");
    }
    // Must come before the test for the same file: copying /a/x to the folder /a becomes /a/x onto
    // /a/x, which only the completed path reveals.
    if (toFolder) toPath = OsPathJoin(toPath, OsBaseName(fromPath));
    // A file copied onto itself would be emptied before it is read.
    if (OsSameFile(fromPath, toPath)) return BuiltinResult("ERROR");
    return BuiltinResult(OS_file_copy(s, fromPath, toPath, "ALWAYS") == 0 ? "OK" : "ERROR");
}
