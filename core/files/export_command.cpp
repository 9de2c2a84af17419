/*
 * Writes a task's selected lines to a file of their own. The name is resolved to a full path
 * first, with an empty one sent to the file dialog, then the line range is worked out, the target
 * is checked against the rule and FileWriteRecords does the writing. Once a selection is known to
 * exist, every way out clears it, whether the export succeeded or not.
 */
#include "core/files/export_command.h"

#include <string>

#include "core/edit/cmdwords.h"
#include "core/edit/cursor.h"
#include "core/edit/selection.h"
#include "core/edit/task.h"
#include "core/files/filesave.h"
#include "core/profiles/path.h"
#include "core/session/ask.h"
#include "core/session/command.h"
#include "core/session/dialogs.h"
#include "core/session/msg.h"
#include "core/session/ossvc.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/files.h"
#include "platform/ui/ui.h"

namespace {

// The user's answer to replacing path: true to go on.
bool ReplaceAllowed(Session* s, const std::string& path) {
    std::string question = path + " already exists, replace it?";
    // In the Tolmar case the answer comes back through the ZYESNOANSWER variable, so it must be
    // read right after the question; otherwise the message box returns it directly.
    if (EditIsTolmar(s)) {
        AskYesNo(s, question);
        return VarGet(s, "ZYESNOANSWER") == "YES";
    }
    UiBeep(UI_BEEP_QUESTION);
    return UiMessageBox(question, "VEK Message", UI_BOX_OKCANCEL, UI_ANSWER_OK) == UI_ANSWER_OK;
}

// Ends a refused export as a finished one ends, with the selection cleared, and supplies the -1
// that the caller returns.
int Refused(Task* task) {
    SelectionClear(task);
    return -1;
}

}  // namespace

int ExportSelection(Task* task, std::string_view name, int rule) {
    Session* s = task->session;
    // A name without a folder goes beside the file (never into the working folder).
    std::string folder = VarGet(s, "ZDSNPATH");
    if (folder.empty()) folder = TaskGetFolder(task);
    std::string path(name);
    PathTextNormalize(&path);
    // A name given as one quoted operand (CommandQuote) is taken whole, blanks and quotes kept.
    if (!path.empty() && (path[0] == '\'' || path[0] == '"')) path = CommandUnquote(path);
    if (path.empty()) {
        std::string chosen;
        FileBrowse(s, &chosen, folder, "?file-name?");
        if (chosen.empty()) return Refused(task);
        // The chosen name starts over as if it had been typed, so it meets the same normalizing,
        // selection and replace checks under the same rule.
        return ExportSelection(task, chosen, rule);
    }
    if (!TaskHasSelection(task)) {
        EditCmdMsg(s, "SELECT115", "SELECT120",
                   "Use mouse or ZZ line command to make selection before invoking EXPORT");
        return -1;
    }
    path = PathMakeFull(s, folder, path);
    const TaskSelection& sel = task->sel;
    LineRecord* before = sel.endLine ? LinePrev(sel.endLine) : task->last;
    LineRecord* last = SelectionLastLine(before);
    if (!last) last = before;
    // Taken before the write, because afterwards the path exists either way and "replaced" could
    // not be told from "created".
    const bool existed = OsExists(path);
    if (OsIsDir(path)) {
        ShowMsgText(s, "SELECT85", "Can not export to directory.");
        return Refused(task);
    }
    if (existed && rule == EXPORT_REFUSE) {
        ShowMsgText(s, "SELECT90", "File exists, can not CREATE.");
        return Refused(task);
    }
    // The question is put only for an existing file under EXPORT_ASK; EXPORT_REPLACE passes both
    // tests and goes straight to the write.
    if (existed && rule == EXPORT_ASK && !ReplaceAllowed(s, path)) return Refused(task);
    const int rc = FileWriteRecords(task, sel.startLine, last, path);
    // Only code 1 is worded here; another nonzero code still gives -1, but without a message from
    // this function.
    if (rc == 1)
        ShowMsg(s, EditIsTolmar(s) ? "SELECT105" : "SELECT100",
                "Unable to open file for write:\n\n%s", path.c_str());
    else if (rc == 0 && existed)
        ShowMsg(s, EditIsTolmar(s) ? "SELECT110" : "SELECT105", "File replaced:\n\n%s",
                path.c_str());
    else if (rc == 0)
        ShowMsg(s, EditIsTolmar(s) ? "SELECT115" : "SELECT110", "File created:\n\n%s",
                path.c_str());
    SelectionClear(task);
    return rc == 0 ? 0 : -1;
}

int ExportEntry(Session*, Task* task, std::string_view ops) {
    return ExportSelection(task, ops, EXPORT_ASK);
}
