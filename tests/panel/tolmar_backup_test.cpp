// The Tolmar backup-rule list: DIALOG BACKUP lists the rules with their sources padded to the
// longest; D beside rules deletes them (the Options file written) and the list is shown once;
// any other letter but E is refused and ends the pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session/frame.h"
#include "core/session/options.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/files.h"
#include "platform/ui/headless/headless.h"
#include "tests/panel/dialog_fixture.h"

namespace {

// Writes a backup-rule file with four rules, opens the list over a task and then works on it with
// letters beside the rows or through the new-rule dialog. The tests read the outcome in three
// places: the list's variables, the Options file on disk and the stack of frames. The rule file
// has to be in place before DIALOG BACKUP, because the list is filled from it. The catch-all rule
// "*" stands last, and the later tests rely on that position.
class TolmarBackup : public DialogScreen {
   protected:
    void SetUp() override {
        DialogScreen::SetUp();
        VarSet(s, "ZPATH.DIALOGS", std::string(VEK_SOURCE_DIR) + "/data/tolmar/Dialogs");
        Open({"one"});
        const std::string file = OptionsUserFilePath(s, "OptionsBackupPaths.txt");
        // Makes sure the path lies under the test folder before anything is written. The next
        // statement cuts that prefix and its slash off, which would give a wrong name for a path
        // elsewhere.
        ASSERT_EQ(file.rfind(ts.root() + "/", 0), 0u) << file;
        ts.WriteFile(file.substr(ts.root().size() + 1),
                     "\"/src/a\" \"/bk/a\"\n\"/src/longer\" \"/bk/l\"\n\"/x\" \"/bk/x\"\n"
                     "\"*\" \"*\"\n");
        Command("DIALOG BACKUP");
        ts.ClearMessages();
    }
    std::string Options() { return ts.ReadFile(OptionsUserFilePath(s, "OptionsBackupPaths.txt")); }
};

TEST_F(TolmarBackup, RowsPadTheSourcesToTheLongest) {
    ASSERT_EQ(FramesNamed("BACKUP"), 1) << Screen();
    EXPECT_EQ(VarGet(s, "Backup.List.0"), "4");
    // The longest source, /src/longer, has 11 characters. /src/a has 6, so it gets 5 blanks of
    // padding and then the blank before the arrow.
    EXPECT_EQ(VarGet(s, "Backup.List.1"), "/src/a      --> /bk/a");
    EXPECT_EQ(VarGet(s, "Backup.List.2"), "/src/longer --> /bk/l");
    EXPECT_EQ(VarGet(s, "Backup.List.4"), "*           --> *");
}

TEST_F(TolmarBackup, DBesideTwoRulesDeletesBothAndShowsTheListOnce) {
    // Counts the frames without the list itself, so that below + 1 afterwards proves that no frame
    // was added or lost.
    const size_t below = s->frames.size() - 1;
    LineCommandsBeside({{"/src/a", "d"}, {"/x", "d"}});
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(Options(), "\"/src/longer\" \"/bk/l\"\n\"*\" \"*\"\n");
    EXPECT_EQ(FramesNamed("BACKUP"), 1);
    EXPECT_EQ(s->frames.size(), below + 1);
    ASSERT_GE(s->frames.size(), 2u);
    EXPECT_EQ(s->frames[s->frames.size() - 2].kind, "task") << "the frame below is lost";
}

TEST_F(TolmarBackup, AnotherLetterIsRefusedAndLaterRowsAreNotRun) {
    // The refused row stands above /x, so the D beside /x is not reached and all four rules
    // remain.
    LineCommandsBeside({{"/src/a", "q"}, {"/x", "d"}});
    EXPECT_TRUE(Shown("Unkbown line command 'Q'")) << ::testing::PrintToString(Messages());
    EXPECT_EQ(VarGet(s, "Backup.List.0"), "4");
    EXPECT_EQ(FramesNamed("BACKUP"), 1);
}

// A new rule through the dialog: the two fields as given, then Enter.
class TolmarBackupNew : public TolmarBackup {
   protected:
    void NewRule(const std::string& from, const std::string& to) {
        // Both fields are set before the dialog opens, which then starts with these values. The
        // empty command at the end is the Enter that submits them.
        VarSet(s, "BackupNew.From", from);
        VarSet(s, "BackupNew.To", to);
        Command("DIALOG BACKUPNEW");
        ASSERT_EQ(FramesNamed("BACKUPNEW"), 1) << Screen();
        // Messages from opening the dialog are dropped, so the callers see just what Enter
        // reported.
        ts.ClearMessages();
        Command("");
    }
};

TEST_F(TolmarBackupNew, RefusalsShowTheDialogAgainAsEntered) {
    const struct {
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        {"*", "*", "'From' path can not be same as 'To' path."},
        {"", "/bk", "FROM path required."},
        {"/no/such/folder", "/bk", "'/no/such/folder' is not a valid path"},
    };
    // Each case breaks one rule: equal paths, an empty source, a source folder that does not
    // exist.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        NewRule(c.from, c.to);
        EXPECT_TRUE(Shown(c.message)) << ::testing::PrintToString(Messages());
        EXPECT_EQ(FramesNamed("BACKUPNEW"), 1);
        EXPECT_EQ(VarGet(s, "BackupNew.To"), c.to);
        // The refused dialog is still open. It has to be closed, or the next NewRule would not
        // start from a clean stack when it counts one BACKUPNEW frame.
        Command("Cancel");
    }
    EXPECT_EQ(VarGet(s, "Backup.List.0"), "4");
}

TEST_F(TolmarBackupNew, AStarBackupIsAFolderInsideTheSourceBeforeTheCatchAll) {
    // Writing a file creates the folder proj, which the rule needs as an existing source.
    ts.WriteFile("proj/a.txt", "a\n");
    const std::string folder = ts.root() + "/proj";
    NewRule(folder, "*");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    // The star is not stored as such: it becomes $BackupFiles inside the source, and that folder
    // is created too.
    EXPECT_TRUE(OsIsDir(folder + "/$BackupFiles"));
    // The new rule goes in fourth, ahead of the catch-all and after the rules that were there.
    EXPECT_EQ(Options(), "\"/src/a\" \"/bk/a\"\n\"/src/longer\" \"/bk/l\"\n\"/x\" \"/bk/x\"\n\"" +
                             folder + "\" \"" + folder + "/$BackupFiles\"\n\"*\" \"*\"\n");
    EXPECT_EQ(FramesNamed("BACKUPNEW"), 0);
    EXPECT_EQ(FramesNamed("BACKUP"), 1);
    EXPECT_EQ(VarGet(s, "Backup.List.0"), "5");
    // An accepted rule empties the field, so the next new rule does not start with the old source.
    EXPECT_EQ(VarGet(s, "BackupNew.From"), "");
}

TEST_F(TolmarBackupNew, AnEditedRuleIsReplacedInPlace) {
    ts.WriteFile("proj/a.txt", "a\n");
    // The .keep files serve only to create the two target folders.
    ts.WriteFile("bk1/.keep", "");
    ts.WriteFile("bk2/.keep", "");
    const std::string folder = ts.root() + "/proj";
    NewRule(folder, ts.root() + "/bk1");
    ASSERT_EQ(Messages(), std::vector<std::string>{});
    LineCommandsBeside({{folder, "e"}});
    ASSERT_TRUE(DialogOnTop("BACKUPNEW")) << Screen();
    EXPECT_EQ(VarGet(s, "BackupNew.From"), folder);
    EXPECT_EQ(VarGet(s, "BackupNew.To"), ts.root() + "/bk1");
    TypeAfter("To:", ts.root() + "/bk2");
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    // The edited rule keeps its fourth place with the new target, and the count stays at 5. A rule
    // added instead of replaced would give 6.
    EXPECT_EQ(Options(), "\"/src/a\" \"/bk/a\"\n\"/src/longer\" \"/bk/l\"\n\"/x\" \"/bk/x\"\n\"" +
                             folder + "\" \"" + ts.root() + "/bk2\"\n\"*\" \"*\"\n");
    EXPECT_EQ(VarGet(s, "Backup.List.0"), "5");
    EXPECT_TRUE(DialogOnTop("BACKUP"));

    // A rule added after the edit is new again.
    NewRule(ts.root() + "/bk1", ts.root() + "/bk2");
    // If the edit were still remembered, this rule would overwrite the edited one and the count
    // would stay at 5.
    EXPECT_EQ(VarGet(s, "Backup.List.0"), "6");
}

TEST_F(TolmarBackupNew, TheBrowseCommandsFillTheFoldersFromTheChooser) {
    VarSet(s, "BackupNew.From", "");
    VarSet(s, "BackupNew.To", "");
    Command("DIALOG BACKUPNEW");
    ASSERT_TRUE(DialogOnTop("BACKUPNEW")) << Screen();
    // Typed but not yet submitted text. It has to survive the first browse command, which changes
    // only the other field.
    TypeAfter("To:", "/typed/before");
    // Each browse command takes the next answer: the first fills From, the second cancels, the
    // third fills To.
    HeadlessSetChoices("/chosen/source|CANCEL|/chosen/backup");
    Command("CODBACKUPFROM");
    EXPECT_EQ(VarGet(s, "BackupNew.From"), "/chosen/source");
    EXPECT_EQ(VarGet(s, "BackupNew.To"), "/typed/before");
    EXPECT_NE(Screen().find("/chosen/source"), std::string::npos) << Screen();
    EXPECT_TRUE(DialogOnTop("BACKUPNEW"));
    EXPECT_EQ(FramesNamed("BACKUPNEW"), 1);
    // A cancelled chooser empties the field.
    Command("CODBACKUPFROM");
    EXPECT_EQ(VarGet(s, "BackupNew.From"), "");
    Command("CODBACKUPTO");
    EXPECT_EQ(VarGet(s, "BackupNew.To"), "/chosen/backup");
    EXPECT_TRUE(DialogOnTop("BACKUPNEW"));
    HeadlessSetChoices("");

    // Away from the new-rule dialog the commands do nothing.
    Command("Cancel");
    ASSERT_TRUE(DialogOnTop("BACKUP"));
    Command("CODBACKUPTO");
    // The same value as before the command, with the list still on top, shows that the command had
    // no effect here.
    EXPECT_EQ(VarGet(s, "BackupNew.To"), "/chosen/backup");
    EXPECT_TRUE(DialogOnTop("BACKUP"));
}

}  // namespace
