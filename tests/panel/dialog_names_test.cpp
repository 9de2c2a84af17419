// The DIALOG name tables: a name without an entry, ENTER on a dialog without a completion, the
// About box from its shared controller (in the program, run headless), DLGTEST showing the
// dialog it names or closing, and the session's dialog-run call point on the panel.
#include "panel/dialog_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session/dialogs.h"
#include "core/session/frame.h"
#include "core/session/var.h"
#include "tests/panel/dialog_fixture.h"
#include "tests/support/program_run.h"

// Gives the DIALOG command names with and without an entry and checks the frame on top, the screen
// text and the messages. Starting a dialog and completing it are separate lookups, so a dialog can
// open and still have its ENTER refused. ZPATH.DIALOGS decides whether definitions come from the
// test's own folder, from the source tree's data or from both. The last test starts the program
// itself and searches its output.
extern char** environ;

namespace {

class DialogNames : public DialogScreen {};

TEST_F(DialogNames, UnknownNamesSaySo) {
    Command("DIALOG INFO");
    Command("DIALOG 1X");
    // The name is refused before a definition file matters: the message is that of the table, not
    // the one for a file that was not found.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"DIALOG5:  DialogStart: dialog 'INFO' unknown",
                                                    "DIALOG5:  DialogStart: dialog '1X' unknown"}));
    EXPECT_EQ(DisplayFrameTop(s), nullptr);
}

TEST_F(DialogNames, EnterOnADialogWithoutCompletion) {
    Dlg("fsresult", "DIALOG { TITLE=R }\nOBJ { TYPE=STATIC TEXT=x ROW=1 COL=2 }\n");
    Command("dialog fsresult");
    ASSERT_NE(DisplayFrameTop(s), nullptr);
    EXPECT_EQ(DisplayFrameTop(s)->name, "FSRESULT");
    // An empty command line is a plain ENTER, which asks for the dialog's completion.
    Command("");
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"DIALOG10:  DialogComplete: dialog 'FSRESULT' unknown"});
}

TEST_F(DialogNames, AboutShowsTheProductAndClosesOnEnter) {
    // The product line is put together from these three variables, so they are set before the
    // dialog opens.
    VarSet(s, "ZVEKEDITION", "Tolmar");
    VarSet(s, "ZVEKVERSION", "7.0");
    VarSet(s, "ZVEKBUILD", "1651");
    VarSet(s, "ZPATH.DIALOGS", std::string(VEK_SOURCE_DIR) + "/data/tolmar/Dialogs");
    Command("DIALOG ABOUT");
    ASSERT_NE(DisplayFrameTop(s), nullptr);
    EXPECT_NE(Screen().find("VEK/TolmarEdition 7.0   Build 1651"), std::string::npos) << Screen();
    Command("");
    EXPECT_EQ(DisplayFrameTop(s), nullptr);
}

TEST_F(DialogNames, DlgTestShowsTheNamedDialogOrCloses) {
    // Two folders are needed: mine.dlg is in the first, DLGTEST's own definition in the second.
    VarSet(s, "ZPATH.DIALOGS",
           ts.root() + "/dlg;" + std::string(VEK_SOURCE_DIR) + "/data/tolmar/Dialogs");
    Dlg("mine", "DIALOG { TITLE=Mine }\nOBJ { TYPE=STATIC TEXT=Hello ROW=1 COL=2 }\n");
    Command("DIALOG DLGTEST");
    ASSERT_NE(DisplayFrameTop(s), nullptr);
    Click(PanelRow(2), 18);
    Chars("mine");
    Command("");
    // DLGTEST stays beneath the dialog it shows, which lets CANCEL return to it.
    ASSERT_EQ(s->frames.size(), 2u);
    EXPECT_EQ(DisplayFrameTop(s)->name, "MINE");
    EXPECT_EQ(DialogRow(1), " Hello");
    Command("CANCEL");
    EXPECT_EQ(DisplayFrameTop(s)->name, "DLGTEST");
    // With no name to show, ENTER closes DLGTEST instead of opening another dialog.
    VarSet(s, "DLGTEST.NAME", "");
    Command("DIALOG DLGTEST");
    Command("");
    EXPECT_EQ(DisplayFrameTop(s), nullptr);
    EXPECT_TRUE(Messages().empty()) << ts.LastMessage();
}

TEST_F(DialogNames, CoreDialogRunOpensThePanelDialog) {
    Dlg("modfont", "DIALOG { TITLE=F }\nOBJ { TYPE=STATIC TEXT=x ROW=1 COL=2 }\n");
    DialogCalls calls;
    calls.run = PanelDialogOpen;
    DialogCallsSet(s, &calls);
    EXPECT_EQ(DialogRun(s, "modfont"), DLG_OK);
    EXPECT_EQ(DisplayFrameTop(s)->name, "MODFONT");
    // A dialog that cannot be opened is reported to the caller through the result.
    EXPECT_EQ(DialogRun(s, "nosuch"), DLG_ERROR);
}

// The program itself, headless: its last screen and messages on standard output.
std::string RunProgram(const std::vector<std::string>& args, const std::string& rw) {
    return HeadlessProgramRun("TolmarEdition", args, rw);
}

TEST(DialogProgram, AboutFromTheCommandLine) {
    // Needed only for its folder, which the program is given to write in.
    TestSession ts;
    // The command follows -S directly and stays one argument, blank included.
    std::string out = RunProgram({"-SDIALOG ABOUT"}, ts.root());
    EXPECT_NE(out.find("VEK/TolmarEdition 7.0   Build 1651"), std::string::npos) << out;
    out = RunProgram({"-SDIALOG INFO"}, ts.root());
    EXPECT_NE(out.find("DialogStart: dialog 'INFO' unknown"), std::string::npos) << out;
}

}  // namespace
