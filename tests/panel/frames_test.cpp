// The Tolmar edition's display frames: names upper-cased and cut, the frame below re-shown on a
// pop by running its command or repainting it, the end of the stack, and a re-show that fails.
#include "panel/frames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session/frame.h"
#include "core/session/frontend.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/tasklist.h"
#include "core/session/title.h"
#include "core/session/var.h"
#include "panel/panelstate.h"
#include "platform/ui/ui.h"
#include "tests/support/harness.h"

namespace {

// Checks what is re-shown when a display frame is popped or redrawn: dialogs and menus by running
// their command again, lists and tasks through hooks, and the main window closed when no frame is
// left. Real frame hooks are combined with recording ones. Hook calls and the close message land
// in g_calls, commands in the session's dispatch record, and each test compares these with the
// remaining stack.
std::vector<std::string> g_calls;  // what the front end, the task and the main window were asked
FlistReturnInfo g_flistInfo;

int MainProc(UiWindow, const UiMsg& msg, void*) {
    if (msg.code == UI_CLOSE) g_calls.push_back("<close>");
    return 0;
}

// Built once and kept static, because the session is given a pointer to the table. The recording
// hooks are set first, then PanelFrameHooksFill adds the frame functions under test.
const FrontendHooks* Hooks() {
    static const FrontendHooks hooks = [] {
        FrontendHooks h;
        // Answers with whatever the test last put in g_flistInfo, so a path can be changed without
        // a real list.
        h.flistReturnInfo = [](Session*, FlistWindow*, FlistReturnInfo* out) {
            *out = g_flistInfo;
            return true;
        };
        // The flag is written into the record, so a test can tell a plain layout from one that
        // restores the position.
        h.flistShow = [](Session*, FlistWindow*, bool restorePos) {
            g_calls.push_back(restorePos ? "flistShow restore" : "flistShow");
        };
        h.editFrameHide = [](Session*) { g_calls.push_back("editFrameHide"); };
        PanelFrameHooksFill(&h);
        return h;
    }();
    return &hooks;
}

const TaskHooks* TaskRecorder() {
    static const TaskHooks hooks = [] {
        TaskHooks h;
        h.setDsnVars = [](Session*, Task*) { g_calls.push_back("setDsnVars"); };
        h.rebuild = [](Session*, Task*) { g_calls.push_back("rebuild"); };
        h.focus = [](Session*, Task*) { g_calls.push_back("focus"); };
        return h;
    }();
    return &hooks;
}

// Two distinct addresses that pose as a task and a list. They may be passed around and compared
// but never read through, so every hook that receives them has to ignore the contents.
int g_objects[2];
Task* FakeTask() {
    return reinterpret_cast<Task*>(&g_objects[0]);
}
FlistWindow* FakeList() {
    return reinterpret_cast<FlistWindow*>(&g_objects[1]);
}

class PanelFrameTest : public ::testing::Test {
   protected:
    void SetUp() override {
        g_calls.clear();
        g_flistInfo = FlistReturnInfo{};
        s = t.session();
        // The close request and the title both need a main window; MainProc then records the close
        // instead of ending anything.
        s->mainWindow = UiWindowCreate("VEK", MainProc, nullptr);
        FrontendSet(s, Hooks());
        TaskHooksSet(s, TaskRecorder());
        s->views.flistFree = nullptr;  // the fake list is the test's own
        t.RecordDispatch();
        // The primary menu is reached through a call and not a command, so it needs its own
        // recorder.
        PanelStateGet(s)->calls.primaryMenuShow = [](Session*) {
            g_calls.push_back("primaryMenu");
        };
    }

    // The commands run so far, as "VERB operands".
    std::vector<std::string> Commands() {
        std::vector<std::string> out;
        for (const DispatchRecord& r : t.Dispatched()) out.push_back(r.verb + " " + r.operands);
        return out;
    }
    std::vector<std::string> Stack() {
        std::vector<std::string> out;
        for (const DisplayFrame& f : s->frames) out.push_back(f.kind + ":" + f.name);
        return out;
    }
    // What reached the main window and the front end.
    std::vector<std::string> Calls() {
        // The close is posted to the window rather than sent, so it is missing from g_calls until
        // the queue has been pumped.
        UiPumpPosted();
        return g_calls;
    }

    // Owns the session; s merely points into it and is set in SetUp.
    TestSession t;
    Session* s = nullptr;
};

}  // namespace

TEST_F(PanelFrameTest, NamesAreCutTo63AndUpperCased) {
    // 6 letters and 64 x's make 70. The cut at 63 keeps the 6 letters and 57 x's.
    std::string name = "colors" + std::string(64, 'x');  // 70 characters
    DisplayFramePush(s, "dialog", name);
    ASSERT_NE(DisplayFrameTop(s), nullptr);
    EXPECT_EQ(DisplayFrameTop(s)->name, "COLORS" + std::string(57, 'X'));
    EXPECT_EQ(DisplayFrameTop(s)->kind, "dialog");
    // Pushing hides nothing: the next display overwrites the panel.
    DisplayFramePush(s, "task", "a.cbl");
    DisplayFramePush(s, "dialog", "find");
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(Commands().empty());
}

// Showing the top frame again must run its command without pushing a second frame for it.
TEST_F(PanelFrameTest, RedrawReRunsTheDialogOnTop) {
    DisplayFramePush(s, "dialog", "COLORS");
    DisplayFramePush(s, "dialog", "dummy");
    DisplayFramePop(s);
    EXPECT_EQ(Commands(), std::vector<std::string>{"DIALOG COLORS"});
    EXPECT_EQ(Stack(), std::vector<std::string>{"dialog:COLORS"});

    // Emptied so that the next check sees the explicit redraw alone and not the command from the
    // pop.
    t.ClearDispatched();
    PanelFrameRedraw(s);
    EXPECT_EQ(Commands(), std::vector<std::string>{"DIALOG COLORS"});
    EXPECT_EQ(Stack(), std::vector<std::string>{"dialog:COLORS"});
}

TEST_F(PanelFrameTest, MenuReShownByItsCommandExceptWhileClosing) {
    DisplayFramePush(s, "menu", "primary");
    DisplayFramePush(s, "dialog", "GENOPTS");
    DisplayFramePop(s);
    EXPECT_EQ(Commands(), std::vector<std::string>{"MENU PRIMARY"});

    t.ClearDispatched();
    DisplayFramePush(s, "dialog", "GENOPTS");
    // During closing the pop still removes its frame, but the menu below is not run, since it
    // would appear in a program that is ending.
    s->closing = true;
    DisplayFramePop(s);
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(Stack(), std::vector<std::string>{"menu:PRIMARY"});
}

TEST_F(PanelFrameTest, LastFrameClosesTheProgram) {
    DisplayFramePush(s, "menu", "PRIMARY");
    DisplayFramePop(s);
    EXPECT_EQ(Calls(), std::vector<std::string>{"<close>"});
    EXPECT_TRUE(Stack().empty());
}

// A program started with files and asked to stay open gets the menu in place of its first close.
// Both flags are cleared then, so the next empty stack does close it.
TEST_F(PanelFrameTest, KeptOpenProgramFallsBackToThePrimaryMenuOnce) {
    s->startedWithArgs = true;
    s->keepOpen = true;
    DisplayFramePush(s, "task", "/src/a.cbl");
    DisplayFramePop(s);
    EXPECT_EQ(Calls(), std::vector<std::string>{"primaryMenu"});
    EXPECT_FALSE(s->startedWithArgs);
    EXPECT_FALSE(s->keepOpen);

    g_calls.clear();
    DisplayFramePush(s, "menu", "PRIMARY");
    DisplayFramePop(s);
    EXPECT_EQ(Calls(), std::vector<std::string>{"<close>"});

    // Started with files but not kept open: the program ends with its last display.
    g_calls.clear();
    // keepOpen is still false here, and startedWithArgs alone does not bring up the menu.
    s->startedWithArgs = true;
    DisplayFramePush(s, "task", "/src/a.cbl");
    DisplayFramePop(s);
    EXPECT_EQ(Calls(), std::vector<std::string>{"<close>"});
}

TEST_F(PanelFrameTest, FileListLaidOutAgainWithItsPath) {
    struct Case {
        int paths;
        std::string first;
        std::string flistPath;
    };
    // One path loses its closing slash, so "/work/" gives "/work", except for the root, which
    // would become empty. With two paths no single folder describes the list, and the variable is
    // emptied.
    const Case cases[] = {
        {1, "/", "/"}, {1, "/work/", "/work"}, {1, "/work", "/work"}, {2, "/a/", ""}};
    FlistPush(s, FakeList());
    for (const Case& c : cases) {
        g_calls.clear();
        g_flistInfo.pathCount = c.paths;
        g_flistInfo.firstPath = c.first;
        // The pop below removes just the dialog, so this frame is the one that is laid out again;
        // it stays on the stack for later passes.
        DisplayFramePush(s, "filelist", "FLIST");
        DisplayFramePush(s, "dialog", "FLISTOPTS");
        DisplayFramePop(s);
        EXPECT_EQ(VarGet(s, "ZFLISTPATH"), c.flistPath) << c.first;
        // The plain form, without "restore", is expected on a return from a dialog.
        EXPECT_EQ(Calls(), std::vector<std::string>{"flistShow"});
        EXPECT_NE(MainWindowGetTitle(s).find(
                      "File List  (In List,  left-click to select,  right-click for popup menu)"),
                  std::string::npos);
    }
    // While closing the list is left alone.
    g_calls.clear();
    DisplayFramePush(s, "dialog", "X");
    s->closing = true;
    DisplayFramePop(s);
    EXPECT_TRUE(Calls().empty());
}

// Unlike menus and lists, a task is painted again even when the session is closing.
TEST_F(PanelFrameTest, TaskRepaintedEvenWhileClosing) {
    s->currentTask = FakeTask();
    DisplayFramePush(s, "task", "/src/a.cbl");
    DisplayFramePush(s, "dialog", "FIND");
    DisplayFramePop(s);
    // The order matters to the check: variables first, then the rebuilt display, then the focus on
    // it.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"setDsnVars", "rebuild", "focus"}));

    g_calls.clear();
    s->closing = true;
    s->quietLoad = true;  // a quiet load leaves the data-set variables alone
    DisplayFramePush(s, "dialog", "FIND");
    DisplayFramePop(s);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"rebuild", "focus"}));
    // The fake task must not be left for the session's teardown to treat as a real one.
    s->currentTask = nullptr;
}

// An unknown kind is no error: the frame above is popped and the stack stays intact.
TEST_F(PanelFrameTest, OtherKindsReShowNothing) {
    DisplayFramePush(s, "dummy", "dummy");
    DisplayFramePush(s, "dialog", "X");
    DisplayFramePop(s);
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(Stack(), std::vector<std::string>{"dummy:DUMMY"});
}

// Popping CHILD runs DIALOG GONE, which fails and asks for a redraw. GONE is still on top and
// being re-shown, so it is dropped and MENU PRIMARY runs. Without the drop, the redraw would run
// GONE again without end.
TEST_F(PanelFrameTest, FailedReShowDropsItsFrameInsteadOfRepeating) {
    // A dialog whose definition has gone: it says so and redraws what is on top.
    t.OnDispatch([this](const DispatchRecord& r) {
        if (r.verb == "DIALOG" && r.operands == "GONE") {
            ShowMsg(s, "DLG30", "Dialog %s not found", "GONE");
            PanelFrameRedraw(s);
        }
    });
    DisplayFramePush(s, "menu", "PRIMARY");
    DisplayFramePush(s, "dialog", "GONE");
    DisplayFramePush(s, "dialog", "CHILD");
    DisplayFramePop(s);
    EXPECT_EQ(Commands(), (std::vector<std::string>{"DIALOG GONE", "MENU PRIMARY"}));
    EXPECT_EQ(Stack(), std::vector<std::string>{"menu:PRIMARY"});
    EXPECT_EQ(t.Messages(), std::vector<std::string>{"DLG30:  Dialog GONE not found"});
}

// Popping CHILD runs OPENER, which pushes NEXT and runs it. NEXT fails and its redraw runs it a
// second time, now as a re-show. That failure drops it, and OPENER is left on top.
TEST_F(PanelFrameTest, FailedDialogOpenedByAReShowLeavesTheOpenerShowing) {
    // Re-showing OPENER opens NEXT, whose definition has gone.
    t.OnDispatch([this](const DispatchRecord& r) {
        if (r.verb != "DIALOG") return;
        if (r.operands == "OPENER") {
            DisplayFramePush(s, "dialog", "NEXT");
            t.Run("DIALOG NEXT");
        } else if (r.operands == "NEXT") {
            ShowMsg(s, "DLG30", "Dialog %s not found", "NEXT");
            PanelFrameRedraw(s);
        }
    });
    DisplayFramePush(s, "dialog", "OPENER");
    DisplayFramePush(s, "dialog", "CHILD");
    DisplayFramePop(s);
    // NEXT appears twice, for the first try and the re-show, and OPENER once: it is already being
    // shown, so it is not run again.
    EXPECT_EQ(Commands(),
              (std::vector<std::string>{"DIALOG OPENER", "DIALOG NEXT", "DIALOG NEXT"}));
    EXPECT_EQ(Stack(), std::vector<std::string>{"dialog:OPENER"});
}
