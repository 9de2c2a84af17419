// FIND, CHANGE, EXCLUDE, RFIND, RCHANGE, FLIP and FUZZYDATE run as a user types them on tasks
// built from lines in memory: where the cursor lands, which lines change, show or hide, and the
// messages.
#include "core/edit/find_cmd.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/edit/cursor.h"
#include "core/edit/exclude.h"
#include "core/edit/find_marks.h"
#include "core/edit/find_walk.h"
#include "core/edit/line.h"
#include "core/edit/linelist.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/edit/undo.h"
#include "core/session/codepage.h"
#include "core/session/color_selectors.h"
#include "core/session/editstate.h"
#include "core/session/frame.h"
#include "core/session/history.h"
#include "core/session/optkeys.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "tests/support/edit_fixture.h"

namespace {

// Gives each test a task built by Lines, commands run through Cmd, and helpers that read back the
// cursor, the messages and what is shown. Lines has to come before Cmd and the helpers. It builds
// a new task each time, so one test can hold several independent scenes, but flags and bounds set
// on the task must be set again after it.
class FindCmd : public EditTest {
   protected:
    void SetUp() override { OptionsEditorRead(s()); }  // the editor options with their defaults

    // A task of the lines with bounds 1..80 in records of at most 80 bytes.
    Task* Lines(const std::vector<std::string>& lines, int rows = 20, int columns = 80) {
        Make(lines, rows, columns);
        task->prof.maxRecLen = 80;
        // The right bound equals the record length, so "between cols 1 and 80" in the messages
        // follows from this line unless a command gives columns.
        task->prof.boundsRight = 80;
        // Commands go to the edit table while a task frame is on top.
        DisplayFramePopAll(s());
        DisplayFramePush(s(), "task", "PROG1.cbl");
        // Drops what building the task may have said, so Last() and the checks for no message
        // speak of the commands that follow.
        ts.ClearMessages();
        return task;
    }

    // Runs a command line as typed on the task's command line.
    void Cmd(std::string_view line) { ts.Run(line); }

    // The cursor: the number of its line (0 on no data line) and the data column under it.
    std::pair<int, int> Cursor() const {
        // The line part is 0 when the cursor is on a marker, on the Top or Bottom of File line, or
        // on no line, so it can't be mistaken for a data line, whose numbers start at 1.
        LineRecord* l = TaskGetCursorLine(task);
        return {l && l->kind == LineKind::DATA ? l->number : 0, FindCursorDataCol(task)};
    }
    std::string Last() const { return ts.LastMessage(); }
    // The data lines that are shown, by number.
    std::vector<int> Shown() const {
        std::vector<int> v;
        // Reads the flag on each record instead of the screen rows, so lines scrolled out of view
        // are listed as well.
        for (LineRecord* l = task->first; l; l = l->next)
            if (l->kind == LineKind::DATA && l->visible) v.push_back(l->number);
        return v;
    }
    int Markers() const {
        int n = 0;
        for (LineRecord* l = task->first; l; l = l->next) n += l->kind == LineKind::EXCLUDED;
        return n;
    }
};

struct SearchCase {
    std::vector<std::string> lines;
    const char* command;
    int line;  // the line the cursor lands on; 0: not found
    int col;
};

// Each case runs on a new task, so the search starts at the top with no earlier hit. In "abcd xabc
// abc," WORD skips the first two and takes column 11, since a comma ends a word. EOL ignores
// trailing blanks, so it hits at column 7. With columns 2 to 4 neither "abc" of "abc abc" lies
// wholly inside. In "FIND 1 2" the first number is the string and the second the column.
TEST_F(FindCmd, TableOfSearches) {
    const std::vector<SearchCase> cases = {
        // Plain strings ignore case; C'' and X'' match byte for byte.
        {{"xABCx"}, "FIND abc", 1, 2},
        {{"xABCx"}, "FIND C'abc'", 0, 0},
        {{"xABCx", "ABC abc"}, "FIND C'abc'", 2, 5},
        {{"ABC", "xabc"}, "FIND X'616263'", 2, 2},
        {{"ABC"}, "FIND X'616263'", 0, 0},
        // WORD, PREFIX and SUFFIX.
        {{"abcd xabc abc,"}, "FIND abc WORD", 1, 11},
        {{"(abc)"}, "FIND abc WORD", 1, 2},
        {{"abc xabc abcd"}, "FIND abc PREFIX", 1, 10},
        {{"abc"}, "FIND abc PREFIX", 0, 0},
        {{"abc abcd xabc"}, "FIND abc SUFFIX", 1, 11},
        {{"abc"}, "FIND abc SUFFIX", 0, 0},
        {{"abc x abc  "}, "FIND abc EOL", 1, 7},
        // Directions and columns.
        {{"abc", "x abc", "y"}, "FIND abc LAST", 2, 3},
        {{"x", "abc abc"}, "FIND abc FIRST", 2, 1},
        {{"abc abc"}, "FIND abc 5", 1, 5},
        {{"abc abc"}, "FIND abc 2 4", 0, 0},
        {{"abc", "xx abc"}, "FIND abc 3 10", 2, 4},
        {{"ab", "x  123"}, "FIND 123", 2, 4},
        {{"1 ab"}, "FIND 1 2", 0, 0},
        {{"P-1 P-12"}, "FIND P'@-##'", 1, 5},
        {{"x", "'quoted'"}, "FIND \"'q\"", 2, 1},
    };
    for (const SearchCase& c : cases) {
        Lines(c.lines);
        Cmd(c.command);
        const auto at = Cursor();
        if (c.line == 0) {
            EXPECT_EQ(TaskGetFindStringCount(task), 0) << c.command;
            EXPECT_NE(Last().find("not found"), std::string::npos) << c.command << ": " << Last();
        } else {
            EXPECT_EQ(at, std::make_pair(c.line, c.col)) << c.command;
            // The cursor alone could be right by chance; the flag shows that the line itself was
            // marked as a hit.
            EXPECT_TRUE(DataLine(c.line)->found) << c.command;
        }
    }
}

// ALL counts hits and lines separately: "abcabc" adds two hits but one line. The cursor ends on
// the first hit, not the last.
TEST_F(FindCmd, AllCountsMatchesAndLines) {
    Lines({"abcabc", "x", "ABC"});
    Cmd("FIND abc ALL");
    EXPECT_EQ(Last(), "FIND35:  Found 3 occurrences in 2 lines.");
    EXPECT_EQ(TaskGetFindStringCount(task), 3);
    EXPECT_EQ(TaskGetFindLineCount(task), 2);
    EXPECT_EQ(Cursor(), std::make_pair(1, 1));

    Lines({"abcabc"});
    Cmd("FIND abc ALL");
    EXPECT_EQ(Last(), "FIND35:  Found 2 occurrences in 1 lines.");
    Lines({"aaaa"});
    // Hits do not overlap: the search goes on behind a hit, so "aaaa" holds "aaa" once, not twice.
    Cmd("FIND aaa ALL");
    EXPECT_EQ(Last(), "FIND35:  Found 1 occurrences in 1 lines.");
}

TEST_F(FindCmd, MissNamesTheStringAndTheColumns) {
    Lines({"abc"});
    Cmd("FIND xyz");
    EXPECT_EQ(Last(), "FIND50:  'xyz' not found between cols 1 and 80");
    Cmd("FIND xyz 5 9");
    EXPECT_EQ(Last(), "FIND50:  'xyz' not found between cols 5 and 9");
    // With verbose off the message no longer quotes the string, but it still names the columns.
    VarSet(s(), "ZEDIT.FIND.VERBOSE", "FALSE");
    Cmd("FIND xyz");
    EXPECT_EQ(Last(), "FIND50:  Target string not found between cols 1 and 80");
    ts.ClearMessages();
    Cmd("FIND xyz QUIET");
    EXPECT_TRUE(ts.Messages().empty());
}

// A FIND with the cursor on a hit starts behind that hit, so the same command walks through the
// file. PREV looks before the cursor in the same way and goes back over the same hits.
TEST_F(FindCmd, RepeatedFindGoesPastTheHitAndPrevGoesBack) {
    Lines({"abc abc", "x", "abc"});
    Cmd("FIND abc");
    EXPECT_EQ(Cursor(), std::make_pair(1, 1));
    Cmd("FIND abc");
    EXPECT_EQ(Cursor(), std::make_pair(1, 5));
    Cmd("FIND abc");
    EXPECT_EQ(Cursor(), std::make_pair(3, 1));
    Cmd("FIND abc PREV");
    EXPECT_EQ(Cursor(), std::make_pair(1, 5));
    Cmd("FIND abc PREV");
    EXPECT_EQ(Cursor(), std::make_pair(1, 1));
}

// The wrap takes two steps: the first miss gives the message and leaves the cursor, and the next
// RFIND starts from the other end. The direction is that of the FIND being repeated, so after LAST
// the search runs upward.
TEST_F(FindCmd, RfindStopsAtTheBottomThenWrapsToTheTop) {
    Lines({"abc 1", "xyz", "abc 2"});
    Cmd("FIND abc");
    EXPECT_EQ(Cursor(), std::make_pair(1, 1));
    Cmd("RFIND");
    EXPECT_EQ(Cursor(), std::make_pair(3, 1));
    Cmd("RFIND");
    EXPECT_EQ(Last(), "FIND40:  RFIND at bottom, 'abc' not found.");
    EXPECT_EQ(Cursor(), std::make_pair(3, 1));  // the view stays
    Cmd("RFIND");
    EXPECT_EQ(Cursor(), std::make_pair(1, 1));

    // Going backward it stops at the top and wraps to the bottom.
    Cmd("FIND abc LAST");
    EXPECT_EQ(Cursor(), std::make_pair(3, 1));
    Cmd("RFIND");
    EXPECT_EQ(Cursor(), std::make_pair(1, 1));
    Cmd("RFIND");
    EXPECT_EQ(Last(), "FIND40:  RFIND at top, 'abc' not found.");
    Cmd("RFIND");
    EXPECT_EQ(Cursor(), std::make_pair(3, 1));
}

TEST_F(FindCmd, RfindOperandsAndRememberedTexts) {
    Lines({"abc", "xyz"});
    Cmd("RFIND");
    EXPECT_EQ(Last(), "FIND30:  No previous FIND.");
    Cmd("RFIND xyz");
    EXPECT_EQ(Last(), "FIND25:  RFIND, invalid parameters.");
    // RFIND followed by F and a string acts as a new FIND: the string becomes the remembered
    // operand, and the retrieve list keeps the text without the word RFIND.
    Cmd("RFIND F xyz");
    EXPECT_EQ(Cursor(), std::make_pair(2, 1));
    EXPECT_EQ(task->lastFindParms, "xyz");
    EXPECT_EQ(s()->history.retrieve[0], "F xyz");

    // ALL, FIRST and QUIET are not repeated: the repeat goes on one at a time and says so.
    Lines({"abc", "abc"});
    Cmd("FIND abc ALL QUIET");
    Cmd("RFIND");
    EXPECT_EQ(Cursor(), std::make_pair(2, 1));
    Cmd("RFIND");
    EXPECT_EQ(Last(), "FIND40:  RFIND at bottom, 'abc' not found.");
}

TEST_F(FindCmd, RfindAfterAChangeSearchesItsFirstString) {
    Lines({"abc", "x", "abc"});
    Cmd("CHANGE abc xyz");
    EXPECT_EQ(Data(), (std::vector<std::string>{"xyz", "x", "abc"}));
    task->lastFindParms.clear();
    Cmd("RFIND");
    EXPECT_EQ(Cursor(), std::make_pair(3, 1));
    EXPECT_EQ(Data(), (std::vector<std::string>{"xyz", "x", "abc"}));
}

TEST_F(FindCmd, OperandErrorsGiveTheirMessages) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"FIND abc 0", "FIND165:  can't specify column 0."},
        {"FIND abc 1 2 3", "FIND160:  too many columns specified."},
        {"FIND X'C1C'", "FIND135:  bad or unpaired hex digit, valid range 0..F."},
        {"FIND " + std::string(256, 'a'),
         "FIND95:  parameter string too long, must be <= 255 characters."},
        {"FIND abc xyz", "FIND195:  FIND, too many strings."},
        {"FIND abc .NO", "FIND185:  Label '.NO' not found."},
        {"FIND ''", "FIND180:  string length 0, may need to be enclosed in quotes"},
    };
    for (const auto& [command, message] : cases) {
        Lines({"abc"});
        // The handler is called directly to check its return value; substr(5) cuts off "FIND ",
        // which it does not expect. The string of 256 characters is one over the limit in the
        // message.
        EXPECT_EQ(FindCommand(s(), task, command.substr(5)), -1) << command;
        EXPECT_EQ(Last(), message) << command;
        EXPECT_EQ(TaskGetFindStringCount(task), 0);
    }
}

// X limits the search to hidden lines and NX to shown ones; without either, both kinds are
// searched, and a hit on a hidden line brings it back into view.
TEST_F(FindCmd, ScopeAndExcludedHits) {
    Lines({"abc 1", "abc 2", "abc 3", "x"});
    Cmd("EXCLUDE 'abc 2'");
    Cmd("FIND abc ALL X");
    EXPECT_EQ(Last(), "FIND35:  Found 1 occurrences in 1 lines.");
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 4}));  // the hit was shown
    EXPECT_EQ(Markers(), 0);

    Lines({"abc 1", "x", "abc 3"});
    Cmd("EXCLUDE ALL");
    // After EXCLUDE ALL no data line is shown, so NX has nothing to search and misses.
    Cmd("FIND abc NX");
    EXPECT_NE(Last().find("not found"), std::string::npos);
    Cmd("FIND 'abc 3'");
    EXPECT_EQ(Shown(), (std::vector<int>{3}));
    EXPECT_EQ(Markers(), 1);  // the marker before it; none after the last line
    EXPECT_EQ(Cursor(), std::make_pair(3, 1));
}

TEST_F(FindCmd, LabelRangeLimitsTheSearch) {
    Lines({"abc", "x", "abc", "abc", "x", "abc"});
    LineLabelSet(DataLine(2), ".A");
    LineLabelSet(DataLine(5), ".B");
    Cmd("FIND abc ALL .B .A");
    EXPECT_EQ(Last(), "FIND35:  Found 2 occurrences in 2 lines.");
    EXPECT_EQ(Cursor(), std::make_pair(3, 1));
    Cmd("FIND abc LAST .A .B");
    EXPECT_EQ(Cursor(), std::make_pair(4, 1));
}

TEST_F(FindCmd, CursorPlacementOnAndOffTheScreen) {
    Lines(Numbered(100));
    Cmd("FIND 'line 50'");
    EXPECT_EQ(TaskGetTopLine(task), DataLine(49));  // one line of context above
    EXPECT_EQ(task->cursorRow, 2);
    Cmd("FIND 'line 51'");
    EXPECT_EQ(TaskGetTopLine(task), DataLine(49));  // on screen: only the cursor moves
    EXPECT_EQ(task->cursorRow, 3);
    // The option sets the row on which a line brought in from off the screen appears: 1 puts it at
    // the very top, without the line of context seen above.
    VarSet(s(), "ZEDIT.LINEPOSAFTERFIND", "1");
    Cmd("FIND 'line 90'");
    EXPECT_EQ(TaskGetTopLine(task), DataLine(90));
    EXPECT_EQ(task->cursorRow, 1);

    // A hit right of the shown columns brings its last byte into the last shown column.
    Lines({std::string(60, 'x') + "abc"}, 20, 40);
    Cmd("FIND abc");
    const int width = 40 - task->lcmdWidth;
    // The hit fills columns 61 to 63. Shifting by 63 less the width puts column 63 in the last
    // shown column, while the cursor stays on the hit's first byte.
    EXPECT_EQ(task->horzOffset, 63 - width);
    EXPECT_EQ(Cursor(), std::make_pair(1, 61));
}

TEST_F(FindCmd, ChangeAllCountsAndMarks) {
    Lines({"abc x ABC", "none", "Abc"});
    Cmd("CHANGE abc xyz ALL");
    EXPECT_EQ(Last(), "FIND70:  Changed 3 occurrences in 2 lines.");
    EXPECT_EQ(Data(), (std::vector<std::string>{"xyz x xyz", "none", "xyz"}));
    EXPECT_TRUE(DataLine(1)->changed && DataLine(3)->changed && !DataLine(2)->changed);
    EXPECT_TRUE(DataLine(1)->found);
    EXPECT_TRUE(task->modified);
    EXPECT_EQ(TaskGetFindStringCount(task), 3);
    EXPECT_EQ(TaskGetFindLineCount(task), 2);

    Lines({"ab ab ab"});
    // The new text holds the old one, so the scan must go on behind what it put in; otherwise
    // "abcd" would be matched again without end.
    Cmd("CHANGE ab abcd ALL");
    EXPECT_EQ(Last(), "FIND70:  Changed 3 occurrences in 1 lines.");
    EXPECT_EQ(Data(), (std::vector<std::string>{"abcd abcd abcd"}));
}

TEST_F(FindCmd, ChangeOneAndRchangeGoOnAfterTheNewText) {
    Lines({"abc abc", "abc"});
    Cmd("CHANGE abc ab");
    EXPECT_EQ(Data(), (std::vector<std::string>{"ab abc", "abc"}));
    Cmd("RCHANGE");
    Cmd("RCHANGE");
    EXPECT_EQ(Data(), (std::vector<std::string>{"ab ab", "ab"}));
    Cmd("RCHANGE");
    EXPECT_EQ(Last(), "FIND45:  RCHANGE at bottom, 'abc' not found.");
}

TEST_F(FindCmd, ChangeRefusals) {
    Lines({"abc"});
    Cmd("RCHANGE");
    EXPECT_EQ(Last(), "FIND20:  No previous CHANGE.");
    Cmd("CHANGE abc");
    EXPECT_EQ(Last(),
              "FIND170:  Expected 2 string parameters, got 1 string parameters.\n\nIf you "
              "specified a string starting with a period, put it in quotes.");
    // A null string 2 written in hex is refused, while the empty pair of quotes further down is
    // accepted and deletes the text.
    Cmd("CHANGE abc X''");
    EXPECT_EQ(Last(),
              "FIND65:  String2 null, use QUOTE/QUOTE to indicate null string, CHANGE ignored.");
    EXPECT_EQ(Data(), (std::vector<std::string>{"abc"}));
    Cmd("CHANGE abc ''");
    EXPECT_EQ(Data(), (std::vector<std::string>{""}));

    Lines({"abc"}, 20, 80);
    TaskSetMode(task, 'B');
    // Called directly to see the -1 returned in BROWSE.
    EXPECT_EQ(ChangeCommand(s(), task, "abc xyz"), -1);
    EXPECT_EQ(Last(), "FIND55:  In BROWSE, no modify allowed");

    // A longer string 2 needs a blank at the right bound.
    Lines({"a        x"});
    // The x sits in column 10, the right bound. Putting two characters in place of one would push
    // it to column 11, so the line is refused, flagged as an error and left as it was.
    task->prof.boundsRight = 10;
    Cmd("CHANGE a bb");
    EXPECT_EQ(Last(),
              "FIND210:  BOUNDS error, change would cause non-blank to move past right bound.");
    EXPECT_TRUE(DataLine(1)->errorFlag);
    EXPECT_FALSE(DataLine(1)->changed);
    EXPECT_EQ(Data(), (std::vector<std::string>{"a        x"}));

    // Standard numbering owns columns 73-80.
    Lines({std::string(72, ' ') + "00000100"});
    task->prof.numberType = 2;
    task->prof.numberAuto = 1;
    task->prof.numberColStart = 73;
    task->prof.numberColEnd = 80;
    EXPECT_EQ(ChangeCommand(s(), task, "1 2 73 80"), -1);
    EXPECT_EQ(Last(), "FIND60:  Not allowed to change line number field, columns 73 to 80.");
}

// Replacing a text by the same text is no change: no line may be marked, the task stays
// unmodified, and the empty and blank lines keep their lengths.
TEST_F(FindCmd, ChangeBlankToBlankChangesNothing) {
    Lines({"a b", "", "   "});
    Cmd("CHANGE ' ' ' ' ALL");
    EXPECT_FALSE(task->modified);
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(DataLine(n)->changed) << n;
    EXPECT_EQ(Data(), (std::vector<std::string>{"a b", "", "   "}));
}

// The line holds each byte value from 1 to 255 and then one more "a", 256 bytes in all, so no byte
// value can be treated as special while text is moved left.
TEST_F(FindCmd, OneCharacterDeletedWhateverTheLineHolds) {
    std::string every;
    for (int b = 1; b < 256; ++b) every += static_cast<char>(b);
    Lines({every + "a"});
    // Lines sets the record length and right bound to 80, so both have to be raised for the last
    // "a" in column 256 to be searched.
    task->prof.maxRecLen = 256;
    task->prof.boundsRight = 256;
    Cmd("CHANGE X'61' '' ALL");
    EXPECT_EQ(Last(), "FIND70:  Changed 2 occurrences in 1 lines.");
    std::string expect = every;
    // The bytes start at 1, so 0x61 stands at index 0x60. The second "a" was added behind them and
    // is not part of this string.
    expect.erase(0x60, 1);
    EXPECT_EQ(Data(), std::vector<std::string>{expect});
}

TEST_F(FindCmd, ChangeShowsTheExcludedLinesItChanges) {
    Lines({"abc", "x", "abc"});
    Cmd("EXCLUDE ALL");
    Cmd("CHANGE abc xyz ALL");
    EXPECT_EQ(Shown(), (std::vector<int>{1, 3}));
    EXPECT_EQ(Markers(), 1);
}

TEST_F(FindCmd, ExcludeAllHidesEveryLineBehindOneMarker) {
    Lines(Numbered(5));
    Cmd("EXCLUDE ALL");
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Markers(), 1);
    EXPECT_TRUE(ts.Messages().empty());
    // Hiding lines is a matter of view and must not make the file look edited.
    EXPECT_FALSE(task->modified);
    EXPECT_EQ(Rows().size(), 3u);  // Top of File, the marker, Bottom of File
    // The single marker follows the Top of File line directly and carries the number of lines it
    // stands for.
    EXPECT_EQ(LineGetHiddenCount(task->first->next), 5);
}

TEST_F(FindCmd, ExcludeString) {
    Lines({"abc", "x", "abc"});
    Cmd("EXCLUDE abc");
    EXPECT_EQ(Last(), "FIND10:  Excluded 1 lines");
    EXPECT_EQ(Shown(), (std::vector<int>{2, 3}));
    Cmd("EXCLUDE abc");
    EXPECT_EQ(Shown(), (std::vector<int>{2}));
    Cmd("EXCLUDE abc");
    EXPECT_NE(Last().find("not found"), std::string::npos);
    EXPECT_FALSE(task->modified);

    Lines({"abc", "x", "abc abc"});
    // Set beforehand to prove that EXCLUDE leaves the flag as it finds it, instead of clearing it.
    task->modified = true;
    Cmd("EXCLUDE abc ALL");
    EXPECT_EQ(Last(), "FIND10:  Excluded 2 lines");
    EXPECT_EQ(TaskGetFindStringCount(task), 3);
    EXPECT_EQ(TaskGetFindLineCount(task), 2);
    EXPECT_TRUE(task->modified);

    // X is read as the keyword for hidden lines, not as a string, although the task has a line
    // "x".
    Cmd("EXCLUDE X");
    EXPECT_EQ(Last(), "FIND5:  String1 required (or put string in quotes)");
}

TEST_F(FindCmd, FlipTwiceGivesTheFirstViewBack) {
    Lines({"a", "b", "c", "d", "e", "f"});
    Cmd("EXCLUDE b");
    Cmd("EXCLUDE c");
    Cmd("EXCLUDE e");
    // The searches may have moved the view, so the top is fixed before the rows are saved for
    // comparison.
    TaskSetTopLine(task, task->first);
    const std::vector<std::string> before = Rows();
    const std::vector<int> shown = Shown();
    Cmd("FLIP");
    EXPECT_EQ(Shown(), (std::vector<int>{2, 3, 5}));
    Cmd("FLIP");
    EXPECT_EQ(Shown(), shown);
    EXPECT_EQ(Rows(), before);

    Lines(Numbered(4));
    // With no line hidden, the flip hides them all behind one marker.
    Cmd("FLIP");
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Markers(), 1);
}

TEST_F(FindCmd, Duplines) {
    Lines({"a", "b", "a", "c", "b"});
    Cmd("FIND DUPLINES");
    EXPECT_EQ(Last(), "FIND197:  0 duplicate lines found");
    Cmd("EXCLUDE ALL");
    Cmd("FIND DUPLINES");
    EXPECT_EQ(Last(), "FIND197:  4 duplicate lines found");
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 5}));

    // Only the given columns are compared.
    Lines({"1 same", "2 same", "3 other"});
    Cmd("EXCLUDE ALL");
    // Columns 3 to 6 hold "same" in the first two lines, so the differing digits in column 1 do
    // not matter.
    Cmd("FIND DUPLINES 3 6");
    EXPECT_EQ(Last(), "FIND197:  2 duplicate lines found");
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2}));
}

TEST_F(FindCmd, FuzzyDateFindsTheNextDate) {
    Lines({"version 1/2/3", "due 12/31/1999 or 31.12.99", "none"});
    Cmd("FUZZYDATE");
    EXPECT_EQ(TaskGetTopLine(task), DataLine(2));
    EXPECT_TRUE(DataLine(2)->found);
    EXPECT_EQ(Cursor(), std::make_pair(2, 5 + 10));  // just after the date
    Cmd("FUZZYDATE");
    EXPECT_EQ(Cursor(), std::make_pair(2, 19 + 8));
    Cmd("FUZZYDATE");
    EXPECT_EQ(Last(), "FIND215:  No date found.");
}

// The found text is kept in the quoted form c'...', which ends with the last digit. The apostrophe
// and the semicolon behind it are not taken in, so they can't end the string early or start a
// RESET.
TEST_F(FindCmd, FuzzyDateTextNeverBecomesACommand) {
    // A date-like text followed by command syntax: only the date is searched.
    Lines({"x 12/31/1999';RESET", "y"});
    Cmd("FUZZYDATE");
    EXPECT_EQ(Cursor(), std::make_pair(1, 3 + 10));
    EXPECT_EQ(task->lastStr1, "c'12/31/1999'");
}

TEST_F(FindCmd, NewSearchClearsTheOldHighlights) {
    Lines({"abc", "xyz"});
    Cmd("FIND abc ALL");
    EXPECT_TRUE(DataLine(1)->found);
    std::vector<unsigned char> scratch;
    // A line with highlighted text has colours to return; BatchModeCountsWithoutMovingOrTalking
    // checks the null result for a line without any.
    EXPECT_NE(LineColorsShown(task, DataLine(1), &scratch), nullptr);
    Cmd("FIND xyz");
    EXPECT_FALSE(DataLine(1)->found);
    EXPECT_TRUE(DataLine(2)->found);
    task->findHighlightKeep = true;  // FINDHK keeps them
    Cmd("FIND abc FIRST");
    EXPECT_TRUE(DataLine(2)->found && DataLine(1)->found);
}

// In batch mode the counts are the result: the cursor stays on row 0 and no colours are stored,
// though the line has two hits.
TEST_F(FindCmd, BatchModeCountsWithoutMovingOrTalking) {
    Lines({"x", "abc abc"});
    SessionSetBatch(s(), true);
    EXPECT_EQ(TextFindByParms(task, "abc all quiet"), 0);
    EXPECT_EQ(TaskGetFindStringCount(task), 2);
    EXPECT_EQ(TaskGetFindLineCount(task), 1);
    EXPECT_EQ(task->cursorRow, 0);
    std::vector<unsigned char> scratch;
    EXPECT_EQ(LineColorsShown(task, DataLine(2), &scratch), nullptr);
    EXPECT_TRUE(ts.Messages().empty());
    SessionSetBatch(s(), false);
}

TEST_F(FindCmd, RepeatWithoutAHitPutsTheViewBack) {
    Lines(Numbered(60));
    Cmd("FIND 'line 30'");
    LineRecord* top = TaskGetTopLine(task);
    // The position is saved after the hit, because the failing RFIND may move while it searches
    // and has to restore it.
    const int row = task->cursorRow, col = task->cursorCol;
    Cmd("RFIND");  // nothing after line 30 holds "line 30"
    EXPECT_EQ(Last(), "FIND40:  RFIND at bottom, 'line 30' not found.");
    EXPECT_EQ(TaskGetTopLine(task), top);
    EXPECT_EQ(task->cursorRow, row);
    EXPECT_EQ(task->cursorCol, col);
}

TEST_F(FindCmd, SelectionIsTheString) {
    Lines({"find me here", "and find me again"});
    task->sel.startLine = DataLine(1);
    task->sel.endLine = DataLine(2);
    task->sel.mode = SEL_STREAM;
    task->sel.startCol = 1;
    // The end column is one past the selection: columns 1 to 4 hold "find".
    task->sel.endCol = 5;  // "find"
    Cmd("FIND SELECTION");
    EXPECT_EQ(Cursor(), std::make_pair(1, 1));
    EXPECT_EQ(task->lastFindParms, "*        ");
    Cmd("RFIND");
    EXPECT_EQ(Cursor(), std::make_pair(2, 5));
    EXPECT_EQ(task->lastStr1, "'find'");

    // "*" repeats the last string with its notation.
    Lines({"Abc", "abc"});
    Cmd("FIND C'abc'");
    Cmd("FIND * FIRST");
    EXPECT_EQ(Cursor(), std::make_pair(2, 1));
}

TEST_F(FindCmd, ChangeWithinLabelsAndScope) {
    Lines({"a", "a", "a", "a"});
    LineLabelSet(DataLine(2), ".A");
    LineLabelSet(DataLine(3), ".B");
    Cmd("CHANGE a b ALL .A .B");
    EXPECT_EQ(Data(), (std::vector<std::string>{"a", "b", "b", "a"}));
    Cmd("EXCLUDE a FIRST");
    Cmd("CHANGE a c ALL NX");
    EXPECT_EQ(Data(), (std::vector<std::string>{"a", "b", "b", "c"}));
}

TEST_F(FindCmd, DataShiftKeepsTheTextBeyondInItsColumns) {
    VarSet(s(), "ZEDIT.DATASHIFTINCHANGE", "TRUE");
    Lines({"ab    xy", "ab  xy", "abcd  xy"});
    task->prof.boundsRight = 10;
    Cmd("CHANGE ab abcd ALL 1 2");
    // The text "xy" stays in column 7: the two added characters are taken out of the four blanks
    // before it.
    EXPECT_EQ(Data()[0], "abcd  xy");
    // There are two blanks here and both would be needed, but one is kept as a separator, so "xy"
    // moves one column right.
    EXPECT_EQ(Data()[1], "abcd xy");
    Lines({"abcd  xy"});
    task->prof.boundsRight = 10;
    Cmd("CHANGE abcd ab ALL");
    // In the other direction blanks are added, and "xy" again stays in column 7.
    EXPECT_EQ(Data(), (std::vector<std::string>{"ab    xy"}));
    Lines({"aaaa"});
    task->prof.boundsRight = 10;
    Cmd("CHANGE a '' ALL");
    EXPECT_EQ(Data(), (std::vector<std::string>{""}));
}

// The lines hold EBCDIC bytes while the commands are typed in the display character set. The
// search strings are translated before matching, case is still ignored, and the message shows the
// string as it was typed.
TEST_F(FindCmd, EbcdicFileIsSearchedAndChangedInItsCharacterSet) {
    auto ebcdic = [](std::string text) {
        XlateIso8859ToEbcdic(nullptr, text.data(), text.data(), static_cast<long>(text.size()));
        return text;
    };
    Lines({ebcdic("xABCx"), ebcdic("abc")});
    // Set after Lines, because the character set belongs to the task's profile and Lines builds a
    // new task.
    task->prof.charsetFile = kCharsetEbcdic;
    Cmd("FIND abc");
    EXPECT_EQ(Cursor(), std::make_pair(1, 2)) << Last();
    Cmd("CHANGE abc xyz ALL");
    EXPECT_EQ(Data(), (std::vector<std::string>{ebcdic("xxyzx"), ebcdic("xyz")}));
    Cmd("FIND nothing");
    EXPECT_EQ(Last(), "FIND50:  'nothing' not found between cols 1 and 80");
}

// The edition picks other texts: the CHANGE message ends without a period, and the duplicate lines
// message has another number.
TEST_F(FindCmd, LumiraTexts) {
    s()->edition = "Lumira";
    Lines({"abc"});
    Cmd("CHANGE abc xyz ALL");
    EXPECT_EQ(Last(), "FIND70:  Changed 1 occurrences in 1 lines");
    Cmd("FIND DUPLINES");
    EXPECT_EQ(Last(), "FIND200:  0 duplicate lines found");
}

// Five replacements in three lines form one undo step, so the first UNDO takes back the second
// command as a whole and the next one the first.
TEST_F(FindCmd, OneUndoTakesBackAWholeChange) {
    const std::vector<std::string> before = {"abc x abc", "none", "ABC", "abcabc"};
    Lines(before);
    // Starts the undo record from the lines as built, which is the state the last UNDO has to
    // reach.
    UndoNew(task);
    Cmd("CHANGE abc xyz ALL");
    EXPECT_EQ(Last(), "FIND70:  Changed 5 occurrences in 3 lines.");
    Cmd("CHANGE xyz ab ALL");
    EXPECT_EQ(Data(), (std::vector<std::string>{"ab x ab", "none", "ab", "abab"}));
    Cmd("UNDO");
    EXPECT_EQ(Data(), (std::vector<std::string>{"xyz x xyz", "none", "xyz", "xyzxyz"}));
    Cmd("UNDO");
    EXPECT_EQ(Data(), before);
}

TEST_F(FindCmd, ACursorMoveAfterAMissStopsTheWrap) {
    Lines({"abc", "x", "y"});
    Cmd("FIND abc");
    Cmd("RFIND");
    EXPECT_EQ(Last(), "FIND40:  RFIND at bottom, 'abc' not found.");
    CursorDown(task, SEL_NONE);
    EXPECT_EQ(Cursor().first, 2);
    ts.ClearMessages();
    Cmd("RFIND");
    EXPECT_EQ(Last(), "FIND40:  RFIND at bottom, 'abc' not found.");
    Cmd("RFIND");
    EXPECT_EQ(Cursor(), std::make_pair(1, 1));
}

// An empty text means no date was found. Refused are mixed separators, blanks between bare
// numbers, a fourth number part, a month or day that is zero or too large, the year 2099, and a
// month name that merely begins a longer word. Month names are taken in either case, before or
// after the day.
TEST(FuzzyDateScan, TableOfDates) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"on 12/31/1999.", "12/31/1999"},
        {"31.12.99", "31.12.99"},
        {"2005-01-02", "2005-01-02"},
        {"Jan 5, 2006 was", "Jan 5, 2006"},
        {"5 MAR 2006", "5 MAR 2006"},
        {"sept 9 2001", "sept 9 2001"},
        {"1/2/3", ""},
        {"12.31-1999", ""},
        {"12 31 1999", ""},
        {"1.2.3.4", ""},
        {"40/40/99", ""},
        {"1/1/2099", ""},
        {"MARCHING 5 2006", ""},
        {"00/00/1999", ""},
    };
    for (const auto& [text, date] : cases) {
        const FuzzyDate d = FuzzyDateScan(text, 1);
        EXPECT_EQ(d.text, date) << text;
    }
    // The second argument is the column to start from, counted from 1. The first date fills
    // columns 1 to 10, so starting at 11 finds the second.
    EXPECT_EQ(FuzzyDateScan("12/31/1999 and 01/02/2003", 11).text, "01/02/2003");
}

}  // namespace

TEST_F(FindCmd, FlipInHexViewWithAMarkerOnTopShowsTheBlock) {
    // The marker on the top row carries hex rows of its own once the view is redrawn; the flip
    // replaces every marker, so the new top must come from the list as it is afterwards.
    Lines({"a", "b", "c"});
    Cmd("LOCATE 2");
    Cmd("HEX");
    Cmd("FLIP");
    ASSERT_EQ(TaskGetTopLine(task)->kind, LineKind::EXCLUDED);
    Cmd(":");
    Cmd("FLIP");
    LineRecord* top = TaskGetTopLine(task);
    bool inList = false;
    // Compares pointers without reading through the top line, so a record that is no longer in the
    // list is reported here and not used by the checks below.
    for (LineRecord* l = task->first; l; l = l->next) inList |= l == top;
    ASSERT_TRUE(inList);
    EXPECT_EQ(top, DataLine(1));
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Markers(), 0);
    std::vector<LineKind> kinds;
    // Rows without a line give null and are skipped, so the list holds just the kinds on screen
    // from top to bottom.
    for (int r = 1; r <= kFrameRowsMax; ++r)
        if (LineRecord* l = TaskGetFrameLine(task, r)) kinds.push_back(l->kind);
    const std::vector<LineKind> hex = {LineKind::HEXROW1, LineKind::HEXROW2, LineKind::HEXSEP};
    std::vector<LineKind> want;
    for (int i = 0; i < 3; ++i) {
        want.push_back(LineKind::DATA);
        want.insert(want.end(), hex.begin(), hex.end());
    }
    want.push_back(LineKind::BOF);
    EXPECT_EQ(kinds, want);
    EXPECT_EQ(Rows()[0], "a");
    // A data line and its three hex rows take four rows, so the lines are at indexes 0, 4 and 8.
    EXPECT_EQ(Rows()[4], "b");
    EXPECT_EQ(Rows()[8], "c");
    // Above it only the Top of File line and its own hex rows: the replaced marker's went with it.
    Cmd("TOP");
    kinds.clear();
    for (int r = 1; r <= kFrameRowsMax; ++r)
        if (LineRecord* l = TaskGetFrameLine(task, r)) kinds.push_back(l->kind);
    // Both inserts go to the front, so the hex rows are put in first and the Top of File line then
    // lands before them.
    want.insert(want.begin(), hex.begin(), hex.end());
    want.insert(want.begin(), LineKind::TOF);
    EXPECT_EQ(kinds, want);
}

TEST_F(FindCmd, FlipInHexViewWithAMarkersHexRowOnTop) {
    // The marker's hex rows go with it; a top row showing one of them moves to a line that stays.
    Lines({"a", "b", "c"});
    Cmd("LOCATE 2");
    Cmd("HEX");
    Cmd("FLIP");
    Cmd(":");
    LineRecord* marker = TaskGetTopLine(task);
    ASSERT_EQ(marker->kind, LineKind::EXCLUDED);
    ASSERT_EQ(marker->next->kind, LineKind::HEXROW1);
    // Puts the marker's second hex row on top, a record that goes away together with the marker.
    TaskSetTopLine(task, marker->next->next);
    Cmd("FLIP");
    LineRecord* top = TaskGetTopLine(task);
    bool inList = false;
    for (LineRecord* l = task->first; l; l = l->next) inList |= l == top;
    // Which line becomes the top is left open here; it just has to be one that is still in the
    // list.
    EXPECT_TRUE(inList);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3}));
}

namespace {

// Each column of a data line: 'x' in the found colour, '.' not.
std::string FoundColumns(Session* s, Task* task, LineRecord* l) {
    int fg = 0, bg = 0;
    // A colour byte holds the foreground times 16 plus the background. The selector is read on
    // each call, so the helper follows the colours a test has set.
    ColorSelectorGet(s, CLR_FOUND_TEXT, &fg, &bg);
    std::vector<unsigned char> scratch;
    const unsigned char* colors = LineColorsShown(task, l, &scratch);
    std::string m;
    for (int c = 0; c < l->length; ++c)
        m += colors && colors[c] == static_cast<unsigned char>(fg * 16 + bg) ? 'x' : '.';
    return m;
}

}  // namespace

// Thousands of marked lines with one or several marks each: every line keeps its own columns
// while others gain and lose theirs.
TEST_F(FindCmd, FoundMarksStayWithTheirLines) {
    // The two colours have to differ, or plain text would be taken for a mark: found text gives 14
    // * 16 + 4 = 228 and edit text 10 * 16 = 160.
    ASSERT_EQ(ColorSelectorSet(s(), CLR_FOUND_TEXT, 14, 4), 0);
    ASSERT_EQ(ColorSelectorSet(s(), CLR_EDIT_TEXT, 10, 0), 0);
    std::vector<std::string> lines;
    // The keys fall from k100000 to k94001, so an ascending sort nearly reverses the file. Every
    // third line has two hits, which mixes lines with one and several marks.
    for (int i = 0; i < 6000; ++i)
        lines.push_back(i % 3 == 0 ? "k" + std::to_string(100000 - i) + " ab ab"
                                   : "k" + std::to_string(100000 - i) + " ab");
    Lines(lines);
    Cmd("FIND ab ALL");
    EXPECT_EQ(FoundColumns(s(), task, DataLine(1)), "........xx.xx");
    EXPECT_EQ(FoundColumns(s(), task, DataLine(2)), ".......xx");
    EXPECT_EQ(FoundColumns(s(), task, DataLine(6000)), ".......xx");
    // A change gives its line the new marks, the others keep theirs (FINDHK).
    task->findHighlightKeep = true;
    Cmd("CHANGE 'k99997 ab ab' 'k99997 zz'");
    EXPECT_EQ(FoundColumns(s(), task, DataLine(4)), "xxxxxxxxx");
    EXPECT_EQ(FoundColumns(s(), task, DataLine(7)), ".......xx.xx");
    // SORT colours its lines anew: no mark stays, on the moved texts or on the records.
    Cmd("SORT 1 7");
    EXPECT_EQ(LineView(DataLine(1)), "k100000 ab ab");
    EXPECT_EQ(FoundColumns(s(), task, DataLine(1)), ".............");
    EXPECT_EQ(LineView(DataLine(5998)), "k99997 zz");
    EXPECT_EQ(FoundColumns(s(), task, DataLine(5998)), ".........");
    // Checks the task as a whole, since the lines looked at above are just two of the 6000.
    EXPECT_FALSE(FoundMarksAny(task));
    task->findHighlightKeep = false;
    // Found again, then RESET.
    Cmd("FIND ab ALL");
    EXPECT_EQ(FoundColumns(s(), task, DataLine(1)), "........xx.xx");
    Cmd("RESET");
    EXPECT_EQ(FoundColumns(s(), task, DataLine(1)), ".............");
}
