// DELETE, the recycle folder and RESTORE, called as a file list calls them: files in a folder,
// a list opened on it, answers from the scripted message boxes; checked on disk, in the list and
// in the messages.
#include "core/files/filedelete.h"

#include <filesystem>

#include "core/files/filerecycle.h"
#include "tests/files/fileverb_fixture.h"

namespace {

// Deletes and restores files as a file list would and checks the return code, the disk, the open
// list and the messages. With ZRECYCLE on, FileDelete first copies a file to $DeletedFiles beside
// it and records that folder in the list PathsList reads; FileRestore goes the other way from the
// kept copy. Folders are deleted as trees and not recycled. The edition decides message ids, when
// a question is asked and what a NO returns, so tests that depend on it set it first.
class FileDeleteTest : public FileVerbTest {
   protected:
    // Returns the whole text, so comparing it with a single line also proves that no folder is
    // listed twice.
    std::string PathsList() {
        return ts.ReadFile(s()->rwRoot + "/System/tester/PathsDeletedFiles.txt");
    }
};

using V = std::vector<std::string>;

TEST_F(FileDeleteTest, RecyclingKeepsACopyListsItsFolderOnceAndDropsTheEntry) {
    File("a.txt", "first");
    File("b.txt");
    VarSet(s(), "ZRECYCLE", "TRUE");
    Open();
    EXPECT_EQ(FileDelete(s(), Path("a.txt")), 0) << AllMessages();
    EXPECT_FALSE(Exists("a.txt"));
    EXPECT_EQ(Read("$DeletedFiles/a.txt"), "first");
    EXPECT_EQ(PathsList(), Path("$DeletedFiles") + "\n");
    // The open list loses just the deleted entry; the new $DeletedFiles folder is not added to it.
    EXPECT_EQ(Listed(), (V{"b.txt"}));
    // The same name again replaces the kept copy and adds no line.
    File("a.txt", "second");
    EXPECT_EQ(FileDelete(s(), Path("a.txt")), 0);
    EXPECT_EQ(Read("$DeletedFiles/a.txt"), "second");
    EXPECT_EQ(PathsList(), Path("$DeletedFiles") + "\n");
    // RESTORE puts it back and removes the kept copy.
    EXPECT_EQ(FileRestore(s(), Path("$DeletedFiles/a.txt")), 0) << AllMessages();
    EXPECT_EQ(Read("a.txt"), "second");
    EXPECT_FALSE(Exists("$DeletedFiles/a.txt"));
}

TEST_F(FileDeleteTest, TheRecycledCopyKeepsTheFileMode) {
    std::string a = File("run.sh");
    // A mode that plain file creation would hardly give, so a copy that did not carry the mode
    // over would show.
    OsChmod(a, 0750);
    VarSet(s(), "ZRECYCLE", "TRUE");
    ASSERT_EQ(FileDelete(s(), a), 0);
    OsFileInfo info;
    ASSERT_EQ(OsFileInfoGet(Path("$DeletedFiles/run.sh"), false, &info), 0);
    EXPECT_EQ(info.mode, 0750u);
}

TEST_F(FileDeleteTest, WithoutRecyclingTheFileGoesForGood) {
    File("a.txt");
    EXPECT_EQ(FileDelete(s(), Path("a.txt")), 0);
    EXPECT_FALSE(Exists("a.txt"));
    // ZRECYCLE is not set here, so the recycle folder is not even created.
    EXPECT_FALSE(Exists("$DeletedFiles"));
}

TEST_F(FileDeleteTest, FilesOfTheExcludedFoldersAreNotRecycled) {
    // Recycling in these would nest folders, such as $DeletedFiles/$DeletedFiles. The delete
    // itself still succeeds, for good, after a notice.
    for (const char* folder : {"$DeletedFiles", "$BackupFiles", "$LabelFiles"}) {
        SCOPED_TRACE(folder);
        std::string f = File(std::string(folder) + "/x.txt");
        VarSet(s(), "ZRECYCLE", "TRUE");
        ts.ClearMessages();
        EXPECT_EQ(FileDelete(s(), f), 0);
        EXPECT_FALSE(OsExists(f));
        EXPECT_FALSE(OsExists(OsDirName(f) + "/$DeletedFiles"));
        EXPECT_EQ(ts.Messages().at(0),
                  "FILESERV22:  Files deleted from this directory will not be recycled:\n\n" +
                      OsDirName(f));
    }
}

TEST_F(FileDeleteTest, ACopyThatCannotBeMadeKeepsTheFileAndIsNotDone) {
    File("a.txt", "kept");
    // A file where the recycle folder would go: the folder cannot be made.
    File("$DeletedFiles", "in the way");
    VarSet(s(), "ZRECYCLE", "TRUE");
    Open();
    // The copy has to succeed before the original goes; here it cannot, so the file and its list
    // entry both stay.
    EXPECT_EQ(FileDelete(s(), Path("a.txt")), -1);
    EXPECT_EQ(Read("a.txt"), "kept");
    EXPECT_EQ(ts.LastMessage(),
              "Unable to create sub-directory, file not saved.\n\nDirectory:  $DeletedFiles\n\n"
              "File:  " +
                  Path("a.txt"));
    EXPECT_EQ(Listed(), (V{"$DeletedFiles", "a.txt"}));
}

TEST_F(FileDeleteTest, ALinkInPlaceOfTheRecycleFolderIsNotFollowed) {
    File("a.txt");
    std::string elsewhere = ts.root() + "/elsewhere";
    OsMakeDirs(elsewhere, 0700);
    // The link leads to a real, writable folder. Following it would succeed and put the deleted
    // file outside the listed folder, which the last check rules out.
    std::filesystem::create_directory_symlink(elsewhere, Path("$DeletedFiles"));
    VarSet(s(), "ZRECYCLE", "TRUE");
    EXPECT_EQ(FileDelete(s(), Path("a.txt")), -1);
    EXPECT_TRUE(Exists("a.txt"));
    EXPECT_FALSE(OsExists(elsewhere + "/a.txt"));
}

TEST_F(FileDeleteTest, MissingAndRelativePathsAreRefusedInEachEditionsWords) {
    File("a.txt");
    // Names the existing a.txt, so the refusal is for the form of the path and not for a missing
    // file.
    std::string relative =
        std::filesystem::relative(Path("a.txt"), std::filesystem::current_path()).string();
    struct Case {
        const char* edition;
        const char* missingId;
        const char* relativeId;
    };
    for (const Case& c :
         {Case{"Lumira", "FILESERV15", "FILESERV20"}, Case{"Tolmar", "FILESERV5", "FILESERV10"}}) {
        SCOPED_TRACE(c.edition);
        Edition(c.edition);
        ts.ClearMessages();
        EXPECT_EQ(FileDelete(s(), Path("none.txt")), -1);
        EXPECT_EQ(ts.LastMessage(),
                  std::string(c.missingId) + ":  " + Path("none.txt") + " does not exist.");
        EXPECT_EQ(FileDelete(s(), relative), -1);
        EXPECT_EQ(ts.LastMessage(),
                  std::string(c.relativeId) + ":  DELETE requires fully qualified file name.");
        EXPECT_TRUE(Exists("a.txt"));
    }
}

TEST_F(FileDeleteTest, AFolderGoesAsATreeOnlyAfterYes) {
    File("sub/x.txt");
    File("sub/deep/y.txt");
    VarSet(s(), "ZRECYCLE", "TRUE");
    Open();
    ts.SetAnswers("NO");
    // The declined folder gives -1 here, whereas a NO in the Tolmar edition gives 0.
    EXPECT_EQ(FileDelete(s(), Path("sub")), -1);
    EXPECT_TRUE(Exists("sub/deep/y.txt"));
    // The warning comes before the question: recycling is on, yet the folder could not be brought
    // back.
    EXPECT_EQ(ts.Messages(),
              (V{"Under OPTIONS, item GENERAL, you set 'Save deleted files ...' = ON.\n\nDeleted "
                 "directories can not be recovered.",
                 "OK to delete DIRECTORY and ALL its files?\n\n" + Path("sub")}));
    ts.SetAnswers("YES");
    EXPECT_EQ(FileDelete(s(), Path("sub")), 0);
    EXPECT_FALSE(Exists("sub"));
    EXPECT_EQ(Listed(), V{});
}

TEST_F(FileDeleteTest, TheTolmarEditionAsksOnlyWhenConfirmationIsOn) {
    Edition("Tolmar");
    File("a.txt");
    File("sub/x.txt");
    VarSet(s(), "ZFLOPTION.CONFIRMDELETE", "TRUE");
    // One NO for each of the two deletes below.
    ts.SetAnswers("NO,NO");
    // Declining is not reported as an error, so the disk checks below carry the proof.
    EXPECT_EQ(FileDelete(s(), Path("a.txt")), 0);
    EXPECT_EQ(FileDelete(s(), Path("sub")), 0);
    EXPECT_TRUE(Exists("a.txt"));
    EXPECT_TRUE(Exists("sub/x.txt"));
    EXPECT_EQ(ts.Messages(),
              (V{"OK to delete file?\n\n" + Path("a.txt"),
                 "OK to delete DIRECTORY, all its files, all sub-directories, and all their "
                 "files?\n\n" +
                     Path("sub")}));
    VarSet(s(), "ZFLOPTION.CONFIRMDELETE", "FALSE");
    ts.ClearMessages();
    // With confirmation off even a whole tree goes without a question or a message.
    EXPECT_EQ(FileDelete(s(), Path("sub")), 0);
    EXPECT_FALSE(Exists("sub"));
    EXPECT_EQ(ts.Messages(), V{});
}

TEST_F(FileDeleteTest, TheTolmarEditionSaysRecycle01ForAnExcludedFolder) {
    Edition("Tolmar");
    std::string f = File("$BackupFiles/x.txt");
    VarSet(s(), "ZRECYCLE", "TRUE");
    EXPECT_EQ(FileDelete(s(), f), 0);
    // Same text as FILESERV22 in the excluded-folders test, under another id.
    EXPECT_EQ(ts.Messages().at(0),
              "RECYCLE01:  Files deleted from this directory will not be recycled:\n\n" +
                  Path("$BackupFiles"));
}

TEST_F(FileDeleteTest, RestoreOutsideARecycleFolderIsRefused) {
    std::string a = File("a.txt");
    // The file has no $DeletedFiles folder above it, so there is no place to restore it to.
    EXPECT_EQ(FileRestore(s(), a), -1);
    EXPECT_EQ(ts.LastMessage(),
              "File not restored.\n\nRestore can only be applied to files in sub-directory "
              "'$DeletedFiles'.\n\n" +
                  a);
    EXPECT_TRUE(Exists("a.txt"));
}

TEST_F(FileDeleteTest, RestoreOverAnExistingFileAsksFirst) {
    File("a.txt", "newer");
    File("$DeletedFiles/a.txt", "older");
    // The list shows the recycle folder itself, so a completed restore must also drop the entry
    // there.
    Open(Path("$DeletedFiles"));
    ts.SetAnswers("NO");
    // NO leaves both files as they were, which lets the same restore be tried again with YES.
    EXPECT_EQ(FileRestore(s(), Path("$DeletedFiles/a.txt")), -1);
    EXPECT_EQ(ts.LastMessage(),
              "File already exists:\n\n" + Path("a.txt") + "\n\nOK to overwrite?");
    EXPECT_EQ(Read("a.txt"), "newer");
    EXPECT_TRUE(Exists("$DeletedFiles/a.txt"));
    ts.SetAnswers("YES");
    EXPECT_EQ(FileRestore(s(), Path("$DeletedFiles/a.txt")), 0);
    EXPECT_EQ(Read("a.txt"), "older");
    EXPECT_FALSE(Exists("$DeletedFiles/a.txt"));
    EXPECT_EQ(Listed(), V{});
}

}  // namespace
