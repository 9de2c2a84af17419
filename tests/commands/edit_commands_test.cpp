// The edit primary commands run as typed on a task's command line: each command reaches its
// handler by its number in both editions, the small commands of the dispatcher change the task,
// its profile file and the messages, and the common tail reads one chunk after every command.
#include "core/commands/edit_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit/line.h"
#include "core/edit/linelist.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/edit/taskprofile.h"
#include "core/profiles/profile.h"
#include "core/session/cmdtables.h"
#include "core/session/cryptkey.h"
#include "core/session/frame.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/ui/headless/headless.h"
#include "tests/support/harness.h"

namespace {

// The default profile for Make: 80 columns, no line numbers, bounds over the whole record. The
// NUMBER cases start from its 1,80 and compare what the command made of it.
const char kProfile80[] =
    "Recfm=VARIABLE\nMaxRecLen=80\nBounds=1,80\nNumberType=None\nCapsMode=OFF\n";

// Holds one session and at most one task. A case picks the edition, calls Make, runs commands
// through ts.Run as if typed, and then looks at the task, the profile file and the recorded
// messages.
class EditCmdTest : public ::testing::Test {
   protected:
    TestSession ts;
    Task* task = nullptr;
    std::string sys;

    Session* s() const { return ts.session(); }

    void SetUp() override {
        // sys has to be the same folder as the rw/System/tester that Make writes to, because
        // ProfileFile reads TEST.fp back through sys.
        sys = UserFolderPath(s(), "System");
        VarSet(s(), "ZPATH.FILEPROFILES", sys);
        VarSet(s(), "ZPATH.COLORIZATION", sys);
        // A window of 20 rows, so the 30 lines of the INSERTLINE case do not fit and scrolling
        // shows.
        s()->edit.rows = 20;
        s()->edit.columns = 80;
    }

    // task is null when a case made none or dropped its last one, so TaskRecordFree gets null here
    // too.
    void TearDown() override { TaskRecordFree(task); }

    // Message numbers differ between editions, so a case that expects Lumira's calls this first.
    // Cases that expect Tolmar's texts without setting an edition rely on a fresh session starting
    // as Tolmar.
    void Lumira() { s()->edition = "Lumira"; }

    // A task of these lines under the profile TEST (written from profileText), with a task frame
    // on top so that commands go to the edit table.
    Task* Make(const std::vector<std::string>& lines, const std::string& profileText = kProfile80,
               char mode = 'E', const std::string& file = "src/prog.txt") {
        // The file must exist before FileProfileRead below looks for TEST.
        ts.WriteFile("rw/System/tester/TEST.fp", profileText);
        task = TaskNewFromLines(s(), lines, mode, ts.root() + "/" + file);
        TaskProfileAttach(task, FileProfileRead(s(), "TEST"));
        DisplayFramePush(s(), "task", "prog.txt");
        // Last, so that a case sees just the messages of its own commands. The task pointer is
        // overwritten without being freed, so a case that calls Make again must call Drop first.
        ts.ClearMessages();
        return task;
    }

    // Ends the task and its frame (the next case makes its own).
    void Drop() {
        TaskRecordFree(task);
        task = nullptr;
        DisplayFramePopAll(s());
    }

    std::string ProfileFile() const { return ts.ReadFile(sys + "/TEST.fp"); }
    // The newline makes the match run to the end of the line: "Bounds=1,8" is not found in
    // "Bounds=1,80". The start of the line is not checked.
    bool ProfileHas(const std::string& line) const {
        return ProfileFile().find(line + "\n") != std::string::npos;
    }
    std::string Last() const { return ts.LastMessage(); }
    // True when some message shown holds the text.
    bool Shown(const std::string& text) const {
        for (const std::string& m : ts.Messages())
            if (m.find(text) != std::string::npos) return true;
        return false;
    }
};

// ---- every command by its number -------------------------------------------------------------

TEST_F(EditCmdTest, EveryEditCommandOfBothEditionsReachesTheRowOfItsVerb) {
    // Goes from the table to the handler: the number in a row gives an index, and the verb at that
    // index must be the row's own. A handler entered under the wrong number shows up as two
    // different verbs.
    for (const char* edition : {"Lumira", "Tolmar"}) {
        s()->edition = edition;
        const PrimaryCommandEntry* table = CommandTableGet(s(), CMDTABLE_EDIT);
        int rows = CommandTableRows(table);
        // The row counts are fixed here, so adding or dropping a command in either edition means
        // changing them too.
        EXPECT_EQ(rows, std::string(edition) == "Lumira" ? 73 : 70);
        for (int i = 0; i < rows; ++i) {
            int index = EditCommandIndex(s(), table[i].number);
            EXPECT_STREQ(EditCommandVerb(index), table[i].verb)
                << edition << " " << table[i].number;
        }
    }
}

TEST_F(EditCmdTest, NumbersOutsideTheEditTableReachNoHandler) {
    Lumira();
    // The same number can mean something in one edition and nothing in the other, so each edition
    // gets its own gaps.
    EXPECT_EQ(EditCommandIndex(s(), 53), -1);
    EXPECT_EQ(EditCommandIndex(s(), 127), -1);
    s()->edition = "Tolmar";
    EXPECT_EQ(EditCommandIndex(s(), 7), -1);
    EXPECT_EQ(EditCommandIndex(s(), 78), -1);
    // 8 is right beside the refused 7, which shows that the lookup is not off by one.
    EXPECT_STREQ(EditCommandVerb(EditCommandIndex(s(), 8)), "BOTTOM");
}

// Every row of the table has its command now: TAGFIND, the last to come, runs its own checks.
TEST_F(EditCmdTest, TagFindRunsItsOwnChecks) {
    Make({"a"});
    ts.Run("TAGFIND");
    EXPECT_EQ(Last(),
              "TAGFIND5:  variable ZCTAGSACTION must be set to 'browse' or 'edit' before using "
              "TAGFIND.");
}

// ---- CAPS --------------------------------------------------------------------------------------

TEST_F(EditCmdTest, CapsWithoutOperandAsksForOnOrOff) {
    Lumira();
    Make({"a"});
    ts.Run("CAPS");
    EXPECT_EQ(Last(), "EPCMD30:  CAPS requires one parameter, ON or OFF.");
    // The same task goes on under the other edition; the text stays the same and just its number
    // moves from 30 to 20.
    s()->edition = "Tolmar";
    ts.Run("CAPS");
    EXPECT_EQ(Last(), "EPCMD20:  CAPS requires one parameter, ON or OFF.");
}

TEST_F(EditCmdTest, CapsOnChangesTheProfileAndRewritesItsFile) {
    Lumira();
    Make({"a"});
    ts.Run("caps on");
    // The setting lives in three places that must agree after the command: the task's working copy
    // (task->prof), the profile record and the profile file.
    EXPECT_TRUE(task->prof.capsOn);
    EXPECT_EQ(TaskProfile(task)->CapsMode, FP_CAPS_ON);
    EXPECT_TRUE(ProfileHas("CapsMode=ON")) << ProfileFile();
    // Success is silent; a message here would mean that the command was refused or the file could
    // not be written.
    EXPECT_TRUE(ts.Messages().empty());
    ts.Run("CAPS OFF");
    EXPECT_FALSE(task->prof.capsOn);
    EXPECT_TRUE(ProfileHas("CapsMode=OFF"));
}

TEST_F(EditCmdTest, CapsKeepsWhatTheTaskChangedInItsProfile) {
    Lumira();
    Make({"a"});
    // Changed in the task alone, while the file still says 1,80. Since CAPS rewrites the whole
    // file, 10,80 there shows that it saves the task's values and does not bring back the old
    // ones.
    task->prof.boundsLeft = 10;  // as BOUNDS leaves it
    ts.Run("CAPS ON");
    EXPECT_EQ(task->prof.boundsLeft, 10);
    EXPECT_TRUE(ProfileHas("Bounds=10,80")) << ProfileFile();
}

TEST_F(EditCmdTest, CapsWithAnotherWordIsRefusedAndTheFileStays) {
    Lumira();
    Make({"a"});
    std::string before = ProfileFile();
    // Refused by the word itself: the comparison of the file's text before and after catches even
    // a rewrite that changes another field.
    ts.Run("CAPS yes");
    EXPECT_EQ(Last(), "EPCMD25:  CAPS parameter must be ON or OFF");
    EXPECT_EQ(ProfileFile(), before);
}

// ---- NUMBER ------------------------------------------------------------------------------------

TEST_F(EditCmdTest, NumberOnStandardWithRecordLength80NumbersColumns73To80) {
    Lumira();
    Make({"a", "b"});
    ts.Run("NUMBER ON STANDARD");
    const FileProfile* p = TaskProfile(task);
    EXPECT_EQ(p->NumberType, FP_NUMBER_STANDARD);
    // The numbers take the last 8 of the 80 columns, 73 to 80, and the right bound drops from 80
    // to 72 so that edits stay out of them.
    EXPECT_EQ(p->NumberColStart, 73);
    EXPECT_EQ(p->NumberColEnd, 80);
    EXPECT_EQ(task->prof.boundsLeft, 1);
    EXPECT_EQ(task->prof.boundsRight, 72);
    EXPECT_EQ(task->prof.numberColStart, 73);
    EXPECT_TRUE(ProfileHas("NumberType=STANDARD")) << ProfileFile();
    EXPECT_TRUE(ProfileHas("Bounds=1,72"));
    // The left bound is still 1, so the view does not move sideways; compare the COBOL cases,
    // where it does.
    EXPECT_EQ(task->horzOffset, 0);
}

TEST_F(EditCmdTest, NumberStandardWithRecordLength72ChangesNothing) {
    Lumira();
    // With 72 columns there is no room for numbers in 73 to 80, so the command must refuse before
    // it changes anything.
    Make({"a"}, "Recfm=VARIABLE\nMaxRecLen=72\nBounds=1,72\nNumberType=None\n");
    std::string before = ProfileFile();
    // STD is accepted as a short form, and the message names the type in full.
    ts.Run("NUMBER STD");
    EXPECT_EQ(Last(),
              "EPCMD65:  File profile record length must be set to 80 for number type "
              "STANDARD.");
    EXPECT_EQ(ProfileFile(), before);
    EXPECT_EQ(task->prof.numberType, FP_NUMBER_NONE);
    // The working copy is checked as well as the file, as a refusal halfway could leave the two
    // different.
    EXPECT_EQ(task->prof.boundsRight, 72);
}

// One command and the state it must leave. offset is the task's horizontal offset, which comes out
// as left - 1: a left bound of 7 hides the six number columns and gives 6.
struct NumberCase {
    const char* edition;
    const char* command;
    const char* message;  // "" for none
    int type;             // the profile's NumberType afterwards
    int left, right, offset;
};

TEST_F(EditCmdTest, NumberKindsAndRefusals) {
    // COBOL moves the left bound to 7, COB+STD also the right one to 72. Each refusal must leave
    // 1, 80 and 0 as the profile had them. OTHER is a known type that the command sends to the
    // menu, unlike XYZ, which gets the list of valid words.
    const NumberCase cases[] = {
        {"Lumira", "NUMBER COBOL", "", FP_NUMBER_COBOL, 7, 80, 6},
        {"Lumira", "number on cob", "", FP_NUMBER_COBOL, 7, 80, 6},
        {"Lumira", "NUMBER COB+STD", "", FP_NUMBER_COBSTD, 7, 72, 6},
        {"Lumira", "NUMBER OFF", "", FP_NUMBER_NONE, 1, 80, 0},
        {"Lumira", "NUMBER",
         "EPCMD85:  NUMBER requires one parameter: P1 = COBOL | STANDARD | "
         "COB+STD | OFF",
         FP_NUMBER_NONE, 1, 80, 0},
        {"Lumira", "NUMBER ON",
         "EPCMD80:  NUMBER parameter must be one of COBOL | STANDARD | "
         "COB+STD | OFF",
         FP_NUMBER_NONE, 1, 80, 0},
        {"Lumira", "NUMBER OTHER",
         "EPCMD75:  Use menu OPTIONS, item FILE PROFILES to set line "
         "number type OTHER.",
         FP_NUMBER_NONE, 1, 80, 0},
        {"Tolmar", "NUMBER OTHER",
         "EPCMD65:  Use menu OPTIONS, item PROFILES to set line number "
         "type OTHER.",
         FP_NUMBER_NONE, 1, 80, 0},
        {"Tolmar", "NUMBER XYZ",
         "EPCMD70:  NUMBER parameter must be one of COBOL | STANDARD | "
         "COB+STD | OFF",
         FP_NUMBER_NONE, 1, 80, 0},
    };
    for (const NumberCase& c : cases) {
        s()->edition = c.edition;
        Make({"a"});
        ts.Run(c.command);
        // Make cleared the messages, so a command that says nothing leaves Last() empty and
        // matches the "" of its row.
        EXPECT_EQ(Last(), c.message) << c.command;
        const FileProfile* p = TaskProfile(task);
        EXPECT_EQ(p->NumberType, c.type) << c.command;
        EXPECT_EQ(p->BoundsLeft, c.left) << c.command;
        EXPECT_EQ(p->BoundsRight, c.right) << c.command;
        EXPECT_EQ(task->horzOffset, c.offset) << c.command;
        // Each row needs a new task and a newly written profile, or the bounds set by one row
        // would be the start of the next.
        Drop();
    }
}

TEST_F(EditCmdTest, NumberStandardOfTheTolmarEditionHasItsOwnText) {
    // No edition is set, so the session's first one applies. COB+STD also puts numbers in 73 to 80
    // and so needs the 80 columns too.
    Make({"a"}, "Recfm=VARIABLE\nMaxRecLen=72\nBounds=1,72\n");
    ts.Run("NUMBER COB+STD");
    EXPECT_EQ(Last(),
              "EPCMD60:  File profile record length must be 80 before setting number type "
              "to COB+STD.");
}

// ---- SAVE, SAVEAS ------------------------------------------------------------------------------

TEST_F(EditCmdTest, SaveTakesNoOperands) {
    Lumira();
    Make({"a"});
    // Run with the task modified and then unmodified: the operand is refused both times, so that
    // check comes before the one for unsaved changes.
    task->modified = true;
    ts.Run("SAVE X");
    EXPECT_EQ(Last(),
              "EPCMD100:  SAVE does not take parameters. Use SAVEAS to save under new name.");
    task->modified = false;
    ts.Run("SAVE X");
    EXPECT_EQ(Last(),
              "EPCMD100:  SAVE does not take parameters. Use SAVEAS to save under new name.");
    s()->edition = "Tolmar";
    ts.Run("save x");
    EXPECT_EQ(Last(),
              "EPCMD90:  SAVE does not take parameters. Use SAVEAS to save under new name.");
}

TEST_F(EditCmdTest, SaveOfAnUnmodifiedTaskIsIgnored) {
    Make({"a"});
    // A new task counts as unmodified, so without an operand SAVE gets as far as that second check
    // and writes nothing.
    ts.Run("SAVE");
    EXPECT_EQ(Last(), "FILE91:  File not modified since last SAVE, command ignored.");
}

// ---- selection checks --------------------------------------------------------------------------

TEST_F(EditCmdTest, CopyCutDeleteWithoutSelectionOnTheCommandLine) {
    struct Case {
        const char* edition;
        const char* command;
        const char* message;
    } cases[] = {
        {"Lumira", "COPY", "EPCMD45:  No selection"},
        {"Lumira", "CUT", "EPCMD50:  No selection"},
        {"Lumira", "DELETE", "EPCMD55:  No selection"},
        {"Tolmar", "COPY", "EPCMD35:  No selection"},
        {"Tolmar", "CUT", "EPCMD40:  No selection"},
        {"Tolmar", "DELETE", "EPCMD45:  No selection"},
    };
    // One task serves all the rows, since none of the commands may change it. Nothing places the
    // cursor on a data line, so each command finds neither a selection nor a line.
    Make({"a", "b"});
    for (const Case& c : cases) {
        s()->edition = c.edition;
        ts.ClearMessages();
        ts.Run(c.command);
        EXPECT_EQ(Last(), c.message) << c.edition << " " << c.command;
    }
    // Two data lines plus the top and bottom lines make 4, so neither CUT nor DELETE took anything
    // away.
    EXPECT_EQ(task->lineCount, 4);
}

TEST_F(EditCmdTest, CopyWithTheCursorOnADataLineGoesToTheCopy) {
    Lumira();
    Make({"a", "b"});
    // Row 1 of the window is the top line, so row 2 is the first data line. What COPY does from
    // there is not checked, just that it no longer stops for want of a selection.
    task->cursorRow = 2;
    ts.Run("COPY");
    EXPECT_FALSE(Shown("No selection"));
}

TEST_F(EditCmdTest, DeleteWithOperandsDeletesLines) {
    Make({"a", "b", "c"});
    // An operand names the lines itself, so the selection that a bare DELETE asks for is not
    // needed.
    ts.Run("DELETE ALL");
    EXPECT_EQ(TaskGetDataLineCount(task), 0);
    EXPECT_FALSE(Shown("No selection"));
}

// ---- the common tail ---------------------------------------------------------------------------

int g_chunks = 0;
// Chunks the reader still has to give. These counters outlive a case, so a case sets the ones it
// depends on before it installs the reader.
int g_chunksLeft = 0;
// Runs on across chunks so that each record's text is different; a case that compares texts sets
// it back to 0.
int g_records = 0;

// A file read 200 records at a time.
int CountingChunkReader(Task* task) {
    // Counted before the check for an empty supply, so a call after the end of the file counts as
    // well.
    ++g_chunks;
    if (g_chunksLeft == 0) return 0;
    for (int i = 0; i < 200; ++i) {
        std::string text = "record " + std::to_string(++g_records);
        // Before task->last, the bottom line, which keeps the records in order and the bottom line
        // at the end.
        TaskLineLinkBefore(task, task->last, LineNew(task, LineKind::DATA, text));
    }
    // The new lines carry no numbers of their own; the caller has to number them, which the case
    // below checks on its last line.
    task->renumberNeeded = true;
    // 1 while more is left. With 3 chunks the calls return 1, 1 and 0, and later calls 0.
    return --g_chunksLeft > 0 ? 1 : 0;
}

TEST_F(EditCmdTest, EveryCommandOnAPartlyReadFileReadsExactlyOneMoreChunk) {
    Lumira();
    Make({"a"});
    g_chunks = 0;
    g_chunksLeft = 3;
    s()->edit.files.loadChunk = CountingChunkReader;
    // The kinds of command are mixed on purpose: a refused one such as NUMBER BAD must read its
    // chunk too. The fourth command finds the supply empty, yet the reader is still called.
    const char* commands[] = {"CAPS ON", "FINDHK", "NUMBER BAD", "SHOWEOL"};
    int n = 0;
    for (const char* c : commands) {
        ts.Run(c);
        ++n;
        EXPECT_EQ(g_chunks, n) << c;
    }
    // Three chunks of 200 records came in, numbered after the first line.
    EXPECT_EQ(TaskGetDataLineCount(task), 601);
    // 1 line from Make and 3 * 200 records make 601, and the last one's number shows that the
    // renumbering ran.
    EXPECT_EQ(TaskGetDataLine(task, 601)->number, 601);
    // Two commands on one line count as two, so the reader is called once for each and not once
    // per line typed.
    ts.Run("CAPS OFF; FINDHK");
    EXPECT_EQ(g_chunks, n + 2);
}

TEST_F(EditCmdTest, LinesReadIntoAnEmptyWindowAreShown) {
    Make({});
    // The case above leaves g_records at 600, so without this the first line read would be "record
    // 601".
    g_chunks = g_records = 0;
    g_chunksLeft = 1;
    s()->edit.files.loadChunk = CountingChunkReader;
    ts.Run("FINDHK");
    // Row 2 was the bottom line of the empty file until the chunk came in. The window must be
    // built again in the same command, with no repaint left pending.
    EXPECT_EQ(LineView(TaskGetFrameLine(task, 2)), "record 1");
    EXPECT_FALSE(task->repaintNeeded);
}

// ---- switches ----------------------------------------------------------------------------------

TEST_F(EditCmdTest, HideTakesXOrExAndOnlyHides) {
    Make({"a"});
    ts.Run("HIDE");
    EXPECT_EQ(Last(), "EPCMD58:  HIDE requires one parameter:  P1 = X or EX");
    // OFF is refused with another message than a missing operand, and hiding stays as it was.
    ts.Run("HIDE OFF");
    EXPECT_EQ(Last(), "EPCMD57:  Valid parameter for HIDE is X or EX");
    EXPECT_FALSE(task->hideExcluded);
    ts.Run("hide x");
    EXPECT_TRUE(task->hideExcluded);
    // A second HIDE leaves it on, so the command is not a switch.
    ts.Run("HIDE EX");
    EXPECT_TRUE(task->hideExcluded);
}

TEST_F(EditCmdTest, HexSwitchesOnlyWithoutOperand) {
    Make({"ab", "cd"});
    ts.Run("HEX");
    EXPECT_TRUE(task->hexView);
    // Each line takes three rows in hex view, so row 2 now holds the first hex row in place of the
    // line's text.
    EXPECT_EQ(task->hexRowsPerLine, 3);
    EXPECT_EQ(TaskGetFrameLine(task, 2)->kind, LineKind::HEXROW1);
    ts.Run("HEX");
    EXPECT_FALSE(task->hexView);
    // Hex was off here, so ON alone turns it on.
    ts.Run("HEX on");
    EXPECT_TRUE(task->hexView);
    // A word that is not ON ends with hex off, and is not refused as RULER and SHOWEOL refuse
    // theirs.
    ts.Run("HEX maybe");
    EXPECT_FALSE(task->hexView);
    // Back to two data lines and the two end lines; hex rows left behind would raise the count.
    EXPECT_EQ(task->lineCount, 4);
    EXPECT_EQ(LineView(TaskGetFrameLine(task, 2)), "ab");
}

TEST_F(EditCmdTest, RulerShowEolAndFindHighlight) {
    Lumira();
    Make({"a"});
    ts.Run("RULER");
    EXPECT_TRUE(task->rulerOn);
    EXPECT_TRUE(task->fieldbarShown);
    // Run while the ruler is on: with ON the state is set and not switched, so it must stay on.
    ts.Run("RULER on");
    EXPECT_TRUE(task->rulerOn);
    ts.Run("RULER OFF");
    EXPECT_FALSE(task->fieldbarShown);
    // A refused word must not switch either, so the ruler stays off.
    ts.Run("RULER twice");
    EXPECT_EQ(Last(), "EPCMD95:  RULER has one optional parameter:  P1 = ON | OFF");
    EXPECT_FALSE(task->rulerOn);

    ts.Run("SHOWEOL");
    EXPECT_TRUE(task->showEol);
    ts.Run("SHOWEOL off");
    EXPECT_FALSE(task->showEol);
    ts.Run("SHOWEOL 1");
    EXPECT_EQ(Last(), "EPCMD105:  SHOWEOL parameter must be ON or OFF");

    // FINDHK is run twice without an operand, once for each direction of its switch.
    ts.Run("FINDHK");
    EXPECT_TRUE(task->findHighlightKeep);
    ts.Run("FINDHK");
    EXPECT_FALSE(task->findHighlightKeep);
}

TEST_F(EditCmdTest, TabsPointsToTheProfile) {
    Make({"a"});
    // Even well-formed tab stops get the same answer, because the stops belong to the file
    // profile.
    ts.Run("TABS 8 16");
    EXPECT_EQ(Last(),
              "EPCMD100:  Edit does not support the TABS primary command.\n\nUse PROFILE "
              "command to view current file profile (see field 'TabKeyStopsAt').");
}

// ---- INSERTLINE, LABELS, PROFILE, HELP ---------------------------------------------------------

TEST_F(EditCmdTest, InsertLineNeedsANumberAndData) {
    Lumira();
    std::vector<std::string> lines;
    for (int i = 1; i <= 30; ++i) lines.push_back("line " + std::to_string(i));
    Make(lines);
    ts.Run("INSERTLINE abc");
    EXPECT_EQ(ts.Messages(), std::vector<std::string>{"EPCMD60:  INSERTLINE requires two "
                                                      "parameters:  P1 = line-number,  P2 = "
                                                      "line-data"});
    // "abc" is no line number, so the command stops before it moves the window.
    EXPECT_EQ(LineView(TaskGetTopLine(task)), "*** Top of File ***");
    ts.Run("INSERTLINE 10");
    EXPECT_EQ(LineView(TaskGetTopLine(task)), "line 10");
    EXPECT_EQ(ts.Messages().size(), 2u);
    EXPECT_NE(Last().find("EPCMD60"), std::string::npos);
}

TEST_F(EditCmdTest, LabelsWithoutKnownOperandDoesNothing) {
    Make({"a"});
    // Neither form may say anything, so an unknown operand is ignored and not reported.
    ts.Run("LABELS");
    ts.Run("LABELS whatever");
    EXPECT_TRUE(ts.Messages().empty());
}

TEST_F(EditCmdTest, ProfileSaysItIsInUseThenOpensItsDialog) {
    Lumira();
    Make({"a"});
    ts.Run("PROFILE");
    // ASSERT, as the lines below index both messages. The harness records an opened dialog as a
    // message "DIALOG name", so the order of the notice and the dialog can be checked.
    ASSERT_EQ(ts.Messages().size(), 2u);
    EXPECT_EQ(ts.Messages()[0],
              "EPCMD90:  You can not modify File Profile 'TEST' while it is in use.");
    EXPECT_EQ(ts.Messages()[1], "DIALOG FPRECFMV");
}

TEST_F(EditCmdTest, HelpWithoutOperandOpensTheEditHelpChooser) {
    Make({"a"});
    ts.Run("HELP");
    EXPECT_EQ(Last(), "DIALOG HELPEDIT");
}

// ---- COLORMAP and colouring --------------------------------------------------------------------

const char kCmdClr[] =
    "COLOR_DELIMITERS ( ) ,\n"
    "COLOR_BLANK_IS_DELIMITER YES\n"
    "COLOR_BEGEND 4,3,/*,*/\n"
    "COLOR_WORD_SET 10,3\n"
    "COLOR_WORD IF THEN\n";

constexpr uint8_t kCmdPlain = 0x03;  // EDIT TEXT: black on white
// From COLOR_WORD_SET 10,3: the first number goes to the high four bits and the second to the low
// ones, 10 * 16 + 3 = 0xA3. COLOR_BEGEND 4,3 gives kCmdSpan, 0x43, in the same way.
constexpr uint8_t kCmdWord = 0xA3;
constexpr uint8_t kCmdSpan = 0x43;

// One byte for each character of the line, or an empty vector when the line has no colour buffer,
// so both states can be compared with ==.
std::vector<uint8_t> Colors(const LineRecord* l) {
    return LineColorBuf(l) ? std::vector<uint8_t>(LineColorBuf(l), LineColorBuf(l) + l->length)
                           : std::vector<uint8_t>();
}

TEST_F(EditCmdTest, ColormapColoursEveryLineAndSavesTheType) {
    ts.WriteFile("rw/System/tester/TEST.clr", kCmdClr);
    // The words are typed small while the definition has them in capitals, so the match must
    // ignore case.
    Make({"if (a) then b", "x /* open", "still inside", "done */ if"});
    ts.Run("COLORMAP test");
    EXPECT_TRUE(ts.Messages().empty());
    EXPECT_TRUE(ProfileHas("Color=TEST")) << ProfileFile();
    std::vector<uint8_t> want(13, kCmdPlain);
    // In "if (a) then b" the word "if" is at 0 and 1 and "then" at 7 to 10; the brackets, blanks
    // and other letters stay plain.
    for (int i : {0, 1, 7, 8, 9, 10}) want[static_cast<size_t>(i)] = kCmdWord;
    EXPECT_EQ(Colors(TaskGetDataLine(task, 1)), want);
    // The span opened on line 2 colours line 3 whole and line 4 up to its end text.
    EXPECT_EQ(Colors(TaskGetDataLine(task, 3)), std::vector<uint8_t>(12, kCmdSpan));
    std::vector<uint8_t> last(10, kCmdSpan);
    last[7] = kCmdPlain;
    last[8] = kCmdWord;
    last[9] = kCmdWord;
    EXPECT_EQ(Colors(TaskGetDataLine(task, 4)), last);
}

TEST_F(EditCmdTest, ColormapWithABadNameKeepsTheColouring) {
    ts.WriteFile("rw/System/tester/TEST.clr", kCmdClr);
    Make({"if"});
    // Sets the good state that every refused command below must leave alone: colours on the line,
    // the name in the file and the flag in the task.
    ts.Run("COLORMAP TEST");
    std::string saved = ProfileFile();
    struct Case {
        const char* command;
        const char* message;
    } cases[] = {
        {"COLORMAP LONGNAME", "EPCMD25:  COLORMAP name too long."},
        {"COLORMAP NOSUCH", "EDITCMD10:  Colorization type 'NOSUCH' not found."},
        {"COLORMAP ../TEST", ""},
        {"COLORMAP", "EPCMD30:  COLORMAP requires one parameter:  P1 = colorization-type"},
    };
    for (const Case& c : cases) {
        ts.ClearMessages();
        ts.Run(c.command);
        // The row with "" stands for the name with a path in it, whose message is checked by its
        // code alone.
        if (*c.message)
            EXPECT_EQ(Last(), c.message) << c.command;
        else
            EXPECT_NE(Last().find("CLRSPEC55"), std::string::npos) << Last();
        // Checked after each command, since dropping the old definition before the new one is
        // found would lose the colours.
        EXPECT_EQ(Colors(TaskGetDataLine(task, 1)), (std::vector<uint8_t>{kCmdWord, kCmdWord}))
            << c.command;
        EXPECT_EQ(ProfileFile(), saved) << c.command;
        EXPECT_TRUE(task->prof.hasColorization);
    }
}

TEST_F(EditCmdTest, ColormapNoneDropsTheColoursAndIsSaved) {
    ts.WriteFile("rw/System/tester/TEST.clr", kCmdClr);
    // TEST.clr has to be written before Make, as attaching the profile loads the definition that
    // Color names.
    Make({"if"}, std::string(kProfile80) + "Color=TEST\n");
    ASSERT_TRUE(TaskClrDef(task));  // the profile's Color loaded its definition
    // Colours the line first, so that the null buffer after COLORMAP NONE means the colours were
    // dropped and had not simply been missing.
    ts.Run("RECOLOR");
    EXPECT_EQ(Colors(TaskGetDataLine(task, 1)), (std::vector<uint8_t>{kCmdWord, kCmdWord}));
    ts.Run("COLORMAP none");
    EXPECT_EQ(LineColorBuf(TaskGetDataLine(task, 1)), nullptr);
    EXPECT_FALSE(task->prof.hasColorization);
    EXPECT_TRUE(ProfileHas("Color=NONE")) << ProfileFile();
}

// ---- ENCRYPT, DECRYPT --------------------------------------------------------------------------

TEST_F(EditCmdTest, EncryptChecksEveryConditionBeforeItRegisters) {
    Lumira();
    struct Case {
        const char* profile;
        char mode;
        const char* message;
    } cases[] = {
        {"Recfm=VARIABLE\nMaxRecLen=80\nNumberType=COBOL\n", 'E',
         "ENCRYPT not allowed on file that has line numbering."},
        {"Recfm=VARIABLE\nMaxRecLen=80\nCharsetFile=EBCDIC\n", 'E',
         "ENCRYPT not allowed on EBCDIC coded file."},
        {"Recfm=FIXED\nMaxRecLen=80\n", 'E',
         "ENCRYPT not allowed on files with file format:  FIXED"},
        {"Recfm=VARIABLE\nMaxRecLen=59\n", 'E',
         "File Profile(TEST)  MaxRecordLength(59) too short for encryption."},
        {kProfile80, 'B', "Not allowed to encrypt file in BROWSE mode."},
        {kProfile80, 'V', "ENCRYPT not allowed in BROWSE or VIEW mode."},
    };
    // Make gives the task this same path, so a key registered for the task would be found under
    // it.
    std::string path = ts.WriteFile("src/prog.txt", "a\n");
    for (const Case& c : cases) {
        // Each row breaks one condition and meets the others, so its message tells which check
        // refused. The record length of 59 is refused, while the 80 of kProfile80 is accepted in
        // the next case.
        Make({"a"}, c.profile, c.mode);
        ts.Run("ENCRYPT");
        // The whole list is compared: one refusal gives one message, and no later check adds its
        // own.
        EXPECT_EQ(ts.Messages(), std::vector<std::string>{c.message}) << c.message;
        EXPECT_EQ(CryptKeyFind(s(), path), nullptr);
        EXPECT_FALSE(task->modified);
        Drop();
    }
}

TEST_F(EditCmdTest, EncryptRegistersAKeyThatNoMessageShows) {
    Lumira();
    std::string path = ts.WriteFile("src/prog.txt", "a\n");
    Make({"a"});
    ts.Run("ENCRYPT");
    const CryptKey* key = CryptKeyFind(s(), path);
    ASSERT_NE(key, nullptr);
    // The key is read as text up to its ending zero character.
    std::string k(key->key.data());
    EXPECT_EQ(k.size(), 16u);
    // Characters that are easily mistaken for one another are left out, as the key may have to be
    // typed for DECRYPT.
    EXPECT_EQ(k.find_first_of("0IOlo"), std::string::npos);
    // The text has not changed, but the task must count as modified so that the exit from Edit,
    // which does the encrypting, writes the file.
    EXPECT_TRUE(task->modified);
    // The registration says so, then the command; neither repeats the key.
    ASSERT_EQ(ts.Messages().size(), 2u);
    EXPECT_NE(Last().find("File will be encrypted on exit from Edit."), std::string::npos);
    for (const std::string& m : ts.Messages()) EXPECT_EQ(m.find(k), std::string::npos);

    ts.Run("ENCRYPT");
    EXPECT_EQ(Last(), "Key is already registered for this file.");
    // SAVE and SAVEAS are both refused while a key is registered, although the task is modified.
    ts.Run("SAVE");
    EXPECT_EQ(Last(),
              "Not allowed to SAVE encrypted file.\n\nModified file is saved on exit from Edit.");
    ts.Run("SAVEAS other.txt");
    EXPECT_EQ(Last(),
              "Not allowed to SAVEAS encrypted file.\n\nModified file is saved on exit from Edit.");
    // DECRYPT meets the registered key as well and is refused before the key it was given is used.
    ts.Run("DECRYPT ABCDEFGHJKLMNPQR");
    EXPECT_EQ(Last(), "Key is already registered for this file.");
}

TEST_F(EditCmdTest, DecryptThatFailsTakesTheKeyBack) {
    Lumira();
    std::string path = ts.WriteFile("src/prog.txt", "a\n");
    Make({"a"});
    // The file holds plain text, so decrypting it fails. A key left registered would block the
    // next ENCRYPT or DECRYPT of this file.
    ts.Run("DECRYPT ABCDEFGHJKLMNPQR");
    EXPECT_EQ(CryptKeyFind(s(), path), nullptr);
}

TEST_F(EditCmdTest, TheTolmarEditionHasNoEncryption) {
    Make({"a"});
    ts.Run("ENCRYPT");
    // The search is for small letters, so a message that repeats the typed ENCRYPT still passes,
    // while one from the encryption checks that speaks of it in small letters does not.
    EXPECT_EQ(Last().find("encrypt"), std::string::npos);
}

}  // namespace
