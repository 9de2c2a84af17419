// The task list and task switching: SWAP, SWAPBACK and a chosen task, with their refusals.
#include "core/session/tasklist.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/session/frame.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "tests/support/harness.h"

namespace {

// Stand-ins for edit tasks: the session keeps their addresses and asks the hooks about them.
int g_tasks[4];
Task* T(int i) {
    return reinterpret_cast<Task*>(&g_tasks[i]);
}
std::map<Task*, TaskView> g_views;
std::vector<Task*> g_activated;

const TaskHooks* Hooks() {
    static const TaskHooks hooks = [] {
        TaskHooks h;
        h.view = [](Task* task, TaskView* out) {
            auto it = g_views.find(task);
            if (it == g_views.end()) return false;
            *out = it->second;
            return true;
        };
        h.rebuild = [](Session*, Task* task) { g_activated.push_back(task); };
        return h;
    }();
    return &hooks;
}

const char* kNoOther =
    "No other Edit/Browse tasks in this session.\n\n"
    "To SWAP between independent VEK sessions use the Windows task bar.";

class TaskListTest : public ::testing::Test {
   protected:
    void SetUp() override {
        s = t.session();
        s->edition = "Lumira";
        g_views.clear();
        g_activated.clear();
        TaskHooksSet(s, Hooks());
    }
    // Opens n tasks (T(0) first, so the list runs T(n-1) .. T(0)) with a task frame on top.
    void Open(int n) {
        for (int i = 0; i < n; ++i) TaskAdd(s, T(i));
        DisplayFramePush(s, "task", "file");
    }
    TestSession t;
    Session* s = nullptr;
};

}  // namespace

TEST_F(TaskListTest, NewestTaskFirstAndCurrent) {
    Open(3);
    EXPECT_EQ(TaskList(s), (std::vector<Task*>{T(2), T(1), T(0)}));
    EXPECT_EQ(s->currentTask, T(2));
    EXPECT_EQ(TaskFirst(s), T(2));
    EXPECT_EQ(TaskCount(s), 3);
    EXPECT_EQ(TaskOrdinal(s, T(2)), 1);
    EXPECT_EQ(TaskOrdinal(s, T(0)), 3);
    EXPECT_EQ(TaskOrdinal(s, T(3)), 4);
    EXPECT_TRUE(TaskIsOpen(s, T(1)));
    EXPECT_FALSE(TaskIsOpen(s, T(3)));
}

TEST_F(TaskListTest, RemovingTheCurrentTask) {
    struct Case {
        int current;  // index into the list T(2), T(1), T(0)
        Task* nextCurrent;
    };
    const Case cases[] = {{0, T(1)}, {1, T(0)}, {2, T(2)}};
    for (const Case& c : cases) {
        s->views.tasks.clear();
        Open(3);
        s->currentTask = TaskList(s)[static_cast<size_t>(c.current)];
        TaskRemove(s);
        EXPECT_EQ(TaskCount(s), 2);
        EXPECT_EQ(s->currentTask, c.nextCurrent) << c.current;
    }
    s->views.tasks.clear();
    Open(1);
    TaskRemove(s);
    EXPECT_EQ(s->currentTask, nullptr);
    EXPECT_EQ(TaskCount(s), 0);
}

TEST_F(TaskListTest, SwapWithOneTaskIsRefused) {
    Open(1);
    SwapNext(s);
    EXPECT_EQ(t.LastMessage(), std::string("SESSION7:  ") + kNoOther);
    SwapPrev(s);
    EXPECT_EQ(t.LastMessage(), std::string("SESSION15:  ") + kNoOther);
    SwapToTask(s, T(0));
    EXPECT_EQ(t.LastMessage(), std::string("SESSION15:  ") + kNoOther);
    EXPECT_TRUE(g_activated.empty());
}

TEST_F(TaskListTest, SwapNeedsATaskOnTop) {
    Open(2);
    DisplayFramePush(s, "dialog", "FIND");
    SwapNext(s);
    EXPECT_EQ(t.LastMessage(), "SESSION10:  SWAP only allowed when Edit/Browse is top dialog.");
    SwapPrev(s);
    EXPECT_EQ(t.LastMessage(), "SESSION20:  SWAP only allowed when Edit/Browse is top dialog.");
    SwapToTask(s, T(0));
    EXPECT_EQ(t.LastMessage(), "SESSION20:  SWAP only allowed when Edit/Browse is top dialog.");
    EXPECT_EQ(s->currentTask, T(1));
}

TEST_F(TaskListTest, TolmarNumbersItsSwapMessagesItsOwnWay) {
    s->edition = "Tolmar";
    Open(1);
    SwapNext(s);
    EXPECT_EQ(t.LastMessage(), std::string("SESSION20:  ") + kNoOther);
    DisplayFramePush(s, "menu", "PRIMARY");
    SwapPrev(s);
    EXPECT_EQ(t.LastMessage(), "SESSION25:  SWAP only allowed when Edit/Browse is top dialog");
}

TEST_F(TaskListTest, SwapGoesRoundTheList) {
    Open(3);  // list: T(2), T(1), T(0); current T(2)
    SwapNext(s);
    EXPECT_EQ(s->currentTask, T(1));
    SwapNext(s);
    EXPECT_EQ(s->currentTask, T(0));
    SwapNext(s);
    EXPECT_EQ(s->currentTask, T(2));  // after the last, the first
    SwapPrev(s);
    EXPECT_EQ(s->currentTask, T(0));  // before the first, the last
    SwapPrev(s);
    EXPECT_EQ(s->currentTask, T(1));
    EXPECT_EQ(g_activated, (std::vector<Task*>{T(1), T(0), T(2), T(0), T(1)}));
    SwapToTask(s, T(2));
    EXPECT_EQ(s->currentTask, T(2));
    EXPECT_TRUE(t.Messages().empty());
}

TEST_F(TaskListTest, TaskListWantedWithMoreThanTwoTasks) {
    VarSet(s, "ZWANTTASKLIST", "TRUE");
    Open(2);
    SwapNext(s);
    EXPECT_EQ(s->currentTask, T(0));  // two tasks: swapped all the same
    TaskAdd(s, T(2));
    SwapNext(s);
    EXPECT_EQ(s->currentTask, T(2));  // three: the task list is shown instead
    SwapToTask(s, T(1));
    EXPECT_EQ(s->currentTask, T(1));  // a chosen task never asks for the list
}

TEST_F(TaskListTest, FilesInUseAndProfilesInUse) {
    Open(3);  // list T(2), T(1), T(0)
    g_views[T(0)] = TaskView{"/src/a.cbl", "a.cbl", "/src", 'E', true, "COBOL"};
    g_views[T(1)] = TaskView{"/src/b.txt", "b.txt", "/src", 'B', true, "TEXT"};
    g_views[T(2)] = TaskView{"/src/c.txt", "c.txt", "/src", 'V', true, "TEXT"};
    EXPECT_TRUE(TaskFileEdited(s, "/src/a.cbl"));
    EXPECT_FALSE(TaskFileEdited(s, "/src/b.txt"));  // browse tasks do not count
    EXPECT_TRUE(TaskFileEdited(s, "/src/c.txt"));
    EXPECT_FALSE(TaskFileEdited(s, "/src/A.CBL"));
    s->currentTask = T(1);
    EXPECT_TRUE(TaskProfileInUse(s, "TEXT"));
    EXPECT_FALSE(TaskProfileInUse(s, "COBOL"));  // only the current task and newer ones
    s->currentTask = T(0);
    EXPECT_TRUE(TaskProfileInUse(s, "COBOL"));
}
