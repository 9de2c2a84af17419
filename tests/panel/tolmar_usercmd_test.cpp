// The user commands of a character screen: USERCMD lists the commands of each folder of
// ZPATH.USERCOMMANDS, its line commands act in row order, USERCMD2 checks and writes a command
// and UCMDNEW starts a new one.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "core/session/frame.h"
#include "core/session/var.h"
#include "platform/os/files.h"
#include "tests/panel/propsheet_fixture.h"

namespace {

// Drives the user command dialogs with typed commands and line commands, then checks the list
// variables, the frame on top, the messages and the files on disk. Each test starts from the list
// that SetUp leaves open over two folders which both hold a MYCMD, so the folder order decides
// which file is listed, run, edited or deleted. The list is read back through UserCmd.List.N,
// where element 0 holds the number of rows, folder markers included. A test that changes a file or
// the path itself must give DIALOG USERCMD again to see it, while the list that returns after a
// line command or a save is already up to date.
constexpr const char* kMineUcmd =
    "Name=MYCMD\nDescription=Mine\nCommand=VARSET RAN yes\nMode=Macro\nInterpret=TRUE\n"
    "Stop=FALSE\nBatch=FALSE\n";

class UserCommands : public ListDialogScreen {
   protected:
    // Files and path come before USERCMD, because the list is built from them when it opens. The
    // messages are cleared last, so that a test can compare Messages() with its own messages
    // alone.
    void SetUp() override {
        ListDialogScreen::SetUp();
        ts.WriteFile("user/mycmd.ucmd", kMineUcmd);
        // The file name differs from the user's mycmd.ucmd in case only, and the two still count
        // as one command.
        ts.WriteFile("all/MYCMD.ucmd", "Name=MYCMD\nDescription=Hidden\nCommand=x\n");
        ts.WriteFile("all/other.ucmd", "Name=OTHER\nCommand=VARSET OTHER ran\nMode=Macro\n");
        // There is no Name line here, so the name in the list can only come from the file name.
        ts.WriteFile("all/ABCDEFGHIJKLMNOP.ucmd", "Description=Long\nCommand=x\n");
        user = ts.root() + "/user";
        all = ts.root() + "/all";
        VarSet(s, "ZPATH.USERCOMMANDS", user + ";" + all);
        Open({"one"});
        Command("USERCMD");
        ts.ClearMessages();
    }
    std::string user, all;
};

TEST_F(UserCommands, EachFolderListsTheCommandsNotListedBefore) {
    ASSERT_EQ(TopName(), "USERCMD");
    // Two folder markers, MYCMD from the first folder and two commands from the second make 5; the
    // second MYCMD is passed over.
    EXPECT_EQ(VarGet(s, "UserCmd.List.0"), "5");
    EXPECT_EQ(VarGet(s, "UserCmd.List.1"), "<In: " + user + ">");
    EXPECT_EQ(VarGet(s, "UserCmd.List.2"), "MYCMD            Mine");
    EXPECT_EQ(VarGet(s, "UserCmd.List.3"), "<In: " + all + ">");
    // A name of 16 letters is listed whole when its file exists, although USERCMD2 refuses to
    // create one of that length.
    EXPECT_EQ(VarGet(s, "UserCmd.List.4"), "ABCDEFGHIJKLMNOP  Long");
    EXPECT_EQ(VarGet(s, "UserCmd.List.5"), "OTHER");
    EXPECT_NE(RowOf("OTHER"), 0) << Screen();
}

TEST_F(UserCommands, WithOneFolderThereIsNoMarkerRow) {
    VarSet(s, "ZPATH.USERCOMMANDS", all);
    Command("DIALOG USERCMD");
    EXPECT_EQ(VarGet(s, "UserCmd.List.0"), "3");
    EXPECT_EQ(VarGet(s, "UserCmd.List.1"), "ABCDEFGHIJKLMNOP  Long");
    // No earlier folder holds a MYCMD now, so the copy that was passed over before is listed.
    EXPECT_EQ(VarGet(s, "UserCmd.List.2"), "MYCMD            Hidden");
}

TEST_F(UserCommands, RefusalsShowTheListOnce) {
    ExpectRefusals(
        {
            {"<In:", "s", "DLGUSERCMD5:  Not allowed to apply operation to path entry: <...>"},
            {"OTHER", "x", "DLGUSERCMD10:  'X' line command not supported in this list"},
            {nullptr, nullptr, "DLGUSERCMD15:  Specify line command before commiting dialog."},
        },
        "USERCMD");
    // OTHER's command would set the variable of the same name to "ran"; the empty value shows that
    // it did not run.
    EXPECT_EQ(VarGet(s, "OTHER"), "");
}

// MYCMD stands above OTHER, so its refused 'x' ends the work before the delete is reached and
// OTHER's file stays.
TEST_F(UserCommands, AnUnknownCommandStopsBeforeTheLaterRows) {
    LineCommands({{"MYCMD", "x"}, {"OTHER", "d"}});
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "DLGUSERCMD10:  'X' line command not supported in this list"});
    EXPECT_TRUE(OsIsFile(all + "/other.ucmd"));
    EXPECT_EQ(FramesNamed("USERCMD"), 1);
}

TEST_F(UserCommands, RunAndDeleteActInRowOrderAndTheListComesBackOnce) {
    LineCommands({{"MYCMD", "s"}, {"OTHER", "d"}});
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(VarGet(s, "RAN"), "yes");
    EXPECT_FALSE(OsExists(all + "/other.ucmd"));
    ASSERT_EQ(TopName(), "USERCMD");
    EXPECT_EQ(FramesNamed("USERCMD"), 1);
    // Five rows less OTHER; the folder keeps its marker and its other command.
    EXPECT_EQ(VarGet(s, "UserCmd.List.0"), "4");
    EXPECT_EQ(RowOf("OTHER"), 0) << Screen();
}

TEST_F(UserCommands, RunTakesTheNameAsListedWhateverItHolds) {
    // Through a command line the ';' would end USERCMD's operand and start another command.
    ts.WriteFile("user/ab;hit.ucmd", "Name=AB;HIT\nCommand=VARSET RAN semi\nMode=Macro\n");
    // The list was built before this file existed, so it has to be opened again to show the row.
    Command("DIALOG USERCMD");
    LineCommands({{"AB;HIT", "s"}});
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(VarGet(s, "RAN"), "semi");
    EXPECT_EQ(TopName(), "USERCMD");
}

TEST_F(UserCommands, DeleteRemovesTheFileThatWouldRun) {
    LineCommands({{"MYCMD", "d"}});
    EXPECT_FALSE(OsExists(user + "/mycmd.ucmd"));
    EXPECT_TRUE(OsIsFile(all + "/MYCMD.ucmd"));
    // With the user's file gone the rows are marker, marker, ABCDEFGHIJKLMNOP, MYCMD: an emptied
    // folder keeps its marker, and the second folder's copy comes into view as row 4.
    EXPECT_EQ(VarGet(s, "UserCmd.List.4"), "MYCMD            Hidden");
}

TEST_F(UserCommands, CopyAndRenameOpenTheirDialogsOverTheName) {
    LineCommands({{"OTHER", "c"}});
    ASSERT_EQ(TopName(), "COPYOBJ");
    EXPECT_EQ(VarGet(s, "ZCOPYOBJ.TITLE"), "Copy User Command");
    EXPECT_EQ(VarGet(s, "COPYOBJ.FROM"), "OTHER");
    // Cancelling must bring the list back, as the rename below is given on one of its rows.
    Command("CANCEL");
    ASSERT_EQ(TopName(), "USERCMD");
    LineCommands({{"MYCMD", "r"}});
    ASSERT_EQ(TopName(), "RENAMEOBJ");
    EXPECT_EQ(VarGet(s, "ZRENAMEOBJ.TITLE"), "Rename User Command");
    EXPECT_EQ(VarGet(s, "RENAMEOBJ.FROM"), "MYCMD");
}

TEST_F(UserCommands, EditShowsTheFileAndSavingWritesItBack) {
    LineCommands({{"MYCMD", "e"}});
    ASSERT_EQ(TopName(), "USERCMD2");
    EXPECT_EQ(VarGet(s, "UserCmd2.Name"), "MYCMD");
    EXPECT_EQ(VarGet(s, "UserCmd2.Description"), "Mine");
    EXPECT_EQ(VarGet(s, "UserCmd2.Command"), "VARSET RAN yes");
    EXPECT_EQ(VarGet(s, "UserCmd2.Mode"), "Macro");
    EXPECT_EQ(VarGet(s, "UserCmd2.Stop"), "FALSE");
    TypeAfter("Description:", "Changed");
    // An empty command is a plain Enter, which commits the dialog.
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(TopName(), "USERCMD");
    // The file keeps its name: no second file beside it in another case.
    EXPECT_FALSE(OsExists(user + "/MYCMD.ucmd"));
    // Just the description was typed, so comparing the whole file shows that the fields left alone
    // are written back unchanged.
    EXPECT_EQ(ts.ReadFile(user + "/mycmd.ucmd"),
              "Name=MYCMD\nDescription=Changed\nCommand=VARSET RAN yes\nMode=Macro\n"
              "Interpret=TRUE\nStop=FALSE\nBatch=FALSE\n");
    EXPECT_EQ(VarGet(s, "UserCmd.List.2"), "MYCMD            Changed");
}

TEST_F(UserCommands, ANewCommandIsCheckedThenWrittenToTheFirstFolder) {
    Command("DIALOG UCMDNEW");
    ASSERT_EQ(TopName(), "USERCMD2");
    EXPECT_EQ(VarGet(s, "UserCmd2.Mode"), "External");
    EXPECT_EQ(VarGet(s, "UserCmd2.Interpret"), "TRUE");
    EXPECT_EQ(VarGet(s, "UserCmd2.Stop"), "TRUE");
    EXPECT_EQ(VarGet(s, "UserCmd2.Batch"), "FALSE");
    struct Case {
        const char* name;
        const char* command;
        const char* message;
    };
    // Each case breaks one rule: the first three have a command and a bad name, the last a good
    // name and no command. An underscore counts as punctuation, while the hyphen of my-cmd1 below
    // is accepted.
    for (const Case& c : {
             Case{"MY CMD", "ls",
                  "DLGUSERCMD20:  No blanks or punctuation allowed in User Command name."},
             Case{"MY_CMD", "ls",
                  "DLGUSERCMD20:  No blanks or punctuation allowed in User Command name."},
             Case{"ABCDEFGHIJKLMNOP", "ls", "DLGUSERCMD25:  NAME too long."},
             Case{"NEWCMD", "", "DLGUSERCMD30:  NAME, DESCRIPTION, and COMMAND must be specified."},
         }) {
        SCOPED_TRACE(c.name);
        ts.ClearMessages();
        TypeAfter("Name:", c.name);
        TypeAfter("Description:", "New one");
        TypeAfter("Command:", c.command);
        Command("");
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(TopName(), "USERCMD2");
        // A refusal leaves the same dialog open and does not stack a second one.
        EXPECT_EQ(FramesNamed("USERCMD2"), 1);
    }
    // Nothing was written beside the command already there.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(user),
                            std::filesystem::directory_iterator()),
              1);
    ts.ClearMessages();
    TypeAfter("Name:", "my-cmd1");
    // The description is not typed again: "New one" is still there from the refused tries and
    // reaches the file. The name is turned to capitals for both the file name and the Name line.
    TypeAfter("Command:", "ls -l");
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(TopName(), "USERCMD");
    EXPECT_EQ(ts.ReadFile(user + "/MY-CMD1.ucmd"),
              "Name=MY-CMD1\nDescription=New one\nCommand=ls -l\nMode=External\n"
              "Interpret=TRUE\nStop=TRUE\nBatch=FALSE\n");
    EXPECT_NE(RowOf("MY-CMD1"), 0) << Screen();
}

}  // namespace
