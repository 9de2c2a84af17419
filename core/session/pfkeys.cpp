/*
 * Turns function keys into numbers, looks up the command mapped to each in the session variables
 * and runs it, with the command field's text added where the top frame and the verb allow it. The
 * same numbers drive the on-screen legend, whose rows of twelve buttons are switched by the
 * ZPFSHOW variables. Row count, height and placement read these variables afresh on each call, so
 * a change shows only once the layout is computed again, which PfShowCommand asks of the front
 * end.
 */
#include "core/session/pfkeys.h"

#include <cstdio>

#include "core/session/frame.h"
#include "core/session/frontend.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"

namespace {

// Verbs that never take the command field's text.
constexpr std::string_view kSpecialVerbs[] = {"CLOSEALL", "END",    "HELP",   "KEYS",   "RETRIEVE",
                                              "RETURN",   "SPLITF", "SPLITH", "SPLITV", "SWAP"};

bool IsSpecialVerb(std::string_view verb) {
    for (std::string_view v : kSpecialVerbs)
        if (v == verb) return true;
    return false;
}

constexpr int kRowHeight = 20;  // the task bar's height

// The row flags in legend order; row r holds keys 12 * (r - 1) + 1 .. 12 * r.
constexpr const char* kRowFlags[] = {"ZPFSHOW.F01TOF12", "ZPFSHOW.F13TOF24", "ZPFSHOW.F25TOF36",
                                     "ZPFSHOW.F37TOF48"};

bool IsTrue(Session* s, const char* var) {
    return VarGet(s, var) == "TRUE";
}

// The number has at least two digits: key 3 with "MAP" gives "ZPF03.MAP".
std::string PfVar(int n, const char* suffix) {
    char name[32];
    std::snprintf(name, sizeof name, "ZPF%02d.%s", n, suffix);
    return name;
}

}  // namespace

// Shift, Ctrl and Alt are tested in that order and the first one held decides: F3 is 3, Shift+F3
// 15, Ctrl+F3 27, Alt+F3 39, and Shift+Ctrl+F3 is still 15. 0 means no function key.
int PfKeyNumber(const UiKey& key) {
    if (key.code < UIK_F1 || key.code > UIK_F12) return 0;
    int n = key.code - UIK_F1 + 1;
    if (key.mods & UIM_SHIFT) return n + 12;
    if (key.mods & UIM_CTRL) return n + 24;
    if (key.mods & UIM_ALT) return n + 36;
    return n;
}

std::string PfKeyMapVar(int n) {
    return PfVar(n, "MAP");
}
std::string PfKeyLabelVar(int n) {
    return PfVar(n, "LABEL");
}

std::string PfKeyMapGet(Session* s, int n) {
    if (n < 1 || n > kPfKeyCount) {
        ShowMsg(s, "PFKEY10", "Invalid function key number: %d", n);
        return "";
    }
    return VarGet(s, PfKeyMapVar(n));
}

void PfKeyExecute(Session* s, int n, CommandField* field) {
    if (n < 1 || n > kPfKeyCount) return;
    std::string command = PfKeyMapGet(s, n);
    if (command.empty()) {
        ShowMsg(s, "PFKEY5", "F%d has no mapping value, see OPTIONS, item KEYS, item PF Keys", n);
        return;
    }
    // The verb is taken from the mapped command, not from what the user typed.
    bool append = !IsSpecialVerb(KeyVerb(command));
    const DisplayFrame* top = DisplayFrameTop(s);
    std::string kind = top ? top->kind : "";
    if (kind == "task" || kind == "filelist") {
        if (append) KeyTakeField(&command, field);
        // Cleared for special verbs as well, so text typed before such a key is dropped. This must
        // follow KeyTakeField, which needs the text.
        if (field) field->text.clear();
        if (kind == "task")
            KeyRunFromField(s, command, field);
        else
            KeyRun(s, command);
        return;
    }
    KeyRun(s, command);
}

// A function key without a mapping still gives true: it has been dealt with by the message.
bool PfKeyPress(Session* s, const UiKey& key, CommandField* field) {
    int n = PfKeyNumber(key);
    if (n == 0) return false;
    PfKeyExecute(s, n, field);
    return true;
}

// Returns 0 when the key was posted again as an ordinary UI_KEY message, marked by kKeyReposted,
// and 1 when it was not Alt with F1 to F12 and is left to the caller.
int SysKeyFnRepost(UiWindow window, const UiKey& key) {
    if (!(key.mods & UIM_ALT) || key.code < UIK_F1 || key.code > UIK_F12) return 1;
    UiMsg m;
    m.window = window;
    m.code = UI_KEY;
    m.id = kKeyReposted;
    m.key = key;
    UiPost(std::move(m));
    return 0;
}

std::string PfLegendText(Session* s, int n) {
    std::string mode = VarGet(s, "ZPFSHOW.LEGENDS");
    if (mode.empty() || mode == "Numbers") return "F" + std::to_string(n);
    if (mode == "Labels") {
        std::string label = VarGet(s, PfKeyLabelVar(n));
        return label.empty() ? "NoLabel" : label;
    }
    if (mode == "MapVal") {
        std::string map = VarGet(s, PfKeyMapVar(n));
        return map.empty() ? "NoValue" : map;
    }
    // A mode with any other text leaves the buttons blank.
    return "";
}

int PfLegendRows(Session* s) {
    if (!IsTrue(s, "ZPFSHOW.GLOBAL")) return 0;
    int rows = 0;
    for (const char* flag : kRowFlags) rows += IsTrue(s, flag);
    return rows;
}

int PfLegendHeight(Session* s) {
    int r = PfLegendRows(s);
    // Rows overlap by 3, which matches the step of 17 in PfLegendPlace: one row is 20 high, two
    // are 37, four are 71.
    return r == 0 ? 0 : r * kRowHeight - 3 * (r - 1);
}

PfLegendLayout PfLegendPlace(Session* s, int clientWidth, int clientHeight, int statusBarHeight) {
    PfLegendLayout out;
    if (PfLegendRows(s) == 0) return out;
    out.shown = true;
    out.width = clientWidth - 2;
    out.height = PfLegendHeight(s);
    out.x = 1;
    out.y = clientHeight - out.height - 3 - statusBarHeight;
    // The 11 is the one-unit gaps between twelve buttons; m shares what the division leaves over
    // between both sides. A client width of 1000 gives width 998, b = 82 and m = 1, so the buttons
    // run from x = 2 to 997.
    int b = (out.width - 11) / 12;
    int m = (out.width - 12 * b - 11) / 2;
    int y = 1;
    for (int row = 1; row <= 4; ++row) {
        // A hidden row takes no space, but the key numbers keep to their row: with only the third
        // flag set, keys 25 to 36 stand at the top.
        if (!IsTrue(s, kRowFlags[row - 1])) continue;
        for (int k = 1; k <= 12; ++k) {
            int key = 12 * (row - 1) + k;
            out.buttons.push_back(
                PfLegendButton{key, m + 1 + (k - 1) * (b + 1), y + 1, b, 16, PfLegendText(s, key)});
        }
        y += 17;
    }
    return out;
}

void PfShowCommand(Session* s) {
    if (IsTrue(s, "ZPFSHOW.GLOBAL")) {
        VarSet(s, "ZPFSHOW.GLOBAL", "FALSE");
    } else {
        VarSet(s, "ZPFSHOW.GLOBAL", "TRUE");
        bool anyRow = false;
        for (const char* flag : kRowFlags) anyRow = anyRow || IsTrue(s, flag);
        // With no row flag set PfLegendRows would give 0 and switching on would show nothing, so
        // the first row is set.
        if (!anyRow) VarSet(s, kRowFlags[0], "TRUE");
    }
    DisplayFramePush(s, "dialog", "dummy");
    VarDeclare(s, "ZPFSHOW.GLOBAL", true);
    for (const char* flag : kRowFlags) VarDeclare(s, flag, true);
    VarDeclare(s, "ZPFSHOW.LEGENDS", true);
    // The dummy frame keeps the layout from re-activating the frame below while it runs.
    if (auto f = Frontend(s).pfShowApply) f(s);
    DisplayFramePop(s);
    // Read after the pop; before it the top would be the dummy frame and a file list would not be
    // recognised.
    const DisplayFrame* top = DisplayFrameTop(s);
    if (top && top->kind == "filelist") {
        ShowMsg(s, "", "File List will terminate to allow resize for PFShow status change.");
        KeyRun(s, "END");
    }
}
