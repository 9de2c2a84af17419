// Line commands as a user types them: texts put over the line-number area of lines of a task held
// in memory, then one Enter (LineCmdProcess); checked by the lines, the rows and the messages.
#include "core/edit/linecmd.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "core/edit/exclude.h"
#include "core/edit/linecmd_dispatch.h"
#include "core/edit/taskprofile.h"
#include "core/edit/undo.h"
#include "core/profiles/profile.h"
#include "core/session/frame.h"
#include "core/session/var.h"
#include "platform/ui/headless/headless.h"
#include "tests/support/edit_fixture.h"

namespace {

// Types line commands into lines of a task in memory, presses Enter and compares the lines, the
// cursor, the pending commands and the messages. Typing takes two steps in a fixed order:
// LineCmdFieldSet writes the text into the field, then TaskLineCmdAdd enters the line for the next
// run. Enter hands all entered lines to LineCmdProcess at once, so commands typed together can
// pair up or conflict. What stays incomplete waits in the fields and in task->blocks for a later
// Enter, and many tests press Enter several times for that reason. SeqNumberTest adds records with
// sequence numbers on top of this.
class LineCmdTest : public EditTest {
   protected:
    // Messages, cursor moves and some IDs differ by edition, so a known one is set here; tests of
    // the other edition change it themselves.
    void SetUp() override { s()->edition = "Lumira"; }

    // Types a command over the n-th data line (0: the Top of File line, -1: the Bottom of File).
    void Type(int n, const char* text) { TypeOn(Line(n), text); }
    // Takes the record itself, so it also reaches exclude markers and COLS lines, which the
    // numbering of data lines passes over.
    void TypeOn(LineRecord* line, const char* text) {
        LineCmdFieldSet(task, line, text);
        TaskLineCmdAdd(task, line);
    }
    // Numbers are looked up at the moment of the call, so after a delete or an insert the same n
    // means another record.
    LineRecord* Line(int n) {
        if (n == 0) return task->first;
        if (n < 0) return task->last;
        return DataLine(n);
    }
    int Enter() { return LineCmdProcess(task); }
    // Types each (line, text) and presses Enter once.
    int Enter(const std::vector<std::pair<int, const char*>>& typed) {
        for (const auto& [n, text] : typed) Type(n, text);
        return Enter();
    }
    // The field is padded with blanks; they are cut off so that a cleared field compares equal to
    // "".
    std::string Field(LineRecord* line) {
        std::string f = LineGetLineCmd(line);
        while (!f.empty() && f.back() == ' ') f.pop_back();
        return f;
    }
    // The DATA lines that are shown (hidden ones left out).
    std::vector<std::string> Shown() const {
        std::vector<std::string> v;
        for (LineRecord* l = task->first; l; l = l->next)
            if (l->kind == LineKind::DATA && l->visible) v.emplace_back(LineView(l));
        return v;
    }
    static std::vector<std::string> Without(std::vector<std::string> v, std::vector<int> gone) {
        // Erases from the back so that positions still to come do not shift: for {3, 5} index 4
        // goes first, then index 2. The numbers must therefore be in ascending order.
        for (auto it = gone.rbegin(); it != gone.rend(); ++it) v.erase(v.begin() + (*it - 1));
        return v;
    }
    static std::string Msg(const char* id, const std::string& text) {
        return std::string(id) + ":  " + text;
    }
};

// ---- parsing, the table, the order of one Enter ----

struct TypedCase {
    const char* name;
    // Line numbers as Line() takes them: 0 is the Top of File line and -1 the Bottom of File.
    std::vector<std::pair<int, const char*>> typed;
    std::vector<int> deleted;  // data lines gone afterwards (1-based, of Numbered(10))
    // The complete list in order, so an extra message fails a case just as a missing one does.
    std::vector<std::string> messages;
};

TEST_F(LineCmdTest, TypedCommandsGiveLinesAndMessages) {
    const TypedCase cases[] = {
        {"count before the verb",
         {{4, "5D"}},
         {},
         {Msg("LCMD5", "Correct format for line command:  VERBnnn")}},
        {"count too large",
         {{4, "D100000"}},
         {},
         {Msg("LCMD5", "Invalid line command repeat count")}},
        {"largest count", {{4, "D99999"}}, {4, 5, 6, 7, 8, 9, 10}, {}},
        {"unknown verb",
         {{2, "QQ"}, {5, "D"}},
         {},
         {Msg("LCMD5", "'QQ' is not a valid line command.")}},
        {"lower case verb", {{3, "d2"}}, {3, 4}, {}},
        {"leading blanks", {{3, "  D"}}, {3}, {}},
        {"text after the count", {{3, "D2x"}}, {3, 4}, {}},
        {"delete with count", {{2, "D3"}}, {2, 3, 4}, {}},
        {"block delete", {{7, "DD"}, {3, "DD"}}, {3, 4, 5, 6, 7}, {}},
        {"third CC",
         {{2, "CC"}, {4, "CC"}, {6, "CC"}},
         {},
         {Msg("LCMDDISP110",
              "CC line block already pending, do RESET or clear one of the CC line commands.")}},
        {"single in a pending block",
         {{2, "DD"}, {4, "D"}},
         {},
         {Msg(
             "LCMDDISP95",
             "Line command 'D' on line 4 conflicts with line command 'DD' on line 2.\n\nManually "
             "alter line command to clear conflict or use RESET to clear pending line commands.")}},
        {"delete on Top of File",
         {{0, "D"}},
         {},
         {Msg("LCMDDISP5", "'D' not allowed on TOF Line..")}},
        {"copy on Bottom of File",
         {{-1, "C"}},
         {},
         {Msg("LCMDDISP5", "'C' not allowed on BOF Line..")}},
        {"label with Z",
         {{2, ".ZAP"}},
         {},
         {Msg("LCMDDISP10",
              "Label name must be a-z/A-Z chars, Z not allowed as first character.")}},
        {"F off a marker",
         {{2, "F"}},
         {},
         {Msg("LCMDDISP20", "FIRST only allowed on excluded line.")}},
        {"L off a marker",
         {{2, "L"}},
         {},
         {Msg("LCMDDISP30", "LAST only allowed on excluded line.")}},
        {"S off a marker",
         {{2, "S"}},
         {},
         {Msg("LCMDDISP40", "S line command only allowed on exclude line.")}},
        {"TF on Bottom of File",
         {{-1, "TF"}},
         {},
         {Msg("LCMDDISP5", "'TF' not allowed on BOF Line..")}},
    };
    for (const TypedCase& c : cases) {
        // A fresh task for each case, since several leave a DD or CC pending that would otherwise
        // meet the commands of the next one.
        Make(Numbered(10));
        ts.ClearMessages();
        Enter(c.typed);
        EXPECT_EQ(Data(), Without(Numbered(10), c.deleted)) << c.name;
        EXPECT_EQ(ts.Messages(), c.messages) << c.name;
    }
}

TEST_F(LineCmdTest, DeleteInsideAWaitingMoveBlockConflicts) {
    Make(Numbered(10));
    Enter({{3, "MM"}, {5, "MM"}});
    Enter({{4, "D"}});
    EXPECT_EQ(Data(), Numbered(10));
    EXPECT_EQ(
        ts.Messages(),
        std::vector<std::string>{Msg(
            "LCMDDISP95",
            "Line command 'D' on line 4 conflicts with line command 'MM' on line 3.\n\nManually "
            "alter line command to clear conflict or use RESET to clear pending line commands.")});
    // The cursor goes to the refused command, where the user can alter it.
    EXPECT_EQ(TaskGetCursorLine(task), DataLine(4));
    EXPECT_TRUE(TaskHasLineCmds(task));  // the refused D stays typed for the next Enter
}

TEST_F(LineCmdTest, BadVerbStopsTheRunAndLeavesTheOthersPending) {
    Make(Numbered(10));
    EXPECT_EQ(Enter({{2, "QQ"}, {5, "D"}}), -1);
    EXPECT_EQ(Data(), Numbered(10));
    EXPECT_TRUE(TaskHasLineCmds(task));
    EXPECT_NE(TaskLineCmdFind(task, DataLine(5)), nullptr);
    EXPECT_EQ(TaskLineCmdFind(task, DataLine(2)), nullptr);  // the bad one's entry is gone
    EXPECT_EQ(Field(DataLine(5)), "D");
    EXPECT_EQ(TaskGetCursorLine(task), DataLine(2));
    // The next Enter runs the D that waited.
    LineCmdFieldSet(task, DataLine(2), "");
    EXPECT_EQ(Enter(), 0);
    EXPECT_EQ(Data(), Without(Numbered(10), {5}));
    EXPECT_FALSE(TaskHasLineCmds(task));
}

TEST_F(LineCmdTest, ExcludesRunAfterEverythingElse) {
    Make(Numbered(10));
    // The excludes are listed before the delete and still run after it.
    Enter({{3, "X"}, {8, "X"}, {5, "D"}});
    EXPECT_EQ(Data(), Without(Numbered(10), {5}));
    EXPECT_EQ(Shown(), Without(Numbered(10), {3, 5, 8}));
    // D3 counts shown lines: had the X on line 6 run first, it would have reached line 8.
    Make(Numbered(10));
    Enter({{6, "X"}, {5, "D3"}});
    EXPECT_EQ(Data(), Without(Numbered(10), {5, 6, 7}));
    EXPECT_EQ(Shown(), Data());
}

TEST_F(LineCmdTest, BrowseRefusesChangesAndRunsTheRest) {
    // The 'B' opens the task in browse mode. An exclude changes the display and not the data, so
    // it still runs there.
    Make(Numbered(10), 20, 80, 'B');
    Enter({{2, "D"}, {5, "X"}});
    EXPECT_EQ(ts.Messages(),
              std::vector<std::string>{Msg("LCMD10", "In BROWSE, 'D' line command not allowed")});
    EXPECT_EQ(Data(), Numbered(10));
    EXPECT_EQ(Shown(), Without(Numbered(10), {5}));
    // A command refused in browse is wiped from its field and does not wait for the next Enter,
    // unlike the D that conflicts with an MM block.
    EXPECT_EQ(Field(DataLine(2)), "");
    EXPECT_FALSE(TaskHasLineCmds(task));
}

TEST_F(LineCmdTest, SelectionMadeByZIgnoresLaterCommands) {
    Make(Numbered(10));
    Enter({{2, "Z2"}, {6, "D"}});
    EXPECT_EQ(ts.Messages(),
              std::vector<std::string>{
                  Msg("LCMD20", "All line commands entered after Z or ZZ will be ignored.")});
    EXPECT_EQ(Data(), Numbered(10));
    EXPECT_EQ(TaskGetSelMode(task), SEL_WHOLELINE);
    EXPECT_EQ(TaskGetSelStartLine(task), DataLine(2));
    EXPECT_EQ(TaskGetSelEndLine(task), DataLine(4));
    EXPECT_EQ(LineGetSelStart(DataLine(3)), 1);
    // The ignored D is cleared as well, so it cannot run at a later Enter.
    EXPECT_EQ(Field(DataLine(6)), "");
}

// ---- copy, move, destinations ----

TEST_F(LineCmdTest, CopyAndMoveToTheirDestinations) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, const char*>> typed;
        std::vector<std::string> lines;
        std::vector<std::string> messages;
    };
    // A3 repeats the source three times at its destination. The spot right before a block is a
    // valid destination for CC but not for MM, which would move onto itself. A destination inside
    // its own source block conflicts, whatever the order of typing.
    const Case cases[] = {
        {"C after",
         {{2, "C"}, {4, "A"}},
         {"line 1", "line 2", "line 3", "line 4", "line 2", "line 5"},
         {}},
        {"CC before",
         {{1, "CC"}, {2, "CC"}, {5, "B"}},
         {"line 1", "line 2", "line 3", "line 4", "line 1", "line 2", "line 5"},
         {}},
        {"C with A3",
         {{5, "C"}, {1, "A3"}},
         {"line 1", "line 5", "line 5", "line 5", "line 2", "line 3", "line 4", "line 5"},
         {}},
        {"M after", {{1, "M"}, {3, "A"}}, {"line 2", "line 3", "line 1", "line 4", "line 5"}, {}},
        {"MM before",
         {{4, "MM"}, {5, "MM"}, {1, "B"}},
         {"line 4", "line 5", "line 1", "line 2", "line 3"},
         {}},
        {"A on line before CC",
         {{2, "A"}, {3, "CC"}, {4, "CC"}},
         {"line 1", "line 2", "line 3", "line 4", "line 3", "line 4", "line 5"},
         {}},
        {"A on line before MM",
         {{2, "A"}, {3, "MM"}, {4, "MM"}},
         {"line 1", "line 2", "line 3", "line 4", "line 5"},
         {Msg("TASKBLK20", "M/MM invalid destination.")}},
        {"CC around a B typed with it",
         {{2, "CC"}, {4, "CC"}, {3, "B"}},
         {"line 1", "line 2", "line 3", "line 4", "line 5"},
         {Msg(
             "LCMDDISP95",
             "Line command 'CC' on line 2 conflicts with line command 'B' on line 3.\n\nManually "
             "alter line command to clear conflict or use RESET to clear pending line commands.")}},
        {"A on Bottom of File",
         {{-1, "A"}, {1, "C"}},
         {"line 1", "line 2", "line 3", "line 4", "line 5", "line 1"},
         {}},
        {"A on Top of File",
         {{0, "A"}, {3, "C"}},
         {"line 3", "line 1", "line 2", "line 3", "line 4", "line 5"},
         {}},
        {"second destination",
         {{2, "A"}, {4, "B"}},
         {"line 1", "line 2", "line 3", "line 4", "line 5"},
         {Msg(
             "LCMDDISP95",
             "Line command 'B' on line 4 conflicts with line command 'A' on line 2.\n\nManually "
             "alter line command to clear conflict or use RESET to clear pending line commands.")}},
    };
    for (const Case& c : cases) {
        Make(Numbered(5));
        ts.ClearMessages();
        Enter(c.typed);
        EXPECT_EQ(Data(), c.lines) << c.name;
        EXPECT_EQ(ts.Messages(), c.messages) << c.name;
    }
}

TEST_F(LineCmdTest, AMovedOffBottomOfFileRefusedWhenLineAboveHasACommand) {
    Make(Numbered(5));
    Enter({{5, "X"}, {-1, "A"}});
    EXPECT_EQ(ts.Messages(),
              std::vector<std::string>{Msg("LCMDDISP15", "A not allowed on BOF line.")});
}

TEST_F(LineCmdTest, BlockCompletesAcrossEnters) {
    Make(Numbered(6));
    // One CC has nothing to pair with, so it changes no line; its text stays in the field and the
    // block slot holds its line.
    Enter({{2, "CC"}});
    EXPECT_EQ(Data(), Numbered(6));
    EXPECT_EQ(Field(DataLine(2)), "CC");
    EXPECT_EQ(task->blocks[BLK_CC].first, DataLine(2));
    Enter({{3, "CC"}, {6, "A"}});
    EXPECT_EQ(Data(), (std::vector<std::string>{"line 1", "line 2", "line 3", "line 4", "line 5",
                                                "line 6", "line 2", "line 3"}));
    EXPECT_EQ(Field(DataLine(2)), "");
    // Completing the copy has to empty the slots as well as the fields, or the finished block
    // would conflict with later commands.
    EXPECT_FALSE(LineCmdSlotsPending(task));
}

TEST_F(LineCmdTest, KeepDestinationLeavesTheSourcePending) {
    Make(Numbered(5));
    Enter({{1, "MM"}, {2, "MM"}, {5, "AK"}});
    EXPECT_EQ(Data(), (std::vector<std::string>{"line 1", "line 2", "line 3", "line 4", "line 5",
                                                "line 1", "line 2"}));
    EXPECT_EQ(Field(DataLine(1)), "MM");
    EXPECT_TRUE(task->blocks[BLK_MM].second);
    Enter({{5, "B"}});  // a plain destination moves the block
    EXPECT_EQ(Data(), (std::vector<std::string>{"line 3", "line 4", "line 1", "line 2", "line 5",
                                                "line 1", "line 2"}));
    EXPECT_FALSE(task->blocks[BLK_MM].first);
}

TEST_F(LineCmdTest, MoveWithCountLeavesTheLabelOnTheFirstBlock) {
    Make(Numbered(4));
    LineLabelSet(DataLine(1), ".A");
    Enter({{1, "M"}, {3, "A3"}});
    EXPECT_EQ(Data(), (std::vector<std::string>{"line 2", "line 3", "line 1", "line 1", "line 1",
                                                "line 4"}));
    EXPECT_TRUE(LineLabelMatches(DataLine(3), ".A"));
    EXPECT_FALSE(LineHasLabel(DataLine(4)));
    EXPECT_FALSE(LineHasLabel(DataLine(5)));
}

TEST_F(LineCmdTest, CopyOfAnExcludedBlockKeepsItHidden) {
    Make(Numbered(20));
    Enter({{11, "XX"}, {14, "XX"}});
    LineRecord* marker = DataLine(10)->next;
    ASSERT_EQ(marker->kind, LineKind::EXCLUDED);
    Type(10, "CC");
    TypeOn(marker, "CC");
    Type(20, "A");
    Enter();
    std::vector<std::string> want = Numbered(20);
    for (int i = 10; i <= 14; ++i) want.push_back("line " + std::to_string(i));
    EXPECT_EQ(Data(), want);
    // The copies of lines 11-14 stay hidden under a copied marker.
    LineRecord* copy10 = DataLine(21);
    ASSERT_EQ(copy10->next->kind, LineKind::EXCLUDED);
    for (int n = 22; n <= 25; ++n) EXPECT_FALSE(DataLine(n)->visible) << n;
}

TEST_F(LineCmdTest, OverlayCyclesItsSourceAndKeepsDifferentCharacters) {
    Make({"ab", "  cd", "x", "", "", "", "", ""});
    Enter({{1, "CC"}, {2, "CC"}, {4, "OO"}, {8, "OO"}});
    EXPECT_EQ(Data(),
              (std::vector<std::string>{"ab", "  cd", "x", "ab", "  cd", "ab", "  cd", "ab"}));
    // An O target already holding other characters: they stay and M lines are not deleted.
    Make({"abc", "xyz"});
    // All three columns of the target are taken, so nothing of abc can be placed there, and
    // deleting the source would lose its text.
    Enter({{1, "M"}, {2, "O"}});
    EXPECT_EQ(Data(), (std::vector<std::string>{"abc", "xyz"}));
    EXPECT_EQ(ts.Messages(), std::vector<std::string>{
                                 Msg("LCMDDISP105", "O/OO incomplete, M/MM lines not deleted.")});
}

// ---- single-line operations ----

TEST_F(LineCmdTest, RepeatShiftCaseAndSpecialLines) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<std::pair<int, const char*>> typed;
        std::vector<std::string> after;
    };
    // Column shifts drop what passes the left edge: (3 on two blanks and abcdef also takes the a.
    // The data shift <2 takes blanks between the words instead, four becoming two. Of two block
    // amounts the larger counts, so ))3 with ))5 shifts by 5, and LCC pairs with LLC.
    const Case cases[] = {
        {"R3", {"a", "b"}, {{1, "R3"}}, {"a", "a", "a", "a", "b"}},
        {"RR with count",
         {"a", "b", "c"},
         {{1, "RR2"}, {2, "RR"}},
         {"a", "b", "a", "b", "a", "b", "c"}},
        {"column shift right", {"abcdef"}, {{1, ")2"}}, {"  abcdef"}},
        {"column shift left", {"  abcdef"}, {{1, "(3"}}, {"bcdef"}},
        {"block shift amounts take the larger",
         {"abc", "def"},
         {{1, "))3"}, {2, "))5"}},
         {"     abc", "     def"}},
        {"block shift default 2", {"abc", "def"}, {{1, "))"}, {2, "))"}}, {"  abc", "  def"}},
        {"upper case", {"abc", "Def"}, {{1, "UC2"}}, {"ABC", "DEF"}},
        {"lower case block", {"ABC", "X", "DEF"}, {{1, "LCC"}, {3, "LLC"}}, {"abc", "x", "def"}},
        {"data shift left", {"a    b"}, {{1, "<2"}}, {"a  b"}},
    };
    for (const Case& c : cases) {
        Make(c.lines);
        // An amount set in this variable could replace the default of 2 that the case of "))"
        // without a count expects.
        VarSet(s(), "ZEDIT.COLSHIFTAMOUNT", "");
        ts.ClearMessages();
        Enter(c.typed);
        EXPECT_EQ(Data(), c.after) << c.name;
        EXPECT_TRUE(ts.Messages().empty()) << c.name << ": " << ts.LastMessage();
    }
}

TEST_F(LineCmdTest, ColumnsRuler) {
    // A number begins in the column it names, so 10 covers columns 10 and 11. At width 40 the
    // second digit of 40 would not fit and a plain + ends the ruler; at 44 the number is written
    // out.
    EXPECT_EQ(ColsRulerText(s(), 40), "----+----10---+----20---+----30---+----+");
    EXPECT_EQ(ColsRulerText(s(), 44), "----+----10---+----20---+----30---+----40---");
    Make(Numbered(3));
    task->prof.maxRecLen = 40;
    Enter({{2, "COLS"}});
    LineRecord* cols = DataLine(2)->prev;
    ASSERT_EQ(cols->kind, LineKind::COLS);
    EXPECT_EQ(LineView(cols), "----+----10---+----20---+----30---+----+");
    EXPECT_EQ(TaskGetCursorLine(task), cols);
    // The ruler is a display line and not data, so showing it must not mark the file as changed.
    EXPECT_FALSE(task->modified);
    EXPECT_EQ(Field(DataLine(2)), "");
}

TEST_F(LineCmdTest, BoundsTabsAndMaskLines) {
    Make(Numbered(2));
    // Sets the width of the special lines to 12, which is why the expected texts below end in
    // blanks.
    task->prof.maxRecLen = 12;
    task->prof.boundsLeft = 2;
    task->prof.boundsRight = 10;
    FileProfile* fp = TaskProfile(task);
    // A tab stop of 0 is accepted but draws no mark; the stars stand at columns 4 and 8.
    ASSERT_EQ(FileProfileTabsAdd(fp, 0), 0);
    FileProfileTabsAdd(fp, 4);
    FileProfileTabsAdd(fp, 8);
    fp->MaskLine = "MASK";
    Enter({{1, "BNDS"}, {2, "TABS"}, {-1, "MASK"}});
    LineRecord* bnds = DataLine(1)->prev;
    LineRecord* tabs = DataLine(2)->prev;
    // Typed on Bottom of File, the mask line goes in front of it, so the end line stays the last
    // record.
    LineRecord* mask = task->last->prev;
    EXPECT_EQ(bnds->kind, LineKind::BNDS);
    EXPECT_EQ(LineView(bnds), " <       >  ");
    EXPECT_EQ(LineView(tabs), "   *   *    ");
    EXPECT_EQ(mask->kind, LineKind::MASK);
    EXPECT_EQ(LineView(mask), "MASK");
}

TEST_F(LineCmdTest, LabelsMoveToTheLineThatTakesThem) {
    Make(Numbered(5));
    Enter({{2, ".here"}});
    EXPECT_TRUE(LineLabelMatches(DataLine(2), ".HERE"));
    EXPECT_EQ(Field(DataLine(2)), "");
    Enter({{4, ".here2"}});  // the label stops at the first character that is not a letter
    EXPECT_FALSE(LineHasLabel(DataLine(2)));
    EXPECT_TRUE(LineLabelMatches(DataLine(4), ".HERE"));
    EXPECT_TRUE(task->labelsChanged);
}

TEST_F(LineCmdTest, InsertPutsEmptyLinesBelowAndAfterAnExcludedBlock) {
    Make(Numbered(6));
    Enter({{2, "I2"}});
    EXPECT_EQ(Data(), (std::vector<std::string>{"line 1", "line 2", "", "", "line 3", "line 4",
                                                "line 5", "line 6"}));
    // The cursor and insertFirst point to the same new line, and insertLast closes the run of
    // lines that I2 put in.
    EXPECT_EQ(TaskGetCursorLine(task), DataLine(3));
    EXPECT_EQ(task->insertFirst, DataLine(3));
    EXPECT_EQ(task->insertLast, DataLine(4));
    EXPECT_TRUE(DataLine(3)->inserted);

    Make(Numbered(6));
    Enter({{3, "XX"}, {4, "XX"}});
    Enter({{2, "I"}});
    EXPECT_EQ(Data(), (std::vector<std::string>{"line 1", "line 2", "line 3", "line 4", "",
                                                "line 5", "line 6"}));
}

TEST_F(LineCmdTest, InsertTypesTheMaskOverNewLines) {
    Make(Numbered(2));
    // Set in the file profile before Enter, because the new lines take their text from it when
    // they are made.
    TaskProfile(task)->MaskLine = "--";
    Enter({{1, "I2"}});
    EXPECT_EQ(Data(), (std::vector<std::string>{"line 1", "--", "--", "line 2"}));
}

TEST_F(LineCmdTest, FirstLastAndShowByIndent) {
    Make({"top", "a0", "    b4", "    c4", "        d8", "end"});
    Enter({{2, "XX"}, {5, "XX"}});
    LineRecord* marker = DataLine(1)->next;
    ASSERT_EQ(marker->kind, LineKind::EXCLUDED);
    // S2 shows the two hidden lines with the least indent, a0 at 0 and b4 at 4. c4 is indented
    // like b4, but the count is used up by the earlier line.
    TypeOn(marker, "S2");
    Enter();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"top", "a0", "    b4", "end"}));

    Make(Numbered(8));
    Enter({{2, "XX"}, {7, "XX"}});
    TypeOn(DataLine(1)->next, "F2");
    Enter();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"line 1", "line 2", "line 3", "line 8"}));
    LineRecord* m = DataLine(3)->next;
    ASSERT_EQ(m->kind, LineKind::EXCLUDED);
    TypeOn(m, "L");
    Enter();
    EXPECT_EQ(Shown(),
              (std::vector<std::string>{"line 1", "line 2", "line 3", "line 7", "line 8"}));
}

TEST_F(LineCmdTest, HexDisplayLines) {
    Make({"AB", "", "C"});
    Enter({{1, "HX"}});
    LineRecord* hi = DataLine(1)->next;
    ASSERT_EQ(hi->kind, LineKind::NOTE);
    EXPECT_TRUE(hi->hexHigh);
    // A and B are 41 and 42 in hex: the upper row holds the high digits 44 and the row below it
    // the low digits 12.
    EXPECT_EQ(LineView(hi), "44");
    EXPECT_EQ(LineView(hi->next), "12");
    // Twice on one line shows one pair; an empty line says so once.
    Enter({{1, "HXX"}, {2, "HXX"}});
    EXPECT_EQ(DataLine(1)->next->next->next, DataLine(2));
    EXPECT_EQ(ts.Messages(),
              std::vector<std::string>{Msg("HX02", "HX/HXX does not display on empty lines.")});
    EXPECT_FALSE(task->modified);
}

TEST_F(LineCmdTest, JoinAndSplit) {
    Make({"first", "second", "x"});
    Enter({{1, "TJ"}});
    EXPECT_EQ(Data(), (std::vector<std::string>{"first second", "x"}));

    Make({"  hello world", "x"});
    // Opens the right bound to the full record, so that the split column cannot be refused as out
    // of bounds.
    task->prof.boundsRight = task->prof.maxRecLen;
    TaskCursorToLine(task, DataLine(1));
    // Column 9 is the w: two blanks, hello in 3 to 7, a blank in 8. The second part takes over the
    // indent of two, and the blank before the split is not kept.
    Enter({{1, "TS9"}});
    EXPECT_EQ(Data(), (std::vector<std::string>{"  hello", "  world", "x"}));
    EXPECT_EQ(TaskGetCursorLine(task), DataLine(2));

    Make({"abc", "x"});
    task->prof.boundsRight = task->prof.maxRecLen;
    TaskCursorToLine(task, DataLine(1));
    ts.ClearMessages();
    // abc ends at column 3, so nothing stands at or after column 9 to go to a new line.
    Enter({{1, "TS9"}});
    EXPECT_EQ(ts.Messages(), std::vector<std::string>{Msg(
                                 "TASKLINE15", "No text right of SPLIT point, SPLIT ignored.")});
}

TEST_F(LineCmdTest, TextEntryWaitsForPendingCommands) {
    Make(Numbered(5));
    // The A has no source and stays pending, and text entry refuses to start while a command
    // waits.
    Enter({{2, "A"}, {4, "TE"}});
    EXPECT_EQ(ts.Messages(),
              std::vector<std::string>{
                  Msg("LCMDFNC10",
                      "Can not process line command 'TE' on line 4 when line command 'A' is "
                      "pending on line 2.\n\nUse RESET to clear pending line commands.")});
    Make(Numbered(5));
    ts.ClearMessages();
    Enter({{2, "TE"}});
    EXPECT_TRUE(ts.Messages().empty()) << ts.LastMessage();
    EXPECT_EQ(TaskGetTextEntryBound(task), 72);  // 80 columns less the 7 of the command area less 1
    EXPECT_EQ(Data(),
              (std::vector<std::string>{"line 1", "line 2", "", "line 3", "line 4", "line 5"}));
}

TEST_F(LineCmdTest, MakeDataAndItsRefusal) {
    Make(Numbered(2));
    Enter({{1, "COLS"}});
    LineRecord* cols = DataLine(1)->prev;
    TypeOn(cols, "MD");
    Enter();
    // The record is converted in place, so the pointer still holds and the count of data lines
    // rises from two to three.
    EXPECT_EQ(cols->kind, LineKind::DATA);
    EXPECT_TRUE(cols->wasCols);
    EXPECT_EQ(Data().size(), 3u);
    Enter({{2, "MD"}});
    EXPECT_EQ(ts.LastMessage(),
              Msg("TASKBLK5", "Only NOTE and COLS lines can be converted to data."));
}

// ---- pending report, marker rebuilds ----

TEST_F(LineCmdTest, PendingReportListsEveryIncompleteCommand) {
    Make(Numbered(12));
    EXPECT_EQ(LineCmdPendingReport(task), 0);
    Enter({{10, "CC"}});
    ts.ClearMessages();
    // Returns 1 when it has something to show and 0, as above, when nothing is pending.
    EXPECT_EQ(LineCmdPendingReport(task), 1);
    ASSERT_FALSE(HeadlessShownList().empty());
    EXPECT_EQ(HeadlessShownList().back().title, "Line Command Pending");
    EXPECT_EQ(HeadlessShownList().back().text,
              "'CC' on line 10 needs sister 'CC' to complete block\n");

    Enter({{2, "A"}, {6, "OO"}, {8, "OO"}});
    ts.ClearMessages();
    LineCmdPendingReport(task);
    EXPECT_EQ(HeadlessShownList().back().text,
              "'A' on line 2 needs 'C/CC' or 'M/MM' source to complete operation\n"
              "'CC' on line 10 needs sister 'CC' to complete block\n"
              "'OO' block on line 6 needs 'C/CC' or 'M/MM' source to complete overlay\n");
}

TEST_F(LineCmdTest, FirstEndOfDeleteOnAMarkerSurvivesMarkerRebuild) {
    for (const char* verb : {"DD", "XX"}) {
        Make(Numbered(12));
        Enter({{4, "XX"}, {6, "XX"}});
        LineRecord* marker = DataLine(3)->next;
        ASSERT_EQ(marker->kind, LineKind::EXCLUDED);
        TypeOn(marker, verb);
        Enter();
        // An exclude elsewhere rebuilds the markers.
        Enter({{10, "X"}});
        // The slot keeps a pointer to the marker, so a rebuild has to reuse that record; with a
        // new marker the block would begin at a record no longer in the list.
        EXPECT_EQ(task->blocks[std::string(verb) == "DD" ? BLK_DD : BLK_XX].first, marker) << verb;
        EXPECT_EQ(Field(marker), verb);
        Enter({{8, verb}});
        if (std::string(verb) == "DD")
            EXPECT_EQ(Data(), Without(Numbered(12), {4, 5, 6, 7, 8})) << verb;
        else
            EXPECT_EQ(Shown(), Without(Numbered(12), {4, 5, 6, 7, 8, 10})) << verb;
    }
}

TEST_F(LineCmdTest, TypingOverAFieldClearsItsBlockEnd) {
    Make(Numbered(6));
    Enter({{2, "CC"}});
    Type(2, "D");  // typed over: the CC end goes
    // The slot is empty before Enter is pressed; otherwise the D would conflict with a CC that is
    // no longer on the screen.
    EXPECT_FALSE(task->blocks[BLK_CC].first);
    Enter();
    EXPECT_EQ(Data(), Without(Numbered(6), {2}));
}

TEST_F(LineCmdTest, LineCommandTypedOnTheCommandLine) {
    Make(Numbered(5));
    // The command line acts on the task on display, so a frame for it is pushed first.
    DisplayFramePush(s(), "task", "PROG1.cbl");
    TaskCursorToLine(task, DataLine(3));
    ts.Run(":D");
    EXPECT_EQ(Data(), Without(Numbered(5), {3}));
    // With the cursor on the command line the top line takes it.
    TaskSetTopLine(task, DataLine(2));
    // Row 0 is the command line, where no text line lies under the cursor.
    TaskSetCursorRow(task, 0);
    ts.Run("::.top");
    EXPECT_TRUE(LineLabelMatches(DataLine(2), ".TOP"));
    // The cursor has gone from the command line to row 1, where the top line stands.
    EXPECT_EQ(TaskGetCursorRow(task), 1);
    // The Tolmar edition leaves the cursor where it was.
    s()->edition = "Tolmar";
    TaskSetCursorRow(task, 0);
    ts.Run(":.next");
    EXPECT_TRUE(LineLabelMatches(DataLine(2), ".NEXT"));
    EXPECT_EQ(TaskGetCursorRow(task), 0);
}

}  // namespace

namespace {

TEST_F(LineCmdTest, HexViewRowsAreTakenOffForTheRunAndPutBack) {
    Make(Numbered(5));
    task->hexView = true;
    // Builds the hex rows by hand, since setting the flag alone adds no records to the list.
    ASSERT_EQ(TaskHexRowsBuild(task), 0);
    Enter({{2, "D"}});
    EXPECT_EQ(Data(), Without(Numbered(5), {2}));
    int hexRows = 0;
    for (LineRecord* l = task->first; l; l = l->next)
        if (l->kind == LineKind::HEXROW1) ++hexRows;
    EXPECT_EQ(hexRows, 5);  // every line but the last: Top of File and the four data lines
    ts.ClearMessages();
    Enter({{1, "HX"}});
    EXPECT_EQ(ts.Messages(), std::vector<std::string>{Msg(
                                 "LCMDDISPxx", "HX line command not allowed when HEX ON active")});
    // The refused HX is cleared from the field and does not stay pending.
    EXPECT_EQ(Field(DataLine(1)), "");
}

TEST_F(LineCmdTest, EnterStyleMovesTheCursorAfterOneWaitingCommand) {
    struct Case {
        const char* edition;
        const char* style;
        int row;
    } cases[] = {{"Lumira", "Windows", 4},
                 {"Lumira", "Standard", 3},
                 {"Tolmar", "Standard", 4},
                 {"Tolmar", "Windows", 3}};
    for (const Case& c : cases) {
        Make(Numbered(8));
        s()->edition = c.edition;
        VarSet(s(), "ZENTER.STYLE", c.style);
        TaskCursorToLine(task, DataLine(2));  // row 3: the Top of File line is on row 1
        // Starts away from column 1, so the check of column 1 below proves that the cursor was
        // moved there.
        task->cursorCol = 5;
        Enter({{2, "CC"}});
        EXPECT_EQ(TaskGetCursorRow(task), c.row) << c.edition << " " << c.style;
        EXPECT_EQ(TaskGetCursorCol(task), 1) << c.edition << " " << c.style;
    }
}

TEST_F(LineCmdTest, InsertOnTheLastRowScrollsOneLine) {
    Make(Numbered(10), 5);
    Enter({{4, "I"}});  // rows: Top of File, lines 1-4
    EXPECT_EQ(Row(1), "line 1");
    EXPECT_EQ(TaskGetCursorLine(task), DataLine(5));
    EXPECT_EQ(LineView(DataLine(5)), "");
}

TEST_F(LineCmdTest, JoinAndSplitRefusalsByEdition) {
    struct Case {
        const char* edition;
        char recfm;
        const char* typed;
        // Carries the ID as well, because the editions word these refusals alike and number them
        // differently.
        const char* message;
    } cases[] = {
        {"Lumira", 'F', "TJ", "TASKLINE10:  Can't join RECFM=F record."},
        {"Tolmar", 'F', "TJ", "TASKLINE20:  Can't join RECFM=F record."},
        {"Lumira", 'F', "TS3", "TASKLINE45:  Can't split RECFM=F record."},
        {"Tolmar", 'F', "TS3", "TASKLINE55:  Can't split RECFM=F record."},
        {"Lumira", 'V', "TS200", "TASKLINE20:  SPLIT point outside BOUNDS, SPLIT ignored."},
        {"Tolmar", 'V', "TS200", "TASKLINE30:  SPLIT point outside BOUNDS, SPLIT ignored."},
    };
    for (const Case& c : cases) {
        Make({"one two", "three"});
        s()->edition = c.edition;
        // With F the command is refused for its record format; the TS200 cases use V so that they
        // get as far as the check of the bounds.
        task->prof.recfm = c.recfm;
        task->prof.boundsRight = task->prof.maxRecLen;
        TaskCursorToLine(task, DataLine(1));
        ts.ClearMessages();
        Enter({{1, c.typed}});
        EXPECT_EQ(ts.Messages(), std::vector<std::string>{c.message})
            << c.edition << " " << c.typed;
        EXPECT_EQ(Data(), (std::vector<std::string>{"one two", "three"}));
    }
}

}  // namespace

namespace {

// Records with sequence numbers in columns 73-80, inserted copies numbered between neighbours.
class SeqNumberTest : public LineCmdTest {
   protected:
    void MakeNumbered(const std::vector<long>& numbers) {
        std::vector<std::string> lines;
        for (size_t i = 0; i < numbers.size(); ++i) {
            std::string t = "rec " + std::to_string(i + 1);
            // Pads the text to 72 columns so that the eight digits fall in columns 73 to 80, where
            // the profile set below expects them.
            t.resize(72, ' ');
            char num[16];
            std::snprintf(num, sizeof num, "%08ld", numbers[i]);
            lines.push_back(t + num);
        }
        Make(lines);
        TaskProfileFields& p = task->prof;
        p.maxRecLen = p.boundsRight = 80;
        p.numberType = 2;
        p.numberAuto = 2;
        p.numberColStart = 73;
        p.numberColEnd = 80;
        p.numberIncrement = 100;
    }
    std::vector<long> Numbers() {
        std::vector<long> v;
        for (LineRecord* l = task->first; l; l = l->next)
            if (l->kind == LineKind::DATA)
                v.push_back(std::stol(std::string(LineView(l).substr(72))));
        return v;
    }
};

TEST_F(SeqNumberTest, CopiesAreNumberedBetweenTheirNeighbours) {
    MakeNumbered({100, 200, 300});
    Enter({{1, "CC"}, {2, "CC"}, {3, "B"}});
    // The two copies fit between 200 and 300 and are numbered in steps of 10, so the lines around
    // them keep their numbers.
    EXPECT_EQ(Numbers(), (std::vector<long>{100, 200, 210, 220, 300}));
}

TEST_F(SeqNumberTest, NoRoomRenumbersTheFollowingLinesOnce) {
    MakeNumbered({100, 101, 102, 5000});
    Enter({{2, "C"}, {1, "A3"}});
    // Nothing fits between 100 and 101, so the first copy takes 101 and the lines after it go up
    // by the increment of 100: copies at 201 and 301, the old 101 at 401, the old 102 at 501. 5000
    // is already higher, so the renumbering stops there.
    EXPECT_EQ(Numbers(), (std::vector<long>{100, 101, 201, 301, 401, 501, 5000}));
    EXPECT_EQ(Data()[1].substr(0, 5), "rec 2");
    // Index 4 is the original record 2, now behind its three copies and numbered 401.
    EXPECT_EQ(Data()[4].substr(0, 5), "rec 2");
}

}  // namespace
