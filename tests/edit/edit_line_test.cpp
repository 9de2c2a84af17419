// Line records and the operations on one or two lines: buffers, command field and label, padding,
// display text, case, shifts, overlay, join and sequence numbers of inserted lines.
#include <algorithm>
#include <cstring>

#include "core/edit/lineops.h"
#include "core/edit/seqnum.h"
#include "tests/support/edit_fixture.h"

namespace {

using LineTest = EditTest;

// Copies the stored bytes of a line as they are, without conversion for display, so an EBCDIC line
// compares with EBCDIC bytes.
std::string Bytes(const LineRecord* l) {
    return std::string(LineView(l));
}

TEST_F(LineTest, TextBufAllocRefusesLengthsOutsideTheRecordLimit) {
    Make({});
    // Starts at -1 to prove that a refused request writes the capacity too: it returns nullptr and
    // sets 0, so a caller can't go on with an old size.
    int cap = -1;
    EXPECT_EQ(TextBufAlloc(task, &cap, 128001), nullptr);
    EXPECT_EQ(cap, 0);
    EXPECT_EQ(ts.LastMessage(),
              "TEXTBUF5:  TextBufAlloc: length requested 128001, must be between 1 and 128000, can "
              "not continue.");
    s()->edition = "Lumira";
    EXPECT_EQ(TextBufAlloc(task, &cap, 0), nullptr);
    EXPECT_EQ(ts.LastMessage(),
              "TEXTBUF5:  TextBufAlloc length requested 0, must be between 1 and 128000, can not "
              "continue.");
    ts.ClearMessages();
    unsigned char* big = TextBufAlloc(task, &cap, 128000);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(cap, 128000);
    // The first and the last byte are checked because a new buffer must be zero over its full
    // length.
    EXPECT_EQ(big[0], 0);
    EXPECT_EQ(big[127999], 0);
    TextBufFree(task, big, cap);
    EXPECT_TRUE(ts.Messages().empty());
}

TEST_F(LineTest, NewLineIsBlankAndVisible) {
    Make({});
    // A line made without text has no buffer: its capacity is 0 and its text pointer null, so code
    // must test for that before it reads the text. The command and label fields hold nine blanks
    // when empty.
    LineRecord* l = LineNew(task, nullptr, 0);
    EXPECT_STREQ(LineGetLineCmd(l), "         ");
    EXPECT_STREQ(LineGetLabel(l), "         ");
    EXPECT_TRUE(l->visible);
    EXPECT_FALSE(LineHasLineCmd(l));
    EXPECT_FALSE(LineHasLabel(l));
    EXPECT_EQ(l->capacity, 0);
    EXPECT_EQ(LineGetText(l), nullptr);
    // The line was not linked into the task's list, so the test has to free it itself.
    LineFree(task, l);
    // A text above the record limit makes no line.
    std::string huge(128001, 'x');
    EXPECT_EQ(LineNew(task, LineKind::DATA, huge), nullptr);
}

TEST_F(LineTest, BuffersGrowKeepingTextAndColours) {
    Make({"abc"});
    LineRecord* l = DataLine(1);
    ASSERT_EQ(LineColorBufAlloc(task, l), 0);
    // The colour buffer has one entry for a character. An entry inside the text is set here to
    // show that growing and copying carry it along.
    LineColorBuf(l)[1] = 0x1E;
    ASSERT_EQ(LineIncreaseLength(task, l, 50), 0);
    EXPECT_EQ(l->capacity, 50);
    EXPECT_EQ(Bytes(l), "abc");
    EXPECT_EQ(LineColorBuf(l)[1], 0x1E);
    // A smaller request succeeds and changes nothing: the function grows a buffer and does not
    // shrink it.
    EXPECT_EQ(LineIncreaseLength(task, l, 10), 0);  // already large enough
    EXPECT_EQ(l->capacity, 50);
    EXPECT_EQ(LineIncreaseLength(task, nullptr, 10), -1);
    EXPECT_EQ(ts.LastMessage(), "LINE70:  LineIncreaseLength(), NULL line pointer");
    // The copy has its own buffers and stands outside the list; text, kind and colours come with
    // it.
    LineRecord* copy = LineCopy(task, l);
    EXPECT_EQ(Bytes(copy), "abc");
    EXPECT_EQ(copy->kind, LineKind::DATA);
    EXPECT_EQ(LineColorBuf(copy)[1], 0x1E);
    LineFree(task, copy);
    // Wiping clears the bytes but leaves the buffer in place, as the read of text[0] after it
    // needs.
    LineBuffersWipe(l);
    EXPECT_EQ(l->text[0], 0);
}

TEST_F(LineTest, CommandFieldIsCutToTheTaskWidth) {
    Make({"x"});
    LineRecord* l = DataLine(1);
    // The field has nine places, but a command may use just as many as the task's width. With 6,
    // "ABCDEFGH" is cut to "ABCDEF", filled up with blanks and reported.
    TaskSetLcmdWidth(task, 6);
    LineCmdFieldSet(task, l, "ABCDEFGH");
    EXPECT_STREQ(LineGetLineCmd(l), "ABCDEF   ");
    EXPECT_EQ(ts.LastMessage(),
              "LSLC5:  Line command 'ABCDEFGH' truncated to max width for line command field.");
    s()->edition = "Lumira";
    TaskSetLcmdWidth(task, 0);  // counts as 7
    LineCmdFieldSet(task, l, "CC12345678");
    EXPECT_STREQ(LineGetLineCmd(l), "CC12345  ");
    EXPECT_EQ(ts.LastMessage(),
              "LINE135:  Line command 'CC12345678' truncated to max width for line command field.");
    ts.ClearMessages();
    // An empty command blanks the field, which is how a command is removed.
    LineCmdFieldSet(task, l, "");
    EXPECT_FALSE(LineHasLineCmd(l));
    LineCmdFieldSet(task, l, "D");
    EXPECT_TRUE(LineHasLineCmd(l));
    EXPECT_TRUE(ts.Messages().empty());
}

TEST_F(LineTest, LabelsMatchTheirWholeText) {
    Make({"x"});
    LineRecord* l = DataLine(1);
    LineLabelSet(l, ".AB");
    EXPECT_TRUE(LineHasLabel(l));
    EXPECT_TRUE(LineLabelMatches(l, ".AB"));
    // A label is matched to its end: neither a shorter name that it starts with nor a longer one
    // that starts with it will do.
    EXPECT_FALSE(LineLabelMatches(l, ".A"));
    EXPECT_FALSE(LineLabelMatches(l, ".ABC"));
    LineLabelSet(l, ".LONGLABEL1");
    // The label field holds nine characters including the period, so the rest is cut off. A match
    // then works with the cut form.
    EXPECT_STREQ(LineGetLabel(l), ".LONGLABE");
    EXPECT_TRUE(LineLabelMatches(l, ".LONGLABE"));
    LineLabelSet(l, "");
    EXPECT_FALSE(LineHasLabel(l));
}

TEST_F(LineTest, SelectedColumns) {
    Make({"x"});
    LineRecord* l = DataLine(1);
    // Column 0 means not set. An end without a start is ignored, so the start has to be set first.
    LineSetSelEnd(l, 5);  // no start
    EXPECT_EQ(LineGetSelEnd(l), 0);
    LineSetSelStart(l, 3);
    LineSetSelEnd(l, 5);
    EXPECT_EQ(LineGetSelStart(l), 3);
    EXPECT_EQ(LineGetSelEnd(l), 5);
    // A new start drops the old end, so a stale range can't survive. The end must be set again
    // afterwards.
    LineSetSelStart(l, 4);  // clears the end
    EXPECT_EQ(LineGetSelEnd(l), 0);
    LineSetSelEnd(l, 2);  // before the start: both go
    EXPECT_EQ(LineGetSelStart(l), 0);
    EXPECT_EQ(LineGetSelEnd(l), 0);
}

TEST_F(LineTest, PaddingUsesTheFilesBlankForDataLines) {
    Make({"ab"});
    // Set after the text was made, so "ab" keeps its bytes and just the padding shows the change:
    // the EBCDIC blank is hex 40.
    task->prof.charsetFile = kCharsetEbcdic;
    LineRecord* l = DataLine(1);
    ASSERT_EQ(LinePad(task, l, 4), 0);
    EXPECT_EQ(Bytes(l), std::string("ab\x40\x40"));
    LineRecord* note = LineNew(task, LineKind::NOTE, "n");
    // A note is not file text, so it is padded with the ordinary blank though the file is EBCDIC.
    ASSERT_EQ(LinePad(task, note, 3), 0);
    EXPECT_EQ(Bytes(note), "n  ");
    // Padding to the record length makes sense for data lines alone; a note is refused and keeps
    // its length.
    EXPECT_EQ(LinePadToMaxRecLen(task, note), -1);
    EXPECT_EQ(
        ts.LastMessage(),
        "LINE72:  ERROR: function 'LinePadToMaxRecLen()' can only be applied to line type TEXT.");
    LineFree(task, note);
    task->prof.maxRecLen = 10;
    ASSERT_EQ(LinePadToMaxRecLen(task, l), 0);
    EXPECT_EQ(l->length, 10);
    // Stripping has to look for the same file blank that the padding used, or the eight bytes of
    // hex 40 would stay.
    LineStripTrailingBlanks(task, l);
    EXPECT_EQ(Bytes(l), "ab");
    task->prof.recfm = 'F';  // fixed records keep their blanks
    LinePad(task, l, 6);
    LineStripTrailingBlanks(task, l);
    EXPECT_EQ(l->length, 6);
}

TEST_F(LineTest, DisplayTextOfEbcdicLines) {
    Make({"\xC1\xC2\x4B\xAD"});
    task->prof.charsetFile = kCharsetEbcdic;
    LineRecord* l = DataLine(1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(LineDisplayText(task, l)), 4), "AB.[");
    task->prof.charsetDisplay = 1;  // and through code page 437
    // The four characters are the same in code page 437, so going through it must give the same
    // text.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(LineDisplayText(task, l)), 4), "AB.[");
    EXPECT_EQ(Bytes(l), "\xC1\xC2\x4B\xAD");  // the text stays EBCDIC
    task->prof.charsetFile = 0;
    // Without conversion the result is the line's own buffer and not a copy, so writing through it
    // would change the line. A converted text has to be elsewhere, as the unchanged bytes above
    // show.
    EXPECT_EQ(LineDisplayText(task, l), l->text);
}

TEST_F(LineTest, NonBlankBeyondAColumn) {
    Make({"ab   cd  ", "ab      "});
    // Columns count from 1: "c" is the first non-blank after column 3, in column 6. Nothing is
    // left after column 9, the end of the text, which gives 0.
    EXPECT_EQ(LineNonBlankBeyond(task, DataLine(1), 3), 6);
    EXPECT_EQ(LineNonBlankBeyond(task, DataLine(1), 9), 0);
    // A caller has to compare the result with its column: 2 is not beyond 3, so no text would be
    // lost there.
    EXPECT_EQ(LineNonBlankBeyond(task, DataLine(2), 3), 2);  // only blanks beyond: last non-blank
}

TEST_F(LineTest, ExcludedMarkerLayout) {
    Make({});
    LineRecord* m = LineNew(task, nullptr, 0);
    // The text takes 18 columns and the dashes share the rest, with the odd one on the right: 41
    // leaves 23, so 11 and 12. A rest of 1 gives no dashes, and at width 5 the text still stands
    // whole rather than cut.
    struct Case {
        int width, left, right;
        bool alone;
    } cases[] = {{41, 11, 12, false},
                 {40, 11, 11, false},
                 {20, 1, 1, false},
                 {19, 0, 0, true},
                 {5, 0, 0, true}};
    for (const Case& c : cases) {
        ASSERT_EQ(ExcludedMarkerSet(task, m, c.width, 7), 0);
        std::string want = std::string(static_cast<size_t>(c.left), '-') + " 7 lines excluded " +
                           std::string(static_cast<size_t>(c.right), '-');
        EXPECT_EQ(Bytes(m), want) << c.width;
        // Room for the widest marker is there from the start, whatever the present width.
        EXPECT_GE(m->capacity, 256);
    }
    // The count is kept with the line and need not be read back from the text.
    EXPECT_EQ(LineGetHiddenCount(m), 7);
    ExcludedMarkerSet(task, m, 1000, 3);  // at most 256 columns
    EXPECT_EQ(m->length, 256);
    LineFree(task, m);
}

TEST_F(LineTest, CaseChangeWithinBoundsAndRanges) {
    Make({"abcdefgh", "ABCDEF"});
    // Bounds count from 1 and include both ends, so columns 3 to 5 change and the text around them
    // stays.
    task->prof.boundsLeft = 3;
    task->prof.boundsRight = 5;
    LineUpperCaseBounds(task, DataLine(1));
    EXPECT_EQ(Bytes(DataLine(1)), "abCDEfgh");
    // A range that ends past the text is cut at its end; one that starts past the text, as with 9
    // below, does nothing.
    LineLowerCaseRange(task, DataLine(2), 2, 99);
    EXPECT_EQ(Bytes(DataLine(2)), "Abcdef");
    LineUpperCaseRange(task, DataLine(2), 9, 12);  // beyond the text: nothing
    EXPECT_EQ(Bytes(DataLine(2)), "Abcdef");
    // Make() starts with fresh bounds, or columns 1 and 2 would not change here. The case change
    // has to follow the file's character set: 81 becomes C1 by the EBCDIC table, and hex 70 has no
    // capital to go to.
    Make({"\x81\x82\x70"});  // EBCDIC a, b and small o stroke (no capital)
    task->prof.charsetFile = kCharsetEbcdic;
    LineUpperCaseBounds(task, DataLine(1));
    EXPECT_EQ(Bytes(DataLine(1)), "\xC1\xC2\x70");
}

TEST_F(LineTest, ColumnShifts) {
    Make({"ABCDEFGHIJ", "ABCDEFGHIJ", "AB"});
    task->prof.boundsLeft = 3;
    task->prof.boundsRight = 8;
    // A column shift moves what is between the bounds and loses what is pushed out: "CDEFGH"
    // shifted left by 2 becomes "EFGH" and two blanks. "AB" and "IJ" lie outside and stay in
    // place.
    LineColumnShiftLeft(task, DataLine(1), 2);
    EXPECT_EQ(Bytes(DataLine(1)), "ABEFGH  IJ");
    LineColumnShiftRight(task, DataLine(2), 2);
    EXPECT_EQ(Bytes(DataLine(2)), "AB  CDEFIJ");
    LineColumnShiftRight(task, DataLine(3), 2);  // shorter than L: nothing
    EXPECT_EQ(Bytes(DataLine(3)), "AB");
    // The distance is limited to the six columns between the bounds, so a large one blanks them
    // and touches nothing else.
    LineColumnShiftLeft(task, DataLine(1), 50);  // whole bounded area
    EXPECT_EQ(Bytes(DataLine(1)), "AB      IJ");
}

TEST_F(LineTest, DataShiftLeftClosesGapsWithoutLosingText) {
    Make({"    X", "AB    CD", "    Y"});
    task->prof.boundsRight = 20;
    // Text at the left bound can't move, so the shift takes its two columns from the gap after
    // "AB", which shrinks from 4 blanks to 2. The result 0 means that the full distance was done.
    EXPECT_EQ(LineDataShiftLeft(task, DataLine(2), 2), 0);
    EXPECT_EQ(Bytes(DataLine(2)), "AB  CD");
    EXPECT_FALSE(DataLine(2)->errorFlag);
    // Four blanks then a character, shifted by 10: one blank stays, the rest is an error, and
    // the message shows once for the whole command.
    EXPECT_GT(LineDataShiftLeft(task, DataLine(1), 10), 0);
    EXPECT_EQ(Bytes(DataLine(1)), " X");
    EXPECT_TRUE(DataLine(1)->errorFlag);
    LineDataShiftLeft(task, DataLine(3), 10);
    EXPECT_EQ(Bytes(DataLine(3)), " Y");
    std::vector<std::string> msgs = ts.Messages();
    EXPECT_EQ(std::count(msgs.begin(), msgs.end(), "LINE80:  Data shift incomplete."), 1);
}

TEST_F(LineTest, DataShiftRightUsesTheNextGap) {
    Make({"    X", "AB CD  EF", "ABCDEFGH"});
    task->prof.boundsRight = 10;
    EXPECT_EQ(LineDataShiftRight(task, DataLine(1), 2), 0);
    EXPECT_EQ(Bytes(DataLine(1)), "      X");
    // Text at the left bound stays; the words after the first blank move into the gap.
    EXPECT_EQ(LineDataShiftRight(task, DataLine(2), 1), 0);
    EXPECT_EQ(Bytes(DataLine(2)), "AB  CD EF");
    // There is no blank to open after the text at the left bound, so nothing moves though columns
    // 9 and 10 are free. The result is above 0 and the line is flagged.
    EXPECT_GT(LineDataShiftRight(task, DataLine(3), 1), 0);
    EXPECT_EQ(Bytes(DataLine(3)), "ABCDEFGH");
    EXPECT_TRUE(DataLine(3)->errorFlag);
    EXPECT_EQ(ts.LastMessage(), "LINE90:  Data shift incomplete.");
}

TEST_F(LineTest, Overlay) {
    Make({"A  D", " BC ", "AXCD", "", "12"});
    // The first line is the target, and its blanks take the characters of the second: "A  D" under
    // " BC " gives "ABCD".
    EXPECT_EQ(LineOverlay(task, DataLine(1), DataLine(2)), 0);
    EXPECT_EQ(Bytes(DataLine(1)), "ABCD");
    EXPECT_EQ(LineOverlay(task, DataLine(3), DataLine(2)), -1);  // X against B
    // A clash in one column refuses the whole overlay, so no part of the source may be written
    // before every column is checked.
    EXPECT_EQ(Bytes(DataLine(3)), "AXCD");
    EXPECT_EQ(LineOverlay(task, DataLine(4), DataLine(5)), 0);  // target padded first
    EXPECT_EQ(Bytes(DataLine(4)), "12");
    task->prof.boundsLeft = 5;
    // The source "12" ends in column 2, before the left bound 5, so it has nothing to lay over.
    // The second try fails too but without a message, so a caller must go by the -1.
    EXPECT_EQ(LineOverlay(task, DataLine(1), DataLine(5)), -1);
    EXPECT_EQ(ts.LastMessage(),
              "LINE40:  Overlay text is not within current bounds, command ignored.");
    ts.ClearMessages();
    EXPECT_EQ(LineOverlay(task, DataLine(1), DataLine(5)), -1);
    EXPECT_TRUE(ts.Messages().empty());  // once in a program run
}

TEST_F(LineTest, JoinRefusals) {
    struct Case {
        const char* first;
        const char* second;
        // A null pointer leaves the second line without a command, so the text alone decides the
        // outcome.
        const char* lcmd;
        const char* message;
    } cases[] = {
        {"abc", "def", "D", "LINE45:  Second line has pending line command, can't join."},
        {"abc", "", nullptr,
         "LINE65:  First or second line has no text within bounds, can't join."},
        {"   ", "def", nullptr, "LINE60:  First line has no text within bounds, can't join."},
        {"abc", "    ", nullptr, "LINE55:  Second line has no text within bounds, can't join."},
        {"abcdef", "ghij", nullptr,
         "LINE50:  Joined text would be beyond right bound, can't join."},
    };
    // The right bound is 10. "abcdef", a blank and "ghij" need 11 columns, one too many. A second
    // line of length 0 and one of blanks are refused with different messages, and a refusal leaves
    // both lines as they were.
    for (const Case& c : cases) {
        Make({c.first, c.second});
        task->prof.boundsRight = 10;
        if (c.lcmd) LineCmdFieldSet(task, DataLine(2), c.lcmd);
        EXPECT_EQ(LineJoin(task, DataLine(1), DataLine(2)), -1) << c.message;
        EXPECT_EQ(ts.LastMessage(), c.message);
        EXPECT_EQ(Data(), (std::vector<std::string>{c.first, c.second})) << c.message;
    }
}

TEST_F(LineTest, JoinMergesAndDropsTheSecondLine) {
    Make({"abc  ", "   def", "x"});
    task->prof.boundsRight = 20;
    // Blanks at the end of the first line and at the start of the second are dropped and one blank
    // is put between: "abc" and "def" become "abc def".
    EXPECT_EQ(LineJoin(task, DataLine(1), DataLine(2)), 0);
    EXPECT_EQ(Data(), (std::vector<std::string>{"abc def", "x"}));
}

TEST_F(LineTest, JoinOfNumberedLinesKeepsTextBeyondTheRightBound) {
    // COBOL: numbers in 1-6, bounds 7-72, identification in 73-80.
    auto cobol = [](const char* num, const char* body, const char* id) {
        std::string line = std::string(num) + " " + body;
        // Fills the line up to column 72, so that the identification starts in column 73 whatever
        // the length of the body.
        line.resize(72, ' ');
        return line + id;
    };
    Make({cobol("000100", "MOVE A", "PROGA001"), cobol("000200", "TO B.", "PROGA002"),
          cobol("000300", "STOP RUN.", "PROGA003")});
    NumberCobol();
    task->prof.boundsLeft = 7;
    task->prof.boundsRight = 72;
    EXPECT_EQ(LineJoin(task, DataLine(1), DataLine(2)), 0);
    std::vector<std::string> d = Data();
    ASSERT_EQ(d.size(), 3u);
    // The joined text is filled with blanks up to column 72 again; without that "PROGA001" would
    // slide out of its columns.
    EXPECT_EQ(d[0], cobol("000100", "MOVE A TO B.", "PROGA001"));
    // The second line keeps its number and identification; only its bounded text moved.
    EXPECT_EQ(d[1], std::string("000200") + std::string(66, ' ') + "PROGA002");
    EXPECT_EQ(d[2], cobol("000300", "STOP RUN.", "PROGA003"));

    // Without identification text the second line goes (its number goes with it).
    Make({"000100 MOVE A", "000200 TO B."});
    // Make() sets up the task afresh, so the numbering and both bounds have to be given again.
    NumberCobol();
    task->prof.boundsLeft = 7;
    task->prof.boundsRight = 72;
    EXPECT_EQ(LineJoin(task, DataLine(1), DataLine(2)), 0);
    EXPECT_EQ(Data(), (std::vector<std::string>{"000100 MOVE A TO B."}));
}

// Sequence numbers: a COBOL file numbered in columns 1-6.
class SeqNumTest : public EditTest {
   protected:
    // The lines must already be in the file's character set: the flag tells how to read them and
    // converts nothing. It is set after Make(), which would otherwise replace it.
    void MakeNumbered(const std::vector<std::string>& lines, bool ebcdic = false) {
        Make(lines);
        NumberCobol();
        task->prof.charsetFile = ebcdic ? kCharsetEbcdic : 0;
    }
    // Inserts an empty DATA line before data line n and numbers it.
    LineRecord* InsertBefore(int n) {
        LineRecord* l = LineNew(task, LineKind::DATA, "");
        // The line has to be in the list before it is numbered, because its number comes from the
        // lines on either side.
        TaskLineInsert(task, DataLine(n), l);
        LineSeqNumberInserted(task, l);
        return l;
    }
};

TEST_F(SeqNumTest, InsertedBetween100And200Gets110) {
    MakeNumbered({"000100 A", "000200 B"});
    LineRecord* l = InsertBefore(2);
    // The gap is 100, so the step is 10 and not 100, which would hit the next number. The new text
    // is the number alone.
    EXPECT_EQ(Bytes(l), "000110");
    EXPECT_TRUE(l->numberChecked);
    EXPECT_EQ(Data(), (std::vector<std::string>{"000100 A", "000110", "000200 B"}));
}

TEST_F(SeqNumTest, GapOfOneRenumbersFollowingLinesWhileOutOfOrder) {
    MakeNumbered({"000100 A", "000101 B", "000102 C", "000300 D"});
    // No number fits between 100 and 101, so the new line takes 101 and B moves to 102. C then has
    // to exceed 102 and, with 300 ahead, gets 202. D is still in order, so the renumbering stops
    // there.
    InsertBefore(2);
    EXPECT_EQ(Data(),
              (std::vector<std::string>{"000100 A", "000101", "000102 B", "000202 C", "000300 D"}));
}

TEST_F(SeqNumTest, EbcdicDigits) {
    MakeNumbered({"\xF0\xF0\xF0\xF1\xF0\xF0\x40\xC1", "\xF0\xF0\xF0\xF2\xF0\xF0\x40\xC2"}, true);
    LineRecord* l = InsertBefore(2);
    // The number is written in EBCDIC digits, hex F0 to F9; this is 000110 again.
    EXPECT_EQ(Bytes(l), "\xF0\xF0\xF0\xF1\xF1\xF0");
}

TEST_F(SeqNumTest, StepsByGapAndIncrement) {
    struct Case {
        const char* prev;
        const char* next;
        int stepdown;
        const char* want;
    } cases[] = {
        {"000100", "000500", 0, "000200"}, {"000100", "000150", 0, "000110"},
        {"000100", "000105", 0, "000101"}, {"000100", "000500", 50, "000150"},
        {"000100", "000050", 0, "000200"},  // out of order: the increment
        {nullptr, "000500", 0, "000100"},   // no previous number: NumberStart
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        if (c.prev) lines.push_back(c.prev);
        lines.push_back(c.next);
        MakeNumbered(lines);
        // A step-down other than 0 is used in place of the step from the gap: 100 and 50 give 150.
        // With 0 the gap decides: 400 gives a step of 100, 50 gives 10 and 5 gives 1.
        task->prof.numberStepdown = c.stepdown;
        LineRecord* prev = c.prev ? DataLine(1) : nullptr;
        // The last two arguments are the offset and the width of the number, here columns 1-6.
        // Without a previous line the first line of the file serves as the next one.
        EXPECT_EQ(LineSeqNumberSpace(task, prev, DataLine(c.prev ? 2 : 1), 0, 6), c.want)
            << (c.prev ? c.prev : "-") << " " << c.next;
    }
    // Widths other than 4 to 8 are not numbered.
    EXPECT_EQ(LineSeqNumberSpace(task, nullptr, nullptr, 0, 3), "");
    EXPECT_EQ(LineSeqNumberSpace(task, nullptr, nullptr, 0, 9), "");
}

TEST_F(SeqNumTest, NumbersRunningOut) {
    MakeNumbered({"999900 A", "999999 B"});
    // 999900 + 100 does not fit six digits: 999902 instead, said once in a run.
    EXPECT_EQ(LineSeqNumberSpace(task, DataLine(1), nullptr, 0, 6), "999902");
    EXPECT_EQ(ts.LastMessage(),
              "LINE35:  Number of records in file is near max for current number settings.\n\n"
              "Temporarily adopting number increment of '2' to continue operation.\n\n"
              "See menu OPTIONS, item FILE PROFILE, profile 'COBOL', fields 'Number*'.");
    ts.ClearMessages();
    // The smaller step is used again without a word. A missing next line means that no upper limit
    // applies but the width.
    EXPECT_EQ(LineSeqNumberSpace(task, DataLine(1), nullptr, 0, 6), "999902");
    EXPECT_TRUE(ts.Messages().empty());
    // Even the smallest step would need seven digits after 999999, so the result is empty and the
    // user is told to renumber.
    EXPECT_EQ(LineSeqNumberSpace(task, DataLine(2), nullptr, 0, 6), "");
    EXPECT_EQ(ts.LastMessage(),
              "LINE30:  Number of records exceeds available line numbers using current number "
              "settings, full file renumber required.");
}

}  // namespace
