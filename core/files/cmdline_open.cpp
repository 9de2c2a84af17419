/*
 * Turns the parsed command line into editor actions, mostly by running primary commands as if they
 * had been typed. CommandLineStart chooses the source of the words, arguments first and the
 * checkpoint second, and sends both through the same parse, apply and open steps. CommandLineOpen
 * then works on the session's current task, so what belongs to the first file must run before the
 * next name is opened.
 */
#include "core/files/cmdline_open.h"

#include <filesystem>

#include "core/edit/task.h"
#include "core/files/fileopen.h"
#include "core/profiles/path.h"
#include "core/session/cmdline.h"
#include "core/session/command.h"
#include "core/session/frontend.h"
#include "core/session/rwfolders.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/files.h"

namespace {

// The error_code form does not throw; when the current folder cannot be had, relative names are
// resolved against "/".
std::string CurrentFolder() {
    std::error_code ec;
    std::string cwd = std::filesystem::current_path(ec).string();
    return ec ? std::string("/") : cwd;
}

// -L's column: the cursor on the first data row at that data column, in the data window.
void CursorToColumn(Session* s, Task* task, int column) {
    const std::string lcmd =
        VarGet(s, TaskGetMode(task) == 'B' ? "ZEDIT.LCMDCOLS.BROWSE" : "ZEDIT.LCMDCOLS.EDIT");
    // The width is the leading digits of the setting: "6" with column 10 puts the cursor at 16. A
    // setting without leading digits counts as 0, and the bound keeps a long run of digits from
    // overflowing.
    int width = 0;
    for (char c : lcmd) {
        if (c < '0' || c > '9' || width > 1000) break;
        width = width * 10 + (c - '0');
    }
    task->cursorRow = 1;
    task->cursorCol = width + column;
    FrontendTaskFocus(s, task, 3);
}

}  // namespace

void CommandLineOpen(Session* s, const CommandLine& cl, const CommandLineOpenStyle& style) {
    const std::string cwd = CurrentFolder();
    bool first = true;
    for (const std::string& name : cl.files) {
        std::string path = PathMakeFull(s, cwd, name);
        const size_t wild = name.find_first_of("*?");
        if (style.openVars) {
            VarSet(s, "ZOPEN.PATH", cwd);
            if (wild != std::string::npos) {
                size_t slash = name.rfind('/', wild);
                VarSet(s, "ZOPEN.TYPE", name.substr(slash == std::string::npos ? 0 : slash + 1));
            }
        }
        if (wild != std::string::npos || OsIsDir(path)) {
            VarSet(s, style.openWithVar,
                   cl.openMode == 'B'   ? "Browse"
                   : cl.openMode == 'V' ? "View"
                                        : "Edit");
            PrimaryCommandRun(s, "OPEN " + CommandQuote(path));
            continue;
        }
        // A failed open also skips the names after it and the commands at the end.
        if (FileOpenInEditor(s, path, cl.openMode) != 0) return;
        VarSet(s, "ZEDITVIACMDLINE", "TRUE");
        // A folder or wildcard name leaves the flag alone, so the options below wait for the first
        // name opened as a file.
        if (!first) continue;
        first = false;
        if (!cl.mergeFile.empty()) PrimaryCommandRun(s, "MERGEMSG " + CommandQuote(cl.mergeFile));
        if (cl.line > 0) {
            // LOCATE runs before the cursor is set, because CursorToColumn always uses row 1.
            PrimaryCommandRun(s, "LOCATE " + std::to_string(cl.line));
            if (cl.column > 0 && s->currentTask) CursorToColumn(s, s->currentTask, cl.column);
        }
    }
    if (!cl.commands.empty()) PrimaryCommandRun(s, cl.commands);
}

void CommandLineStart(Session* s, const std::vector<std::string>& args,
                      const CommandLineOpenStyle& style) {
    std::vector<std::string> words = args;
    if (!words.empty()) {
        s->startedWithArgs = true;
    } else {
        std::string path;
        long line = 0;
        char mode = 'E';
        if (!style.checkpointRead || !style.checkpointRead(s, &path, &line, &mode) || path.empty())
            return;
        // Written as arguments, so the checkpoint needs no open path of its own.
        words = CommandLineForCheckpoint(path, line, mode);
        if (style.checkpointCountsAsArgs) s->startedWithArgs = true;
    }
    CommandLine cl;
    // When the words do not parse, no option is applied and nothing is opened.
    if (CommandLineParse(s, words, &cl) != 0) return;
    CommandLineApply(s, cl, style.openWithVar);
    CommandLineOpen(s, cl, style);
}

void StartupMacroRun(Session* s) {
    std::string path = StartupMacroPath(s);
    if (path.empty()) return;
    // A path is no command verb: quoted when it holds a blank, a ';' or a quote.
    s->hooks.macroRun(s,
                      path.find_first_of(" ;'\"") == std::string::npos ? path : CommandQuote(path));
}
