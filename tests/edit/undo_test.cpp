// The undo journal and the UNDO command: changes made by typing, by line commands and by blocks
// are taken back one interaction at a time; checked by the lines and the messages.
#include "core/edit/undo.h"

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/commands/edit_commands.h"
#include "core/edit/charedit.h"
#include "core/edit/line.h"
#include "core/edit/linecmd.h"
#include "core/edit/linelist.h"
#include "core/edit/rows.h"
#include "core/session/frame.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/ui/headless/headless.h"
#include "tests/support/edit_fixture.h"

namespace {

class UndoTest : public EditTest {
   protected:
    void SetUp() override { s()->edition = "Lumira"; }

    Task* MakeUndo(const std::vector<std::string>& lines) {
        Make(lines);
        EXPECT_EQ(UndoCommand(s(), task, "ON"), 0);
        return task;
    }
    void Type(int n, const char* text) {
        LineCmdFieldSet(task, DataLine(n), text);
        TaskLineCmdAdd(task, DataLine(n));
    }
    // Enter as the key does it: the interaction ends, then the typed line commands run.
    void Enter(const std::vector<std::pair<int, const char*>>& typed = {}) {
        for (const auto& [n, text] : typed) Type(n, text);
        UndoInteractionEnd(task);
        LineCmdProcess(task);
    }
    // Types characters over a data line from column 1.
    void Overtype(int n, const std::string& text) {
        CharOvertype(task, DataLine(n), reinterpret_cast<const unsigned char*>(text.data()), 1,
                     static_cast<int>(text.size()));
    }
    int Undo(const char* operand = "") { return UndoCommand(s(), task, operand); }
    bool JournalHoldsDeleted(const LineRecord* line) const {
        for (UndoEntry* e = task->undo ? task->undo->first : nullptr; e; e = e->next)
            if (e->kind == UNDO_DELETED && e->line == line) return true;
        return false;
    }
    static std::string Msg(const char* id, const std::string& text) {
        return std::string(id) + ":  " + text;
    }
};

TEST_F(UndoTest, TypingInThreeLinesComesBackInOneStep) {
    MakeUndo(Numbered(5));
    Overtype(1, "AAAA");
    Overtype(2, "BB");
    Overtype(2, "CCCCCCC");  // the second change of a line is not journaled again
    Overtype(4, "D");
    EXPECT_EQ(Data(),
              (std::vector<std::string>{"AAAA 1", "CCCCCCC", "line 3", "Dine 4", "line 5"}));
    Enter();
    EXPECT_EQ(Undo(), 0);
    EXPECT_EQ(Data(), Numbered(5));
    EXPECT_TRUE(ts.Messages().empty());
    EXPECT_EQ(Undo(), -1);
    EXPECT_EQ(ts.Messages(),
              std::vector<std::string>{Msg("UNDO10", "Journal empty or UNDO is disabled.")});
}

TEST_F(UndoTest, EmptyOrDisabledJournal) {
    Make(Numbered(3));
    EXPECT_EQ(Undo(), -1);  // undo never switched on
    EXPECT_EQ(ts.LastMessage(), Msg("UNDO10", "Journal empty or UNDO is disabled."));
    s()->edition = "Tolmar";
    EXPECT_EQ(Undo(), -1);
    EXPECT_EQ(ts.LastMessage(), Msg("UNDO10", "journal empty or UNDO is disabled."));
    EXPECT_EQ(Undo("XYZ"), -1);
    EXPECT_EQ(ts.LastMessage(), Msg("UNDO5", "invalid parameter"));
    s()->edition = "Lumira";
    EXPECT_EQ(Undo("xyz"), -1);
    EXPECT_EQ(ts.LastMessage(), Msg("UNDO5", "Invalid parameter"));
    EXPECT_EQ(UndoExecute(nullptr), -1);
    EXPECT_EQ(ts.LastMessage(), Msg("UNDO15", "Not in Edit, command ignored."));
}

TEST_F(UndoTest, OnOffToggleClear) {
    Make(Numbered(3));
    EXPECT_EQ(Undo("on"), 0);
    EXPECT_TRUE(SessionGetUndoOn(s()));
    EXPECT_EQ(VarGet(s(), "ZEDIT.UNDO"), "TRUE");
    Enter({{1, "D"}});
    EXPECT_TRUE(UndoHasEntries(task));
    EXPECT_EQ(Undo("OFF"), 0);
    EXPECT_EQ(VarGet(s(), "ZEDIT.UNDO"), "FALSE");
    EXPECT_EQ(task->undo, nullptr);
    EXPECT_EQ(Undo("TOGGLE"), 0);  // on again, with an empty journal
    EXPECT_TRUE(SessionGetUndoOn(s()));
    EXPECT_FALSE(UndoHasEntries(task));
    Enter({{1, "D"}});
    EXPECT_EQ(Undo("CLEAR"), 0);
    EXPECT_NE(task->undo, nullptr);
    EXPECT_FALSE(UndoHasEntries(task));
    EXPECT_EQ(Undo("TOGGLE"), 0);
    EXPECT_FALSE(SessionGetUndoOn(s()));
}

TEST_F(UndoTest, CountAndAllTakeBackSeveralInteractions) {
    MakeUndo(Numbered(6));
    Enter({{1, "D"}});
    Enter({{1, "D"}});
    EXPECT_EQ(Data(), (std::vector<std::string>{"line 3", "line 4", "line 5", "line 6"}));
    EXPECT_EQ(Undo("5"), 0);
    EXPECT_EQ(Data(), Numbered(6));
    EXPECT_TRUE(ts.Messages().empty());
    Enter({{6, "D"}});
    Enter({{2, "D"}});
    EXPECT_EQ(Undo("1"), 0);
    EXPECT_EQ(Data(), (std::vector<std::string>{"line 1", "line 2", "line 3", "line 4", "line 5"}));
    EXPECT_EQ(Undo("ALL"), 0);
    EXPECT_EQ(Data(), Numbered(6));
}

TEST_F(UndoTest, LineCommandsComeBackOneByOne) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, const char*>> typed;
    };
    const Case cases[] = {
        {"delete block", {{2, "DD"}, {5, "DD"}}},
        {"repeat", {{3, "R4"}}},
        {"copy", {{1, "CC"}, {3, "CC"}, {6, "A2"}}},
        {"move", {{1, "MM"}, {2, "MM"}, {5, "A"}}},
        {"move with count", {{2, "M"}, {6, "B3"}}},
        {"upper case", {{1, "UC6"}}},
        {"shift", {{2, "))4"}, {4, "))"}}},
        {"overlay", {{1, "C"}, {3, "O"}}},
        {"lower case", {{4, "LCC"}, {1, "LCC"}}},
        {"join", {{1, "TJ"}}},
        {"insert", {{3, "I3"}}},
    };
    for (const Case& c : cases) {
        MakeUndo({"one", "two", "        three", "FOUR", "five", "six"});
        const std::vector<std::string> before = Data();
        Enter(c.typed);
        EXPECT_NE(Data(), before) << c.name;
        Undo();
        EXPECT_EQ(Data(), before) << c.name;
        for (LineRecord* l = task->first; l; l = l->next) EXPECT_TRUE(l->visible) << c.name;
    }
}

TEST_F(UndoTest, EveryKindOfEntryMarksTheTaskModified) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, const char*>> typed;  // none: "ONE" typed over line 1
    };
    const Case cases[] = {
        {"changed by typing", {}},
        {"changed by a line command", {{1, "UC"}}},
        {"deleted", {{2, "D"}}},
        {"inserted", {{3, "R"}}},
    };
    for (const Case& c : cases) {
        MakeUndo({"one", "two", "three"});
        if (c.typed.empty()) Overtype(1, "ONE");
        Enter(c.typed);
        task->modified = false;  // as a SAVE leaves it
        EXPECT_EQ(Undo(), 0) << c.name;
        EXPECT_EQ(Data(), (std::vector<std::string>{"one", "two", "three"})) << c.name;
        EXPECT_TRUE(task->modified) << c.name;
    }
}

TEST_F(UndoTest, InsertWithItsTypedTextComesBackInOneStep) {
    struct Case {
        const char* name;
        const char* command;  // over line 1
        bool enter;           // Enter after typing
        bool opens;           // ... opens the next empty line (else drops the untouched ones)
    };
    const Case cases[] = {
        {"I, typing, Enter", "I", true, true},
        {"I3, typing in the first, Enter", "I3", true, false},
        {"I, typing, UNDO at once", "I", false, false},
        {"I3, typing, UNDO at once", "I3", false, false},
    };
    for (const Case& c : cases) {
        MakeUndo(Numbered(3));
        ts.ClearMessages();
        Type(1, c.command);
        s()->edit.files.enter(task);  // Enter as the key runs it
        ASSERT_EQ(TaskGetCursorLine(task), DataLine(2)) << c.name;
        task->cursorCol = task->lcmdWidth + 1;
        for (char ch : std::string("NEW")) CharInXlate(task, static_cast<unsigned char>(ch));
        if (c.enter) {
            EXPECT_EQ(s()->edit.files.enter(task), c.opens ? 1 : 0) << c.name;
            EXPECT_EQ(TaskGetDataLineCount(task), c.opens ? 5 : 4) << c.name;
        }
        EXPECT_EQ(Undo(), 0) << c.name;
        EXPECT_EQ(Data(), Numbered(3)) << c.name;
        EXPECT_EQ(Undo(), -1) << c.name;  // nothing is left for a second step
        EXPECT_EQ(ts.Messages(),
                  std::vector<std::string>{Msg("UNDO10", "Journal empty or UNDO is disabled.")})
            << c.name;
    }
}

TEST_F(UndoTest, SplitIsOneStep) {
    MakeUndo({"  hello world", "x"});
    task->prof.boundsRight = task->prof.maxRecLen;
    TaskCursorToLine(task, DataLine(1));
    Enter({{1, "TS9"}});
    EXPECT_EQ(Data(), (std::vector<std::string>{"  hello", "  world", "x"}));
    Undo();
    EXPECT_EQ(Data(), (std::vector<std::string>{"  hello world", "x"}));
}

TEST_F(UndoTest, DeletedLineBeforeAHiddenLineShowsEverything) {
    MakeUndo(Numbered(6));
    Enter({{3, "D"}});
    Enter({{3, "X2"}});  // lines 4 and 5 hidden; line 4 is where line 3 goes back
    Enter();
    // Take back only the deletion: the exclusion made no journal entry.
    EXPECT_EQ(Undo(), 0);
    EXPECT_EQ(Data(), Numbered(6));
    EXPECT_EQ(ts.Messages(),
              std::vector<std::string>{Msg("UNDO07", "Excluded lines reset by UNDO")});
    for (LineRecord* l = task->first; l; l = l->next) EXPECT_NE(l->kind, LineKind::EXCLUDED);
}

TEST_F(UndoTest, MakeDataOfANoteLineTurnsBack) {
    MakeUndo(Numbered(2));
    LineRecord* note = LineNew(task, LineKind::NOTE, "a note");
    TaskLineLinkBefore(task, DataLine(2), note);
    LineCmdFieldSet(task, note, "MD");
    TaskLineCmdAdd(task, note);
    Enter();
    EXPECT_EQ(note->kind, LineKind::DATA);
    EXPECT_EQ(Data().size(), 3u);
    Undo();
    EXPECT_EQ(note->kind, LineKind::NOTE);
    EXPECT_EQ(Data(), Numbered(2));
}

// A block move with undo on leaves the moved lines in the journal and puts copies in the list, on
// every pass: no record is both journaled and listed.
TEST_F(UndoTest, MoveNeverListsAJournaledLine) {
    MakeUndo(Numbered(8));
    LineLabelSet(DataLine(2), ".LBL");
    Enter({{2, "MM"}, {3, "MM"}, {7, "A3"}});
    EXPECT_EQ(Data(), (std::vector<std::string>{"line 1", "line 4", "line 5", "line 6", "line 7",
                                                "line 2", "line 3", "line 2", "line 3", "line 2",
                                                "line 3", "line 8"}));
    for (LineRecord* l = task->first; l; l = l->next) EXPECT_FALSE(JournalHoldsDeleted(l));
    EXPECT_TRUE(LineLabelMatches(DataLine(6), ".LBL"));
    EXPECT_FALSE(LineHasLabel(DataLine(8)));
    Undo();
    EXPECT_EQ(Data(), Numbered(8));
    // A second move of the same lines: still nothing listed twice.
    Enter({{1, "M"}, {8, "A"}});
    for (LineRecord* l = task->first; l; l = l->next) EXPECT_FALSE(JournalHoldsDeleted(l));
    Undo();
    EXPECT_EQ(Data(), Numbered(8));
}

TEST_F(UndoTest, CopyOfAHundredThousandLinesUndoneExactly) {
    std::vector<std::string> lines;
    lines.reserve(200000);
    for (int i = 1; i <= 200000; ++i) lines.push_back("record " + std::to_string(i));
    MakeUndo(lines);
    Enter({{1, "CC"}, {100000, "CC"}, {150000, "A"}});
    ASSERT_EQ(TaskGetDataLineCount(task), 300000);
    EXPECT_EQ(LineView(DataLine(150001)), "record 1");
    Undo();
    EXPECT_EQ(Data(), lines);
}

// Several changes in one interaction, of the same line or of lines deleted afterwards, and more
// of them than fit one block of before-images: one UNDO brings back exactly the texts before it.
TEST_F(UndoTest, ChangesWithinOneInteractionComeBackExactly) {
    auto varied = [](int n) {
        std::vector<std::string> lines;
        for (int i = 1; i <= n; ++i)
            lines.push_back(
                std::string(static_cast<size_t>(i % 41), static_cast<char>('a' + i % 26)) + " " +
                std::to_string(i));
        return lines;
    };
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"a line changed twice",
         [&] {
             Overtype(2, "AB");
             LineUpperCaseRange(task, DataLine(2), 1, 40);
             LineLowerCaseRange(task, DataLine(2), 1, 2);
             Overtype(2, "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz");
         }},
        {"a line deleted after its change",
         [&] {
             Overtype(3, "gone");
             TaskLinesDelete(task, DataLine(3), 1, true, false);
         }},
        {"a change between deletes",
         [&] {
             TaskLinesDelete(task, DataLine(1), 1, true, false);
             LineUpperCaseRange(task, DataLine(4), 1, 40);
             TaskLinesDelete(task, DataLine(4), 2, true, false);
             LineUpperCaseRange(task, DataLine(1), 1, 40);
         }},
        {"hundreds of lines, every third twice",
         [&] {
             for (int n = 1; n <= 600; ++n) {
                 LineUpperCaseRange(task, DataLine(n), 1, 40);
                 if (n % 3 == 0) Overtype(n, std::string(static_cast<size_t>(n % 50 + 1), '#'));
             }
         }},
    };
    for (const Case& c : cases) {
        MakeUndo(varied(600));
        Overtype(5, "earlier");  // an interaction before, which stays
        Enter();
        const std::vector<std::string> before = Data();
        c.act();
        Enter();
        EXPECT_NE(Data(), before) << c.name;
        EXPECT_EQ(Undo(), 0) << c.name;
        EXPECT_EQ(Data(), before) << c.name;
        EXPECT_EQ(Undo(), 0) << c.name;
        EXPECT_EQ(Data(), varied(600)) << c.name;
    }
}

// CHANGE ALL journals each line once however many of its words change, and a changed line
// deleted afterwards is held with its new text: UNDO brings back each step exactly.
TEST_F(UndoTest, ChangeAllAndALaterDeleteComeBackExactly) {
    const std::vector<std::string> before = {"ab ab ab", "none", "xab", "ab", "abab and ab"};
    const std::vector<std::string> changed = {"abcd abcd abcd", "none", "xabcd", "abcd",
                                              "abcdabcd and abcd"};
    struct Case {
        const char* name;
        std::vector<std::pair<int, const char*>> then;  // line commands entered after the CHANGE
        std::vector<std::string> after;
    } cases[] = {
        {"nothing after", {}, changed},
        {"a changed line deleted", {{1, "D"}}, {"none", "xabcd", "abcd", "abcdabcd and abcd"}},
        {"changed lines deleted around an unchanged one",
         {{3, "DD"}, {5, "DD"}},
         {"abcd abcd abcd", "none"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeUndo(before);
        task->prof.maxRecLen = 80;
        task->prof.boundsRight = 80;
        DisplayFramePopAll(s());
        DisplayFramePush(s(), "task", "PROG1.cbl");
        ts.Run("CHANGE ab abcd ALL");
        ASSERT_EQ(Data(), changed) << ts.LastMessage();
        if (!c.then.empty()) {
            Enter(c.then);
            ASSERT_EQ(Data(), c.after);
            EXPECT_EQ(Undo(), 0);
            EXPECT_EQ(Data(), changed);
        }
        EXPECT_EQ(Undo(), 0);
        EXPECT_EQ(Data(), before);
        EXPECT_EQ(Undo(), -1);
        DisplayFramePopAll(s());
    }
}

TEST_F(UndoTest, EveryHeldLineIsFreedWithTheJournal) {
    // Deleted, changed and moved lines held by the journal go with UNDO OFF and with the task
    // (the sanitizer run reports anything left over).
    MakeUndo(Numbered(10));
    Enter({{1, "DD"}, {3, "DD"}});
    Overtype(2, "changed");
    Enter({{2, "M"}, {5, "A"}});
    Undo("OFF");
    MakeUndo(Numbered(4));
    Enter({{1, "D2"}});
    Overtype(1, "x");
}

}  // namespace

namespace {

// UNDO and HELP typed on the command line reach the journal and the pending report through the
// edit dispatcher.
TEST_F(UndoTest, UndoAndHelpThroughTheCommandLine) {
    MakeUndo(Numbered(12));
    DisplayFramePush(s(), "task", "PROG1.cbl");
    TaskCursorToLine(task, DataLine(4));
    ts.Run(":D");
    EXPECT_EQ(Data().size(), 11u);
    ts.Run("UNDO");
    EXPECT_EQ(Data(), Numbered(12));
    ts.ClearMessages();
    ts.Run("undo");
    EXPECT_EQ(ts.Messages(),
              std::vector<std::string>{Msg("UNDO10", "Journal empty or UNDO is disabled.")});

    Type(10, "CC");
    Enter();
    ts.ClearMessages();
    ts.Run("HELP");
    ASSERT_FALSE(HeadlessShownList().empty());
    EXPECT_EQ(HeadlessShownList().back().title, "Line Command Pending");
    EXPECT_EQ(HeadlessShownList().back().text,
              "'CC' on line 10 needs sister 'CC' to complete block\n");
    DisplayFramePopAll(s());
}

}  // namespace
