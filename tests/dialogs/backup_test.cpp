// The new-backup-rule apply as the windowed edition runs it: its refusals show the dialog again
// as entered, a rule is added before the catch-all rule and OptionsBackupPaths.txt written, and
// the dialog closes.
#include "core/dialogs/backup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session/options.h"
#include "core/session/var.h"
#include "platform/os/files.h"
#include "tests/support/scripted_dialogs.h"

namespace {

class BackupDialogs : public ScriptedDialogs {
   protected:
    void SetUp() override {
        ScriptedDialogs::SetUp();
        const std::string file = OptionsUserFilePath(s, "OptionsBackupPaths.txt");
        ts.WriteFile(file.substr(ts.root().size() + 1), "\"*\" \"/bk\"\n");
    }
    std::string Options() { return ts.ReadFile(OptionsUserFilePath(s, "OptionsBackupPaths.txt")); }
    void Apply(const std::string& from, const std::string& to) {
        VarSet(s, "BackupNew.From", from);
        VarSet(s, "BackupNew.To", to);
        BackupNewApply(s);
    }
};

TEST_F(BackupDialogs, ARefusalShowsTheDialogAgainAsEntered) {
    Apply("*", "*");
    EXPECT_EQ(ts.Messages(), std::vector<std::string>{"'From' path can not be same as 'To' path."});
    // DIALOG BACKUPNEW runs again at once; the script cancels it.
    EXPECT_EQ(Done(), (std::vector<std::string>{"drop", "run BACKUPNEW"}));
    EXPECT_EQ(VarGet(s, "BackupNew.From"), "*");
    EXPECT_EQ(Options(), "\"*\" \"/bk\"\n");
}

TEST_F(BackupDialogs, ARuleGoesBeforeTheCatchAllAndTheDialogCloses) {
    ts.WriteFile("proj/a.txt", "a\n");
    const std::string folder = ts.root() + "/proj";
    Apply(folder, "*");
    EXPECT_TRUE(ts.Messages().empty()) << ts.LastMessage();
    EXPECT_TRUE(OsIsDir(folder + "/$BackupFiles"));
    EXPECT_EQ(Options(), "\"" + folder + "\" \"" + folder + "/$BackupFiles\"\n\"*\" \"/bk\"\n");
    EXPECT_EQ(Done(), std::vector<std::string>{"close"});
}

}  // namespace
