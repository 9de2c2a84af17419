// The primary option menu in its three styles and its title, the legacy option shortcuts
// (FUNCTION LEGACY_OPT_*), MAINMENU and the option jumps ("=3.4"), with the menus and dialogs
// the edition ships, driven through the panel as a user does.
#include "panel/primary_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/edit/task.h"
#include "core/files/dirlist.h"
#include "core/session/frame.h"
#include "core/session/tasklist.h"
#include "core/session/var.h"
#include "panel/dialog_names.h"
#include "panel/menu.h"
#include "panel/option_jump.h"
#include "tests/support/tolmar_fixture.h"

namespace {

// Each test has a session with the Legacy style, 3270 Enter keys and a built title. Commands go in
// through Command() as typed text, and the results are read from the frame stack, the variables,
// the messages and the screen rows. A test that needs another style changes ZMENUSTYLE itself.
class PrimaryScreen : public TolmarScreen {
   protected:
    void SetUp() override {
        // The base class goes first, because the lines below already use the session.
        TolmarScreen::SetUp();
        s->installFolder = std::string(VEK_BIN_DIR) + "/../share/vek/Tolmar";
        PanelDialogsInstall(s);
        // The option jumps reach OptionJump through this session hook.
        s->hooks.menuJump = OptionJump;
        VarSet(s, "ZVEKEDITION", "Tolmar");
        VarSet(s, "ZVEKVERSION", "7.0");
        VarSet(s, "ZMENUSTYLE", "Legacy");
        Enter("3270", "Ctrl+Enter", "Enter");
        // Built last, since the title is made from the edition, version, menu style and Enter keys
        // set above.
        PrimaryTitleBuild(s);
    }
    // The Enter settings as the profile holds them.
    void Enter(const char* style, const char* key3270, const char* keyCr) {
        VarSet(s, "ZENTER.STYLE", style);
        VarSet(s, "ZENTER.KEY.3270", key3270);
        VarSet(s, "ZENTER.KEY.CR", keyCr);
        // The same three values go to EnterStyle as well as into the variables, so the session's
        // Enter handling and its profile values agree.
        EnterStyle(style, key3270, keyCr);
    }
    // Gives kind and name as one text, such as "menu PRIMEOPTLEGACY", or "none" with no frame
    // open. Where the name depends on a path or file, the tests compare just the leading kind, as
    // in substr(0, 8) for "filelist".
    std::string TopName() {
        const DisplayFrame* top = DisplayFrameTop(s);
        return top ? top->kind + " " + top->name : "none";
    }
    // The names the current file list shows, in order.
    std::vector<std::string> Listed() {
        // Stays empty when no file list is current. Null rows and marker rows are left out, so the
        // names are those of real directory entries.
        std::vector<std::string> names;
        if (PanelFlist* pf = PanelFlistCurrent(s))
            for (DirEntry* e : pf->rows)
                if (e && !e->isMarker) names.push_back(e->name);
        return names;
    }
    // A folder with one sub-folder and one file, made the file list's path.
    std::string Folder() {
        // Writing work/sub/b.txt also brings the sub-folder into being, which gives the list one
        // entry of each sort to show or hide.
        ts.WriteFile("work/a.txt", "a\n");
        ts.WriteFile("work/sub/b.txt", "b\n");
        std::string folder = ts.root() + "/work";
        // The jumps and shortcuts take no path of their own, so this has to be set before one of
        // them opens a list.
        VarSet(s, "ZFLISTPXBPATH", folder);
        VarSet(s, "ZFLISTPXBEXT", "*");
        return folder;
    }
};

const char kLegacyTitle[] =
    "VEK/TolmarEdition 7.0 Primary Option Panel  (3270-ENTER = Ctrl+Enter,  CR = Enter)";

TEST_F(PrimaryScreen, TheLegacyStyleShowsTheNumberedOptions) {
    PrimaryMenuShow(s);
    EXPECT_EQ(TopName(), "menu PRIMEOPTLEGACY");
    // The window title has one leading blank that the title text itself lacks.
    EXPECT_EQ(UiGetTitle(), std::string(" ") + kLegacyTitle);
    EXPECT_EQ(Row(P()->commandRow).substr(0, 8), "  OPTION");
    std::string body;
    // Both bounds are body rows, hence <=. The line end added after each row lets the searches
    // below pin the end of a row too: a match means nothing follows the text there.
    for (int r = P()->firstBodyRow; r <= P()->lastBodyRow; ++r) body += Row(r) + "\n";
    EXPECT_NE(body.find("  0  Settings   Options: keys, display, editor, paths, colours\n"),
              std::string::npos)
        << body;
    EXPECT_NE(body.find("  3  Utilities  Files, folders, compare, convert, windows\n"),
              std::string::npos)
        << body;
    EXPECT_TRUE(Messages().empty()) << ts.LastMessage();
}

TEST_F(PrimaryScreen, EachStyleHasItsPrimaryMenu) {
    struct Case {
        const char* style;
        const char* top;
        const char* message;  // "" for none
        const char* styleAfter;
    };
    // A style that is not known brings up the Legacy menu, gives one message and is itself
    // replaced: "Fancy" goes in and ZMENUSTYLE reads "Legacy" afterwards. Known styles leave the
    // variable as it was.
    const Case cases[] = {
        {"Legacy", "menu PRIMEOPTLEGACY", "", "Legacy"},
        {"ModernH", "dialog PRIMEOPTMENUBAR", "", "ModernH"},
        {"Fancy", "menu PRIMEOPTLEGACY",
         "PRIMEMENU5:  Unknown menu style 'Fancy', default = 'Legacy', see OPTIONS, item MENU "
         "STYLE for other choices.",
         "Legacy"},
        // Compared exactly, case included.
        {"legacy", "menu PRIMEOPTLEGACY",
         "PRIMEMENU5:  Unknown menu style 'legacy', default = 'Legacy', see OPTIONS, item MENU "
         "STYLE for other choices.",
         "Legacy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        // Frames and messages of the case before are dropped, or a menu left on top could pass for
        // the one this style should show.
        DisplayFramePopAll(s);
        ts.ClearMessages();
        VarSet(s, "ZMENUSTYLE", c.style);
        PrimaryMenuShow(s);
        EXPECT_EQ(TopName(), c.top);
        // With the messages cleared above, an empty text here means that showing the menu gave
        // none.
        EXPECT_EQ(ts.LastMessage(), c.message);
        EXPECT_EQ(VarGet(s, "ZMENUSTYLE"), c.styleAfter);
    }
    // The ModernH primary menu names the style in its message line.
    VarSet(s, "ZMENUSTYLE", "ModernH");
    // Set again because the last case of the loop left "Legacy" in the variable.
    PrimaryMenuShow(s);
    std::string body;
    for (int r = P()->firstBodyRow; r <= P()->lastBodyRow; ++r) body += Row(r) + "\n";
    EXPECT_NE(body.find("Menu style is 'ModernH'."), std::string::npos) << body;
}

TEST_F(PrimaryScreen, TheTitleTellsTheStyleAndTheEnterKeys) {
    struct Case {
        const char* style;
        const char* enter;
        const char* key3270;
        const char* keyCr;
        const char* title;
    };
    // The menu style picks the wording: "Primary Option Panel", "Primary Menu" or nothing after
    // the version. The Enter style alone decides on the key part, so ModernH has no brackets with
    // "Standard" and has them with "3270", naming whatever keys are set.
    const Case cases[] = {
        {"Legacy", "3270", "Ctrl+Enter", "Enter", kLegacyTitle},
        {"Legacy", "3270", "RightCtrl", "NumKeypadEnter",
         "VEK/TolmarEdition 7.0 Primary Option Panel  (3270-ENTER = RightCtrl,  CR = "
         "NumKeypadEnter)"},
        {"ModernV", "Standard", "Ctrl+Enter", "Enter", "VEK/TolmarEdition 7.0 Primary Menu"},
        {"ModernH", "Standard", "Ctrl+Enter", "Enter", "VEK/TolmarEdition 7.0"},
        {"ModernH", "3270", "Enter", "Ctrl+Enter",
         "VEK/TolmarEdition 7.0  (3270-ENTER = Enter,  CR = Ctrl+Enter)"},
    };
    for (const Case& c : cases) {
        VarSet(s, "ZMENUSTYLE", c.style);
        Enter(c.enter, c.key3270, c.keyCr);
        // The title is a stored text, so it is built anew after the style and keys change and
        // before ZPRIMETITLE is read.
        PrimaryTitleBuild(s);
        EXPECT_EQ(VarGet(s, "ZPRIMETITLE"), c.title);
    }
}

TEST_F(PrimaryScreen, JumpToThreeFourEndsTheTasksAndListsFilesAndFolders) {
    std::string folder = Folder();
    PrimaryMenuShow(s);
    // An open task gives the jump something to end. The count of 1 is asserted first, so that the
    // 0 after the jump means something.
    Open({"one"}, "open.txt");
    ASSERT_EQ(TaskCount(s), 1);
    Command("=3.4");
    EXPECT_EQ(TaskCount(s), 0);
    EXPECT_EQ(TopName().substr(0, 8), "filelist");
    ASSERT_NE(FlistCurrent(s), nullptr);
    // The list holds its path with a closing slash, which the variable was set without.
    EXPECT_EQ(FlistCurrent(s)->paths.front(), folder + "/");
    std::vector<std::string> names = Listed();
    EXPECT_NE(std::find(names.begin(), names.end(), "sub"), names.end()) << names.size();
    EXPECT_NE(std::find(names.begin(), names.end(), "a.txt"), names.end()) << names.size();
    // The jump sets the list options as well as the path: 3.4 opens files with Edit and shows both
    // folders and files.
    EXPECT_EQ(VarGet(s, "ZFLOPTION.OPENWITH"), "Edit");

    // The target is upper-cased: 3.a is 3.A, folders only.
    Command("=3.a");
    // The two SHOW options are what separates the jumps: 3.A turns files off, so "sub" stays and
    // "a.txt" goes, and 3.B does the reverse.
    EXPECT_EQ(VarGet(s, "ZFLOPTION.SHOW.DIRS"), "TRUE");
    EXPECT_EQ(VarGet(s, "ZFLOPTION.SHOW.FILES"), "FALSE");
    names = Listed();
    EXPECT_NE(std::find(names.begin(), names.end(), "sub"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "a.txt"), names.end());

    // 3.B: files without folders, opened for editing.
    Command("=3.b");
    names = Listed();
    EXPECT_EQ(std::find(names.begin(), names.end(), "sub"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "a.txt"), names.end());
    EXPECT_EQ(VarGet(s, "ZFLOPTION.OPENWITH"), "Edit");
    // Only one list is left, over the primary menu: each jump returned to the top first.
    EXPECT_EQ(s->frames.size(), 2u);
}

TEST_F(PrimaryScreen, JumpsAreRefusedOutsideTheLegacyStyleAndForUnlistedTargets) {
    PrimaryMenuShow(s);
    // A refused jump must not end tasks as an accepted one does, so a task is opened here and
    // counted after each refusal.
    Open({"one"}, "open.txt");
    VarSet(s, "ZMENUSTYLE", "ModernV");
    Command("=3.4");
    // The style is looked at before the target: 3.4 is a good target, yet ModernV refuses it and
    // the task stays on top.
    EXPECT_EQ(ts.LastMessage(), "JUMP327005:  Jumps not allowed with menu style 'ModernV'");
    EXPECT_EQ(TaskCount(s), 1);
    EXPECT_EQ(TopName().substr(0, 4), "task");

    VarSet(s, "ZMENUSTYLE", "Legacy");
    Command("=A");
    EXPECT_EQ(ts.LastMessage(), "JUMP327010:  Jump to 'A' is not supported.");
    EXPECT_EQ(TaskCount(s), 1);
    // Goes back to the primary menu, because the next checks need the command to be typed there
    // and not over a task.
    Command("return");
    ASSERT_EQ(TopName(), "menu PRIMEOPTLEGACY");
    // An unlisted target: the message, and the menu is drawn again (a cleared body shows it).
    PanelClearBody(P());
    Command("=9");
    EXPECT_EQ(ts.LastMessage(), "JUMP327010:  Jump to '9' is not supported.");
    EXPECT_EQ(TopName(), "menu PRIMEOPTLEGACY");
    EXPECT_NE(Row(P()->firstBodyRow + 1).find("Settings"), std::string::npos);
    // Typed on the menu, a dotted option that is no option is a jump too.
    Command("3.q");
    // The message shows the target in upper case although it was typed as "3.q", and the leading
    // "=" is not needed on the menu.
    EXPECT_EQ(ts.LastMessage(), "JUMP327010:  Jump to '3.Q' is not supported.");
}

TEST_F(PrimaryScreen, LegacyOptionShortcutsSetTheListOptions) {
    Folder();
    PrimaryMenuShow(s);
    // The shortcut works like a jump with its own options: it opens the file list with Browse
    // where 3.4 set Edit.
    Command("FUNCTION LEGACY_OPT_1");
    EXPECT_EQ(VarGet(s, "ZFLOPTION.OPENWITH"), "Browse");
    EXPECT_EQ(TopName().substr(0, 8), "filelist");
    Command("return");

    ts.ClearMessages();
    // Typed in lower case to show that the name's case does not matter. This one opens no list: it
    // explains where MOVE and COPY are found and leaves the PAN3 menu on top.
    Command("function legacy_opt_33");
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "LEGACY5:  The MOVE and COPY functions provided in Option 3.3 of "
                              "legacy\nVEK are provided via Option 3.4 in this product.\n\nTo "
                              "MOVE or COPY a file, use line command M or C in the File\nList "
                              "produced with Option 3.4.\n"});
    EXPECT_EQ(TopName(), "menu PAN3");

    ts.ClearMessages();
    // Turned off beforehand, so the TRUE found afterwards can have come only from the shortcut.
    VarSet(s, "ZFLOPTION.SHOW.FILES", "FALSE");
    Command("FUNCTION LEGACY_OPT_3C");
    // An assert, since front() on an empty vector is undefined.
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().front(),
              "LEGACY10:  When Option 3.D is presented, fill in only one path and one search "
              "string.\n");
    EXPECT_EQ(VarGet(s, "ZFLOPTION.SHOW.FILES"), "TRUE");
    EXPECT_EQ(VarGet(s, "ZFLOPTION.SHOW.DIRS"), "TRUE");

    // Any other name does nothing.
    size_t frames = s->frames.size();
    ts.ClearMessages();
    Command("FUNCTION LEGACY_OPT_9");
    EXPECT_TRUE(Messages().empty()) << ts.LastMessage();
    EXPECT_EQ(s->frames.size(), frames);
}

TEST_F(PrimaryScreen, MainMenuClosesEverythingAndShowsThePrimaryMenu) {
    Folder();
    PrimaryMenuShow(s);
    Command("FUNCTION LEGACY_OPT_2");
    Open({"a"}, "a.txt");
    Open({"b"}, "b.txt");
    Command("menu pan3");
    // The primary menu, the list, the tasks and PAN3 must really be stacked, or the single frame
    // left at the end would prove little.
    ASSERT_GE(s->frames.size(), 4u);
    Command("mainmenu");
    // Tasks, file list and frames are checked one by one, because closing the frames alone could
    // leave a task or list behind in the session.
    EXPECT_EQ(TaskCount(s), 0);
    EXPECT_EQ(FlistCurrent(s), nullptr);
    EXPECT_EQ(s->frames.size(), 1u);
    EXPECT_EQ(TopName(), "menu PRIMEOPTLEGACY");
}

TEST_F(PrimaryScreen, TheShippedMenusAndDialogsAllShow) {
    std::string folder = s->installFolder + "/Menus";
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().stem().string());
    // Guards the loop below, which would pass without checking a thing if the folder were empty.
    for (const char* wanted : {"PrimeOptLegacy", "pan0", "pan3", "keys", "editoptions", "font",
                               "color", "convert", "window", "help", "helpqref", "dlgtest"})
        EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ts.ClearMessages();
        // Every menu found in the folder is read, not just the wanted ones, so a newly added menu
        // file is tested without a change here.
        EXPECT_EQ(MenuRead(s, name), 0);
        // Each fits an 80 x 24 terminal.
        EXPECT_TRUE(Messages().empty()) << ts.LastMessage();
    }
    for (const char* dialog :
         {"PRIMEOPTMENUBAR", "MODCOLOR", "MODCOLOR2", "MODCOLOR3", "MODCONVERT", "MODDLGTEST",
          "MODFILES", "MODFONT", "MODHELP", "MODHELPCTAGS", "MODHELPQREF", "MODHELPREADME",
          "MODKEYS", "MODOPTIONS", "MODPFKEYS", "MODUTILITIES", "MODWINDOW"}) {
        SCOPED_TRACE(dialog);
        ts.ClearMessages();
        Command(std::string("DIALOG ") + dialog);
        // The dialogs are not closed between rounds, so the top frame must be the one just opened
        // and not the dialog before it.
        EXPECT_EQ(TopName(), std::string("dialog ") + dialog);
        EXPECT_TRUE(Messages().empty()) << ts.LastMessage();
    }
}

}  // namespace
