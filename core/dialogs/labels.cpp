/*
 * Lists the labelled data lines of the current task and turns the chosen row into a LOCATE
 * command. LabelsShow writes the rows to Labels.List.*, and in the Lumira edition it also runs the
 * dialog and calls LabelsApply on OK. LabelsApply reads the selection back from variables, so the
 * row's text is its only link to the line and the layout built in one must suit the parsing in the
 * other.
 */
#include "core/dialogs/labels.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/edit/line.h"
#include "core/edit/task.h"
#include "core/session/cmdtables.h"
#include "core/session/command.h"
#include "core/session/dialogs.h"
#include "core/session/frame.h"
#include "core/session/frontend.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"

namespace {

// Limits the line's text alone. With an eight-character label, eight digits and two blanks before
// it, a row reaches 8 + 8 + 2 + 71 = 89 characters.
constexpr int kLabelRowTextMax = 71;

std::string Trimmed(std::string_view text) {
    const size_t a = text.find_first_not_of(' ');
    if (a == std::string_view::npos) return "";
    return std::string(text.substr(a, text.find_last_not_of(' ') - a + 1));
}

// False when there is no frame at all. The name is compared in upper case, so "Labels" matches
// too.
bool FrameOnTop(Session* s) {
    const DisplayFrame* top = DisplayFrameTop(s);
    return top && top->kind == "dialog" && AsciiUpper(top->name) == "LABELS";
}

// Leaves the dialog when its frame is on top.
void Leave(Session* s) {
    if (FrameOnTop(s)) DialogClose(s);
}

// The dialog shown again: its frame (when on top) dropped, DIALOG LABELS posted.
void Again(Session* s) {
    if (FrameOnTop(s))
        DialogPostAgain(s, "LABELS");
    else
        MainWindowPostCommand(s, "DIALOG LABELS");
}

}  // namespace

std::string LabelsLocateCommand(const std::string& row) {
    // The label never holds a blank or ';', but it reaches the command quoted all the same.
    const std::string label = row.substr(0, std::min(row.find(' '), row.size()));
    // The number follows the eight label columns without a gap, so a full label has no blank after
    // it: "ABCDEFGH00000120" must be cut to "ABCDEFGH", while "ABC     00000120" already ends at
    // its blank. The dot dropped by LabelsShow is put back.
    return "LOCATE " + CommandQuote("." + label.substr(0, 8));
}

void LabelsShow(Session* s) {
    Task* task = SessionGetCurrentTask(s);
    // Stays 0 without a current task, which then gives the same message as a task without labels
    // and returns before the task is used.
    int n = 0;
    if (task)
        for (LineRecord* l = task->first; l; l = l->next) {
            if (l->kind != LineKind::DATA || !LineHasLabel(l)) continue;
            const std::string label = Trimmed(LineGetLabel(l));
            if (label.size() < 2 || label[0] != '.') continue;
            char number[16];
            std::snprintf(number, sizeof number, "%08d", static_cast<int>(LineGetNumber(l)));
            std::string name = label.substr(1);
            if (name.size() < 8) name.resize(8, ' ');
            const unsigned char* text = LineDisplayText(task, l);
            // The length bounds the copy, so the text needs no terminator.
            const int length = std::min<int>(l->length, kLabelRowTextMax);
            std::string row =
                name + number + "  " +
                std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(length));
            VarSet(s, "Labels.List." + std::to_string(++n), row);
        }
    if (n == 0) {
        ShowMsg(s, "LABELS05", "No labels in this file.");
        return;
    }
    VarSet(s, "Labels.List.0", std::to_string(n));
    VarSet(s, "Labels.Title", "Labels for " + TaskGetFileName(task));
    // LabelsApply prefers this reply to the button, so an old one would override the button pushed
    // now.
    VarSet(s, "Labels.Popup.Reply", "");
    if (SessionIsTolmar(s)) {
        DialogShow(s, "Labels");
        return;
    }
    const int result = DialogRun(s, "Labels");
    if (result == DLG_OK)
        LabelsApply(s);
    else if (result == DLG_HELP)
        MainWindowPostCommand(s, "HELP");
    else if (result == DLG_CANCEL || result == DLG_ERROR)
        Leave(s);
}

void LabelsApply(Session* s) {
    std::string action = VarGet(s, "Labels.Popup.Reply");
    if (action.empty()) action = VarGet(s, "Labels.BtnPushed");
    const std::string row = VarGet(s, "Labels.List.Reply.1");
    // An unset or non-numeric count reads as 0 and is treated as no selection. When several rows
    // are selected, the first is used.
    if (std::atoi(VarGet(s, "Labels.List.Reply.0").c_str()) < 1 || Trimmed(row).empty()) {
        ShowMsg(s, "LABELS15", "You must select an entry before applying an action.");
        Again(s);
        return;
    }
    // The first letter decides, in either case; an empty action is unknown too.
    if (AsciiUpper(action.substr(0, 1)) != "L") {
        ShowMsg(s, "LABELS10", "Unknown action.");
        Again(s);
        return;
    }
    // The task below takes the command: LOCATE is no command of a dialog.
    Leave(s);
    PrimaryCommandRun(s, LabelsLocateCommand(row));
}

void LabelsDialogsInstall(Session* s) {
    DialogOpenerSet(s, "LABELS", LabelsShow);
}
