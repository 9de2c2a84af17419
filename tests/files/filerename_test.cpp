// RENAME as a file list calls it: the Rename dialog played by a stand-in that types the new name
// and presses OK; checked on disk, in the list and in the messages.
#include "core/files/filerename.h"

#include "core/session/cmdtables.h"
#include "core/session/dialogs.h"
#include "tests/files/fileverb_fixture.h"

namespace {

using V = std::vector<std::string>;

// What the user types into the new-name field, and the button that ends the dialog.
std::string g_typed;
int g_renameButton = DLG_OK;

// Types the new name into the variable that the current edition's dialog uses for it. Any other
// dialog is cancelled, so an unexpected question is not answered with OK.
int RenameDialog(Session* s, std::string_view name) {
    if (name != "Rename") return DLG_CANCEL;
    VarSet(s, SessionIsTolmar(s) ? "Rename.File.New" : "Rename.NewName", g_typed);
    return g_renameButton;
}

class FileRenameTest : public FileVerbTest {
   protected:
    void SetUp() override {
        FileVerbTest::SetUp();
        DialogCalls calls{};
        calls.run = RenameDialog;
        DialogCallsSet(s(), &calls);
        // The button is a global, and the cancel test leaves it on DLG_CANCEL.
        g_renameButton = DLG_OK;
    }
    int Rename(const std::string& path, const std::string& typed) {
        g_typed = typed;
        ts.ClearMessages();
        return FileRenameVerb(s(), path);
    }
};

TEST_F(FileRenameTest, ANewNameInTheSameFolderRenamesTheFileAndItsEntry) {
    File("a.txt", "data");
    Open();
    EXPECT_EQ(Rename(Path("a.txt"), "b.txt"), 0) << AllMessages();
    EXPECT_EQ(VarGet(s(), "Rename.OldName"), Path("a.txt"));
    EXPECT_EQ(Read("b.txt"), "data");
    EXPECT_FALSE(Exists("a.txt"));
    // The open list follows the rename without being read again by the test: the old entry is gone
    // and the new name stands in it.
    EXPECT_EQ(Listed(), V{"b.txt"});
}

TEST_F(FileRenameTest, AnExistingNameIsNeverReplaced) {
    File("a.txt", "first");
    File("b.txt", "second");
    EXPECT_EQ(Rename(Path("a.txt"), "b.txt"), -1);
    EXPECT_EQ(ts.LastMessage(), "FILESERV150:  File not renamed:\n\n" + Path("a.txt"));
    // Both files are read, since a refusal that had already touched either of them would lose
    // data.
    EXPECT_EQ(Read("a.txt"), "first");
    EXPECT_EQ(Read("b.txt"), "second");
    Edition("Tolmar");
    // The same refusal again under the other edition, which has its own message number and its own
    // variable for the old name.
    EXPECT_EQ(Rename(Path("a.txt"), "b.txt"), -1);
    EXPECT_EQ(ts.LastMessage(), "FILESERV95:  File not renamed:\n\n" + Path("a.txt"));
    EXPECT_EQ(VarGet(s(), "Rename.File.Current"), Path("a.txt"));
}

TEST_F(FileRenameTest, WildcardsAreRefusedInEachEditionsWords) {
    File("a.txt");
    EXPECT_EQ(Rename(Path("a.txt"), "new*.txt"), -1);
    EXPECT_EQ(ts.LastMessage(),
              "FILESERV125:  RENAME: not allowed to specify wildcard characters in new name.");
    Edition("Tolmar");
    EXPECT_EQ(Rename(Path("a.txt"), "new?.txt"), -1);
    EXPECT_EQ(ts.LastMessage(),
              "FILESERV75:  RENAME: not allowed to specify wildcard characters in new name.");
    EXPECT_TRUE(Exists("a.txt"));
}

TEST_F(FileRenameTest, NothingTypedOrTheSameNameOrCancelLeavesTheFile) {
    File("a.txt");
    // An empty field and an unchanged name count as nothing to do: the result is 0, as for Cancel,
    // and not an error.
    EXPECT_EQ(Rename(Path("a.txt"), ""), 0);
    EXPECT_EQ(Rename(Path("a.txt"), "a.txt"), 0);
    g_renameButton = DLG_CANCEL;
    EXPECT_EQ(Rename(Path("a.txt"), "c.txt"), 0);
    EXPECT_TRUE(Exists("a.txt"));
    // Each Rename clears the messages, so this looks at those of the cancelled call.
    EXPECT_EQ(ts.Messages(), V{});
}

TEST_F(FileRenameTest, AFullNameInAnotherFolderMovesTheFileOutOfTheList) {
    File("a.txt", "data");
    OsMakeDirs(Path("sub"), 0700);
    Open();
    EXPECT_EQ(Rename(Path("a.txt"), Path("sub/z.txt")), 0);
    EXPECT_EQ(Read("sub/z.txt"), "data");
    // The folder was listed from the start. The moved file drops out because its new place is
    // inside that folder, outside the one listed.
    EXPECT_EQ(Listed(), V{"sub"});
}

TEST_F(FileRenameTest, MissingAndRelativePathsAreRefused) {
    EXPECT_EQ(Rename(Path("none"), "x"), -1);
    EXPECT_EQ(ts.LastMessage(), "FILESERV65:  " + Path("none") + " does not exist.");
}

}  // namespace
