// The life of an edit task: made around a file on disk, its initial macro and sticky labels, the
// encryption tag, END with its questions and saves, and freeing tasks.
#include "core/edit/tasklife.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "core/edit/line.h"
#include "core/edit/linelist.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/files/fileload.h"
#include "core/files/fileopen.h"
#include "core/session/cryptkey.h"
#include "core/session/frame.h"
#include "core/session/session.h"
#include "core/session/tasklist.h"
#include "core/session/var.h"
#include "platform/os/files.h"
#include "platform/os/tempfile.h"
#include "tests/support/harness.h"

namespace {

// What the stand-in save and friends were asked to do.
struct Calls {
    // Counts refused saves too, because FakeSave adds to it before it looks at saveResult.
    int saves = 0;
    // -1 means that no save was asked for; otherwise it holds the closing argument of the last
    // one.
    int saveClosing = -1;
    int decrypts = 0;
    int labels = 0;
    bool labelsSet = false;
    // Set by a test: anything but 0 makes FakeSave fail with that value.
    int saveResult = 0;
};
Calls g_seen;

// A save that writes the data lines with LF, as the real one would for such a file.
int FakeSave(Task* task, int closing) {
    ++g_seen.saves;
    g_seen.saveClosing = closing;
    // A refused save returns before the file or the task's flags are touched, so the task stays
    // modified.
    if (g_seen.saveResult != 0) return g_seen.saveResult;
    std::string bytes;
    // The list also holds lines that are not data, such as the top-of-file line, and these must
    // not reach the file.
    for (LineRecord* l = task->first; l; l = l->next)
        if (l->kind == LineKind::DATA) bytes += std::string(LineView(l)) + "\n";
    // The reader is closed after the lines have been collected and before the file it reads is
    // overwritten.
    FileReaderClose(task);
    if (OsWriteFileWhole(task->fileSpec, bytes) != 0) return -1;
    task->modified = false;
    // Marks a file made by the open as saved on purpose, so that TaskEnd keeps it even when it is
    // empty.
    if (task->newFile) task->newFileSaved = true;
    return 0;
}

class TaskLife : public ::testing::Test {
   protected:
    void SetUp() override {
        s = ts.session();
        g_seen = Calls();
        // Copied before the slots are replaced below; a test that needs the real save puts this
        // copy back.
        installed = s->edit.files;
        // A reference, so the assignments below change the session's own table.
        EditFileCalls& calls = s->edit.files;
        calls.save = FakeSave;
        // Puts "plain text", 10 characters, in place of the line after the top-of-file line, so a
        // test can see that decryption took place.
        calls.decrypt = [](Task* t) {
            ++g_seen.decrypts;
            LineRecord* first = t->first->next;
            static const char kPlain[] = "plain text";
            LineTextSet(t, first, reinterpret_cast<const unsigned char*>(kPlain), 10);
            return 0;
        };
        // Counts each call, and passes on labelsSet so that a test can choose whether any label
        // was restored.
        calls.labelsRestore = [](Task* t) {
            ++g_seen.labels;
            t->labelsChanged = g_seen.labelsSet;
        };
        VarSet(s, "ZPATH.FILEPROFILES", ts.root() + "/fp");
        ts.WriteFile("fp/TXT.fp", "Recfm=VARIABLE\nMaxRecLen=200\nTrailingBlanksOption=Keep\n");
        VarSet(s, "ZPROFILE", "TXT");
        s->edit.rows = 10;
    }
    // Relies on TaskDestroy making another task current, or none when the last is gone; otherwise
    // the loop would not end.
    void TearDown() override {
        while (SessionGetCurrentTask(s)) TaskDestroy(SessionGetCurrentTask(s));
    }

    // Also makes the data folder, which is why tests of files that don't exist yet first write an
    // unrelated file here.
    std::string File(const std::string& name, const std::string& bytes) {
        return ts.WriteFile("data/" + name, bytes);
    }

    // Opens as the user does: a task frame, then the task.
    Task* Open(const std::string& path, char mode = 'E') {
        // Messages left in ts after this call come from the open itself.
        ts.ClearMessages();
        return FileOpenInEditor(s, path, mode) == 0 ? SessionGetCurrentTask(s) : nullptr;
    }

    static void Modify(Task* t) {
        LineRecord* line = TaskGetDataLine(t, 1);
        static const char kText[] = "changed";
        LineTextSet(t, line, reinterpret_cast<const unsigned char*>(kText), 7);
        t->modified = true;
    }

    TestSession ts;
    Session* s = nullptr;
    EditFileCalls installed;  // the files layer's own, before the stand-ins above
};

// ---- END of a modified task ----

struct EndCase {
    const char* name;
    char mode;
    const char* prompt;  // ZEDIT.PROMPTONEXIT
    const char* answer;  // the box's answer
    int result;          // TaskEnd's
    int saves;
    const char* question;  // the start of the question shown, "" for none
};
// googletest calls this to print a parameter; without it a failure would show the struct as raw
// bytes.
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class EndTable : public TaskLife, public ::testing::WithParamInterface<EndCase> {};

// Runs one way of ending a modified task, then checks the result, the question, the bytes on disk
// and what is left of the task.
TEST_P(EndTable, AsksAndSaves) {
    const EndCase& c = GetParam();
    VarSet(s, "ZEDIT.PROMPTONEXIT", c.prompt);
    std::string path = File("f.txt", "one\ntwo\n");
    Task* t = Open(path, c.mode);
    ASSERT_NE(t, nullptr);
    Modify(t);
    // The answer has to be waiting before TaskEnd asks, as the question comes up inside that call.
    ts.SetAnswers(c.answer);
    // Drops what opening the file said, so that exactly one message can be expected below.
    ts.ClearMessages();
    EXPECT_EQ(TaskEnd(t), c.result);
    EXPECT_EQ(g_seen.saves, c.saves);
    if (c.saves) {
        // END tells the save that the task is closing, unlike the direct FakeSave calls further
        // down, which pass 0.
        EXPECT_EQ(g_seen.saveClosing, 1);
    }
    std::vector<std::string> shown = ts.Messages();
    if (*c.question) {
        ASSERT_EQ(shown.size(), 1u);
        // Only the start is compared, because the path or more advice follows it.
        EXPECT_EQ(shown[0].substr(0, std::string(c.question).size()), c.question);
    } else {
        // FakeSave shows no message, so a save without a question leaves nothing here either.
        EXPECT_TRUE(shown.empty());
    }
    // Without a save the disk still holds "one", whether the change was dropped or is still in
    // memory.
    EXPECT_EQ(ts.ReadFile(path), c.saves ? "changed\ntwo\n" : "one\ntwo\n");
    // Result 0 means the task goes on: still current, still modified, and with its frame on top.
    // With 1 the task and its frames are gone, so t must not be used in the other branch.
    if (c.result == 0) {
        EXPECT_EQ(SessionGetCurrentTask(s), t);
        EXPECT_TRUE(t->modified);
        EXPECT_EQ(t->focusArea, 2);
        ASSERT_NE(DisplayFrameTop(s), nullptr);
        EXPECT_EQ(DisplayFrameTop(s)->kind, "task");
    } else {
        EXPECT_EQ(TaskCount(s), 0);
        EXPECT_TRUE(s->frames.empty());
    }
}

// In edit, YES saves and ends, and having no prompt acts like YES. In view nothing is saved: YES
// keeps the task so the user can save it elsewhere, while NO and having no prompt both drop the
// change. The lambda makes the row's name part of the test name, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Answers, EndTable,
    ::testing::Values(
        EndCase{"EditCancelKeeps", 'E', "TRUE", "CANCEL", 0, 0, "File modified, save changes?"},
        EndCase{"EditNoDrops", 'E', "TRUE", "NO", 1, 0, "File modified, save changes?"},
        EndCase{"EditYesSaves", 'E', "TRUE", "YES", 1, 1, "File modified, save changes?"},
        EndCase{"EditNoPromptSaves", 'E', "FALSE", "", 1, 1, ""},
        EndCase{"ViewYesKeepsForSaveas", 'V', "TRUE", "YES", 0, 0,
                "You have modified the in memory copy of file:\n\nf.txt\n\nIf you want"},
        EndCase{"ViewNoDrops", 'V', "TRUE", "NO", 1, 0, "You have modified the in memory copy"},
        EndCase{"ViewNoPromptDrops", 'V', "FALSE", "", 1, 0, ""}),
    [](const ::testing::TestParamInfo<EndCase>& p) { return std::string(p.param.name); });

TEST_F(TaskLife, EndQuestionNamesTheFile) {
    VarSet(s, "ZEDIT.PROMPTONEXIT", "TRUE");
    // Switched on before the open, because the journal is made with the task.
    SessionSetUndoOn(s, true);
    std::string path = File("f.txt", "one\n");
    Task* t = Open(path);
    ASSERT_NE(t, nullptr);
    Modify(t);
    ts.SetAnswers("CANCEL");
    ts.ClearMessages();
    TaskEnd(t);
    // The edit question ends with the full path, whereas the view question in the table shows only
    // the file name.
    EXPECT_EQ(ts.LastMessage(), "File modified, save changes?\n\n" + path);
    // Cancelling must leave the change undoable.
    EXPECT_NE(t->undo, nullptr);  // the journal stays with the task
}

TEST_F(TaskLife, FailedSaveKeepsTheTask) {
    std::string path = File("f.txt", "one\n");
    Task* t = Open(path);
    ASSERT_NE(t, nullptr);
    Modify(t);
    // The failing save makes TaskEnd return 0, so the user's text is not lost with the task.
    g_seen.saveResult = -1;
    EXPECT_EQ(TaskEnd(t), 0);
    EXPECT_EQ(SessionGetCurrentTask(s), t);
    EXPECT_TRUE(t->modified);
}

TEST_F(TaskLife, EndSavesThroughTheSaveModule) {
    // Puts the real save back before the file is opened; the other slots go back with it.
    s->edit.files = installed;
    std::string path = File("f.txt", "one\n");
    Task* t = Open(path);
    ASSERT_NE(t, nullptr);
    Modify(t);
    EXPECT_EQ(TaskEnd(t), 1);
    EXPECT_EQ(ts.LastMessage(), "FILE90:  File saved");
    // The file was read with LF line ends and is written back with LF. A file made new gets CR LF,
    // as the link test at the end shows.
    EXPECT_EQ(ts.ReadFile(path), "changed\n");
}

TEST_F(TaskLife, UnmodifiedTaskEndsQuietly) {
    // With prompting on, only the missing modification can explain that no question is asked.
    VarSet(s, "ZEDIT.PROMPTONEXIT", "TRUE");
    Task* t = Open(File("f.txt", "one\n"));
    ASSERT_NE(t, nullptr);
    ts.ClearMessages();
    EXPECT_EQ(TaskEnd(t), 1);
    EXPECT_TRUE(ts.Messages().empty());
    EXPECT_EQ(g_seen.saves, 0);
    EXPECT_EQ(VarGet(s, "ZEDITVIACMDLINE"), "FALSE");
}

TEST_F(TaskLife, BackgroundTaskIsNeverSavedByEnd) {
    // Mode 0 makes a background task. It is modified and prompting is on, yet TaskEnd drops it
    // without a question or a save.
    Task* t = Open(File("f.txt", "one\n"), 0);
    ASSERT_NE(t, nullptr);
    Modify(t);
    VarSet(s, "ZEDIT.PROMPTONEXIT", "TRUE");
    ts.ClearMessages();
    EXPECT_EQ(TaskEnd(t), 1);
    EXPECT_EQ(g_seen.saves, 0);
    EXPECT_TRUE(ts.Messages().empty());
}

// ---- new files ----

TEST_F(TaskLife, EmptyNewFileNeverSavedIsDeletedAtEnd) {
    // Makes the data folder; new.txt itself does not exist yet.
    File("other.txt", "");
    std::string path = ts.root() + "/data/new.txt";
    Task* t = Open(path);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->newFile);
    // Opening has already made an empty file on disk, which is what TaskEnd has to clean up.
    EXPECT_EQ(access(path.c_str(), F_OK), 0);
    EXPECT_EQ(TaskEnd(t), 1);
    EXPECT_NE(access(path.c_str(), F_OK), 0);
}

TEST_F(TaskLife, SavedNewFileStaysAtEnd) {
    File("other.txt", "");
    std::string path = ts.root() + "/data/new.txt";
    Task* t = Open(path);
    ASSERT_NE(t, nullptr);
    // Inserting before t->last keeps the end-of-file line at the end of the list.
    LineRecord* line = LineNew(t, LineKind::DATA, "hello");
    TaskLineInsert(t, t->last, line);
    // Clears the modified flag, so TaskEnd below has no reason to save again.
    ASSERT_EQ(FakeSave(t, 0), 0);
    EXPECT_EQ(TaskEnd(t), 1);
    EXPECT_EQ(ts.ReadFile(path), "hello\n");
}

TEST_F(TaskLife, NewFileSavedEmptyStaysAtEnd) {
    File("other.txt", "");
    std::string path = ts.root() + "/data/new.txt";
    Task* t = Open(path);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(FakeSave(t, 0), 0);  // the user saved it on purpose, empty
    // The file is as empty as in the deletion test; newFileSaved, set by FakeSave, is what tells
    // the two apart.
    EXPECT_EQ(TaskEnd(t), 1);
    EXPECT_EQ(access(path.c_str(), F_OK), 0);
}

TEST_F(TaskLife, EmptyExistingFileIsNotDeleted) {
    std::string path = File("empty.txt", "");
    Task* t = Open(path);
    ASSERT_NE(t, nullptr);
    // A file of zero bytes that was there before the open is not new, so its emptiness is no
    // reason to delete it.
    EXPECT_FALSE(t->newFile);
    EXPECT_EQ(TaskEnd(t), 1);
    EXPECT_EQ(access(path.c_str(), F_OK), 0);
}

// ---- destroying ----

TEST_F(TaskLife, DestroyFreesTheGivenTaskNotTheCurrentOne) {
    Task* a = Open(File("a.txt", "a\n"));
    Task* b = Open(File("b.txt", "b\n"), 'B');
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(SessionGetCurrentTask(s), b);
    // a is not the current task, so freeing it must leave b current and make b first in the list.
    TaskDestroy(a);
    EXPECT_EQ(TaskCount(s), 1);
    EXPECT_EQ(SessionGetCurrentTask(s), b);
    EXPECT_EQ(TaskFirst(s), b);
    // A null task is accepted and changes nothing.
    TaskDestroy(nullptr);
    EXPECT_EQ(TaskCount(s), 1);
}

TEST_F(TaskLife, DestroyingTheCurrentTaskMakesTheNextCurrent) {
    Task* a = Open(File("a.txt", "a\n"), 'B');
    Task* b = Open(File("b.txt", "b\n"), 'B');
    ASSERT_NE(a, nullptr);
    // b was opened last and is current, so a has to take its place.
    TaskDestroy(b);
    EXPECT_EQ(SessionGetCurrentTask(s), a);
}

TEST_F(TaskLife, DestroyLetsGoOfTheLockAndTheJournal) {
    // The lock is taken when the file is opened for edit, so it has to be asked for before the
    // first Open.
    VarSet(s, "ZEDIT.WRITELOCK", "TRUE");
    SessionSetUndoOn(s, true);
    std::string path = File("a.txt", "a\n");
    Task* a = Open(path);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->undo, nullptr);  // the journal, made with the task and freed with it
    TaskDestroy(a);
    Task* again = Open(path);
    ASSERT_NE(again, nullptr);
    // Getting edit mode the second time is the sign that the first task's lock is gone.
    EXPECT_EQ(TaskGetMode(again), 'E');
}

// ---- creation ----

TEST_F(TaskLife, NewTaskIsCurrentAndShowsTheTop) {
    VarSet(s, "ZEDIT.LCMDCOLS.EDIT", "6");
    std::string path = File("prog.cbl.old", "x\n");
    Task* t = Open(path);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->fileName, "prog.cbl.old");
    // The extension starts after the first dot, so "prog.cbl.old" gives "cbl.old" and not "old".
    EXPECT_EQ(t->extension, "cbl.old");
    EXPECT_EQ(TaskGetTopLine(t), t->first);
    EXPECT_EQ(t->first->kind, LineKind::TOF);
    EXPECT_EQ(LineView(t->first), "*** Top of File ***");
    EXPECT_EQ(TaskGetLcmdWidth(t), 6);
    EXPECT_TRUE(t->findFlag);
    EXPECT_EQ(VarGet(s, "ZDSN"), path);
}

TEST_F(TaskLife, TooLongPathIsRefused) {
    // One slash and 300 letters, 301 characters in all. TaskNew refuses before a task exists, so
    // the count stays 0.
    std::string path = "/" + std::string(300, 'p');
    EXPECT_EQ(TaskNew(s, path, 'E'), nullptr);
    EXPECT_EQ(ts.LastMessage(), "TASK10:  Path+Filename too long '" + path + "'");
    EXPECT_EQ(TaskCount(s), 0);
}

TEST_F(TaskLife, FailedOpenLeavesNoTaskAndEndsBatch) {
    SessionSetBatch(s, true);
    // Neither the file nor its folder exists. The failure has to undo the half-made task and
    // switch batch off.
    EXPECT_EQ(TaskNew(s, ts.root() + "/data/none.txt", 'B'), nullptr);
    EXPECT_FALSE(SessionGetBatch(s));
    EXPECT_EQ(TaskCount(s), 0);
}

TEST_F(TaskLife, FindGlobalCopiesTheLastSearch) {
    // With this on, a new task starts with the session's last search, so a repeated find works in
    // a file just opened.
    VarSet(s, "ZEDIT.FIND.GLOBAL", "TRUE");
    VarSet(s, "ZFIND.LAST.FIND.PARMS", "abc NEXT");
    VarSet(s, "ZFIND.LAST.STR1", "'abc'");
    Task* t = Open(File("a.txt", "a\n"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->lastFindParms, "abc NEXT");
    EXPECT_EQ(t->lastStr1, "'abc'");
}

TEST_F(TaskLife, InitialMacroRunsAfterTheWholeFileIsRead) {
    // Recording starts before the open, as the macro is sent off while the file is being opened.
    ts.RecordDispatch();
    VarSet(s, "ZEDIT.VIRTUALLOAD", "TRUE");
    VarSet(s, "ZEDIT.WRITELOCK", "TRUE");
    VarSet(s, "ZIMACRO", "MYMAC arg");
    std::string text;
    for (int i = 0; i < 500; ++i) text += "line\n";
    Task* t = Open(File("a.txt", text));
    ASSERT_NE(t, nullptr);
    // Virtual loading may leave the rest of a file unread, but with a macro waiting all 500 lines
    // are there when Open returns.
    EXPECT_EQ(TaskGetDataLineCount(t), 500);
    ASSERT_EQ(ts.Dispatched().size(), 1u);
    EXPECT_EQ(ts.Dispatched()[0], MacroCall("MYMAC arg"));
}

TEST_F(TaskLife, InitialMacroFromTheProfileUnlessSuppressed) {
    ts.RecordDispatch();
    // Overwrites the TXT profile from SetUp; ZIMACRO is not set here, so the profile's Imacro is
    // used.
    ts.WriteFile("fp/TXT.fp", "Recfm=VARIABLE\nMaxRecLen=200\nImacro=PROFMAC\n");
    ASSERT_NE(Open(File("a.txt", "a\n")), nullptr);
    ASSERT_EQ(ts.Dispatched().size(), 1u);
    EXPECT_EQ(ts.Dispatched()[0], MacroCall("PROFMAC"));
    ts.ClearDispatched();
    // Suppresses the profile's macro for b.txt, although the same profile still names it.
    VarSet(s, "ZSUPPRESSIANDX", "TRUE");
    ASSERT_NE(Open(File("b.txt", "b\n")), nullptr);
    EXPECT_TRUE(ts.Dispatched().empty());
}

TEST_F(TaskLife, InitialMacroThatEndsTheTask) {
    ts.RecordDispatch();
    // Ends the task from inside the dispatch, while the open that started the macro is still under
    // way. The open must then not touch the freed task.
    ts.OnDispatch([this](const DispatchRecord& r) {
        if (r.to == "macro") TaskEnd(SessionGetCurrentTask(s));
    });
    VarSet(s, "ZIMACRO", "ENDIT");
    // Called directly, because Open would turn the -1 into a null pointer.
    EXPECT_EQ(FileOpenInEditor(s, File("a.txt", "a\n"), 'E'), -1);
    EXPECT_EQ(TaskCount(s), 0);
    EXPECT_TRUE(s->frames.empty());
    EXPECT_EQ(VarGet(s, "ZTASKENDBYIMAC"), "TRUE");
}

TEST_F(TaskLife, InitialMacroOfSeveralCommandsIsNotRun) {
    ts.RecordDispatch();
    // The semicolon makes this two commands. The whole value is refused, not just the part after
    // it, and the file still opens.
    VarSet(s, "ZIMACRO", "A;SYSTEM x");
    Task* t = Open(File("a.txt", "a\n"));
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(ts.Dispatched().empty());
    EXPECT_EQ(ts.LastMessage(),
              "TASK15:  Initial macro 'A;SYSTEM x' is not a single command; it is not run.");
}

TEST_F(TaskLife, StickyLabelsAreRestoredAndShownFromTheTop) {
    ts.RecordDispatch();
    VarSet(s, "ZEDIT.STICKY.LABELS", "TRUE");
    g_seen.labelsSet = true;
    ASSERT_NE(Open(File("a.txt", "a\n")), nullptr);
    EXPECT_EQ(g_seen.labels, 1);
    ASSERT_EQ(ts.Dispatched().size(), 1u);
    // TOP is sent only when the restore reports changed labels; b.txt below gets the restore call
    // but no TOP.
    EXPECT_EQ(ts.Dispatched()[0].verb, "TOP");
    ts.ClearDispatched();
    g_seen.labelsSet = false;
    ASSERT_NE(Open(File("b.txt", "b\n")), nullptr);
    // The count runs on from the first open, so 2 means one call per file.
    EXPECT_EQ(g_seen.labels, 2);
    EXPECT_TRUE(ts.Dispatched().empty());
}

// ---- the encryption tag ----

TEST_F(TaskLife, EncryptedFileWithoutKeyOpensInBrowse) {
    Task* t = Open(File("secret.txt", "Encrypted<V7.abcdef\nmore\n"));
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->encryptedNoKey);
    // Edit was asked for, but without a key the task falls back to browse, so the encrypted text
    // cannot be changed. The line command area goes too.
    EXPECT_EQ(TaskGetMode(t), 'B');
    EXPECT_EQ(TaskGetLcmdWidth(t), 0);
    EXPECT_EQ(g_seen.decrypts, 0);
    // Looks at the first message, so others may follow it.
    EXPECT_EQ(ts.Messages().front(),
              "File is encrypted, use DECRYPT command to register key for decryption.");
}

TEST_F(TaskLife, EncryptedFileWithKeyIsDecrypted) {
    std::string path = File("secret.txt", "Encrypted<V7.abcdef\n");
    // The key is registered for this very path, and before the open, which is when it is looked
    // for.
    ASSERT_EQ(CryptRegister(s, path, "0123456789abcdef"), 0);
    Task* t = Open(path);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(g_seen.decrypts, 1);
    EXPECT_FALSE(t->encryptedNoKey);
    EXPECT_EQ(TaskGetMode(t), 'E');
    EXPECT_EQ(LineView(TaskGetDataLine(t, 1)), "plain text");
}

TEST_F(TaskLife, TagInALaterLineIsJustText) {
    Task* t = Open(File("a.txt", "first\nEncrypted<V7.x\n"));
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->encryptedNoKey);
    EXPECT_EQ(TaskGetMode(t), 'E');
}

}  // namespace

namespace {

// True only if link is itself a symbolic link whose stored text equals to, such as "target.txt";
// the target need not exist.
bool IsLinkTo(const std::string& link, const std::string& to) {
    // lstat looks at the link and not at what it points to, so a dangling link still passes.
    struct stat st {};
    if (lstat(link.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return false;
    char buf[4096];
    ssize_t n = readlink(link.c_str(), buf, sizeof buf);
    // readlink writes no ending zero and gives -1 on failure, so n is checked before it is used as
    // the length.
    return n > 0 && std::string(buf, static_cast<size_t>(n)) == to;
}

// A link to a file that does not exist yet: the target is made only by a SAVE, and ending
// without one leaves the folder as the user made it.
TEST_F(TaskLife, NewFileThroughALinkIsMadeOnlyBySave) {
    // The real save is needed, since how it treats the link is part of what is tested.
    s->edit.files = installed;
    File("keep", "");
    const std::string folder = ts.root() + "/data";
    const std::string link = folder + "/link.txt", target = folder + "/target.txt";
    // The target is relative, so it is resolved against the link's own folder and not the working
    // directory.
    ASSERT_EQ(symlink("target.txt", link.c_str()), 0);

    Task* t = Open(link);
    ASSERT_NE(t, nullptr) << ts.LastMessage();
    EXPECT_TRUE(t->newFile);
    // A plain new file is made on disk by the open, but here the path leads through a link and
    // nothing may be made yet.
    EXPECT_FALSE(OsExists(target));
    EXPECT_EQ(TaskEnd(t), 1);
    // Cleaning up an unsaved new file must not take the user's link with it.
    EXPECT_TRUE(IsLinkTo(link, "target.txt"));
    EXPECT_FALSE(OsExists(target));

    // The first task was freed by TaskEnd, so t is given the second one before it is used again.
    t = Open(link);
    ASSERT_NE(t, nullptr) << ts.LastMessage();
    // Typed: a line before the end-of-file line, as the input area adds it.
    TaskLineInsert(t, t->last, LineNew(t, LineKind::DATA, "typed text"));
    // TaskLineInsert sets the flag itself; no test code does it here.
    ASSERT_TRUE(t->modified);
    ts.Run("SAVE");
    EXPECT_EQ(ts.LastMessage(), "FILE90:  File saved");
    EXPECT_EQ(ts.ReadFile(target), "typed text\r\n");
    // The save has to write through the link; putting a regular file in its place would fail here.
    EXPECT_TRUE(IsLinkTo(link, "target.txt"));
    // Ending after the save must neither delete the target as an unsaved new file nor write it
    // again.
    EXPECT_EQ(TaskEnd(t), 1);
    EXPECT_TRUE(IsLinkTo(link, "target.txt"));
    EXPECT_EQ(ts.ReadFile(target), "typed text\r\n");
}

}  // namespace
