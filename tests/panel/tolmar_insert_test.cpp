// I and In typed over a line's prefix in the Tolmar edition: after Enter the cursor stands on the
// first new line, so what the user types next goes into it and never over a line of the file.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/edit/line.h"
#include "core/edit/linelist.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/session/var.h"
#include "tests/support/tolmar_fixture.h"

namespace {

using InsertScreen = TolmarScreen;

std::vector<std::string> InsertLines(int n) {
    std::vector<std::string> v;
    for (int i = 1; i <= n; ++i) v.push_back("line " + std::to_string(i));
    return v;
}

std::vector<std::string> InsertData(Task* t) {
    std::vector<std::string> v;
    for (LineRecord* l = t->first; l; l = l->next)
        if (l->kind == LineKind::DATA) v.emplace_back(LineView(l));
    return v;
}

struct InsertCase {
    const char* name;
    int lines;            // the file's lines "line 1" ..
    int row;              // the Panel row whose prefix takes the command
    const char* command;  // typed over the prefix
    int after;            // the new lines follow "line <after>"
    int count;            // how many new lines
};
void PrintTo(const InsertCase& c, std::ostream* os) {
    *os << c.name;
}

class InsertTable : public InsertScreen, public ::testing::WithParamInterface<InsertCase> {};

}  // namespace

// Rows 2 to 23 show the task: Top of Data on row 2, "line n" on row n + 2.
TEST_P(InsertTable, TypedTextGoesIntoTheFirstNewLine) {
    const InsertCase& c = GetParam();
    Open(InsertLines(c.lines));
    Click(c.row, 1);
    Chars(c.command);
    Key(UIK_ENTER);
    Task* t = T();
    LineRecord* first = TaskGetCursorLine(t);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, t->insertFirst);
    EXPECT_EQ(first->prev, TaskGetDataLine(t, c.after));
    Chars("NEW TEXT");
    std::vector<std::string> want = InsertLines(c.lines);
    want.insert(want.begin() + c.after, static_cast<size_t>(c.count), "");
    want[static_cast<size_t>(c.after)] = "NEW TEXT";
    EXPECT_EQ(InsertData(t), want);
    // The typed line is on screen, below the line it follows.
    const int shown = P()->cursorRow;
    EXPECT_EQ(Cells(shown, 1, 16), "       NEW TEXT ");
    const std::string above = "line " + std::to_string(c.after) + " ";
    EXPECT_EQ(Cells(shown - 1, 8, static_cast<int>(above.size())), above);
}

INSTANTIATE_TEST_SUITE_P(Commands, InsertTable,
                         ::testing::Values(InsertCase{"I", 40, 14, "i", 12, 1},
                                           InsertCase{"I3", 40, 14, "i3", 12, 3},
                                           InsertCase{"IOnTheLastRow", 40, 23, "i", 21, 1},
                                           InsertCase{"IOnBottomOfData", 5, 8, "i", 5, 1},
                                           InsertCase{"I2OnBottomOfData", 5, 8, "i2", 5, 2}),
                         [](const ::testing::TestParamInfo<InsertCase>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(InsertScreen, TheScreenAfterIAndTyping) {
    Open(InsertLines(6));
    Click(4, 1);  // line 2
    Chars("i");
    Key(UIK_ENTER);
    Chars("NEW TEXT");
    ExpectScreen(R"(
 COMMAND ===>
****** **************************** Top of Data **************************** ^
000001 line 1
000002 line 2
       NEW TEXT
000004 line 3
000005 line 4
000006 line 5
000007 line 6
****** ************************** Bottom of Data ***************************












                                                                             v

)");
}

// ---- UNDO after SAVE: the undone change is a change of the file ----

namespace {

struct UndoAfterSaveCase {
    const char* name;
    const char* command;  // run from the command line, or
    int column;           // ... typed at this column of line 1's row (1: the prefix)
    const char* typed;
    const char* saved;  // the file after SAVE
};
void PrintTo(const UndoAfterSaveCase& c, std::ostream* os) {
    *os << c.name;
}

class UndoAfterSave : public InsertScreen,
                      public ::testing::WithParamInterface<UndoAfterSaveCase> {};

}  // namespace

TEST_P(UndoAfterSave, EndAsksAndSavesTheUndoneText) {
    const UndoAfterSaveCase& c = GetParam();
    VarSet(s, "ZEDIT.PROMPTONEXIT", "TRUE");
    std::string path = Open({"one", "two"});
    Command("undo on");
    if (*c.command) {
        Command(c.command);
    } else {
        Click(3, c.column);
        Chars(c.typed);
        Key(UIK_ENTER);
    }
    Command("save");
    EXPECT_EQ(ts.ReadFile(path), c.saved);
    Command("undo");
    EXPECT_EQ(Cells(3, 8, 4), "one ");
    EXPECT_TRUE(T()->modified);
    ts.ClearMessages();
    ts.SetAnswers("YES");
    Command("end");
    EXPECT_EQ(Messages(), (std::vector<std::string>{"File modified, save changes?\n\n" + path,
                                                    "FILE90:  File saved"}));
    EXPECT_EQ(T(), nullptr);
    EXPECT_EQ(ts.ReadFile(path), "one\ntwo\n");
}

INSTANTIATE_TEST_SUITE_P(
    Changes, UndoAfterSave,
    ::testing::Values(UndoAfterSaveCase{"Change", "change one ONE", 0, "", "ONE\ntwo\n"},
                      UndoAfterSaveCase{"Typing", "", 8, "ONE", "ONE\ntwo\n"},
                      UndoAfterSaveCase{"Delete", "", 1, "d", "two\n"}),
    [](const ::testing::TestParamInfo<UndoAfterSaveCase>& p) { return std::string(p.param.name); });

// Each Enter after typing ends one interaction; the empty line that Enter opens is no step.
TEST_F(InsertScreen, EachUndoTakesBackOneTypedLineOfAnInsert) {
    Open(InsertLines(4));
    Command("undo on");
    Click(4, 1);  // line 2
    Chars("i");
    Key(UIK_ENTER);
    Chars("NEW TEXT");
    Key(UIK_ENTER);  // the next empty line opens under it
    Chars("MORE");
    Key(UIK_ENTER);
    EXPECT_EQ(InsertData(T()), (std::vector<std::string>{"line 1", "line 2", "NEW TEXT", "MORE", "",
                                                         "line 3", "line 4"}));
    Command("undo");
    EXPECT_EQ(InsertData(T()),
              (std::vector<std::string>{"line 1", "line 2", "NEW TEXT", "line 3", "line 4"}));
    Command("undo");
    EXPECT_EQ(InsertData(T()), InsertLines(4));
    EXPECT_EQ(Row(5), "000003 line 3");
    ts.ClearMessages();
    Command("undo");
    EXPECT_EQ(Messages(), std::vector<std::string>{"UNDO10:  journal empty or UNDO is disabled."});
}
