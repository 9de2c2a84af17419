// The primary-command runner: splitting, the queue, nesting, routing by the top display frame,
// aliases, line commands on the command line and the macro call point.
#include "core/session/command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session/alias.h"
#include "core/session/frame.h"
#include "core/session/session.h"
#include "tests/support/harness.h"

// A declaration is enough, since the tests only pass a pointer to it around.
struct Task;

namespace {

// A task stand-in: the runner only asks whether there is a current task.
Task* SomeTask() {
    // Static storage keeps the address valid after the return. It must never be read as a Task,
    // because only an int lies there.
    static int dummy;
    return reinterpret_cast<Task*>(&dummy);
}

// The framework builds a new fixture for each test, so frames, aliases and queued commands do not
// carry over. Recording is switched on in SetUp, before the first command runs.
class CommandTest : public ::testing::Test {
   protected:
    void SetUp() override { t.RecordDispatch(); }
    Session* s() { return t.session(); }
    TestSession t;
};

}  // namespace

// The same line is run under both editions: verbs and operands come out alike, but the command
// numbers differ, as with FIND, which is 35 in one and 83 in the other.
TEST_F(CommandTest, LineOfTwoCommandsReachesEditDispatcherInOrderInBothEditions) {
    struct Case {
        const char* edition;
        int find, change;
    } cases[] = {{"Tolmar", 35, 11}, {"Lumira", 83, 57}};
    for (const Case& c : cases) {
        s()->edition = c.edition;
        DisplayFramePush(s(), "task", "a.txt");
        t.ClearDispatched();
        t.Run("FIND abc;CHANGE x y");
        EXPECT_EQ(t.Dispatched(),
                  (std::vector<DispatchRecord>{Dispatch("edit", "FIND", c.find, "abc"),
                                               Dispatch("edit", "CHANGE", c.change, "x y")}))
            << c.edition;
        // Popped in each round so that the next edition starts from an empty stack again.
        DisplayFramePop(s());
    }
}

// The blanks between verb and operands are dropped, but those inside and after the operands stay:
// "Find   two  words  " hands over "two  words  ".
TEST_F(CommandTest, VerbIsUpperCasedOperandsKeepTheirCaseAndBlanks) {
    DisplayFramePush(s(), "task", "a.txt");
    t.Run("find ABC;find abc;Find   two  words  ;FIND");
    EXPECT_EQ(t.Dispatched(), (std::vector<DispatchRecord>{
                                  Dispatch("edit", "FIND", 35, "ABC"),
                                  Dispatch("edit", "FIND", 35, "abc"),
                                  Dispatch("edit", "FIND", 35, "two  words  "),
                                  Dispatch("edit", "FIND", 35, ""),
                              }));
}

TEST_F(CommandTest, SplittingKeepsQuotedSemicolonsAndDropsEmptyPieces) {
    DisplayFramePush(s(), "task", "a.txt");
    // A semicolon inside either kind of quote does not split, and an apostrophe within double
    // quotes opens no quote of its own. An unclosed quote reaches to the end of the line, so "FIND
    // 'a;b" is one command. The operands keep their quotes.
    struct Case {
        const char* line;
        std::vector<std::string> operands;  // of the FIND commands run, in order
    } cases[] = {
        {"FIND 'a;b'", {"'a;b'"}},
        {"FIND \"a;b\"", {"\"a;b\""}},
        {"FIND \"it's;x\";FIND y", {"\"it's;x\"", "y"}},
        {"FIND 'a;b", {"'a;b"}},
        {"FIND 'a;b';FIND c", {"'a;b'", "c"}},
        {";; ;", {}},
        {"   ;  FIND a ;; ; FIND b;", {"a ", "b"}},
    };
    for (const Case& c : cases) {
        t.ClearDispatched();
        t.Run(c.line);
        std::vector<DispatchRecord> want;
        for (const std::string& o : c.operands) want.push_back(Dispatch("edit", "FIND", 35, o));
        EXPECT_EQ(t.Dispatched(), want) << c.line;
    }
    // Empty pieces vanish silently; they are not reported as unknown commands.
    EXPECT_TRUE(t.Messages().empty());
}

TEST_F(CommandTest, EmptyTextRunsNothingAndLeavesTheQueue) {
    // CommandSplit only queues the command. Running empty text afterwards does not drain the
    // queue, so TOP is still waiting.
    CommandSplit(s(), "TOP");
    t.Run("");
    EXPECT_TRUE(t.Dispatched().empty());
    EXPECT_EQ(CommandQueueCount(s()), 1);
    EXPECT_EQ(CommandQueuePop(s()), "TOP");
    // Popping an empty queue gives empty text and leaves currentCommand at the last command really
    // taken.
    EXPECT_EQ(CommandQueuePop(s()), "");
    EXPECT_EQ(s()->currentCommand, "TOP");
}

TEST_F(CommandTest, OverLongLineIsRefusedWholeAndQueuedCommandsStillRun) {
    DisplayFramePush(s(), "task", "a.txt");
    // "FIND " has 5 characters, and 5 + 1,019 = 1,024 is the first length that is refused.
    std::string line = "FIND " + std::string(1019, 'x');  // 1,024 characters
    CommandSplit(s(), "RESET");
    t.Run(line);
    // The message quotes just the first 128 characters of the line, followed by dots.
    EXPECT_EQ(t.Messages(),
              (std::vector<std::string>{"Primary command exceeds max length allowed.\nCommand not "
                                        "processed:\n\n" +
                                        line.substr(0, 128) + "..."}));
    // RESET was queued before the refused line and runs all the same; no part of the long line
    // does.
    EXPECT_EQ(t.Dispatched(), (std::vector<DispatchRecord>{Dispatch("edit", "RESET", 58)}));

    t.ClearDispatched();
    t.ClearMessages();
    // One character less is accepted in full, which leaves 1,023 - 5 = 1,018 for the operand.
    line.pop_back();  // 1,023 characters
    t.Run(line);
    EXPECT_TRUE(t.Messages().empty());
    EXPECT_EQ(t.Dispatched(),
              (std::vector<DispatchRecord>{Dispatch("edit", "FIND", 35, std::string(1018, 'x'))}));
}

TEST_F(CommandTest, HandlerLineRunsBeforeTheRestOfTheOuterLine) {
    Session* session = s();
    // The handler calls the runner again while A is still being dispatched. X and Y finish before
    // that call returns, so B, the rest of the outer line, comes last.
    t.OnDispatch([&](const DispatchRecord& r) {
        if (r.text == "A") PrimaryCommandRun(session, "X;Y");
    });
    t.Run("A;B");
    EXPECT_EQ(t.Dispatched(), (std::vector<DispatchRecord>{MacroCall("A"), MacroCall("X"),
                                                           MacroCall("Y"), MacroCall("B")}));
}

TEST_F(CommandTest, NestedCommandNeverChangesTheOperandsAHandlerHolds) {
    // The lambda below captures nothing and can reach this string only because it is static. A
    // static outlives one run of the test, hence the clear.
    static std::string after;
    after.clear();
    s()->hooks.editDispatch = [](Session* ss, std::string_view verb, std::string_view operands,
                                 int) {
        // CHANGE and RESET come through this same hook. Without the early return they would start
        // nested lines of their own.
        if (verb != "FIND") return;
        PrimaryCommandRun(ss, "CHANGE q r;RESET");
        // The operands are a view, read here only after two more commands have run, so the text
        // behind it must not be reused by the nested line.
        after.assign(operands);
    };
    DisplayFramePush(s(), "task", "a.txt");
    t.Run("FIND abc");
    EXPECT_EQ(after, "abc");
    // The field names the command taken last, and is not set back to FIND when the nested line
    // ends.
    EXPECT_EQ(s()->currentCommand, "RESET");
}

// LOOP runs itself from its own handler until the runner refuses to go deeper. The refusal ends
// only the nesting: the outer line goes on with AFTER.
TEST_F(CommandTest, RunawayNestingStopsWithAMessage) {
    Session* session = s();
    t.OnDispatch([&](const DispatchRecord& r) {
        if (r.text == "LOOP") PrimaryCommandRun(session, "LOOP");
    });
    t.Run("LOOP;AFTER");
    ASSERT_EQ(t.Messages().size(), 1u);
    EXPECT_EQ(t.Messages()[0].rfind("Primary commands nested more than 64 levels deep.", 0), 0u);
    // There are kCommandNestMax records of LOOP and one of AFTER; the refused LOOP is not
    // dispatched.
    EXPECT_EQ(t.Dispatched().size(), static_cast<size_t>(kCommandNestMax) + 1);
    EXPECT_EQ(t.Dispatched().back(), MacroCall("AFTER"));
    // Every level has to give its count back, or later commands would start with less room to
    // nest.
    EXPECT_EQ(s()->commandDepth, 0);
}

// The table of the top frame is asked first, then the general one, and what neither knows becomes
// a macro call. In Tolmar, TOP is 74 over a task frame but 199 without a frame, and EDIT over a
// task frame falls through to the general 151. FIND over a dialog frame is in neither table and
// ends as a macro.
TEST_F(CommandTest, TopFrameChoosesTheTables) {
    struct Case {
        const char* edition;
        const char* frame;  // "" for an empty stack
        std::string line;
        DispatchRecord want;
    } cases[] = {
        {"Tolmar", "task", "TOP", Dispatch("edit", "TOP", 74)},
        {"Tolmar", "filelist", "TOP", Dispatch("filelist", "TOP", 111)},
        {"Tolmar", "dialog", "TOP", Dispatch("dialog", "TOP", 6)},
        {"Tolmar", "menu", "TOP", Dispatch("general", "TOP", 199)},
        {"Tolmar", "", "TOP", Dispatch("general", "TOP", 199)},
        {"Tolmar", "task", "EDIT b.txt", Dispatch("general", "EDIT", 151, "b.txt")},
        {"Tolmar", "dialog", "EDIT b.txt", Dispatch("general", "EDIT", 151, "b.txt")},
        {"Tolmar", "filelist", "SEARCH x", Dispatch("filelist", "SEARCH", 86, "x")},
        {"Tolmar", "filelist", "SAVE", MacroCall("SAVE")},
        {"Tolmar", "dialog", "FIND x", MacroCall("FIND x")},
        {"Lumira", "task", "TOP", Dispatch("edit", "TOP", 123)},
        {"Lumira", "filelist", "TOP", Dispatch("filelist", "TOP", 159)},
        {"Lumira", "dialog", "TOP", MacroCall("TOP")},
        {"Lumira", "", "EDIT b.txt", Dispatch("general", "EDIT", 12, "b.txt")},
        {"Lumira", "filelist", "SEARCH x", Dispatch("filelist", "SEARCH", 135, "x")},
        {"Lumira", "task", "IMPORT f", Dispatch("edit", "IMPORT", 91, "f")},
        {"Tolmar", "task", "IMPORT f", MacroCall("IMPORT f")},
        {"Lumira", "task", "mymacro Arg 1", MacroCall("mymacro Arg 1")},
        {"Tolmar", "task", std::string(32, 'Q'), MacroCall(std::string(32, 'Q'))},
    };
    for (const Case& c : cases) {
        s()->edition = c.edition;
        // The empty name stands for no frame, so the push is skipped here and the pop below must
        // be skipped alike.
        if (*c.frame) DisplayFramePush(s(), c.frame, "f");
        t.ClearDispatched();
        t.Run(c.line);
        EXPECT_EQ(t.Dispatched(), std::vector<DispatchRecord>{c.want})
            << c.edition << " " << c.frame << " " << c.line;
        if (*c.frame) DisplayFramePop(s());
    }
    EXPECT_TRUE(t.Messages().empty());
}

// This session does not record dispatches, so the unknown verb goes on to the default macro
// runner. That looks for the upper-cased verb with ".C" added and leaves the operands out of its
// message.
TEST(CommandRunner, UnknownVerbReachesDefaultMacroRunnerWhichSaysSo) {
    TestSession plain;
    PrimaryCommandRun(plain.session(), "nosuch one two");
    EXPECT_EQ(plain.Messages(),
              (std::vector<std::string>{"XMAC10:  Unable to find macro source file:\n\nNOSUCH.C"}));
}

TEST_F(CommandTest, LineCommandOnTheCommandLine) {
    DisplayFramePush(s(), "task", "a.txt");
    // A task frame alone is not enough: without a current task the line command is refused with a
    // message, and the rest of the line still runs.
    t.Run(":D;TOP");
    EXPECT_EQ(t.Messages(), (std::vector<std::string>{"EPCMD10:  Not in EDIT, command ignored."}));
    EXPECT_EQ(t.Dispatched(), (std::vector<DispatchRecord>{Dispatch("edit", "TOP", 74)}));

    t.ClearDispatched();
    t.ClearMessages();
    s()->currentTask = SomeTask();
    // Leading colons are taken off, two as well as one, while a leading dot belongs to the command
    // and stays. The case is kept, so "::d3" arrives as "d3".
    t.Run(":D;.A;::d3");
    DispatchRecord d{"linecmd", "", "", 0, "D"}, a{"linecmd", "", "", 0, ".A"},
        d3{"linecmd", "", "", 0, "d3"};
    EXPECT_EQ(t.Dispatched(), (std::vector<DispatchRecord>{d, a, d3}));
    EXPECT_TRUE(t.Messages().empty());

    t.ClearDispatched();
    // With a file list on top, the colon has no special meaning even though a current task is set,
    // and the whole text goes to the macro point.
    DisplayFramePush(s(), "filelist", "/tmp");
    t.Run(":D");
    EXPECT_EQ(t.Dispatched(), (std::vector<DispatchRecord>{MacroCall(":D")}));
    // The pointer leads to no real Task, so it is taken out before the fixture is destroyed.
    s()->currentTask = nullptr;
}

// An alias matches in either case, so "f" finds F. Its target is used as it was entered: the small
// "find" matches no command. It is not looked up as an alias again, so G stops at F. In both cases
// the macro point gets the line as typed.
TEST_F(CommandTest, AliasReplacesTheVerbOnce) {
    SList* aliases = SessionGetAliasCmds(s());
    ASSERT_EQ(AliasAdd(s(), aliases, "F FIND"), 0);
    ASSERT_EQ(AliasAdd(s(), aliases, "FF find"), 0);
    ASSERT_EQ(AliasAdd(s(), aliases, "G F"), 0);
    DisplayFramePush(s(), "task", "a.txt");
    t.Run("F abc;f Abc;FF x;G y");
    EXPECT_EQ(t.Dispatched(), (std::vector<DispatchRecord>{Dispatch("edit", "FIND", 35, "abc"),
                                                           Dispatch("edit", "FIND", 35, "Abc"),
                                                           MacroCall("FF x"), MacroCall("G y")}));
}

// In Tolmar the jump target is passed on without its equals sign; Lumira has no jump and hands the
// whole text to the macro point.
TEST_F(CommandTest, TolmarJumpGoesToTheMenuAndLumiraRunsItAsAMacro) {
    t.Run("=3.4");
    DispatchRecord jump{"jump", "", "", 0, "3.4"};
    EXPECT_EQ(t.Dispatched(), (std::vector<DispatchRecord>{jump}));
    EXPECT_EQ(DisplayFrameTop(s()), nullptr);  // re-shown by a dummy push and pop

    t.ClearDispatched();
    s()->edition = "Lumira";
    t.Run("=3.4");
    EXPECT_EQ(t.Dispatched(), (std::vector<DispatchRecord>{MacroCall("=3.4")}));
}

TEST_F(CommandTest, QuotedOperandSurvivesSplittingAndReadsBackExactly) {
    // Each text holds something that splitting or quoting could spoil: a semicolon, either quote
    // or both, nothing at all, or a run of blanks.
    const std::string texts[] = {"/tmp/a;b", "it's", "x\"y;'z'", "", "two  blanks"};
    for (const std::string& text : texts) {
        t.ClearDispatched();
        t.Run("BROWSE " + CommandQuote(text) + ";TOP");
        // A semicolon that slipped out of its quotes would give a third command. The check has to
        // stop the test, because the first record is read next.
        ASSERT_EQ(t.Dispatched().size(), 2u) << text;
        EXPECT_EQ(t.Dispatched()[0].verb, "BROWSE");
        EXPECT_EQ(CommandUnquote(t.Dispatched()[0].operands), text);
    }
    EXPECT_EQ(CommandUnquote("plain"), "plain");
    // A doubled quote inside the quotes stands for one, and reading ends at the closing quote, so
    // " rest" is dropped. Text without quotes comes back unchanged.
    EXPECT_EQ(CommandUnquote("\"a\"\"b\" rest"), "a\"b");
}
