// The Tolmar edition's key dialogs over its shipped definitions: the PF, Ctrl, Alt, Alt+Shift
// and Ctrl+Shift maps stored and written to their Options files (the keys without a field left
// alone), the Enter keys with the primary title that names them, the PF legend's options
// relaying the panel and every task's rows, and a user's first start with its set-up dialogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/session/command.h"
#include "core/session/frame.h"
#include "core/session/msg.h"
#include "core/session/options.h"
#include "core/session/userprofile.h"
#include "core/session/var.h"
#include "panel/dialog_keys.h"
#include "panel/dialog_run.h"
#include "panel/fieldedit.h"
#include "panel/options.h"
#include "panel/profile.h"
#include "platform/os/env.h"
#include "platform/os/files.h"
#include "tests/panel/shipped_dialogs_fixture.h"
#include "tests/support/program_run.h"

namespace {

class KeyDialogs : public ShippedDialogs {
   protected:
    void SetUp() override {
        ShippedDialogs::SetUp();
        hooks.enterKeysChanged = PanelEnterKeysChanged;
    }
    std::string UserFile(const std::string& name) {
        return ts.ReadFile(UserFolderPath(s, "System") + "/" + name);
    }
    // Types text into the last input field of the row that holds the label (a PF key's label
    // field, right of its command).
    void TypeInLastField(const std::string& label, const std::string& text) {
        const int r = RowWith(label);
        ASSERT_GT(r, 0) << label << "\n" << Screen();
        int column = 0;
        for (const auto& o : P()->rowObjects[static_cast<size_t>(r)])
            if (o->type == POBJ_INPUT) column = std::max(column, o->column);
        ASSERT_GT(column, 0) << Screen();
        Click(r, column);
        PanelEraseEof(P());
        Chars(text);
    }
    // Clicks the check box left of the label.
    void Toggle(const std::string& label) {
        const int r = RowWith(label);
        ASSERT_GT(r, 0) << label << "\n" << Screen();
        Click(r, static_cast<int>(Row(r).find(label)) - 1);
    }
    // Rows of the task's frame that show a line.
    static int FrameRowsFilled(const Task* t) {
        int n = 0;
        for (const LineRecord* l : t->rows) n += l != nullptr;
        return n;
    }
    // The 3270 style with 3270-ENTER on Ctrl+Enter and CR on Enter, in force.
    void Enter3270OnCtrlEnter() {
        VarSet(s, "ZENTER.STYLE", "3270");
        VarSet(s, "ZENTER.KEY.3270", "Ctrl+Enter");
        VarSet(s, "ZENTER.KEY.CR", "Enter");
        PanelEnterKeysChanged(s);
    }
    std::vector<std::string> Lines(int n) {
        std::vector<std::string> lines;
        for (int i = 1; i <= n; ++i) lines.push_back("line " + std::to_string(i));
        return lines;
    }
};

TEST_F(KeyDialogs, EveryKeyDialogShowsWholeOnAnEightyByTwentyFourScreenAndCancelKeepsTheMaps) {
    Open({"one"});
    VarSet(s, "ZPF01.MAP", "HELP");
    VarSet(s, "ZALT.A", "ABOUT");
    for (const char* name :
         {"PFKEYSBASE", "PFKEYSSHIFT", "PFKEYSCTRL", "PFKEYSALT", "KEYSCTRL", "KEYSALT",
          "KEYSALTSHIFT", "KEYSCTRLSHIFT", "ENTERKEY", "PFKEYSSHOW"}) {
        Command(std::string("DIALOG ") + name);
        EXPECT_TRUE(DialogOnTop(name)) << name << "\n" << Screen();
        EXPECT_EQ(Messages(), std::vector<std::string>{}) << name;
        EXPECT_NE(RowWith("Cancel"), 0) << name << "\n" << Screen();
        Command("Cancel");
        EXPECT_EQ(DisplayFrameTop(s)->kind, "task") << name;
    }
    EXPECT_EQ(VarGet(s, "ZPF01.MAP"), "HELP");
    EXPECT_EQ(VarGet(s, "ZALT.A"), "ABOUT");
    EXPECT_FALSE(OsExists(UserFolderPath(s, "System") + "/OptionsPFKeys.txt"));
}

TEST_F(KeyDialogs, APfKeyAndItsLabelAreStoredWrittenAndShownInTheLegend) {
    Open({"one"});
    VarSet(s, "ZPFSHOW", "TRUE");
    VarSet(s, "ZPFSHOW.STYLE", "Labels");
    VarSet(s, "ZPFSHOW.BASE", "FALSE");
    VarSet(s, "ZPFSHOW.CTRL", "TRUE");
    Command("DIALOG PFKEYSCTRL");
    ASSERT_TRUE(DialogOnTop("PFKEYSCTRL")) << Screen();
    TypeAfter("Ctrl+F3:", "SAVE");
    TypeInLastField("Ctrl+F3:", "Sv");
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(VarGet(s, "ZPF27.MAP"), "SAVE");
    EXPECT_EQ(VarGet(s, "ZPF27.LABEL"), "Sv");
    const std::string file = UserFile("OptionsPFKeys.txt");
    EXPECT_NE(file.find("ZPF27.MAP SAVE\n"), std::string::npos) << file;
    EXPECT_NE(file.find("ZPF27.LABEL Sv\n"), std::string::npos) << file;
    // PFSHOW twice leaves the legend on, built again with the new label.
    EXPECT_EQ(VarGet(s, "ZPFSHOW"), "TRUE");
    EXPECT_EQ(DisplayFrameTop(s)->kind, "task");
    // Six labels a row at this width: Ctrl+F3 is on the first of the two legend rows.
    EXPECT_NE(Row(22).find("Sv"), std::string::npos) << Screen();
}

TEST_F(KeyDialogs, KeysWithoutAFieldKeepTheirMappings) {
    VarSet(s, "ZPF42.MAP", "KEEP");
    VarSet(s, "ZPF42.LABEL", "Kp");
    for (const char* letter : {"H", "I", "J", "M"})
        VarSet(s, std::string("ZCTRL.") + letter, "KEEP");
    VarSet(s, "ZCTRLSHIFT.H", "KEEP");

    Command("DIALOG PFKEYSALT");
    ASSERT_TRUE(DialogOnTop("PFKEYSALT")) << Screen();
    EXPECT_EQ(RowWith("Alt+F6:"), 0) << Screen();
    TypeAfter("Alt+F7:", "TOP");
    Command("");
    EXPECT_EQ(VarGet(s, "ZPF43.MAP"), "TOP");
    EXPECT_EQ(VarGet(s, "ZPF42.MAP"), "KEEP");
    EXPECT_EQ(VarGet(s, "ZPF42.LABEL"), "Kp");
    EXPECT_NE(UserFile("OptionsPFKeys.txt").find("ZPF42.MAP KEEP\n"), std::string::npos);

    Command("DIALOG KEYSCTRL");
    ASSERT_TRUE(DialogOnTop("KEYSCTRL")) << Screen();
    EXPECT_EQ(RowWith("Ctrl+H:"), 0) << Screen();
    TypeAfter("Ctrl+A:", "BOTTOM");
    Command("");
    EXPECT_EQ(VarGet(s, "ZCTRL.A"), "BOTTOM");
    for (const char* letter : {"H", "I", "J", "M"})
        EXPECT_EQ(VarGet(s, std::string("ZCTRL.") + letter), "KEEP") << letter;
    EXPECT_NE(UserFile("OptionsCtrlKeys.txt").find("ZCTRL.A BOTTOM\n"), std::string::npos);

    // Cleared, the Ctrl+Shift map writes no mapping but the one the dialog does not show.
    VarSet(s, "ZCTRLSHIFT.A", "LEFT");
    VarSet(s, "ZCTRLSHIFT.Z", "RIGHT");
    Command("DIALOG KEYSCTRLSHIFT");
    ASSERT_TRUE(DialogOnTop("KEYSCTRLSHIFT")) << Screen();
    TypeAfter("Ctrl+Shift+A:", "");
    TypeAfter("Ctrl+Shift+Z:", "");
    Command("");
    EXPECT_EQ(VarGet(s, "ZCTRLSHIFT.A"), "");
    EXPECT_EQ(UserFile("OptionsCtrlShiftKeys.txt"), "ZCTRLSHIFT.H KEEP\n");
    VarSet(s, "ZCTRLSHIFT.H", "");
    Command("DIALOG KEYSCTRLSHIFT");
    Command("");
    EXPECT_EQ(UserFile("OptionsCtrlShiftKeys.txt"), "");
}

TEST_F(KeyDialogs, AltMapsTakeDigitsAndNamedKeys) {
    Command("DIALOG KEYSALT");
    ASSERT_TRUE(DialogOnTop("KEYSALT")) << Screen();
    TypeAfter("Alt+5:", "FIND five");
    TypeAfter("Alt+\\:", "SPLIT");
    Command("");
    EXPECT_EQ(VarGet(s, "ZALT.5"), "FIND five");
    EXPECT_EQ(VarGet(s, "ZALT.SLASHBACK"), "SPLIT");
    EXPECT_EQ(UserFile("OptionsAltKeys.txt"), "ZALT.5 FIND five\nZALT.SLASHBACK SPLIT\n");

    Command("DIALOG KEYSALTSHIFT");
    ASSERT_TRUE(DialogOnTop("KEYSALTSHIFT")) << Screen();
    TypeAfter("AltSh+0:", "SAVE");
    TypeAfter("AltSh+Q:", "RFIND");
    Command("");
    EXPECT_EQ(VarGet(s, "ZALTSHIFT.0"), "SAVE");
    EXPECT_EQ(UserFile("OptionsAltShiftKeys.txt"), "ZALTSHIFT.Q RFIND\nZALTSHIFT.0 SAVE\n");
    // The dialog shows what is stored.
    Command("DIALOG KEYSALTSHIFT");
    EXPECT_EQ(VarGet(s, "KeysAltShift.KeyQ"), "RFIND");
    EXPECT_EQ(VarGet(s, "KeysAltShift.Key0"), "SAVE");
}

TEST_F(KeyDialogs, AShiftedKeyFileSetsOnlyItsOwnMap) {
    ts.WriteFile("rw/System/AllUsers/OptionsAltShiftKeys.txt",
                 "ZEDIT.UNDO FALSE\nzaltshift.q RFIND\n");
    ts.WriteFile("rw/System/AllUsers/OptionsCtrlShiftKeys.txt", "ZCTRLSHIFT.K KEY\nZALT.A SAVE\n");
    VarSet(s, "ZEDIT.UNDO", "TRUE");
    PanelOptionsRead(s);
    EXPECT_EQ(VarGet(s, "ZEDIT.UNDO"), "TRUE");
    EXPECT_EQ(VarGet(s, "ZALT.A"), "");
    EXPECT_EQ(VarGet(s, "ZALTSHIFT.Q"), "RFIND");
    EXPECT_EQ(VarGet(s, "ZCTRLSHIFT.K"), "KEY");
    const std::vector<std::string> messages = Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find("OPTIONS97"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("'ZEDIT.UNDO' is not a ALT+Shift key variable"), std::string::npos)
        << messages[0];
    EXPECT_NE(messages[1].find("Line 2 of option file"), std::string::npos) << messages[1];
    // The map read is what the keys run.
    VarSet(s, "ZALTSHIFT.Q", "DIALOG ABOUT");
    PanelAltShiftKey(P(), "q");
    EXPECT_TRUE(DialogOnTop("ABOUT")) << Screen();
}

// A shifted map whose file cannot be written says so under its own ID; the keys keep the new
// commands for this run.
TEST_F(KeyDialogs, AShiftedMapThatCannotBeWrittenIsReportedAndKept) {
    const std::string folder = UserFolderPath(s, "System");
    std::filesystem::remove_all(folder);
    ts.WriteFile(folder.substr(ts.root().size() + 1), "not a folder");
    const struct {
        const char* dialog;
        const char* label;
        const char* variable;
        const char* message;
    } cases[] = {
        {"KEYSALTSHIFT", "AltSh+Q:", "ZALTSHIFT.Q",
         "OPTIONS55:  Unable to write option file 'OptionsAltShiftKeys.txt'"},
        {"KEYSCTRLSHIFT", "Ctrl+Shift+A:", "ZCTRLSHIFT.A",
         "OPTIONS50:  Unable to write option file 'OptionsCtrlShiftKeys.txt'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        Command(std::string("DIALOG ") + c.dialog);
        ASSERT_TRUE(DialogOnTop(c.dialog)) << Screen();
        TypeAfter(c.label, "RFIND");
        ts.ClearMessages();
        Command("");
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(VarGet(s, c.variable), "RFIND");
        EXPECT_FALSE(DialogOnTop(c.dialog)) << Screen();
    }
    EXPECT_EQ(ts.ReadFile(folder), "not a folder");
}

TEST_F(KeyDialogs, EqualEnterKeysAreRefusedAndDifferentOnesNameTheKeysInTheTitle) {
    Enter3270OnCtrlEnter();
    Command("DIALOG ENTERKEY");
    ASSERT_TRUE(DialogOnTop("ENTERKEY")) << Screen();
    EXPECT_EQ(VarGet(s, "EnterKey.Key3270ENTER"), "Ctrl+Enter");
    TypeAfter("3270-ENTER key:", "Enter");
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "DLGENTER5:  Key for 3270-ENTER must be different than key for "
                              "CARRIAGE-RETURN"});
    EXPECT_TRUE(DialogOnTop("ENTERKEY")) << Screen();
    EXPECT_EQ(FramesNamed("ENTERKEY"), 1);
    EXPECT_EQ(VarGet(s, "ZENTER.KEY.3270"), "Ctrl+Enter");
    EXPECT_EQ(VarGet(s, "EnterKey.Key3270ENTER"), "Ctrl+Enter");

    TypeAfter("3270-ENTER key:", "Enter");
    TypeAfter("CARRIAGE-RETURN key:", "Ctrl+Enter");
    Command("");
    EXPECT_FALSE(DialogOnTop("ENTERKEY")) << Screen();
    EXPECT_EQ(VarGet(s, "ZENTER.KEY.3270"), "Enter");
    EXPECT_EQ(VarGet(s, "ZENTER.KEY.CR"), "Ctrl+Enter");
    EXPECT_EQ(PanelProfileState(s)->enterKey3270, "Enter");
    EXPECT_EQ(PanelProfileState(s)->enterKeyCr, "Ctrl+Enter");
    const std::string title = VarGet(s, "ZPRIMETITLE");
    const std::string tail = "(3270-ENTER = Enter,  CR = Ctrl+Enter)";
    ASSERT_GE(title.size(), tail.size()) << title;
    EXPECT_EQ(title.substr(title.size() - tail.size()), tail);
}

// The style chosen with two equal keys is in force already; the dialog comes again with the keys
// as they were.
TEST_F(KeyDialogs, EqualEnterKeysKeepTheStyleChosenWithThem) {
    Enter3270OnCtrlEnter();
    Command("DIALOG ENTERKEY");
    ASSERT_TRUE(DialogOnTop("ENTERKEY")) << Screen();
    VarSet(s, "EnterKey.EnterStyle", "Standard");
    VarSet(s, "EnterKey.Key3270ENTER", "Enter");
    PanelDialogRun(s, "enterkey");
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "DLGENTER5:  Key for 3270-ENTER must be different than key for "
                              "CARRIAGE-RETURN"});
    EXPECT_EQ(VarGet(s, "ZENTER.STYLE"), "Standard");
    EXPECT_EQ(PanelProfileState(s)->enterStyle, "Standard");
    EXPECT_EQ(VarGet(s, "ZENTER.KEY.3270"), "Ctrl+Enter");
    ASSERT_TRUE(DialogOnTop("ENTERKEY")) << Screen();
    EXPECT_EQ(VarGet(s, "EnterKey.EnterStyle"), "Standard");
    EXPECT_EQ(VarGet(s, "EnterKey.Key3270ENTER"), "Ctrl+Enter");
}

TEST_F(KeyDialogs, TheLegendWithoutItsAltRowGivesEveryTaskOneMoreRow) {
    VarSet(s, "ZPFSHOW", "TRUE");
    VarSet(s, "ZPFSHOW.STYLE", "Numbers");
    VarSet(s, "ZPFSHOW.BASE", "TRUE");
    VarSet(s, "ZPFSHOW.ALT", "TRUE");
    PanelResize(s, 80, 24);
    Open(Lines(60), "src/first.txt");
    Task* first = T();
    Open(Lines(60), "src/second.txt");
    Task* second = T();
    ASSERT_NE(first, second);
    const int body = P()->bodyRows;
    const int firstRows = FrameRowsFilled(first);
    const int secondRows = FrameRowsFilled(second);

    Command("DIALOG PFKEYSSHOW");
    ASSERT_TRUE(DialogOnTop("PFKEYSSHOW")) << Screen();
    EXPECT_EQ(VarGet(s, "PFKeysShow.IncludeAlt"), "TRUE");
    Toggle("Alt+F1-F12 row");
    Command("");
    EXPECT_EQ(VarGet(s, "ZPFSHOW.ALT"), "FALSE");
    EXPECT_EQ(VarGet(s, "ZPFSHOW.BASE"), "TRUE");
    EXPECT_EQ(P()->bodyRows, body + 1);
    EXPECT_EQ(FrameRowsFilled(first), firstRows + 1);
    EXPECT_EQ(FrameRowsFilled(second), secondRows + 1);
    EXPECT_EQ(DisplayFrameTop(s)->kind, "task");
    EXPECT_EQ(Row(22).find("F37"), std::string::npos) << Screen();
    EXPECT_NE(Row(23).find("F1"), std::string::npos) << Screen();
}

TEST_F(KeyDialogs, AFirstStartShowsTheNoticeThenEachSetUpDialogInTurn) {
    SessionSetUserName(s, "ann");
    VarSet(s, "ZENTER.STYLE", "3270");
    VarSet(s, "ZENTER.KEY.3270", "Ctrl+Enter");
    VarSet(s, "ZENTER.KEY.CR", "Enter");
    VarSet(s, "ZMENUSTYLE", "Legacy");  // the profile's default
    PanelEnterKeysChanged(s);
    PrimaryCommandRun(s, "DIALOG ABOUT");  // something on screen, as the primary menu would be
    ts.ClearMessages();
    FirstInvocation(s);
    EXPECT_EQ(Messages(),
              std::vector<std::string>{
                  "This is the first invocation of VEK for user 'ann'.  Dialogs will be presented "
                  "to:\n\n    * Set up Keys for 3270-ENTER and CARRIAGE-RETURN.\n\n    * Set up "
                  "Dialog display style.\n\n    * Set up Menu style."});
    ASSERT_TRUE(DialogOnTop("ENTERKEY")) << Screen();
    ts.ClearMessages();
    Command("");
    // ENTER goes on to the display options, with the menu style waiting below.
    ASSERT_TRUE(DialogOnTop("DISPLAYOPT")) << Screen();
    ASSERT_GE(s->frames.size(), 2u);
    const DisplayFrame& below = s->frames[s->frames.size() - 2];
    EXPECT_EQ(below.kind, "dialog");
    EXPECT_EQ(below.name, "MENUSTYLE");
    EXPECT_EQ(VarGet(s, "ZONETIME"), "TRUE");
    // ENTER on the display options brings the menu style, and ENTER there returns to the menu.
    Command("");
    ASSERT_TRUE(DialogOnTop("MENUSTYLE")) << Screen();
    Command("");
    ASSERT_NE(DisplayFrameTop(s), nullptr);
    EXPECT_EQ(DisplayFrameTop(s)->kind, "menu") << Screen();

    // Once is enough.
    const size_t frames = s->frames.size();
    ts.ClearMessages();
    FirstInvocation(s);
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(s->frames.size(), frames);
}

// A new user who starts with a file: the set-up dialogs come over the edit, the menu style is
// refused while the file is edited, and the edit shows again.
TEST_F(KeyDialogs, AFirstStartOverAnEditEndsOnTheEdit) {
    SessionSetUserName(s, "ann");
    Enter3270OnCtrlEnter();
    Open({"alpha", "beta"});
    const size_t frames = s->frames.size();
    FirstInvocation(s);
    ASSERT_TRUE(DialogOnTop("ENTERKEY")) << Screen();
    Command("");
    ASSERT_TRUE(DialogOnTop("DISPLAYOPT")) << Screen();
    ts.ClearMessages();
    Command("");
    const std::vector<std::string> messages = Messages();
    EXPECT_NE(std::find(messages.begin(), messages.end(),
                        "DLGMENUSTYLE5:  Not allowed to change menu style when edit is active."),
              messages.end());
    EXPECT_EQ(FramesNamed("MENUSTYLE"), 0);
    EXPECT_EQ(s->frames.size(), frames);
    ASSERT_NE(DisplayFrameTop(s), nullptr);
    EXPECT_EQ(DisplayFrameTop(s)->kind, "task");
    EXPECT_NE(Screen().find("beta"), std::string::npos) << Screen();
}

// The program itself: a user without ZONETIME in the profile gets the notice and ENTERKEY; the
// profile written at exit says so and the next start shows neither.
TEST(TolmarFirstStart, TheProfileRemembersTheUserAndTheNextStartShowsNone) {
    TestSession t;
    const std::string rw = t.root() + "/rw";
    const std::string profile = rw + "/System/" + OsUserName() + "/VEKRQ.prf";
    t.WriteFile("rw/System/" + OsUserName() + "/VEKRQ.prf", "ZMENUSTYLE=Legacy\n");
    const std::string first = TolmarProgramRun({}, rw, t.root());
    EXPECT_NE(first.find("This is the first invocation of VEK for user '" + OsUserName() + "'."),
              std::string::npos)
        << first;
    EXPECT_NE(first.find("CARRIAGE-RETURN key:"), std::string::npos) << first;
    EXPECT_NE(t.ReadFile(profile).find("ZONETIME=TRUE\n"), std::string::npos)
        << t.ReadFile(profile);

    const std::string next = TolmarProgramRun({}, rw, t.root());
    EXPECT_EQ(next.find("first invocation"), std::string::npos) << next;
    EXPECT_EQ(next.find("CARRIAGE-RETURN key:"), std::string::npos) << next;
    EXPECT_NE(next.find("  0  Settings"), std::string::npos) << next;
}

}  // namespace
