// The focus after a macro's extension entry point ran: back where the task had it, else the
// main window.
#include "windowed/macrofocus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit/task.h"
#include "core/macro/macro_area.h"
#include "core/session/frame.h"
#include "core/session/frontend.h"
#include "core/session/session.h"
#include "platform/ui/window.h"
#include "tests/support/harness.h"
#include "windowed/editframe.h"
#include "windowed/lumira.h"

namespace {

// Starts the edition on a two-line file, gives the focus to the main window and then calls the
// macro area's focusRestore, so that each test sees where that function puts the focus. A test
// varies the current task's focus area or the display frame on top before the call. SetUp's start
// has to succeed and leave a current task, since both tests work on that task through s.
class MacroFocusTest : public ::testing::Test {
   protected:
    void SetUp() override {
        s = t.session();
        StartupEnv env;
        env.programPath = std::string(VEK_BIN_DIR) + "/LumiraEdition";
        env.userName = "tester";
        env.installVar = std::string(VEK_BIN_DIR) + "/../share/vek/Lumira";
        env.rwVar = t.root() + "/rw";
        env.home = t.root();
        t.WriteFile("rw/System/tester/VEKRQ.prf", "ZENTERKEYFIRSTTIME=TRUE\n");
        ASSERT_EQ(LumiraStartup(s, env, {t.WriteFile("a.txt", "one\ntwo\n")}), 0);
        ASSERT_NE(s->currentTask, nullptr);
    }
    // A task leaves the list before it is freed, so the list holds no freed pointer and the loop
    // ends.
    void TearDown() override {
        while (!s->views.tasks.empty()) {
            Task* task = s->views.tasks.back();
            s->views.tasks.pop_back();
            TaskRecordFree(task);
        }
    }
    // The seam the edition put in, run after the focus went elsewhere.
    UiWindow FocusAfterCall() {
        UiWindowFocus(static_cast<UiWindow>(s->mainWindow));
        MacroArea* area = MacroAreaGet(s);
        EXPECT_NE(area->focusRestore, nullptr);
        // EXPECT_NE lets the test go on after a failure, so this check keeps a null function from
        // being called.
        if (area->focusRestore) area->focusRestore(s);
        return UiGetFocus();
    }
    TestSession t;
    Session* s = nullptr;
};

TEST_F(MacroFocusTest, BackToTheTasksCommandFieldOrDataWindow) {
    TaskSetFocusArea(s->currentTask, 2);
    EXPECT_EQ(FocusAfterCall(), EditFrameGet(s)->commandField);
    TaskSetFocusArea(s->currentTask, 3);
    EXPECT_EQ(FocusAfterCall(), EditFrameGet(s)->dataWindow);
}

TEST_F(MacroFocusTest, AnyOtherFrameGivesItToTheMainWindow) {
    TaskSetFocusArea(s->currentTask, 2);
    // Area 2 alone would lead to the command field, as in the test above; the frame pushed here
    // makes the difference.
    DisplayFramePush(s, "filelist", "F");
    EXPECT_EQ(FocusAfterCall(), static_cast<UiWindow>(s->mainWindow));
    DisplayFramePop(s);
}

}  // namespace
