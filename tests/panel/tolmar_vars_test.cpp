// The variables of a character screen: VARS lists every variable that holds a value, its line
// commands clear or edit one, VARNEW makes one and VARFIND puts one at the top of the list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/session/frame.h"
#include "core/session/var.h"
#include "tests/panel/propsheet_fixture.h"

namespace {

// Drives the variable list and its find, edit and new dialogs, checking the rows, the scroll
// position and the variables themselves. Each test starts with VARS open and three neighbouring
// variables set. Rows count from 1, while Vars.List.Top holds the number of rows scrolled off
// above, so the first row shown is Top() + 1. The session has other variables too, so rows are
// found by name with ListIndex and not by fixed numbers. Tests that give line commands call Find
// first, which scrolls the wanted names to the top.
class Variables : public ListDialogScreen {
   protected:
    void SetUp() override {
        ListDialogScreen::SetUp();
        VarSet(s, "AAVAR", "a  b  c");
        VarSet(s, "AAVAR2", "two");
        // Marks AAVAR2 alone of the three as persistent, so that the list has both a YES and a NO
        // to show.
        VarDeclare(s, "AAVAR2", true);
        VarSet(s, "AAVAR3", "three");
        Open({"one"});
        Command("DIALOG VARS");
        ts.ClearMessages();
    }
    // The list row of the variable (from 1); 0 when it is not listed.
    int ListIndex(const std::string& name) {
        const int n = std::atoi(VarGet(s, "Vars.List.0").c_str());
        // The blank after the name keeps AAVAR from matching the row of AAVAR2. It is there for
        // the longest name as well, since four blanks follow the name column.
        for (int i = 1; i <= n; ++i)
            if (VarGet(s, "Vars.List." + std::to_string(i)).rfind(name + " ", 0) == 0) return i;
        return 0;
    }
    int Top() { return std::atoi(VarGet(s, "Vars.List.Top").c_str()); }
    // Leaves the list scrolled to the first name that starts with the text, in either case. A
    // failed ASSERT returns from this helper only, and the calling test goes on.
    void Find(const std::string& text) {
        Command("DIALOG VARFIND");
        ASSERT_EQ(TopName(), "VARFIND");
        TypeAfter("Find:", text);
        Command("");
    }
};

TEST_F(Variables, RowsShowNamePersistAndValueUnderTheirHeader) {
    ASSERT_EQ(TopName(), "VARS");
    // The name column is as wide as the longest name. AAVAR2 exists, so the width is at least 6
    // and the subtractions below cannot wrap round.
    const size_t width = static_cast<size_t>(VarLongestName(s));
    const int a = ListIndex("AAVAR");
    ASSERT_GT(a, 0);
    EXPECT_EQ(VarGet(s, "Vars.List." + std::to_string(a)),
              "AAVAR" + std::string(width - 5, ' ') + "    NO     a  b  c");
    // Rows are sorted by name, so AAVAR2 follows AAVAR directly.
    EXPECT_EQ(VarGet(s, "Vars.List." + std::to_string(a + 1)),
              "AAVAR2" + std::string(width - 6, ' ') + "    YES    two");
    EXPECT_EQ(VarGet(s, "Vars.Header"),
              "  Name" + std::string(width - 4, ' ') + "  Persist  Value");
    // The list's own variables and variables without a value are left out.
    VarSet(s, "VarEdit.Name", "X");
    VarSet(s, "EMPTYVAR", "");
    Command("DIALOG VARS");
    EXPECT_EQ(ListIndex("VAREDIT.NAME"), 0);
    EXPECT_EQ(ListIndex("VARS.HEADER"), 0);
    EXPECT_EQ(ListIndex("EMPTYVAR"), 0);
}

TEST_F(Variables, FindPutsTheFirstMatchingVariableOnTop) {
    Find("zp");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    ASSERT_EQ(TopName(), "VARS");
    const std::string top = VarGet(s, "Vars.List." + std::to_string(Top() + 1));
    EXPECT_EQ(top.substr(0, 2), "ZP");
    // The row just above the top must not start with ZP, or the top row would not be the first
    // match.
    EXPECT_EQ(VarGet(s, "Vars.List." + std::to_string(Top())).substr(0, 2) == "ZP", false);
    EXPECT_NE(RowOf(top.substr(0, top.find(' '))), 0) << Screen();

    struct Case {
        const char* text;
        const char* message;
    };
    for (const Case& c : {Case{"", "DLGVARS20:  FIND requires variable name."},
                          Case{"qq", "DLGVARS15:  Variable 'QQ' not found."}}) {
        SCOPED_TRACE(c.message);
        ts.ClearMessages();
        // The search for "zp" has already scrolled the list away from its start, so an unchanged
        // position shows that a refused search does not move it.
        const int before = Top();
        Find(c.text);
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(TopName(), "VARS");
        EXPECT_EQ(FramesNamed("VARS"), 1);
        EXPECT_EQ(Top(), before);
    }
}

TEST_F(Variables, DeleteClearsEachVariableAndTheListComesBackOnceWithoutThem) {
    Find("AAVAR");
    LineCommands({{"AAVAR", "d"}, {"AAVAR3", "d"}});
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(VarGet(s, "AAVAR"), "");
    EXPECT_EQ(VarGet(s, "AAVAR3"), "");
    // AAVAR2 stood between the two cleared rows and must keep its value.
    EXPECT_EQ(VarGet(s, "AAVAR2"), "two");
    ASSERT_EQ(TopName(), "VARS");
    EXPECT_EQ(FramesNamed("VARS"), 1);
    EXPECT_EQ(ListIndex("AAVAR"), 0);
    EXPECT_EQ(ListIndex("AAVAR3"), 0);
    EXPECT_EQ(RowOf("AAVAR"), 0) << Screen();
}

TEST_F(Variables, ClearingTheLastRowShownLeavesTheListOnItsNewLastRow) {
    // Set after the list was opened, so Find has to build the list anew to reach it.
    VarSet(s, "ZZZZLAST", "x");
    Find("ZZZZ");
    const int n = std::atoi(VarGet(s, "Vars.List.0").c_str());
    ASSERT_EQ(Top() + 1, n);
    LineCommands({{"ZZZZLAST", "d"}});
    EXPECT_EQ(VarGet(s, "Vars.List.0"), std::to_string(n - 1));
    // The top must step back with the shorter list: with 40 rows Top() was 39 and becomes 38,
    // showing row 39. Left at 39 it would be past the end.
    EXPECT_EQ(Top() + 1, n - 1);
    const std::string last = VarGet(s, "Vars.List." + std::to_string(n - 1));
    EXPECT_NE(RowOf(last.substr(0, last.find(' '))), 0) << Screen();
}

TEST_F(Variables, EditKeepsTheBlanksOfTheValueAndStoresTheFlag) {
    // Both letters open the same dialog; cancelling returns to the list for the next pass.
    for (const char* command : {"e", "s"}) {
        SCOPED_TRACE(command);
        Find("AAVAR");
        LineCommands({{"AAVAR", command}});
        ASSERT_EQ(TopName(), "VAREDIT");
        EXPECT_EQ(VarGet(s, "VarEdit.Name"), "AAVAR");
        EXPECT_EQ(VarGet(s, "VarEdit.Persist"), "FALSE");
        EXPECT_EQ(VarGet(s, "VarEdit.Value"), "a  b  c");
        Command("CANCEL");
        ASSERT_EQ(TopName(), "VARS");
    }
    LineCommands({{"AAVAR2", "e"}});
    EXPECT_EQ(VarGet(s, "VarEdit.Persist"), "TRUE");
    TypeAfter("Value:", "new  value");
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(TopName(), "VARS");
    EXPECT_EQ(VarGet(s, "AAVAR2"), "new  value");
    // The value was replaced through the dialog, and the flag shown there has to survive the save.
    EXPECT_TRUE(VarLocate(s, "AAVAR2")->persist);
}

TEST_F(Variables, AValueLongerThanTheEditFieldIsNotOfferedForEditing) {
    VarSet(s, "AAVAR3", std::string(300, 'x'));
    Find("AAVAR");
    LineCommands({{"AAVAR3", "e"}});
    EXPECT_EQ(Messages(), std::vector<std::string>{"DLGVARS45:  Value of 'AAVAR3' is longer than "
                                                   "255 characters and cannot be edited."});
    EXPECT_EQ(TopName(), "VARS");
    // The refused value is still whole, with none of its 300 characters cut to fit the field.
    EXPECT_EQ(VarGet(s, "AAVAR3"), std::string(300, 'x'));
}

TEST_F(Variables, NewMakesAVariableAndAnEmptyNameIsRefused) {
    Command("DIALOG VARNEW");
    ASSERT_EQ(TopName(), "VAREDIT");
    EXPECT_EQ(VarGet(s, "VarEdit.Persist"), "FALSE");
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{"DLGVARS10:  VAR name must be specified."});
    // Unlike a refused user command, an empty name closes the dialog, so VARNEW is given again
    // below.
    EXPECT_EQ(TopName(), "VARS");
    ts.ClearMessages();
    Command("DIALOG VARNEW");
    TypeAfter("Name:", "newvar");
    TypeAfter("Value:", "v 1");
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(TopName(), "VARS");
    EXPECT_EQ(VarGet(s, "NEWVAR"), "v 1");
    EXPECT_GT(ListIndex("NEWVAR"), 0);
}

TEST_F(Variables, AnUnknownCommandPutsItsRowOnTopAndStops) {
    Find("AAVAR");
    // The rows act from the top: AAVAR is cleared, 'y' stops the work, and the delete of AAVAR3 is
    // never reached.
    LineCommands({{"AAVAR", "d"}, {"AAVAR2", "y"}, {"AAVAR3", "d"}});
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"DLGVARS5:  'Y' line command not supported in this list"});
    EXPECT_EQ(VarGet(s, "AAVAR"), "");
    EXPECT_EQ(VarGet(s, "AAVAR3"), "three");
    ASSERT_EQ(TopName(), "VARS");
    EXPECT_EQ(FramesNamed("VARS"), 1);
    // Clearing AAVAR moved AAVAR2 up by one, so the top must follow its new row and not the one
    // where the command was typed.
    EXPECT_EQ(Top() + 1, ListIndex("AAVAR2"));
    ts.ClearMessages();
    // Without a clear before it, the row itself goes to the top.
    Find("AAVAR3");
    // Moves AAVAR3 to the second row shown; if it were on top already, the last check would prove
    // nothing.
    Command("UP 1");
    ASSERT_EQ(Top() + 2, ListIndex("AAVAR3"));
    LineCommands({{"AAVAR3", "y"}});
    EXPECT_EQ(Top() + 1, ListIndex("AAVAR3"));
}

}  // namespace
