// RESET as typed on a task's command line: each keyword and short form clears its own marks and
// lines, the label range, the set without keywords, pending line commands, HIDE, LABELS through
// its call point, HEX view, and the refusals with both editions' IDs.
#include "core/edit/reset_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit/cursor.h"
#include "core/edit/exclude.h"
#include "core/edit/linecmd.h"
#include "core/session/frame.h"
#include "tests/support/edit_fixture.h"

namespace {

int g_labelFileDeletes = 0;

class ResetTest : public EditTest {
   protected:
    void SetUp() override {
        g_labelFileDeletes = 0;
        s()->edit.files.labelFileDelete = [](Task*) { ++g_labelFileDeletes; };
    }

    // Lines 1-5 with something to reset on each: 1 found, 2 changed, 3 in error, 4 hidden,
    // 5 labelled .A with a typed line command; a NOTE line and a =BNDS> line above line 1, the
    // two rows of an HX display below line 2, a selection on line 1.
    void Marked() {
        Make({"one", "two", "three", "four", "five"});
        DisplayFramePush(s(), "task", "prog");
        Cmd(1, "BNDS");
        Cmd(2, "HX");
        ASSERT_EQ(LineCmdProcess(task), 0);
        LineRecord* note = LineNew(task, LineKind::NOTE, "a note");
        TaskLineLinkBefore(task, DataLine(1), note);
        DataLine(1)->found = true;
        DataLine(2)->changed = DataLine(2)->found = true;
        DataLine(3)->errorFlag = true;
        LineExclude(task, DataLine(4));
        ExcludedMarkersRebuild(task);
        LineLabelSet(DataLine(5), ".A");
        Cmd(5, "C");
        task->sel = {DataLine(1), DataLine(2), SEL_WHOLELINE, 0, 0};
        ts.ClearMessages();
    }
    void Cmd(int n, const char* text) {
        LineCmdFieldSet(task, DataLine(n), text);
        TaskLineCmdAdd(task, DataLine(n));
    }
    int Count(LineKind kind, bool hx = false) const {
        int n = 0;
        for (LineRecord* l = task->first; l; l = l->next)
            if (l->kind == kind && (kind != LineKind::NOTE || (l->hexHigh || l->hexLow) == hx)) ++n;
        return n;
    }
    // What is still set, one letter each: F found 1, C changed 2 (CHANGE clears found with it), E
    // error 3, X hidden 4 (with its marker M), L label, K line command, N note, B bounds, H HX
    // rows, S selection.
    std::string State() {
        std::string st;
        st += DataLine(1)->found ? "F" : "";
        st += DataLine(2)->changed ? "C" : "";
        st += DataLine(3)->errorFlag ? "E" : "";
        st += !DataLine(4)->visible ? "X" : "";
        st += Count(LineKind::EXCLUDED) ? "M" : "";
        st += LineHasLabel(DataLine(5)) ? "L" : "";
        st += LineHasLineCmd(DataLine(5)) ? "K" : "";
        st += Count(LineKind::NOTE) ? "N" : "";
        st += Count(LineKind::BNDS) ? "B" : "";
        st += Count(LineKind::NOTE, true) == 2 ? "H" : "";
        st += TaskHasSelection(task) ? "S" : "";
        return st;
    }
};

TEST_F(ResetTest, EachKeywordAndShortFormResetsItsOwn) {
    struct Case {
        const char* command;
        const char* left;
    } cases[] = {
        {"RESET", "LH"},
        {"RESET CHANGE", "EXMLKNBHS"},
        {"reset cha", "EXMLKNBHS"},
        {"RESET CHG", "EXMLKNBHS"},
        {"RESET COMMAND", "FCEXMLNBHS"},
        {"RESET COM", "FCEXMLNBHS"},
        {"RESET CMD", "FCEXMLNBHS"},
        {"RESET ERROR", "FCXMLKNBHS"},
        {"RESET ERR", "FCXMLKNBHS"},
        {"RESET EXCLUDED", "FCELKNBHS"},
        {"RESET EXC", "FCELKNBHS"},
        {"RESET X", "FCELKNBHS"},
        {"RESET FIND", "CEXMLKNBHS"},
        {"RESET FIN", "CEXMLKNBHS"},
        {"RESET F", "CEXMLKNBHS"},
        {"RESET HX", "FCEXMLKNBS"},
        {"RESET HEX", "FCEXMLKNBS"},
        {"RESET LABELS", "FCEXMKNBHS"},
        {"RESET LABEL", "FCEXMKNBHS"},
        {"RESET LAB", "FCEXMKNBHS"},
        {"RESET SELECTION", "FCEXMLKNBH"},
        {"RESET SEL", "FCEXMLKNBH"},
        {"RESET SPECIAL", "FCEXMLKHS"},
        {"RESET SPE", "FCEXMLKHS"},
        {"RESET FIND ERROR", "CXMLKNBHS"},
        {"RESET HIDE", "FCEXMLKNBHS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Marked();
        ASSERT_EQ(State(), "FCEXMLKNBHS");
        ts.Run(c.command);
        EXPECT_EQ(State(), c.left);
        EXPECT_EQ(ts.LastMessage(), "");
        EXPECT_FALSE(task->modified);
        DisplayFramePopAll(s());
    }
}

TEST_F(ResetTest, RefusalsTouchNothing) {
    struct Case {
        const char* command;
        const char* lumira;
        const char* tolmar;
    } cases[] = {
        {"RESET XYZ", "TASK15:  'XYZ' unknown parameter.", "TASK15:  'XYZ' unknown parameter."},
        {"RESET FIND xyz", "TASK15:  'XYZ' unknown parameter.",
         "TASK15:  'XYZ' unknown parameter."},
        {"RESET .A .A .A", "TASK13:  Too many labels specified.",
         "TASK10:  Too many labels specified."},
        {"RESET .Q", "TASK20:  Label '.Q' not found.", "TASK25:  Label '.Q' not found."},
        {"RESET .A .Q", "TASK17:  Label '.Q' not found.", "TASK20:  Label '.Q' not found."},
    };
    for (const char* edition : {"Lumira", "Tolmar"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(edition) + " " + c.command);
            s()->edition = edition;
            Marked();
            task->hideExcluded = true;
            ts.Run(c.command);
            EXPECT_EQ(ts.LastMessage(), std::string(edition) == "Lumira" ? c.lumira : c.tolmar);
            EXPECT_EQ(State(), "FCEXMLKNBHS");
            EXPECT_TRUE(task->hideExcluded);
            EXPECT_EQ(g_labelFileDeletes, 0);
            DisplayFramePopAll(s());
        }
    }
}

TEST_F(ResetTest, ALabelRangeRunsToTheEndOrTheSecondLabel) {
    Make({"a", "b", "c", "d", "e"});
    DisplayFramePush(s(), "task", "prog");
    for (int n = 1; n <= 5; ++n) DataLine(n)->found = true;
    LineLabelSet(DataLine(2), ".B");
    LineLabelSet(DataLine(4), ".D");
    auto found = [&] {
        std::string f;
        for (int n = 1; n <= 5; ++n) f += DataLine(n)->found ? '1' : '0';
        return f;
    };
    ts.Run("RESET .D");
    EXPECT_EQ(found(), "11100");
    ts.Run("RESET FIND .D .B");  // given backwards
    EXPECT_EQ(found(), "10000");
}

TEST_F(ResetTest, HideEndsHideXAndNothingElse) {
    Marked();
    task->hideExcluded = true;
    ts.Run("RESET HIDE FIND");
    EXPECT_FALSE(task->hideExcluded);
    EXPECT_EQ(State(), "FCEXMLKNBHS");
}

TEST_F(ResetTest, CommandClearsPendingBlocksDestinationsAndAWaitingCreate) {
    Make({"a", "b", "c"});
    DisplayFramePush(s(), "task", "prog");
    Cmd(1, "CC");
    Cmd(3, "A");
    ASSERT_EQ(LineCmdProcess(task), 0);
    task->repeatCount = 4;
    task->createWaiting = true;
    task->createKind = 1;
    ASSERT_TRUE(LineCmdSlotsPending(task));
    // With a label range only the lines of the range let go of their commands.
    LineLabelSet(DataLine(2), ".B");
    ts.Run("RESET COMMAND .B .B");
    EXPECT_TRUE(LineCmdSlotsPending(task));
    ts.Run("RESET COMMAND");
    EXPECT_FALSE(LineCmdSlotsPending(task));
    EXPECT_FALSE(TaskHasLineCmds(task));
    EXPECT_EQ(task->repeatCount, 0);
    EXPECT_FALSE(task->createWaiting);
    EXPECT_EQ(task->createKind, 0);
    EXPECT_FALSE(LineHasLineCmd(DataLine(1)));
    EXPECT_FALSE(LineHasLineCmd(DataLine(3)));
}

TEST_F(ResetTest, ALabelRangeForgetsTheBlockEndsOnItsLines) {
    Make({"a", "b", "c"});
    DisplayFramePush(s(), "task", "prog");
    Cmd(1, "CC");
    ASSERT_EQ(LineCmdProcess(task), 0);
    LineLabelSet(DataLine(1), ".A");
    ts.Run("RESET COMMAND .A .A");
    EXPECT_FALSE(LineCmdSlotsPending(task));
    EXPECT_FALSE(LineHasLineCmd(DataLine(1)));
}

TEST_F(ResetTest, LabelsDeletesTheLabelFileOnce) {
    Marked();
    ts.Run("RESET LABELS");
    EXPECT_EQ(g_labelFileDeletes, 1);
    ts.Run("RESET FIND");
    EXPECT_EQ(g_labelFileDeletes, 1);
}

TEST_F(ResetTest, HexViewRowsAreRebuilt) {
    Marked();
    ts.Run("HEX ON");  // which runs RESET HX
    EXPECT_EQ(State(), "FCEXMLKNBS");
    ts.Run("RESET");
    EXPECT_TRUE(task->hexView);
    EXPECT_EQ(State(), "L");
    // Three hex rows after every line but the last.
    int lines = 0;
    for (LineRecord* l = task->first; l; l = l->next) lines += LineIsHexRow(l) ? 0 : 1;
    EXPECT_EQ(Count(LineKind::HEXROW1), lines - 1);
    EXPECT_EQ(Count(LineKind::HEXSEP), lines - 1);
}

}  // namespace
