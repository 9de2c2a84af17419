// The session record: a fresh session, the user's folders, and answers to message boxes.
#include "core/session/session.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "core/session/alias.h"
#include "core/session/ask.h"
#include "core/session/command.h"
#include "core/session/history.h"
#include "core/session/userprofile.h"
#include "core/session/var.h"
#include "platform/ui/headless/headless.h"
#include "tests/support/harness.h"

TEST(Session, FreshRecord) {
    TestSession t;
    Session* s = t.session();
    EXPECT_EQ(SessionGet(), s);
    EXPECT_EQ(SessionGetTopFrame(s), nullptr);
    EXPECT_EQ(SessionGetCurrentTask(s), nullptr);
    EXPECT_EQ(s->vars, nullptr);
    EXPECT_EQ(SListCount(SessionGetAliasCmds(s)), 0);
    EXPECT_EQ(DListCount(&s->commandQueue), 0);
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(SessionGetFileHistory(s, i), "no file history in this position yet");
    // The two histories are numbered differently: file history positions are asked for from 0 to
    // 23, retrieve positions from 1 to 32.
    for (int i = 1; i <= 32; ++i) EXPECT_EQ(SessionGetRetrieve(s, i), "");
    EXPECT_EQ(SessionGetTaskBarHeight(s), 20);
    EXPECT_EQ(SessionGetPathSep(s), "/");
}

TEST(Session, UserFolders) {
    TestSession t;
    Session* s = t.session();
    SessionSetRwRoot(s, "/rw");
    SessionSetUserName(s, "ann");
    EXPECT_EQ(UserFolderPath(s, "System"), "/rw/System/ann");
    EXPECT_EQ(UserFolderPath(s, "Temp"), "/rw/Temp/ann");
    // AllUsers stands where the user name would be, so the shared folder lies beside the users'
    // own ones.
    EXPECT_EQ(AllUsersFolderPath(s, "System"), "/rw/System/AllUsers");
}

// What an edition registers with its session stays with that session: the next one starts clean.
TEST(Session, TheEditionsProfileLinesBelongToItsSession) {
    {
        // The inner block ends the first session before the second is made, so lines kept anywhere
        // outside the session record would still show up in t2.
        TestSession t;
        ProfileSetExtraLines(t.session(), [](Session*) { return std::string("ZHISTORY.X.1=a\n"); });
        EXPECT_EQ(ProfileText(t.session()), "ZHISTORY.X.1=a\n");
    }
    TestSession t2;
    EXPECT_EQ(ProfileText(t2.session()), "");
}

TEST(Session, DestroyFreesQueuedCommandsAndAliases) {
    // Left-over entries are the session's to free: the leak checker watches this test.
    TestSession t;
    Session* s = t.session();
    // The semicolons part the line into three commands. Nothing runs them, so they are still
    // queued, along with an entry on each alias list, when t is destroyed.
    CommandSplit(s, "A;B;C");
    AliasAdd(s, SessionGetAliasCmds(s), "F FIND");
    AliasAdd(s, SessionGetAliasProfs(s), "CBL COBOL");
    EXPECT_EQ(CommandQueueCount(s), 3);
}

TEST(HeadlessAnswers, FromTheEnvironmentThenTheDefault) {
    TestSession t;
    setenv("VEK_ANSWERS", "no, cancel", 1);
    // Null takes the answers from VEK_ANSWERS. Each question uses up the next one, without the
    // blank after the comma and in upper case: "no, cancel" gives NO, then CANCEL.
    HeadlessSetAnswers(nullptr);
    AskYesNo(t.session(), "Save the file?");
    EXPECT_EQ(VarGet(t.session(), "ZYESNOANSWER"), "NO");
    AskYesNoCancel(t.session(), "Save the file?");
    EXPECT_EQ(VarGet(t.session(), "ZYESNOCANCELANSWER"), "CANCEL");
    AskYesNoCancel(t.session(), "Save the file?");  // no answers left: the default button
    EXPECT_EQ(VarGet(t.session(), "ZYESNOCANCELANSWER"), "YES");
    // The environment belongs to the whole process and HeadlessSetAnswers takes no session, so the
    // end of t would not undo either of them for later tests.
    unsetenv("VEK_ANSWERS");
    HeadlessSetAnswers("");
}
