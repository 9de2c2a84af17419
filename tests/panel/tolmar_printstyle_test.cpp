// The Tolmar print styles: PSTLLIST lists the styles of each folder of ZPATH.PRINTSTYLES; D, R
// and S act on them beside their rows; a new style is written as soon as a row of its property
// list changes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/dialogs/printstyle.h"
#include "core/session/frame.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/fieldedit.h"
#include "platform/os/files.h"
#include "tests/panel/propsheet_fixture.h"

namespace {

// This text goes into both folders below, under names that differ only in case. Its Describe value
// is what the list shows after the style's name.
constexpr const char* kMine =
    "Describe=Mine\nTopMarg=1\nBotMarg=1\nLeftMarg=1\nRightMarg=1\nHdrShow=FALSE\n";

// Each test starts with the style list open, DEFAULT in use and no messages pending. The two
// folders share one style name, so a test can tell which folder's file a row or a command stands
// for.
class PrintStyles : public ListDialogScreen {
   protected:
    void SetUp() override {
        ListDialogScreen::SetUp();
        const std::string shipped = std::string(VEK_SOURCE_DIR) + "/data/common/Profiles/";
        // The two reserved styles are copied from the source tree, so their descriptions in the
        // list come from those files and not from this test.
        for (const char* name : {"DEFAULT.pstl", "RAW.pstl"})
            ts.WriteFile(std::string("all/") + name, ts.ReadFile(shipped + name));
        ts.WriteFile("user/mine.pstl", kMine);
        ts.WriteFile("all/MINE.pstl", kMine);
        // With no Describe key, this style's row is its bare name, and an edit has to supply every
        // property except the top margin.
        ts.WriteFile("all/other.pstl", "TopMarg=3\n");
        user = ts.root() + "/user";
        all = ts.root() + "/all";
        // The order matters: user comes first, so its mine.pstl is listed and the MINE.pstl of the
        // second folder is left out.
        VarSet(s, "ZPATH.PRINTSTYLES", user + ";" + all);
        VarSet(s, "ZPRNSTYLE", "DEFAULT");
        Open({"one"});
        Command("PRINTSTYLE");
        // Whatever opening the list reported is dropped, because the tests compare the complete
        // message list.
        ts.ClearMessages();
    }
    std::string user, all;
};

TEST_F(PrintStyles, EachFolderListsTheStylesNotListedBefore) {
    ASSERT_EQ(TopName(), "PSTLLIST");
    EXPECT_EQ(VarGet(s, "PstlList.Name"), "DEFAULT");
    // Six rows: two folder headings, MINE under the first, then DEFAULT, OTHER and RAW under the
    // second.
    EXPECT_EQ(VarGet(s, "PstlList.List.0"), "6");
    EXPECT_EQ(VarGet(s, "PstlList.List.1"), "<In: " + user + ">");
    EXPECT_EQ(VarGet(s, "PstlList.List.2"), "MINE             Mine");
    EXPECT_EQ(VarGet(s, "PstlList.List.3"), "<In: " + all + ">");
    EXPECT_EQ(VarGet(s, "PstlList.List.4"), "DEFAULT          Default print style");
    EXPECT_EQ(VarGet(s, "PstlList.List.5"), "OTHER");
    // Only the name is compared, as the rest of the row comes from the copied file.
    EXPECT_EQ(VarGet(s, "PstlList.List.6").substr(0, 4), "RAW ");
}

TEST_F(PrintStyles, RefusalsLeaveTheReservedStyles) {
    // The null row stands for a commit with no line command on any row.
    ExpectRefusals(
        {
            {"DEFAULT", "d", "DLGPRINTSTYLE10:  Not allowed to delete print style DEFAULT"},
            {"RAW", "r", "DLGPRINTSTYLE20:  Not allowed to rename print style RAW"},
            {"<In:", "s", "DLGPRINTSTYLE5:  Not allowed to apply operation to path entry: <...>"},
            {"OTHER", "x", "DLGPRINTSTYLE30:  'X' line command not supported in this list"},
            {nullptr, nullptr, "DLGPRINTSTYLE35:  Specify line command before commiting dialog."},
        },
        "PSTLLIST");
    EXPECT_TRUE(OsIsFile(all + "/DEFAULT.pstl"));
    EXPECT_EQ(VarGet(s, "ZPRNSTYLE"), "DEFAULT");
}

// The variable says mine and the row says MINE, so the active style is recognised without regard
// to case.
TEST_F(PrintStyles, DeletingTheActiveStyleSwitchesToDefaultWhateverItsCase) {
    VarSet(s, "ZPRNSTYLE", "mine");
    LineCommands({{"MINE", "d"}});
    EXPECT_EQ(Messages(),
              std::vector<std::string>{
                  "DLGPRINTSTYLE15:  Deleting active print style, style set to DEFAULT"});
    EXPECT_EQ(VarGet(s, "ZPRNSTYLE"), "DEFAULT");
    EXPECT_FALSE(OsIsFile(user + "/mine.pstl"));
    // The row stands under the user folder, so only that folder's file goes; the one it hid stays.
    EXPECT_TRUE(OsIsFile(all + "/MINE.pstl"));
    EXPECT_EQ(TopName(), "PSTLLIST");
}

// Commands run in row order and each S sets the style in use, so OTHER, the lower row, has the
// last word.
TEST_F(PrintStyles, SOnTwoRowsSelectsTheLaterAndEveryCommandRuns) {
    LineCommands({{"MINE", "s"}, {"OTHER", "s"}});
    EXPECT_EQ(VarGet(s, "ZPRNSTYLE"), "OTHER");
    // The list is shown again in its own frame, not stacked on itself.
    EXPECT_EQ(FramesNamed("PSTLLIST"), 1);
    ts.ClearMessages();
    // A refusal on an earlier row does not empty the commands after it.
    LineCommands({{"DEFAULT", "d"}, {"MINE", "s"}});
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "DLGPRINTSTYLE10:  Not allowed to delete print style DEFAULT"});
    EXPECT_EQ(VarGet(s, "ZPRNSTYLE"), "MINE");
    EXPECT_EQ(VarGet(s, "PstlList.Name"), "MINE");
}

// Opening the new style's sheet shows 20 properties. Storing one of them is what creates the file,
// and the new style also becomes the one in use.
TEST_F(PrintStyles, ANewStyleIsWrittenByItsFirstChangedRow) {
    Command("DIALOG PSTLNEW");
    ASSERT_EQ(TopName(), "PSLIST");
    EXPECT_EQ(VarGet(s, "ZPROPSHEETTITLE"), "Print Style Options (dbl-click to select)");
    EXPECT_EQ(VarGet(s, "PsList.List.0"), "20");
    LineCommands({{"FoldAtColumn", "e"}});
    ASSERT_EQ(TopName(), "PSNUMBER");
    Answer("10");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(TopName(), "PSLIST");
    const std::string text = ts.ReadFile(user + "/NEW1.pstl");
    // All 20 properties are written, not just the changed one. FoldAtColumn holds the 10 typed,
    // while Fold keeps its default FALSE, since setting the column does not turn folding on.
    EXPECT_EQ(text,
              "Describe=?\nTopMarg=2\nBotMarg=2\nLeftMarg=2\nRightMarg=2\nHdrShow=TRUE\n"
              "RulerInHdr=FALSE\nHdrText=&f||&d &t\nHdrAlign=SPREAD\nHdrSpace=1\nFtrShow=TRUE\n"
              "RulerInFtr=FALSE\nFtrText=Page &p\nFtrAlign=CENTER\nFtrSpace=1\nFoldAtColumn=10\n"
              "Fold=FALSE\nFormFeed=TRUE\nColor=FALSE\nLineNumbers=FALSE\n");
    EXPECT_EQ(VarGet(s, "ZPRNSTYLE"), "NEW1");
}

TEST_F(PrintStyles, EditingAStyleFillsMissingKeysWithDefaults) {
    LineCommands({{"OTHER", "e"}});
    ASSERT_EQ(TopName(), "PSLIST");
    // The sheet's labels differ from the file's keys: TopMarg=3 appears as MarginTop, second in
    // the order of the keys. ColorPrint, the 19th, is not in the file and shows its default.
    EXPECT_EQ(VarGet(s, "PsList.List.2"), "MarginTop         3");
    EXPECT_EQ(VarGet(s, "PsList.List.19"), "ColorPrint        FALSE");
}

// PRINTSETUP over the list: lp's destinations (an lpstat of the test's own answers them) in a
// chooser; the one marked S becomes the print setup's, ending the chooser drops the setup.
class PrintSetupChooser : public PrintStyles {
   protected:
    void SetUp() override {
        PrintStyles::SetUp();
        const std::string lpstat =
            ts.WriteFile("bin/lpstat", "#!/bin/sh\nprintf 'laser\\noffice\\n'\n");
        // The script must be executable to be run as a program; the add option leaves its other
        // permission bits alone.
        std::filesystem::permissions(lpstat, std::filesystem::perms::owner_exec,
                                     std::filesystem::perm_options::add);
        // The value is copied into a string before setenv, which may invalidate the pointer getenv
        // returned.
        const char* path = std::getenv("PATH");
        oldPath = path ? path : "";
        // The test's folder goes in front, so its lpstat is found before one installed on the
        // system, while the script can still use the rest of the path.
        setenv("PATH", (ts.root() + "/bin:" + oldPath).c_str(), 1);
    }
    void TearDown() override {
        // The environment belongs to the whole process, so later tests would otherwise inherit the
        // altered path.
        setenv("PATH", oldPath.c_str(), 1);
        PrintStyles::TearDown();
    }
    void Post(UiMsg m) {
        m.window = s->mainWindow;
        UiPost(m);
    }
    // S beside the n-th destination, then Enter, queued for the chooser's loop.
    void PostSelect(int n) {
        // The order of the messages matters: the click picks the row, the s is then typed there,
        // and Enter commits it.
        UiMsg click;
        click.code = UI_MOUSE;
        click.x = 1;
        // n counts from 1, and the first destination is three rows below the first body row: n = 2
        // gives firstBodyRow + 4.
        click.y = P()->firstBodyRow + 3 + n - 1;
        click.id = 1;
        click.key.code = 1;
        Post(click);
        click.key.code = 0;
        Post(click);
        UiMsg ch;
        ch.code = UI_CHAR;
        ch.key.ch = 's';
        Post(ch);
        UiMsg enter;
        enter.code = UI_KEY;
        enter.key.code = UIK_ENTER;
        Post(enter);
    }
    std::string oldPath;
};

TEST_F(PrintSetupChooser, TheDestinationMarkedSBecomesThePrintSetups) {
    // The input must be queued before the command, because the chooser runs its own loop inside
    // Command and has ended by the time that returns.
    PostSelect(2);
    Command("PRINTSETUP");
    EXPECT_TRUE(s->edit.print.setupMade);
    EXPECT_EQ(s->edit.print.setup.destination, "office");
    EXPECT_EQ(TopName(), "PSTLLIST");
    // The chooser leaves no frame behind, and the list under it is neither lost nor opened twice.
    EXPECT_EQ(FramesNamed("PSTLLIST"), 1);
    EXPECT_EQ(FramesNamed("dummy"), 0);
    EXPECT_NE(Screen().find("Style in use:"), std::string::npos) << Screen();
    // Ended without a choice: printing goes back to the system's defaults.
    Command("PRINTSETUP");
    EXPECT_FALSE(s->edit.print.setupMade);
    EXPECT_EQ(TopName(), "PSTLLIST");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
}

}  // namespace
