// The Tolmar general commands that set options, open dialogs and files, name the session and
// switch the PF legend, typed into the command field as a user does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit/task.h"
#include "core/files/dirlist.h"
#include "core/files/flist.h"
#include "core/session/frame.h"
#include "core/session/tasklist.h"
#include "core/session/var.h"
#include "core/session/views.h"
#include "platform/ui/ui.h"
#include "tests/panel/flist_fixture.h"
#include "tests/support/tolmar_fixture.h"

namespace {

// The record that the SetUp callbacks fill, in call order. It stands outside the fixture because
// those lambdas capture nothing, so it outlives a test and has to be cleared before each one.
std::vector<std::string> g_opened;

class CommandTable : public TolmarScreen {
   protected:
    void SetUp() override {
        TolmarScreen::SetUp();
        g_opened.clear();
        // The base set-up runs first because the calls table belongs to the session state reached
        // through s.
        PanelCalls& calls = PanelStateGet(s)->calls;
        // Replaces the opening of a dialog with a record of its name. A dialog verb therefore
        // leaves a string here and no frame, and a test that needs a dialog on the stack must push
        // the frame itself.
        calls.dialogStart = [](Session*, std::string_view name) {
            g_opened.push_back("dialog " + std::string(name));
        };
        calls.menuRead = [](Session*, std::string_view name) {
            g_opened.push_back("menu " + std::string(name));
        };
        FlistTestOptions(s);
    }
    void TearDown() override {
        // The lists hang on the session, so they are released while the base fixture still holds
        // it.
        FlistReleaseAll(s);
        TolmarScreen::TearDown();
    }
    // Types the command and returns what it said (the last message), the messages cleared first.
    std::string Said(std::string_view command) {
        // Without this an old message could pass for the answer; after it, an empty result means
        // that this command said nothing. Messages before the last one are not seen by the caller.
        ts.ClearMessages();
        Command(command);
        return Messages().empty() ? std::string() : ts.LastMessage();
    }
};

// The rows share one session and depend on their order. A refused command is checked against the
// value an earlier row stored, so moving or removing a row can break later ones.
TEST_F(CommandTable, SettingsCommandsCheckTheirWords) {
    struct Case {
        const char* command;
        const char* message;
        // The variable read after the command. Where the command sets none, it names one set by an
        // earlier row, to show that it kept its value.
        const char* variable;
        const char* value;
    } cases[] = {
        {"PFSHOW OFF", "", "ZPFSHOW", "FALSE"},
        {"BACKUP never", "", "ZBACKUP", "NEVER"},
        {"backup Always", "", "ZBACKUP", "ALWAYS"},
        {"BACKUP",
         "GPCMD45:  BACKUP command requires 1 parameter: P1=[ ALWAYS | NEVER | FILEPROF ]",
         "ZBACKUP", "ALWAYS"},
        {"BACKUP sometimes", "GPCMD40:  BACKUP mode must be one of: ALWAYS, NEVER, FILEPROF",
         "ZBACKUP", "ALWAYS"},
        {"VARSET ZABC   some value", "", "ZABC", "some value"},
        {"VARSET ZABC", "", "ZABC", ""},
        {"EPCMD varset ZRAN 1", "", "ZRAN", "1"},
        {"PCMDEDIT varset ZRAN 2", "", "ZRAN", "2"},
        {"PCMDFILELIST varset ZRAN 3", "", "ZRAN", "3"},
        {"FONTLIST print", "", "ZFONTCONTEXT", "PRINT"},
        {"FONTLIST other", "", "ZFONTCONTEXT", "PRINT"},
        {"DIAGNOSE xyz", "GPCMD47:  DIAGNOSE:  diagnostic 'XYZ' not found.", "ZBACKUP", "ALWAYS"},
        {"PFSHOW XYZ", "PCMDGEN15:  PFSHOW: 'XYZ' is not a valid parameter.", "ZPFSHOW", "FALSE"},
        {"SPLITH", "SPLITH command is obsolete, use new command SPLIT", "ZPFSHOW", "FALSE"},
        {"splitv 2", "SPLITV command is obsolete, use new command SPLIT", "ZPFSHOW", "FALSE"},
    };
    // For example, "BACKUP never" stores NEVER and "backup Always" stores ALWAYS in capitals; the
    // bare BACKUP and "sometimes" are then refused and ALWAYS stays. VARSET differs: it keeps the
    // case of its value, drops the blanks before it, and stores an empty value when none is given.
    for (const Case& c : cases) {
        EXPECT_EQ(Said(c.command), c.message) << c.command;
        EXPECT_EQ(VarGet(s, c.variable), c.value) << c.command;
    }
    // OPTIONSRESTORE deletes the user's copy of the group it names; another word does nothing.
    EXPECT_EQ(Said("OPTIONSRESTORE editor").rfind("OPTIONS70:  Options '", 0), 0u);
    EXPECT_EQ(Said("OPTIONSRESTORE nosuch"), "");
}

TEST_F(CommandTable, VerbsOpenTheirDialogsAndMenus) {
    // Paired by position with the expected list below, twenty entries each. The verb and the
    // dialog name often differ: COLORS opens CLRLIST and REDIT opens RECENT.
    const char* commands[] = {"ALIASCMD",   "ALIASPRF",   "COLORS",          "COMPARE",
                              "COMPAREDIR", "DIALOGTEST", "GENOPTIONS",      "PATHS",
                              "TASKLIST",   "RPCMD",      "REDIT",           "PROFILES",
                              "PRINTSTYLE", "MULTILIST",  "MAPNETWORKDRIVE", "EDITCLRWORDS Cobol",
                              "FONTLIST",   "PRINTSETUP", "DYNLISTNEW",      "KEYS"};
    for (const char* c : commands) EXPECT_EQ(Said(c), "") << c;
    // Comparing the whole record also catches a verb that opens two things, or opens them out of
    // order.
    EXPECT_EQ(g_opened,
              (std::vector<std::string>{
                  "dialog ALIASCMD", "dialog ALIASPRF",   "dialog CLRLIST",    "dialog COMPARE",
                  "dialog COMPDIR",  "dialog DLGTEST",    "dialog GENOPT",     "dialog PATHS",
                  "dialog TASKLIST", "dialog RPCMD",      "dialog RECENT",     "dialog FPTYPE",
                  "dialog PSTLLIST", "dialog MULTOPEN",   "dialog DRIVETOURL", "dialog CLRWORDS",
                  "dialog FONTLIST", "dialog PRINTSETUP", "dialog DYNLISTNEW", "menu keys"}));
    // The operand of EDITCLRWORDS reaches its dialog through this variable, with its case kept.
    EXPECT_EQ(VarGet(s, "ZWORDSET"), "Cobol");
    EXPECT_EQ(VarGet(s, "DynListNew.Path"), "/");
    EXPECT_EQ(VarGet(s, "DynListNew.Type"), "*.*");
    EXPECT_EQ(VarGet(s, "DynListNew.Attr.Hidden"), "Ignore");
    EXPECT_EQ(VarGet(s, "DynListNew.Mode"), "New");

    // The menu bar offers the keys instead.
    VarSet(s, "ZMENUSTYLE", "ModernH");
    EXPECT_EQ(Said("KEYS"),
              "KEYS command is not operational when menu style = 'ModernH'.\n\nUse menu OPTIONS, "
              "item KEYS to access all key mappings.");
    // Still the twenty from above, so the refused KEYS asked for no menu.
    EXPECT_EQ(g_opened.size(), 20u);
}

TEST_F(CommandTable, SetNameAndPanelIdLeadAndEndTheTitle) {
    EnterStyle("3270");
    Open({"one"}, "a.txt");
    // The title with no name and no panel ID, the base for each comparison below.
    std::string plain = UiGetTitle();
    ASSERT_NE(plain.find("a.txt  Path="), std::string::npos) << plain;
    EXPECT_EQ(Said("SETNAME A-1"),
              "GPCMD63:  Session name must be alphanumeric (from set:  A to Z,  0 to 9)");
    EXPECT_EQ(UiGetTitle(), plain);
    EXPECT_EQ(Said("SETNAME Prod2"), "");
    // The name with its blanks takes the place of the first character of the plain title, hence
    // substr(1); the rest follows unchanged.
    EXPECT_EQ(UiGetTitle(), " Prod2  " + plain.substr(1));

    EXPECT_EQ(Said("PANELID"), "GPCMD50:  Panel ID is now ON");
    EXPECT_EQ(UiGetTitle(), " Prod2  " + plain.substr(1) + "  PanelID=none");
    EXPECT_EQ(Said("PANELID"), "GPCMD50:  Panel ID is now OFF");
    // SETNAME without a word removes the name. The panel ID is already off, so the plain title
    // must come back exactly.
    EXPECT_EQ(Said("SETNAME"), "");
    EXPECT_EQ(UiGetTitle(), plain);
}

TEST_F(CommandTable, PfShowTwiceGivesTheLegendBack) {
    EnterStyle("3270");
    Open({"one", "two"});
    // Style, base and the off state are fixed before the first screen is taken, so that whole
    // screens can be compared later.
    VarSet(s, "ZPFSHOW", "FALSE");
    VarSet(s, "ZPFSHOW.STYLE", "Numbers");
    VarSet(s, "ZPFSHOW.BASE", "TRUE");
    std::string before = Screen();
    // Without a word the command flips ZPFSHOW, here from FALSE to TRUE and at the next call back
    // again.
    Command("PFSHOW");
    EXPECT_EQ(VarGet(s, "ZPFSHOW"), "TRUE");
    std::string legend = Screen();
    EXPECT_NE(legend, before);
    EXPECT_NE(legend.find("  F1    F2    F3"), std::string::npos) << legend;
    Command("PFSHOW");
    EXPECT_EQ(Screen(), before);
    Command("pfshow on");
    // The explicit word must give the same screen as the flip did.
    EXPECT_EQ(Screen(), legend);
    Command("PFSHOW OFF");
    EXPECT_EQ(Screen(), before);
}

// Walks through the refusals in the order they are met: no parameter, fewer than two edit tasks,
// Task List not on top, no such task. Each step removes just one cause, so the next message can
// appear.
TEST_F(CommandTable, SwapDirectComesOnlyFromTheTaskList) {
    EnterStyle("3270");
    EXPECT_EQ(Said("SWAPDIRECT"), "SESSION45:  SWAPDIRECT requires one parameter:  P1 = file name");
    std::string first = Open({"first file"}, "a.txt");
    EXPECT_EQ(Said("SWAPDIRECT x"), "SESSION40:  To SWAP you must have two or more Edit tasks");
    Open({"second file"}, "b.txt");
    EXPECT_EQ(Said("SWAPDIRECT x"), "SESSION35:  SWAPDIRECT only allowed from Task List.");

    // Pushed by hand, since this fixture's dialogStart only records names.
    PanelDisplayFramePush(s, "dialog", "TASKLIST");
    EXPECT_EQ(Said("SWAPDIRECT " + ts.root() + "/src/nosuch.txt"),
              "SESSION30:  SWAPDIRECT task not found");
    EXPECT_EQ(Said("SWAPDIRECT " + first), "");
    ASSERT_NE(DisplayFrameTop(s), nullptr);
    // The swap also takes the dialog off the top; the first file is current again although the
    // second was opened last.
    EXPECT_EQ(DisplayFrameTop(s)->kind, "task");
    EXPECT_EQ(TaskGetFileSpec(T()), first);
    EXPECT_EQ(Row(3), "000001 first file");
    EXPECT_EQ(VarGet(s, "ZDSN"), first);
}

TEST_F(CommandTable, OpenedFileTakesTheRestOfTheLine) {
    EnterStyle("3270");
    ts.WriteFile("src/other.txt", "one\ntwo\n");
    const std::string path = ts.root() + "/src/other.txt";
    // The part after the semicolon runs as a second command against the file just opened, so row 3
    // shows the changed line.
    Command("EDIT " + path + ";CHANGE one ONE");
    ASSERT_NE(T(), nullptr);
    EXPECT_EQ(TaskGetFileSpec(T()), path);
    EXPECT_EQ(Row(3), "==CHG> ONE");

    // OPEN edits when the open-with option names no mode it knows.
    VarSet(s, "ZFLOPTION.OPENWITH", "Xplore");
    ts.WriteFile("src/third.txt", "3\n");
    Command("OPEN " + ts.root() + "/src/third.txt");
    EXPECT_EQ(TaskGetFileName(T()), "third.txt");
    EXPECT_EQ(T()->mode, 'E');
    VarSet(s, "ZFLOPTION.OPENWITH", "View");
    // This path was already opened by the EDIT above, yet the current task now has the mode the
    // option names.
    Command("OPEN " + path);
    EXPECT_EQ(T()->mode, 'V');
}

TEST_F(CommandTable, FileListShowBringsExcludedEntriesBack) {
    ts.WriteFile("list/a.txt", "a\n");
    ts.WriteFile("list/b.txt", "b\n");
    ASSERT_EQ(PanelFlistCreate(s, ts.root() + "/list", "*.*"), 0) << ts.LastMessage();
    FlistWindow* list = FlistCurrent(s);
    ASSERT_NE(list, nullptr);
    // Excludes a.txt by setting the flag directly on the entries, so the count and the screen have
    // to be brought up to date by the two calls that follow.
    for (DirEntry* e : list->listing->files) e->hidden = e->name == "a.txt";
    FlistCountShown(s);
    PanelFlistPaint(s);
    // Proves that the entry was really gone; otherwise the check after SHOW would pass without
    // SHOW doing anything.
    EXPECT_EQ(Screen().find("a.txt"), std::string::npos);
    Command("FILELIST SHOW");
    EXPECT_NE(Screen().find("a.txt"), std::string::npos);
    EXPECT_EQ(list->topRow, 0);
}

}  // namespace
