// The selection and the clipboard as typed on a task's command line: SELECT and its refusals,
// COPY, CUT, PASTE and DELETE of a selection with the clipboard's bytes, the case commands, and
// the column-block commands on small files.
#include "platform/ui/clipboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit/cursor.h"
#include "core/edit/linecmd.h"
#include "core/edit/select_command.h"
#include "core/edit/undo.h"
#include "core/session/frame.h"
#include "core/session/var.h"
#include "tests/support/files_fixture.h"

namespace {

const std::string kHeader = "***EBCDIC data, do not paste into ASCII field or file***";

// The clipboard is reached through free functions that take no session, so SetUp empties it;
// otherwise one test's text could show up in the next.
class ClipTest : public FilesTest {
   protected:
    void SetUp() override {
        FilesTest::SetUp();
        // The edition picks the message numbers: an empty clipboard is SELECT155 here and
        // SELECT165 under Tolmar.
        s()->edition = "Lumira";
        UiClipboardSet("");
    }
    // A task of the lines (RECFM V, MaxRecLen 128) with its frame on top and undo on.
    Task* Lines(const std::vector<std::string>& lines) {
        // May be called again within a test to start over. Undo goes on once the lines exist, so
        // UNDO returns to them, and messages are cleared last to keep setup reports out of Last().
        Make(lines);
        DisplayFramePush(s(), "task", "prog");
        UndoCommand(s(), task, "ON");
        ts.ClearMessages();
        return task;
    }
    // A line command typed on data line n and run as Enter runs it.
    void Type(int n, const char* text) {
        LineCmdFieldSet(task, DataLine(n), text);
        TaskLineCmdAdd(task, DataLine(n));
        LineCmdProcess(task);
    }
    // The cursor on data line n at data column col.
    void Cursor(int n, int col) {
        TaskCursorToLine(task, DataLine(n));
        // Turns a data column into a screen column: with no horizontal scrolling, data column 5 is
        // lcmdWidth + 5.
        task->cursorCol = task->lcmdWidth + col - task->horzOffset;
    }
    static std::string Msg(const char* id, const std::string& text) {
        return std::string(id) + ":  " + text;
    }
    std::string Last() const { return ts.LastMessage(); }
    // The marked columns of data line n as "from-to" ("" unmarked).
    std::string Marks(int n) {
        LineRecord* l = DataLine(n);
        if (LineGetSelStart(l) == 0) return "";
        return std::to_string(LineGetSelStart(l)) + "-" + std::to_string(LineGetSelEnd(l));
    }
};

TEST_F(ClipTest, SelectMarksItsLinesOrRefuses) {
    struct Case {
        const char* command;
        const char* message;             // "" for none
        std::vector<std::string> marks;  // of lines 1-5
    } cases[] = {
        {"SELECT STREAM 3 5 4 2", "", {"", "", "5-128", "1-2", ""}},
        {"SELECT BLOCK 2 3 4 6", "", {"", "3-6", "3-6", "3-6", ""}},
        {"SELECT WHOLELINE 1 1 2 1", "", {"1-128000", "1-128000", "", "", ""}},
        {"SELECT STREAM 3 5 3 2",
         "SELECT55:  Parameter 5, end col number must be equal or greater than start col number",
         {"", "", "", "", ""}},
        {"SELECT BLOCK 3 5 4 2",
         "SELECT50:  Parameter 5, end col number must be equal or greater than start col number",
         {"", "", "", "", ""}},
        {"SELECT STREAM 3 5 4",
         "SELECT45:  Select command requires exactly 5 parameters to specify a selection.",
         {"", "", "", "", ""}},
        {"SELECT STREAM 3 5 4 2 9",
         "SELECT45:  Select command requires exactly 5 parameters to specify a selection.",
         {"", "", "", "", ""}},
        {"SELECT", "SELECT5:  Select requires at least one parameter.", {"", "", "", "", ""}},
        {"SELECT LINES 1 1 2 2",
         "SELECT10:  Parameter 1, select mode, must be STREAM, WHOLELINE, or BLOCK.",
         {"", "", "", "", ""}},
        {"SELECT STREAM x 1 2 2",
         "SELECT20:  Parameter 2 must be first line number in selection.",
         {"", "", "", "", ""}},
        {"SELECT STREAM 99999999999999999999 1 2 2",
         "SELECT20:  Parameter 2 must be first line number in selection.",
         {"", "", "", "", ""}},
        {"SELECT STREAM .nope 1 2 2",
         "SELECT15:  Parameter 2, label not found.",
         {"", "", "", "", ""}},
        {"SELECT STREAM 0 1 2 2",
         "SELECT70:  Parameter 2, start line number, must be equal or greater than 1",
         {"", "", "", "", ""}},
        {"SELECT STREAM 3 1 2 2",
         "SELECT65:  Parameter 4, end line number, must be equal or greater than start line number",
         {"", "", "", "", ""}},
        {"SELECT STREAM 9 1 9 2",
         "SELECT75:  Could not find line matching start line number",
         {"", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Lines(Numbered(5));
        ts.Run(c.command);
        EXPECT_EQ(Last(), c.message);
        for (int n = 1; n <= 5; ++n) EXPECT_EQ(Marks(n), c.marks[static_cast<size_t>(n - 1)]);
    }
}

// In "ab cd ef" column 5 is in "cd" (4-5) and the blank at 6 is taken too; "ef" ends the line, so
// its mark stops at 8. EOL leaves trailing blanks out, and a new selection drops the old marks.
TEST_F(ClipTest, SelectWordTakesTheBlankAfterItAndEolTheText) {
    Lines({"ab cd ef", "x   "});
    Cursor(1, 5);
    ts.Run("SELECT WORD");
    EXPECT_EQ(Marks(1), "4-6");
    Cursor(1, 8);
    ts.Run("SELECT WORD");
    EXPECT_EQ(Marks(1), "7-8");
    Cursor(2, 1);
    ts.Run("SELECT EOL");
    EXPECT_EQ(Marks(2), "1-1");
    EXPECT_EQ(Marks(1), "");
}

// A stream within one line is copied bare. Once it spans lines every piece gets CR LF, even a last
// one cut short: 1 7 3 2 gives "gh", "12" and "xy", each with its line end. COPY also ends the
// selection.
TEST_F(ClipTest, CopyPutsTheMarkedTextWithLineEnds) {
    Lines({"l1", "l2", "l3"});
    ts.Run("SELECT WHOLELINE 1 1 2 1");
    ts.Run("COPY");
    EXPECT_EQ(UiClipboardGet(), "l1\r\nl2\r\n");
    EXPECT_FALSE(TaskHasSelection(task));

    Lines({"abcdefgh"});
    ts.Run("SELECT STREAM 1 3 1 5");
    ts.Run("COPY");
    EXPECT_EQ(UiClipboardGet(), "cde");

    Lines({"abcdefgh", "12", "xyz"});
    ts.Run("SELECT STREAM 1 7 3 2");
    ts.Run("COPY");
    EXPECT_EQ(UiClipboardGet(), "gh\r\n12\r\nxy\r\n");
    EXPECT_EQ(Data(), (std::vector<std::string>{"abcdefgh", "12", "xyz"}));
}

TEST_F(ClipTest, EbcdicCopyCarriesItsHeaderAndPastesAsDisplayText) {
    Lines({"\xC1\xC2\x40\xC3", "\xF1"});
    task->prof.charsetFile = kCharsetEbcdic;
    ts.Run("SELECT WHOLELINE 1 1 1 1");
    ts.Run("COPY");
    EXPECT_EQ(UiClipboardGet(), kHeader + "\xC1\xC2\x40\xC3\r\x25");

    Lines({"first", "second"});
    Cursor(2, 1);
    ts.Run("PASTE");
    EXPECT_EQ(Data(), (std::vector<std::string>{"first", "AB C", "second"}));
}

TEST_F(ClipTest, PasteGoesAsStreamOrAsLines) {
    struct Case {
        const char* clip;
        const char* lineCmd;  // typed on line 3 before the paste ("" none)
        std::vector<std::string> data;
    } cases[] = {
        {"XY", "", {"aaaa", "bXYbbb", "cccc"}},
        {"n1\r\nn2\r\n", "", {"aaaa", "n1", "n2", "bbbb", "cccc"}},
        {"n1\r\nn2\r\n", "A", {"aaaa", "bbbb", "cccc", "n1", "n2"}},
        {"n1\r\nn2", "B", {"aaaa", "bbbb", "n1", "n2", "cccc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        Lines({"aaaa", "bbbb", "cccc"});
        if (*c.lineCmd) Type(3, c.lineCmd);
        UiClipboardSet(c.clip);
        Cursor(2, 2);
        ts.Run("PASTE");
        EXPECT_EQ(Data(), c.data);
        EXPECT_TRUE(task->modified);
    }
}

// A selection is made first because a paste would replace it: the refusal has to come before that
// deletion, so the text and the selection both survive.
TEST_F(ClipTest, PasteRefusalsChangeNothing) {
    struct Case {
        const char* clip;
        const char* command;
        const char* lineCmd;
        const char* message;
    } cases[] = {
        {"", "PASTE", "", "SELECT155:  Clipboard is empty."},
        {"XY", "PASTE", "A", "SELECT125:  Not allowed to paste stream after 'A' line."},
        {"XY", "PASTE STREAM", "B", "SELECT130:  Not allowed to paste stream before 'B' line."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Lines({"aaaa", "bbbb", "cccc"});
        ts.Run("SELECT STREAM 1 2 1 3");  // it runs RESET: the line command comes after it
        if (*c.lineCmd) Type(3, c.lineCmd);
        UiClipboardSet(c.clip);
        Cursor(2, 2);
        ts.Run(c.command);
        EXPECT_EQ(Last(), c.message);
        EXPECT_EQ(Data(), (std::vector<std::string>{"aaaa", "bbbb", "cccc"}));
        EXPECT_TRUE(TaskHasSelection(task));
    }
}

TEST_F(ClipTest, PasteReplacesTheSelection) {
    Lines({"abcdef", "ghi"});
    ts.Run("SELECT STREAM 1 2 1 3");
    UiClipboardSet("XY");
    Cursor(2, 1);
    ts.Run("PASTE");
    EXPECT_EQ(Data(), (std::vector<std::string>{"aXYdef", "ghi"}));
    EXPECT_FALSE(TaskHasSelection(task));
    ts.Run("UNDO");
    EXPECT_EQ(Data(), (std::vector<std::string>{"abcdef", "ghi"}));
}

TEST_F(ClipTest, PasteLineFoldsAtTheRecordLength) {
    Lines({"last"});
    task->prof.maxRecLen = 80;
    UiClipboardSet(std::string(200, 'q'));
    Cursor(1, 1);
    ts.Run("PASTE LINE");
    EXPECT_EQ(Data(), (std::vector<std::string>{std::string(80, 'q'), std::string(80, 'q'),
                                                std::string(40, 'q'), "last"}));
    // Counted over all messages, since Last() can't show a repeat: folding 200 characters into 80
    // + 80 + 40 must warn once.
    int shown = 0;
    for (const std::string& m : ts.Messages())
        shown += m == Msg("SELECT150",
                          "Clipboard contains lines longer than max rec length for receiving "
                          "file, they will be folded.");
    EXPECT_EQ(shown, 1);
}

TEST_F(ClipTest, StreamDeleteKeepsFixedRecordsAndUndoesInOneStep) {
    const std::vector<std::string> lines = {"1111111111", "2222222222", "3333333333",
                                            "4444444444", "5555555555", "6666666666"};
    Lines(lines);
    task->prof.recfm = 'F';
    task->prof.maxRecLen = 10;
    ts.Run("SELECT STREAM 1 4 5 3");
    ts.Run("DELETE");
    EXPECT_EQ(Data(), (std::vector<std::string>{"111       ", "5555555   ", "6666666666"}));
    ts.Run("UNDO");
    EXPECT_EQ(Data(), lines);
}

TEST_F(ClipTest, CaseCommandsWorkOnTheSelection) {
    Lines({"abc def", "ghi"});
    ts.Run("STOUPPER");
    EXPECT_EQ(Last(), "SELECT219:  Make selection with mouse before invoking STOUPPER");
    ts.Run("SELECT STREAM 1 5 2 2");
    ts.Run("STOUPPER");
    EXPECT_EQ(Data(), (std::vector<std::string>{"abc DEF", "GHi"}));
    EXPECT_TRUE(task->modified);
    EXPECT_FALSE(TaskHasSelection(task));
    ts.Run("SELECT BLOCK 1 2 2 2");
    ts.Run("SXCLUDE");
    EXPECT_EQ(Last(), "SELECT221:  SXCLUDE operates on whole lines only");
}

// The length 5 is needed, or the string itself would end at the NUL. The clipboard text does end
// there, so deleting the line would drop "cd", which the clipboard doesn't hold.
TEST_F(ClipTest, CutOfANulByteDeletesNothing) {
    Lines({std::string("ab\0cd", 5), "next"});
    ts.Run("SELECT WHOLELINE 1 1 1 1");
    ts.Run("CUT");
    EXPECT_EQ(Last(), Msg("SELECT231",
                          "CUT/COPY of data with x'00' will result in premature end at paste "
                          "time, use MM or CC."));
    EXPECT_EQ(UiClipboardGet(), "ab");
    EXPECT_EQ(Data().size(), 2u);
}

TEST_F(ClipTest, CutMovesTextAndHiddenLinesStayWhenOnlyShownOnesAreCopied) {
    Lines({"a", "b", "c", "d"});
    ts.Run("SELECT WHOLELINE 2 1 3 1");
    ts.Run("CUT");
    EXPECT_EQ(Data(), (std::vector<std::string>{"a", "d"}));
    EXPECT_EQ(UiClipboardGet(), "b\r\nc\r\n");

    Lines({"a", "b", "c", "d"});
    VarSet(s(), "ZEDIT.COPYCUTONLYVISIBLE", "TRUE");
    ts.Run("SELECT WHOLELINE 3 1 3 1");
    ts.Run("SXCLUDE");
    // SELECT would show the hidden line again (its RESET): the ZZ line command selects instead.
    LineCmdFieldSet(task, DataLine(2), "ZZ");
    TaskLineCmdAdd(task, DataLine(2));
    Type(4, "ZZ");
    ts.Run("CUT");
    EXPECT_EQ(UiClipboardGet(), "b\r\nd\r\n");
    EXPECT_EQ(Data(), (std::vector<std::string>{"a", "c"}));
}

TEST_F(ClipTest, ColumnCommands) {
    Lines({"abcdefghijklmnop", "ABCDEFGHIJKLMNOP"});
    ts.Run("COLSDELETE 10 12");
    EXPECT_EQ(Data(), (std::vector<std::string>{"abcdefghimnop", "ABCDEFGHIMNOP"}));

    Lines({"abcdefghijklmnop", "ABCDEFGHIJKLMNOP"});
    task->prof.recfm = 'F';
    task->prof.maxRecLen = 16;
    ts.Run("COLSDELETE 10 12");
    EXPECT_EQ(Data(), (std::vector<std::string>{"abcdefghimnop   ", "ABCDEFGHIMNOP   "}));

    Lines({"abcdefgh"});
    // Leaves room for 8 + 256 columns, so the limit reached is the command's own and not the
    // record length.
    task->prof.maxRecLen = 1000;
    ts.Run("COLSINSERT 5 300");
    EXPECT_EQ(Data()[0], "abcd" + std::string(256, ' ') + "efgh");
    EXPECT_EQ(Last(), Msg("SELECT229",
                          "Insert limited to 256 columns, repeat command if more "
                          "needed."));

    Lines({"abcdefgh", "ABCDEFGH"});
    // Without operands the block gives position and width: columns 3-4 mean two blanks before
    // column 3.
    ts.Run("SELECT BLOCK 1 3 2 4");
    ts.Run("COLSINSERT");
    EXPECT_EQ(Data(), (std::vector<std::string>{"ab  cdefgh", "AB  CDEFGH"}));

    Lines({"abc", "ABCDEFGH"});
    // "abc" has two of the four columns, so its copy is filled with blanks while the data line
    // stays short.
    ts.Run("COLSCOPY 2 5");
    EXPECT_EQ(UiClipboardGet(), "bc  \r\nBCDE\r\n");
    EXPECT_EQ(Data()[0], "abc");
}

TEST_F(ClipTest, ColsPasteStopsAtALineOfAnotherWidth) {
    Lines({"1111", "2222", "3333"});
    UiClipboardSet("xy\r\nxyz\r\nxy\r\n");
    Cursor(1, 1);
    ts.Run("COLSPASTE 3");
    EXPECT_EQ(Last(), Msg("SELECT200",
                          "COLSPASTE clipboard lines do not have uniform length, can not "
                          "continue."));
    EXPECT_EQ(Data(), (std::vector<std::string>{"11xy11", "2222", "3333"}));

    // With more clipboard lines than data lines, the second one makes a new line, blank in column
    // 1 so that its text also starts at column 2.
    Lines({"1111"});
    UiClipboardSet("ab\r\ncd\r\n");
    ts.Run("COLSPASTE 2");
    EXPECT_EQ(Data(), (std::vector<std::string>{"1ab111", " cd"}));
}

TEST_F(ClipTest, SelectAllIsAWholeLineSelectionWithItsZzPair) {
    Lines({"a", "b"});
    ts.Run("SELECT ALL");
    EXPECT_EQ(task->sel.mode, SEL_WHOLELINE);
    EXPECT_EQ(task->blocks[BLK_ZZ].first, DataLine(1));
    EXPECT_EQ(task->blocks[BLK_ZZ].second, DataLine(2));
    ts.Run("COPY");
    EXPECT_EQ(UiClipboardGet(), "a\r\nb\r\n");
    Lines({});
    ts.Run("SELECT ALL");
    EXPECT_EQ(Last(), "SELECT77:  No text lines to select, SELECT ALL ignored.");
}

TEST_F(ClipTest, NumberedFirstLineKeepsItsColumnPosition) {
    Lines({"000100 abcdef", "000200 ghij"});
    NumberCobol();
    ts.Run("SELECT STREAM 1 10 2 9");
    ts.Run("COPY");
    EXPECT_EQ(UiClipboardGet(), "000000   cdef\r\n000200 gh\r\n");
}

// The exact numbers are left open; what counts is that they rise. Index 8 is column 9, where the
// number starts, and zero-filled digits of one width compare as text in the order of their values.
TEST_F(ClipTest, PastedLinesGetSequenceNumbersBetweenTheirNeighbours) {
    Lines({"a       00000100", "b       00000200"});
    task->prof.numberType = 2;
    task->prof.numberColStart = 9;
    task->prof.numberColEnd = 16;
    task->prof.numberAuto = 2;
    task->prof.maxRecLen = 16;
    UiClipboardSet("x\r\ny\r\n");
    Cursor(2, 1);
    ts.Run("PASTE");
    std::vector<std::string> d = Data();
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[1].substr(0, 1), "x");
    EXPECT_EQ(d[2].substr(0, 1), "y");
    EXPECT_LT(d[0].substr(8), d[1].substr(8));
    EXPECT_LT(d[1].substr(8), d[2].substr(8));
    EXPECT_LT(d[2].substr(8), d[3].substr(8));
}

TEST_F(ClipTest, ColsCutDeletesOnlyWhatItCopied) {
    Lines({"abcdef", "ghijkl"});
    ts.Run("COLSCUT 2 3");
    EXPECT_EQ(UiClipboardGet(), "bc\r\nhi\r\n");
    EXPECT_EQ(Data(), (std::vector<std::string>{"adef", "gjkl"}));
    Lines({std::string("ab\0def", 6), "ghijkl"});
    ts.Run("COLSCUT 2 4");
    EXPECT_EQ(Data(), (std::vector<std::string>{std::string("ab\0def", 6), "ghijkl"}));
}

TEST_F(ClipTest, TheTolmarEditionNumbersItsOwnMessages) {
    s()->edition = "Tolmar";
    Lines({"aaaa"});
    Cursor(1, 1);
    ts.Run("PASTE");
    EXPECT_EQ(Last(), "SELECT165:  Clipboard is empty.");
    ts.Run("COLSCOPY 0 2");
    EXPECT_EQ(Last(), "SELECT305:  SELECT065 Start column must be 1 or greater.");
}

TEST_F(ClipTest, FindSelectionTakesTheTextAndClearsTheSelection) {
    Lines({"one two", "two"});
    ts.Run("SELECT STREAM 1 5 1 7");
    ts.Run("FIND SELECTION");
    EXPECT_FALSE(TaskHasSelection(task));
    EXPECT_EQ(Marks(1), "");
}

}  // namespace
