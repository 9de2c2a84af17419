// Enter in an edit task: the =BNDS>, =MASK> and =TABS> lines typed over change the file profile,
// inserted lines are settled, insert mode goes on from line to line, the undo interaction closes.
#include "core/files/enterlines.h"

#include "core/edit/linecmd.h"
#include "core/session/frame.h"
#include "tests/support/files_fixture.h"

namespace {

class SpecialTest : public FilesTest {
   protected:
    // A special line of the kind before the first data line, holding text, typed over.
    LineRecord* Typed(LineKind kind, const std::string& text) {
        LineRecord* l = LineNew(task, kind, text);
        // The line goes in after the first record of the chain, ahead of the data. The switch then
        // sets the kind's line pointer together with its edited flag, as if the user had typed
        // over it.
        TaskLineLinkBefore(task, task->first->next, l);
        switch (kind) {
            case LineKind::BNDS:
                task->bndsLine = l, task->bndsLineEdited = true;
                break;
            case LineKind::MASK:
                task->maskLine = l, task->maskLineEdited = true;
                break;
            case LineKind::TABS:
                task->tabsLine = l, task->tabsLineEdited = true;
                break;
            default:
                break;
        }
        return l;
    }
    // Text with the character c at each 1-based column.
    static std::string Marks(std::initializer_list<std::pair<int, char>> marks) {
        // The text grows with blanks only when a column lies beyond its end, so marks can come in
        // any order. Marks at 1 and 10 give ten characters with eight blanks between.
        std::string s;
        for (auto [col, c] : marks) {
            if (static_cast<int>(s.size()) < col) s.resize(static_cast<size_t>(col), ' ');
            s[static_cast<size_t>(col - 1)] = c;
        }
        return s;
    }
    // A line typed into the insert range at the cursor.
    LineRecord* InsertAfter(LineRecord* after, const std::string& text, bool untouched) {
        LineRecord* l = LineNew(task, LineKind::DATA, text);
        // The flag says that the user has not typed into the line, even when it holds text such as
        // the mask.
        l->inserted = untouched;
        TaskLineInsert(task, after->next, l);
        // insertFirst stays at the first line while insertLast moves on with each call, so several
        // lines must be added from top to bottom.
        if (!task->insertFirst) task->insertFirst = l;
        task->insertLast = l;
        FrameRebuild(task);
        return l;
    }
};

TEST_F(SpecialTest, BoundsFromTheMarkers) {
    // A marker still at the old bound gives way to a second one: with bounds 1,72 and left markers
    // at 1 and 10, the left becomes 10. A missing marker means the end of the usable columns, not
    // the old bound, so a blank line turns 5,40 into 1 80. With COBOL numbers the left end is 7,
    // past the number columns.
    struct Case {
        const char* name;
        const char* fp;
        std::string line;
        const char* command;  // operands of the BOUNDS run, "" for none
    } cases[] = {
        {"new left typed", "MaxRecLen=80\nBounds=1,72\n", Marks({{1, '<'}, {10, '<'}, {72, '>'}}),
         "10 72"},
        {"old left deleted", "MaxRecLen=80\nBounds=1,72\n", Marks({{10, '<'}, {72, '>'}}), "10 72"},
        {"only a right", "MaxRecLen=80\nBounds=1,72\n", Marks({{60, '>'}}), "1 60"},
        {"new right left of old", "MaxRecLen=80\nBounds=1,72\n",
         Marks({{1, '<'}, {50, '>'}, {72, '>'}}), "1 50"},
        {"new right right of old", "MaxRecLen=80\nBounds=1,40\n",
         Marks({{1, '<'}, {40, '>'}, {60, '>'}}), "1 60"},
        {"no markers", "MaxRecLen=80\nBounds=5,40\n", "", "1 80"},
        {"standard numbers", "MaxRecLen=80\nNumberType=STD\nBounds=1,72\n", Marks({{7, '<'}}),
         "7 72"},
        {"offset", "MaxRecLen=80\nNumberType=COBOL\nOffset=6\n", Marks({{40, '>'}}), "7 40"},
        {"left right of right", "MaxRecLen=80\nBounds=1,72\n", Marks({{40, '>'}, {50, '<'}}), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The profile is written before the open, so that the task starts with the case's record
        // length and bounds.
        WriteFp("BN", c.fp);
        Open(ts.root() + "/x.bn", "BN", {"data"});
        DisplayFramePush(s(), "task", "x.bn");
        ts.RecordDispatch();
        ts.ClearDispatched();
        Typed(LineKind::BNDS, c.line);
        EXPECT_EQ(EnterCommand(task), 0);
        // An empty command stands for markers that make no valid range, as with the left at 50 and
        // the right at 40. Nothing is dispatched then, but the typed line is still taken away.
        if (*c.command) {
            ASSERT_EQ(ts.Dispatched().size(), 1u);
            EXPECT_EQ(ts.Dispatched()[0].to, "edit");
            EXPECT_EQ(ts.Dispatched()[0].verb, "BOUNDS");
            EXPECT_EQ(ts.Dispatched()[0].operands, c.command);
        } else {
            EXPECT_TRUE(ts.Dispatched().empty());
        }
        EXPECT_FALSE(task->bndsLineEdited);
        EXPECT_EQ(task->bndsLine, nullptr);
        DisplayFramePopAll(s());
    }
}

TEST_F(SpecialTest, TabStopsFromTheStars) {
    WriteFp("TB", "Recfm=VARIABLE\nTabs=2,4\n");
    Open(ts.root() + "/x.tb", "TB", {"data"});
    Typed(LineKind::TABS, Marks({{8, '*'}, {16, '*'}, {24, '*'}}));
    EXPECT_EQ(EnterCommand(task), 0);
    // The line ends on both sides are part of the search, so a longer list that merely starts with
    // these stops would not pass.
    EXPECT_NE(Fp("TB").find("\nTabs=8,16,24\n"), std::string::npos) << Fp("TB");
    EXPECT_FALSE(task->tabsLineEdited);
    // More than 30 stars keep the first 30.
    std::string many;
    // The stars stand at the odd columns 1 to 79. The thirtieth is at 1 + 2 * 29 = 59, the last
    // stop expected.
    for (int i = 0; i < 40; ++i) many += "*-";
    Typed(LineKind::TABS, many);
    EnterCommand(task);
    std::string stops = "Tabs=1";
    for (int i = 1; i < 30; ++i) stops += "," + std::to_string(1 + 2 * i);
    EXPECT_NE(Fp("TB").find("\n" + stops + "\n"), std::string::npos) << Fp("TB");
}

TEST_F(SpecialTest, MaskLineKeptInTheProfile) {
    WriteFp("MK", "Recfm=VARIABLE\n");
    Open(ts.root() + "/x.mk", "MK", {"data"});
    // The mask is 8 + 142 = 150 characters long, of which the profile keeps the first 127. In the
    // file it is quoted, with its leading blanks inside the quotes.
    std::string mask = "      * " + std::string(142, 'm');
    Typed(LineKind::MASK, mask);
    EnterCommand(task);
    EXPECT_EQ(TaskProfile(task)->MaskLine, mask.substr(0, 127));
    EXPECT_NE(Fp("MK").find("\nMaskLine='" + mask.substr(0, 127) + "'\n"), std::string::npos);
    EXPECT_FALSE(task->maskLineEdited);
}

// The lock protects the file alone: the open task still takes the new mask and tabs into its
// profile in memory. The second stop becomes 0, so the old 4 does not survive behind the new 5.
TEST_F(SpecialTest, LockedProfileFileStaysAsItWas) {
    const std::string text = "Recfm=VARIABLE\nBOOLlock=TRUE\nTabs=2,4\n";
    WriteFp("LK", text);
    Open(ts.root() + "/x.lk", "LK", {"data"});
    Typed(LineKind::MASK, "mask");
    Typed(LineKind::TABS, Marks({{5, '*'}}));
    EnterCommand(task);
    EXPECT_EQ(Fp("LK"), text);
    EXPECT_EQ(TaskProfile(task)->MaskLine, "mask");
    EXPECT_EQ(TaskProfile(task)->Tabs[0], 5);
    EXPECT_EQ(TaskProfile(task)->Tabs[1], 0);
}

TEST_F(SpecialTest, InsertedLinesSettled) {
    WriteFp("IN", "Recfm=VARIABLE\n");
    Open(ts.root() + "/x.in", "IN", {"one", "two"});
    TaskProfile(task)->MaskLine = "  mask";
    // Of the four lines only b was typed into. The blank ones go, and so does c, whose text is
    // just the mask it was given.
    LineRecord* a = InsertAfter(DataLine(1), "", true);
    LineRecord* b = InsertAfter(a, "typed", false);
    LineRecord* c = InsertAfter(b, "  mask", true);
    InsertAfter(c, "", true);
    task->hexView = true;
    // The rows are added for the typed line only, so the three counted at the end are its own and
    // must survive the purge of its neighbours.
    TaskHexRowsInsert(task, b->next, true);
    InsertedLinesPurge(task);
    EXPECT_EQ(Data(), (std::vector<std::string>{"one", "typed", "two"}));
    EXPECT_EQ(task->insertFirst, nullptr);
    EXPECT_EQ(task->insertLast, nullptr);
    int hexRows = 0;
    for (LineRecord* l = task->first; l; l = l->next) hexRows += LineIsHexRow(l);
    EXPECT_EQ(hexRows, 3);
    EXPECT_FALSE(DataLine(2)->inserted);
}

TEST_F(SpecialTest, FixedInsertedLinesPadded) {
    WriteFp("FX", "Recfm=FIXED\nMaxRecLen=10\n");
    Open(ts.root() + "/x.fx", "FX", {"0123456789"});
    // The line is flagged as untouched, yet it stays because its text is neither empty nor a mask.
    // It is filled with seven blanks to the fixed length of 10.
    InsertAfter(DataLine(1), "abc", true);
    InsertedLinesPurge(task);
    EXPECT_EQ(Data(), (std::vector<std::string>{"0123456789", "abc       "}));
}

TEST_F(SpecialTest, InsertModeGoesOnWhileTyped) {
    WriteFp("IM", "Recfm=VARIABLE\n");
    Open(ts.root() + "/x.im", "IM", {"one", "two"});
    // The I line command opened a line; the user typed into it and pressed Enter.
    LineRecord* typed = InsertAfter(DataLine(1), "hello", false);
    TaskCursorToLine(task, typed);
    // A result of 1 means that a new line was opened for typing. The cursor is moved to that line,
    // which is why the next Enter can act on it without being placed again.
    EXPECT_EQ(EnterCommand(task), 1);
    EXPECT_EQ(Data(), (std::vector<std::string>{"one", "hello", "", "two"}));
    LineRecord* fresh = DataLine(3);
    EXPECT_EQ(task->insertFirst, fresh);
    EXPECT_EQ(task->insertLast, fresh);
    EXPECT_EQ(TaskGetCursorLine(task), fresh);
    EXPECT_TRUE(fresh->inserted);
    // Enter on the new line left empty drops it and ends insert mode.
    EXPECT_EQ(EnterCommand(task), 0);
    EXPECT_EQ(Data(), (std::vector<std::string>{"one", "hello", "two"}));
    EXPECT_EQ(task->insertFirst, nullptr);
}

TEST_F(SpecialTest, InsertModeEndsOnTheMaskOrALineCommand) {
    WriteFp("IE", "Recfm=VARIABLE\n");
    Open(ts.root() + "/x.ie", "IE", {"one"});
    TaskProfile(task)->MaskLine = "mask";
    // Text equal to the mask opens no further line, but as the line is not flagged untouched it
    // stays in the data. An untouched line with the same text would be dropped.
    LineRecord* typed = InsertAfter(DataLine(1), "mask", false);
    TaskCursorToLine(task, typed);
    EXPECT_EQ(EnterCommand(task), 0);
    EXPECT_EQ(Data(), (std::vector<std::string>{"one", "mask"}));
    EXPECT_EQ(task->insertFirst, nullptr);
    typed = InsertAfter(DataLine(1), "text", false);
    // This line has text of its own, so Enter alone would open another. The pending line command
    // is what ends insert mode here.
    LineCmdFieldSet(task, typed, "D");
    TaskCursorToLine(task, typed);
    EXPECT_EQ(EnterCommand(task), 0);
    EXPECT_EQ(task->insertFirst, nullptr);
}

TEST_F(SpecialTest, InsertedLinesNumbered) {
    WriteFp("CB", "Recfm=VARIABLE\nNumberType=COBOL\nNumberAuto=Incr\n");
    Open(ts.root() + "/x.cb", "CB", {"000100 one", "000200 two"});
    // The seven blanks cover the six number columns and the blank behind them. The new line gets
    // 000110, between its neighbours 000100 and 000200, which keep their numbers.
    InsertAfter(DataLine(1), "       new", false);
    InsertedLinesPurge(task);
    EXPECT_EQ(Data(), (std::vector<std::string>{"000100 one", "000110 new", "000200 two"}));
    // Full renumbering numbers every line.
    WriteFp(
        "CF",
        "Recfm=VARIABLE\nNumberType=COBOL\nNumberAuto=Full\nNumberStart=10\nNumberIncrement=10\n");
    Open(ts.root() + "/x.cf", "CF", {"000100 one", "000200 two"});
    InsertAfter(DataLine(2), "       new", false);
    // Start and increment are both 10, so the three lines become 10, 20 and 30 and the numbers
    // from the file are replaced.
    InsertedLinesPurge(task);
    EXPECT_EQ(Data(), (std::vector<std::string>{"000010 one", "000020 two", "000030 new"}));
}

TEST_F(SpecialTest, EnterRunsTypedLineCommands) {
    WriteFp("LC", "Recfm=VARIABLE\n");
    Open(ts.root() + "/x.lc", "LC", {"a", "b", "c"});
    LineCmdFieldSet(task, DataLine(2), "D");
    // The command is put in the line's field and the line is also added to the task's list of
    // pending commands, which must be empty again after Enter.
    TaskLineCmdAdd(task, DataLine(2));
    EXPECT_EQ(EnterCommand(task), 0);
    EXPECT_EQ(Data(), (std::vector<std::string>{"a", "c"}));
    EXPECT_FALSE(TaskHasLineCmds(task));
}

TEST_F(SpecialTest, EnterClosesTheInteraction) {
    WriteFp("UN", "Recfm=VARIABLE\n");
    Open(ts.root() + "/x.un", "UN", {"a", "b", "c"});
    DataLine(1)->undoSaved = true;
    DataLine(3)->undoSaved = true;
    TaskSetChangedLineCount(task, 2);
    const int before = TaskGetInteraction(task);
    EnterCommand(task);
    EXPECT_FALSE(DataLine(1)->undoSaved);
    EXPECT_FALSE(DataLine(3)->undoSaved);
    EXPECT_EQ(TaskGetChangedLineCount(task), 0);
    // The interaction number goes up only when changed lines were counted. The first Enter sets
    // the count to 0, so the second leaves the number alone.
    EXPECT_EQ(TaskGetInteraction(task), before + 1);
    // Nothing changed since: the interaction stays.
    EnterCommand(task);
    EXPECT_EQ(TaskGetInteraction(task), before + 1);
}

}  // namespace
