// RECOVEROPTIONS on the panel: the user's options brought back from a folder. Refused paths show
// the panel again; a folder's files replace the user's, the profile goes, the program ends, and
// its exit writes nothing over what was recovered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session/command.h"
#include "core/session/frame.h"
#include "core/session/history.h"
#include "core/session/rwfolders.h"
#include "core/session/session.h"
#include "core/session/tasklist.h"
#include "core/session/var.h"
#include "panel/profile.h"
#include "panel/tolmar.h"
#include "platform/os/files.h"
#include "platform/ui/headless/headless.h"
#include "platform/ui/ui.h"
#include "tests/panel/propsheet_fixture.h"

namespace {

const char* kEnd =
    "VEK will terminate now.\n\nWhen you restart VEK, you will pick up the recovered OPTIONS.";

class RecoverOptions : public ListDialogScreen {
   protected:
    std::string settings;  // the user's System folder, relative to the test's root
    void SetUp() override {
        ListDialogScreen::SetUp();
        s->rwRoot = ts.root() + "/rw";
        settings = "rw/System/" + s->userName;
        ts.WriteFile(settings + "/VEKRQ.prf", "ZMENUSTYLE=Legacy\n");
        ts.WriteFile(settings + "/Mine.txt", "kept\n");
        ts.WriteFile(settings + "/OptionsEditor.txt", "old\n");
        ts.WriteFile("backup/OptionsEditor.txt", "recovered\n");
        ts.WriteFile("backup/VEKPcmdHistory.txt", "find recovered\n");
        ts.WriteFile("backup/VEKRQ.prf", "ZMENUSTYLE=ModernV\n");
        ts.WriteFile("backup/sub/Deeper.txt", "not copied\n");
        s->profileLoaded = true;
        Command("DIALOG RECOVEROPTIONS");
        ts.ClearMessages();
    }
    std::string Settings(const std::string& name) {
        return ts.root() + "/" + settings + "/" + name;
    }
    void Recover(const std::string& path) {
        TypeAfter("Recover from:", path);
        Command("");
    }
};

TEST_F(RecoverOptions, ShowsSamplePathsAndRefusesPathsThatNameNoFolder) {
    ASSERT_EQ(TopName(), "RECOVEROPTIONS") << Screen();
    EXPECT_NE(VarGet(s, "RecoverOptions.SamplePath2").find("/System/" + s->userName),
              std::string::npos);
    EXPECT_NE(Screen().find(VarGet(s, "RecoverOptions.SamplePath1")), std::string::npos);
    const std::string file = ts.root() + "/backup/OptionsEditor.txt";
    ExpectRefusals({{nullptr, "", "Recovery path required."}}, "RECOVEROPTIONS");
    for (const std::string& path : {std::string("   "), file, ts.root() + "/nowhere"}) {
        SCOPED_TRACE(path);
        ts.ClearMessages();
        Recover(path);
        EXPECT_EQ(Messages(),
                  std::vector<std::string>{path.find_first_not_of(' ') == std::string::npos
                                               ? "Recovery path required."
                                               : "'" + path + "' is not a valid path"});
        EXPECT_EQ(TopName(), "RECOVEROPTIONS");
        EXPECT_EQ(FramesNamed("RECOVEROPTIONS"), 1);
    }
    EXPECT_EQ(ts.ReadFile(Settings("OptionsEditor.txt")), "old\n");
    EXPECT_TRUE(OsExists(Settings("VEKRQ.prf")));
    // Cancel changes nothing.
    Command("CANCEL");
    EXPECT_EQ(FramesNamed("RECOVEROPTIONS"), 0);
    EXPECT_TRUE(OsExists(Settings("VEKRQ.prf")));
}

TEST_F(RecoverOptions, AFolderIsCopiedTheProfileDeletedAndTheProgramEndsWritingNothing) {
    RetrievePush(s, "find current");
    // Blanks around the path are no part of it.
    Recover(" " + ts.root() + "/backup/ ");
    EXPECT_EQ(Messages(), std::vector<std::string>{kEnd});
    EXPECT_EQ(ts.ReadFile(Settings("OptionsEditor.txt")), "recovered\n");
    EXPECT_EQ(ts.ReadFile(Settings("Mine.txt")), "kept\n");
    EXPECT_EQ(ts.ReadFile(Settings("VEKPcmdHistory.txt")), "find recovered\n");
    EXPECT_FALSE(OsExists(Settings("Deeper.txt")));
    EXPECT_FALSE(OsExists(Settings("sub")));
    // The recovered profile too: the profile always goes.
    EXPECT_FALSE(OsExists(Settings("VEKRQ.prf")));
    // Nothing else was open: the program ends, successfully.
    EXPECT_EQ(s->frames.size(), 0u);
    EXPECT_EQ(UiRunLoop(), 0);
    EXPECT_TRUE(UiQuitting());
    TolmarShutdown(s);
    EXPECT_FALSE(OsExists(Settings("VEKRQ.prf")));
    EXPECT_EQ(ts.ReadFile(Settings("VEKPcmdHistory.txt")), "find recovered\n");
    EXPECT_FALSE(OsExists(Settings("VEKcurrent.pos")));
}

TEST_F(RecoverOptions, OverAnEditTaskTheTaskEndsAndTheProgramGoesOn) {
    Command("CANCEL");
    Open({"x"});
    Command("DIALOG RECOVEROPTIONS");
    ts.ClearMessages();
    Recover(ts.root() + "/backup");
    EXPECT_EQ(Messages(), std::vector<std::string>{kEnd});
    EXPECT_EQ(TaskCount(s), 0);
    EXPECT_FALSE(OsExists(Settings("VEKRQ.prf")));
}

TEST_F(RecoverOptions, CopyAndDeleteFailuresAreReported) {
    // A folder where a copied file or the profile would go.
    OsRemoveFile(Settings("OptionsEditor.txt"));
    OsRemoveFile(Settings("VEKRQ.prf"));
    OsMakeDirs(Settings("OptionsEditor.txt"), 0700);
    OsMakeDirs(Settings("VEKRQ.prf"), 0700);
    Recover(ts.root() + "/backup");
    const std::string from = ts.root() + "/backup/";
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{
                  "FILESERV150:  File not copied:\n\n" + from + "OptionsEditor.txt",
                  "FILESERV150:  File not copied:\n\n" + from + "VEKRQ.prf",
                  "OS15:  OS_file_delete: '" + Settings("VEKRQ.prf") + "' is a directory", kEnd}));
    // The other files were still copied.
    EXPECT_EQ(ts.ReadFile(Settings("VEKPcmdHistory.txt")), "find recovered\n");
}

TEST_F(RecoverOptions, TheBrowseCommandFillsThePathFromTheFolderChooser) {
    HeadlessSetChoices((ts.root() + "/backup|CANCEL").c_str());
    Command("CODRECOVERPATH");
    EXPECT_EQ(VarGet(s, "RecoverOptions.Path"), ts.root() + "/backup");
    EXPECT_NE(Screen().find(ts.root() + "/backup"), std::string::npos) << Screen();
    EXPECT_EQ(TopName(), "RECOVEROPTIONS");
    EXPECT_EQ(FramesNamed("RECOVEROPTIONS"), 1);
    // A cancelled chooser empties it.
    Command("CODRECOVERPATH");
    EXPECT_EQ(VarGet(s, "RecoverOptions.Path"), "");
    HeadlessSetChoices("");
}

// A new user's first start (the read/write root made by start-up).
void NewUserStart(TestSession& t) {
    StartupEnv env;
    env.programPath = t.root() + "/inst/bin/TolmarEdition";
    env.userName = "tester";
    env.installVar = std::string(VEK_BIN_DIR) + "/../share/vek/Tolmar";
    env.home = t.root() + "/home";
    ASSERT_EQ(TolmarStartup(t.session(), env, {}), 0);
    UiPumpPosted();
}

TEST(TolmarRecoverOptionsStart, ANewUsersFirstStartShowsThePanel) {
    TestSession t;
    Session* s = t.session();
    NewUserStart(t);
    const DisplayFrame* top = DisplayFrameTop(s);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->kind, "dialog");
    EXPECT_EQ(top->name, "RECOVEROPTIONS");
    // Over the first-start dialogs (ENTERKEY, then DISPLAYOPT and MENUSTYLE) and the menu.
    EXPECT_EQ(s->frames.size(), 5u);
    EXPECT_EQ(s->frames[0].kind, "menu");
    EXPECT_EQ(VarGet(s, "RecoverOptions.SamplePath2"), "~/.local/share/vek/Tolmar/System/tester");
    // Its Cancel goes on with the first-start dialogs.
    PrimaryCommandRun(s, "CANCEL");
    ASSERT_NE(DisplayFrameTop(s), nullptr);
    EXPECT_EQ(DisplayFrameTop(s)->name, "ENTERKEY");
}

// Taken at that start, the recovery ends the program: the set-up dialogs below it would only
// write their choices over the options recovered.
TEST(TolmarRecoverOptionsStart, RecoveringAtTheFirstStartEndsTheProgram) {
    TestSession t;
    Session* s = t.session();
    t.WriteFile("backup/OptionsEditor.txt", "recovered\n");
    NewUserStart(t);
    ASSERT_EQ(DisplayFrameTop(s)->name, "RECOVEROPTIONS");
    HeadlessSetChoices((t.root() + "/backup").c_str());
    PrimaryCommandRun(s, "CODRECOVERPATH");
    HeadlessSetChoices("");
    UiMsg enter;
    enter.code = UI_KEY;
    enter.key.code = UIK_ENTER;
    enter.key.mods = PanelProfileState(s)->enterStyle == "3270" ? UIM_CTRL : 0;
    enter.window = s->mainWindow;
    UiSend(enter);
    UiPumpPosted();
    EXPECT_EQ(s->frames.size(), 0u);
    EXPECT_TRUE(UiQuitting());
    EXPECT_EQ(UiRunLoop(), 0);
    EXPECT_EQ(t.ReadFile(s->rwRoot + "/System/tester/OptionsEditor.txt"), "recovered\n");
}

}  // namespace
