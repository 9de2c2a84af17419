// Menus on the panel, driven as a user does: menu files written into a folder of ZPATH.MENUS and
// shown with MENU, options typed or clicked, the in-memory menus of the menu style ModernV and the
// menu bar's entries; the faults of a menu file each with its message.
#include "panel/menu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/session/frame.h"
#include "core/session/var.h"
#include "panel/options.h"
#include "tests/support/tolmar_fixture.h"

namespace {

// What the last command that is in no table ran with: menus here run "PICK <what>".
std::string g_picked;
std::string g_ran;  // the whole text

class MenuScreen : public TolmarScreen {
   protected:
    void SetUp() override {
        TolmarScreen::SetUp();
        VarSet(s, "ZPATH.MENUS", ts.root() + "/menus");
        VarSet(s, "ZMENUSTYLE", "Legacy");
        ts.WriteFile("menus/.keep", "");
        g_picked.clear();
        s->hooks.macroRun = [](Session*, std::string_view text) {
            g_ran = std::string(text);
            g_picked = std::string(text.substr(std::min<size_t>(5, text.size())));
            return 0;
        };
    }
    void Menu(const std::string& name, const std::string& text) {
        ts.WriteFile("menus/" + name + ".mnu", text);
    }
    // Body row n of the menu (1 is the first body row).
    std::string BodyRow(int n) { return Row(P()->firstBodyRow - 1 + n); }
    std::string TopName() {
        const DisplayFrame* top = DisplayFrameTop(s);
        return top ? top->kind + " " + top->name : "none";
    }
};

const char kLetters[] =
    "Title=\"Letters Menu\"\n"
    "0,Settings,\"Keys, paths and colours\",PICK zero\n"
    "\n"
    "1,View,NULL,PICK one\n"
    "x,Exit,\"End it\", \"PICK x\"\n";

TEST_F(MenuScreen, ALetterMenuShowsButtonsVerbsAndAnnotations) {
    Menu("letters", kLetters);
    Command("menu LETTERS");
    EXPECT_EQ(TopName(), "menu LETTERS");
    EXPECT_EQ(Row(P()->commandRow).substr(0, 8), "  OPTION");
    EXPECT_EQ(BodyRow(1), "");
    EXPECT_EQ(BodyRow(2), "  0  Settings  Keys, paths and colours");
    // "NULL" stands for no annotation.
    EXPECT_EQ(BodyRow(3), "  1  View");
    // A single-letter option is upper-cased; a quoted command ends at its quote.
    EXPECT_EQ(BodyRow(4), "  X  Exit      End it");
    EXPECT_EQ(UiGetTitle(), " Letters Menu");
    EXPECT_TRUE(Messages().empty()) << ts.LastMessage();

    Command("x");
    EXPECT_EQ(g_picked, "x");
    // A click on an option's button picks it as typing it does.
    Click(P()->firstBodyRow + 1, 3);
    EXPECT_EQ(g_picked, "zero");
}

TEST_F(MenuScreen, OptionsMatchByPrefixInFileOrder) {
    Menu("words",
         "Title=Words\n"
         "10,\"Ten\",PICK ten\n"
         "1,\"One\",PICK one\n"
         "2,\"Two\",PICK two\n");
    Command("MENU words");
    // Once an option has two characters no line has a verb field.
    EXPECT_EQ(BodyRow(2), "  10   Ten");
    EXPECT_EQ(BodyRow(3), "  1    One");
    Command("1");
    EXPECT_EQ(g_picked, "ten");
    Command("2");
    EXPECT_EQ(g_picked, "two");
    EXPECT_EQ(PanelGetCommandField(P()), "");

    // A leading '&' keeps the text in the command field.
    Command("&2");
    EXPECT_EQ(g_picked, "two");
    EXPECT_EQ(PanelGetCommandField(P()), "&2");

    // No option: a dotted text is a jump, anything else a command.
    std::vector<std::string> jumps;
    static std::vector<std::string>* seen;
    seen = &jumps;
    s->hooks.menuJump = [](Session*, std::string_view t) {
        seen->emplace_back(t);
        return 0;
    };
    Command("3.4");
    EXPECT_EQ(jumps, std::vector<std::string>{"3.4"});
    Command("pick typed");
    EXPECT_EQ(g_picked, "typed");
}

TEST_F(MenuScreen, EnterWithNothingTypedDrawsTheMenuAgain) {
    Menu("words", "Title=Words\n10,\"Ten\",PICK ten\n");
    Command("MENU words");
    // The file changed under the shown menu: an empty Enter reads it again, on the same frame.
    Menu("words", "Title=Words\n20,\"Twenty\",PICK twenty\n");
    Command("");
    EXPECT_EQ(BodyRow(2), "  20   Twenty");
    EXPECT_EQ(s->frames.size(), 1u);
}

TEST_F(MenuScreen, TheTitleMayNameAVariable) {
    Menu("primary", "Title=&ZPRIMETITLE,more\n1,One,NULL,PICK one\n");
    VarSet(s, "ZPRIMETITLE", "The Primary Title");
    Command("menu primary");
    EXPECT_EQ(UiGetTitle(), " The Primary Title");
    DisplayFrameDrop(s);
    VarSet(s, "ZPRIMETITLE", "");
    Command("menu primary");
    EXPECT_EQ(UiGetTitle(), " ?");
}

TEST_F(MenuScreen, EachFaultOfAMenuFileHasItsMessage) {
    struct Case {
        const char* text;
        const char* message;
    };
    const std::string longCommand(80, 'c');
    const std::string longAnnotation(64, 'a');
    const std::string tooLongCommand = "Title=T\nab,\"Note\"," + longCommand + "\n";
    const std::string tooLongAnnotation = "Title=T\nab,\"" + longAnnotation + "\",cmd\n";
    const Case cases[] = {
        {"ab,\"Note\",cmd\n", "MENU5:  Menu BAD, first record must be 'Title=...title...'"},
        {"", "MENU5:  Menu BAD, first record must be 'Title=...title...'"},
        {"Title=T\nfirst,\"One\",cmd\nsecond,\"Two\"\n",
         "MENU45:  Menu BAD, record 2, primary command required."},
        {"Title=T\nfirst,\"One\",   \n", "MENU45:  Menu BAD, record 1, primary command required."},
        {"Title=T\nfirst\n", "MENU30:  Menu BAD, record 1, annotation required."},
        {"Title=T\nf,verb\n", "MENU30:  Menu BAD, record 1, annotation required."},
        {"Title=T\nfirst,\"One,cmd\n",
         "MENU35:  Menu BAD, record 1, annotation too long or missing comma."},
        {"Title=T\nfirst,\"One\" cmd\n",
         "MENU35:  Menu BAD, record 1, annotation too long or missing comma."},
        {tooLongAnnotation.c_str(),
         "MENU35:  Menu BAD, record 1, annotation too long or missing comma."},
        {tooLongCommand.c_str(),
         "MENU40:  Menu BAD, record 1, primary command too long or missing comma."},
        {"Title=T\nfirst,\"One\",\"cmd\n",
         "MENU40:  Menu BAD, record 1, primary command too long or missing comma."},
    };
    Menu("good", "Title=Good\nok,NULL,PICK ok\n");
    Command("menu good");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Menu("bad", c.text);
        ts.ClearMessages();
        Command("menu bad");
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
        // No menu frame: the menu shown before is drawn again.
        EXPECT_EQ(TopName(), "menu GOOD");
        EXPECT_EQ(BodyRow(2), "  ok");
    }
    ts.ClearMessages();
    Command("MENU NOSUCH");
    EXPECT_EQ(ts.LastMessage(), "MENU50:  Unable to open menu definition file NOSUCH.MNU");
    EXPECT_EQ(TopName(), "menu GOOD");
    // A name that would leave the menu folders is never opened.
    ts.WriteFile("outside.mnu", "Title=Out\nok,NULL,cmd\n");
    Command("MENU ../outside");
    EXPECT_EQ(ts.LastMessage(), "MENU50:  Unable to open menu definition file ../OUTSIDE.MNU");
    EXPECT_EQ(TopName(), "menu GOOD");
}

TEST_F(MenuScreen, AMenuKeepsThirtyTwoOptionsAndShowsWhatFits) {
    std::string text = "Title=Many\n";
    Menu("words", "Title=Words\n10,\"Ten\",PICK ten\n");
    for (int i = 1; i <= 33; ++i)
        text += "o" + std::to_string(i) + ",NULL,PICK " + std::to_string(i) + "\n";
    Menu("many", text);
    Command("menu many");
    int fits = P()->bodyRows - 1;
    ASSERT_LT(fits, 32);
    EXPECT_EQ(Messages(), (std::vector<std::string>{
                              "MENU55:  Menu MANY has more than 32 options: the rest are left out.",
                              "MENU53:  Menu MANY does not fit the window: it shows " +
                                  std::to_string(fits) + " of its 32 options."}));
    EXPECT_EQ(BodyRow(1 + fits), "  o" + std::to_string(fits));
    // An option beyond the window can still be typed; showing the menu again says nothing.
    ts.ClearMessages();
    Command("o32");
    EXPECT_EQ(g_picked, "32") << ts.LastMessage();
    Command("");
    EXPECT_TRUE(Messages().empty()) << ts.LastMessage();

    // A taller window holds them all: the 33rd is left out, said when the menu comes up again.
    PanelResize(s, 80, 60);
    DisplayFrameDrop(s);
    Command("menu words");
    ts.ClearMessages();
    Command("menu many");
    EXPECT_EQ(Messages(),
              std::vector<std::string>{
                  "MENU55:  Menu MANY has more than 32 options: the rest are left out."});
    EXPECT_EQ(BodyRow(33), "  o32");
    EXPECT_EQ(BodyRow(34), "");
    // The option left out is no option: its text runs as a command.
    Command("o33");
    EXPECT_EQ(g_ran, "o33");
}

// A menu bar of two entries, the second with a submenu that nests seven levels deep.
std::shared_ptr<MenuBarMenu> DeepBar() {
    auto bar = std::make_shared<MenuBarMenu>();
    MenuBarItem file;
    file.id = 1;
    file.name = "File";
    file.submenu = std::make_unique<MenuBarMenu>();
    MenuBarItem open;
    open.id = 11;
    open.name = "Open...";
    open.command = "PICK open";
    file.submenu->items.push_back(std::move(open));
    MenuBarItem bare;
    bare.id = 12;
    bare.name = "Bare";
    file.submenu->items.push_back(std::move(bare));
    bar->items.push_back(std::move(file));
    MenuBarItem help;
    help.id = 2;
    help.name = "Help";
    help.submenu = std::make_unique<MenuBarMenu>();
    MenuBarMenu* level = help.submenu.get();
    for (int depth = 1; depth <= 7; ++depth) {
        MenuBarItem item;
        item.id = 20 + depth;
        item.name = "Level " + std::to_string(depth);
        if (depth < 7) {
            item.submenu = std::make_unique<MenuBarMenu>();
            MenuBarMenu* next = item.submenu.get();
            level->items.push_back(std::move(item));
            level = next;
        } else {
            item.command = "PICK deep";
            level->items.push_back(std::move(item));
        }
    }
    bar->items.push_back(std::move(help));
    return bar;
}

TEST_F(MenuScreen, ModernVShowsTheMenuBarAsMenus) {
    std::shared_ptr<MenuBarMenu> bar = DeepBar();
    bar->items[0].submenu->items.pop_back();  // an entry with no command makes no menu line
    PanelStateGet(s)->menuBar = bar;
    VarSet(s, "ZMENUSTYLE", "ModernV");
    VarSet(s, "ZPRIMETITLE", "VEK/TolmarEdition 7.0 Primary Menu");
    Command("menu DynamicMenu001");
    EXPECT_EQ(TopName(), "menu DYNAMICMENU001");
    EXPECT_EQ(UiGetTitle(), " VEK/TolmarEdition 7.0 Primary Menu");
    EXPECT_EQ(BodyRow(2), "  File");
    EXPECT_EQ(BodyRow(3), "  Help");
    // No " Option" label outside the style Legacy.
    EXPECT_NE(Row(P()->commandRow).substr(0, 8), "  OPTION");
    EXPECT_EQ(PanelMenusGet(s)->helpMenu, "DYNAMICMENU003");

    Command("f");
    EXPECT_EQ(TopName(), "menu DYNAMICMENU002") << ts.LastMessage();
    EXPECT_EQ(BodyRow(2), "  Open...");
    Command("open");
    EXPECT_EQ(g_picked, "open");
    Command("menu end");
    EXPECT_EQ(TopName(), "menu DYNAMICMENU001");
    Command("h");
    EXPECT_EQ(TopName(), "menu DYNAMICMENU003");
    EXPECT_EQ(BodyRow(2), "  Level 1");
    EXPECT_EQ(UiGetTitle(),
              " VEK/" + VarGet(s, "ZVEKEDITION") + "Edition " + VarGet(s, "ZVEKVERSION"));
    // Built once: the counter goes on from where it stopped.
    size_t built = PanelMenusGet(s)->dynamic.size();
    Command("menu DynamicMenu001");
    EXPECT_EQ(PanelMenusGet(s)->dynamic.size(), built);
    // Other menus still come from their files.
    Menu("keys", "Title=Keys\npf,NULL,PICK pf\n");
    Command("menu keys");
    EXPECT_EQ(TopName(), "menu KEYS");
}

struct Popup {
    std::string kind;
    std::vector<std::string> items;
    std::vector<int> entries;
};
Popup g_popup;
void PopupRecord(Session*, std::string_view kind, const std::vector<std::string>& items,
                 const std::vector<int>& entries) {
    g_popup = Popup{std::string(kind), items, entries};
}

TEST_F(MenuScreen, MenuBarEntriesRunTheirCommandOrPullTheirSubmenuDown) {
    PanelStateGet(s)->menuBar = DeepBar();
    PanelStateGet(s)->calls.popupShow = PopupRecord;
    g_popup = {};
    MenuBarPulldown(s, " File ", "1", 1, 2);
    EXPECT_EQ(g_popup.kind, "MENUBAR");
    EXPECT_EQ(g_popup.items, (std::vector<std::string>{"Open...", "Bare"}));
    EXPECT_EQ(VarGet(s, "ZMB.Open"), "11");
    EXPECT_EQ(VarGet(s, "ZMB.Bare"), "12");
    EXPECT_EQ(VarGet(s, "ZPOPUP.COL"), "2");
    EXPECT_EQ(VarGet(s, "ZPOPUP.ROW"), "1");

    MenuBarPulldown(s, "Open...", "11", 2, 3);
    EXPECT_EQ(g_picked, "open");
    MenuBarPulldown(s, "Bare", "12", 3, 3);
    EXPECT_EQ(ts.LastMessage(), "MENUBAR05:  Menu item has no primary command or sub-menu:  Bare");
    MenuBarPulldown(s, "Gone", "99", 3, 3);
    EXPECT_EQ(ts.LastMessage(), "MENUBAR10:  Menu item not found:  Gone");
    MenuBarPulldown(s, "Gone", "x", 3, 3);
    EXPECT_EQ(ts.LastMessage(), "MENUBAR10:  Menu item not found:  Gone");

    // A submenu with its own submenu is marked; every level is searched, however deep.
    MenuBarPulldown(s, " Help ", "2", 1, 8);
    EXPECT_EQ(g_popup.items, std::vector<std::string>{"Level 1 ..."});
    MenuBarPulldown(s, "Level 7", "27", 8, 8);
    EXPECT_EQ(g_picked, "deep");
}

TEST_F(MenuScreen, TwoItemsOfOneZmbNameEachRunTheirOwnEntry) {
    auto bar = std::make_shared<MenuBarMenu>();
    MenuBarItem file;
    file.id = 1;
    file.name = "File";
    file.submenu = std::make_unique<MenuBarMenu>();
    for (auto [id, name, command] :
         {std::tuple{11, "Open", "PICK plain"}, std::tuple{12, "Open...", "PICK dots"}}) {
        MenuBarItem item;
        item.id = id;
        item.name = name;
        item.command = command;
        file.submenu->items.push_back(std::move(item));
    }
    bar->items.push_back(std::move(file));
    PanelStateGet(s)->menuBar = bar;
    PanelStateGet(s)->calls.popupShow = PopupRecord;
    MenuBarPulldown(s, " File ", "1", 1, 2);
    ASSERT_EQ(g_popup.items, (std::vector<std::string>{"Open", "Open..."}));
    // Each item carries its own entry, which the popup's pick pulls down.
    ASSERT_EQ(g_popup.entries, (std::vector<int>{11, 12}));
    MenuBarPulldown(s, g_popup.items[0], std::to_string(g_popup.entries[0]), 2, 2);
    EXPECT_EQ(g_picked, "plain");
    MenuBarPulldown(s, g_popup.items[1], std::to_string(g_popup.entries[1]), 3, 2);
    EXPECT_EQ(g_picked, "dots");
}

TEST_F(MenuScreen, ABarButtonClickedPullsItsSubmenuDown) {
    PanelStateGet(s)->menuBar = DeepBar();
    PanelStateGet(s)->calls.popupShow = PopupRecord;
    PanelStateGet(s)->menuBarShown = true;
    PanelResize(s, 80, 24);
    g_popup = {};
    Click(1, 3);
    EXPECT_EQ(g_popup.items, (std::vector<std::string>{"Open...", "Bare"}));
    EXPECT_EQ(VarGet(s, "ZPOPUP.ROW"), "1");
    EXPECT_EQ(VarGet(s, "ZPOPUP.COL"), "2");
}

}  // namespace
