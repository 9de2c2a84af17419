// The panel fixture over the shipped Tolmar dialog files, with what their tests look at: the
// fields typed by their labels, line commands typed beside list rows, the edit commands that ran
// (verb and operands as the dispatcher got them) and the second instances started (recorded,
// never run).
#pragma once

#include <string>
#include <vector>

#include "core/session/callpoints.h"
#include "core/session/frame.h"
#include "core/session/proccalls.h"
#include "core/session/var.h"
#include "panel/fieldedit.h"
#include "tests/panel/dialog_fixture.h"

class ShippedDialogs : public DialogScreen {
   protected:
    // What the recording starter and dispatcher saw; the starter's answer.
    static inline std::vector<std::vector<std::string>> starts;
    static inline std::vector<std::string> editCommands;
    static inline int startResult = 0;
    static inline CommandDispatchFn editDispatch = nullptr;

    void SetUp() override {
        DialogScreen::SetUp();
        VarSet(s, "ZPATH.DIALOGS", std::string(VEK_SOURCE_DIR) + "/data/tolmar/Dialogs");
        starts.clear();
        editCommands.clear();
        startResult = 0;
        auto record = [](const std::vector<std::string>& argv) {
            starts.push_back(argv);
            return startResult;
        };
        ProcessCallsSet(s, {record, record, record, record});
        editDispatch = s->hooks.editDispatch;
        s->hooks.editDispatch = [](Session* session, std::string_view verb,
                                   std::string_view operands, int number) {
            const size_t a = operands.find_first_not_of(' ');
            editCommands.push_back(
                std::string(verb) + " " +
                std::string(a == std::string_view::npos ? "" : operands.substr(a)));
            editDispatch(session, verb, operands, number);
        };
        ts.ClearMessages();
    }

    bool DialogOnTop(const std::string& name) const {
        const DisplayFrame* top = DisplayFrameTop(s);
        return top && top->kind == "dialog" && top->name == name;
    }
    // The first screen row holding the text; 0 when none does.
    int RowWith(const std::string& text) {
        for (int r = 1; r <= 24; ++r)
            if (Row(r).find(text) != std::string::npos) return r;
        return 0;
    }
    // Types text into the field after the label (its old value erased).
    void TypeField(const std::string& label, const std::string& text) {
        const int r = RowWith(label);
        ASSERT_GT(r, 0) << label << "\n" << Screen();
        const size_t at = Row(r).find(label);
        Click(r, static_cast<int>(at + label.size() + 2));
        PanelEraseEof(P());
        Chars(text);
    }
    // Types the line command beside the list row whose entry is the text (after the command
    // cell and blanks).
    void LineCommand(const std::string& entry, const std::string& command) {
        for (int r = 1; r <= 24; ++r) {
            const std::string row = Row(r);
            const size_t at = row.find(entry);
            if (at == std::string::npos || at < 2 || row.find_first_not_of(' ', 1) != at) continue;
            if (at + entry.size() < row.size() && row[at + entry.size()] != ' ') continue;
            Click(r, 2);
            Chars(command);
            return;
        }
        FAIL() << entry << "\n" << Screen();
    }
};
