// COPY... and MOVE... as a file list calls them: the Copy dialog answered OK or Cancel from the
// scripted boxes with ZCOPY.TO set as the user would type it; checked on disk and in the
// messages.
#include "core/files/filecopy_verb.h"

#include <sys/stat.h>
#include <unistd.h>

#include "core/session/dialogs.h"
#include "tests/files/fileverb_fixture.h"

namespace {

using V = std::vector<std::string>;

class FileCopyVerbTest : public FileVerbTest {
   protected:
    void SetUp() override {
        FileVerbTest::SetUp();
        // Under PROMPT an existing target takes one answer from the script; a test of another mode
        // sets it after this.
        VarSet(s(), "ZCOPY.OVERWRITE", "PROMPT");
        VarSet(s(), "ZCOPY.TODONE", "FALSE");
    }
    // One verb with the dialog answered OK (then the message boxes' answers).
    // A new operation: the dialog comes first. Next: a following file of the same operation,
    // without the dialog once the target folder is known.
    int Copy(const std::string& path, const std::string& to, const std::string& answers = "") {
        // A folder copy leaves TRUE here. Without the reset the next Copy would count as a
        // following file and run without its dialog.
        VarSet(s(), "ZCOPY.TODONE", "FALSE");
        return Next(path, to, answers, false);
    }
    int Move(const std::string& path, const std::string& to, const std::string& answers = "") {
        VarSet(s(), "ZCOPY.TODONE", "FALSE");
        return Next(path, to, answers, true);
    }
    int Next(const std::string& path, const std::string& to, const std::string& answers,
             bool move) {
        VarSet(s(), "ZCOPY.TITLE", "");
        VarSet(s(), "ZCOPY.TO", to);
        // The dialog takes the first answer, so OK is put in front only when the dialog will come.
        // Answers "YES" become "OK,YES" for a new operation but stay "YES" for a following file; a
        // stray OK would answer the wrong box.
        bool dialog = VarGet(s(), "ZCOPY.TODONE") != "TRUE";
        ts.SetAnswers(((dialog ? "OK," : "") + answers).c_str());
        ts.ClearMessages();
        return move ? FileMoveVerb(s(), path) : FileCopyVerb(s(), path);
    }
};

TEST_F(FileCopyVerbTest, ARelativeTargetIsInTheSourcesFolderAndTheListIsAskedToShowIt) {
    File("x.txt", "data");
    FlistWindow* list = Open();
    // Set before the copy, since the pending locate command checked below is expected with this
    // option on.
    VarSet(s(), "ZFLIST.REPOSLIST", "TRUE");
    EXPECT_EQ(Copy(Path("x.txt"), "y.txt"), 0);
    EXPECT_EQ(Read("y.txt"), "data");
    EXPECT_TRUE(list->changed);
    EXPECT_EQ(VarGet(s(), "ZFLIST.PEND.LOCATE"), "/FILE \"y.txt\"");
    // The action mark goes on the source's entry, not on the entry of the new file.
    EXPECT_EQ(FlistEntryFind(s(), Path("x.txt"))->action, DIRACT_COPY);
    EXPECT_EQ(ts.Messages(), V{"DIALOG COPY"});
}

// Two sources show where the suffix goes: before the extension in x-Copy.txt, at the end in
// plain-Copy.
TEST_F(FileCopyVerbTest, CopyToSelfMakesADashCopyAndMoveToSelfIsRefused) {
    File("x.txt", "data");
    File("plain", "p");
    EXPECT_EQ(Copy(Path("x.txt"), Path("x.txt")), 0);
    EXPECT_EQ(Read("x-Copy.txt"), "data");
    EXPECT_EQ(ts.LastMessage(),
              "FILESERV100:  Copy to SELF created new file:\n\n" + Path("x-Copy.txt"));
    // The target is the folder that already holds the file, so it resolves to the file itself and
    // counts as a copy to self.
    EXPECT_EQ(Copy(Path("plain"), dir), 0);
    EXPECT_EQ(Read("plain-Copy"), "p");
    // A refused move returns 0 as well, so the message and the surviving source are the proof.
    EXPECT_EQ(Move(Path("x.txt"), Path("x.txt")), 0);
    EXPECT_EQ(ts.LastMessage(), "Not allowed to move to SELF:\n\n" + Path("x.txt"));
    EXPECT_EQ(Read("x.txt"), "data");
}

TEST_F(FileCopyVerbTest, AlwaysNeverCopiesAFileOntoItselfThroughAnotherName) {
    File("x.txt", "data");
    // Two names of one file: comparing paths would not reveal it. Taken for two files, ALWAYS
    // would write over the source without asking and the move would then delete a name.
    ASSERT_EQ(OsHardLink(Path("x.txt"), Path("twin.txt")), 0);
    VarSet(s(), "ZCOPY.OVERWRITE", "ALWAYS");
    EXPECT_EQ(Move(Path("x.txt"), Path("twin.txt")), 0);
    EXPECT_EQ(ts.LastMessage(), "Not allowed to move to SELF:\n\n" + Path("twin.txt"));
    EXPECT_EQ(Read("x.txt"), "data");
}

// The steps build on one another: t/x.txt stays "old" through NEVER and the answer NO, turns "new"
// on YES and "newest" under ALWAYS.
TEST_F(FileCopyVerbTest, OverwriteModesDecideAboutAnExistingTarget) {
    File("x.txt", "new");
    File("t/x.txt", "old");
    VarSet(s(), "ZCOPY.OVERWRITE", "NEVER");
    EXPECT_EQ(Copy(Path("x.txt"), Path("t")), 0);
    EXPECT_EQ(ts.LastMessage(),
              "FILESERV105:  COPY/MOVE: did not copy, duplicate file in target directory:\n\n" +
                  Path("t/x.txt"));
    EXPECT_EQ(Read("t/x.txt"), "old");
    // A following MOVE keeps its source.
    EXPECT_EQ(Move(Path("x.txt"), Path("t")), 0);
    // The skipped move returned 0, so only the disk shows that the source was not deleted.
    EXPECT_EQ(Read("x.txt"), "new");
    VarSet(s(), "ZCOPY.OVERWRITE", "PROMPT");
    EXPECT_EQ(Copy(Path("x.txt"), Path("t"), "NO"), 0);
    EXPECT_EQ(ts.LastMessage(), "OK to overwrite:\n\n" + Path("t/x.txt"));
    EXPECT_EQ(Read("t/x.txt"), "old");
    EXPECT_EQ(Copy(Path("x.txt"), Path("t"), "YES"), 0);
    EXPECT_EQ(Read("t/x.txt"), "new");
    VarSet(s(), "ZCOPY.OVERWRITE", "ALWAYS");
    // Fresh contents, because t/x.txt already holds "new" and an overwrite with the same text
    // would not show.
    File("x.txt", "newest");
    EXPECT_EQ(Move(Path("x.txt"), Path("t")), 0);
    EXPECT_EQ(Read("t/x.txt"), "newest");
    EXPECT_FALSE(Exists("x.txt"));
}

TEST_F(FileCopyVerbTest, TheParentShorthandAndItsRoot) {
    File("b/x.txt", "data");
    OsMakeDirs(Path("sub"), 0700);
    // The path starts from the source's folder b, so b/../sub is the sub made beside it.
    EXPECT_EQ(Copy(Path("b/x.txt"), "../sub"), 0);
    EXPECT_EQ(Read("sub/x.txt"), "data");
    // ".." of a file at the root: the message, then the dialog again (cancelled here).
    VarSet(s(), "ZCOPY.TO", "..");
    // CopyExecute starts after the dialog, so this answer goes to the dialog that comes back and
    // ends the round.
    ts.SetAnswers("CANCEL");
    ts.ClearMessages();
    VarSet(s(), "Copy.FromName", "/x.txt");
    CopyExecute(s());
    EXPECT_EQ(ts.Messages(), (V{"PCMDFLIST280:  Already at root directory.", "DIALOG COPY"}));
}

TEST_F(FileCopyVerbTest, EmptyAndWildcardTargetsBringTheDialogBack) {
    File("x.txt");
    EXPECT_EQ(Copy(Path("x.txt"), ""), 0);
    // The first dialog takes the one scripted OK; after the message the dialog returns, gets no
    // second OK, and the verb still ends with 0.
    EXPECT_EQ(ts.Messages(), (V{"DIALOG COPY",
                                "FILESERV110:  COPY/MOVE: 'To' field must be "
                                "specified.",
                                "DIALOG COPY"}));
    EXPECT_EQ(Copy(Path("x.txt"), "*.bak"), 0);
    EXPECT_EQ(ts.Messages().at(1),
              "FILESERV85:  Not allowed to specify wildcard in TO file, "
              "specify directory only.");
}

TEST_F(FileCopyVerbTest, TheHistoryPutsTheLatestFirstWithoutACopy) {
    VarSet(s(), "ZCOPY.TO.CHOICE.1", "A");
    VarSet(s(), "ZCOPY.TO.CHOICE.2", "B");
    VarSet(s(), "ZCOPY.TO.CHOICE.3", "C");
    // B moves from slot 2 to slot 1 and its old place closes up: A,B,C becomes B,A,C, so slot 4
    // stays empty.
    CopyToHistoryAdd(s(), "B");
    EXPECT_EQ(VarGet(s(), "ZCOPY.TO.CHOICE.1"), "B");
    EXPECT_EQ(VarGet(s(), "ZCOPY.TO.CHOICE.2"), "A");
    EXPECT_EQ(VarGet(s(), "ZCOPY.TO.CHOICE.3"), "C");
    EXPECT_EQ(VarGet(s(), "ZCOPY.TO.CHOICE.4"), "");
    // Ten additions overfill the eight slots. Slot n then holds T(10-n), from T9 in slot 1 to T2
    // in slot 8; T0, T1 and the letters have dropped out.
    for (int i = 0; i < 10; ++i) CopyToHistoryAdd(s(), "T" + std::to_string(i));
    EXPECT_EQ(VarGet(s(), "ZCOPY.TO.CHOICE.1"), "T9");
    EXPECT_EQ(VarGet(s(), "ZCOPY.TO.CHOICE.8"), "T2");
    // An empty target is not recorded.
    CopyToHistoryAdd(s(), "");
    EXPECT_EQ(VarGet(s(), "ZCOPY.TO.CHOICE.1"), "T9");
    CopyDialogRun(s());
    EXPECT_EQ(VarGet(s(), "ZCOPY.TO.CHOICES"),
              "\"T9\",\"T8\",\"T7\",\"T6\",\"T5\",\"T4\",\"T3\",\"T2\"");
}

TEST_F(FileCopyVerbTest, ABrowsedFolderBecomesTheTargetAndTheDialogComesBack) {
    DialogCalls calls{};
    calls.folderBrowse = [](Session*, std::string* out) { *out = "/picked"; };
    DialogCallsSet(s(), &calls);
    VarSet(s(), "Copy.FromName", File("x.txt"));
    // Stands for a push of the browse button: CopyExecute then asks folderBrowse for a target
    // instead of copying.
    VarSet(s(), "Copy.BtnPushed", "...");
    ts.SetAnswers("CANCEL");
    CopyExecute(s());
    EXPECT_EQ(VarGet(s(), "ZCOPY.TO"), "/picked");
    EXPECT_EQ(VarGet(s(), "ZCOPY.TO.CHOICE.1"), "/picked");
    EXPECT_EQ(ts.Messages(), V{"DIALOG COPY"});
    // A cancelled choice leaves the target empty and records nothing.
    calls.folderBrowse = [](Session*, std::string* out) { out->clear(); };
    DialogCallsSet(s(), &calls);
    // Set anew, so the second round does not rest on what the first left in the variable.
    VarSet(s(), "Copy.BtnPushed", "...");
    CopyExecute(s());
    EXPECT_EQ(VarGet(s(), "ZCOPY.TO"), "");
    EXPECT_EQ(VarGet(s(), "ZCOPY.TO.CHOICE.1"), "/picked");
    EXPECT_EQ(VarGet(s(), "ZCOPY.TO.CHOICE.2"), "");
}

TEST_F(FileCopyVerbTest, AFolderIsCopiedIntoTheTargetThenMergedAfterAsking) {
    File("src/a.txt", "a");
    File("src/deep/b.txt", "b");
    OsMakeDirs(Path("t"), 0700);
    // The folder t exists, so src goes inside it as t/src.
    EXPECT_EQ(Copy(Path("src"), Path("t")), 0);
    EXPECT_EQ(ts.Messages(),
              (V{"DIALOG COPY", "FILESERV90:  Created directory:\n\n" + Path("t/src")}));
    EXPECT_EQ(Read("t/src/a.txt"), "a");
    EXPECT_EQ(Read("t/src/deep/b.txt"), "b");
    EXPECT_EQ(VarGet(s(), "ZCOPY.TODONE"), "TRUE");
    // The next file of the same operation goes there without the dialog.
    File("src/c.txt", "c");
    // Keeps the overwrite question for a.txt out of the way, so the merge question is the one that
    // takes the scripted answer.
    VarSet(s(), "ZCOPY.OVERWRITE", "ALWAYS");
    EXPECT_EQ(Next(Path("src"), Path("t"), "NO", false), 0);
    EXPECT_EQ(ts.Messages(),
              (V{"Sub-dir of 'To' directory matches 'From' directory.\nDo you want to merge these "
                 "matching directories?\n\n" +
                 Path("src") + "\n" + Path("t/src")}));
    EXPECT_FALSE(Exists("t/src/c.txt"));
    EXPECT_EQ(Copy(Path("src"), Path("t"), "YES"), 0);
    EXPECT_EQ(Read("t/src/c.txt"), "c");
}

TEST_F(FileCopyVerbTest, AFolderToANewNameMakesItThenTheSourceInsideIt) {
    File("src/a.txt", "a");
    // The folder new does not exist yet, and the result is new/src/a.txt, not new/a.txt.
    EXPECT_EQ(Copy(Path("src"), Path("new")), 0);
    EXPECT_EQ(Read("new/src/a.txt"), "a");
}

TEST_F(FileCopyVerbTest, AFolderIntoItselfOrOntoAFileOrFromTheRootIsRefused) {
    File("src/a.txt");
    File("f.txt");
    // A folder copied into itself would keep meeting its own output.
    EXPECT_EQ(Copy(Path("src"), Path("src/inner")), 0);
    EXPECT_FALSE(Exists("src/inner"));
    EXPECT_EQ(Copy(Path("src"), Path("f.txt")), 0);
    EXPECT_EQ(ts.Messages().at(1), "FILESERV95:  Not allowed to copy DIR to file.");
    VarSet(s(), "Copy.FromName", "/");
    VarSet(s(), "ZCOPY.TO", Path("t"));
    ts.ClearMessages();
    CopyExecute(s());
    EXPECT_EQ(ts.LastMessage(), "Not allowed to copy all files from root directory:\n\n/");
}

TEST_F(FileCopyVerbTest, AMoveOfAFolderDeletesItAfterACompleteCopy) {
    File("src/a.txt", "a");
    OsMakeDirs(Path("t"), 0700);
    EXPECT_EQ(Move(Path("src"), Path("t"), "YES"), 0) << AllMessages();
    EXPECT_EQ(Read("t/src/a.txt"), "a");
    EXPECT_FALSE(Exists("src"));
}

// Root reads every file: the move runs as an ordinary user in a child.
TEST_F(FileCopyVerbTest, AMoveWhoseCopyFailsKeepsTheWholeSource) {
    File("src/a.txt", "a");
    File("src/b.txt", "b");
    File("src/z.txt", "z");
    OsMakeDirs(Path("t"), 0777);
    // The child has dropped root and must still reach and write these folders. With src writable,
    // its files survive because the move kept them, not because deletion was denied.
    for (const std::string& d : {ts.root(), dir, Path("src"), Path("t")}) chmod(d.c_str(), 0777);
    chmod(Path("src/b.txt").c_str(), 0);
    std::string got = InChild([&] {
        if (!DropRootForTest()) return std::string("no setuid");
        Move(Path("src"), Path("t"), "YES,YES");
        return AllMessages();
    });
    // The copy ends at the unreadable file and the dialog comes back; no question about deleting
    // the source is recorded.
    EXPECT_EQ(got, "[DIALOG COPY]\n[FILESERV90:  Created directory:\n\n" + Path("t/src") +
                       "]\n[FILESERV150:  File not copied:\n\n" + Path("src/b.txt") +
                       "]\n[DIALOG COPY]\n");
    EXPECT_TRUE(Exists("src/a.txt"));
    EXPECT_TRUE(Exists("src/b.txt"));
    EXPECT_TRUE(Exists("src/z.txt"));
}

}  // namespace
