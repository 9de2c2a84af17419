// The LIST object of a panel dialog: scrolling by page, half page, count and to the edges, line
// commands typed on one page surviving scrolling and reaching ZLISTLCMD, RESET, the refusals, the
// order SORT gives, and the Up and Down keys and the double click on its rows.
#include "panel/dialog_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session/var.h"
#include "panel/fieldedit.h"
#include "tests/panel/dialog_fixture.h"

namespace {

// Opens a dialog with a LIST on the headless panel, drives it with commands, keys and clicks, and
// reads the outcome from the screen rows and the session's variables. Show stores numbered
// entries, writes a definition that leaves the list ten rows and opens it; Entries then reads
// those rows back, to be compared with what Range builds. The row helpers depend on listRow, so a
// test that does without Show must set it first. Line commands are typed in column 2 and arrive in
// ZLISTLCMD.<n>, where n is the number of the entry and not of the row.
class DialogList : public DialogScreen {
   protected:
    // A dialog "modfiles" whose list shows 10 rows, with n entries e01 .. e<n>.
    void Show(int n, const std::string& extra = "") {
        VarSet(s, "ZSCROLLBAR.V", "FALSE");
        for (int i = 1; i <= n; ++i) {
            char text[16];
            std::snprintf(text, sizeof text, "e%02d", i);
            VarSet(s, "MODFILES.LIST." + std::to_string(i), text);
        }
        // Element 0 holds the count and the entries start at element 1, so this number decides how
        // many of them the list has.
        VarSet(s, "MODFILES.LIST.0", std::to_string(n));
        VarSet(s, "MODFILES.LIST.TOP", "");
        // With 20 body rows this gives 11, and rows 11 to 20 are the ten of the list. The
        // definition asks for one row less because the separator takes the row named by ROW.
        listRow = P()->bodyRows + 1 - 10;  // the row after the separator
        Dlg("modfiles", "DIALOG { TITLE=Files }\nOBJ { TYPE=LIST VAR=&List ROW=" +
                            std::to_string(listRow - 1) + " " + extra + " }\n");
        Command("DIALOG MODFILES");
    }
    // The entries shown, in row order.
    std::vector<std::string> Entries() {
        std::vector<std::string> out;
        // Starts at the list's first row and runs to the end of the body, so the list must be the
        // lowest thing on the screen.
        for (int r = PanelRow(listRow); r <= P()->lastBodyRow; ++r) {
            std::string row = Row(r);
            // The first three columns belong to the line command. A row with nothing after them is
            // past the last entry and is left out, so a short page gives fewer than ten.
            if (row.size() > 3) out.push_back(row.substr(3));
        }
        return out;
    }
    // Both ends are included, and the two-digit form must stay the same as the one Show uses.
    static std::vector<std::string> Range(int from, int to) {
        std::vector<std::string> out;
        for (int i = from; i <= to; ++i) {
            char text[16];
            std::snprintf(text, sizeof text, "e%02d", i);
            out.push_back(text);
        }
        return out;
    }
    // Counted in dialog rows, so it goes through PanelRow before it is used for a click or a read.
    int listRow = 0;
};

// With 25 entries in ten rows, DOWN may leave a short page and stops with entry 25 alone at the
// top, while BOTTOM fills the page and shows 16 to 25. UP H then goes back by half a page, five
// entries. A count beyond the start, such as 100, ends at entry 1.
TEST_F(DialogList, ScrollsByPageHalfPageAndToTheEdges) {
    Show(25);
    EXPECT_EQ(Entries(), Range(1, 10));
    Command("DOWN");
    EXPECT_EQ(Entries(), Range(11, 20));
    Command("DOWN");
    EXPECT_EQ(Entries(), Range(21, 25));
    Command("DOWN");
    EXPECT_EQ(Entries(), Range(25, 25));
    Command("DOWN");
    EXPECT_EQ(Entries(), Range(25, 25));
    Command("BOTTOM");
    EXPECT_EQ(Entries(), Range(16, 25));
    Command("UP H");
    EXPECT_EQ(Entries(), Range(11, 20));
    Command("UP 100");
    EXPECT_EQ(Entries(), Range(1, 10));
    Command("DOWN 3");
    EXPECT_EQ(Entries(), Range(4, 13));
    Command("UP M");
    EXPECT_EQ(Entries(), Range(1, 10));
    EXPECT_TRUE(Messages().empty()) << ts.LastMessage();
    Command("UP XYZ");
    EXPECT_EQ(Messages(), std::vector<std::string>{"DLG330:  UP, invalid parameter 'XYZ'."});
    // A refused parameter leaves the list where it was.
    EXPECT_EQ(Entries(), Range(1, 10));
}

TEST_F(DialogList, BottomWithEveryEntryShownIsIgnored) {
    // Eight entries fit into the ten rows, so there is nothing to scroll to.
    Show(8);
    Command("BOTTOM");
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"DLG320:  All list entries are displayed, BOTTOM ignored."});
    EXPECT_EQ(Entries(), Range(1, 8));
    EXPECT_EQ(P()->scrollBar, nullptr);
}

TEST_F(DialogList, LineCommandSurvivesScrollingAndReachesItsVariable) {
    VarSet(s, "ZLISTLCMD.3", "");
    Show(25);
    Click(PanelRow(listRow + 2), 2);
    Chars("S");
    Command("DOWN");
    Command("UP");
    // The list keeps what was typed for entry 3 while other entries occupy its row, and puts it
    // back when the entry returns.
    EXPECT_EQ(Cells(PanelRow(listRow + 2), 2, 1), "S");
    Command("");  // MODFILES completes with nothing
    EXPECT_EQ(VarGet(s, "ZLISTLCMD.3"), "S");
    // RESET empties the typed commands and their variables.
    Click(PanelRow(listRow + 4), 2);
    Chars("D");
    // At this point the S of entry 3 has been stored by ENTER, while the D of entry 5 is only on
    // the screen; RESET has to clear both.
    Command("RESET");
    EXPECT_EQ(Cells(PanelRow(listRow + 2), 2, 1), " ");
    EXPECT_EQ(Cells(PanelRow(listRow + 4), 2, 1), " ");
    EXPECT_EQ(VarGet(s, "ZLISTLCMD.3"), "");
}

TEST_F(DialogList, CommandsWithoutAListAndLeftRight) {
    Dlg("modhelp", "DIALOG { TITLE=H }\nOBJ { TYPE=STATIC TEXT=x ROW=1 COL=2 }\n");
    Command("DIALOG MODHELP");
    // Seven commands give only five messages: without a list, LEFT and RIGHT are passed over in
    // silence, and they are refused once there is one.
    for (const char* c : {"TOP", "BOTTOM", "UP", "DOWN", "RESET", "LEFT", "RIGHT"}) Command(c);
    EXPECT_EQ(Messages(), (std::vector<std::string>{
                              "DLG360:  TOP only valid with LIST dialog object.",
                              "DLG365:  BOTTOM only valid with LIST dialog object.",
                              "DLG335:  UP only valid with LIST dialog object.",
                              "DLG345:  DOWN only valid with LIST dialog object.",
                              "DLG325:  RESET only valid with LIST dialog object.",
                          }));
    ts.ClearMessages();
    Show(3);
    Command("LEFT");
    Command("RIGHT");
    EXPECT_EQ(Messages(), (std::vector<std::string>{
                              "DLG350:  LEFT not supported in LIST dialog object.",
                              "DLG355:  RIGHT not supported in LIST dialog object.",
                          }));
}

TEST_F(DialogList, SortIsStableAtEveryShow) {
    VarSet(s, "MODFILES.LIST.1", "b");
    VarSet(s, "MODFILES.LIST.2", "A");
    VarSet(s, "MODFILES.LIST.3", "a");
    VarSet(s, "MODFILES.LIST.0", "3");
    // Show is not used here, so the row is set by hand: ROW=2 goes to the separator and the list
    // starts at 3.
    listRow = 3;
    Dlg("modfiles", "DIALOG { TITLE=Files }\nOBJ { TYPE=LIST VAR=&List ROW=2 SORT=YES }\n");
    Command("DIALOG MODFILES");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"A", "a", "b"}));
    // Showing the dialog again sorts again, and the order must not change.
    Command("DIALOG MODFILES");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"A", "a", "b"}));
}

TEST_F(DialogList, EmptyListSaysSo) {
    // A count of 0 is reported when the dialog is shown, before any command is given.
    Show(0);
    EXPECT_EQ(Messages(), std::vector<std::string>{"DLG315:  List is empty."});
    EXPECT_TRUE(Entries().empty());
}

TEST_F(DialogList, KeysAtTheEdgesScrollByOne) {
    Show(25);
    // The last body row holds the tenth entry, so Down has no row left to go to and moves the list
    // instead.
    Click(P()->lastBodyRow, 2);
    Key(UIK_DOWN);
    EXPECT_EQ(Entries(), Range(2, 11));
    Click(PanelRow(listRow), 2);
    Key(UIK_UP);
    EXPECT_EQ(Entries(), Range(1, 10));
    Key(UIK_UP);  // at the top: the cursor moves instead
    EXPECT_EQ(Entries(), Range(1, 10));
    EXPECT_EQ(P()->cursorRow, PanelRow(listRow) - 1);
}

TEST_F(DialogList, DoubleClickSelectsTheEntry) {
    Show(5);
    // Column 6 lies within the entry's text. The variable is filled by the click itself, with no
    // ENTER after it.
    Mouse(PanelRow(listRow + 1), 6, 1, 2);
    EXPECT_EQ(VarGet(s, "ZLISTLCMD.2"), "S");
}

TEST_F(DialogList, DownCursorBringsTheCursorsEntryToTheTop) {
    Show(25);
    Click(PanelRow(listRow + 4), 6);
    Field("DOWN CURSOR");
    // The cursor has to be on entry 5 when Enter is pressed, as its row is the parameter; it is
    // therefore placed after the command has been filled in.
    PanelSetCursor(P(), PanelRow(listRow + 4), 6);
    PanelEnter(P());
    EXPECT_EQ(Entries(), Range(5, 14));
}

}  // namespace
