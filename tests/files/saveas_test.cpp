// SAVEAS: the task written under a new name becomes that file's edit task; the refusals (folder,
// other file type, an existing file not to be overwritten) and a save that fails leave the task
// and the disk as they were.
#include "core/files/saveas.h"

#include <sys/stat.h>

#include <filesystem>

#include "core/files/flist.h"
#include "core/files/save_commands.h"
#include "core/session/dsnvars.h"
#include "core/session/frame.h"
#include "platform/ui/ui.h"
#include "tests/support/files_fixture.h"

namespace {

// Each test starts with prog.cbl on disk, holding the two records a and b, and with profiles for
// CBL and TXT. OpenProg loads it, a SAVEAS is run, and the checks then compare the bytes on disk
// with the task's own fields, since a save has to keep the two in step.
class SaveAsTest : public FilesTest {
   protected:
    // ts belongs to the base class, so its temporary folder already exists when this initializer
    // runs.
    std::string dir = ts.root() + "/src";
    std::string prog;

    void SetUp() override {
        FilesTest::SetUp();
        // The Tolmar tests set their own edition after this, because there an existing target is
        // refused instead of asked about.
        s()->edition = "Lumira";
        WriteFp("CBL", "Recfm=VARIABLE\n");
        WriteFp("TXT", "Recfm=VARIABLE\n");
        prog = ts.WriteFile("src/prog.cbl", "a\nb\n");
    }
    void TearDown() override {
        // Popped here as well as in the tests, so a test that stops early at an ASSERT leaves no
        // frame behind.
        DisplayFramePopAll(s());
        FilesTest::TearDown();
    }
    // prog.cbl opened in the mode as the user's current task.
    void OpenProg(char mode = 'E') {
        Load(prog, "", mode);
        ASSERT_NE(task, nullptr);
        SetDsnVars(s(), prog);
        DisplayFramePush(s(), "task", "prog.cbl");
    }
    // Searches everything shown since the last clearing, not just the newest text, and matches
    // whole messages only.
    bool Has(const std::string& message) {
        for (const std::string& m : ts.Messages())
            if (m == message) return true;
        return false;
    }
};

// The B round proves that a browsed task turns into an edit task; the E round proves that an edit
// task stays one.
TEST_F(SaveAsTest, NewNameBecomesTheTasksFileInEditMode) {
    for (char mode : {'E', 'B'}) {
        SCOPED_TRACE(mode);
        // The first round leaves copy.cbl behind; without the removal the second would meet an
        // existing file instead of a new name.
        std::filesystem::remove(dir + "/copy.cbl");
        OpenProg(mode);
        // The extra blanks around the name must not become part of it.
        ts.Run("SAVEAS  copy.cbl ");
        EXPECT_EQ(ts.ReadFile(dir + "/copy.cbl"), "a\nb\n");
        EXPECT_EQ(ts.ReadFile(prog), "a\nb\n");
        EXPECT_EQ(task->fileSpec, dir + "/copy.cbl");
        EXPECT_EQ(task->fileName, "copy.cbl");
        EXPECT_EQ(TaskGetMode(task), 'E');
        // The line command width goes with the mode, so the change from B to E has to bring the
        // edit width along.
        EXPECT_EQ(TaskGetLcmdWidth(task), TaskLcmdWidthFor(s(), 'E'));
        EXPECT_EQ(VarGet(s(), "ZDSNNAME"), "copy.cbl");
        // The window's title names the new file.
        EXPECT_EQ(UiGetTitle().rfind(" copy.cbl  Path=" + dir, 0), 0u) << UiGetTitle();
        EXPECT_TRUE(Has("FILE90:  File saved"));
        // Later saves go to the new file.
        LineTextSet(task, DataLine(1), reinterpret_cast<const unsigned char*>("z"), 1);
        task->modified = true;
        ts.Run("SAVE");
        EXPECT_EQ(ts.ReadFile(dir + "/copy.cbl"), "z\nb\n");
        EXPECT_EQ(ts.ReadFile(prog), "a\nb\n");
        DisplayFramePopAll(s());
    }
}

// x.txt exists and y.txt does not, yet both get the same refusal, so the type rule does not depend
// on the target being there.
TEST_F(SaveAsTest, RefusalsChangeNothing) {
    ts.WriteFile("src/x.txt", "keep\r\n");
    OsMakeDirs(dir + "/sub", 0700);
    struct Case {
        const char* command;
        const char* message;
    } cases[] = {
        {"SAVEAS x.txt", "SAVEAS15:  Not allowed to specify different file type, use rename."},
        {"SAVEAS y.txt", "SAVEAS15:  Not allowed to specify different file type, use rename."},
        {"SAVEAS sub", "SAVEAS5:  Target file is a directory, please provide file name."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Opened in browse so that a refusal that had already switched the task to edit would show
        // in the mode check.
        OpenProg('B');
        ts.Run(c.command);
        EXPECT_EQ(ts.LastMessage(), c.message);
        EXPECT_EQ(task->fileSpec, prog);
        EXPECT_EQ(TaskGetMode(task), 'B');
        EXPECT_EQ(ts.ReadFile(dir + "/x.txt"), "keep\r\n");
        EXPECT_FALSE(std::filesystem::exists(dir + "/y.txt"));
        DisplayFramePopAll(s());
    }
}

// The same target is tried twice: CANCEL must leave both file and task alone, then OK replaces
// old.cbl and moves the task to it. The second try gives the full path, which must lead to the
// same file as the bare name.
TEST_F(SaveAsTest, ExistingFileIsReplacedOnlyWhenTheUserAgrees) {
    ts.WriteFile("src/old.cbl", "old\n");
    OpenProg();
    ts.SetAnswers("CANCEL");
    ts.Run("SAVEAS old.cbl");
    EXPECT_EQ(ts.ReadFile(dir + "/old.cbl"), "old\n");
    EXPECT_EQ(task->fileSpec, prog);
    // Nothing has been saved earlier in this test, so the message would have to come from the
    // cancelled command.
    EXPECT_FALSE(Has("FILE90:  File saved"));
    ts.SetAnswers("OK");
    ts.Run("SAVEAS " + dir + "/old.cbl");
    EXPECT_EQ(ts.ReadFile(dir + "/old.cbl"), "a\nb\n");
    EXPECT_EQ(task->fileSpec, dir + "/old.cbl");
}

TEST_F(SaveAsTest, OwnFileByAnotherSpellingIsSavedInPlace) {
    OpenProg();
    LineTextSet(task, DataLine(1), reinterpret_cast<const unsigned char*>("q"), 1);
    // The path goes out of src and back in, so it differs from prog as text but names the same
    // file.
    ts.Run("SAVEAS " + ts.root() + "/src/../src/prog.cbl");
    EXPECT_EQ(ts.ReadFile(prog), "q\nb\n");
    EXPECT_TRUE(Has("FILE90:  File saved"));
}

// One task goes through both refusals and then a good save, which shows that a refusal leaves it
// usable. It starts in browse and ends in edit, as in the other edition.
TEST_F(SaveAsTest, TolmarRefusesAnExistingFileAndSavesANewOne) {
    s()->edition = "Tolmar";
    ts.WriteFile("src/old.cbl", "old\n");
    OpenProg('B');
    ts.Run("SAVEAS old.cbl");
    EXPECT_EQ(ts.LastMessage(), "DLGSAVEAS10:  '" + dir + "/old.cbl' already exists.");
    EXPECT_EQ(ts.ReadFile(dir + "/old.cbl"), "old\n");
    EXPECT_EQ(task->fileSpec, prog);
    ts.Run("SAVEAS x.txt");
    EXPECT_EQ(ts.LastMessage(), "DLGSAVEAS20:  not allowed to change file type, use rename");
    ts.Run("SAVEAS new.cbl");
    EXPECT_EQ(ts.ReadFile(dir + "/new.cbl"), "a\nb\n");
    EXPECT_EQ(task->fileName, "new.cbl");
    EXPECT_EQ(TaskGetMode(task), 'E');
}

// A file list showing the folder is refreshed onto the new file when ZFLOPTION.REFRESH is on.
TEST_F(SaveAsTest, TolmarFileListOfTheFolderIsSetToShowTheNewFile) {
    s()->edition = "Tolmar";
    OpenProg();
    ASSERT_EQ(FlistOpen(s(), dir, "*.*"), 0);
    FlistWindow* list = FlistCurrent(s());
    ASSERT_NE(list, nullptr);
    // Cleared so that a true value afterwards can only come from the save.
    list->changed = false;
    VarSet(s(), "ZFLOPTION.REFRESH", "TRUE");
    VarSet(s(), "ZFLOPTION.SHOW.FILES", "TRUE");
    ASSERT_EQ(SaveAsNamed(s(), "copy.cbl"), 0);
    EXPECT_TRUE(list->changed);
    // The list is not moved at once: the command that finds the new file waits in this variable.
    EXPECT_EQ(VarGet(s(), "ZFLIST.PEND.LOCATE"), "/FILE \"copy.cbl\"");
    EXPECT_EQ(task->cursorRow, 0);
}

// The new file cannot be made: the task keeps its old file, name, mode and lock, and SAVE still
// writes the old file.
TEST_F(SaveAsTest, FailedSaveKeepsTheOldFile) {
    // The child gives up root, which could write into a read-only folder regardless. Another user
    // then needs a way through the temporary root, made for its owner alone, and write access to
    // src and prog.cbl for the final SAVE.
    chmod(ts.root().c_str(), 0755);
    chmod(dir.c_str(), 0777);
    chmod(prog.c_str(), 0666);
    // The profiles stay readable to the user the child becomes.
    chmod(fpDir.c_str(), 0755);
    chmod((fpDir + "/CBL.fp").c_str(), 0644);
    OsMakeDirs(ts.root() + "/ro", 0555);
    // The mode given when a folder is made is cut by the umask; chmod sets it exactly.
    chmod((ts.root() + "/ro").c_str(), 0555);
    OpenProg();
    // Taken before the attempt and compared later, so the test holds whether or not the load got a
    // lock.
    const bool locked = TaskGetFileReader(task)->locked;
    // The child's changes to the task never reach this process, so its findings come back as text;
    // only the files are shared.
    std::string out = InChild([&] {
        // Where the user cannot be changed, this text fails the comparison below and gives the
        // reason.
        if (!DropRootForTest()) return std::string("no setuid");
        ts.ClearMessages();
        ts.Run("SAVEAS " + ts.root() + "/ro/copy.cbl");
        // Seven characters are just "FILE80:", which leaves out the wording after it.
        std::string r = ts.LastMessage().substr(0, 7) + "\n";
        r += task->fileSpec + " " + TaskGetMode(task) + " " +
             (TaskGetFileReader(task)->locked == locked ? "lock kept" : "lock lost") + "\n";
        LineTextSet(task, DataLine(1), reinterpret_cast<const unsigned char*>("w"), 1);
        task->modified = true;
        ts.Run("SAVE");
        r += ts.LastMessage();
        return r;
    });
    chmod((ts.root() + "/ro").c_str(), 0700);
    EXPECT_EQ(out, "FILE80:\n" + prog + " E lock kept\nFILE90:  File saved");
    EXPECT_FALSE(std::filesystem::exists(ts.root() + "/ro/copy.cbl"));
    EXPECT_EQ(ts.ReadFile(prog), "w\nb\n");
}

}  // namespace
