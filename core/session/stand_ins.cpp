/*
 * Answers the session's calls with the least a caller needs: silence, a message, a failing result
 * or a dialog run by name. Most openers hand a name to DialogRun and ignore its result, while
 * FileBrowseBox and DialogShowBox turn it into a path or a status. No state is kept here, and the
 * two choosers that fill a string leave it empty when nothing was chosen.
 */
#include "core/session/stand_ins.h"

#include <cctype>

#include "core/session/dialogs.h"
#include "core/session/flistcalls.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/ui/modal.h"
#include "platform/ui/ui.h"

void CommandDispatchNone(Session*, std::string_view, std::string_view, int) {}

int MacroRunNone(Session* s, std::string_view text) {
    // Without a blank, find gives npos and substr takes the whole text; "COPY A B" reports COPY.
    std::string_view name = text.substr(0, text.find(' '));
    // A string_view need not end in a null, so the name is printed by its length, which %.*s takes
    // as an int.
    ShowMsg(s, "XMAC10", "Unable to find macro source file:\n\n%.*s", static_cast<int>(name.size()),
            name.data());
    return -1;
}

void LineCommandEnterNone(Session*, std::string_view) {}

int MenuJumpNone(Session* s, std::string_view name) {
    ShowMsg(s, "JUMP327010", "Jump to '%.*s' is not supported.", static_cast<int>(name.size()),
            name.data());
    return -1;
}

void LineCommandsProcessNone(Session*) {}

void FileListOpenNone(Session* s, std::string_view, std::string_view) {
    ShowMsg(s, "GPCMD5", "The %s command is not available yet.", "FILELIST");
}

void FileListNewNone(Session* s, std::string_view) {
    ShowMsg(s, "GPCMD5", "The %s command is not available yet.", "FILELIST");
}

void FileListOperandsNone(Session*, std::string_view) {}

void FileListEndNone(Session* s) {
    ShowMsg(s, "GPCMD5", "The %s command is not available yet.", "END of a file list");
}

int DialogRunBox(Session*, std::string_view name) {
    std::string text = "DIALOG ";
    // The cast to unsigned char keeps toupper defined for bytes above 127, which can be negative
    // as plain char.
    for (char c : name) text += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    int a = UiMessageBox(text, "VEK Dialog", UI_BOX_OKCANCEL, UI_ANSWER_CANCEL);
    return a == UI_ANSWER_OK ? DLG_OK : DLG_CANCEL;
}

int DialogShowBox(Session* s, std::string_view definition) {
    // A cancelled dialog counts as shown and gives 0.
    return DialogRun(s, definition) == DLG_ERROR ? -1 : 0;
}

void HelpEditShowBox(Session* s) {
    DialogRun(s, "HELPEDIT");
}

void HelpFlistShowBox(Session* s) {
    DialogRun(s, "HELPFLIST");
}

void AttributesShowBox(Session* s) {
    DialogRun(s, "ATTRIBUTES");
}

void FlistOpenByOpenVars(Session* s) {
    if (s->flistCalls.open) s->flistCalls.open(s, VarGet(s, "ZOPEN.PATH"), VarGet(s, "ZOPEN.TYPE"));
}

void QuickListRunByName(Session* s) {
    DialogRun(s, "FLISTQUICK");
}

void FolderBrowseChooser(Session* s, std::string* out) {
    UiWindow owner = s->mainWindow ? s->mainWindow : UiMainWindow();
    if (!UiChooseFolder(owner, "Navigate to desired directory, then click on 'OK'", out))
        out->clear();
}

void LocateShowUnavailable(Session* s) {
    ShowMsg(s, "EDITCMD5", "The LOCATE dialog is not available yet.");
}

void FileBrowseBox(Session* s, std::string* out, std::string_view startFolder,
                   std::string_view proposed) {
    // Cleared before the dialog runs, so Cancel, an error or an empty proposal gives an empty
    // result. For the same reason startFolder and proposed must not view into *out.
    out->clear();
    if (DialogRun(s, "COD") != DLG_OK || proposed.empty()) return;
    out->assign(startFolder);
    // Adds the separator only where it is missing: "/a" and "/a/" with "b" both give "/a/b", and
    // an empty folder gives "b" alone.
    if (!out->empty() && out->back() != '/') *out += '/';
    *out += proposed;
}
