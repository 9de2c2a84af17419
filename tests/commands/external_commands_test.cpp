// SYSTEM and USERCMD typed as a user does in the Lumira edition: commands run by /bin/sh leave
// their files in a work folder, the option keywords choose how a command runs (seen through
// recording starters), file names stay one word however they are spelled, and a user command
// runs by its Mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/commands/general_commands.h"
#include "core/edit/line.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/edit/tasklife.h"
#include "core/session/frame.h"
#include "core/session/proccalls.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/env.h"
#include "platform/os/files.h"
#include "tests/support/harness.h"

namespace {

// The starters are plain functions, so what they saw goes into this shared list, which SetUp
// empties for the next test.
std::vector<std::string> g_extRuns;  // what the recording starters were asked to run

// A bar between the words shows where an argument ends: prog and "a b" give prog|a b, while blanks
// would make that look like three words.
std::string JoinedRun(const std::vector<std::string>& argv) {
    std::string out;
    for (const std::string& a : argv) out += (out.empty() ? "" : "|") + a;
    return out;
}

// A pause script is recorded as its lines, the command shown and the command run.
int RecordForeground(const std::vector<std::string>& argv) {
    std::vector<std::string> lines;
    // The script is read here because the tests expect it to be gone once the command returns. A
    // direct shell command has three words (/bin/sh, -c, text), so it cannot be mistaken for a
    // script.
    if (argv.size() == 2 && argv[0] == "/bin/sh" && OsReadTextLines(argv[1], &lines) == 0 &&
        lines.size() >= 2)
        g_extRuns.push_back("script: " + lines[0] + " / " + lines[1]);
    else
        g_extRuns.push_back("foreground: " + JoinedRun(argv));
    return 0;
}

int RecordStart(const std::vector<std::string>& argv) {
    g_extRuns.push_back("start: " + JoinedRun(argv));
    return 0;
}

class ExternalCommands : public ::testing::Test {
   protected:
    // Declared first because the members below are initialised from it, in order of declaration.
    TestSession ts;
    Session* s = ts.session();
    std::string work = ts.root() + "/work";
    std::string temp = ts.root() + "/tmp";
    // Taken before SetUp changes the folder, which belongs to the whole process; TearDown goes
    // back to it so that the next test does not start in this one's work folder.
    std::string home = OsCurrentFolder();

    void SetUp() override {
        g_extRuns.clear();
        // Set before the install call, which looks at the edition to decide whether these commands
        // apply.
        s->edition = "Lumira";
        GeneralCommandsInstall(s);
        OsMakeDirs(work, 0700);
        OsMakeDirs(temp, 0700);
        VarSet(s, "ZPATH.TEMP", temp);
        VarSet(s, "ZPATH.FILEPROFILES", ts.root() + "/fp");
        ts.WriteFile("fp/TXT.fp", "Recfm=VARIABLE\nMaxRecLen=200\n");
        VarSet(s, "ZPROFILE", "TXT");
        s->edit.rows = 10;
        s->edit.columns = 80;
        // Relative names in the commands land in the work folder.
        ASSERT_EQ(OsSetCurrentFolder(work), 0);
    }
    // Destroying a task changes which one is current, so the loop asks again until the session has
    // none left.
    void TearDown() override {
        while (Task* t = SessionGetCurrentTask(s)) TaskDestroy(t);
        OsSetCurrentFolder(home);
    }
    // Without this call a test really runs its commands. The order matters: the first entry starts
    // a program, the second runs one in the foreground.
    void Record() { ProcessCallsSet(s, {RecordStart, RecordForeground, nullptr}); }
    void Run(const std::string& text) {
        ts.ClearMessages();
        ts.Run(text);
    }
    std::string Read(const std::string& name) { return ts.ReadFile(work + "/" + name); }
    bool Exists(const std::string& name) { return OsExists(work + "/" + name); }
    std::vector<std::string> TempFiles() {
        std::vector<std::string> names;
        OsDirNames(temp, false, &names);
        return names;
    }
};

TEST_F(ExternalCommands, ShellCommandsLeaveTheirFilesAndNoScriptBehind) {
    Run("SYSTEM echo hi > out.txt");
    EXPECT_EQ(Read("out.txt"), "hi\n");
    EXPECT_TRUE(ts.Messages().empty()) << ts.LastMessage();
    // A command without nostop goes through a script in the temp folder, which must be removed by
    // now.
    EXPECT_TRUE(TempFiles().empty());
    Run("SYSTEM nostop touch a.txt");
    EXPECT_TRUE(Exists("a.txt"));
    EXPECT_TRUE(ts.Messages().empty()) << ts.LastMessage();
}

// The pause script needs the temp folder, so the first command is refused before touch runs. The
// two later commands write no script and must not notice that the folder is missing.
TEST_F(ExternalCommands, AMissingTempFolderStopsOnlyACommandWithAPause) {
    std::string missing = ts.root() + "/no/such";
    VarSet(s, "ZPATH.TEMP", missing);
    Run("SYSTEM touch paused.txt");
    EXPECT_EQ(ts.Messages(), std::vector<std::string>{"SYSCMD10:  Need directory '" + missing +
                                                      "' for temporary work file, it does not "
                                                      "exist."});
    EXPECT_FALSE(Exists("paused.txt"));
    Run("SYSTEM nostop touch direct.txt");
    EXPECT_TRUE(Exists("direct.txt"));
    Run("SYSTEM nointerp nostop touch started.txt");
    EXPECT_TRUE(ts.Messages().empty()) << ts.LastMessage();
}

TEST_F(ExternalCommands, KeywordsChooseHowTheCommandRuns) {
    Record();
    struct Case {
        const char* command;
        const char* run;
    };
    // Upper and lower case keywords count, but "Interp" and "Nostop" are ordinary words of the
    // command, and so is a nostop with nothing after it. In the last row the later interp
    // overrides nointerp. The pause script shows the command inside single quotes, so $(id) is
    // printed as typed and runs once, on the second line.
    const Case cases[] = {
        {"SYSTEM Interp dir", "script: printf '%s\\n' 'Interp dir' / Interp dir"},
        {"SYSTEM nostop", "script: printf '%s\\n' 'nostop' / nostop"},
        {"SYSTEM batch x.sh", "script: printf '%s\\n' 'x.sh' / /bin/sh x.sh"},
        {"SYSTEM echo $(id)", "script: printf '%s\\n' 'echo $(id)' / echo $(id)"},
        {"SYSTEM nostop ls -l", "foreground: /bin/sh|-c|ls -l"},
        {"SYSTEM NOSTOP  nobatch   ls", "foreground: /bin/sh|-c|ls"},
        {"SYSTEM nointerp nostop batch ls", "foreground: /bin/sh|-c|ls"},
        {"SYSTEM nointerp prog 'a b' \"c d\" e\\ f", "start: prog|a b|c d|e f"},
        {"SYSTEM NOINTERP Nostop x", "start: Nostop|x"},
        {"SYSTEM nointerp nostop interp nostop ls", "foreground: /bin/sh|-c|ls"},
    };
    for (const Case& c : cases) {
        g_extRuns.clear();
        Run(c.command);
        // Comparing the whole list also proves that the command was started once, not twice.
        EXPECT_EQ(g_extRuns, std::vector<std::string>{c.run}) << c.command;
        EXPECT_TRUE(ts.Messages().empty()) << c.command << ": " << ts.LastMessage();
    }
    // The recording starter does not execute the scripts, so their removal cannot be left to the
    // script itself.
    EXPECT_TRUE(TempFiles().empty());
}

// The file needs no execute permission because batch passes it to /bin/sh as an argument. Its own
// touch lands in the work folder, the current one.
TEST_F(ExternalCommands, BatchRunsAScriptThroughTheShell) {
    ts.WriteFile("work/x.sh", "touch made.txt\n");  // not executable
    Run("SYSTEM batch x.sh");
    EXPECT_TRUE(Exists("made.txt"));
    EXPECT_TRUE(ts.Messages().empty()) << ts.LastMessage();
}

TEST_F(ExternalCommands, AProgramThatCannotStartIsReported) {
    // The real starters stay in place here, since the recording ones return 0 for whatever they
    // are given.
    Run("SYSTEM nointerp nostop no-such-program-vek");
    EXPECT_EQ(ts.LastMessage(), "SYSCMD15:  Unable to create process for external command.");
}

TEST_F(ExternalCommands, ACommandTooLongAfterSubstitutionRunsNothing) {
    Record();
    // The typed line has 29 characters; with the value filled in, the command is "echo " plus 600,
    // or 605, over the limit of 511. The length must therefore be measured after substitution.
    VarSet(s, "ZUSERLONG", std::string(600, 'x'));
    Run("SYSTEM nostop echo &zuserlong");
    EXPECT_EQ(ts.LastMessage(), "SYSCMD20:  External command is longer than 511 characters.");
    EXPECT_TRUE(g_extRuns.empty());
}

// However a file is named, &zdsnname stays one word of the shell command.
TEST_F(ExternalCommands, FileNamesStayOneWordOfTheShellCommand) {
    for (const char* name :
         {"a;touch pwned", "b $(touch pwned)", "c'|touch pwned&\"", "d`touch pwned`"}) {
        SCOPED_TRACE(name);
        std::string path = ts.WriteFile(std::string("work/") + name, "text\n");
        // The task supplies the file name that &zdsnname stands for.
        Task* t = TaskNew(s, path, 'E');
        ASSERT_NE(t, nullptr);
        Run("SYSTEM nostop cp &zdsnname copy.txt");
        EXPECT_EQ(Read("copy.txt"), "text\n");
        // The first copy went straight to /bin/sh -c; this one passes through the pause script,
        // where the name must survive as well.
        Run("SYSTEM cp &zdsnname copy2.txt");
        EXPECT_EQ(Read("copy2.txt"), "text\n");
        // The names contain "touch pwned", so this file would appear if the shell ran part of a
        // name.
        EXPECT_FALSE(Exists("pwned"));
        // Both copies go, or the next name could pass on a file left from this one.
        OsRemoveFile(work + "/copy.txt");
        OsRemoveFile(work + "/copy2.txt");
        TaskDestroy(t);
    }
}

class UserCommands : public ExternalCommands {
   protected:
    void SetUp() override {
        ExternalCommands::SetUp();
        VarSet(s, "ZPATH.USERCOMMANDS", ts.root() + "/ucmd");
    }
    // Stop=FALSE keeps the pause out, so the tests differ just in command and mode.
    void Ucmd(const std::string& name, const std::string& command, const std::string& mode) {
        ts.WriteFile("ucmd/" + name + ".ucmd",
                     "Name=" + name + "\nDescription=d\nCommand=" + command + "\nMode=" + mode +
                         "\nInterpret=TRUE\nStop=FALSE\nBatch=FALSE\n");
    }
};

TEST_F(UserCommands, MacroModeRunsTheCommandWithTheFilesName) {
    std::string path = ts.WriteFile("work/notes.txt", "first\nnotes.txt here\n");
    Run("EDIT " + path);
    Task* t = SessionGetCurrentTask(s);
    ASSERT_NE(t, nullptr);
    Ucmd("FINDME", "FIND &zdsnname", "Macro");
    Record();
    Run("USERCMD findme");
    LineRecord* at = TaskGetCursorLine(t);
    ASSERT_NE(at, nullptr) << ts.LastMessage();
    EXPECT_EQ(at->number, 2) << ts.LastMessage();
    EXPECT_TRUE(g_extRuns.empty());
}

TEST_F(UserCommands, AnyOtherModeRunsAsAnExternalCommand) {
    // Lower case "macro" is not the Macro mode: the comparison respects case, and touch goes to
    // the shell.
    Ucmd("LOWER", "touch lower.txt", "macro");
    Run("USERCMD LOWER");
    EXPECT_TRUE(Exists("lower.txt"));
    EXPECT_TRUE(ts.Messages().empty()) << ts.LastMessage();
}

TEST_F(UserCommands, AMissingCommandSaysSoAndTheScreenStays) {
    Record();
    // A frame is put up first so that the checks can tell whether a failed command removed it or
    // added another.
    DisplayFramePush(s, "menu", "MAIN");
    Run("USERCMD ABC");
    EXPECT_EQ(ts.Messages(), std::vector<std::string>{
                                 "POBJMGR25:  PObjRead: unable to open control file 'ABC.ucmd' "
                                 "for read."});
    ASSERT_NE(DisplayFrameTop(s), nullptr);
    EXPECT_EQ(DisplayFrameTop(s)->name, "MAIN");
    EXPECT_EQ(s->frames.size(), 1u);
    ts.WriteFile("ucmd/LONG.ucmd", "Name=LONG\nDescriptionTexts=x\nCommand=TOP\nMode=Macro\n");
    Run("USERCMD LONG");
    EXPECT_EQ(ts.LastMessage(),
              "POBJMGR20:  PObjRead: control file 'LONG.ucmd', keyword 'DescriptionTexts' exceeds "
              "max length allowed.");
    EXPECT_EQ(s->frames.size(), 1u);
    Run("USERCMD ../ABC");
    EXPECT_EQ(ts.LastMessage(),
              "POBJMGR25:  PObjRead: unable to open control file '../ABC.ucmd' for read.");
    EXPECT_TRUE(g_extRuns.empty());
}

}  // namespace
