// The Tolmar edition's template list: TEMPLATE without a name keeps the cursor in ZEDITPOS and
// shows the list panel; S beside a name inserts that template where the cursor was, any other
// line command is refused and the list shown again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit/line.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/edit/taskprofile.h"
#include "core/profiles/profile.h"
#include "core/session/frame.h"
#include "core/session/var.h"
#include "tests/panel/dialog_fixture.h"

namespace {

class TolmarTemplate : public DialogScreen {
   protected:
    void SetUp() override {
        DialogScreen::SetUp();
        VarSet(s, "ZPATH.TEMPLATES", ts.root() + "/t1");
        ts.WriteFile("t1/TB/blk.tpl", "first\nabcd%cursor%efg\n");
        ts.WriteFile("t1/TB/other.tpl", "other\n");
        Open({"a", "b", "c"});
        TaskProfile(T())->Template = "TB";
        // The cursor on "b" at text column 5, as a PF key running TEMPLATE leaves it.
        TaskSetCursorRow(T(), 3);
        TaskSetCursorCol(T(), T()->lcmdWidth + 5);
        ts.Run("TEMPLATE");
    }
    std::vector<std::string> Data() const {
        std::vector<std::string> v;
        for (LineRecord* l = T()->first; l; l = l->next)
            if (l->kind == LineKind::DATA) v.emplace_back(LineView(l));
        return v;
    }
    // The Panel row showing the list entry, 0 when none does.
    int EntryRow(const std::string& name) {
        for (int r = 1; r <= 24; ++r)
            if (Row(r) == "   " + name) return r;
        return 0;
    }
    // Types the line command beside the list entry and presses Enter.
    void LineCommand(const std::string& name, const char* command) {
        const int row = EntryRow(name);
        ASSERT_GT(row, 0);
        Click(row, 2);
        Chars(command);
        Command("");
    }
};

TEST_F(TolmarTemplate, SInsertsAtTheKeptCursor) {
    EXPECT_EQ(VarGet(s, "ZEDITPOS"), std::to_string(T()->lcmdWidth + 5) + ",3");
    ASSERT_NE(DisplayFrameTop(s), nullptr);
    EXPECT_EQ(DisplayFrameTop(s)->kind, "dialog");
    EXPECT_GT(EntryRow("BLK"), 0);
    EXPECT_EQ(EntryRow("OTHER"), EntryRow("BLK") + 1);
    LineCommand("BLK", "s");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(DisplayFrameTop(s)->kind, "task");
    EXPECT_EQ(Data(), (std::vector<std::string>{"a", "    first", "    abcdefg", "b", "c"}));
    ASSERT_NE(TaskGetCursorLine(T()), nullptr);
    EXPECT_EQ(LineView(TaskGetCursorLine(T())), "    abcdefg");
    EXPECT_EQ(T()->horzOffset + T()->cursorCol - T()->lcmdWidth, 9);
    EXPECT_TRUE(T()->modified);
}

TEST_F(TolmarTemplate, SInsertsATemplateWhoseNameHoldsASemicolon) {
    // Through a command line the ';' would end TEMPLATE's operand and start another command.
    ts.WriteFile("t1/TB/x;y.tpl", "semi\n");
    Command("CANCEL");
    TaskSetCursorRow(T(), 3);
    TaskSetCursorCol(T(), T()->lcmdWidth + 1);
    ts.Run("TEMPLATE");
    LineCommand("X;Y", "s");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(Data(), (std::vector<std::string>{"a", "semi", "b", "c"}));
}

TEST_F(TolmarTemplate, AnotherLineCommandIsRefusedAndTheListShownAgain) {
    LineCommand("OTHER", "x");
    EXPECT_TRUE(Shown("DLGTEMPLATE25:  'X' line command not supported in this list"));
    EXPECT_EQ(DisplayFrameTop(s)->kind, "dialog");
    EXPECT_EQ(Data(), (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace
