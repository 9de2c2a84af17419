// Character edits: typed keys, HEXIN, DATA, DELEOL, DELWORD, Delete and Backspace on tasks built in
// memory, checked by the lines, the cursor and the messages a user sees.
#include "core/edit/linecmd.h"
#include "core/edit/linelist.h"
#include "core/edit/undo.h"
#include "core/session/frontend.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "tests/support/char_fixture.h"

namespace {

using CharEditTest = CharTest;

// Pads or cuts the text to 72 columns, so that an eight-character number lands in columns 73 to
// 80. "The quick brown fox" has 19 characters and gets 53 blanks, which is the room that the
// insert tests use up.
std::string Std80(const std::string& text, const std::string& number) {
    std::string s = text;
    s.resize(72, ' ');
    return s + number;
}

// A RECFM F file of 80-byte records with STANDARD numbers in columns 73-80.
void StandardNumbered(Task* t, int numberAuto) {
    t->prof.recfm = 'F';
    t->prof.maxRecLen = 80;
    t->prof.numberType = 2;
    t->prof.numberColStart = 73;
    t->prof.numberColEnd = 80;
    // With 1 the number columns are closed to inserts and to overtypes that reach them; with 0 an
    // insert may work inside them.
    t->prof.numberAuto = numberAuto;
}

TEST_F(CharEditTest, TypingOvertypesAndAdvances) {
    Make({"abcdef"});
    At(1, 3);
    Type("XY");
    EXPECT_EQ(Text(1), "abXYef");
    EXPECT_EQ(Col(), 5);
    EXPECT_TRUE(task->modified);
    // The line has 6 characters, so columns 7 and 8 are filled with blanks and Z lands in column
    // 9.
    At(1, 9);  // past the end: blanks fill the gap
    Type("Z");
    EXPECT_EQ(Text(1), "abXYef  Z");
}

// Here c moves from column 3 to column 5, whereas overtyping the same keys would have replaced c
// and d. The cursor ends in column 5 in both modes.
TEST_F(CharEditTest, TypingInsertsInInsertMode) {
    Make({"abcdef"});
    s()->insertMode = true;
    At(1, 3);
    Type("XY");
    EXPECT_EQ(Text(1), "abXYcdef");
    EXPECT_EQ(Col(), 5);
}

// A refused key must leave no trace: the text, the cursor column and the modified flag all stay as
// they were.
TEST_F(CharEditTest, TypingInBrowseIsRefused) {
    Make({"abcdef"}, 20, 80, 'B');
    At(1, 2);
    Type("x");
    EXPECT_EQ(Text(1), "abcdef");
    EXPECT_EQ(ts.LastMessage(), "CHAR10:  In BROWSE, no modify allowed");
    EXPECT_EQ(Col(), 2);
    EXPECT_FALSE(task->modified);
}

TEST_F(CharEditTest, TypingInViewIsAllowed) {
    Make({"abcdef"}, 20, 80, 'V');
    At(1, 1);
    Type("Q");
    EXPECT_EQ(Text(1), "Qbcdef");
}

// The same situation gives a different message number and wording in each edition, so the task is
// built anew for both.
TEST_F(CharEditTest, TypingWithoutALineUnderTheCursor) {
    for (bool lumira : {false, true}) {
        Make({"abc"});
        if (lumira) Lumira();
        TaskSetCursorRow(task, 10);  // below the Bottom of File line
        task->cursorCol = 9;
        ts.ClearMessages();
        EXPECT_EQ(CharIn(task, 'x'), -1);
        EXPECT_EQ(ts.LastMessage(), lumira ? "CHAR30:  CHARIN cursor must be on a line."
                                           : "CHAR27:  Cursor must be on a data line.");
    }
}

// Caps works on the whole line and not just on the typed characters: the abc that was there before
// is raised along with the d.
TEST_F(CharEditTest, CapsUpperCasesTheLine) {
    Make({"abc"});
    task->prof.capsOn = true;
    At(1, 4);
    Type("d!");
    EXPECT_EQ(Text(1), "ABCD!");
}

TEST_F(CharEditTest, CapsOnEbcdicFileStoresEbcdicCapitals) {
    Make({std::string("\x81\x82", 2)});  // "ab" in EBCDIC
    task->prof.charsetFile = kCharsetEbcdic;
    task->prof.capsOn = true;
    At(1, 3);
    Type("c,");  // typed on the display, translated to EBCDIC
    // The two bytes already there, 81 and 82, become C1 and C2. The typed c is stored as the
    // capital C3, and the comma becomes 6B, which has no case.
    EXPECT_EQ(Text(1), std::string("\xC1\xC2\xC3\x6B", 4));
}

TEST_F(CharEditTest, HexinTypesPairs) {
    Make({"abcdef"});
    At(1, 3);
    // The blank between pairs is skipped and lower-case digits are accepted. The two bytes
    // overtype c and d in columns 3 and 4.
    EXPECT_EQ(EditCmdHexin(s(), task, "C1 c2"), 0);
    // The literal is split because e and f are hex digits: written in one piece, the escape after
    // C1 would swallow them.
    EXPECT_EQ(Text(1),
              "ab\xC1\xC2"
              "ef");
    EXPECT_EQ(Col(), 5);
    EXPECT_TRUE(ts.Messages().empty());
}

// The pairs are typed as they are read, so an odd digit at the end is found after the earlier
// bytes have gone in. "C1C" types one byte and then fails, leaving the cursor in column 2. Blanks
// may stand before or between pairs, but "C 1" breaks a pair and is reported as a bad digit.
TEST_F(CharEditTest, HexinOperandErrors) {
    struct Case {
        const char* operand;
        const char* text;
        const char* tolmar;
        const char* lumira;
        int typed;
    } cases[] = {
        {"C1C", "HEXIN input must be in pairs.", "CHAR60", "CHAR50", 1},
        {"G1", "HEXIN digit must be in range 0..9  A..F", "CHAR55", "CHAR45", 0},
        {"C 1", "HEXIN digit must be in range 0..9  A..F", "CHAR55", "CHAR45", 0},
        {"  41 4", "HEXIN input must be in pairs.", "CHAR60", "CHAR50", 1},
    };
    for (bool lumira : {false, true}) {
        for (const Case& c : cases) {
            Make({"......"});
            if (lumira) Lumira();
            At(1, 1);
            ts.ClearMessages();
            EXPECT_EQ(EditCmdHexin(s(), task, c.operand), -1) << c.operand;
            EXPECT_EQ(ts.LastMessage(), std::string(lumira ? c.lumira : c.tolmar) + ":  " + c.text)
                << c.operand;
            EXPECT_EQ(Col(), 1 + c.typed) << c.operand;
        }
    }
    Make({"abc"});
    At(1, 1);
    EXPECT_EQ(EditCmdHexin(s(), task, "C1C"), -1);
    // The byte typed before the refusal stays in the line; there is no rollback.
    EXPECT_EQ(Text(1),
              "\xC1"
              "bc");
}

// The two places have their own messages: the first is on a text line but in the line-command
// area, the second is in a text column but on the Top of File line.
TEST_F(CharEditTest, HexinPlaceErrors) {
    Make({"abc"});
    task->cursorCol = 3;  // the line-command area
    TaskSetCursorRow(task, 2);
    EXPECT_EQ(HexIn(task, "41"), -1);
    EXPECT_EQ(ts.LastMessage(), "CHAR70:  HEXIN cursor must in data portion of text line.");
    TaskSetCursorRow(task, 1);  // Top of File
    task->cursorCol = 9;
    EXPECT_EQ(HexIn(task, "41"), -1);
    EXPECT_EQ(ts.LastMessage(), "CHAR65:  HEXIN cursor must be on text line.");
    Lumira();
    EXPECT_EQ(HexIn(task, "41"), -1);
    EXPECT_EQ(ts.LastMessage(), "CHAR55:  HEXIN cursor must on text line.");
}

TEST_F(CharEditTest, HexinWithoutTextAsksForTheDialog) {
    Make({"abc"});
    At(1, 1);
    EXPECT_EQ(HexIn(task, ""), 0);
    // HexIn itself returns 0 at once and leaves the dialog to a queued command. The queue is
    // checked first, so that UiGetMessage is called when there is something to fetch.
    ASSERT_TRUE(UiMessageWaiting(MainWindowOf(s()), UI_COMMAND));
    UiMsg msg;
    ASSERT_TRUE(UiGetMessage(&msg));
    EXPECT_EQ(msg.text, "DIALOG HEXIN");
    // Empties the message queue so that nothing posted here reaches a later test.
    UiReset();
}

// An insert in a fixed record lives on trailing blanks: each inserted byte uses up one. The first
// line has none, so a single key is refused and the cursor stays.
TEST_F(CharEditTest, InsertIntoFullFixedRecordStops) {
    for (bool lumira : {false, true}) {
        Make({"0123456789", "01234567  "});
        if (lumira) Lumira();
        task->prof.recfm = 'F';
        task->prof.maxRecLen = 10;
        s()->insertMode = true;
        At(1, 3);
        ts.ClearMessages();
        Type("x");
        EXPECT_EQ(Text(1), "0123456789");
        EXPECT_EQ(ts.LastMessage(),
                  std::string(lumira ? "CHAR65" : "CHAR75") +
                      ":  Insert would exceed maximum record length or overrun line number field.");
        EXPECT_EQ(Col(), 3);
        // Two trailing blanks: two bytes go in, the third stops and the two stay.
        At(2, 1);
        ts.ClearMessages();
        EXPECT_EQ(
            CharInsert(task, DataLine(2), reinterpret_cast<const unsigned char*>("xyz"), 1, 3), -1);
        EXPECT_EQ(Text(2), "xy01234567");
        EXPECT_EQ(ts.Messages().size(), 1u);
    }
}

// Text may move within columns 1 to 72, where it uses up the blanks at the end, but 00010000 must
// stay in columns 73 to 80. Typing, DATA and the two calls made for a change are each tried on a
// line of their own.
TEST_F(CharEditTest, StandardNumbersStayPutForInsertOvertypeAndData) {
    const std::string line = Std80("The quick brown fox", "00010000");
    Make({line, line, line});
    StandardNumbered(task, 1);
    s()->insertMode = true;
    // Typing.
    At(1, 10);
    Type("ab");
    EXPECT_EQ(Text(1), Std80("The quickab brown fox", "00010000"));
    // DATA.
    At(2, 10);
    EXPECT_EQ(EditCmdData(s(), task, "'ab'"), 0);
    EXPECT_EQ(Text(2), Std80("The quickab brown fox", "00010000"));
    // A change the way CHANGE makes it: overtype, then insert the longer rest.
    const auto* ab = reinterpret_cast<const unsigned char*>("XYZW");
    // X and Y replace q and u in columns 5 and 6, then Z and W are inserted at column 7, which
    // turns "quick" into "XYZWick".
    EXPECT_EQ(CharOvertype(task, DataLine(3), ab, 5, 2), 0);
    EXPECT_EQ(CharInsert(task, DataLine(3), ab + 2, 7, 2), 0);
    EXPECT_EQ(Text(3), Std80("The XYZWick brown fox", "00010000"));
    // An overtype that would run into the numbers is refused as a whole.
    ts.ClearMessages();
    // Four bytes from column 70 would reach column 73, the first number column. Unlike an insert,
    // which keeps the bytes that fitted, an overtype is refused before columns 70 to 72 are
    // touched.
    EXPECT_EQ(CharOvertype(task, DataLine(3), ab, 70, 4), -1);
    EXPECT_EQ(ts.LastMessage(),
              "CHAR95:  Not allowed to overtype line number field when NUMAUTO is on.");
    EXPECT_EQ(Text(3), Std80("The XYZWick brown fox", "00010000"));
    // Insert in the number columns is refused while the numbers are kept automatically.
    EXPECT_EQ(CharInsert(task, DataLine(3), ab, 75, 1), -1);
    EXPECT_EQ(ts.LastMessage(),
              "CHAR80:  Not allowed to insert chars in line number field, use overtype.");
}

// All 72 text columns are filled, so there is no blank to give up, and the insert is refused even
// with automatic numbering off. The text must not spill into the numbers.
TEST_F(CharEditTest, StandardNumbersFullTextSegment) {
    std::string full(72, 'x');
    Make({full + "00010000"});
    StandardNumbered(task, 0);
    s()->insertMode = true;
    At(1, 10);
    Type("a");
    EXPECT_EQ(Text(1), full + "00010000");
    EXPECT_EQ(ts.LastMessage(),
              "CHAR75:  Insert would exceed maximum record length or overrun line number field.");
    // With NUMAUTO off the number columns are their own segment.
    Make({Std80("abc", "0001000 ")});
    StandardNumbered(task, 0);
    s()->insertMode = true;
    // The trailing blank of the number field makes the room: 0 stays in column 73, 9 goes into
    // column 74 and the rest moves right by one, ending in column 80.
    EXPECT_EQ(CharInsert(task, DataLine(1), reinterpret_cast<const unsigned char*>("9"), 74, 1), 0);
    EXPECT_EQ(Text(1), Std80("abc", "09001000"));
}

// The line starts with 19 characters and is 1000 long after the insert, so the checks compare just
// its front. Deleting column 8 takes the X out again and brings back the original front. Column
// 1200 is refused although the record length would allow it.
TEST_F(CharEditTest, CobolNumbersOnVariableFile) {
    Make({"000100 MOVE A TO B."});
    NumberCobol();
    task->prof.maxRecLen = 64000;
    EXPECT_EQ(CharInsert(task, DataLine(1), reinterpret_cast<const unsigned char*>("X"), 8, 1), 0);
    EXPECT_EQ(Text(1).substr(0, 20), "000100 XMOVE A TO B.");
    EXPECT_EQ(Text(1).size(), 1000u);
    EXPECT_EQ(CharInsert(task, DataLine(1), reinterpret_cast<const unsigned char*>("X"), 1200, 1),
              -1);
    EXPECT_EQ(ts.LastMessage(),
              "CHAR80:  Not allowed to insert chars in line number field, use overtype.");
    EXPECT_EQ(CharDelete(task, DataLine(1), 8, 1), 0);
    EXPECT_EQ(Text(1).substr(0, 19), "000100 MOVE A TO B.");
}

TEST_F(CharEditTest, OvertypeLimits) {
    Make({"abc"});
    task->prof.maxRecLen = 10;
    const auto* xyz = reinterpret_cast<const unsigned char*>("xyz");
    // Columns 8 to 10 end exactly at the limit of 10, and the gap in columns 4 to 7 is filled with
    // blanks. One column further the string would end in column 11, and the whole overtype is
    // refused.
    EXPECT_EQ(CharOvertype(task, DataLine(1), xyz, 8, 3), 0);
    EXPECT_EQ(Text(1), "abc    xyz");
    EXPECT_EQ(CharOvertype(task, DataLine(1), xyz, 9, 3), -1);
    EXPECT_EQ(ts.LastMessage(), "CHAR100:  Overtype string would exceed maximum record length.");
    Lumira();
    EXPECT_EQ(CharOvertype(task, DataLine(1), xyz, 9, 3), -1);
    EXPECT_EQ(ts.LastMessage(), "CHAR90:  Overtype string would exceed maximum record length.");
    EXPECT_EQ(Text(1), "abc    xyz");
}

// Both lines are already 6 long, the maximum. The two trailing blanks of the first give way to x
// and y; the second has none, so even one byte is refused.
TEST_F(CharEditTest, InsertPastMaxRecLenNeedsTrailingBlanks) {
    Make({"abcd  ", "abcdef"});
    task->prof.maxRecLen = 6;
    const auto* xy = reinterpret_cast<const unsigned char*>("xy");
    EXPECT_EQ(CharInsert(task, DataLine(1), xy, 2, 2), 0);
    EXPECT_EQ(Text(1), "axybcd");
    EXPECT_EQ(CharInsert(task, DataLine(2), xy, 2, 1), -1);
    EXPECT_EQ(ts.LastMessage(), "CHAR85:  Insert would exceed maximum record length.");
    EXPECT_EQ(Text(2), "abcdef");
}

TEST_F(CharEditTest, UnchangeableLineIsRefusedAndTheCursorStays) {
    Make({"abc"});
    LineRecord* cols = LineNew(task, LineKind::COLS, "----+----1");
    TaskLineLinkBefore(task, DataLine(1), cols);
    // The frame must be rebuilt after the line is linked in, since the row of the new line is
    // looked up in it next.
    FrameRebuild(task);
    TaskSetCursorRow(task, FrameGetLineRow(task, cols));
    task->cursorCol = 10;
    task->focusArea = 3;
    Type("x");
    EXPECT_EQ(std::string(LineView(cols)), "----+----1");
    EXPECT_EQ(ts.LastMessage(), "CHAR105:  This line is not modifiable.");
    EXPECT_EQ(task->cursorCol, 10);  // a refusal is not a keystroke done
    // Typing, insert and delete each make their own check of the line and report the same words
    // under different numbers.
    EXPECT_EQ(CharInsert(task, cols, reinterpret_cast<const unsigned char*>("x"), 1, 1), -1);
    EXPECT_EQ(ts.LastMessage(), "CHAR90:  This line is not modifiable.");
    EXPECT_EQ(CharDelete(task, cols, 1, 1), -1);
    EXPECT_EQ(ts.LastMessage(), "CHAR140:  This line is not modifiable.");
}

// The line is handed over directly, so no cursor or frame is needed. Editing it is noted in the
// task's mask fields and not as a change of the file, so the modified flag stays off.
TEST_F(CharEditTest, SpecialLinesAreEditedWithoutMarkingTheFile) {
    Make({"abc"});
    LineRecord* mask = LineNew(task, LineKind::MASK, "");
    TaskLineLinkBefore(task, DataLine(1), mask);
    EXPECT_EQ(CharOvertype(task, mask, reinterpret_cast<const unsigned char*>("**"), 3, 2), 0);
    EXPECT_EQ(std::string(LineView(mask)), "  **");
    EXPECT_TRUE(task->maskLineEdited);
    EXPECT_EQ(task->maskLine, mask);
    EXPECT_FALSE(task->modified);
}

TEST_F(CharEditTest, DataCommand) {
    Make({"..........", ".........."});
    At(1, 2);
    EXPECT_EQ(EditCmdData(s(), task, "'abc'"), 0);
    EXPECT_EQ(Text(1), ".abc......");
    At(2, 1);
    // Leading blanks are skipped and the opening quote is dropped, although no closing one
    // follows. The apostrophe differs from the opening quote, so it is plain data.
    EXPECT_EQ(EditCmdData(s(), task, "  \"it's"), 0);
    EXPECT_EQ(Text(2), "it's......");
    // Blanks alone count as an operand and are accepted; an operand that is really empty is an
    // error.
    EXPECT_EQ(EditCmdData(s(), task, "   "), 0);
    EXPECT_EQ(EditCmdData(s(), task, ""), -1);
    EXPECT_EQ(ts.LastMessage(), "CHAR45:  DATA command requires one parameter: P1=data");
    CursorToCommandLine(task);
    EXPECT_EQ(EditCmdData(s(), task, "x"), -1);
    EXPECT_EQ(ts.LastMessage(), "CHAR50:  DATA command only valid in data area, command ignored.");
}

// The same deletion from column 4 ends differently by record format: a fixed record is filled up
// with blanks to its 8 columns, a variable one simply becomes 3 long.
TEST_F(CharEditTest, DeleteToEndKeepsFixedRecordLength) {
    Make({"abcdefgh", "abcdefgh"});
    task->prof.recfm = 'F';
    task->prof.maxRecLen = 8;
    At(1, 4);
    EXPECT_EQ(EditCmdDeleol(s(), task, ""), 0);
    EXPECT_EQ(Text(1), "abc     ");
    task->prof.recfm = 'V';
    At(2, 4);
    EXPECT_EQ(CharDeleteToEnd(task), 0);
    EXPECT_EQ(Text(2), "abc");
    CursorToCommandLine(task);
    EXPECT_EQ(CharDeleteToEnd(task), -1);
    EXPECT_EQ(ts.LastMessage(), "CHAR130:  Cursor must be on data line for DELEOL to work.");
}

TEST_F(CharEditTest, DelwordDeletesWordAndFollowingBlanks) {
    Make({"one two   three", "one two"});
    // Column 6 is the middle of "two". The whole word in columns 5 to 7 goes, with the three
    // blanks after it, and the cursor moves back to column 5, where the word began.
    At(1, 6);
    EXPECT_EQ(EditCmdDelword(s(), task, ""), 0);
    EXPECT_EQ(Text(1), "one three");
    EXPECT_EQ(Col(), 5);
    At(1, 4);
    EXPECT_EQ(WordDelete(task), -1);
    EXPECT_EQ(ts.LastMessage(), "CHAR118:  Cursor must be on non-blank, command ignored.");
    // Column 20 lies past the end of the text, which is refused just like a blank.
    At(2, 20);
    EXPECT_EQ(WordDelete(task), -1);
    // Column 2 is in the line-command area, which has its own message.
    task->cursorCol = 2;
    EXPECT_EQ(WordDelete(task), -1);
    EXPECT_EQ(ts.LastMessage(), "CHAR119:  Cursor must be in data area, command ignored.");
}

// Delete removes c in column 3 and leaves the cursor there. The first Backspace only moves to
// column 2, as the value is compared with its case; the second deletes the a to its left and ends
// in column 1.
TEST_F(CharEditTest, DeleteAndBackspaceKeys) {
    Make({"abcdef"});
    At(1, 3);
    Key(UIK_DELETE);
    EXPECT_EQ(Text(1), "abdef");
    VarSet(s(), "ZBACKSPACE", "destructive");  // not exactly DESTRUCTIVE: only moves
    Key(UIK_BACKSPACE);
    EXPECT_EQ(Text(1), "abdef");
    EXPECT_EQ(Col(), 2);
    VarSet(s(), "ZBACKSPACE", "DESTRUCTIVE");
    Key(UIK_BACKSPACE);
    EXPECT_EQ(Text(1), "bdef");
    EXPECT_EQ(Col(), 1);
    Make({"abcdef"}, 20, 80, 'B');
    At(1, 2);
    Key(UIK_DELETE);
    EXPECT_EQ(ts.LastMessage(), "CHAR115:  In BROWSE, no modify allowed");
}

// In this edition the mode is read from another variable. Nondestructive moves the cursor from
// column 3 to 2, but in insert mode Backspace deletes all the same, here the a in column 1.
TEST_F(CharEditTest, BackspaceModeOfTheLumiraEdition) {
    Make({"abcdef"});
    Lumira();
    VarSet(s(), "ZEDIT.BACKSPACEKEYMODE", "Nondestructive");
    At(1, 3);
    KeyBackspace(task);
    EXPECT_EQ(Text(1), "abcdef");
    s()->insertMode = true;
    KeyBackspace(task);
    EXPECT_EQ(Text(1), "bcdef");
}

TEST_F(CharEditTest, LineCommandAreaTyping) {
    Make({"abc", "def"});
    LineRecord* l = DataLine(1);
    TaskSetCursorRow(task, FrameGetLineRow(task, l));
    task->cursorCol = 1;
    Type("dd");
    EXPECT_EQ(std::string(LineGetLineCmd(l)).substr(0, 7), "dd     ");
    EXPECT_EQ(task->cursorCol, 3);
    // The block's first line is set by hand to stand for a DD block begun on this line, so that
    // the deletes below can show when it is dropped.
    task->blocks[BLK_DD].first = l;
    // Delete shifts the field left; a field left blank drops the line's block end.
    task->cursorCol = 1;
    Key(UIK_DELETE);
    // One d is left, so the field still holds a command. The next Delete empties it, and then the
    // command and the block's reference to the line both have to go.
    EXPECT_EQ(std::string(LineGetLineCmd(l)).substr(0, 7), "d      ");
    Key(UIK_DELETE);
    EXPECT_TRUE(!LineHasLineCmd(l));
    EXPECT_EQ(task->blocks[BLK_DD].first, nullptr);
    // A blank typed in column 1 erases to the end of the field.
    Type("x");
    task->cursorCol = 1;
    Type(" ");
    EXPECT_FALSE(LineHasLineCmd(l));
    EXPECT_EQ(Text(1), "abc");
}

// A typed command is known to the task at once, before Enter is pressed, and typing a blank over
// it takes it off again, so Enter would not find an empty command.
TEST_F(CharEditTest, TypedCommandFieldWaitsForEnter) {
    Make({"abc", "def"});
    TaskSetCursorRow(task, FrameGetLineRow(task, DataLine(2)));
    task->cursorCol = 1;
    Type("d");
    EXPECT_TRUE(TaskHasLineCmds(task));
    EXPECT_NE(TaskLineCmdFind(task, DataLine(2)), nullptr);
    task->cursorCol = 1;
    Type(" ");  // blanks the field again
    EXPECT_EQ(TaskLineCmdFind(task, DataLine(2)), nullptr);
}

TEST_F(CharEditTest, OneUndoTakesBackAKeystrokeRunOfOneInteraction) {
    Make({"abcdef", "ghi"});
    UndoNew(task);
    At(1, 2);
    Type("XYZ");
    EXPECT_EQ(CharDeleteToEnd(task), 0);
    EXPECT_EQ(Text(1), "aXYZ");
    At(2, 1);
    Type("q");
    EXPECT_EQ(UndoExecute(task), 0);
    EXPECT_EQ(Data(), (std::vector<std::string>{"abcdef", "ghi"}));
}

// The limit of 3 lets three keys pass in silence and the fourth brings the prompt. The count then
// starts again, since three more keys give no message.
TEST_F(CharEditTest, KeystrokePrompt) {
    Make({"abc"});
    task->prof.promptKeystrokeLimit = 3;
    At(1, 1);
    Type("xyz");
    EXPECT_TRUE(ts.Messages().empty());
    Type("w");
    // Looking backwards from position 0 tests the start of the message, so the rest of its text is
    // not pinned down here.
    EXPECT_EQ(
        ts.LastMessage().rfind(
            "CHAR25:  You requested to be prompted for a possible SAVE after 4 keystrokes", 0),
        0u);
    ts.ClearMessages();
    Type("abc");
    EXPECT_TRUE(ts.Messages().empty());
}

TEST_F(CharEditTest, HexRowTypingChangesTheDataByte) {
    Make({"AB"});
    task->hexView = true;
    // The hex rows have to exist before the frame is rebuilt, otherwise they would have no place
    // on the screen. Below the data row come the high digits, the low digits and the separator.
    ASSERT_EQ(TaskHexRowsBuild(task), 0);
    FrameRebuild(task);
    LineRecord* data = DataLine(1);
    const int row = FrameGetLineRow(task, data);
    TaskSetCursorRow(task, row + 1);  // high digits of "A" (0x41)
    task->cursorCol = task->lcmdWidth + 1;
    task->focusArea = 3;
    // Typing 6 replaces the high digit alone: 41 becomes 61, which is a. The cursor stays on the
    // digit row and moves on to column 2.
    Type("6");
    EXPECT_EQ(Text(1), "aB");
    EXPECT_EQ(RowNow(), row + 1);
    EXPECT_EQ(Col(), 2);
    TaskSetCursorRow(task, row + 2);  // low digits of "B" (0x42)
    // The column is still 2 from the key before, so 42 becomes 43 and B turns into C.
    Type("3");
    EXPECT_EQ(Text(1), "aC");
    Type("g");  // not a hex digit
    EXPECT_EQ(ts.LastMessage(), "CHAR55:  HEXIN digit must be in range 0..9  A..F");
    EXPECT_EQ(Text(1), "aC");
    TaskSetCursorRow(task, row + 3);
    Type("1");
    EXPECT_EQ(ts.LastMessage(), "CHAR15:  Not allowed to enter data on hex separator line.");
    // On a hex row the line-command area is closed too, with a message of its own.
    task->cursorCol = 1;
    TaskSetCursorRow(task, row + 1);
    Type("x");
    EXPECT_EQ(ts.LastMessage(), "CHAR5:  Line command or label not allowed on hex line");
}

int g_enters = 0;
// Enter in text entry as the Enter processing does it: a new line below, the cursor on it.
int TextEntryEnter(Task* t) {
    // The new line goes in before the successor of the current one, which is directly below it.
    // The frame is rebuilt before the cursor moves down, so that the next row is already the new
    // line.
    ++g_enters;
    LineRecord* cur = TaskGetCursorLine(t);
    LineRecord* fresh = LineNew(t, LineKind::DATA, "");
    TaskLineInsert(t, cur->next, fresh);
    FrameRebuild(t);
    TaskSetCursorRow(t, t->cursorRow + 1);
    t->cursorCol = t->lcmdWidth + 1;
    return 0;
}

TEST_F(CharEditTest, TextEntryWrapsTheLastWord) {
    Make({"the quick brown fox"});
    // The calls are kept so that the last part can put the original Enter back.
    const EditFileCalls saved = ts.session()->edit.files;
    ts.session()->edit.files.enter = TextEntryEnter;
    task->textEntryBound = 19;
    At(1, 20);
    // The text fills all 19 columns, so a key in column 20 wraps: "fox" moves to the new line, x
    // is added to it, and the blank before the word is gone. The cursor stands behind foxx, in
    // column 5.
    Type("x");
    EXPECT_EQ(Data(), (std::vector<std::string>{"the quick brown", "foxx"}));
    EXPECT_EQ(Col(), 5);
    // No blank to wrap at.
    Make({"abcdefghij"});
    task->textEntryBound = 10;
    At(1, 11);
    Type("k");
    EXPECT_EQ(ts.LastMessage(), "CHAR20:  Current line full, has no blanks, can not wrap word.");
    EXPECT_EQ(Data(), (std::vector<std::string>{"abcdefghij"}));
    // Without an Enter that opens a line the word stays where it was.
    ts.session()->edit.files.enter = saved.enter;
    Make({"ab cd"});
    task->textEntryBound = 5;
    At(1, 6);
    EXPECT_EQ(CharIn(task, 'e'), -1);
    EXPECT_EQ(Text(1), "ab cd");
}

}  // namespace
