// SORT as typed on a task's command line: the operand grammar and its refusals, the order of the
// records by one field and by later fields within runs, the bounds, the excluded-line scopes,
// labels, HEX view, the undo journal, trailing blanks through SAVE, and ESC during a long sort.
#include "core/edit/sort_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit/exclude.h"
#include "core/files/filesave.h"
#include "core/session/frame.h"
#include "platform/ui/headless/headless.h"
#include "platform/ui/ui.h"
#include "tests/support/files_fixture.h"

namespace {

// Each test puts unsorted records into a task, types SORT through ts.Run and compares the records,
// the last message and often the modified flag. Lines() builds that task in memory, while two
// tests write a file and Open it under a profile they define, because SAVE or a fixed record
// length matters there. Bounds, labels and exclusions are set on the current task, so they come
// after Lines() and before the command.
class SortTest : public FilesTest {
   protected:
    // A task of the lines held in memory (RECFM V, bounds 1-128) with its frame on top, so that
    // commands go to the edit table.
    Task* Lines(const std::vector<std::string>& lines) {
        Make(lines);
        DisplayFramePush(s(), "task", "prog");
        // Without this, the "Sort complete." of an earlier round could still satisfy Last() when a
        // test calls Lines() in a loop.
        ts.ClearMessages();
        return task;
    }
    std::string Last() const { return ts.LastMessage(); }
    bool Complete() const { return Shown("SORT100:  Sort complete."); }
};

// Keys: column 1 a letter, columns 3-4 a number, column 6 the line's own mark.
const std::vector<std::string> kFour = {"b 30 x", "a 20 y", "c 10 z", "a 40 w"};

// A later field only decides among records equal in the earlier ones: "A 1 1 D 3 4" puts "a 40 w"
// before "a 20 y", and b and c follow. A field without an end column is accepted too, so "SORT 6"
// orders by w, x, y, z.
TEST_F(SortTest, FieldsOrderTheRecords) {
    struct Case {
        const char* command;
        std::vector<std::string> lines;
    } cases[] = {
        {"SORT", {"a 20 y", "a 40 w", "b 30 x", "c 10 z"}},
        {"sort d", {}},  // SORT70 below
        {"SORT 3 4", {"c 10 z", "a 20 y", "b 30 x", "a 40 w"}},
        {"SORT D 3 4", {"a 40 w", "b 30 x", "a 20 y", "c 10 z"}},
        {"SORT 6", {"a 40 w", "b 30 x", "a 20 y", "c 10 z"}},
        {"SORT A 1 1 D 3 4", {"a 40 w", "a 20 y", "b 30 x", "c 10 z"}},
        {"SORT 1 1 3", {"a 20 y", "a 40 w", "b 30 x", "c 10 z"}},
        {"SORT A A 1 1", {"a 20 y", "a 40 w", "b 30 x", "c 10 z"}},
        {"SORT 1 999999999999999999999", {"a 20 y", "a 40 w", "b 30 x", "c 10 z"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Lines(kFour);
        ts.Run(c.command);
        // An empty list marks a command that is run without checking its outcome here; the refusal
        // of a lone D is checked in the next test.
        if (c.lines.empty()) continue;
        EXPECT_EQ(Data(), c.lines);
        EXPECT_EQ(Last(), "SORT100:  Sort complete.");
        EXPECT_TRUE(task->modified);
    }
}

TEST_F(SortTest, RefusalsShowTheirMessageAndMoveNothing) {
    // The two records are out of order, so a sort that went ahead by mistake would show in Data().
    // The longer one has 16 characters, which makes 17 the first start column with no text at or
    // after it, although it is still inside the bounds.
    const std::vector<std::string> lines = {"zz 9 alpha beta", "aa 1 gamma delta"};
    struct Case {
        const char* command;
        const char* message;
    } cases[] = {
        {"SORT 1 10 5 15", "SORT80:  fields overlap"},
        {"SORT 1 A 5", "SORT10:  'A' must preceed column start/end parameters for field."},
        {"SORT 1 D 5", "SORT20:  'D' must preceed column start/end parameters for field."},
        {"SORT D", "SORT70:  Sort field specification error:\n\nD ????? ?????"},
        {"SORT A 1 2 d",
         "SORT70:  Sort field specification error:\n\nA 00001 00002\nD ????? ?????"},
        {"SORT 1 2 BY", "SORT60:  'BY' is not a valid parameter"},
        {"SORT .nope", "SORT30:  Label '.NOPE' not found"},
        {"SORT .ZF .nope", "SORT40:  Label '.NOPE' not found"},
        {"SORT .ZF .ZL .ZF", "SORT50:  Too many labels."},
        {"SORT 17", "SORT110:  there is no non-blank text to right of start column."},
        {"SORT 99999999999999999999",
         "SORT110:  there is no non-blank text to right of start column."},
        {"SORT 5 3", "SORT120:  end column is left of start column."},
        {"SORT 0 3", "SORT130:  start column is left of left bound."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Lines(lines);
        ts.Run(c.command);
        EXPECT_EQ(Last(), c.message);
        EXPECT_FALSE(Complete());
        EXPECT_EQ(Data(), lines);
        EXPECT_FALSE(task->modified);
    }
}

// With bounds 3-10, start column 1 is too far left and 11 too far right, while 5-12 starts inside
// and fails on its end column alone. One task serves all three commands because a refusal leaves
// the records alone.
TEST_F(SortTest, FieldsOutsideTheBoundsAreRefused) {
    Lines({"zz 9 alpha beta", "aa 1 gamma delta"});
    task->prof.boundsLeft = 3;
    task->prof.boundsRight = 10;
    for (auto [command, message] :
         {std::pair{"SORT 1 2", "SORT130:  start column is left of left bound."},
          std::pair{"SORT 11 12", "SORT140:  start column is right of right bound."},
          std::pair{"SORT 5 12", "SORT150:  end column is right of right bound."}}) {
        ts.Run(command);
        EXPECT_EQ(Last(), message);
    }
    EXPECT_EQ(Data(), (std::vector<std::string>{"zz 9 alpha beta", "aa 1 gamma delta"}));
}

// The descending result is the exact reverse of the ascending one, ties included: a1 a2 a3 b1 b2
// becomes b2 b1 a3 a2 a1.
TEST_F(SortTest, EqualKeysKeepTheirOrderAscendingAndAreReversedDescending) {
    Lines({"a1", "b1", "a2", "b2", "a3"});
    ts.Run("SORT 1 1");
    EXPECT_EQ(Data(), (std::vector<std::string>{"a1", "a2", "a3", "b1", "b2"}));
    Lines({"a1", "b1", "a2", "b2", "a3"});
    ts.Run("SORT D 1 1");
    EXPECT_EQ(Data(), (std::vector<std::string>{"b2", "b1", "a3", "a2", "a1"}));
}

TEST_F(SortTest, ColumnsOutsideTheBoundsStayWithTheirLine) {
    // Columns 1-9 and 21 on are each line's own; the bounds 10-20 hold the key.
    Lines({"line-1---kkkkkkkkkkk#1", "line-2---ccccccccccc#2", "line-3---aaaaaaaaaaa#3"});
    task->prof.boundsLeft = 10;
    task->prof.boundsRight = 20;
    ts.Run("SORT");
    EXPECT_EQ(Data(), (std::vector<std::string>{"line-1---aaaaaaaaaaa#1", "line-2---ccccccccccc#2",
                                                "line-3---kkkkkkkkkkk#3"}));
    EXPECT_TRUE(Complete());
}

// "a  " and "a" are equal once padded, so they keep their input order; comparing lengths would put
// "a" first.
TEST_F(SortTest, ShortRecordsAreComparedAsIfPaddedAndKeepTheirLength) {
    Lines({"b", "a  ", "", "a"});
    ts.Run("SORT");
    EXPECT_EQ(Data(), (std::vector<std::string>{"", "a  ", "a", "b"}));
}

TEST_F(SortTest, ScopeExcludedOrShownSortsOnlyThoseLines) {
    Lines({"d", "c", "b", "a"});
    LineExclude(task, DataLine(2));
    ExcludedMarkersRebuild(task);
    ts.Run("SORT X");  // one excluded line: nothing to order
    EXPECT_FALSE(Complete());
    EXPECT_EQ(Data(), (std::vector<std::string>{"d", "c", "b", "a"}));
    LineExclude(task, DataLine(4));
    ExcludedMarkersRebuild(task);
    ts.Run("SORT EX");
    EXPECT_EQ(Data(), (std::vector<std::string>{"d", "a", "b", "c"}));
    ts.Run("SORT NX");
    EXPECT_EQ(Data(), (std::vector<std::string>{"b", "a", "d", "c"}));
    EXPECT_FALSE(LineIsVisible(DataLine(2)));
    EXPECT_FALSE(LineIsVisible(DataLine(4)));
}

TEST_F(SortTest, LabelsLimitTheRangeInEitherOrder) {
    Lines({"e", "d", "c", "b", "a"});
    LineLabelSet(DataLine(2), ".A");
    LineLabelSet(DataLine(4), ".B");
    ts.Run("SORT .B .A");
    EXPECT_EQ(Data(), (std::vector<std::string>{"e", "b", "c", "d", "a"}));
    // Labels stay where they were.
    EXPECT_TRUE(LineLabelMatches(DataLine(2), ".A"));
    // A single label, typed here in lower case, sorts from its line to the end: b c d a becomes a
    // b c d, and e above it stays.
    ts.Run("SORT .a");
    EXPECT_EQ(Data(), (std::vector<std::string>{"e", "a", "b", "c", "d"}));
}

TEST_F(SortTest, LinesWithoutTextAreNotSorted) {
    Lines({"", "", ""});
    ts.Run("SORT");
    EXPECT_EQ(Last(), "SORT110:  there is no non-blank text to right of start column.");
    EXPECT_FALSE(task->modified);
    Lines({"zzz", "", "", "aaa"});
    LineLabelSet(DataLine(2), ".A");
    LineLabelSet(DataLine(3), ".B");
    ts.Run("SORT .A .B");
    EXPECT_EQ(Last(), "SORT110:  there is no non-blank text to right of start column.");
    EXPECT_FALSE(task->modified);
}

TEST_F(SortTest, HexViewStaysOnWithItsRowsRebuilt) {
    Lines({"b", "a"});
    ts.Run("HEX ON");
    ts.Run("SORT");
    EXPECT_EQ(Data(), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(task->hexView);
    // Hex rows are counted over the whole list, so rows left over from before the sort would push
    // the total above 9.
    int hexRows = 0;
    for (LineRecord* l = task->first; l; l = l->next) hexRows += LineIsHexRow(l) ? 1 : 0;
    EXPECT_EQ(hexRows, 3 * 3);  // after the Top of File line and each data line
}

TEST_F(SortTest, TheUndoJournalIsDroppedAndUndoStaysOn) {
    s()->edition = "Lumira";
    Lines({"b", "a"});
    ts.Run("UNDO ON");
    ts.Run("SORT");
    // UNDO10 covers both an empty journal and a disabled UNDO, so these two checks are what show
    // that UNDO is still on and the journal merely empty.
    EXPECT_TRUE(SessionGetUndoOn(s()));
    ASSERT_NE(task->undo, nullptr);
    ts.Run("UNDO");
    EXPECT_EQ(Last(), "UNDO10:  Journal empty or UNDO is disabled.");
    EXPECT_EQ(Data(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(SortTest, ARecordKeepsItsOwnTrailingBlanksThroughSave) {
    WriteFp("VL",
            "Recfm=VARIABLE\nMaxRecLen=80\nBounds=1,80\nTrailingBlanksOption=LeaveBlanksAsIs\n");
    const std::string path = ts.WriteFile("t.vl", "ccc\nb  \na\n");
    Open(path, "VL", {"ccc", "b  ", "a"}, {"LF"});
    DisplayFramePush(s(), "task", "t.vl");
    // The field reaches column 10, past the end of every record, yet the saved file must show no
    // padding after "a" and "ccc".
    ts.Run("SORT 1 10");
    ASSERT_TRUE(Complete()) << Last();
    ts.Run("SAVE");
    EXPECT_EQ(ts.ReadFile(path), "a\nb  \nccc\n");
}

TEST_F(SortTest, FixedRecordsArePaddedToTheLongest) {
    WriteFp("FX", "Recfm=FIXED\nMaxRecLen=4\nBounds=1,4\n");
    const std::string path = ts.WriteFile("t.fx", "bb  a   ");
    Open(path, "FX", {"bb", "a"});
    DisplayFramePush(s(), "task", "t.fx");
    ts.Run("SORT");
    // "a" grows to 2 characters, the length of the longest record, and not to the MaxRecLen of 4.
    EXPECT_EQ(Data(), (std::vector<std::string>{"a ", "bb"}));
}

TEST_F(SortTest, EscapeStopsALongSortWithTheLinesAsBefore) {
    std::vector<std::string> lines;
    // The count has to exceed 10,000, or the sort would end before the Escape is found.
    for (int i = 12000; i > 0; --i) lines.push_back("record " + std::to_string(i));
    Lines(lines);
    // A key typed before the Escape.
    UiMsg key;
    key.window = 1;
    key.code = UI_CHAR;
    key.key.ch = 'q';
    UiPost(key);
    HeadlessEscapeAfterPolls(2);  // found at the 10,000th record
    ts.Run("SORT 1 12");
    EXPECT_EQ(Last(),
              "SORT160:  Sort cancelled via ESC key, cancel out of edit to restore original file "
              "order.");
    EXPECT_FALSE(Complete());
    EXPECT_EQ(Data(), lines);
    EXPECT_FALSE(task->modified);
    UiMsg got;
    // Looking for the Escape must not swallow other input, so the q posted earlier is still
    // waiting.
    ASSERT_TRUE(UiMessageWaiting(1, UI_CHAR));
    ASSERT_TRUE(UiGetMessage(&got));
    EXPECT_EQ(got.key.ch, 'q');
    // Without the Escape the same sort completes.
    ts.Run("SORT 1 12");
    EXPECT_TRUE(Complete());
    // Records compare as text padded with blanks, which puts "record 1" ahead of "record 10".
    EXPECT_EQ(Data().front(), "record 1");
}

TEST_F(SortTest, LaterFieldsSortWithinRunsOfLargeInput) {
    // 3 groups by column 1, each ordered by columns 3-8 descending.
    std::vector<std::string> lines;
    for (int i = 0; i < 6000; ++i) {
        char buf[16];
        // 7919 and 6000 share no factor, so the 6000 numbers are all different and the strict
        // comparisons below can hold. Six digits with leading zeros make text order equal numeric
        // order; i = 1 gives "b 001919".
        std::snprintf(buf, sizeof buf, "%c %06d", 'a' + i % 3, (i * 7919) % 6000);
        lines.push_back(buf);
    }
    Lines(lines);
    ts.Run("SORT 1 1 D 3 8");
    ASSERT_TRUE(Complete()) << Last();
    std::vector<std::string> got = Data();
    for (size_t i = 1; i < got.size(); ++i) {
        // Neighbours with the same letter must fall in number; otherwise the letter must rise,
        // which also proves that no group is split.
        if (got[i - 1][0] == got[i][0])
            EXPECT_GT(got[i - 1].substr(2), got[i].substr(2)) << i;
        else
            EXPECT_LT(got[i - 1][0], got[i][0]) << i;
    }
}

}  // namespace
