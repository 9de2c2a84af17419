// CHARSET and CHANGEFP: the file is ended and opened again in its mode under the other character
// set or another profile; a modified task is refused.
#include "core/files/charset.h"

#include "core/edit/taskprofile.h"
#include "core/files/fileopen.h"
#include "core/session/frame.h"
#include "core/session/tasklist.h"
#include "tests/support/files_fixture.h"

namespace {

// The tests open a small file through the editor's own open path, run a command that ends the task
// and loads the file again, then inspect the task that is current afterwards. A successful command
// replaces the task, so the fixture's task pointer must be fetched again with Reopened before it
// is used. A refused command must leave the same task current and the stored profile untouched.
// Profiles are written and read back as text, which shows what a command made permanent.
class CharsetTest : public FilesTest {
   protected:
    std::string path;
    void SetUp() override {
        FilesTest::SetUp();
        // "AB" in EBCDIC with an EBCDIC CR LF.
        path = ts.WriteFile("d/f.abc", "\xC1\xC2\x0D\x25");
        // With no CharsetFile line the file first loads as non-EBCDIC, which gives the charset
        // tests something to change.
        WriteFp("ABC", "Recfm=VARIABLE\nNewFileRecordTerminator=CR+LF\n");
    }
    // Opens the file as the user does, with its display frame.
    Task* OpenAsUser(char mode) {
        // The fixture's task goes first, leaving the opened file as the current one. Messages from
        // the open are cleared at the end, so a later LastMessage belongs to the command under
        // test.
        TaskDestroy(task);
        task = nullptr;
        EXPECT_EQ(FileOpenInEditor(s(), path, mode), 0) << ts.LastMessage();
        task = SessionGetCurrentTask(s());
        ts.ClearMessages();
        return task;
    }
    // The old pointer refers to a task that the reopen has ended, so it must not be read after a
    // successful command.
    void Reopened() { task = SessionGetCurrentTask(s()); }
};

TEST_F(CharsetTest, EbcdicReopensInTheSameMode) {
    OpenAsUser('V');
    ASSERT_NE(task, nullptr);
    EXPECT_FALSE(TaskIsEbcdic(task));
    task->hexView = true;
    ts.RecordDispatch();
    // A known value before the command, so the check at the end shows that the reopen did not
    // leave the flag switched on.
    SessionSetKeepOpen(s(), false);
    EXPECT_EQ(CharsetCommand(s(), task, "ebcdic"), 0);
    Reopened();
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(TaskGetMode(task), 'V');
    EXPECT_TRUE(TaskIsEbcdic(task));
    // The bytes stay in EBCDIC and are not translated. The trailing 0D 25 is now recognised as the
    // record end and is no longer part of the data.
    EXPECT_EQ(Data(), std::vector<std::string>{"\xC1\xC2"});
    EXPECT_TRUE(DataLine(1)->ebcdic);
    // The leading line break in the search text makes the key match only at the start of a line.
    EXPECT_NE(Fp("ABC").find("\nCharsetFile=EBCDIC\n"), std::string::npos) << Fp("ABC");
    EXPECT_EQ(ts.LastMessage(),
              "CHARSET22:  Character set for all files of type ABC is now EBCDIC.");
    // HEX view is turned on again through its command; the frames are one task as before.
    ASSERT_EQ(ts.Dispatched().size(), 1u);
    EXPECT_EQ(ts.Dispatched()[0].verb, "HEX");
    EXPECT_EQ(ts.Dispatched()[0].operands, "on");
    ASSERT_EQ(s()->frames.size(), 1u);
    EXPECT_EQ(s()->frames[0].kind, "task");
    EXPECT_FALSE(SessionGetKeepOpen(s()));
}

TEST_F(CharsetTest, TypedOnTheCommandLine) {
    WriteFp("COBOL", "Recfm=VARIABLE\n");
    OpenAsUser('E');
    ts.Run("charset ebcdic");
    Reopened();
    ASSERT_NE(task, nullptr);
    EXPECT_TRUE(TaskIsEbcdic(task));
    EXPECT_EQ(ts.LastMessage(),
              "CHARSET22:  Character set for all files of type ABC is now EBCDIC.");
    // The COBOL profile names no character set, so the EBCDIC setting just stored for ABC must not
    // carry over to the reopened task.
    ts.Run("CHANGEFP cobol");
    Reopened();
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(TaskProfile(task)->ProfileName, "COBOL");
    EXPECT_FALSE(TaskIsEbcdic(task));
    ASSERT_EQ(s()->frames.size(), 1u);
}

TEST_F(CharsetTest, AsciiTakesTheDisplaySet) {
    WriteFp("ABC", "Recfm=VARIABLE\nCharsetFile=EBCDIC\nCharsetDisplay=ASCII-IBMPC\n");
    // The profile's display set is ASCII-IBMPC, so the operand ASCII must resolve to that set and
    // be stored under its full name.
    OpenAsUser('E');
    EXPECT_EQ(CharsetCommand(s(), task, "ASCII"), 0);
    Reopened();
    EXPECT_EQ(TaskProfile(task)->CharsetFile, FP_CHARSET_IBMPC);
    EXPECT_EQ(TaskGetMode(task), 'E');
    EXPECT_NE(Fp("ABC").find("\nCharsetFile=ASCII-IBMPC\n"), std::string::npos);
}

TEST_F(CharsetTest, RefusalsChangeNothing) {
    // The same refusal has a different message number in each edition: CHARSET10 means a modified
    // file in one and an already loaded set in the other. In the expected text, %p stands for the
    // path, which is known only at run time.
    struct Case {
        const char* edition;
        const char* fp;
        const char* operands;
        bool modified;
        std::string text;
    } cases[] = {
        {"Lumira", "", "ebcdic", true,
         "CHARSET10:  '%p' modified, can not change charset.\n\nInvoke CANCEL, then reload."},
        {"Tolmar", "", "ebcdic", true,
         "CHARSET5:  '%p' modified, can not change charset.\n\nInvoke CANCEL, then reload."},
        {"Lumira", "CharsetFile=EBCDIC\n", "EBCDIC", false,
         "CHARSET12:  '%p' already loaded as EBCDIC, command ignored"},
        {"Tolmar", "CharsetFile=EBCDIC\n", "EBCDIC", false,
         "CHARSET10:  '%p' already loaded as EBCDIC, command ignored"},
        {"Tolmar", "", "ascii", false, "CHARSET15:  '%p' already loaded as ASCII, command ignored"},
        {"Tolmar", "", "", false,
         "CHARSET25:  command requires one parameter:  P1 = [ebcdic | ascii]"},
        {"Tolmar", "", "utf8", false, "CHARSET20:  parameter must be one of:  ebcdic | ascii"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + c.operands);
        s()->edition = c.edition;
        const std::string fp = std::string("Recfm=VARIABLE\n") + c.fp;
        WriteFp("ABC", fp);
        OpenAsUser('E');
        task->modified = c.modified;
        // Kept for comparison: the same pointer still being current afterwards shows that no
        // reopen took place.
        Task* before = task;
        EXPECT_EQ(CharsetCommand(s(), task, c.operands), -1);
        std::string text = c.text;
        if (size_t at = text.find("%p"); at != std::string::npos) text.replace(at, 2, path);
        EXPECT_EQ(ts.LastMessage(), text);
        EXPECT_EQ(SessionGetCurrentTask(s()), before);
        // The profile must match to the last byte, so even a rewrite with equal settings but
        // another layout would fail.
        EXPECT_EQ(Fp("ABC"), fp);
    }
}

TEST_F(CharsetTest, ChangeFpReopensUnderTheProfile) {
    WriteFp("COBOL", "Recfm=VARIABLE\nNumberType=COBOL\n");
    OpenAsUser('E');
    EXPECT_EQ(TaskProfile(task)->ProfileName, "ABC");
    EXPECT_EQ(ChangeFpCommand(s(), task, "cobol"), 0);
    Reopened();
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(TaskProfile(task)->ProfileName, "COBOL");
    EXPECT_EQ(TaskGetMode(task), 'E');
    // The profile choice applies to this one reopen; a value left here could reach later opens.
    EXPECT_EQ(VarGet(s(), "ZPROFILE"), "");
    ASSERT_EQ(s()->frames.size(), 1u);
}

// The reopen goes on with the same open: an initial macro that reopens runs once, not again on
// every reopen, and leaves one task with its frame.
TEST_F(CharsetTest, ReopenDoesNotRunTheInitialMacroAgain) {
    WriteFp("COBOL", "Recfm=VARIABLE\nNumberType=COBOL\n");
    // Each command is run as the initial macro, so it acts while the open that started it is still
    // in progress.
    for (const char* command : {"CHANGEFP COBOL", "CHARSET ASCII"}) {
        SCOPED_TRACE(command);
        VarSet(s(), "ZIMACRO", command);
        TaskDestroy(task);
        task = nullptr;
        FileOpenInEditor(s(), path, 'E');
        VarSet(s(), "ZIMACRO", "");
        Reopened();
        ASSERT_NE(task, nullptr) << ts.LastMessage();
        // A second task here would mean that the outer open and the reopen had each left one
        // behind.
        EXPECT_EQ(TaskCount(s()), 1);
        for (const std::string& m : ts.Messages())
            EXPECT_EQ(m.find("nested"), std::string::npos) << m;
        EXPECT_EQ(VarGet(s(), "ZSUPPRESSIANDX"), "");
        EXPECT_EQ(s()->frames.size(), 1u);
        // Frames are dropped between rounds so that the count of one in the next round is not
        // raised by this round's frame.
        DisplayFramePopAll(s());
        ts.ClearMessages();
    }
}

TEST_F(CharsetTest, ChangeFpRefusals) {
    OpenAsUser('E');
    // A blank operand counts as no operand and gets the message about the missing parameter.
    EXPECT_EQ(ChangeFpCommand(s(), task, " "), -1);
    EXPECT_EQ(ts.LastMessage(),
              "CHANGEFP10:  command requires one parameter:  P1 = file-profile-name");
    task->modified = true;
    EXPECT_EQ(ChangeFpCommand(s(), task, "COBOL"), -1);
    EXPECT_EQ(ts.LastMessage(),
              "CHANGEFP5:  '" + path + "' modified, can not change File Profile.");
    // Both the task and its profile name are checked, since a refusal must neither reopen the file
    // nor switch the profile in place.
    EXPECT_EQ(SessionGetCurrentTask(s()), task);
    EXPECT_EQ(TaskProfile(task)->ProfileName, "ABC");
}

TEST_F(CharsetTest, PathWithQuotesAndBlanksReopens) {
    // The path never passes through a command text, so nothing in it is read as syntax.
    path = ts.WriteFile("d/it's a ; file.abc", "\xC1\x0D\x25");
    OpenAsUser('B');
    EXPECT_EQ(CharsetCommand(s(), task, "ebcdic"), 0);
    Reopened();
    ASSERT_NE(task, nullptr);
    // The path must come back unchanged, with its quote, semicolon and blanks, and mode B must
    // survive the reopen as well.
    EXPECT_EQ(TaskGetFileSpec(task), path);
    EXPECT_EQ(TaskGetMode(task), 'B');
    EXPECT_EQ(Data(), std::vector<std::string>{"\xC1"});
}

}  // namespace

// A profile that an invalid line stopped reading is not written back from the half it read: the
// file keeps every line, and each command that would rewrite it says why it does not.
TEST_F(CharsetTest, ProfileReadOnlyInPartIsNeverWrittenBack) {
    const std::string fp =
        "Recfm=VARIABLE\nNewFileRecordTerminator=CR+LF\nTabsIn=99\nBOOLbackup=TRUE\n"
        "Xmacro=LATER\n";
    WriteFp("ABC", fp);
    OpenAsUser('E');
    ASSERT_NE(task, nullptr);
    // Three different settings are tried, so the protection is checked for more than the charset
    // command. The profile is compared after each one, which shows which command rewrote it.
    for (const char* command : {"charset ebcdic", "caps on", "number cobol"}) {
        ts.ClearMessages();
        ts.Run(command);
        EXPECT_EQ(Fp("ABC"), fp) << command;
        // Searching backwards from position 0 can match only at the start, so this tests for the
        // message number as a prefix.
        EXPECT_EQ(ts.LastMessage().rfind("FILEPROF24:", 0), 0u) << command << ts.LastMessage();
        EXPECT_NE(ts.LastMessage().find("ABC.fp"), std::string::npos) << ts.LastMessage();
    }
    // Fetched again because the commands ran through the command line and the fixture's pointer
    // may be out of date.
    task = SessionGetCurrentTask(s());
    ASSERT_NE(task, nullptr);
    // The charset change must not take effect in the open task either when it could not be stored.
    EXPECT_FALSE(TaskIsEbcdic(task));
}
