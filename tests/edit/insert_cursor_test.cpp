// Enter that runs I, In or TE leaves the cursor on the first new line: the cursor move of the
// Enter key (CursorNewLine) does not step past it, so typed text goes into the new line.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/edit/linecmd.h"
#include "tests/support/char_fixture.h"

namespace {

using InsertCursorTest = CharTest;

struct EnterCase {
    const char* name;
    const char* command;  // typed over the field of line 2
    int count;            // new lines after line 2
};
void PrintTo(const EnterCase& c, std::ostream* os) {
    *os << c.name;
}

class InsertCursorTable : public InsertCursorTest,
                          public ::testing::WithParamInterface<EnterCase> {};

TEST_P(InsertCursorTable, TheEnterKeyLeavesTheCursorOnTheFirstNewLine) {
    const EnterCase& c = GetParam();
    Make(Numbered(5));
    At(2, 1);
    task->cursorCol = 1;  // in the line-command field
    LineCmdFieldSet(task, DataLine(2), c.command);
    TaskLineCmdAdd(task, DataLine(2));
    EXPECT_EQ(CursorNewLine(task), 0);
    EXPECT_EQ(TaskGetCursorLine(task), DataLine(3));
    EXPECT_EQ(task->insertFirst, DataLine(3));
    Type("NEW");
    std::vector<std::string> want = Numbered(5);
    want.insert(want.begin() + 2, static_cast<size_t>(c.count), "");
    want[2] = "NEW";
    EXPECT_EQ(Data(), want);
}

INSTANTIATE_TEST_SUITE_P(Commands, InsertCursorTable,
                         ::testing::Values(EnterCase{"I", "I", 1}, EnterCase{"I3", "I3", 3},
                                           EnterCase{"TE", "TE", 1}),
                         [](const ::testing::TestParamInfo<EnterCase>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(InsertCursorTest, AnUntouchedNewLineIsDroppedAndTheCursorMovesOn) {
    Make(Numbered(5));
    At(2, 1);
    task->cursorCol = 1;
    LineCmdFieldSet(task, DataLine(2), "I");
    TaskLineCmdAdd(task, DataLine(2));
    CursorNewLine(task);
    EXPECT_EQ(CursorNewLine(task), 0);  // nothing typed: the new line goes, the cursor moves on
    EXPECT_EQ(Data(), Numbered(5));
    EXPECT_EQ(task->insertFirst, nullptr);
    EXPECT_EQ(TaskGetCursorLine(task), DataLine(4));  // one row down from where it stood
}

}  // namespace
