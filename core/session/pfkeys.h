// PF1-PF48 (F1-F12 alone and with Shift, Ctrl or Alt): numbering a key, running a key's command
// with the command field's text, the PF legend's texts and geometry, and PFSHOW.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/session/keycmd.h"
#include "platform/ui/ui.h"

struct Session;

inline constexpr int kPfKeyCount = 48;

// 1..48 for F1..F12; Shift adds 12, else Ctrl 24, else Alt 36. 0 for any other key.
int PfKeyNumber(const UiKey& key);
// The variable names of PF n: "ZPF05.MAP" and "ZPF05.LABEL" for 5.
std::string PfKeyMapVar(int n);
std::string PfKeyLabelVar(int n);
// The command of PF n; "" after PFKEY10 for n outside 1..48.
std::string PfKeyMapGet(Session* s, int n);
// Runs PF n (nothing for n outside 1..48). No command: PFKEY5. In a task or file list the field's
// text is appended (not for the special verbs such as END and SWAP) and the field is cleared; in
// a task the command goes to the field's submit. field may be null (an empty field).
void PfKeyExecute(Session* s, int n, CommandField* field);
// A key press: runs its PF key and returns true, or returns false for a key that is no PF key.
bool PfKeyPress(Session* s, const UiKey& key, CommandField* field);
// An Alt key that no Alt mapping took: Alt+F1 to Alt+F12 are posted back to the window as a key
// down with msg.id kKeyReposted, so that they reach the PF keys (PF37 to PF48). 0 when posted, 1
// for any other key.
inline constexpr int kKeyReposted = 1;
int SysKeyFnRepost(UiWindow window, const UiKey& key);

// What legend button n shows by ZPFSHOW.LEGENDS: "F5", its label ("NoLabel") or its command
// ("NoValue"); "" for an unknown setting.
std::string PfLegendText(Session* s, int n);
// Legend rows shown: 0 unless ZPFSHOW.GLOBAL is "TRUE", else the row flags that are "TRUE".
int PfLegendRows(Session* s);
// Pixels: 17 per row plus 3 between rows; 0 without rows.
int PfLegendHeight(Session* s);

struct PfLegendButton {
    int key = 0;  // 1..48
    int x = 0, y = 0, width = 0, height = 0;
    std::string text;
};

struct PfLegendLayout {
    bool shown = false;  // false: the legend window is shrunk to nothing
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<PfLegendButton> buttons;  // only those of the rows shown
};

// Where the legend window and its buttons go in a main window of that client size.
PfLegendLayout PfLegendPlace(Session* s, int clientWidth, int clientHeight, int statusBarHeight);

// PFSHOW: switches the legend on (with the first row when no row is on) or off, keeps the
// settings, and ends a file list on top so it is laid out again.
void PfShowCommand(Session* s);
