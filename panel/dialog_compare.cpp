/*
 * Runs the file compare dialog: Show loads its fields, Apply stores and checks them and starts the
 * shared compare, and the browse routines fill in one file name each.
 */
#include "panel/dialog_compare.h"

#include <string>

#include "core/dialogs/compare.h"
#include "core/session/dialogs.h"
#include "core/session/msg.h"
#include "core/session/userprofile.h"
#include "core/session/var.h"
#include "panel/dialog_run.h"
#include "panel/frames.h"
#include "panel/options.h"

namespace {

void BrowseInto(Session* s, const char* option) {
    std::string pick;
    PanelFileBrowse(s, "File Compare", VarGet(s, "ZDSNPATH"), 0, &pick, nullptr);
    VarSet(s, option, pick);
    // Pushing a frame and popping it at once brings the dialog up again with the picked name.
    PanelDisplayFramePush(s, "dialog", "dummy");
    PanelDisplayFramePop(s);
}

}  // namespace

void PanelCompareShow(Session* s) {
    CompareFieldsLoad(s, "Full");
    PanelDialogRun(s, "compare");
}

void PanelCompareApply(Session* s) {
    CompareFieldsStore(s);
    if (VarGet(s, "ZCOMP.SPEC.OLD").empty() || VarGet(s, "ZCOMP.SPEC.NEW").empty()) {
        ShowMsg(s, "DLGCMPF40", "old and new file names must be specified.");
        DialogShowAgain(s, "COMPARE");
        return;
    }
    const int rc = CompareChecksAndRun(s);
    // A negative result skips the profile, a positive one writes it but still returns to the
    // dialog, and only 0 goes on to the result.
    if (rc >= 0) ProfileWrite(s);
    if (rc != 0) {
        DialogShowAgain(s, "COMPARE");
        return;
    }
    CompareResultShow(s);
}

void PanelCompareBrowseOld(Session* s) {
    BrowseInto(s, "ZCOMP.SPEC.OLD");
}

void PanelCompareBrowseNew(Session* s) {
    BrowseInto(s, "ZCOMP.SPEC.NEW");
}
