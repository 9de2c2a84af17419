// The file verbs as a file list sends them: the verb word and a listed path, checked on disk, in
// the list's marks and in the messages the user sees.
#include "core/files/fileverb.h"

#include <string>
#include <vector>

#include "core/edit/task.h"
#include "core/files/dirlist.h"
#include "core/files/flist.h"
#include "core/session/session.h"
#include "core/session/tasklist.h"
#include "core/session/var.h"
#include "tests/files/fileverb_fixture.h"

namespace {

using V = std::vector<std::string>;

// Each test writes its files, opens the list, then sends verbs by full path; the profile set here
// applies to every test in the class.
class FileVerbDispatchTest : public FileVerbTest {
   protected:
    // The base SetUp runs first because the profile needs its session. ZPROFILE names TXT, and
    // ZPATH.FILEPROFILES is the folder holding TXT.fp, so both variables and the file must agree.
    void SetUp() override {
        FileVerbTest::SetUp();
        VarSet(s(), "ZPATH.FILEPROFILES", ts.root() + "/fp");
        ts.WriteFile("fp/TXT.fp", "Recfm=VARIABLE\nMaxRecLen=200\n");
        VarSet(s(), "ZPROFILE", "TXT");
    }
    // Looks in the current list by full path, so a list must be open. The tests use the result
    // without a null check and therefore pass names written before Open().
    DirEntry* Entry(const std::string& rel) { return FlistEntryFind(s(), Path(rel)); }
};

TEST_F(FileVerbDispatchTest, AnUnknownOrLowerCaseVerbDoesNothingAndSaysNothing) {
    File("a.txt");
    Open();
    // Verb words are matched with case, so "edit" and "Browse" count as unknown, as does the empty
    // word. The result is -1 with no message, which leaves any report to the caller.
    for (const char* verb : {"edit", "Browse", "ZAP", "", "MOVE"}) {
        SCOPED_TRACE(verb);
        EXPECT_EQ(FileVerbDispatch(s(), Path("a.txt"), verb), -1);
    }
    EXPECT_TRUE(ts.Messages().empty()) << AllMessages();
    EXPECT_EQ(TaskFirst(s()), nullptr);
}

TEST_F(FileVerbDispatchTest, FoldersAreRefusedByOpenWithAndTouch) {
    OsMakeDirs(Path("sub"), 0700);
    Open();
    // The return codes differ although all three verbs refuse: WITH answers 0, OPEN and TOUCH
    // answer -1. A caller can't tell a refusal from the code alone.
    struct Case {
        const char* verb;
        int rc;
        const char* msg;
    } cases[] = {
        {"OPEN", -1, "FILESERV45:  Can not apply 'Open' verb to a directory."},
        {"WITH", 0, "FILESERV55:  Can not apply 'With' verb to a directory."},
        {"TOUCH", -1, "FILESERV75:  Can not TOUCH directory."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verb);
        ts.ClearMessages();
        EXPECT_EQ(FileVerbDispatch(s(), Path("sub"), c.verb), c.rc);
        EXPECT_EQ(ts.Messages(), V{c.msg});
    }
    // The Tolmar edition numbers them its own way.
    Edition("Tolmar");
    // Number 55 belongs to the With refusal above but to TOUCH in this edition, so the whole text
    // is compared.
    ts.ClearMessages();
    EXPECT_EQ(FileVerbDispatch(s(), Path("sub"), "TOUCH"), -1);
    EXPECT_EQ(ts.LastMessage(), "FILESERV55:  Can not TOUCH directory.");
}

TEST_F(FileVerbDispatchTest, BrowseAndViewMarkTheListedEntry) {
    File("a.txt", "one\n");
    File("b.txt", "two\n");
    Open();
    ASSERT_EQ(FileVerbDispatch(s(), Path("a.txt"), "BROWSE"), 0) << AllMessages();
    // ASSERT rather than EXPECT, because the next line reads through the pointer.
    ASSERT_NE(SessionGetCurrentTask(s()), nullptr);
    EXPECT_EQ(SessionGetCurrentTask(s())->mode, 'B');
    EXPECT_EQ(Entry("a.txt")->action, DIRACT_BROWSE);
    ASSERT_EQ(FileVerbDispatch(s(), Path("b.txt"), "VIEW"), 0) << AllMessages();
    EXPECT_EQ(Entry("b.txt")->action, DIRACT_VIEW);
    // Looking at files already listed sets their action but asks for no refresh.
    EXPECT_FALSE(FlistCurrent(s())->changed);
}

TEST_F(FileVerbDispatchTest, EditOfANewNameInTheListedFolderMakesTheTaskAndAsksForARefresh) {
    File("a.txt");
    Open();
    ASSERT_EQ(FileVerbDispatch(s(), Path("new.txt"), "EDIT"), 0) << AllMessages();
    Task* task = SessionGetCurrentTask(s());
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->fileSpec, Path("new.txt"));
    // The name isn't in the list yet, so the list is flagged as changed instead of an entry being
    // marked.
    EXPECT_TRUE(FlistCurrent(s())->changed);
}

TEST_F(FileVerbDispatchTest, ANewNameElsewhereLeavesTheListAlone) {
    OsMakeDirs(ts.root() + "/other", 0700);
    Open();
    ASSERT_EQ(FileVerbDispatch(s(), ts.root() + "/other/n.txt", "EDIT"), 0) << AllMessages();
    EXPECT_FALSE(FlistCurrent(s())->changed);
}

TEST_F(FileVerbDispatchTest, TheTolmarEditionMarksViewAsItsOwnAndAsksForNoRefresh) {
    Edition("Tolmar");
    File("a.txt");
    Open();
    ASSERT_EQ(FileVerbDispatch(s(), Path("a.txt"), "VIEW"), 0) << AllMessages();
    EXPECT_EQ(Entry("a.txt")->action, DIRACT_USERCMD);
    ASSERT_EQ(FileVerbDispatch(s(), Path("new.txt"), "EDIT"), 0) << AllMessages();
    EXPECT_FALSE(FlistCurrent(s())->changed);
}

TEST_F(FileVerbDispatchTest, DeleteAndTouchReachTheirServices) {
    File("a.txt", "keep");
    File("b.txt");
    Open();
    EXPECT_EQ(FileVerbDispatch(s(), Path("a.txt"), "TOUCH"), 0) << AllMessages();
    EXPECT_EQ(Read("a.txt"), "keep");
    // Touching rewrites no content, yet the list is flagged because its shown details may be out
    // of date.
    EXPECT_TRUE(FlistCurrent(s())->changed);
    EXPECT_EQ(FileVerbDispatch(s(), Path("b.txt"), "DELETE"), 0) << AllMessages();
    EXPECT_FALSE(Exists("b.txt"));
    // The deleted entry is gone from the list without a REFRESH being sent.
    EXPECT_EQ(Listed(), V{"a.txt"});
}

TEST_F(FileVerbDispatchTest, TheFileClipboardVerbsAreTheLumiraEditionsOnly) {
    File("a.txt", "clip");
    OsMakeDirs(Path("to"), 0700);
    Open();
    // COPYX must come first: it notes the file that PASTEX then puts into the folder it is given.
    EXPECT_EQ(FileVerbDispatch(s(), Path("a.txt"), "COPYX"), 0) << AllMessages();
    EXPECT_EQ(FileVerbDispatch(s(), Path("to"), "PASTEX"), 0) << AllMessages();
    EXPECT_EQ(Read("to/a.txt"), "clip");
    Edition("Tolmar");
    ts.ClearMessages();
    // Here CUTX behaves like an unknown verb: -1, no message, and the file stays.
    EXPECT_EQ(FileVerbDispatch(s(), Path("a.txt"), "CUTX"), -1);
    EXPECT_TRUE(ts.Messages().empty());
    EXPECT_TRUE(Exists("a.txt"));
}

}  // namespace
