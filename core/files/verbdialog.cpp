/*
 * Maps a dialog's outcome to a verb's return code and then clears the dialog's frame, whichever
 * way it ended.
 */
#include "core/files/verbdialog.h"

#include "core/session/dialogs.h"
#include "core/session/frame.h"
#include "core/session/frontend.h"
#include "core/session/keycmd.h"

int FileVerbDialogRun(Session* s, std::string_view name, int (*apply)(Session* s), bool reshow) {
    int rc = 0;
    switch (DialogRun(s, name)) {
        case DLG_OK:
            rc = apply(s) != 0 ? -1 : 0;
            break;
        case DLG_HELP:
            MainWindowPostCommand(s, "HELP");
            rc = -1;
            break;
        case DLG_ERROR:
            rc = -1;
            break;
        // Other outcomes leave 0 without calling apply.
        default:
            break;
    }
    const DisplayFrame* top = DisplayFrameTop(s);
    // Kind and name are checked because another frame may be on top by now, and that one must
    // stay.
    if (top && top->kind == "dialog" && AsciiUpper(top->name) == AsciiUpper(name)) {
        if (reshow)
            DisplayFramePop(s);
        else
            DisplayFrameDrop(s);
    }
    return rc;
}
