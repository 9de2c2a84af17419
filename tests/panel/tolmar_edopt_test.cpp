// The Tolmar editor options: EDITOPTIONS lists the 31 rows; a row edited in the list is stored
// in its variable and OptionsEditor.txt at once; the popup commands are one row over twelve
// numbered variables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session/frame.h"
#include "core/session/options.h"
#include "core/session/optkeys.h"
#include "core/session/propsheet.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/dialog_edopt.h"
#include "panel/fieldedit.h"
#include "panel/profile.h"
#include "tests/panel/propsheet_fixture.h"

namespace {

// Options are changed through the list and its edit dialogs, then looked up in the three places a
// change must reach: the session variable, the text of OptionsEditor.txt and, for one option, the
// profile state. The popup commands are also tested below the dialogs, first splitting a text into
// the numbered variables and then building the list row from them. Set-up reads the options and
// then forces the write lock and the virtual load to FALSE, because these two depend on each other
// and the tests need a known start.
class EditOptions : public ListDialogScreen {
   protected:
    void SetUp() override {
        ListDialogScreen::SetUp();
        Open({"one"});
        OptionsEditorRead(s);
        VarSet(s, "ZEDIT.WRITELOCK", "FALSE");
        VarSet(s, "ZEDIT.VIRTUALLOAD", "FALSE");
        ts.ClearMessages();
    }
    // EDITOPTIONS, then the property's edit dialog through its line command.
    void Edit(const std::string& name) {
        Command("EDITOPTIONS");
        ASSERT_EQ(TopName(), "PSLIST") << Screen();
        // The list is longer than the screen, so it is scrolled up to three times and stops as
        // soon as the row is in sight.
        for (int pass = 0; pass < 3 && !RowOf(name); ++pass) Command("DOWN");
        LineCommands({{name, "e"}});
    }
    std::string OptionsFile() { return ts.ReadFile(OptionsUserFilePath(s, "OptionsEditor.txt")); }
    // Empty entries are dropped at the end only; one between two items stays, since it still takes
    // up a number.
    std::vector<std::string> Popups() {
        std::vector<std::string> out;
        for (int n = 1; n <= 12; ++n) out.push_back(VarGet(s, "ZEDIT.POPUP." + std::to_string(n)));
        while (!out.empty() && out.back().empty()) out.pop_back();
        return out;
    }
};

TEST_F(EditOptions, ListsThe31RowsInTheirOrder) {
    Command("EDITOPTIONS");
    ASSERT_EQ(TopName(), "PSLIST");
    EXPECT_EQ(VarGet(s, "ZPROPSHEETTITLE"), "Editor Options (dbl-click to select)");
    EXPECT_EQ(VarGet(s, "PsList.List.0"), "31");
    EXPECT_EQ(VarGet(s, "PsList.List.3"),
              "PopupCommands              Cut,Copy,Paste,Delete,:I,:TS,:TJ");
    // Only the name is compared here, 13 characters of it, so the option's value is left open.
    EXPECT_EQ(VarGet(s, "PsList.List.25").substr(0, 13), "DblClickMacro");
    EXPECT_EQ(VarGet(s, "PsList.List.31").substr(0, 15), "EditVirtualLoad");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
}

TEST_F(EditOptions, TheWriteLockCarriesTheVirtualLoadAndIsWritten) {
    Edit("EditWriteLock");
    ASSERT_EQ(TopName(), "PSBOOL");
    Answer("TRUE");
    EXPECT_EQ(TopName(), "PSLIST");
    EXPECT_EQ(VarGet(s, "ZEDIT.WRITELOCK"), "TRUE");
    // Turning the lock on turns the virtual load on with it, and both lines reach the file
    // although just one row was edited.
    EXPECT_EQ(VarGet(s, "ZEDIT.VIRTUALLOAD"), "TRUE");
    const std::string file = OptionsFile();
    EXPECT_NE(file.find("EditWriteLock TRUE\n"), std::string::npos) << file;
    EXPECT_NE(file.find("EditVirtualLoad TRUE\n"), std::string::npos) << file;
}

TEST_F(EditOptions, TheVirtualLoadStaysFalseWithoutTheLock) {
    Edit("EditVirtualLoad");
    Answer("TRUE");
    // The lock is FALSE from set-up, so the TRUE answered is turned back, in the variable and in
    // the file alike.
    EXPECT_EQ(VarGet(s, "ZEDIT.VIRTUALLOAD"), "FALSE");
    EXPECT_NE(OptionsFile().find("EditVirtualLoad FALSE\n"), std::string::npos);
}

TEST_F(EditOptions, NoMatchOnFileProfIsStoredUpperCase) {
    Edit("NoMatchOnFileProf");
    ASSERT_EQ(TopName(), "PSSTRING");
    Answer("prompt");
    EXPECT_EQ(VarGet(s, "ZEDIT.NOMATCHONFILEPROF"), "PROMPT");
    EXPECT_NE(OptionsFile().find("NoMatchOnFileProf PROMPT\n"), std::string::npos);
}

TEST_F(EditOptions, ArrowKeyModeReachesTheSession) {
    Edit("ArrowKeyMode");
    ASSERT_EQ(TopName(), "PSCHOICE");
    Answer("windows");
    // The answer is matched without regard to case and stored in the option's own spelling; the
    // session keeps its first letter.
    EXPECT_EQ(VarGet(s, "ZEDIT.ARROWKEYMODE"), "Windows");
    EXPECT_EQ(PanelProfileState(s)->arrowKeyMode, 'W');
}

TEST_F(EditOptions, PopupCommandsAreSplitAndSaidToWaitForTheNextRun) {
    Edit("PopupCommands");
    ASSERT_EQ(TopName(), "PSSTRING");
    Answer("Cut,Copy,\"Find ABC\",:I");
    EXPECT_EQ(
        Messages(),
        std::vector<std::string>{
            "DLGEDITOR5:  Modified edit popup commands do not take effect until VEK terminates."});
    // Four items replace the seven defaults, so the variables from 5 on must have been emptied as
    // well.
    EXPECT_EQ(Popups(), (std::vector<std::string>{"Cut", "Copy", "Find ABC", ":I"}));
    EXPECT_EQ(VarGet(s, "PsList.List.3"), "PopupCommands              Cut,Copy,\"Find ABC\",:I");
    EXPECT_NE(OptionsFile().find("PopupCommands Cut,Copy,\"Find ABC\",:I\n"), std::string::npos);
}

// The popup commands' text split into the numbered variables, and the row built back from them.
TEST_F(EditOptions, PopupTextsSplitAndJoin) {
    // Blanks and commas both separate, and runs of them make no empty items. An open quote runs to
    // the end of the text, so "B C,D" stays one item. A thirteenth item is dropped. A quoted empty
    // item keeps its number, but the row ends before it, which is why A, "", B is shown as "A".
    const struct {
        std::string text;
        std::vector<std::string> items;
        std::string row;
    } cases[] = {
        {"Cut,Copy,\"Find ABC\",:I", {"Cut", "Copy", "Find ABC", ":I"}, "Cut,Copy,\"Find ABC\",:I"},
        {"A B", {"A", "B"}, "A,B"},
        {",, A,,B ", {"A", "B"}, "A,B"},
        {"A,\"B C,D", {"A", "B C,D"}, "A,\"B C,D\""},
        {"1,2,3,4,5,6,7,8,9,10,11,12,13",
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"},
         "1,2,3,4,5,6,7,8,9,10,11,12"},
        {"A,\"\",B", {"A", "", "B"}, "A"},
        {"", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        PanelEdOptPopupSet(s, c.text);
        EXPECT_EQ(VarGet(s, "ZEDIT.POPUP.RAW"), c.text);
        std::vector<std::string> items;
        for (int n = 1; n <= 12; ++n)
            items.push_back(VarGet(s, "ZEDIT.POPUP." + std::to_string(n)));
        // All twelve variables are read; the list is cut to the expected length for the
        // comparison, and the loop after it checks that the rest are empty.
        items.resize(c.items.size());
        EXPECT_EQ(items, c.items);
        for (size_t n = c.items.size() + 1; n <= 12; ++n)
            EXPECT_EQ(VarGet(s, "ZEDIT.POPUP." + std::to_string(n)), "");
        // A new sheet for each case makes the last item the row just added.
        PropSheetMake(s, "T", "TEST");
        ASSERT_EQ(PanelEdOptPopupRowAdd(s), 0);
        EXPECT_EQ(PropSheetCurrent(s)->items.back().value, c.row);
    }
    EXPECT_EQ(Messages(), std::vector<std::string>{});
}

TEST_F(EditOptions, WithoutAPopupCommandsLineTheSevenDefaultsHold) {
    // The name is cut down to the part below the test root, because WriteFile takes relative
    // names. The new text replaces the file and holds another option only, so the read that
    // follows finds no popup line.
    ts.WriteFile(OptionsUserFilePath(s, "OptionsEditor.txt").substr(ts.root().size() + 1),
                 "FindGlobal TRUE\n");
    OptionsEditorRead(s);
    EXPECT_EQ(Popups(),
              (std::vector<std::string>{"Cut", "Copy", "Paste", "Delete", ":I", ":TS", ":TJ"}));
}

TEST_F(EditOptions, PopupItemsAndRowsTooLongAreRefused) {
    PanelEdOptPopupSet(s, "A," + std::string(256, 'x') + ",B");
    // The item of 256 characters is left out with one message and the next one moves up, so B gets
    // number 2.
    EXPECT_EQ(Popups(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Messages().size(), 1u);
    ts.ClearMessages();
    // Twelve items of 40 characters join to more than 255.
    std::string text;
    for (int n = 0; n < 12; ++n) text += std::string(40, static_cast<char>('a' + n)) + ",";
    // Each item is short enough to be stored, so there is no message yet. Joined they have 12 * 40
    // + 11 = 491 characters, and only building the row fails.
    PanelEdOptPopupSet(s, text);
    PropSheetMake(s, "T", "TEST");
    EXPECT_EQ(PanelEdOptPopupRowAdd(s), -1);
    EXPECT_EQ(Messages(),
              std::vector<std::string>{
                  "DLGEDITOR15:  Edit popup commands longer than 255 characters in all."});
}

TEST_F(EditOptions, APopupRowTooLongForTheListIsLeftOutAndTheRestShows) {
    // 96 characters: "aaa...a,b"
    PanelEdOptPopupSet(s, std::string(94, 'a') + ",b");
    Command("EDITOPTIONS");
    EXPECT_EQ(Messages(), std::vector<std::string>{"PROPSHEET10:  PropertyAdd: value too long: " +
                                                   std::string(94, 'a') + ",b"});
    EXPECT_EQ(TopName(), "PSLIST");
    // One of the 31 rows is missing, and the next option has moved up to third place.
    EXPECT_EQ(VarGet(s, "PsList.List.0"), "30");
    EXPECT_EQ(VarGet(s, "PsList.List.3").substr(0, 18), "ScrollModeVertical");
}

}  // namespace
