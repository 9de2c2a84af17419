// MATCH as typed with the cursor in the data: the partner of a bracket, a comment delimiter or a
// BEGIN/END word, counting nesting, the span unhidden and marked found; the return from the
// command line to the data position the cursor left; the refusals with both editions' IDs.
#include "core/edit/match_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit/color_table.h"
#include "core/edit/cursor.h"
#include "core/edit/exclude.h"
#include "core/edit/find_marks.h"
#include "core/session/color_selectors.h"
#include "core/session/frame.h"
#include "core/session/var.h"
#include "tests/support/edit_fixture.h"

namespace {

// Lines builds the text, At puts the cursor on it, the test runs MATCH, and Marks reads the
// outcome back from the colours shown. Lines pushes a display frame each time, so a test that
// calls it in a loop pops the frames at the end of every pass.
class MatchTest : public EditTest {
   protected:
    void Lines(const std::vector<std::string>& lines) {
        Make(lines);
        // Found text in colours of its own.
        VarSet(s(), "ZCOLOR.EDIT.FIND", "1,14");
        // Loaded after the variable is set, so that the table is built with the find colours
        // above.
        ColorTableLoad(task);
        DisplayFramePush(s(), "task", "prog");
        ts.ClearMessages();
    }
    // The cursor on data line n, data column col.
    void At(int n, int col) {
        // The row is looked up from the line record, while col counts from 1 in the data. With a
        // line command area 8 wide and no horizontal offset, data column 3 is screen column 11;
        // scrolling right by 2 makes it 9.
        TaskSetCursorRow(task, FrameGetLineRow(task, DataLine(n)));
        task->cursorCol = task->lcmdWidth + col - task->horzOffset;
    }
    // Each column of a line: 'x' marked found, '.' not.
    std::string Marks(int n) {
        const LineRecord* l = DataLine(n);
        int fg = 0, bg = 0;
        ColorSelectorGet(s(), CLR_FOUND_TEXT, &fg, &bg);
        // Foreground and background are packed into one byte to compare with the line's colours: 1
        // and 14 give 1 * 16 + 14 = 30.
        const unsigned char found = static_cast<unsigned char>(fg * 16 + bg);
        std::string m;
        // Declared outside the call because the returned pointer may refer to this buffer, which
        // must live until the loop below is done.
        std::vector<unsigned char> scratch;
        const unsigned char* colors = LineColorsShown(task, l, &scratch);
        // A line without a colour array gives all dots, so a null result reads as nothing marked.
        for (int c = 0; c < l->length; ++c) m += colors && colors[c] == found ? 'x' : '.';
        return m;
    }
};

TEST_F(MatchTest, TheSpanToThePartnerIsMarked) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        int line, col;
        std::vector<std::string> marks;
    } cases[] = {
        {"nested parentheses", {"a (b (c) d) e"}, 1, 3, {"..xxxxxxxxx.."}},
        {"inner parenthesis", {"a (b (c) d) e"}, 1, 6, {".....xxx....."}},
        {"closing searches back", {"a (b (c) d) e"}, 1, 11, {"..xxxxxxxxx.."}},
        {"brackets", {"x[1][2]"}, 1, 2, {".xxx..."}},
        {"braces over lines", {"f() {", "  g();", "}"}, 1, 5, {"....x", "xxxxxx", "x"}},
        {"angle", {"<a<b>>"}, 1, 1, {"xxxxxx"}},
        {"comment", {"x /* a /* b */ c */"}, 1, 3, {"..xxxxxxxxxxxxxxxxx"}},
        {"comment closing", {"/* a", "b */"}, 2, 3, {"xxxx", "xxxx"}},
        {"begin end",
         {"BEGIN", "  BEGINNING BEGIN x END", "END"},
         1,
         1,
         {"xxxxx", "xxxxxxxxxxxxxxxxxxxxxxx", "xxx"}},
        {"end searches back", {"begin x end"}, 1, 9, {"xxxxxxxxxxx"}},
        {"mixed case is not counted", {"begin End end"}, 1, 1, {"xxxxxxxxxxxxx"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lines(c.lines);
        At(c.line, c.col);
        // Taken after At and before the command, to show that MATCH marks the span without moving
        // the cursor to the partner.
        const int row = task->cursorRow, col = task->cursorCol;
        ts.Run("MATCH");
        EXPECT_EQ(ts.LastMessage(), "");
        for (size_t n = 0; n < c.marks.size(); ++n) {
            EXPECT_EQ(Marks(static_cast<int>(n) + 1), c.marks[n]) << n + 1;
            // The line's found flag is checked apart from its colours; every line of these cases
            // lies in the span.
            EXPECT_TRUE(DataLine(static_cast<int>(n) + 1)->found);
        }
        // The cursor stays where it is.
        EXPECT_EQ(task->cursorRow, row);
        EXPECT_EQ(task->cursorCol, col);
        DisplayFramePopAll(s());
    }
}

TEST_F(MatchTest, HiddenLinesOfTheSpanAreShown) {
    Lines({"(", "a", "b", ")", "c"});
    LineExclude(task, DataLine(2));
    LineExclude(task, DataLine(3));
    LineExclude(task, DataLine(5));
    // Run after the excludes, so that the markers fit the hidden lines before MATCH changes them.
    ExcludedMarkersRebuild(task);
    At(1, 1);
    ts.Run("MATCH");
    EXPECT_TRUE(DataLine(2)->visible);
    EXPECT_TRUE(DataLine(3)->visible);
    EXPECT_FALSE(DataLine(5)->visible);
    int markers = 0;
    for (LineRecord* l = task->first; l; l = l->next) markers += l->kind == LineKind::EXCLUDED;
    EXPECT_EQ(markers, 1);
}

TEST_F(MatchTest, AnEarlierFindIsResetFirst) {
    Lines({"(x)", "found"});
    // Set by hand on a line outside the span "(x)", so a flag still true afterwards could only be
    // left over.
    DataLine(2)->found = true;
    At(1, 1);
    ts.Run("MATCH");
    EXPECT_FALSE(DataLine(2)->found);
}

TEST_F(MatchTest, RefusalsInBothEditions) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        int line, col;  // line 0: the cursor on the command line
        const char* lumira;
        // The texts agree and only the IDs differ. TASK35 is the non-matchable refusal in Lumira
        // but the missing partner in Tolmar, so the whole message is compared.
        const char* tolmar;
    } cases[] = {
        {"a plain letter",
         {"abc (x)"},
         1,
         2,
         "TASK35:  MATCH: cursor not on text line or data at current cursor position is "
         "non-matchable.",
         "TASK40:  MATCH: cursor not on text line or data at current cursor position is "
         "non-matchable."},
        {"past the end",
         {"(x)"},
         1,
         5,
         "TASK35:  MATCH: cursor not on text line or data at current cursor position is "
         "non-matchable.",
         "TASK40:  MATCH: cursor not on text line or data at current cursor position is "
         "non-matchable."},
        {"command line without a position",
         {"(x)"},
         0,
         0,
         "TASK35:  MATCH: cursor not on text line or data at current cursor position is "
         "non-matchable.",
         "TASK40:  MATCH: cursor not on text line or data at current cursor position is "
         "non-matchable."},
        {"no partner",
         {"(a", "(b)"},
         1,
         1,
         "TASK30:  Matching ')' not found",
         "TASK35:  Matching ')' not found"},
        {"no opening",
         {"a */"},
         1,
         3,
         "TASK30:  Matching '/*' not found",
         "TASK35:  Matching '/*' not found"},
        {"BEGIN in a longer word",
         {"BEGIN", "ENDING"},
         1,
         1,
         "TASK30:  Matching 'END' not found",
         "TASK35:  Matching 'END' not found"},
    };
    for (const char* edition : {"Lumira", "Tolmar"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(edition) + " " + c.name);
            s()->edition = edition;
            Lines(c.lines);
            if (c.line) At(c.line, c.col);
            ts.Run("MATCH");
            // The edition is made a std::string because comparing two char pointers would compare
            // addresses, not text.
            EXPECT_EQ(ts.LastMessage(), std::string(edition) == "Lumira" ? c.lumira : c.tolmar);
            // A refusal must leave no marks, even where the search ran through the text: "(a" and
            // "(b)" reach depth 2 and end at 1.
            for (size_t n = 1; n <= c.lines.size(); ++n)
                EXPECT_EQ(Marks(static_cast<int>(n)), std::string(c.lines[n - 1].size(), '.'));
            DisplayFramePopAll(s());
        }
    }
}

TEST_F(MatchTest, EbcdicFilesAreRefused) {
    for (const char* edition : {"Lumira", "Tolmar"}) {
        s()->edition = edition;
        Lines({"\x4D\x81\x5D"});
        // Set on every pass after Lines has made the text, and before the command that reads it.
        task->prof.charsetFile = kCharsetEbcdic;
        At(1, 1);
        ts.Run("MATCH");
        EXPECT_EQ(ts.LastMessage(),
                  std::string(std::string(edition) == "Lumira" ? "TASK25" : "TASK30") +
                      ":  MATCH command is not supported in EBCDIC files");
        DisplayFramePopAll(s());
    }
}

TEST_F(MatchTest, OnTheCommandLineTheCursorGoesBackToTheDataPositionItLeft) {
    Lines({"first", "a (b) c"});
    At(2, 3);
    const int row = task->cursorRow, col = task->cursorCol;
    ts.Run("CURSOR");
    // An assertion that stops the test, since with the cursor still in the data MATCH would mark
    // the span instead of returning.
    ASSERT_EQ(task->cursorRow, 0);
    ts.Run("MATCH");
    EXPECT_EQ(ts.LastMessage(), "");
    EXPECT_EQ(task->cursorRow, row);
    EXPECT_EQ(task->cursorCol, col);
    EXPECT_EQ(task->focusArea, 3);
    EXPECT_EQ(Marks(2), ".......");  // only the return: nothing marked yet
    // Leaving from a line that is not a DATA line remembers nothing.
    TaskSetCursorRow(task, 1);  // the Top of File line
    CursorToCommandLine(task);
    ts.Run("MATCH");
    EXPECT_EQ(ts.LastMessage(),
              "TASK40:  MATCH: cursor not on text line or data at current cursor position is "
              "non-matchable.");
}

}  // namespace
