// The panel fixture with dialogs: definition files written into a folder of ZPATH.DIALOGS, the
// dialog table's commands in place, and helpers that read a dialog's rows.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/session/frame.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/dialog_list.h"
#include "panel/dialog_names.h"
#include "panel/dialog_run.h"
#include "panel/fieldedit.h"
#include "panel/panel.h"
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

    // Whether the dialog of that DIALOG name is the top frame; how many of its frames there are.
    bool DialogOnTop(std::string_view name) const {
        const DisplayFrame* top = DisplayFrameTop(s);
        return top && top->kind == "dialog" && top->name == name;
    }
    int FramesNamed(std::string_view name) const {
        int n = 0;
        for (const DisplayFrame& f : s->frames) n += f.kind == "dialog" && f.name == name;
        return n;
    }
    // The Panel row of the list entry whose first word is that, 0 when none shows it.
    int EntryRow(const std::string& word) {
        for (int r = 1; r <= P()->rows; ++r)
            if (Row(r).rfind("   " + word + " ", 0) == 0) return r;
        return 0;
    }
    // Types each line command beside its entry, then presses Enter.
    void LineCommandsBeside(const std::vector<std::pair<std::string, std::string>>& commands) {
        for (const auto& [word, command] : commands) {
            const int row = EntryRow(word);
            ASSERT_GT(row, 0) << word << "\n" << Screen();
            Click(row, 2);
            Chars(command);
        }
        Command("");
    }
    // Types text into the field after the label on the dialog's screen.
    void TypeAfter(const std::string& label, const std::string& text) {
        for (int r = 1; r <= P()->rows; ++r) {
            const size_t at = Row(r).find(label);
            if (at == std::string::npos) continue;
            // The first input field right of the label, however far the label is padded.
            int column = 0;
            for (const auto& o : P()->rowObjects[static_cast<size_t>(r)])
                if ((o->type == POBJ_INPUT || o->type == POBJ_CHOICE) &&
                    o->column > static_cast<int>(at + label.size()) &&
                    (column == 0 || o->column < column))
                    column = o->column;
            ASSERT_GT(column, 0) << label << "\n" << Screen();
            Click(r, column);
            PanelEraseEof(P());
            Chars(text);
            return;
        }
        FAIL() << label << "\n" << Screen();
    }
};
