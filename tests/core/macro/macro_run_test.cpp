// The macro runner as a user meets it: a command whose verb no table holds runs <NAME>.C from the
// folder of the edited file or along ZPATH.MACROS; what a missing, refused or failing macro shows.
#include "core/macro/macro_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/edit/task.h"
#include "core/macro/compblk.h"
#include "core/macro/macro_area.h"
#include "core/session/frame.h"
#include "core/session/var.h"
#include "platform/os/env.h"
#include "platform/os/files.h"
#include "tests/core/macro/macro_test_support.h"

namespace {

using Lines = std::vector<std::string>;

// Drives the macro runner through whole command lines given to t.Run and judges it by what a user
// would see: the messages shown, the error file and the task on top. A test writes a source below
// work, calls EditingIn so that this folder is searched, then runs the command. Many sources hold
// a caret on purpose, because the resulting compile error proves which file was found and that it
// reached the compiler. The session belongs to t and s only borrows it, so tasks opened by a run
// must end in TearDown, while t still exists.
class MacroRunTest : public ::testing::Test {
   protected:
    MacroRunTest() {
        s = t.session();
        // Empty selects the browsing of the raw error file after a compile error; the test that
        // wants the source opened instead sets its own value later.
        VarSet(s, "ZEDIT.NEWEDITS", "");
    }
    // Puts the edited file's folder in front: macros there are found first.
    void EditingIn(const std::string& folder) {
        DisplayFramePush(s, "task", "f");
        VarSet(s, "ZDSNPATH", folder);
    }
    std::string Folder() const { return t.root() + "/work"; }
    std::string Write(const std::string& name, const std::string& text) {
        return t.WriteFile("work/" + name, text);
    }
    bool ErrorFileExists() const { return OsExists(MacroErrorFilePath(s)); }
    // GoogleTest calls this before the fixture's members are destroyed, so the tasks still have a
    // live session when they end.
    void TearDown() override { DestroyTasks(s); }

    TestSession t;
    Session* s = nullptr;
};

TEST_F(MacroRunTest, MissingMacroSaysSoAndWritesNoErrorFile) {
    EditingIn(Folder());
    t.Run("NOSUCH a b");
    // The name is shown with .C added and without the arguments a b.
    EXPECT_EQ(t.Messages(), (Lines{"XMAC10:  Unable to find macro source file:\n\nNOSUCH.C"}));
    EXPECT_FALSE(ErrorFileExists());
}

// The two commands differ in case and in whether they carry the extension, yet both must reach
// hello.c.
TEST_F(MacroRunTest, SourceIsFoundWithoutRegardToCase) {
    Write("hello.c", "void main(void) { }\n");
    EditingIn(Folder());
    t.Run("HELLO");
    t.Run("hello.c one");
    EXPECT_EQ(t.Messages(), Lines{});
    // The flag must be back to FALSE after a run: left at TRUE, it would have the next macro
    // refused with XMAC5, as the ZINMACRO test shows.
    EXPECT_EQ(VarGet(s, "ZINMACRO"), "FALSE");
}

// Nothing is written to the edited file's folder, so only ZPATH.MACROS can supply the source. The
// path in the message keeps the spelling on disk, Tool.c, although TOOL was typed.
TEST_F(MacroRunTest, SourceIsFoundAlongTheMacroPath) {
    t.WriteFile("lib/Tool.c", "x = a ^ b;\n");
    VarSet(s, "ZPATH.MACROS", t.root() + "/lib");
    EditingIn(Folder());
    t.Run("TOOL");
    ASSERT_EQ(t.Messages().size(), 1u);
    EXPECT_NE(t.Messages()[0].find("Source: " + t.root() + "/lib/Tool.c"), std::string::npos);
}

TEST_F(MacroRunTest, CompileErrorIsWrittenToTheErrorFileAndBrowsed) {
    const std::string path = Write("bad.c", "int a;\nint b;\nx = a ^ b;\n");
    EditingIn(Folder());
    t.Run("BAD");
    EXPECT_EQ(ErrorFileLines(t),
              (Lines{path, path + "(3,7) CARET operator (bitwise XOR) not supported in this "
                                  "implementation."}));
    EXPECT_EQ(t.Messages(),
              (Lines{"XMAC-COMPBLK10:  Macro BAD has an error (Source: " + path +
                     ").\n\nInvoke OPTIONS, item EDITOR, set field 'NewEdits' to "
                     "'KeepInCurrentSession' to enable merging error messages with macro "
                     "source.\n\nOtherwise we simply browse raw message file."}));
    // After the message the error file is the current task, in browse mode 'B'.
    Task* task = SessionGetCurrentTask(s);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->fileSpec, MacroErrorFilePath(s));
    EXPECT_EQ(task->mode, 'B');
}

TEST_F(MacroRunTest, CompileErrorWithKeepInCurrentSessionOpensTheSource) {
    const std::string path = Write("bad.c", "x = a ^ b;\n");
    // Replaces the empty value set by the constructor, so the failing source itself opens in edit
    // mode 'E' and no message is shown.
    VarSet(s, "ZEDIT.NEWEDITS", "KeepInCurrentSession");
    EditingIn(Folder());
    t.Run("BAD");
    EXPECT_EQ(t.Messages(), Lines{});
    Task* task = SessionGetCurrentTask(s);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->fileSpec, path);
    EXPECT_EQ(task->mode, 'E');

    // Run again from the source's own edit task: the error file is browsed instead.
    t.ClearMessages();
    t.Run("BAD");
    ASSERT_EQ(t.Messages().size(), 1u);
    // rfind with position 0 can match only at the start, so a result of 0 means "begins with". The
    // code is COMPBLK5 here, not the COMPBLK10 of the plain browse case.
    EXPECT_EQ(t.Messages()[0].rfind("XMAC-COMPBLK5:  Macro BAD has an error (Source: " + path, 0),
              0u);
    ASSERT_NE(SessionGetCurrentTask(s), nullptr);
    EXPECT_EQ(SessionGetCurrentTask(s)->fileSpec, MacroErrorFilePath(s));
}

TEST_F(MacroRunTest, PlantedErrorFileLinkIsNotFollowed) {
    const std::string victim = t.WriteFile("victim.txt", "keep\n");
    // symlink fails when its path already exists, so any earlier error file has to go first.
    OsRemoveFile(MacroErrorFilePath(s));
    ASSERT_EQ(symlink(victim.c_str(), MacroErrorFilePath(s).c_str()), 0);
    Write("bad.c", "^\n");
    EditingIn(Folder());
    t.Run("BAD");
    // Writing through the link would have replaced this text.
    EXPECT_EQ(t.ReadFile(victim), "keep\n");
    ASSERT_FALSE(t.Messages().empty());
    // With no error file to write, the error text itself becomes the first message, at (1,1)
    // because the caret is the source's first character.
    EXPECT_EQ(t.Messages()[0].rfind("XMAC-SYNANA5:  " + Folder() + "/bad.c(1,1) CARET", 0), 0u);
}

TEST_F(MacroRunTest, SourceOthersMayWriteIsNotRunFromTheEditedFilesFolder) {
    const std::string path = Write("planted.c", "^\n");
    // Mode 0666 lets group and others write, which is enough for refusal even though the user owns
    // the file.
    OsChmod(path, 0666);
    EditingIn(Folder());
    t.Run("PLANTED");
    EXPECT_EQ(t.Messages(), (Lines{"XMAC15:  Macro not run: its source is not owned by you or "
                                   "root, or others may write it:\n\n" +
                                   path}));
    // The refusal comes before compiling; otherwise the caret would have left an error file.
    EXPECT_FALSE(ErrorFileExists());

    // Named with its folder, the user chose it.
    t.ClearMessages();
    t.Run(path + " x");
    ASSERT_EQ(t.Messages().size(), 1u);
    // A compile error is the wanted result: it shows that the source was accepted and compiled
    // this time.
    EXPECT_EQ(t.Messages()[0].rfind("XMAC-COMPBLK10", 0), 0u);
}

// No source of this name exists, yet the message is about length and not XMAC10, so the length
// check comes first.
TEST_F(MacroRunTest, NameTooLong) {
    const std::string name(30, 'L');
    t.Run(name + " x");
    EXPECT_EQ(t.Messages(),
              (Lines{"XMAC-PREPROC25:  Macro source file name too long, " + name + ".C"}));
}

TEST_F(MacroRunTest, TolmarRefusesAMacroWhileOneRuns) {
    Write("hello.c", "{ }\n");
    EditingIn(Folder());
    // Set by hand to stand for a macro in progress. Since hello.c exists, the refusal cannot be
    // due to a missing source.
    VarSet(s, "ZINMACRO", "TRUE");
    t.Run("HELLO one two");
    EXPECT_EQ(t.Messages(),
              (Lines{"XMAC5:  Not allowed to call a macro from within a macro:\n\nHELLO"}));
}

TEST_F(MacroRunTest, RunningBlockIsReusedOnlyForTheSameSource) {
    s->edition = "Lumira";
    const std::string path = Write("m.c", "^\n");
    EditingIn(Folder());
    MacroArea* area = MacroAreaGet(s);
    CompBlk* outer = CompBlkNew();
    outer->area = area;
    outer->name = "M";
    outer->sourcePath = t.root() + "/elsewhere/M.C";
    // The test plays the part of a running macro by listing its own block; it keeps ownership and
    // must take the block out again before freeing it.
    area->running.push_back(outer);

    // Another folder's M: compiled on its own, its error reported (the Lumira message).
    t.Run("M");
    ASSERT_EQ(t.Messages().size(), 1u);
    EXPECT_EQ(t.Messages()[0].rfind("XMAC-COMPBLK10", 0), 0u);

    // The same source: the running block runs again, nothing is compiled.
    outer->sourcePath = path;
    t.ClearMessages();
    // The failed run left the error file as the current task, so the folder is put in front again
    // before the second command.
    EditingIn(Folder());
    t.Run("M");
    // The source on disk is only a caret, so compiling it would have produced a message; silence
    // proves the reuse.
    EXPECT_EQ(t.Messages(), Lines{});
    // The reused block is neither listed twice nor dropped, and the stack is back at zero.
    EXPECT_EQ(area->running, std::vector<CompBlk*>{outer});
    EXPECT_EQ(area->stackCount, 0);
    // Cleared before the free so that the area never lists a freed block.
    area->running.clear();
    CompBlkFree(outer);
}

TEST(MacroCommandSplit, Parts) {
    struct Case {
        const char* text;
        bool hasFolder;
        const char* folder;
        const char* fileName;
        const char* name;
        const char* args;
    };
    // File names come out in upper case with .C, while name keeps the typed case. A ".c" in either
    // case is removed and whatever follows becomes the arguments: "m.cpp x" loses ".c" and leaves
    // "pp x". With another extension only the dot goes, so "m.txt x" gives "txt x". Inside single
    // quotes a doubled quote stands for one, and the root folder keeps its slash.
    const Case cases[] = {
        {"NOSUCH a b", false, "", "NOSUCH.C", "NOSUCH", "a b"},
        {"\"/my dir/m.c\" x", true, "/my dir", "M.C", "m", "x"},
        {"'/my dir/m.c'   x y", true, "/my dir", "M.C", "m", "x y"},
        {"'/o''brien/VEKINIT.C'", true, "/o'brien", "VEKINIT.C", "VEKINIT", ""},
        {"m.txt x", false, "", "M.C", "m", "txt x"},
        {"m.C", false, "", "M.C", "m", ""},
        {"m.cpp x", false, "", "M.C", "m", "pp x"},
        {"/m.c x", true, "/", "M.C", "m", "x"},
        {"/a/b/Hello.c  one two", true, "/a/b", "HELLO.C", "Hello", "one two"},
        {"sub/m", true, "sub", "M.C", "m", ""},
        {"  lead", false, "", "LEAD.C", "lead", ""},
    };
    for (const Case& c : cases) {
        MacroCommand m = MacroCommandSplit(c.text);
        // The command text is added to each check because all rows share these lines.
        EXPECT_EQ(m.hasFolder, c.hasFolder) << c.text;
        EXPECT_EQ(m.folder, c.folder) << c.text;
        EXPECT_EQ(m.fileName, c.fileName) << c.text;
        EXPECT_EQ(m.name, c.name) << c.text;
        EXPECT_EQ(m.args, c.args) << c.text;
    }
}

TEST(ContextFolder, EditedFileElseCurrentFolder) {
    TestSession t;
    Session* s = t.session();
    // No frame has been pushed yet, so there is no edited file to take a folder from.
    EXPECT_EQ(ContextFolderGet(s), OsCurrentFolder());
    DisplayFramePush(s, "task", "f");
    VarSet(s, "ZDSNPATH", "/x/y");
    EXPECT_EQ(ContextFolderGet(s), "/x/y");
}

}  // namespace
