// Popup menus of the terminal: the boxed list each kind shows over the panel, chosen with keys or
// the mouse, and what the choice does back in the window (command 100 + n).
#include "panel/popup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/edit/task.h"
#include "core/files/flist.h"
#include "core/session/command.h"
#include "core/session/frame.h"
#include "core/session/var.h"
#include "panel/profile.h"
#include "platform/ui/headless/headless.h"
#include "tests/panel/dialog_fixture.h"
#include "tests/panel/flist_fixture.h"
#include "tests/support/screen_check.h"

namespace {

// The screen as shown while a popup waits for its choice: a window of its own is sent a message
// from the popup's loop and reads the screen then.
std::string g_shown;
int ProbeProc(UiWindow, const UiMsg& msg, void*) {
    if (msg.code == UI_COMMAND) g_shown = ScreenText(HeadlessLastScreen());
    return 0;
}

class PopupScreen : public DialogScreen {
   protected:
    void SetUp() override {
        DialogScreen::SetUp();
        probe = UiWindowCreate("probe", ProbeProc, nullptr);
        g_shown.clear();
        FlistTestOptions(s);
    }
    void TearDown() override {
        FlistReleaseAll(s);
        DialogScreen::TearDown();
    }
    // Has the probe read the screen at this point of the popup's input.
    void PostLook() {
        UiMsg m;
        m.code = UI_COMMAND;
        m.window = probe;
        m.id = 1;
        UiPost(m);
    }
    // A right click at (row, col) with the popup's input queued before it; then the window's
    // posted messages (the choice) run.
    void RightClick(int row, int col) {
        Mouse(row, col, 3, 1);
        Mouse(row, col, 3, 0);
        UiPumpPosted();
    }
    // The rows of the box as last looked at: from row top, n rows, columns left.. (1-based).
    std::vector<std::string> BoxRows(int top, int n, int left, int width) {
        std::vector<std::string> out;
        size_t at = 0;
        std::vector<std::string> lines;
        while (at <= g_shown.size()) {
            size_t nl = g_shown.find('\n', at);
            if (nl == std::string::npos) break;
            lines.push_back(g_shown.substr(at, nl - at));
            at = nl + 1;
        }
        for (int r = std::max(top, 1); r < top + n && r - 1 < static_cast<int>(lines.size()); ++r) {
            std::string line = lines[static_cast<size_t>(r - 1)];
            line.resize(static_cast<size_t>(left - 1 + width), ' ');
            out.push_back(line.substr(static_cast<size_t>(left - 1)));
        }
        return out;
    }
    UiWindow probe{};
};

TEST_F(PopupScreen, FileListPopupOffersRestoreOnlyInTheRecycleFolder) {
    ts.WriteFile("plain/a.txt", "a\n");
    ts.WriteFile("$DeletedFiles/b.txt", "b\n");
    for (const char* folder : {"plain", "$DeletedFiles"}) {
        ASSERT_EQ(PanelFlistCreate(s, ts.root() + "/" + folder, "*.*"), 0) << ts.LastMessage();
        PanelFlist* pf = PanelFlistCurrent(s);
        ASSERT_NE(pf, nullptr);
        const int row = pf->firstListRow + 1;  // the file after "Top of List"
        PostLook();
        PostKey(UIK_ESCAPE);
        RightClick(row, 10);
        const bool recycle = std::string(folder) == "$DeletedFiles";
        std::vector<std::string> expected = {
            "+---------+", "| Edit    |", "| Browse  |", "| View    |",
            "| Copy... |", "| Move... |", "| Delete  |", "| Rename  |",
            "| Print   |", "| Info    |", "| Xclude  |", "|---------|",
            "| Open    |", "| With    |", "| Touch   |", "| UserCmd |"};
        if (recycle) {
            expected.push_back("|---------|");
            expected.push_back("| Restore |");
        }
        expected.push_back("+---------+");
        // The box opens on the row below the click, or above it when it does not fit there, or
        // from the top row.
        const int height = static_cast<int>(expected.size());
        const int top = row + height <= P()->rows ? row + 1 : std::max(1, row - height);
        EXPECT_EQ(BoxRows(top, height, 10, 11), expected) << folder << "\n" << g_shown;
        // Escape leaves the list as it was.
        EXPECT_EQ(Screen().find("+-----"), std::string::npos);
        EXPECT_EQ(DisplayFrameTop(s)->kind, "filelist");
    }
}

TEST_F(PopupScreen, FileListPopupRunsTheVerbOnTheEntry) {
    ts.WriteFile("plain/a.txt", "alpha\n");
    ASSERT_EQ(PanelFlistCreate(s, ts.root() + "/plain", "*.*"), 0) << ts.LastMessage();
    // Typed (the kind in lower case) with the popup's place on the entry's row.
    const int row = PanelFlistCurrent(s)->firstListRow + 1;
    VarSet(s, "ZPOPUP.ROW", std::to_string(row));
    VarSet(s, "ZPOPUP.COL", "10");
    PostKey(UIK_DOWN);  // Browse
    PostKey(UIK_ENTER);
    Command("popupmenu filelist");
    UiPumpPosted();
    ASSERT_NE(T(), nullptr);
    EXPECT_EQ(T()->mode, 'B');
    EXPECT_EQ(TaskGetFileName(T()), "a.txt");
}

TEST_F(PopupScreen, EditPopupRunsCutAndTypesOtherCommands) {
    std::string path = Open({"one", "two"});
    VarSet(s, "ZEDIT.POPUP.1", "Cut");
    VarSet(s, "ZEDIT.POPUP.2", "SAVE");
    VarSet(s, "ZEDIT.POPUP.3", "");
    VarSet(s, "ZEDIT.POPUP.4", "RESET");
    for (int n = 5; n <= 24; ++n) VarSet(s, "ZEDIT.POPUP." + std::to_string(n), "");
    // The third command is empty: the box shows the first, the second and the fourth.
    PostLook();
    PostKey(UIK_ESCAPE);
    RightClick(3, 10);
    EXPECT_EQ(BoxRows(4, 5, 10, 9), (std::vector<std::string>{"+-------+", "| Cut   |", "| SAVE  |",
                                                              "| RESET |", "+-------+"}))
        << g_shown;

    // Cut runs as the primary command: the selected line goes.
    Click(3, 8);
    Key(UIK_DOWN, UIM_SHIFT);
    PostKey(UIK_ENTER);
    RightClick(3, 10);
    EXPECT_EQ(Row(3), "000001 two") << ts.LastMessage();

    // SAVE goes into the command field and Enter runs it: the file is saved.
    PostKey(UIK_DOWN);
    PostKey(UIK_ENTER);
    RightClick(3, 10);
    EXPECT_EQ(ts.ReadFile(path), "two\n");

    // A line command acts on the line the popup was opened on.
    VarSet(s, "ZEDIT.POPUP.4", ":R");
    Open({"first", "second", "third"}, "src/three.txt");
    PostKey(UIK_END);
    PostKey(UIK_ENTER);
    RightClick(4, 10);
    EXPECT_EQ(Row(4), "000002 second");
    EXPECT_EQ(Row(5), "000003 second");
}

TEST_F(PopupScreen, ItemsThatDoNotFitAreLeftOut) {
    Open({"one"});
    // 24 commands of 50 characters: 20 of them and the list's end fill the 1,024 bytes.
    auto command = [](int n) {
        std::string text = "VARSET ZPICKED " + std::to_string(n);
        text.resize(50, ' ');
        text.back() = 'x';
        return text;
    };
    for (int n = 1; n <= 24; ++n) VarSet(s, "ZEDIT.POPUP." + std::to_string(n), command(n));
    PostKey(UIK_END);
    PostKey(UIK_ENTER);
    RightClick(3, 10);
    EXPECT_EQ(PanelStateGet(s)->popup.items.size(), 20u);
    EXPECT_EQ(VarGet(s, "ZPICKED"), command(20).substr(15)) << ts.LastMessage();
}

TEST_F(PopupScreen, DialogListPopupTypesTheFirstLetterOfTheChoice) {
    VarSet(s, "MODFILES.LIST.1", "first");
    VarSet(s, "MODFILES.LIST.2", "second");
    VarSet(s, "MODFILES.LIST.0", "2");
    Dlg("modfiles",
        "DIALOG { TITLE=Files }\nOBJ { TYPE=LIST VAR=&List ROW=2 POPUP=Edit,,Browse }\n");
    Command("DIALOG MODFILES");
    const int row = PanelRow(4);  // the second entry
    ASSERT_EQ(Row(row).substr(3), "second");
    PostLook();
    PostKey(UIK_DOWN);
    PostKey(UIK_ENTER);
    RightClick(row, 8);
    // Two items: the empty piece is skipped.
    EXPECT_EQ(BoxRows(row + 1, 4, 8, 10),
              (std::vector<std::string>{"+--------+", "| Edit   |", "| Browse |", "+--------+"}))
        << g_shown;
    EXPECT_EQ(VarGet(s, "ZLISTLCMD.2"), "B");
}

TEST_F(PopupScreen, MenuBarItemsRunTheirOwnEntries) {
    static std::vector<int> pulled;
    pulled.clear();
    PanelStateGet(s)->calls.menuBarPulldown = [](Session*, int id) { pulled.push_back(id); };
    // "Save as" and "Saveas" make one variable name; each item keeps its own entry.
    PopupMenuItemsSet(s, "menubar", {"Save as", "Saveas"}, {7, 9});
    PostKey(UIK_DOWN);
    PostKey(UIK_ENTER);
    PopupMenuTrack(s);
    UiPumpPosted();
    EXPECT_EQ(pulled, std::vector<int>{9});

    // Without ids the item's ZMB. variable names the entry; an empty one says so.
    PopupMenuItemsSet(s, "MENUBAR", {"Save as ...", "Open"});
    VarSet(s, "ZMB.Saveas", "12");
    PostKey(UIK_ENTER);
    PopupMenuTrack(s);
    UiPumpPosted();
    PostKey(UIK_DOWN);
    PostKey(UIK_ENTER);
    PopupMenuTrack(s);
    UiPumpPosted();
    EXPECT_EQ(pulled, (std::vector<int>{9, 12}));
    EXPECT_EQ(ts.LastMessage(), "VEKPOPUP05:  No primary command registered for menu item:  Open");
}

TEST_F(PopupScreen, HistoryPopupsOpenToTheLeftAndAClickChooses) {
    Open({"one"});
    PathHistoryAdd(s, "/tmp/first");
    PathHistoryAdd(s, "/tmp/second");
    VarSet(s, "ZPOPUP.COL", "40");
    VarSet(s, "ZPOPUP.ROW", "6");
    PostLook();
    PostKey(UIK_ESCAPE);
    PopupMenuBuild(s, "pathhistory");
    EXPECT_EQ(BoxRows(7, 4, 26, 15),
              (std::vector<std::string>{"+-------------+", "| /tmp/second |", "| /tmp/first  |",
                                        "+-------------+"}))
        << g_shown;
    // No command for a history popup: a click on an item posts its number and nothing else runs.
    PostClick(9, 30, false);  // the press chooses
    PopupMenuBuild(s, "PATHHISTORY");
    UiMsg m;
    int chosen = 0;
    while (UiPeekMessage(&m)) {
        if (m.code == UI_COMMAND) chosen = m.id;
        UiDispatch(m);
    }
    EXPECT_EQ(chosen, 101);
    EXPECT_TRUE(Messages().empty()) << ts.LastMessage();

    // A kind without a list shows nothing and takes no input.
    PostKey(UIK_ESCAPE);
    PopupMenuBuild(s, "MAINMENU");
    EXPECT_EQ(PanelStateGet(s)->popup.kind, "MAINMENU");
    bool escapeLeft = false;
    while (UiPeekMessage(&m)) escapeLeft = escapeLeft || m.code == UI_KEY;
    EXPECT_TRUE(escapeLeft);
}

TEST_F(PopupScreen, InputFieldPopupEditsTheFieldUnderTheCursor) {
    Open({"one"});
    Field("find one");
    const int row = P()->commandRow;
    PostKey(UIK_DOWN);  // Copy
    PostKey(UIK_ENTER);
    RightClick(row, 20);
    PostKey(UIK_END);  // Delete
    PostKey(UIK_ENTER);
    RightClick(row, 20);
    EXPECT_EQ(PanelGetCommandField(P()), "");
    PostKey(UIK_DOWN);
    PostKey(UIK_DOWN);  // Paste
    PostKey(UIK_ENTER);
    RightClick(row, 16);
    EXPECT_EQ(PanelGetCommandField(P()), "find one");
}

TEST_F(PopupScreen, ChoiceArrowOffersTheChoicesAndSetsTheField) {
    VarSet(s, "MODFILES.STYLE", "ALPHA");
    Dlg("modfiles",
        "DIALOG { TITLE=Pick }\nOBJ { TYPE=INPUT_CHOICE VAR=&Style NAME=Style "
        "CHOICES=\"ALPHA,,BETA,GAMMA\" ROW=2 COL=4 WIDTH=16 }\n");
    Command("DIALOG MODFILES");
    const int row = PanelRow(2);
    int arrow = 0;
    for (int c = 1; c <= P()->columns && !arrow; ++c)
        if (PanelIsChoiceArrowAt(P(), row, c)) arrow = c;
    ASSERT_NE(arrow, 0) << Screen();
    PostLook();
    PostKey(UIK_DOWN);
    PostKey(UIK_ENTER);
    Click(row, arrow);
    UiPumpPosted();
    // The box ends at the arrow's left cell, the empty choice skipped.
    const PanelObject* obj = PanelObjectAt(P(), row, arrow);
    ASSERT_NE(obj, nullptr);
    const int right = obj->column + obj->displayWidth - 3;
    EXPECT_EQ(
        BoxRows(row + 1, 5, right - 8, 9),
        (std::vector<std::string>{"+-------+", "| ALPHA |", "| BETA  |", "| GAMMA |", "+-------+"}))
        << g_shown;
    EXPECT_EQ(PanelObjectGetValue(P(), obj), "BETA");
}

}  // namespace
