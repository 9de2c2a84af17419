// The display-frame stack and what comes back when a frame is popped: dialogs and menus re-shown
// by a posted command, file lists shown or rebuilt, tasks focused, the idle caption at the end.
#include "core/session/frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session/frontend.h"
#include "core/session/session.h"
#include "core/session/tasklist.h"
#include "core/session/title.h"
#include "core/session/var.h"
#include "platform/ui/ui.h"
#include "tests/support/harness.h"

namespace {

// What the main window received: posted command texts and close requests.
std::vector<std::string> g_mainWindow;
// What the front end and the task were asked to do.
std::vector<std::string> g_frameCalls;

// Commands and close requests go into one list in order of arrival; other messages are ignored.
int MainProc(UiWindow, const UiMsg& msg, void*) {
    if (msg.code == UI_COMMAND) g_mainWindow.push_back(msg.text);
    if (msg.code == UI_CLOSE) g_mainWindow.push_back("<close>");
    return 0;
}

// The answer the flistReturnInfo hook copies out. A test changes it before a pop to choose how the
// file list comes back.
FlistReturnInfo g_flistInfo;

// The table is a function-local static, built on the first call, so the pointer handed to a
// session stays valid for the whole run. Hooks not set here keep their defaults.
const FrontendHooks* RecordingHooks() {
    static const FrontendHooks hooks = [] {
        FrontendHooks h;
        h.editFrameHide = [](Session*) { g_frameCalls.push_back("editFrameHide"); };
        h.editFrameResize = [](Session*) { g_frameCalls.push_back("editFrameResize"); };
        h.dialogFocus = [](Session*) { g_frameCalls.push_back("dialogFocus"); };
        h.flistHide = [](Session*, FlistWindow*) { g_frameCalls.push_back("flistHide"); };
        h.flistReturnInfo = [](Session*, FlistWindow*, FlistReturnInfo* out) {
            *out = g_flistInfo;
            return true;
        };
        h.flistShow = [](Session*, FlistWindow*, bool restorePos) {
            // The flag becomes part of the recorded text, so a test can tell a show that restores
            // the position from one that does not.
            g_frameCalls.push_back(restorePos ? "flistShow restore" : "flistShow");
        };
        h.flistFocus = [](Session*, FlistWindow*) { g_frameCalls.push_back("flistFocus"); };
        h.flistDestroy = [](Session*, FlistWindow*) { g_frameCalls.push_back("flistDestroy"); };
        return h;
    }();
    return &hooks;
}

// These write to the same g_frameCalls as the front-end hooks, so one comparison checks the order
// of calls across both tables.
const TaskHooks* RecordingTaskHooks() {
    static const TaskHooks hooks = [] {
        TaskHooks h;
        h.setDsnVars = [](Session*, Task*) { g_frameCalls.push_back("setDsnVars"); };
        h.rebuild = [](Session*, Task*) { g_frameCalls.push_back("rebuild"); };
        h.focus = [](Session*, Task*) { g_frameCalls.push_back("taskFocus"); };
        h.cursorMoved = [](Session*, Task*) { g_frameCalls.push_back("cursorMoved"); };
        return h;
    }();
    return &hooks;
}

// Stand-ins for tasks and file lists: the session only keeps and hands back their addresses.
int g_objects[8];
// The pointer is an address to compare and must not be dereferenced, since there is an int behind
// it. Tasks use slots from 0 and lists use slots from 4, so with i below 4 the two kinds cannot
// share an address.
Task* FakeTask(int i) {
    return reinterpret_cast<Task*>(&g_objects[i]);
}
FlistWindow* FakeList(int i) {
    return reinterpret_cast<FlistWindow*>(&g_objects[4 + i]);
}

// Each test gets a new session with a recording main window and recording hooks. The recorders are
// globals that outlive a test, so SetUp has to empty them.
class FrameTest : public ::testing::Test {
   protected:
    void SetUp() override {
        g_mainWindow.clear();
        g_frameCalls.clear();
        g_flistInfo = FlistReturnInfo{};
        s = t.session();
        // The main window must exist before a pop, because posted commands, close requests and the
        // fallback focus all go to it.
        s->mainWindow = UiWindowCreate("VEKMain", MainProc, nullptr);
        FrontendSet(s, RecordingHooks());
        TaskHooksSet(s, RecordingTaskHooks());
        // The edition and version variables supply the idle caption that the last-frame tests
        // expect, "VEK/LumiraEdition 7.0".
        VarSet(s, "ZVEKEDITION", "Lumira");
        VarSet(s, "ZVEKVERSION", "7.0");
        s->edition = "Lumira";
        s->views.flistFree = nullptr;  // the fake lists are the test's own
    }
    // Runs what was posted to the main window and returns it.
    std::vector<std::string> Posted() {
        // Posted messages reach MainProc only when pumped. The list is not emptied here, so a
        // second call in one test also returns the earlier texts.
        UiPumpPosted();
        return g_mainWindow;
    }
    // t owns the session and s merely points into it.
    TestSession t;
    Session* s = nullptr;
};

}  // namespace

TEST_F(FrameTest, PushKeepsNamesToTheirLimit) {
    // Names are cut to 63 characters and kinds to 15: "a-kind-of-twenty-chars" is kept as
    // "a-kind-of-twent". Longer input is shortened, not refused.
    DisplayFramePush(s, "dialog", std::string(100, 'N'));
    ASSERT_NE(DisplayFrameTop(s), nullptr);
    EXPECT_EQ(DisplayFrameTop(s)->name, std::string(63, 'N'));
    EXPECT_EQ(DisplayFrameTop(s)->kind, "dialog");
    DisplayFramePush(s, "a-kind-of-twenty-chars", "x");
    EXPECT_EQ(DisplayFrameTop(s)->kind, "a-kind-of-twent");
}

TEST_F(FrameTest, PopBackToADialogPostsItsCommand) {
    DisplayFramePush(s, "dialog", "OPTIONS");
    DisplayFramePush(s, "dialog", "EDOPT");
    // Removing EDOPT uncovers OPTIONS, which becomes the top at once; its dialog command is posted
    // and arrives when the queue is pumped.
    DisplayFramePop(s);
    EXPECT_EQ(DisplayFrameTop(s)->name, "OPTIONS");
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG OPTIONS"});
}

TEST_F(FrameTest, PopBackToAMenuPostsItsCommand) {
    DisplayFramePush(s, "menu", "PRIMARY");
    DisplayFramePush(s, "dialog", "GENOPTIONS");
    DisplayFramePop(s);
    EXPECT_EQ(Posted(), std::vector<std::string>{"MENU PRIMARY"});
}

TEST_F(FrameTest, NothingIsPostedWhileClosing) {
    DisplayFramePush(s, "dialog", "OPTIONS");
    DisplayFramePush(s, "dialog", "EDOPT");
    // Set after the pushes, so the pop is the only step that runs under the closing flag.
    s->closing = true;
    DisplayFramePop(s);
    EXPECT_TRUE(Posted().empty());
}

// Both pops happen before anything is pumped, so two commands wait at the same time. A single
// shared text buffer would deliver "DIALOG FIRST" twice.
TEST_F(FrameTest, EveryPostedCommandKeepsItsOwnText) {
    DisplayFramePush(s, "dialog", "FIRST");
    DisplayFramePush(s, "dialog", "SECOND");
    DisplayFramePush(s, "dialog", "THIRD");
    DisplayFramePop(s);
    DisplayFramePop(s);
    EXPECT_EQ(Posted(), (std::vector<std::string>{"DIALOG SECOND", "DIALOG FIRST"}));
}

// A push acts on the frame directly beneath it. FIND covers the task and hides the edit frame,
// FLIST covers a dialog and hides nothing, and COPY covers the file list and hides it: three
// covering pushes, two calls.
TEST_F(FrameTest, PushHidesTheTaskOrFileListBelow) {
    DisplayFramePush(s, "task", "a.txt");
    DisplayFramePush(s, "dialog", "FIND");
    FlistPush(s, FakeList(0));
    DisplayFramePush(s, "filelist", "FLIST");
    DisplayFramePush(s, "dialog", "COPY");
    EXPECT_EQ(g_frameCalls, (std::vector<std::string>{"editFrameHide", "flistHide"}));
}

TEST_F(FrameTest, PopBackToATaskShowsAndFocusesIt) {
    // The frame carries just a kind and a name, so the session needs a task of its own for the pop
    // to focus.
    TaskAdd(s, FakeTask(0));
    DisplayFramePush(s, "task", "a.txt");
    DisplayFramePush(s, "dialog", "FIND");
    // Drops the editFrameHide that the push of FIND recorded, leaving just the calls made by the
    // pop.
    g_frameCalls.clear();
    DisplayFramePop(s);
    EXPECT_EQ(g_frameCalls, (std::vector<std::string>{"editFrameResize", "taskFocus", "cursorMoved",
                                                      "setDsnVars"}));
    EXPECT_TRUE(Posted().empty());

    // A background operation leaves the data-set variables alone.
    s->batch = true;
    DisplayFramePush(s, "dialog", "FIND");
    g_frameCalls.clear();
    DisplayFramePop(s);
    EXPECT_EQ(g_frameCalls,
              (std::vector<std::string>{"editFrameResize", "taskFocus", "cursorMoved"}));
}

TEST_F(FrameTest, PopBackToAFileListShowsItAgain) {
    // The list stack and the frame stack are filled separately: FlistPush supplies the list that a
    // "filelist" frame shows.
    FlistPush(s, FakeList(0));
    DisplayFramePush(s, "filelist", "FLIST");
    g_flistInfo.pathCount = 1;
    // The trailing slash is there on purpose: ZFLISTPATH is expected without it.
    g_flistInfo.firstPath = "/home/user/src/";
    struct Case {
        const char* reposList;
        const char* call;
    };
    // The variable and the hook's flag are opposites: REPOSLIST "FALSE" passes restorePos as true,
    // and "TRUE" passes it as false.
    for (const Case c : {Case{"FALSE", "flistShow restore"}, Case{"TRUE", "flistShow"}}) {
        VarSet(s, "ZFLIST.REPOSLIST", c.reposList);
        DisplayFramePush(s, "task", "a.txt");
        g_frameCalls.clear();
        DisplayFramePop(s);
        EXPECT_EQ(g_frameCalls, std::vector<std::string>{c.call});
        EXPECT_EQ(VarGet(s, "ZFLISTPATH"), "/home/user/src");
    }
    // The root keeps its slash; a list of several folders names none.
    g_flistInfo.firstPath = "/";
    DisplayFramePush(s, "task", "a.txt");
    DisplayFramePop(s);
    EXPECT_EQ(VarGet(s, "ZFLISTPATH"), "/");
    // firstPath is still "/" here, so the empty ZFLISTPATH comes from the count of two alone.
    g_flistInfo.pathCount = 2;
    DisplayFramePush(s, "task", "a.txt");
    DisplayFramePop(s);
    EXPECT_EQ(VarGet(s, "ZFLISTPATH"), "");
    // Four pops back to the list have left it on its stack.
    EXPECT_EQ(FlistCurrent(s), FakeList(0));
}

TEST_F(FrameTest, FileListIsRebuiltWhenTheWindowChangedSize) {
    FlistPush(s, FakeList(0));
    DisplayFramePush(s, "filelist", "FLIST");
    DisplayFramePush(s, "dialog", "COPY");
    // The one setting that differs from the defaults. With it the pop destroys the list instead of
    // showing it, and both the list and its frame leave their stacks, so nothing is on top
    // afterwards.
    g_flistInfo.sizeUnchanged = false;
    g_frameCalls.clear();
    DisplayFramePop(s);
    EXPECT_EQ(g_frameCalls, std::vector<std::string>{"flistDestroy"});
    EXPECT_EQ(FlistCurrent(s), nullptr);
    EXPECT_EQ(DisplayFrameTop(s), nullptr);
}

// With closing set, the uncovered list is neither shown nor destroyed, so no hook is called at
// all.
TEST_F(FrameTest, FileListIsLeftAloneWhileClosing) {
    FlistPush(s, FakeList(0));
    DisplayFramePush(s, "filelist", "FLIST");
    DisplayFramePush(s, "dialog", "COPY");
    s->closing = true;
    g_frameCalls.clear();
    DisplayFramePop(s);
    EXPECT_TRUE(g_frameCalls.empty());
}

TEST_F(FrameTest, LastFrameOfAProgramStartedWithAFileClosesIt) {
    // startedWithArgs makes the pop of the last frame post a close request. The caption and the
    // main window's focus are set as well, without waiting for that request.
    s->startedWithArgs = true;
    DisplayFramePush(s, "task", "a.txt");
    DisplayFramePop(s);
    EXPECT_EQ(Posted(), std::vector<std::string>{"<close>"});
    EXPECT_EQ(UiGetTitle(), "VEK/LumiraEdition 7.0");
    EXPECT_EQ(UiGetFocus(), s->mainWindow);
}

TEST_F(FrameTest, LastFrameWithKeepOpenShowsTheCaption) {
    s->startedWithArgs = true;
    // keepOpen overrides the close for one time: the pop clears both flags, and the caption
    // appears with no close request posted.
    s->keepOpen = true;
    DisplayFramePush(s, "task", "a.txt");
    DisplayFramePop(s);
    EXPECT_TRUE(Posted().empty());
    EXPECT_FALSE(s->startedWithArgs);
    EXPECT_FALSE(s->keepOpen);
    EXPECT_EQ(UiGetTitle(), "VEK/LumiraEdition 7.0");
}

TEST_F(FrameTest, DropAndUnderTop) {
    DisplayFramePush(s, "dialog", "COD");
    DisplayFramePush(s, "dialog", "MIDDLE");
    DisplayFramePush(s, "task", "a.txt");
    ASSERT_NE(DisplayFrameUnderTop(s), nullptr);
    EXPECT_EQ(DisplayFrameUnderTop(s)->name, "MIDDLE");
    // Takes MIDDLE out from between COD and a.txt and leaves the top in place. The drop that
    // follows removes a.txt, so COD is the top.
    DisplayFrameDropUnderTop(s);
    EXPECT_EQ(DisplayFrameUnderTop(s)->name, "COD");
    DisplayFrameDrop(s);
    EXPECT_EQ(DisplayFrameTop(s)->name, "COD");
    EXPECT_TRUE(Posted().empty());  // a drop re-activates nothing
    DisplayFramePopAll(s);
    EXPECT_EQ(DisplayFrameTop(s), nullptr);
    EXPECT_EQ(DisplayFrameUnderTop(s), nullptr);
}

// The kind of the top frame decides the target, with the main window as the fallback. A "task"
// frame without a current task falls back, and so does an empty stack, which the null kind stands
// for.
TEST_F(FrameTest, FocusGoesToWhatTheTopFrameShows) {
    struct Case {
        const char* kind;
        bool withTask;
        const char* call;  // null: the main window gets the focus
    };
    const Case cases[] = {
        {"dialog", false, "dialogFocus"}, {"filelist", false, "flistFocus"},
        {"task", true, "taskFocus"},      {"task", false, nullptr},
        {nullptr, false, nullptr},
    };
    FlistPush(s, FakeList(0));
    for (const Case& c : cases) {
        // The frames of the last case go first, and the recorder is cleared after the push, so
        // calls made while setting up do not count.
        DisplayFramePopAll(s);
        s->currentTask = c.withTask ? FakeTask(0) : nullptr;
        if (c.kind) DisplayFramePush(s, c.kind, "X");
        // Takes the focus off the main window; otherwise a fallback case could pass on focus left
        // over from before.
        UiSetFocus(0);
        g_frameCalls.clear();
        DisplayFrameFocus(s);
        if (c.call)
            EXPECT_EQ(g_frameCalls, std::vector<std::string>{c.call});
        else
            EXPECT_EQ(UiGetFocus(), s->mainWindow);
    }
}
