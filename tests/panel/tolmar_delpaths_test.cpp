// DELPATHS: the folders of deleted files from the user's PathsDeletedFiles.txt, vanished ones
// dropped from the list and the file; D deletes one, L or S lists it; only the first line command
// of an Enter is acted on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/files/flist.h"
#include "core/session/frame.h"
#include "core/session/options.h"
#include "core/session/var.h"
#include "platform/os/files.h"
#include "tests/panel/propsheet_fixture.h"

namespace {

// Opens the list of recycle folders on a prepared PathsDeletedFiles.txt and follows it through the
// DelPaths.List variables, the rows, the line commands and the disk. SetUp makes three real
// folders and one path that was never created; bins and gone hold their names. A test that needs
// another list calls WriteList before it opens the dialog, because opening reads the file and
// writes it back.
class DeletedFilePaths : public ListDialogScreen {
   protected:
    void SetUp() override {
        ListDialogScreen::SetUp();
        VarSet(s, "ZFLOPTION.CONFIRMDELETE", "FALSE");
        // With FALSE the message for an empty list gains a hint about saving deleted files, which
        // the last test checks.
        VarSet(s, "ZRECYCLE", "TRUE");
        for (const char* folder : {"a", "b", "c"})
            bins.push_back(ts.WriteFile(std::string(folder) + "/$DeletedFiles/old.txt", "x\n"));
        // Cuts the file name off, leaving the folder as it is listed. The file stays inside, so a
        // delete has to cope with a folder that is not empty.
        for (std::string& bin : bins) bin = bin.substr(0, bin.rfind('/'));
        gone = ts.root() + "/gone/$DeletedFiles";
        // Out of order and with the missing folder in the middle, so sorting and dropping are both
        // visible: b, gone, a, c has to become a, b, c.
        WriteList(bins[1] + "\n" + gone + "\n" + bins[0] + "\n" + bins[2] + "\n");
        Open({"one"});
        ts.ClearMessages();
    }
    void WriteList(const std::string& text) {
        OptionsFileWrite(s, "PathsDeletedFiles.txt", text, "");
    }
    std::string ListFile() { return ts.ReadFile(OptionsUserFilePath(s, "PathsDeletedFiles.txt")); }
    std::vector<std::string> bins;
    std::string gone;
};

TEST_F(DeletedFilePaths, AVanishedFolderLeavesTheListAndTheFile) {
    Command("DIALOG DELPATHS");
    ASSERT_EQ(TopName(), "DELPATHS");
    // Element 0 holds the count, the entries start at 1.
    EXPECT_EQ(VarGet(s, "DelPaths.List.0"), "3");
    EXPECT_EQ(VarGet(s, "DelPaths.List.1"), bins[0]);
    EXPECT_EQ(VarGet(s, "DelPaths.List.3"), bins[2]);
    EXPECT_EQ(ListFile(), bins[0] + "\n" + bins[1] + "\n" + bins[2] + "\n");
    EXPECT_NE(RowOf(bins[1]), 0) << Screen();
}

TEST_F(DeletedFilePaths, OnlyTheFirstLineCommandIsCarriedOut) {
    Command("DIALOG DELPATHS");
    // Both commands go in with one Enter. The d removes the second folder; the l on the third is
    // dropped, so no file list covers the dialog.
    LineCommands({{bins[1], "d"}, {bins[2], "l"}});
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_FALSE(OsExists(bins[1]));
    EXPECT_TRUE(OsExists(bins[2]));
    EXPECT_EQ(TopName(), "DELPATHS");
    EXPECT_EQ(FramesNamed("DELPATHS"), 1);
    EXPECT_EQ(VarGet(s, "DelPaths.List.0"), "2");

    LineCommands({{bins[2], "q"}});
    EXPECT_EQ(Messages(), std::vector<std::string>{"DelPaths10:  Unknown line command:  Q"});
    EXPECT_EQ(FramesNamed("DELPATHS"), 1);

    // The same l that was ignored above now works, being the only command of its Enter.
    LineCommands({{bins[2], "l"}});
    ASSERT_NE(FlistCurrent(s), nullptr);
    EXPECT_EQ(FlistCurrent(s)->paths.at(0), bins[2] + "/");
}

TEST_F(DeletedFilePaths, OnlyRecycleFoldersAreDeleted) {
    // The folder really exists, so it stays in the list and the refusal comes from its name, not
    // from its absence.
    const std::string mine = ts.WriteFile("mine/keep.txt", "x\n");
    const std::string folder = ts.root() + "/mine";
    WriteList(folder + "\n");
    Command("DIALOG DELPATHS");
    LineCommands({{folder, "d"}});
    EXPECT_EQ(Messages(), std::vector<std::string>{"DelPaths15:  Only a '$DeletedFiles' folder is "
                                                   "deleted from this list:  " +
                                                   folder});
    EXPECT_TRUE(OsIsFile(mine));
}

TEST_F(DeletedFilePaths, NoFolderLeftGivesTheMessageAndNoList) {
    WriteList(gone + "\n");
    const std::string none =
        "DelPaths05:  There are no paths available for restore of deleted files at this time.";
    Command("DIALOG DELPATHS");
    EXPECT_EQ(Messages(), std::vector<std::string>{none});
    EXPECT_EQ(FramesNamed("DELPATHS"), 0);
    // The vanished path is cleared from the file even though no dialog appears.
    EXPECT_EQ(ListFile(), "");

    ts.ClearMessages();
    VarSet(s, "ZRECYCLE", "FALSE");
    Command("DIALOG DELPATHS");
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              none + "\n\nTo save deleted files, set OPTIONS, item GENERAL, "
                                     "checkbox 'Save deleted files ...' = ON."});

    // The last folder deleted from the list ends it.
    ts.ClearMessages();
    VarSet(s, "ZRECYCLE", "TRUE");
    WriteList(bins[0] + "\n");
    Command("DIALOG DELPATHS");
    // Deleting the only entry leaves nothing to show, so the frame goes and the same message as
    // for an empty list appears.
    LineCommands({{bins[0], "d"}});
    EXPECT_EQ(Messages(), std::vector<std::string>{none});
    EXPECT_EQ(FramesNamed("DELPATHS"), 0);
}

}  // namespace
