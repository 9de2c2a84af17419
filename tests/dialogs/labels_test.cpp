// The LABELS dialog in the Lumira edition: the rows of the labelled lines; L on the selected row
// locates its label (quoted), no row or another action is refused and the dialog posted again.
#include "core/dialogs/labels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit/line.h"
#include "core/edit/task.h"
#include "core/edit/tasklife.h"
#include "core/files/fileopen.h"
#include "core/session/dialogs.h"
#include "core/session/frame.h"
#include "core/session/keycmd.h"
#include "core/session/session.h"
#include "core/session/tasklist.h"
#include "core/session/var.h"
#include "tests/support/harness.h"

namespace {

std::vector<std::string> g_labelRuns;

int LabelRunStub(Session* s, std::string_view name) {
    g_labelRuns.emplace_back(name);
    DisplayFramePush(s, "dialog", AsciiUpper(name));
    // The dialog stays up: its OK is played by the test.
    return DLG_RETURN;
}

class LabelsTest : public ::testing::Test {
   protected:
    TestSession ts;
    Session* s = ts.session();

    void SetUp() override {
        g_labelRuns.clear();
        s->edition = "Lumira";
        DialogCalls calls;
        calls.run = LabelRunStub;
        DialogCallsSet(s, &calls);
        const std::string path = ts.WriteFile("f.txt", "one\ntwo\nthree\n");
        ASSERT_EQ(FileOpenInEditor(s, path, 'E'), 0);
        for (LineRecord* l = SessionGetCurrentTask(s)->first; l; l = l->next)
            if (l->kind == LineKind::DATA && l->number == 3) LineLabelSet(l, ".LAST");
        PostedCommands();
        ts.ClearMessages();
    }
    void TearDown() override {
        DisplayFramePopAll(s);
        while (Task* task = TaskFirst(s)) TaskDestroy(task);
    }
    // The chosen row and action, then the dialog's OK.
    void Apply(int rows, const std::string& action) {
        VarSet(s, "Labels.List.Reply.0", std::to_string(rows));
        VarSet(s, "Labels.List.Reply.1", rows ? VarGet(s, "Labels.List.1") : "");
        VarSet(s, "Labels.Popup.Reply", action);
        LabelsApply(s);
    }
};

TEST_F(LabelsTest, TheRowsAndTheChosenLabelLocated) {
    LabelsShow(s);
    EXPECT_EQ(g_labelRuns, std::vector<std::string>{"Labels"});
    EXPECT_EQ(VarGet(s, "Labels.List.0"), "1");
    EXPECT_EQ(VarGet(s, "Labels.List.1"), "LAST    00000003  three");
    EXPECT_EQ(VarGet(s, "Labels.Title"), "Labels for f.txt");
    EXPECT_EQ(LabelsLocateCommand(VarGet(s, "Labels.List.1")), "LOCATE '.LAST'");
    Apply(0, "L");
    EXPECT_EQ(ts.LastMessage(), "LABELS15:  You must select an entry before applying an action.");
    EXPECT_EQ(PostedCommands(), std::vector<std::string>{"DIALOG LABELS"});
    LabelsShow(s);
    Apply(1, "Xyz");
    EXPECT_EQ(ts.LastMessage(), "LABELS10:  Unknown action.");
    PostedCommands();

    ts.ClearMessages();
    LabelsShow(s);
    Apply(1, "Locate");
    EXPECT_EQ(ts.Messages(), std::vector<std::string>{});
    EXPECT_EQ(DisplayFrameTop(s)->kind, "task");
    ASSERT_NE(SessionGetCurrentTask(s)->topLine, nullptr);
    EXPECT_EQ(SessionGetCurrentTask(s)->topLine->number, 3);
}

}  // namespace
