// Panel dialogs on the screen: objects placed as the user sees them, a toggle clicked, ENTER
// checking and storing fields in order, the command line of a dialog, one frame per dialog, and
// a dialog that cannot be parsed leaving the screen as it was.
#include "panel/dialog_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session/frame.h"
#include "core/session/var.h"
#include "panel/fieldedit.h"
#include "panel/fixedrows.h"
#include "tests/panel/dialog_fixture.h"

namespace {

// Opens dialogs from small definitions, types into their fields, presses ENTER and checks cells,
// variables, messages and frames. Values go from the variables to the screen when a dialog is
// shown, and return at ENTER, when the fields are checked and stored one after the other.
// DialogEnter opens the same three-field dialog ahead of each of its tests, while those of
// DialogRun write their own. The jumps recorded here outlive a single test and must be cleared
// before use.
std::vector<std::string> g_jumps;

class DialogRun : public DialogScreen {};

TEST_F(DialogRun, ObjectsShowAsPlaced) {
    VarSet(s, "MODOPTIONS.B", "FALSE");
    Dlg("modoptions",
        "DIALOG { TITLE='Options' }\n"
        "OBJ { TYPE=INPUT_BOOL VAR=&B LABEL=Caps ROW=3 COL=5 }\n"
        "OBJ { TYPE=BUTTON TEXT=OK COMMAND=ENTER ROW=5 COL=2 WIDTH=8 }\n"
        "OBJ { TYPE=STATIC TEXT='abcdefghijklmnopqrst' ROW=6 COL=70 }\n"
        "OBJ { TYPE=STATIC TEXT='edge' ROW=7 COL=79 }\n");
    Command("DIALOG MODOPTIONS");
    ASSERT_EQ(DisplayFrameTop(s)->name, "MODOPTIONS");
    // Column 5 is the toggle, blank for FALSE, column 6 the gap, and the label fills 7 to 10.
    EXPECT_EQ(Cells(PanelRow(3), 5, 6), "  Caps");
    // The caption is centred in the button's width: 8 less the 2 letters leaves three blanks on
    // each side.
    EXPECT_EQ(Cells(PanelRow(5), 2, 8), "   OK   ");
    // Text may run up to column 79, so ten of the twenty letters' places are left from column 70,
    // and the last three of them go to the dots that mark the cut.
    EXPECT_EQ(DialogRow(6), std::string(69, ' ') + "abcdefg...");
    // A column at the edge keeps none of its text and never a negative length.
    EXPECT_EQ(Cells(PanelRow(7), 79, 1), ".");
    // The toggle: a click flips the mark and the variable.
    Click(PanelRow(3), 5);
    EXPECT_EQ(Cells(PanelRow(3), 5, 1), "x");
    // The click changes the variable at once; no ENTER is needed.
    EXPECT_EQ(VarGet(s, "MODOPTIONS.B"), "TRUE");
    Click(PanelRow(3), 5);
    EXPECT_EQ(Cells(PanelRow(3), 5, 1), " ");
    EXPECT_EQ(VarGet(s, "MODOPTIONS.B"), "FALSE");
    EXPECT_TRUE(Messages().empty()) << ts.LastMessage();
}

// The order of the fields is the order in which ENTER handles them. Count is 12 wide so that a
// number of ten digits can be typed in full, and NAME is what the messages call a field.
const char* kNumbers =
    "DIALOG { TITLE='Numbers' }\n"
    "OBJ { TYPE=INPUT_TEXT VAR=&First NAME=First ROW=2 COL=2 WIDTH=6 }\n"
    "OBJ { TYPE=INPUT_NUMBER VAR=&Count NAME=Count RANGE=1,10 ROW=3 COL=2 WIDTH=12 }\n"
    "OBJ { TYPE=INPUT_TEXT VAR=&Last NAME=Last ROW=4 COL=2 WIDTH=6 }\n"
    "OBJ { TYPE=BUTTON TEXT=OK COMMAND=ENTER ROW=6 COL=2 WIDTH=4 }\n";

class DialogEnter : public DialogScreen {
   protected:
    void SetUp() override {
        DialogScreen::SetUp();
        Dlg("modoptions", kNumbers);
        Command("DIALOG MODOPTIONS");
        // Done after the dialog is open, so that a test can compare the whole list of messages
        // with its own.
        ts.ClearMessages();
    }
    void Type(int dialogRow, const std::string& text) {
        Click(PanelRow(dialogRow), 2);
        // Clears the rest of the field first, or a shorter text would keep the tail of a longer
        // one typed before.
        PanelEraseEof(P());
        Chars(text);
    }
};

TEST_F(DialogEnter, FaultStopsAtItsFieldWithTheOneBeforeStored) {
    Type(2, "one");
    // The fault sits in the middle field on purpose: First is already stored, the cursor goes to
    // Count, and Last is not reached although its text is valid.
    Type(3, "12a");
    Type(4, "three");
    Command("");
    EXPECT_EQ(Messages(),
              std::vector<std::string>{
                  "DLG25:  Field 'Count', invalid value '12a', must be integer number."});
    EXPECT_EQ(P()->cursorRow, PanelRow(3));
    EXPECT_EQ(P()->cursorCol, 2);
    EXPECT_EQ(VarGet(s, "MODOPTIONS.FIRST"), "one");
    EXPECT_EQ(VarGet(s, "MODOPTIONS.COUNT"), "");
    EXPECT_EQ(VarGet(s, "MODOPTIONS.LAST"), "");
}

TEST_F(DialogEnter, NumberTooLongIsOutOfRangeNotWrapped) {
    // In 32 bits the first value would wrap to 1 and be accepted by RANGE=1,10. The others lie
    // below the range and just above it.
    for (const char* value : {"4294967297", "-5", "11"}) {
        ts.ClearMessages();
        Type(3, value);
        Command("");
        ASSERT_EQ(Messages().size(), 1u) << value;
        EXPECT_NE(Messages()[0].find("invalid value '" + std::string(value) + "'"),
                  std::string::npos)
            << Messages()[0];
        EXPECT_EQ(VarGet(s, "MODOPTIONS.COUNT"), "") << value;
    }
    ts.ClearMessages();
    // The refusals must not block the field: a valid number is stored afterwards.
    Type(3, "7");
    Command("");
    EXPECT_TRUE(Messages().empty()) << ts.LastMessage();
    EXPECT_EQ(VarGet(s, "MODOPTIONS.COUNT"), "7");
}

TEST_F(DialogEnter, AmpersandCaptionCompletesAndKeepsTheField) {
    Type(2, "kept");
    // The text after the ampersand is matched with a button's caption regardless of case, so this
    // presses OK, whose command is ENTER, and the fields are stored.
    Command("&ok");
    EXPECT_EQ(VarGet(s, "MODOPTIONS.FIRST"), "kept");
    // The command typed stays in its field after the completion, unlike a jump, which empties it.
    EXPECT_EQ(PanelGetCommandField(P()), "&ok");
    EXPECT_TRUE(Messages().empty()) << ts.LastMessage();
    EXPECT_EQ(s->frames.size(), 1u);
}

TEST_F(DialogEnter, DottedCommandIsAnOptionJump) {
    g_jumps.clear();
    // The lambda captures nothing, so it records the name in the list at namespace level.
    s->hooks.menuJump = [](Session*, std::string_view name) {
        g_jumps.emplace_back(name);
        return 0;
    };
    Type(2, "notstored");
    Command("3.4");
    EXPECT_EQ(g_jumps, std::vector<std::string>{"3.4"});
    // The jump takes the place of ENTER, so what was typed into the dialog is not stored.
    EXPECT_EQ(VarGet(s, "MODOPTIONS.FIRST"), "");
    EXPECT_EQ(PanelGetCommandField(P()), "");
}

TEST_F(DialogEnter, ShownAgainOverItsOwnFrameKeepsOneFrame) {
    Command("DIALOG MODOPTIONS");
    Command("DIALOG modoptions");
    // Together with the one in SetUp the dialog has been opened three times, in both cases of its
    // name, and its frame is reused.
    EXPECT_EQ(s->frames.size(), 1u);
    EXPECT_TRUE(Messages().empty()) << ts.LastMessage();
}

TEST_F(DialogEnter, UnparsableDialogLeavesScreenAndFrames) {
    Type(2, "typed");
    // Taken while the typed text is visible, since the screen expected later is this one with that
    // text blanked.
    std::string before = Screen();
    Dlg("modhelp", "DIALOG { TITLE=x }\nOBJ { TYPE=NOSUCH }\n");
    Command("DIALOG MODHELP");
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"DLG40:  Dialog MODHELP: invalid value, TYPE=NOSUCH"});
    EXPECT_EQ(s->frames.size(), 1u);
    EXPECT_EQ(DisplayFrameTop(s)->name, "MODOPTIONS");
    // The dialog below is shown again from its variables: the field typed but not stored goes.
    ExpectScreen(before.substr(0, before.find("typed")) + "      " +
                 before.substr(before.find("typed") + 5));
}

TEST_F(DialogRun, PasswordShowsMaskedAndIsNeverPersistent) {
    Dlg("modkeys",
        "DIALOG { TITLE='Key' }\n"
        "OBJ { TYPE=INPUT_TEXT VAR=&Pw PASSWORD=YES ROW=2 COL=2 WIDTH=8 }\n");
    // Declared as persistent on purpose, so that the check at the end shows the dialog taking that
    // mark away.
    VarDeclare(s, "MODKEYS.PW", true);
    VarSet(s, "MODKEYS.PW", "secret");
    Command("DIALOG MODKEYS");
    // One star for each of the six characters, then blanks up to the width of 8.
    EXPECT_EQ(Cells(PanelRow(2), 2, 8), "******  ");
    Command("");
    // ENTER stores the real text and not the stars on the screen.
    EXPECT_EQ(VarGet(s, "MODKEYS.PW"), "secret");
    EXPECT_FALSE(VarLocate(s, "MODKEYS.PW")->persist);
    EXPECT_EQ(PanelRowText(P(), PanelRow(2)).find("secret"), std::string::npos);
}

TEST_F(DialogRun, DialogLargerThanTheWindowShowsWhatFitsAndSaysSoOnce) {
    Dlg("modwindow",
        "DIALOG { TITLE='Big' }\n"
        "OBJ { TYPE=INPUT_TEXT VAR=&A ROW=2 COL=70 WIDTH=30 }\n"
        "OBJ { TYPE=INPUT_TEXT VAR=&B ROW=60 COL=2 WIDTH=3 }\n");
    Command("DIALOG MODWINDOW");
    // One field runs past the right edge and the other lies below the last row, yet both are
    // covered by a single message, and the dialog still gets its frame.
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "The window is too small for dialog MODWINDOW: it shows what fits."});
    ASSERT_NE(DisplayFrameTop(s), nullptr);
    EXPECT_EQ(DisplayFrameTop(s)->name, "MODWINDOW");
    ts.ClearMessages();
    // Opened again over its own frame, the dialog does not repeat the message.
    Command("DIALOG MODWINDOW");
    EXPECT_TRUE(Messages().empty()) << ts.LastMessage();
}

}  // namespace
