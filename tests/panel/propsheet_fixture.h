// The panel fixture for list dialogs and property lists: the shipped dialog files, and helpers
// that name the dialog on top, type line commands beside rows and answer an edit dialog's Value.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/session/frame.h"
#include "core/session/var.h"
#include "panel/fieldedit.h"
#include "tests/panel/dialog_fixture.h"

class ListDialogScreen : public DialogScreen {
   protected:
    void SetUp() override {
        DialogScreen::SetUp();
        VarSet(s, "ZPATH.DIALOGS", std::string(VEK_SOURCE_DIR) + "/data/tolmar/Dialogs");
    }
    // The name of the dialog on top; empty when the top frame is no dialog.
    std::string TopName() const {
        const DisplayFrame* top = DisplayFrameTop(s);
        return top && top->kind == "dialog" ? top->name : std::string();
    }
    int FramesNamed(const char* name) const {
        int n = 0;
        for (const DisplayFrame& f : s->frames) n += f.kind == "dialog" && f.name == name;
        return n;
    }
    // The screen row of the list entry whose first word is word; 0 for none.
    int RowOf(const std::string& word) {
        const std::string entry = "   " + word;
        for (int r = 1; r <= 24; ++r)
            if (Row(r) == entry || Row(r).rfind(entry + " ", 0) == 0) return r;
        return 0;
    }
    // Types each command beside the row of its word, then presses Enter.
    void LineCommands(const std::vector<std::pair<std::string, std::string>>& commands) {
        for (const auto& [word, command] : commands) {
            const int row = RowOf(word);
            ASSERT_GT(row, 0) << word << "\n" << Screen();
            Click(row, 2);
            Chars(command);
        }
        Command("");
    }
    // A line command beside a row (none: Enter alone) that is refused with the message, the
    // list shown again once.
    struct Refusal {
        const char* row;  // null: no line command
        const char* command;
        const char* message;
    };
    void ExpectRefusals(std::initializer_list<Refusal> cases, const char* list) {
        for (const Refusal& c : cases) {
            SCOPED_TRACE(c.message);
            ts.ClearMessages();
            if (c.row)
                LineCommands({{c.row, c.command}});
            else
                Command("");
            EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
            EXPECT_EQ(TopName(), list);
            EXPECT_EQ(FramesNamed(list), 1);
        }
    }
    // Types the value into the edit dialog's Value field (dialog row 4) and presses Enter.
    void Answer(const std::string& value) {
        const std::string row = DialogRow(4);
        const size_t label = row.find("Value:");
        ASSERT_NE(label, std::string::npos) << Screen();
        Click(PanelRow(4), static_cast<int>(label + 8));
        PanelEraseEof(P());
        Chars(value);
        Command("");
    }
};
