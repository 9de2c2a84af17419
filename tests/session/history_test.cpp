// The RETRIEVE stack, the command history file and the recent-file history.
#include "core/session/history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session/alias.h"
#include "core/session/frontend.h"
#include "core/session/session.h"
#include "tests/support/harness.h"

namespace {

// The folder is named after the user, "tester" in a test session, so both history files are looked
// for under that name.
std::string SystemFile(const TestSession& t, const char* name) {
    return t.root() + "/rw/System/tester/" + name;
}

// Positions run from 1, the newest, up to RetrieveCount. File history positions, in contrast,
// start at 0.
std::vector<std::string> Entries(Session* s) {
    std::vector<std::string> out;
    for (int i = 1; i <= RetrieveCount(s); ++i) out.push_back(SessionGetRetrieve(s, i));
    return out;
}

}  // namespace

TEST(Retrieve, KeepsWhatTheUserTypedNewestFirst) {
    TestSession t;
    Session* s = t.session();
    RetrieveAdd(s, "FIND abc");
    RetrieveAdd(s, "CHANGE a b ALL");
    EXPECT_EQ(Entries(s), (std::vector<std::string>{"CHANGE a b ALL", "FIND abc"}));
}

// Length decides first: one character is refused, 255 are kept and 256 are not. A bare UP, END or
// RFIND is refused in either case, but an operand or a second command makes the line worth
// keeping. ENCRYPT or DECRYPT refuses the whole line when it is the verb of any command in it,
// even after a quoted semicolon or behind a leading &. As an operand of FIND it does no harm.
TEST(Retrieve, FiltersCommandsThatAreNotWorthKeeping) {
    struct Case {
        std::string command;
        bool kept;
    };
    const Case cases[] = {
        {"x", false},
        {std::string(256, 'a'), false},
        {std::string(255, 'a'), true},
        {"UP", false},
        {"end", false},
        {"rfind", false},
        {"UP 5", true},
        {"END;SAVE", true},
        {"ENCRYPT secret", false},
        {"decrypt k3y", false},
        {"DECRYPT", false},
        {"FIND x;ENCRYPT secret", false},
        {"FIND 'a;' ; decrypt pw", false},
        {"&ENCRYPT pw", false},
        {"FIND ENCRYPT", true},
    };
    for (const Case& c : cases) {
        TestSession t;
        RetrieveAdd(t.session(), c.command);
        EXPECT_EQ(RetrieveCount(t.session()), c.kept ? 1 : 0) << c.command;
    }
}

TEST(Retrieve, AliasOfEncryptIsNotKept) {
    TestSession t;
    Session* s = t.session();
    // LOCK now stands for ENCRYPT, so the filter has to resolve aliases, in either letter case and
    // also after a semicolon. A result of 0 means the alias was added.
    ASSERT_EQ(AliasAdd(s, &s->aliasCmds, "LOCK ENCRYPT"), 0);
    RetrieveAdd(s, "LOCK mykey");
    RetrieveAdd(s, "FIND x;lock mykey");
    RetrieveAdd(s, "FIND x");
    EXPECT_EQ(Entries(s), std::vector<std::string>{"FIND x"});
}

TEST(Retrieve, SameCommandTwiceKeepsOneEntryAtTheTop) {
    TestSession t;
    Session* s = t.session();
    RetrieveAdd(s, "FIND a");
    RetrieveAdd(s, "FIND b");
    // The repeated command moves from the second place to the top, so the count stays at two.
    RetrieveAdd(s, "FIND a");
    EXPECT_EQ(Entries(s), (std::vector<std::string>{"FIND a", "FIND b"}));
    RetrieveAdd(s, "find a");  // letter case counts
    EXPECT_EQ(RetrieveCount(s), 3);
}

// Next starts at the newest entry and wraps after the oldest. The first Prev returns the entry
// Next has just shown, and the one after it wraps from the newest to the oldest.
TEST(Retrieve, NextCyclesFromNewestAndPrevGoesBack) {
    TestSession t;
    Session* s = t.session();
    EXPECT_EQ(RetrieveNext(s), "");  // a fresh stack shows an empty field
    RetrieveAdd(s, "FIND old");
    RetrieveAdd(s, "FIND new");
    EXPECT_EQ(RetrieveNext(s), "FIND new");
    EXPECT_EQ(RetrieveNext(s), "FIND old");
    EXPECT_EQ(RetrieveNext(s), "FIND new");
    EXPECT_EQ(RetrievePrev(s), "FIND new");
    EXPECT_EQ(RetrievePrev(s), "FIND old");
}

TEST(Retrieve, ThirtyThreeCommandsKeepTheNewestThirtyTwo) {
    TestSession t;
    Session* s = t.session();
    // The 33rd command pushes out the oldest, "FIND 1", so position 32 holds "FIND 2".
    for (int i = 1; i <= 33; ++i) RetrieveAdd(s, "FIND " + std::to_string(i));
    EXPECT_EQ(RetrieveCount(s), 32);
    EXPECT_EQ(SessionGetRetrieve(s, 1), "FIND 33");
    EXPECT_EQ(SessionGetRetrieve(s, 32), "FIND 2");
    // Removing the top moves the others up by one: "FIND 32" becomes number 1, and position 32,
    // now past the end, reads as an empty string.
    RetrieveRemove(s, 1);
    EXPECT_EQ(RetrieveCount(s), 31);
    EXPECT_EQ(SessionGetRetrieve(s, 1), "FIND 32");
    EXPECT_EQ(SessionGetRetrieve(s, 32), "");
}

TEST(PcmdHistory, SavedAndLoadedNewestFirst) {
    std::string saved;
    {
        TestSession t;
        RetrieveAdd(t.session(), "FIND one");
        RetrieveAdd(t.session(), "ENCRYPT topsecret");
        RetrieveAdd(t.session(), "CHANGE x y");
        // The file has one command per line, newest first. The ENCRYPT line was refused when it
        // was added, so its key does not reach the file.
        PcmdHistorySave(t.session());
        saved = t.ReadFile(SystemFile(t, "VEKPcmdHistory.txt"));
        EXPECT_EQ(saved, "CHANGE x y\nFIND one\n");
    }
    TestSession t;
    // Loading filters the file again: the carriage return is stripped, and the blank line, the
    // DECRYPT line and the 300-character line are skipped. FIND a and SORT remain, with the first
    // line as the newest.
    t.WriteFile("rw/System/tester/VEKPcmdHistory.txt",
                "FIND a\r\n\r\nDECRYPT pw\n" + std::string(300, 'z') + "\nSORT\n");
    PcmdHistoryLoad(t.session());
    EXPECT_EQ(Entries(t.session()), (std::vector<std::string>{"FIND a", "SORT"}));
    EXPECT_EQ(RetrieveNext(t.session()), "FIND a");
}

TEST(PcmdHistory, MissingFileChangesNothingAndUnwritableFolderIsSilent) {
    TestSession t;
    RetrieveAdd(t.session(), "FIND kept");
    // No history file exists yet, and loading must not empty the stack that is already in memory.
    PcmdHistoryLoad(t.session());
    EXPECT_EQ(Entries(t.session()), std::vector<std::string>{"FIND kept"});
    t.session()->userName = "nobody-here";  // its folder does not exist
    PcmdHistorySave(t.session());
    EXPECT_TRUE(t.Messages().empty());
}

TEST(FileHistory, NewPathsGoOnTopAndPlaceholdersFillTheRest) {
    TestSession t;
    Session* s = t.session();
    FileHistoryAdd(s, "/data/a.cbl");
    FileHistoryAdd(s, "/data/b.cbl");
    EXPECT_EQ(SessionGetFileHistory(s, 0), "/data/b.cbl");
    EXPECT_EQ(SessionGetFileHistory(s, 1), "/data/a.cbl");
    EXPECT_EQ(SessionGetFileHistory(s, 2), kFileHistoryPlaceholder);
    EXPECT_FALSE(FileHistoryIsPath(SessionGetFileHistory(s, 2)));
    std::string file = t.ReadFile(SystemFile(t, "VEKFileHistory.txt"));
    // A prefix test: rfind with position 0 gives 0 only if the file starts with this text.
    EXPECT_EQ(file.rfind("/data/b.cbl\n/data/a.cbl\nno file history in this position yet\n", 0),
              0u);
    // The file always has all 24 lines: two paths and 22 placeholders here.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 24);
}

TEST(FileHistory, ReopenedPathMovesUpAndLetterCaseMakesAnotherFile) {
    TestSession t;
    Session* s = t.session();
    // After these the order is 3, 2, 1. Adding /d/1 again lifts it out of the last place, giving
    // 1, 3, 2 with no second copy.
    for (const char* p : {"/d/1", "/d/2", "/d/3"}) FileHistoryAdd(s, p);
    FileHistoryAdd(s, "/d/1");
    EXPECT_EQ(SessionGetFileHistory(s, 0), "/d/1");
    EXPECT_EQ(SessionGetFileHistory(s, 1), "/d/3");
    EXPECT_EQ(SessionGetFileHistory(s, 2), "/d/2");
    FileHistoryAdd(s, "/D/1");
    EXPECT_EQ(SessionGetFileHistory(s, 0), "/D/1");
    EXPECT_EQ(SessionGetFileHistory(s, 1), "/d/1");
}

TEST(FileHistory, PathAlreadyOnTopWritesNothing) {
    TestSession t;
    Session* s = t.session();
    FileHistoryAdd(s, "/d/top");
    std::string path = SystemFile(t, "VEKFileHistory.txt");
    // The file is replaced by a single line. A save would write 24 lines, so finding this text
    // unchanged shows that nothing was written.
    t.WriteFile("rw/System/tester/VEKFileHistory.txt", "/d/top\n");
    // Static, so that the lambda can count without a capture. The value survives a repeated run of
    // the test, hence the separate reset to 0.
    static int menus = 0;
    menus = 0;
    FrontendHooks hooks;
    hooks.fileHistoryMenu = [](Session*) { ++menus; };
    FrontendSet(s, &hooks);
    FileHistoryAdd(s, "/d/top");
    // hooks is declared after the session and so is destroyed before it; the session must let go
    // of the pointer first.
    FrontendSet(s, nullptr);
    EXPECT_EQ(t.ReadFile(path), "/d/top\n");
    EXPECT_EQ(menus, 0);
}

// Four adds give three rebuilds, since the second /d/b is already on top. Moving /d/a back up
// counts as a change although the set of paths stays the same.
TEST(FileHistory, EachChangeHasTheFrontEndRebuildItsMenu) {
    TestSession t;
    Session* s = t.session();
    static int menus = 0;
    menus = 0;
    FrontendHooks hooks;
    hooks.fileHistoryMenu = [](Session*) { ++menus; };
    FrontendSet(s, &hooks);
    FileHistoryAdd(s, "/d/a");
    FileHistoryAdd(s, "/d/b");
    FileHistoryAdd(s, "/d/b");  // already on top: no change
    FileHistoryAdd(s, "/d/a");
    FrontendSet(s, nullptr);
    EXPECT_EQ(menus, 3);
}

TEST(FileHistory, AddReadsWhatOtherInstancesWroteFirst) {
    TestSession t;
    Session* s = t.session();
    // Written after the session has started, so these paths can appear only if the add reads the
    // file again before putting its own on top.
    t.WriteFile("rw/System/tester/VEKFileHistory.txt", "/other/x\n/other/y\n");
    FileHistoryAdd(s, "/mine");
    EXPECT_EQ(SessionGetFileHistory(s, 0), "/mine");
    EXPECT_EQ(SessionGetFileHistory(s, 1), "/other/x");
    EXPECT_EQ(SessionGetFileHistory(s, 2), "/other/y");
}

TEST(FileHistory, TwentyFifthPathDropsTheOldestAndLineEndsAreRefused) {
    TestSession t;
    Session* s = t.session();
    // There are 24 places for 25 paths, numbered 0 to 24: /f/24 is at position 0, /f/1 at position
    // 23, and /f/0 is gone.
    for (int i = 0; i < 25; ++i) FileHistoryAdd(s, "/f/" + std::to_string(i));
    EXPECT_EQ(SessionGetFileHistory(s, 0), "/f/24");
    EXPECT_EQ(SessionGetFileHistory(s, 23), "/f/1");
    // The file keeps one path per line, so a newline inside a name would come back as two entries.
    // The add is refused and the top stays as it was.
    FileHistoryAdd(s, "/f/evil\nname");
    EXPECT_EQ(SessionGetFileHistory(s, 0), "/f/24");
}
