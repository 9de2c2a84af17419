// The Tolmar registration lists: DIALOG REGAPP and REGEXT list the entries under their header;
// line commands beside the rows delete, edit, move, add and (applications) open the pending file
// with one; the edit panels store the names upper-cased and refuse fields longer than an entry
// holds; CODREGAPPEDIT chooses the program with the file chooser. Every change is written to
// OptionsRegApp.txt / OptionsRegExt.txt at once.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/dialogs/regapp.h"
#include "core/session/frame.h"
#include "core/session/proccalls.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/fieldedit.h"
#include "platform/ui/headless/headless.h"
#include "tests/panel/dialog_fixture.h"
#include "tests/support/regapp_sample.h"

namespace {

using Argv = std::vector<std::string>;
// Argument lists handed to the start callback that SetUp installs, in call order. The callback
// captures nothing and so needs this at file scope. It outlives a test and has to be emptied
// before a start is counted.
std::vector<Argv> g_regappStarted;

// The list file's text before each test: the groups VI, NANO and CALC in that order. Tests compare
// the whole file with it, so a changed blank line or order shows as well.
const char* const kApps = kRegAppSample;

// Runs each test over fresh copies of the two list files, with one edited file open underneath and
// a process starter that only records. A test opens a list, enters line commands beside its rows,
// and then looks at three places: the RegApp and RegExt variables, the screen rows and the text on
// disk. The variables and starter must be in place before a list command runs, since the lists are
// read and programs started through them.
class TolmarRegApp : public DialogScreen {
   protected:
    void SetUp() override {
        DialogScreen::SetUp();
        VarSet(s, "ZPATH.DIALOGS", std::string(VEK_SOURCE_DIR) + "/data/tolmar/Dialogs");
        // The list files live under the test's own root, so storing an entry cannot change the
        // profiles in the source tree.
        VarSet(s, "ZPATH.FILEPROFILES", ts.root() + "/fp");
        ts.WriteFile("fp/OptionsRegApp.txt", kApps);
        ts.WriteFile("fp/OptionsRegExt.txt",
                     "Extension=TXT\nApplication=VI\n\nExtension=C\nApplication=NANO\n\n");
        g_regappStarted.clear();
        // Returning 0 reports a successful start, though no program runs. The other two callbacks
        // stay null.
        ProcessCallsSet(s, {[](const Argv& argv) {
                                g_regappStarted.push_back(argv);
                                return 0;
                            },
                            nullptr, nullptr});
        // Gives the lists a task frame to lie on; the tests check that it is still there after a
        // list is redrawn or closed.
        Open({"one"});
        ts.ClearMessages();
    }
    void TearDown() override {
        // The chooser's answers are set without a session, so any left over are dropped here
        // before another test can meet them.
        HeadlessSetChoices("");
        DialogScreen::TearDown();
    }
    // Reads the disk at each call, so a check after a command proves the change was written and
    // not just held in the list.
    std::string Apps() { return ts.ReadFile(ts.root() + "/fp/OptionsRegApp.txt"); }
    std::string Exts() { return ts.ReadFile(ts.root() + "/fp/OptionsRegExt.txt"); }
    // The line commands beside their entries, with the messages before them cleared.
    void LineCommands(const std::vector<std::pair<std::string, std::string>>& commands) {
        ts.ClearMessages();
        LineCommandsBeside(commands);
    }
};

TEST_F(TolmarRegApp, TheListShowsEachApplicationUnderItsHeader) {
    Command("DIALOG REGAPP");
    ASSERT_TRUE(DialogOnTop("REGAPP")) << Screen();
    EXPECT_EQ(VarGet(s, "RegApp.List.0"), "3");
    // The name column is as wide as the longest name plus three blanks: NANO and CALC give 4 + 3 =
    // 7, so VI is followed by five blanks and CALC by three.
    EXPECT_EQ(VarGet(s, "RegApp.List.1"), "VI     the visual editor");
    EXPECT_EQ(VarGet(s, "RegApp.List.3"), "CALC   spreadsheet");
    EXPECT_EQ(VarGet(s, "RegApp.FieldHeader"), " Name    Description");
    const int first = EntryRow("VI");
    // EntryRow gives 0 for an entry that is not shown; stopping here keeps the row number first -
    // 2 from going negative.
    ASSERT_GT(first, 1) << Screen();
    // The header stands over the list's rule, its columns over the entries'.
    EXPECT_EQ(Row(first - 2).rfind("   Name    Description", 0), 0u) << Screen();
    EXPECT_EQ(EntryRow("CALC"), first + 2);
}

TEST_F(TolmarRegApp, EnterWithoutLineCommandsHasNothingToDo) {
    Command("DIALOG REGAPP");
    // With no pairs to type, this is just Enter on an untouched list.
    LineCommands({});
    EXPECT_TRUE(Shown("DLGREGAPP20:  No line commands found, nothing to do."))
        << ::testing::PrintToString(Messages());
    EXPECT_TRUE(DialogOnTop("REGAPP"));
    EXPECT_EQ(Apps(), kApps);
}

TEST_F(TolmarRegApp, DOnTwoRowsDeletesTheFirstOnly) {
    Command("DIALOG REGAPP");
    // Both rows carry a command, but one Enter carries out one of them: VI goes and CALC, though
    // marked, stays in the file and on the screen.
    LineCommands({{"VI", "d"}, {"CALC", "d"}});
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(Apps(), RegAppGroup("NANO", "a small editor", "/usr/bin/nano") +
                          RegAppGroup("CALC", "spreadsheet", "\"/usr/bin/sc\" -q"));
    // The list is shown again in place of the old one; a second frame would mean that each Enter
    // stacks another copy.
    EXPECT_EQ(FramesNamed("REGAPP"), 1);
    EXPECT_EQ(EntryRow("VI"), 0);
    EXPECT_GT(EntryRow("CALC"), 0);
    // Guards the index below: the frame under the top one is at size - 2, which would wrap around
    // with fewer than two frames.
    ASSERT_GE(s->frames.size(), 2u);
    EXPECT_EQ(s->frames[s->frames.size() - 2].kind, "task") << "the frame below is lost";
}

TEST_F(TolmarRegApp, MMovesTheApplicationToTheTopOfTheFile) {
    Command("DIALOG REGAPP");
    LineCommands({{"CALC", "m"}});
    // The entries that were not moved keep their order, so VI, NANO, CALC becomes CALC, VI, NANO.
    EXPECT_EQ(Apps(), RegAppGroup("CALC", "spreadsheet", "\"/usr/bin/sc\" -q") +
                          RegAppGroup("VI", "the visual editor", "/usr/bin/vi") +
                          RegAppGroup("NANO", "a small editor", "/usr/bin/nano"));
    EXPECT_EQ(VarGet(s, "RegApp.List.1"), "CALC   spreadsheet");
    EXPECT_LT(EntryRow("CALC"), EntryRow("VI"));
}

TEST_F(TolmarRegApp, ANewApplicationIsStoredUpperCased) {
    Command("DIALOG REGAPP");
    // The row only carries the command. The new entry goes to the end of the list, after CALC, and
    // not next to NANO.
    LineCommands({{"NANO", "n"}});
    ASSERT_TRUE(DialogOnTop("REGAPPEDIT")) << Screen();
    EXPECT_EQ(VarGet(s, "RegAppEdit.Name"), "");
    EXPECT_EQ(VarGet(s, "RegAppEdit.Interpret"), "FALSE");
    TypeAfter("Name:", "editor");
    TypeAfter("Description:", "my editor");
    TypeAfter("Open with:", "/usr/bin/ed");
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    // The earlier groups stay as they were and one group is appended. Only the name is
    // upper-cased; description and program keep the case they were typed in.
    EXPECT_EQ(Apps(), std::string(kApps) + RegAppGroup("EDITOR", "my editor", "/usr/bin/ed"));
    EXPECT_TRUE(DialogOnTop("REGAPP"));
    EXPECT_EQ(FramesNamed("REGAPPEDIT"), 0);
    EXPECT_GT(EntryRow("EDITOR"), EntryRow("CALC"));
}

TEST_F(TolmarRegApp, AnEditedApplicationKeepsItsPlace) {
    Command("DIALOG REGAPP");
    LineCommands({{"NANO", "e"}});
    ASSERT_TRUE(DialogOnTop("REGAPPEDIT")) << Screen();
    // Filled from the entry and then left alone, so the stored group below must still hold this
    // program beside the new name and description.
    EXPECT_EQ(VarGet(s, "RegAppEdit.OpenWith"), "/usr/bin/nano");
    TypeAfter("Name:", "pico");
    TypeAfter("Description:", "the pine editor");
    Command("");
    // Changing the name must not make a second entry: PICO stands in NANO's place, between VI and
    // CALC.
    EXPECT_EQ(Apps(), RegAppGroup("VI", "the visual editor", "/usr/bin/vi") +
                          RegAppGroup("PICO", "the pine editor", "/usr/bin/nano") +
                          RegAppGroup("CALC", "spreadsheet", "\"/usr/bin/sc\" -q"));
    EXPECT_TRUE(DialogOnTop("REGAPP"));
}

TEST_F(TolmarRegApp, FieldsLongerThanAnApplicationHoldsAreRefused) {
    // Each value is one character over its limit: 16 for 15, 128 for 127, a slash and 255 letters
    // for 255, and the eight of TRUEISH! for 7.
    const struct {
        const char* var;
        std::string value;
        const char* message;
    } cases[] = {
        {"Name", std::string(16, 'N'),
         "DLGREGAPP25:  Field 'Name' longer than 15 characters, entry not stored."},
        {"Description", std::string(128, 'd'),
         "DLGREGAPP30:  Field 'Description' longer than 127 characters, entry not stored."},
        {"OpenWith", "/" + std::string(255, 'o'),
         "DLGREGAPP35:  Field 'OpenWith' longer than 255 characters, entry not stored."},
        {"Interpret", "TRUEISH!",
         "DLGREGAPP40:  Field 'Interpret' longer than 7 characters, entry not stored."},
    };
    Command("DIALOG REGAPP");
    LineCommands({{"VI", "n"}});
    ASSERT_TRUE(DialogOnTop("REGAPPEDIT")) << Screen();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.var);
        // The panel's fields hold no more than an entry does; a macro may set more.
        for (const char* var : {"Name", "Description", "OpenWith", "Interpret"})
            VarSet(s, std::string("RegAppEdit.") + var, "");
        // A valid name first, then the field under test, so only that field can be the reason for
        // the refusal. In the Name case the second call replaces NEW.
        VarSet(s, "RegAppEdit.Name", "NEW");
        VarSet(s, std::string("RegAppEdit.") + c.var, c.value);
        ts.ClearMessages();
        // Called directly because the values are in the variables already and were not typed into
        // the panel.
        RegAppEditApply(s);
        EXPECT_TRUE(Shown(c.message)) << ::testing::PrintToString(Messages());
        EXPECT_TRUE(DialogOnTop("REGAPPEDIT"));
        EXPECT_EQ(FramesNamed("REGAPPEDIT"), 1);
        // A refusal leaves the file as it was and, as checked above, the same single edit panel
        // open for correction.
        EXPECT_EQ(Apps(), kApps);
    }
    ts.ClearMessages();
    // Sixteen characters, one too many. No REGEXTEDIT panel is open here; the check works from the
    // variables alone.
    VarSet(s, "RegExtEdit.Extension", "longextension123");
    VarSet(s, "RegExtEdit.Application", "VI");
    RegExtEditApply(s);
    EXPECT_TRUE(
        Shown("DLGREGEXT20:  Field 'Extension' longer than 15 characters, entry not stored."))
        << ::testing::PrintToString(Messages());
}

TEST_F(TolmarRegApp, TheProgramIsChosenWithTheFileChooser) {
    Command("DIALOG REGAPP");
    LineCommands({{"VI", "e"}});
    ASSERT_TRUE(DialogOnTop("REGAPPEDIT")) << Screen();
    TypeAfter("Description:", "typed before browsing");
    // The answers are separated by '|' and used one per chooser call: the first CODREGAPPEDIT gets
    // the path, the second the cancel.
    HeadlessSetChoices("/opt/vim/bin/vim|CANCEL");
    Command("CODREGAPPEDIT");
    EXPECT_EQ(VarGet(s, "RegAppEdit.OpenWith"), "/opt/vim/bin/vim");
    // Choosing a program redraws the panel, and text typed but not yet entered has to survive
    // that.
    EXPECT_EQ(VarGet(s, "RegAppEdit.Description"), "typed before browsing");
    EXPECT_TRUE(DialogOnTop("REGAPPEDIT"));
    EXPECT_EQ(FramesNamed("REGAPPEDIT"), 1);
    EXPECT_NE(Screen().find("/opt/vim/bin/vim"), std::string::npos) << Screen();

    // A cancelled choice empties the field.
    Command("CODREGAPPEDIT");
    EXPECT_EQ(VarGet(s, "RegAppEdit.OpenWith"), "");
    EXPECT_TRUE(DialogOnTop("REGAPPEDIT"));
}

TEST_F(TolmarRegApp, OAndSOpenThePendingFileAsOneArgument) {
    for (const char* letter : {"o", "s"}) {
        SCOPED_TRACE(letter);
        // Without this the second pass would also see the start recorded for the first letter.
        g_regappStarted.clear();
        // Blanks and a ';' in the name would split it if the command were built as one line of
        // text.
        const std::string file = ts.root() + "/my file; rm -rf x.txt";
        VarSet(s, "ZREGAPPFILESPEC", file);
        Command("DIALOG REGAPP");
        LineCommands({{"CALC", letter}});
        // The stored program is split at its quotes and blanks into /usr/bin/sc and -q; the file
        // name is then added whole as the last argument.
        EXPECT_EQ(g_regappStarted, (std::vector<Argv>{{"/usr/bin/sc", "-q", file}}));
        // The pending file is used up by the start, so the loop has to set it again for the second
        // letter.
        EXPECT_EQ(VarGet(s, "ZREGAPPFILESPEC"), "");
        EXPECT_EQ(FramesNamed("REGAPP"), 0);
        ASSERT_NE(DisplayFrameTop(s), nullptr);
        EXPECT_EQ(DisplayFrameTop(s)->kind, "task");
    }
}

TEST_F(TolmarRegApp, TheExtensionListEditsInPlaceAndSaysNothingWhenIdle) {
    Command("DIALOG REGEXT");
    ASSERT_TRUE(DialogOnTop("REGEXT")) << Screen();
    EXPECT_EQ(VarGet(s, "RegExt.List.1"), "TXT   VI");
    EXPECT_EQ(VarGet(s, "RegExt.FieldHeader"), " Ext    Application");
    // The same idle Enter that brings a message in the application list is silent here.
    LineCommands({});
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_TRUE(DialogOnTop("REGEXT"));

    LineCommands({{"TXT", "e"}});
    ASSERT_TRUE(DialogOnTop("REGEXTEDIT")) << Screen();
    TypeAfter("Extension:", "text");
    TypeAfter("Application:", "nano");
    Command("");
    EXPECT_EQ(Exts(), "Extension=TEXT\nApplication=NANO\n\nExtension=C\nApplication=NANO\n\n");
    EXPECT_TRUE(DialogOnTop("REGEXT"));

    LineCommands({{"C", "n"}});
    ASSERT_TRUE(DialogOnTop("REGEXTEDIT")) << Screen();
    TypeAfter("Extension:", "log");
    TypeAfter("Application:", "vi");
    Command("");
    EXPECT_EQ(Exts(),
              "Extension=TEXT\nApplication=NANO\n\nExtension=C\nApplication=NANO\n\n"
              "Extension=LOG\nApplication=VI\n\n");
    // The column has grown with TEXT: 4 + 3 = 7 characters, so LOG is followed by four blanks,
    // where TXT had three while it was the longest.
    EXPECT_EQ(VarGet(s, "RegExt.List.3"), "LOG    VI");
}

TEST_F(TolmarRegApp, AWideExtensionNamesTheColumnInFull) {
    // Written before the list is opened, because opening reads the file. MARKDOWNX has nine
    // characters, as many as the word Extension, so the full heading fits where TXT left room for
    // Ext only.
    ts.WriteFile("fp/OptionsRegExt.txt", "Extension=MARKDOWNX\nApplication=VI\n\n");
    Command("DIALOG REGEXT");
    EXPECT_EQ(VarGet(s, "RegExt.FieldHeader"), " Extension    Application");
    EXPECT_EQ(VarGet(s, "RegExt.List.1"), "MARKDOWNX   VI");
}

}  // namespace
