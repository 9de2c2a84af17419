// The Tolmar edition's own Options files read at start-up: the menu bar and its buttons on row 1,
// the display options.
#include "panel/options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/fixedrows.h"
#include "panel/panel.h"
#include "panel/panelstate.h"
#include "tests/support/harness.h"

namespace {

// Checks how a session's option files become a parsed menu bar and session variables, and how the
// variables are written back. A test writes files under rw/System/tester of the test session's
// root, calls a reader or writer, then looks at the bar, the row 1 objects, the variables, the
// file text or the messages. All of that state hangs on the fixture's one session, so order
// matters: a file must exist before its reader runs, and the bar must be read before Buttons
// builds a Panel from it.
class PanelOptionsTest : public ::testing::Test {
   protected:
    void SetUp() override {
        s = t.session();
        // No install folder: only the files a test writes are found.
        s->installFolder = t.root() + "/install";
    }
    void Write(const std::string& name, const std::string& text) {
        t.WriteFile("rw/System/tester/" + name, text);
    }
    // The menu-bar buttons of an 80-column Panel in menu style ModernH.
    std::vector<std::string> Buttons() {
        PanelDisplayOptionsDefaults(s);
        // Set before PanelNew, because the row 1 objects listed below are already in place when
        // that call returns.
        PanelStateGet(s)->menuBarShown = true;
        Panel* p = PanelNew(s, 24, 80);
        std::vector<std::string> out;
        // rowObjects is indexed by the screen's row number, so 1 is the top row. Each object
        // becomes "value|command|column,width" with the value cut to 8 characters; the long blank
        // filler therefore reads as eight blanks, as in "        ||14,66".
        for (const auto& obj : p->rowObjects[1])
            out.push_back(obj->value.substr(0, 8) + "|" + obj->command + "|" +
                          std::to_string(obj->column) + "," + std::to_string(obj->displayWidth));
        return out;
    }
    TestSession t;
    Session* s = nullptr;
};

}  // namespace

TEST_F(PanelOptionsTest, MenuBarEntriesBecomeButtonsOfRowOne) {
    // Covers the freedoms of the syntax: two items on one line, a quoted name with a blank,
    // keywords in lower case, and a MENU that follows an item and so becomes that item's submenu.
    Write("OptionsMenuBar.txt",
          "MENU\n"
          "  MENUITEM NAME=File ID=7\n"
          "  MENU\n"
          "    MENUITEM NAME=\"Save As\" PCMD=\"DIALOG SAVEAS\"  MENUITEM NAME=Exit PCMD=EXIT\n"
          "  MENUEND\n"
          "  menuitem name=Help pcmd=HELP\n"
          "MENUEND\n");
    OptionsMenuBarRead(s);
    EXPECT_TRUE(t.Messages().empty()) << t.LastMessage();
    const MenuBarMenu* bar = PanelMenuBar(s);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->items.size(), 2u);
    const MenuBarItem& file = bar->items[0];
    EXPECT_EQ(file.id, 1);  // numbered in file order, whatever ID says
    ASSERT_NE(file.submenu, nullptr);
    ASSERT_EQ(file.submenu->items.size(), 2u);
    EXPECT_EQ(file.submenu->items[0].name, "Save As");
    EXPECT_EQ(file.submenu->items[0].command, "DIALOG SAVEAS");
    // Ids run through the nested menu as well: File 1, Save As 2, Exit 3, Help 4. The position
    // starts again in each menu, so Exit is 2 there.
    EXPECT_EQ(file.submenu->items[1].id, 3);
    EXPECT_EQ(file.submenu->items[1].position, 2);
    EXPECT_EQ(bar->items[1].id, 4);
    EXPECT_EQ(bar->items[1].command, "HELP");

    // A button is its name with a blank on each side and starts where the one before it ends: 2 +
    // 6 = 8, then 8 + 6 = 14. The filler takes 80 - 14 = 66 cells, up to column 79. The command
    // carries the entry's id, which is why Help has 4 and not 2.
    EXPECT_EQ(Buttons(), (std::vector<std::string>{" File |MENUBARBTN1|2,6",
                                                   " Help |MENUBARBTN4|8,6", "        ||14,66"}));
}

TEST_F(PanelOptionsTest, NoMenuBarFileLeavesOnlyTheFiller) {
    OptionsMenuBarRead(s);
    // Without a file the bar is a null pointer, not an empty menu, so callers have to test for it.
    EXPECT_EQ(PanelMenuBar(s), nullptr);
    EXPECT_EQ(Buttons(), std::vector<std::string>{"        ||2,78"});
    EXPECT_TRUE(t.Messages().empty());
}

TEST_F(PanelOptionsTest, ShippedMenuBarIsReadWithoutComplaint) {
    // Replaces the empty install folder of SetUp. The user's folder holds no menu bar file in this
    // test, so the reader falls back to the one installed beside the binaries.
    s->installFolder = std::string(VEK_BIN_DIR) + "/../share/vek/Tolmar";
    OptionsMenuBarRead(s);
    EXPECT_TRUE(t.Messages().empty()) << t.LastMessage();
    ASSERT_NE(PanelMenuBar(s), nullptr);
    // Only the first button is pinned; entries after it can change without failing this test.
    EXPECT_EQ(Buttons().front(), " File |MENUBARBTN1|2,6");
}

TEST_F(PanelOptionsTest, BadMenuBarLinesStopReadingAndLeaveNoBar) {
    struct Case {
        std::string text;
        std::string message;
    };
    // Each message quotes the line from the offending keyword to its end, so "ID=1a NAME=B" keeps
    // the name. In the case with two PCMDs the first one completes the item, and the second is
    // then reported as standing before any MENUITEM.
    const Case cases[] = {
        {"MENUITEM NAME=A PCMD=X\n",
         "OptMenuReadxx:  Menu definition, MENUITEM before MENU:\n\nMENUITEM NAME=A PCMD=X"},
        {"MENU\nNAME=A\n", "OptMenuReadxx:  NAME specified before MENUITEM:\n\nNAME=A"},
        {"MENU\nID=3\n", "OptMenuReadxx:  ID specified before MENUITEM:\n\nID=3"},
        {"MENU\nMENUITEM ID=1a NAME=B\n", "OptMenuReadxx:  ID is not integer:\n\nID=1a NAME=B"},
        {"MENU MENUITEM NAME=A PCMD=X PCMD=Y\n",
         "OptMenuReadxx:  PCMD specified before MENUITEM:\n\nPCMD=Y"},
        {"MENU\nMENUITEM NAME=A TITLE=B\n",
         "OptMenuReadxx:  Menu definition, unknown keyword:\n\nTITLE=B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The session is shared by all cases, and the exact comparison below allows one message
        // only.
        t.ClearMessages();
        Write("OptionsMenuBar.txt", c.text);
        OptionsMenuBarRead(s);
        EXPECT_EQ(PanelMenuBar(s), nullptr);
        EXPECT_EQ(t.Messages(), std::vector<std::string>{c.message});
    }
}

TEST_F(PanelOptionsTest, LongNamesAndCommandsAreCut) {
    // The whole menu stands on one line and has no MENUEND; the reader still delivers a bar.
    Write("OptionsMenuBar.txt",
          "MENU MENUITEM NAME=" + std::string(40, 'n') + " PCMD=" + std::string(70, 'c') + "\n");
    OptionsMenuBarRead(s);
    ASSERT_NE(PanelMenuBar(s), nullptr);
    // The front of the text is kept: 31 of the 40 characters of the name, 63 of the 70 of the
    // command.
    EXPECT_EQ(PanelMenuBar(s)->items[0].name, std::string(31, 'n'));
    EXPECT_EQ(PanelMenuBar(s)->items[0].command, std::string(63, 'c'));
}

TEST_F(PanelOptionsTest, MenuBarTooLongForTheRowLeavesNoRoomForTheFiller) {
    std::string text = "MENU\n";
    // Six letters and two blanks make 8 cells, so entry i starts at column 2 + 8 * i, the last one
    // at 74.
    for (int i = 0; i < 10; ++i) text += "MENUITEM NAME=Entry" + std::to_string(i) + " PCMD=X\n";
    Write("OptionsMenuBar.txt", text);
    OptionsMenuBarRead(s);
    std::vector<std::string> buttons = Buttons();
    // Ten entries of 8 cells run to column 81; the painter shows what fits, the filler is refused.
    ASSERT_EQ(buttons.size(), 10u);
    EXPECT_EQ(buttons[9], " Entry9 |MENUBARBTN10|74,8");
    // The filler would get 80 - 82 = -2 cells. The refusal is reported and the object is not
    // added, hence ten buttons above and not eleven.
    EXPECT_EQ(t.Messages(), std::vector<std::string>{
                                "DLM30:  DLMAddObj: BUTTON object at row 1, col 82, display width "
                                "-2, must be between 1 and 255."});
}

TEST_F(PanelOptionsTest, DisplayOptionsFromTheirFileWithDefaultsForTheRest) {
    // Keys match in any case; the file sets just two of them, so the other values checked below
    // are defaults.
    Write("OptionsDisplay.txt", "cursorinsert Block\nFIELDEFFECT None\n");
    OptionsDisplayRead(s);
    EXPECT_EQ(VarGet(s, "ZCURSOR.INSERT"), "Block");
    EXPECT_EQ(VarGet(s, "ZCURSOR.OVERTYPE"), "HorizBar");
    EXPECT_EQ(VarGet(s, "ZPCMDLBL"), "COMMAND");
    EXPECT_EQ(VarGet(s, "ZCLOSEBTN"), "FALSE");
    EXPECT_EQ(PanelStateGet(s)->insertCaret, 'B');
    EXPECT_EQ(PanelSessionFieldEffectMargin(s), 0);

    // The writer takes its values from the variables, so this change reaches the file without
    // another read.
    VarSet(s, "ZCLOSEBTN", "TRUE");
    OptionsDisplayWrite(s);
    // The file is written whole, with the keys in a fixed order and spelling, including those the
    // file read before did not mention.
    EXPECT_EQ(t.ReadFile(t.root() + "/rw/System/tester/OptionsDisplay.txt"),
              "FieldEffect None\nOutlineColor Gray\nCursorInsert Block\nCursorOvertype HorizBar\n"
              "PcmdLbl COMMAND\nPcmdLblSuffix TRUE\nHistoryBtn FALSE\nEnterBtn FALSE\n"
              "CloseBtn TRUE\nScrollBarV TRUE\n");
}

TEST_F(PanelOptionsTest, FileListOptionsRoundTripWithDefaultsAndTheTwoSetAtEveryStart) {
    Write("OptionsFileList.txt",
          "dirmask *.c\nKEEPVISIBLE TRUE\nConfirmDelete FALSE\nAttrHidden MustBeOff\n"
          "Recurs TRUE\nOpenWith View\n");
    // Both start away from the values expected below, so the check proves that the read itself
    // resets them, against the file's TRUE and View too.
    VarSet(s, "ZFLOPTION.RECURS", "TRUE");
    VarSet(s, "ZFLOPTION.OPENWITH", "Browse");
    PanelOptionsFileListRead(s);
    EXPECT_TRUE(t.Messages().empty()) << t.LastMessage();
    EXPECT_EQ(VarGet(s, "ZFLOPTION.DIRMASK"), "*.c");
    EXPECT_EQ(VarGet(s, "ZFLOPTION.KEEPVISIBLE"), "TRUE");
    EXPECT_EQ(VarGet(s, "ZFLOPTION.CONFIRMDELETE"), "FALSE");
    EXPECT_EQ(VarGet(s, "ZFLOPTION.ATTR.HIDDEN"), "MustBeOff");
    EXPECT_EQ(VarGet(s, "ZFLOPTION.MAXENTRIES"), "30000");
    EXPECT_EQ(VarGet(s, "ZFLOPTION.VSCROLL"), "PAGE");
    // Neither is kept in the file, whatever it holds.
    EXPECT_EQ(VarGet(s, "ZFLOPTION.OPENWITH"), "Edit");
    EXPECT_EQ(VarGet(s, "ZFLOPTION.RECURS"), "FALSE");

    VarSet(s, "ZFLOPTION.SHOW.DIRS", "FALSE");
    PanelOptionsFileListWrite(s);
    // Recurs and OpenWith, present in the file read above, are gone after the write.
    EXPECT_EQ(t.ReadFile(t.root() + "/rw/System/tester/OptionsFileList.txt"),
              "DirMask *.c\nVscroll PAGE\nMaxEntries 30000\nShowFiles TRUE\nShowDirs FALSE\n"
              "ShowFieldSize TRUE\nShowFieldDate TRUE\nShowFieldAttr TRUE\nShowFieldAction TRUE\n"
              "KeepVisible TRUE\nRefresh TRUE\nConfirmDelete FALSE\nAttrArchive Ignore\n"
              "AttrReadOnly Ignore\nAttrSystem Ignore\nAttrHidden MustBeOff\n");
    // What was written reads back the same.
    VarSet(s, "ZFLOPTION.SHOW.DIRS", "");
    // Emptied so that the values found after the read can only have come from the file.
    VarSet(s, "ZFLOPTION.DIRMASK", "");
    PanelOptionsFileListRead(s);
    EXPECT_EQ(VarGet(s, "ZFLOPTION.SHOW.DIRS"), "FALSE");
    EXPECT_EQ(VarGet(s, "ZFLOPTION.DIRMASK"), "*.c");
}

TEST_F(PanelOptionsTest, FileListOptionsWithoutAFileTakeTheirDefaults) {
    PanelOptionsFileListRead(s);
    EXPECT_EQ(VarGet(s, "ZFLOPTION.DIRMASK"), "*.*");
    EXPECT_EQ(VarGet(s, "ZFLOPTION.KEEPVISIBLE"), "FALSE");
    EXPECT_EQ(VarGet(s, "ZFLOPTION.CONFIRMDELETE"), "TRUE");
    EXPECT_EQ(VarGet(s, "ZFLOPTION.ATTR.ARCHIVE"), "Ignore");
    EXPECT_EQ(VarGet(s, "ZFLOPTION.SHOW.FIELD.ACTION"), "TRUE");
}

TEST_F(PanelOptionsTest, FileListOptionsThatCannotBeWrittenSaySoAndStaySet) {
    // Writing a file below this path makes OptionsFileList.txt a folder, so it cannot be opened
    // for writing.
    t.WriteFile("rw/System/tester/OptionsFileList.txt/blocker", "");
    PanelOptionsFileListRead(s);
    VarSet(s, "ZFLOPTION.DIRMASK", "*.h");
    // Drops whatever the read said about that folder; the count below is for the write alone.
    t.ClearMessages();
    PanelOptionsFileListWrite(s);
    ASSERT_EQ(t.Messages().size(), 1u);
    EXPECT_NE(t.LastMessage().find("Unable to write option file"), std::string::npos)
        << t.LastMessage();
    // A failed write leaves the variables alone, so the choice still holds for the running
    // session.
    EXPECT_EQ(VarGet(s, "ZFLOPTION.DIRMASK"), "*.h");
}

TEST_F(PanelOptionsTest, CurrentDirIsTheProcessFolder) {
    EXPECT_EQ(CurrentDirGet(s), std::filesystem::current_path().string());
}
