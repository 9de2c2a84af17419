// Alias lists: how a line is split, what is refused and with which words, and lookup order.
#include "core/session/alias.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session/session.h"
#include "tests/support/harness.h"

namespace {

// Turns an alias list into "verb=actual" strings in list order, so a test can compare a whole list
// at once; the cast relies on each link being the base part of an AliasEntry. The tests feed lines
// to AliasAdd for the session's command or profile list and check the result, 0 for stored and -1
// for refused. They then look at what the list holds and which messages the session collected.
// Lookup and deletion work on the same two lists.
std::vector<std::string> Listed(const SList& list) {
    std::vector<std::string> out;
    for (SLink* p = list.first; p; p = p->next) {
        const AliasEntry* e = static_cast<const AliasEntry*>(p);
        out.push_back(e->verb + "=" + e->actual);
    }
    return out;
}

class AliasTest : public ::testing::Test {
   protected:
    Session* s() { return t.session(); }
    SList* cmds() { return SessionGetAliasCmds(s()); }
    // Google Test builds a new fixture for each test, so aliases and messages do not carry over
    // from one test to the next.
    TestSession t;
};

}  // namespace

// Only the first run of blanks divides the line: "x  two words" gives the verb x and keeps the
// blank inside "two words". Leading blanks are skipped, a tab counts as a blank, and a verb alone
// is stored with an empty actual.
TEST_F(AliasTest, LinesAreSplitAtTheFirstBlanks) {
    struct Case {
        const char* line;
        const char* stored;
    } cases[] = {
        {"F FIND", "F=FIND"},
        {"B      BROWSE", "B=BROWSE"},
        {"LABELRESTORE LABELSRESTORE", "LABELRESTORE=LABELSRESTORE"},
        {"x  two words", "x=two words"},
        {"NOACT", "NOACT="},
        {"  LEAD\tTAB", "LEAD=TAB"},
    };
    // The lines go into one list, so the comparison below also shows that a new entry is put at
    // the end.
    for (const Case& c : cases) EXPECT_EQ(AliasAdd(s(), cmds(), c.line), 0) << c.line;
    std::vector<std::string> want;
    for (const Case& c : cases) want.push_back(c.stored);
    EXPECT_EQ(Listed(*cmds()), want);
    EXPECT_TRUE(t.Messages().empty());
}

TEST_F(AliasTest, PrimaryCommandIsRefused) {
    // The check is on the verb, the first word; FIND as the second word, as in "F FIND", is
    // accepted.
    EXPECT_EQ(AliasAdd(s(), cmds(), "FIND X"), -1);
    EXPECT_EQ(t.Messages(), (std::vector<std::string>{
                                "'FIND' is an existing VEK primary command, it can not be used as "
                                "an alias."}));
    EXPECT_EQ(SListCount(cmds()), 0);
    // The same words for a profile alias.
    EXPECT_EQ(AliasAdd(s(), SessionGetAliasProfs(s()), "EDIT COBOL"), -1);
    EXPECT_EQ(t.LastMessage(),
              "'EDIT' is an existing VEK primary command, it can not be used as an alias.");
}

TEST_F(AliasTest, EmptyLineIsRefusedSilently) {
    for (const char* line : {"", "   ", "\t"}) EXPECT_EQ(AliasAdd(s(), cmds(), line), -1);
    EXPECT_EQ(AliasAdd(s(), nullptr, "F FIND"), -1);
    EXPECT_TRUE(t.Messages().empty());
}

TEST_F(AliasTest, VerbAndActualLimitsAreChecksWithAMessage) {
    // 14 and 16 characters are the longest accepted lengths; the lines below go one over each.
    EXPECT_EQ(AliasAdd(s(), cmds(), std::string(14, 'V') + " " + std::string(16, 'A')), 0);
    EXPECT_TRUE(t.Messages().empty());
    EXPECT_EQ(AliasAdd(s(), cmds(), std::string(15, 'V') + " FIND"), -1);
    EXPECT_EQ(t.LastMessage(),
              "'VVVVVVVVVVVVVVV' is longer than 14 characters, it can not be used as an alias.");
    EXPECT_EQ(AliasAdd(s(), cmds(), "LONG " + std::string(17, 'A')), -1);
    EXPECT_EQ(t.LastMessage(), "'" + std::string(17, 'A') +
                                   "' is longer than 16 characters, it can not be the command of "
                                   "the alias 'LONG'.");
    EXPECT_EQ(AliasAdd(s(), cmds(), std::string(600, 'V')), -1);
    // Just the first line was stored; a refused line leaves no partial entry behind.
    EXPECT_EQ(SListCount(cmds()), 1);
}

TEST_F(AliasTest, FindIsExactAndTheFirstEntryWins) {
    // A second alias with the same verb is not refused; it stays hidden behind the earlier one
    // until that is deleted.
    AliasAdd(s(), cmds(), "L LOCATE");
    AliasAdd(s(), cmds(), "L LEFT");
    AliasAdd(s(), cmds(), "lc LOCATE");
    AliasEntry* l = AliasFind(s(), cmds(), "L");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->actual, "LOCATE");
    EXPECT_EQ(AliasFind(s(), cmds(), "LC"), nullptr);
    EXPECT_EQ(AliasFind(s(), cmds(), "l"), nullptr);
    EXPECT_EQ(AliasFind(s(), nullptr, "L"), nullptr);

    AliasDelete(s(), cmds(), l);
    // The deleted entry must not be used again, so l is looked up anew and now finds the second L.
    l = AliasFind(s(), cmds(), "L");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->actual, "LEFT");
    EXPECT_EQ(Listed(*cmds()), (std::vector<std::string>{"L=LEFT", "lc=LOCATE"}));
}

TEST_F(AliasTest, DeleteIgnoresNullAndEntriesOfOtherLists) {
    AliasAdd(s(), cmds(), "F FIND");
    AliasAdd(s(), SessionGetAliasProfs(s()), "CBL COBOL");
    AliasDelete(s(), cmds(), nullptr);
    // CBL belongs to the profile list; deleting it through the command list must change neither.
    AliasDelete(s(), cmds(), AliasFind(s(), SessionGetAliasProfs(s()), "CBL"));
    EXPECT_EQ(Listed(*cmds()), (std::vector<std::string>{"F=FIND"}));
    EXPECT_EQ(Listed(*SessionGetAliasProfs(s())), (std::vector<std::string>{"CBL=COBOL"}));
}
