// The panel fixture with dialogs: definition files written into a folder of ZPATH.DIALOGS, the
// dialog table's commands in place, and helpers that read a dialog's rows.
#pragma once

#include <string>
#include <string_view>

#include "core/session/var.h"
#include "panel/dialog_list.h"
#include "panel/dialog_names.h"
#include "panel/dialog_run.h"
#include "tests/support/tolmar_fixture.h"

class DialogScreen : public TolmarScreen {
   protected:
    void SetUp() override {
        TolmarScreen::SetUp();
        PanelDialogsInstall(s);
        VarSet(s, "ZPATH.DIALOGS", ts.root() + "/dlg");
        ts.WriteFile("dlg/.keep", "");
    }
    // Writes <name>.dlg.
    void Dlg(const std::string& name, const std::string& text) {
        ts.WriteFile("dlg/" + name + ".dlg", text);
    }
    // The Panel row of a dialog row.
    int PanelRow(int dialogRow) const { return P()->firstBodyRow - 1 + dialogRow; }
    std::string DialogRow(int dialogRow) { return Row(PanelRow(dialogRow)); }
};
