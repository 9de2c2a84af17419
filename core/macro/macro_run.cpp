/*
 * Turns a command line into a finished macro run. MacroRun substitutes symbols, splits the text,
 * finds the source, compiles it into a compile block (preprocess, tokenise, parse) and runs it,
 * then hands back the block's error code. Blocks being compiled or run stand in the area's running
 * list in the order they were started, which is how a macro that calls itself gets its compiled
 * program back. The editions differ at the end of a run: Tolmar refuses nested macros and leaves
 * the clean-up to MacroEnd, while the other frees the block in MacroRun.
 */
#include "core/macro/macro_run.h"

#include <algorithm>

#include "core/files/flist.h"
#include "core/macro/compblk.h"
#include "core/macro/interp.h"
#include "core/macro/macro_area.h"
#include "core/macro/macro_var.h"
#include "core/macro/parse.h"
#include "core/macro/preprocess.h"
#include "core/macro/tokenise.h"
#include "core/session/command.h"
#include "core/session/dsnvars.h"
#include "core/session/frame.h"
#include "core/session/keycmd.h"
#include "core/session/mem.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/stand_ins.h"
#include "core/session/var.h"
#include "platform/os/env.h"

namespace {

constexpr size_t kXmac5NameMax = 64;

bool IsQuote(char c) {
    return c == '"' || c == '\'';
}

void SkipBlanks(std::string_view text, size_t* pos) {
    while (*pos < text.size() && text[*pos] == ' ') ++*pos;
}

// An edition with any other text than "Lumira", an empty one included, counts as Tolmar.
bool IsTolmar(Session* s) {
    return s->edition != "Lumira";
}

// Takes b off the running list without freeing it; a block that is not listed changes nothing.
void Unlink(MacroArea* area, CompBlk* b) {
    auto it = std::find(area->running.begin(), area->running.end(), b);
    if (it != area->running.end()) area->running.erase(it);
}

// argc and argv, the first two globals.
void GlobalsStart(CompBlk* b) {
    MacroVar* argc = VarNew(b, "argc");
    MacroVar* argv = VarNew(b, "argv");
    // Both are made before either is linked, so the list gets the pair or neither.
    if (!argc || !argv) return;
    argc->type = MVAR_INT;
    argc->isGlobal = true;
    argv->type = MVAR_STRING;
    argv->isArray = argv->isPointer = argv->isGlobal = true;
    DListAppend(&b->globals, argc);
    DListAppend(&b->globals, argv);
}

// Preprocess, tokenise and parse. 0, or the preprocessor's result, or the block's error code.
int Compile(CompBlk* b, const std::string& fileName) {
    if (int rc = Preprocess(b, fileName); rc != 0) return rc;
    // The tokeniser starts from the first source line, and VarNew takes the place for its error
    // message from the same field.
    b->curLine = static_cast<SourceLine*>(b->sourceLines.first);
    Tokenise(b);
    if (b->errorCode) return b->errorCode;
    GlobalsStart(b);
    if (b->errorCode) return b->errorCode;
    if (!ParseProgram(b)) return b->errorCode;
    // The token records are no longer needed once the program is parsed; their texts stay.
    MemPoolDestroy(b->pools[1].pool);
    // The slot and the list are emptied so that neither keeps a pointer into the pool just
    // destroyed.
    b->pools[1] = MacroPool{};
    b->tokens = DList{};
    return 0;
}

}  // namespace

// Works on the first word and then on what is left: "/u/me/sum.c 1 2" gives folder "/u/me", name
// "sum", file name "SUM.C" and arguments "1 2".
MacroCommand MacroCommandSplit(std::string_view text) {
    MacroCommand out;
    size_t pos = 0;
    SkipBlanks(text, &pos);
    // The first word: up to a blank, or in quotes, where a doubled quote stands for itself.
    std::string word;
    // Quotes let a folder hold blanks: 'my dir/a.c' is one word. Without a closing quote the word
    // runs to the end of the text.
    if (pos < text.size() && IsQuote(text[pos])) {
        const char quote = text[pos++];
        while (pos < text.size()) {
            if (text[pos] == quote) {
                if (pos + 1 < text.size() && text[pos + 1] == quote) {
                    word += quote;
                    pos += 2;
                    continue;
                }
                ++pos;
                break;
            }
            word += text[pos++];
        }
    } else {
        size_t end = text.find(' ', pos);
        if (end == std::string_view::npos) end = text.size();
        word = text.substr(pos, end - pos);
        pos = end;
    }
    std::string_view rest = text.substr(pos);
    std::string_view name = word;
    if (size_t slash = word.rfind('/'); slash != std::string::npos) {
        out.hasFolder = true;
        // For "/sum" the part before the slash is empty, so the root is written out as "/".
        out.folder = slash == 0 ? "/" : word.substr(0, slash);
        name = name.substr(slash + 1);
    }
    size_t nameEnd = name.find_first_of(". \"'");
    if (nameEnd == std::string_view::npos) nameEnd = name.size();
    out.name = name.substr(0, nameEnd);
    std::string_view after = name.substr(nameEnd);
    if (!after.empty() && after[0] == '.') {
        after.remove_prefix(1);
        // Only the one letter goes. What follows it opens the arguments, so "sum.c(1)" gives the
        // arguments "(1)".
        if (!after.empty() && (after[0] == 'c' || after[0] == 'C')) after.remove_prefix(1);
    }
    if (!after.empty() && IsQuote(after[0])) after.remove_prefix(1);
    std::string args = std::string(after) + std::string(rest);
    size_t start = args.find_first_not_of(' ');
    out.args = start == std::string::npos ? "" : args.substr(start);
    out.fileName = AsciiUpper(out.name) + ".C";
    return out;
}

// The frame on top decides first. A source that yields nothing falls through to the current file
// list, and that to the process's current folder.
std::string ContextFolderGet(Session* s) {
    std::string out;
    if (const DisplayFrame* top = DisplayFrameTop(s)) {
        if (top->kind == "task") {
            out = VarGet(s, "ZDSNPATH");
        } else if (top->kind == "filelist") {
            if (const FlistWindow* list = FlistCurrent(s))
                if (const char* first = FlistFirstPath(list)) out = first;
        } else if (!IsTolmar(s) && top->kind == "dialog" && top->name == "FLISTQUICK") {
            out = VarGet(s, "ZDSNPATH");
        }
    }
    if (out.empty())
        if (const FlistWindow* list = FlistCurrent(s))
            if (const char* first = FlistFirstPath(list)) out = first;
    if (out.empty()) out = OsCurrentFolder();
    return out;
}

int MacroRun(Session* s, std::string_view text) {
    const bool tolmar = IsTolmar(s);
    if (tolmar && VarGet(s, "ZINMACRO") == "TRUE") {
        // The name shown is cut at the first blank or at 64 characters, and is taken before
        // symbols are substituted.
        std::string_view first = text.substr(0, std::min(text.find(' '), kXmac5NameMax));
        ShowMsg(s, "XMAC5", "Not allowed to call a macro from within a macro:\n\n%.*s",
                static_cast<int>(first.size()), first.data());
        return -1;
    }
    MacroArea* area = MacroAreaGet(s);
    // Symbols are substituted in the whole text before it is split, so one may supply the folder,
    // the name or the arguments.
    MacroCommand cmd = MacroCommandSplit(SymbolSubstitute(s, text));
    // The length tested includes the ".C" that the split added.
    if (cmd.fileName.size() > kMacroNameMax) {
        ShowMsg(s, "XMAC-PREPROC25", "Macro source file name too long, %s", cmd.fileName.c_str());
        return -1;
    }
    CompBlk* b = CompBlkNew();
    if (!b) {
        ShowMsg(s, "XMAC10", "Unable to find macro source file:\n\n%s", cmd.fileName.c_str());
        return -1;
    }
    b->area = area;
    b->name = cmd.name;
    b->folderIsContext = !cmd.hasFolder;
    b->folder = cmd.hasFolder ? cmd.folder : ContextFolderGet(s);
    bool inFolder = false;
    b->sourcePath = MacroFileFind(b, cmd.fileName, &inFolder);
    if (b->sourcePath.empty()) {
        ShowMsg(s, "XMAC10", "Unable to find macro source file:\n\n%s", cmd.fileName.c_str());
        CompBlkFree(b);
        return -1;
    }
    // A source lying in the folder of the file being edited is someone else's to plant.
    if (inFolder && b->folderIsContext && !MacroFileTrusted(b->sourcePath)) {
        ShowMsg(s, "XMAC15",
                "Macro not run: its source is not owned by you or root, or others may write "
                "it:\n\n%s",
                b->sourcePath.c_str());
        CompBlkFree(b);
        return -1;
    }

    // The same source already running (it called itself) runs again without compiling.
    CompBlk* running = nullptr;
    // Compared by the path found, not by the name, so sources of the same name in two folders
    // count as two programs.
    for (CompBlk* r : area->running)
        if (r->sourcePath == b->sourcePath) running = r;
    if (running) {
        // The new block served only to find the path. The older one, already compiled, takes its
        // place and is not listed a second time.
        CompBlkFree(b);
        b = running;
    } else {
        area->running.push_back(b);
        if (int rc = Compile(b, cmd.fileName); rc != 0) {
            // The block was listed before compiling, so it must leave the list before it is freed,
            // or the list would keep a dangling pointer.
            Unlink(area, b);
            CompBlkFree(b);
            return rc;
        }
    }

    b->args = cmd.args;
    // Each run gets a fresh id from a serial that only grows, and the outer id is put back at the
    // end. If an outer run has 1, a nested one gets 2, and the next nested one 3.
    const int32_t outerRun = area->runId;
    area->runId = ++area->runSerial;
    MacroStackPush(area, b);
    if (tolmar) VarSet(s, "ZINMACRO", "TRUE");
    RunMain(b);
    // Cleared before MacroEnd, which may start a queued macro; with TRUE still set, MacroRun would
    // refuse that macro.
    if (tolmar) VarSet(s, "ZINMACRO", "FALSE");
    MacroStackPop(area);
    // Read now, because the clean-up below may free the block.
    const int rc = b->errorCode;
    if (tolmar) {
        MacroEnd(s);
        area->runId = outerRun;
        return rc;
    }
    MacroRunFilesClose(area);
    area->runId = outerRun;
    // A reused block still belongs to the outer call that is executing it, so only the call that
    // compiled it frees it.
    if (!running) {
        Unlink(area, b);
        CompBlkFree(b);
    }
    return rc;
}

void MacroEnd(Session* s) {
    MacroArea* area = s->macroArea.get();
    // With no run on the list there is nothing to end, and the screen and the queue are left
    // alone.
    if (!area || area->running.empty()) return;
    CompBlk* b = area->running.back();
    area->running.pop_back();
    MacroRunFilesClose(area);
    CompBlkFree(b);
    if (VarGet(s, "ZMACDLGPENDING") == "TRUE") {
        // The dialog the macro showed stays; so does a queued macro.
        VarSet(s, "ZMACDLGPENDING", "FALSE");
        return;
    }
    if (!area->queuedMacro.empty()) {
        std::string name = std::move(area->queuedMacro);
        // The queue is emptied before the command runs, since that run may itself come through
        // MacroEnd and would otherwise find the same name again. The clear is needed because a
        // moved-from string has no defined content.
        area->queuedMacro.clear();
        PrimaryCommandRun(s, name);
        return;
    }
    // The frame on top draws itself again.
    DisplayFramePush(s, "dummy", "dummy");
    DisplayFramePop(s);
}

void MacroInstall(Session* s) {
    // A runner a front end or test put in before start-up stays.
    if (s->hooks.macroRun == MacroRunNone) s->hooks.macroRun = MacroRun;
}
