// The registration dialogs as the windowed edition runs them: the list's verbs on the selected
// row (Delete, Edit, MoveToTop, New, Open), the edit dialog's Browse and OK, each dialog played
// by a script; the Options files on disk and the program started are what the user gets.
#include "core/dialogs/regapp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session/proccalls.h"
#include "core/session/var.h"
#include "tests/support/regapp_sample.h"
#include "tests/support/scripted_dialogs.h"

namespace {

using AppArgv = std::vector<std::string>;
// Holds argument lists rather than command lines, so a test can see where one argument ends and
// the next begins.
std::vector<AppArgv> g_appStarted;

const char* const kApps = kRegAppSample;

// Points the file profiles at a folder of the test and fills it with both Options files, so the
// dialogs read and write real files that each test can compare as text.
class RegDialogs : public ScriptedDialogs {
   protected:
    void SetUp() override {
        ScriptedDialogs::SetUp();
        VarSet(s, "ZPATH.FILEPROFILES", ts.root() + "/fp");
        ts.WriteFile("fp/OptionsRegApp.txt", kApps);
        ts.WriteFile("fp/OptionsRegExt.txt", "Extension=TXT\nApplication=VI\n\n");
        g_appStarted.clear();
        // Only the first of the three process calls is given; it records the arguments and reports
        // success, so no application is really started.
        ProcessCallsSet(s, {[](const AppArgv& argv) {
                                g_appStarted.push_back(argv);
                                return 0;
                            },
                            nullptr, nullptr});
    }
    std::string Apps() { return ts.ReadFile(ts.root() + "/fp/OptionsRegApp.txt"); }
    std::string Exts() { return ts.ReadFile(ts.root() + "/fp/OptionsRegExt.txt"); }
    void Open(const std::string& dialog) { ts.Run("DIALOG " + dialog); }
};

// Each verb has its own message number, but the course is the same: the list runs, is dropped and
// is posted again by command, and the file stays as it was.
TEST_F(RegDialogs, AVerbWithoutARowSaysSoAndShowsTheListAgain) {
    const struct {
        const char* verb;
        const char* message;
    } cases[] = {
        {"Delete", "DLGREGAPP5:  Select entry in list then apply 'Delete'."},
        {"Edit", "DLGREGAPP10:  Select entry in list then apply 'Edit'."},
        {"MoveToTop", "DLGREGAPP15:  Select entry in list then apply 'MoveToTop'."},
        {"Open", "DLGREGAPP20:  Select entry in list then apply 'Open'."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.verb);
        ts.ClearMessages();
        Play("RegApp", {{"RegApp.Popup.Reply", c.verb}, {"RegApp.List.Reply.0", "0"}});
        Open("REGAPP");
        EXPECT_EQ(ts.Messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(Done(), (std::vector<std::string>{"run RegApp", "drop"}));
        EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG REGAPP"});
        EXPECT_EQ(Apps(), kApps);
    }
}

TEST_F(RegDialogs, DeleteAndMoveToTopChangeTheFile) {
    Play("RegApp", {{"RegApp.BtnPushed", "MoveToTop"},
                    {"RegApp.List.Reply.0", "1"},
                    {"RegApp.List.Reply.1", "CALC   spreadsheet"}});
    Open("REGAPP");
    // Fifteen characters are enough to show which entry is first: "Name=CALC" and its line end
    // make ten, "Descr" the other five.
    EXPECT_EQ(Apps().substr(0, 15), "Name=CALC\nDescr");
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG REGAPP"});
    // Works on the file the move has just written, in the order CALC, VI, NANO, so removing VI
    // leaves CALC before NANO. The name is taken from the start of the row; the description after
    // it is only for display.
    Play("RegApp", {{"RegApp.Popup.Reply", "Delete"},
                    {"RegApp.List.Reply.0", "1"},
                    {"RegApp.List.Reply.1", "VI     the visual editor"}});
    Open("REGAPP");
    EXPECT_EQ(Apps(),
              "Name=CALC\nDescription=spreadsheet\nOpenWith=\"/usr/bin/sc\" -q\n"
              "Interpret=FALSE\n\nName=NANO\nDescription=a small editor\n"
              "OpenWith=/usr/bin/nano\nInterpret=FALSE\n\n");
    EXPECT_TRUE(ts.Messages().empty()) << ts.LastMessage();
}

// Browse puts the chosen program in the dialog's variable and posts the edit dialog again, but
// writes nothing: the file still equals the sample until OK.
TEST_F(RegDialogs, EditBrowsesForTheProgramAndStoresInPlace) {
    Play("RegApp", {{"RegApp.Popup.Reply", "Edit"},
                    {"RegApp.List.Reply.0", "1"},
                    {"RegApp.List.Reply.1", "NANO   a small editor"}});
    Play("RegAppEdit", {{"RegAppEdit.Name", "pico"}, {"RegAppEdit.BtnPushed", "Browse"}});
    Open("REGAPP");
    EXPECT_EQ(VarGet(s, "RegAppEdit.OpenWith"), "/chosen");
    EXPECT_EQ(Done(), (std::vector<std::string>{"run RegApp", "run RegAppEdit",
                                                "file chooser in " + s->installRoot, "drop"}));
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG REGAPPEDIT"});
    EXPECT_EQ(Apps(), kApps);

    // Only the button is set for this second run; the new name, the description and the chosen
    // program are still in the variables from the first. The entry is replaced where NANO stood,
    // between VI and CALC, although its name is now PICO, so the edit has to remember which entry
    // it began with.
    Play("RegAppEdit", {{"RegAppEdit.BtnPushed", "OK"}});
    Open("REGAPPEDIT");
    EXPECT_EQ(Apps(),
              "Name=VI\nDescription=the visual editor\nOpenWith=/usr/bin/vi\n"
              "Interpret=FALSE\n\nName=PICO\nDescription=a small editor\n"
              "OpenWith=/chosen\nInterpret=FALSE\n\nName=CALC\nDescription=spreadsheet\n"
              "OpenWith=\"/usr/bin/sc\" -q\nInterpret=FALSE\n\n");
    EXPECT_EQ(Done(), (std::vector<std::string>{"run RegAppEdit", "close"}));
}

// The file name has blanks and "$(x)" in it to show that it reaches the program as one argument,
// neither split nor expanded. The application's own line is split: the quotes around /usr/bin/sc
// go, -q becomes an argument, and the file comes last. The pending name is then emptied, so a
// later Open does not find it again.
TEST_F(RegDialogs, OpenHandsThePendingFileToTheApplication) {
    const std::string file = ts.root() + "/a file $(x).txt";
    VarSet(s, "ZREGAPPFILESPEC", file);
    Play("RegApp", {{"RegApp.Popup.Reply", "Open"},
                    {"RegApp.List.Reply.0", "1"},
                    {"RegApp.List.Reply.1", "CALC   spreadsheet"}});
    Open("REGAPP");
    EXPECT_EQ(g_appStarted, (std::vector<AppArgv>{{"/usr/bin/sc", "-q", file}}));
    EXPECT_EQ(VarGet(s, "ZREGAPPFILESPEC"), "");
    EXPECT_EQ(Done(), (std::vector<std::string>{"run RegApp", "close"}));
}

// Extension and application are both raised to upper case, and the new pair goes after the
// existing one.
TEST_F(RegDialogs, ANewExtensionIsStoredUpperCased) {
    Play("RegExt", {{"RegExt.BtnPushed", "New"}});
    Play("RegExtEdit", {{"RegExtEdit.Extension", "log"}, {"RegExtEdit.Application", "vi"}});
    Open("REGEXT");
    EXPECT_EQ(Exts(), "Extension=TXT\nApplication=VI\n\nExtension=LOG\nApplication=VI\n\n");
    EXPECT_EQ(Done(), (std::vector<std::string>{"run RegExt", "run RegExtEdit", "close"}));
    EXPECT_TRUE(ts.Messages().empty()) << ts.LastMessage();
}

TEST_F(RegDialogs, AListThatCannotBeReadShowsNothing) {
    // The folder does not exist, so reading fails before the dialog is run: the message is the
    // only result and the script records no step.
    VarSet(s, "ZPATH.FILEPROFILES", ts.root() + "/none");
    Open("REGAPP");
    EXPECT_EQ(ts.Messages(), std::vector<std::string>{
                                 "OPTIONS65:  Unable to read option file 'OptionsRegApp.txt'"});
    EXPECT_EQ(Done(), std::vector<std::string>{});
}

}  // namespace
