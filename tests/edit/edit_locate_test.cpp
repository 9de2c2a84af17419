// LOCATE and DELETE with operands, driven through their command handlers as the edit dispatcher
// calls them, checked by what the rows show and the messages.
#include "core/edit/exclude.h"
#include "core/edit/labels.h"
#include "core/session/var.h"
#include "tests/support/edit_fixture.h"

namespace {

using LocateTest = EditTest;

// LOCATE accepts 0 as the Top of File line, not as a bad number. The cursor goes to row 0 because
// the command line, not a data column, takes it when no column operand is given.
TEST_F(LocateTest, ZeroShowsTopOfFileOnFirstRow) {
    Make(Numbered(10));
    // A new task already shows Top of File on row 1, so the view is moved away first; otherwise
    // the check on row 1 would pass even if LOCATE did nothing.
    TaskSetTopLine(task, DataLine(5));
    EXPECT_EQ(LocateEntry(s(), task, "0"), 0);
    EXPECT_EQ(Row(1), "*** Top of File ***");
    EXPECT_EQ(TaskGetCursorRow(task), 0);  // on the command line
    EXPECT_TRUE(ts.Messages().empty());
}

// A number that can be read but lies past the last line is cut back to Bottom of File and counts
// as success. The eleven-digit operand in OperandErrors is refused instead.
TEST_F(LocateTest, NumberPastTheEndReachesBottomOfFile) {
    Make(Numbered(10));
    EXPECT_EQ(LocateEntry(s(), task, "999999"), 0);
    EXPECT_EQ(Row(1), "*** Bottom of File ***");
}

// The second operand is a data column counted from 1. The line goes to row 1, so the cursor row is
// 1 as well, whatever the line number.
TEST_F(LocateTest, LineAndColumnPutLineOnTopWithCursorOnDataColumn) {
    Make(Numbered(30));
    EXPECT_EQ(LocateEntry(s(), task, "10 5"), 0);
    EXPECT_EQ(Row(1), "line 10");
    EXPECT_EQ(TaskGetCursorRow(task), 1);
    EXPECT_EQ(TaskGetCursorDataCol(task), 5);
    EXPECT_EQ(task->focusArea, 3);
    // A comma separates as well as a blank.
    EXPECT_EQ(LocateEntry(s(), task, "12,7"), 0);
    EXPECT_EQ(Row(1), "line 12");
    EXPECT_EQ(TaskGetCursorDataCol(task), 7);
}

// Each failure must return -1, give its own message and leave the view alone. "5x" fails on the
// column, not the line: the leading digits are taken as the line number and the rest as the
// column. Labels and keywords are matched in upper case, so '.nolabel' is reported as '.NOLABEL'.
TEST_F(LocateTest, OperandErrors) {
    struct Case {
        const char* operand;
        const char* message;
    } cases[] = {
        {"abc", "LINE120:  LOCATE, invalid line number."},
        {"99999999999", "LINE120:  LOCATE, invalid line number."},
        {"5 x", "LINE130:  LOCATE, invalid colume number."},
        {"5x", "LINE130:  LOCATE, invalid colume number."},
        {"5 129", "LINE125:  LOCATE, colume number greater than maximum record length."},
        {".ZX", "LINE100:  Label '.ZX' not found."},
        {".nolabel", "LINE100:  Label '.NOLABEL' not found."},
        {"SPECIAL", "LINE105:  SPECIAL line not found."},
        {"label", "LINE110:  LABEL line not found."},
        {"Chg", "LINE115:  CHANGE line not found."},
    };
    Make(Numbered(10));
    TaskSetTopLine(task, DataLine(3));
    for (const Case& c : cases) {
        ts.ClearMessages();
        EXPECT_EQ(LocateEntry(s(), task, c.operand), -1) << c.operand;
        EXPECT_EQ(ts.LastMessage(), c.message) << c.operand;
        EXPECT_EQ(Row(1), "line 3") << c.operand;  // nothing moved
    }
}

TEST_F(LocateTest, Labels) {
    Make(Numbered(20));
    LineLabelSet(DataLine(12), ".HERE");
    // Leading blanks are skipped and the label is folded to upper case before it is compared with
    // the stored ".HERE".
    EXPECT_EQ(LocateEntry(s(), task, "  .here"), 0);
    EXPECT_EQ(Row(1), "line 12");
    EXPECT_EQ(LocateEntry(s(), task, ".ZL"), 0);
    EXPECT_EQ(Row(1), "*** Bottom of File ***");
    EXPECT_EQ(LocateEntry(s(), task, ".zfirst"), 0);
    EXPECT_EQ(Row(1), "*** Top of File ***");
    // .ZCSR with the cursor on the command line is the top line.
    TaskSetTopLine(task, DataLine(7));
    TaskSetCursorRow(task, 0);
    EXPECT_EQ(LocateEntry(s(), task, ".ZCSR"), 0);
    EXPECT_EQ(Row(1), "line 7");
    // With the cursor on row 3 it is the line there.
    TaskSetCursorRow(task, 3);
    EXPECT_EQ(LocateEntry(s(), task, ".ZC"), 0);
    EXPECT_EQ(Row(1), "line 9");
    EXPECT_TRUE(ts.Messages().empty());
}

TEST_F(LocateTest, SpecialLabelAndChangeSearchFromTheCursorLine) {
    Make(Numbered(20));
    LineRecord* note = LineNew(task, LineKind::NOTE, "a note");
    TaskLineLinkBefore(task, DataLine(15), note);
    LineLabelSet(DataLine(8), ".A");
    DataLine(11)->changed = true;
    TaskSetTopLine(task, DataLine(2));
    EXPECT_EQ(LocateEntry(s(), task, "L"), 0);
    EXPECT_EQ(Row(1), "line 8");
    EXPECT_EQ(LocateEntry(s(), task, "CHANGE"), 0);
    EXPECT_EQ(Row(1), "line 11");
    EXPECT_EQ(LocateEntry(s(), task, "special"), 0);
    EXPECT_EQ(Row(1), "a note");
    EXPECT_EQ(LocateEntry(s(), task, "s"), -1);
    EXPECT_EQ(ts.LastMessage(), "LINE105:  SPECIAL line not found.");
    EXPECT_EQ(Row(1), "a note");
}

TEST_F(LocateTest, HiddenLineIsShownAgain) {
    Make(Numbered(10));
    for (int i = 4; i <= 6; ++i) LineExclude(task, DataLine(i));
    // LineExclude hides a line without adding a marker record; the rebuild makes one marker for
    // the run 4 to 6, so it runs once after the loop.
    ExcludedMarkersRebuild(task);
    EXPECT_EQ(LocateEntry(s(), task, "5"), 0);
    EXPECT_EQ(Rows()[0], "line 5");
    EXPECT_TRUE(DataLine(5)->visible);
    // The run split in two, each with its marker.
    int markers = 0;
    for (LineRecord* l = task->first; l; l = l->next)
        if (l->kind == LineKind::EXCLUDED) ++markers;
    EXPECT_EQ(markers, 2);
}

// With literal numbers on, the operand is looked up in the number columns of the text. 200 matches
// the field 000200 despite its leading zeros; 2 matches neither part of a field nor the second
// line by its ordinal.
TEST_F(LocateTest, LiteralNumberSearchesTheNumberColumns) {
    Make({"000100 A", "000200 B", "000300 C"});
    NumberCobol();
    task->prof.numberAuto = 1;
    VarSet(s(), "ZEDIT.LOCATELITERAL", "TRUE");
    EXPECT_EQ(LocateEntry(s(), task, "200"), 0);
    EXPECT_EQ(Row(1), "000200 B");
    EXPECT_EQ(LocateEntry(s(), task, "2"), -1);
    EXPECT_EQ(ts.LastMessage(),
              "LINE132:  Literal line number '2' not found in columns  1  through  6");
}

TEST_F(LocateTest, NoOperandRunsTheDialogAndChangesNothing) {
    Make(Numbered(10));
    TaskSetTopLine(task, DataLine(4));
    EXPECT_EQ(LocateEntry(s(), task, "   "), 0);
    EXPECT_EQ(Row(1), "line 4");
    // The variable stands for what the user enters in the dialog; LocateApply reads it and moves
    // the current task's view.
    VarSet(s(), "Locate.LineNumber", "9");
    LocateApply(s());
    EXPECT_EQ(Row(1), "line 9");
}

using DeleteTest = EditTest;

TEST_F(DeleteTest, ThreeLabelsAreTooMany) {
    Make(Numbered(10));
    LineLabelSet(DataLine(2), ".A");
    LineLabelSet(DataLine(4), ".B");
    EXPECT_EQ(DeleteLinesCommand(s(), task, ".A .B .C"), -1);
    EXPECT_EQ(ts.LastMessage(), "LINE20:  Too many labels.");
    EXPECT_EQ(Data().size(), 10u);
    // Found before any label is looked up.
    EXPECT_EQ(DeleteLinesCommand(s(), task, ".X .Y .Z"), -1);
    EXPECT_EQ(ts.LastMessage(), "LINE20:  Too many labels.");
}

// A missing first label and a missing second label have different message numbers. Every failing
// call must leave the five lines in place.
TEST_F(DeleteTest, OperandErrors) {
    Make(Numbered(5));
    LineLabelSet(DataLine(2), ".A");
    struct Case {
        const char* operands;
        const char* message;
    } cases[] = {
        {".Q", "LINE10:  Label '.Q' not found"},
        {".A .Q", "LINE15:  Label '.Q' not found"},
        {"nx foo", "LINE25:  Invalid parameter, FOO"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DeleteLinesCommand(s(), task, c.operands), -1) << c.operands;
        EXPECT_EQ(ts.LastMessage(), c.message) << c.operands;
    }
    EXPECT_EQ(Data().size(), 5u);
    // The mode is switched last because BROWSE refuses the command whatever its operands; ALL
    // would otherwise empty the task.
    TaskSetMode(task, 'B');
    EXPECT_EQ(DeleteLinesCommand(s(), task, "ALL"), -1);
    EXPECT_EQ(ts.LastMessage(), "LINE5:  In BROWSE, no modify allowed");
    EXPECT_EQ(Data().size(), 5u);
}

TEST_F(DeleteTest, LabelRangeInEitherOrder) {
    Make(Numbered(8));
    LineLabelSet(DataLine(3), ".A");
    LineLabelSet(DataLine(5), ".B");
    EXPECT_EQ(DeleteLinesCommand(s(), task, ".b .a"), 0);
    EXPECT_EQ(Data(), (std::vector<std::string>{"line 1", "line 2", "line 6", "line 7", "line 8"}));
    EXPECT_TRUE(task->modified);
    EXPECT_EQ(TaskGetCursorRow(task), 1);
    EXPECT_EQ(TaskGetCursorCol(task), 1);
}

TEST_F(DeleteTest, HiddenOrShownLinesOnly) {
    Make(Numbered(6));
    LineExclude(task, DataLine(2));
    LineExclude(task, DataLine(3));
    LineExclude(task, DataLine(5));
    ExcludedMarkersRebuild(task);
    EXPECT_EQ(DeleteLinesCommand(s(), task, "x all x"), 0);  // the last keyword wins
    EXPECT_EQ(Data(), (std::vector<std::string>{"line 1", "line 4", "line 6"}));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"*** Top of File ***", "line 1", "line 4", "line 6",
                                                "*** Bottom of File ***"}));
    Make(Numbered(4));
    LineExclude(task, DataLine(2));
    ExcludedMarkersRebuild(task);
    EXPECT_EQ(DeleteLinesCommand(s(), task, "NX .ZF .ZL"), 0);
    EXPECT_EQ(Data(), (std::vector<std::string>{"line 2"}));
}

}  // namespace
