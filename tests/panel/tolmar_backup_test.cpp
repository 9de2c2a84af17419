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
#include "tests/panel/dialog_fixture.h"

namespace {

class TolmarBackup : public DialogScreen {
   protected:
    void SetUp() override {
        DialogScreen::SetUp();
        VarSet(s, "ZPATH.DIALOGS", std::string(VEK_SOURCE_DIR) + "/data/tolmar/Dialogs");
        Open({"one"});
        const std::string file = OptionsUserFilePath(s, "OptionsBackupPaths.txt");
        ASSERT_EQ(file.rfind(ts.root() + "/", 0), 0u) << file;
        ts.WriteFile(file.substr(ts.root().size() + 1),
                     "\"/src/a\" \"/bk/a\"\n\"/src/longer\" \"/bk/l\"\n\"/x\" \"/bk/x\"\n"
                     "\"*\" \"*\"\n");
        Command("DIALOG BACKUP");
        ts.ClearMessages();
    }
    std::string Options() { return ts.ReadFile(OptionsUserFilePath(s, "OptionsBackupPaths.txt")); }
    int FramesNamed(const char* name) const {
        int n = 0;
        for (const DisplayFrame& f : s->frames) n += f.kind == "dialog" && f.name == name;
        return n;
    }
    int RuleRow(const std::string& source) {
        for (int r = 1; r <= 24; ++r)
            if (Row(r).rfind("   " + source + " ", 0) == 0) return r;
        return 0;
    }
    void LineCommands(const std::vector<std::pair<std::string, std::string>>& commands) {
        for (const auto& [source, command] : commands) {
            const int row = RuleRow(source);
            ASSERT_GT(row, 0) << source << "\n" << Screen();
            Click(row, 2);
            Chars(command);
        }
        Command("");
    }
};

TEST_F(TolmarBackup, RowsPadTheSourcesToTheLongest) {
    ASSERT_EQ(FramesNamed("BACKUP"), 1) << Screen();
    EXPECT_EQ(VarGet(s, "Backup.List.0"), "4");
    EXPECT_EQ(VarGet(s, "Backup.List.1"), "/src/a      --> /bk/a");
    EXPECT_EQ(VarGet(s, "Backup.List.2"), "/src/longer --> /bk/l");
    EXPECT_EQ(VarGet(s, "Backup.List.4"), "*           --> *");
}

TEST_F(TolmarBackup, DBesideTwoRulesDeletesBothAndShowsTheListOnce) {
    const size_t below = s->frames.size() - 1;
    LineCommands({{"/src/a", "d"}, {"/x", "d"}});
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(Options(), "\"/src/longer\" \"/bk/l\"\n\"*\" \"*\"\n");
    EXPECT_EQ(FramesNamed("BACKUP"), 1);
    EXPECT_EQ(s->frames.size(), below + 1);
    ASSERT_GE(s->frames.size(), 2u);
    EXPECT_EQ(s->frames[s->frames.size() - 2].kind, "task") << "the frame below is lost";
}

TEST_F(TolmarBackup, AnotherLetterIsRefusedAndLaterRowsAreNotRun) {
    LineCommands({{"/src/a", "q"}, {"/x", "d"}});
    EXPECT_TRUE(Shown("Unkbown line command 'Q'")) << ::testing::PrintToString(Messages());
    EXPECT_EQ(VarGet(s, "Backup.List.0"), "4");
    EXPECT_EQ(FramesNamed("BACKUP"), 1);
}

// A new rule through the dialog: the two fields as given, then Enter.
class TolmarBackupNew : public TolmarBackup {
   protected:
    void NewRule(const std::string& from, const std::string& to) {
        VarSet(s, "BackupNew.From", from);
        VarSet(s, "BackupNew.To", to);
        Command("DIALOG BACKUPNEW");
        ASSERT_EQ(FramesNamed("BACKUPNEW"), 1) << Screen();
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        NewRule(c.from, c.to);
        EXPECT_TRUE(Shown(c.message)) << ::testing::PrintToString(Messages());
        EXPECT_EQ(FramesNamed("BACKUPNEW"), 1);
        EXPECT_EQ(VarGet(s, "BackupNew.To"), c.to);
        Command("Cancel");
    }
    EXPECT_EQ(VarGet(s, "Backup.List.0"), "4");
}

TEST_F(TolmarBackupNew, AStarBackupIsAFolderInsideTheSourceBeforeTheCatchAll) {
    ts.WriteFile("proj/a.txt", "a\n");
    const std::string folder = ts.root() + "/proj";
    NewRule(folder, "*");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_TRUE(OsIsDir(folder + "/$BackupFiles"));
    EXPECT_EQ(Options(), "\"/src/a\" \"/bk/a\"\n\"/src/longer\" \"/bk/l\"\n\"/x\" \"/bk/x\"\n\"" +
                             folder + "\" \"" + folder + "/$BackupFiles\"\n\"*\" \"*\"\n");
    EXPECT_EQ(FramesNamed("BACKUPNEW"), 0);
    EXPECT_EQ(FramesNamed("BACKUP"), 1);
    EXPECT_EQ(VarGet(s, "Backup.List.0"), "5");
    EXPECT_EQ(VarGet(s, "BackupNew.From"), "");
}

}  // namespace
