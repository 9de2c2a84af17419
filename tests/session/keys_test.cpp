// PF, ALT and CTRL keys: which key is which, what command runs, what becomes of the command
// field, and the PF legend. The command runner is not wired to real commands here, so the tests
// record the texts that keys hand to it (and to a task's command field).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session/altctrl.h"
#include "core/session/frame.h"
#include "core/session/frontend.h"
#include "core/session/keycmd.h"
#include "core/session/pfkeys.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "tests/support/harness.h"

namespace {

UiKey Key(int code, int mods = 0, unsigned char ch = 0) {
    UiKey k;
    k.code = code;
    k.mods = mods;
    k.ch = ch;
    return k;
}

UiKey Fkey(int n, int mods = 0) {
    // Counts on the function key codes being consecutive: Fkey(5) is UIK_F1 + 4.
    return Key(UIK_F1 + n - 1, mods);
}

// What the running test's session was handed, for the session's call points.
std::vector<std::string>* g_ran = nullptr;

// The hooks and a task field's submit callback all write to the one vector ran, so a comparison
// with it checks the order of the calls as well as their texts.
class Keys : public ::testing::Test {
   protected:
    void SetUp() override {
        // The hook lambdas capture nothing and find the vector through this pointer, so it must
        // point at the running test's own vector before any key is pressed.
        g_ran = &ran;
        s->hooks.commandRun = [](Session*, std::string_view text) { g_ran->emplace_back(text); };
        s->hooks.lineCommandsProcess = [](Session*) { g_ran->emplace_back("<line commands>"); };
    }
    // The task pointer may refer to a byte that is no Task, so it is dropped before the session
    // itself is destroyed.
    void TearDown() override { s->currentTask = nullptr; }

    // An edit task on top; the core only asks whether there is one.
    void InTask() {
        // Static, so the address outlives this call. It serves only as a non-null marker and must
        // never be read as a Task.
        static char fakeTask;
        s->currentTask = reinterpret_cast<Task*>(&fakeTask);
        DisplayFramePush(s, "task", "A.CBL");
    }
    // The task's command field holding text; what it submits is recorded as "field: <text>".
    CommandField TaskField(const char* text) {
        CommandField f;
        f.text = text;
        // The callback holds this, so a field must not outlive its test.
        f.submit = [this](Session*, std::string_view c) {
            ran.push_back("field: " + std::string(c));
        };
        return f;
    }

    TestSession t;
    // Initialized from t, so t has to stay declared before it.
    Session* s = t.session();
    std::vector<std::string> ran;
};

using Ran = std::vector<std::string>;

// --- PF keys -----------------------------------------------------------------------------------

TEST_F(Keys, FunctionKeysAreNumberedShiftFirstThenCtrlThenAlt) {
    // Each modifier adds a block of twelve: Shift 12, Ctrl 24, Alt 36. With two modifiers the
    // first in that order wins, so Ctrl+Alt+F5 is 5 + 24 = 29 and Shift+Alt+F3 is 3 + 12 = 15.
    // Alt+F12 gives the highest number, 48, and a key that is no function key gives 0.
    struct Case {
        UiKey key;
        int pf;
    } cases[] = {
        {Fkey(1), 1},
        {Fkey(12), 12},
        {Fkey(1, UIM_SHIFT), 13},
        {Fkey(5, UIM_SHIFT | UIM_CTRL), 17},
        {Fkey(5, UIM_CTRL), 29},
        {Fkey(5, UIM_CTRL | UIM_ALT), 29},
        {Fkey(12, UIM_ALT), 48},
        {Fkey(3, UIM_SHIFT | UIM_ALT), 15},
        {Key(UIK_ENTER), 0},
        {Key(UIK_CHAR, UIM_ALT, 'f'), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PfKeyNumber(c.key), c.pf) << c.key.code << "/" << c.key.mods;
}

TEST_F(Keys, APfKeyInATaskTakesTheCommandFieldAndClearsIt) {
    InTask();
    VarSet(s, "ZPF05.MAP", "RFIND");
    CommandField field = TaskField("abc");
    // With a submit callback the joined text goes there and not to the runner, so neither hook
    // leaves an entry in ran.
    EXPECT_TRUE(PfKeyPress(s, Fkey(5), &field));
    EXPECT_EQ(ran, Ran{"field: RFIND abc"});
    EXPECT_EQ(field.text, "");
}

TEST_F(Keys, SpecialVerbsRunWithoutTheFieldWhichIsClearedAllTheSame) {
    InTask();
    // The verb is the first word of the mapping and is matched without regard to case: "swap list"
    // and "Retrieve" both drop xyz. Find is the ordinary verb for contrast and gets the field's
    // text appended.
    struct Case {
        const char* map;
        const char* runs;
    } cases[] = {
        {"END", "field: END"},
        {"swap list", "field: swap list"},
        {"Retrieve", "field: Retrieve"},
        {"Find", "field: Find xyz"},
    };
    for (const Case& c : cases) {
        ran.clear();
        VarSet(s, "ZPF03.MAP", c.map);
        CommandField field = TaskField("xyz");
        PfKeyExecute(s, 3, &field);
        EXPECT_EQ(ran, Ran{c.runs}) << c.map;
        EXPECT_EQ(field.text, "");
    }
}

TEST_F(Keys, WithoutASubmitATaskRunsItsLineCommandsFirst) {
    InTask();
    VarSet(s, "ZPF08.MAP", "Down");
    CommandField field;
    field.text = "5";
    // No submit callback is set, so the key falls back to the session hooks: pending line commands
    // are processed before the runner gets "Down 5".
    PfKeyExecute(s, 8, &field);
    EXPECT_EQ(ran, (Ran{"<line commands>", "Down 5"}));
}

// No current task is set here, so no line commands run and the frame on top alone decides about
// the field. The dialog is pushed over the file list, which shows that only the topmost frame
// counts.
TEST_F(Keys, AFileListAppendsTheFieldAndADialogLeavesItAlone) {
    VarSet(s, "ZPF07.MAP", "Up");
    DisplayFramePush(s, "filelist", "FLIST");
    CommandField field;
    field.text = "3";
    PfKeyExecute(s, 7, &field);
    EXPECT_EQ(ran, Ran{"Up 3"});
    EXPECT_EQ(field.text, "");

    ran.clear();
    DisplayFramePush(s, "dialog", "find");
    field.text = "3";
    PfKeyExecute(s, 7, &field);
    EXPECT_EQ(ran, Ran{"Up"});
    EXPECT_EQ(field.text, "3");
}

TEST_F(Keys, AnUnmappedKeyOrABadNumberSaysSo) {
    InTask();
    CommandField field = TaskField("abc");
    // The missing mapping is found before the field is touched, so the user's text survives the
    // message.
    PfKeyPress(s, Fkey(7), &field);
    EXPECT_EQ(t.LastMessage(),
              "PFKEY5:  F7 has no mapping value, see OPTIONS, item KEYS, item PF Keys");
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(field.text, "abc");
    // Key numbers end at 48, so 49 is refused with a message and an empty mapping.
    EXPECT_EQ(PfKeyMapGet(s, 49), "");
    EXPECT_EQ(t.LastMessage(), "PFKEY10:  Invalid function key number: 49");
    // Emptied so that the next check proves key 0 is ignored silently, unlike 49.
    t.ClearMessages();
    PfKeyExecute(s, 0, &field);
    EXPECT_TRUE(t.Messages().empty());
    // False tells the caller that the key was not a PF key and is still to be handled.
    EXPECT_FALSE(PfKeyPress(s, Key(UIK_ENTER), &field));
}

// --- PF legend ---------------------------------------------------------------------------------

TEST_F(Keys, LegendButtonTexts) {
    VarSet(s, "ZPF07.MAP", "Up");
    VarSet(s, "ZPF05.LABEL", "Again");
    // Each legend style has its own fallback: key 7 has no label and shows NoLabel, key 8 has no
    // mapping and shows NoValue. An unknown style gives a blank button, not the key number.
    struct Case {
        const char* legends;
        int key;
        const char* text;
    } cases[] = {
        {"", 7, "F7"},          {"Numbers", 48, "F48"},
        {"Labels", 5, "Again"}, {"Labels", 7, "NoLabel"},
        {"MapVal", 7, "Up"},    {"MapVal", 8, "NoValue"},
        {"Other", 7, ""},
    };
    for (const Case& c : cases) {
        VarSet(s, "ZPFSHOW.LEGENDS", c.legends);
        EXPECT_EQ(PfLegendText(s, c.key), c.text) << c.legends << " " << c.key;
    }
}

TEST_F(Keys, LegendGeometry) {
    // Selecting key groups is not enough: until ZPFSHOW.GLOBAL is TRUE the legend takes no height
    // and is not placed.
    VarSet(s, "ZPFSHOW.F01TOF12", "TRUE");
    VarSet(s, "ZPFSHOW.F37TOF48", "TRUE");
    EXPECT_EQ(PfLegendHeight(s), 0);  // the legend is off
    EXPECT_FALSE(PfLegendPlace(s, 800, 600, 22).shown);

    VarSet(s, "ZPFSHOW.GLOBAL", "TRUE");
    EXPECT_EQ(PfLegendRows(s), 2);
    // Two rows of 16 with 1 between them and 2 above and below: 2 + 16 + 1 + 16 + 2 = 37.
    EXPECT_EQ(PfLegendHeight(s), 37);
    PfLegendLayout l = PfLegendPlace(s, 800, 600, 22);
    ASSERT_TRUE(l.shown);
    EXPECT_EQ(l.x, 1);
    EXPECT_EQ(l.width, 798);
    EXPECT_EQ(l.height, 37);
    // The legend is placed from the bottom up: its own height, a gap of 3 and the 22 passed in are
    // taken off 600, which leaves 538.
    EXPECT_EQ(l.y, 600 - 37 - 3 - 22);
    ASSERT_EQ(l.buttons.size(), 24u);
    // Button width (798 - 11) / 12 = 65, margin (798 - 780 - 11) / 2 = 3.
    EXPECT_EQ(l.buttons[0].x, 4);
    // The next button starts one unit after the first one ends: 4 + 65 + 1 = 70.
    EXPECT_EQ(l.buttons[1].x, 70);
    EXPECT_EQ(l.buttons[0].y, 2);
    EXPECT_EQ(l.buttons[0].width, 65);
    EXPECT_EQ(l.buttons[0].height, 16);
    // Rows are filled by the selected groups only, so F37 follows F12 directly and the two groups
    // between them leave no empty rows. Its y is 2 + 16 + 1 = 19.
    EXPECT_EQ(l.buttons[12].key, 37);
    EXPECT_EQ(l.buttons[12].y, 19);
    EXPECT_EQ(l.buttons[12].text, "F37");
}

TEST_F(Keys, PfShowSwitchesTheLegend) {
    // Static, so the hook can count without a capture; it is reset because a static keeps its
    // value if the test is repeated.
    static int applied;
    applied = 0;
    FrontendHooks hooks;
    // The hook runs while a frame named dummy is on top. That frame must be gone when the command
    // returns, which the null top frame below confirms.
    hooks.pfShowApply = [](Session* hs) {
        ++applied;
        EXPECT_EQ(DisplayFrameTop(hs)->name, "dummy");
    };
    FrontendSet(s, &hooks);
    // Switching on with no group selected also selects F1 to F12, so the legend has one row to
    // show.
    PfShowCommand(s);
    EXPECT_EQ(VarGet(s, "ZPFSHOW.GLOBAL"), "TRUE");
    EXPECT_EQ(VarGet(s, "ZPFSHOW.F01TOF12"), "TRUE");
    EXPECT_EQ(PfLegendRows(s), 1);
    EXPECT_EQ(DisplayFrameTop(s), nullptr);
    // Switching off calls the hook as well, so applied reaches 2.
    PfShowCommand(s);
    EXPECT_EQ(VarGet(s, "ZPFSHOW.GLOBAL"), "FALSE");
    EXPECT_EQ(applied, 2);
    EXPECT_TRUE(ran.empty());

    // With a file list on top the user is told first, then END goes through the runner to close
    // the list.
    DisplayFramePush(s, "filelist", "FLIST");
    PfShowCommand(s);
    EXPECT_EQ(t.LastMessage(),
              "File List will terminate to allow resize for PFShow status change.");
    EXPECT_EQ(ran, Ran{"END"});
}

// --- ALT keys ----------------------------------------------------------------------------------

TEST_F(Keys, AltKeysAreNamedByTheirPlace) {
    // A name stands for the place on the keyboard, so Shift does not change it: '!' is on the 1
    // key and '+' is on the EQUAL key. Ctrl together with Alt, a function key or a character
    // outside ASCII has no name.
    struct Case {
        UiKey key;
        const char* name;
    } cases[] = {
        {Key(UIK_CHAR, UIM_ALT, 'f'), "F"},
        {Key(UIK_CHAR, UIM_ALT | UIM_SHIFT, 'Q'), "Q"},
        {Key(UIK_CHAR, UIM_ALT, '1'), "1"},
        {Key(UIK_CHAR, UIM_ALT | UIM_SHIFT, '!'), "1"},
        {Key(UIK_CHAR, UIM_ALT, '-'), "HYPHEN"},
        {Key(UIK_CHAR, UIM_ALT, '+'), "EQUAL"},
        {Key(UIK_CHAR, UIM_ALT, '`'), "APOSTROPHE"},
        {Key(UIK_CHAR, UIM_ALT, '\''), "QUOTESINGLE"},
        {Key(UIK_CHAR, UIM_ALT, '\\'), "SLASHBACK"},
        {Key(UIK_CHAR, UIM_ALT, '{'), "BRACKETLEFT"},
        {Key(UIK_CHAR, UIM_ALT | UIM_CTRL, 'f'), ""},
        {Key(UIK_CHAR, 0, 'f'), ""},
        {Key(UIK_F4, UIM_ALT), ""},
        {Key(UIK_CHAR, UIM_ALT, 0xE9), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(AltKeyName(c.key), c.name) << int(c.key.ch);
    EXPECT_EQ(AltKeyNames().size(), 47u);
}

TEST_F(Keys, AnAltKeyWithoutAMappingIsLeftToTheFrontEnd) {
    // 1 means the key was not used and the front end may act on it; 0 means a command was run.
    EXPECT_EQ(AltKeyCommand(s, Key(UIK_CHAR, UIM_ALT, 'f'), nullptr), 1);
    EXPECT_TRUE(ran.empty());
}

TEST_F(Keys, AnAltKeyRunsItsMappingWithTheFieldsText) {
    VarSet(s, "ZALT.F", "FIND abc");
    VarSet(s, "ZALT.1", "TOP");
    EXPECT_EQ(AltKeyCommand(s, Key(UIK_CHAR, UIM_ALT, 'f'), nullptr), 0);
    EXPECT_EQ(ran, Ran{"FIND abc"});

    ran.clear();
    InTask();
    CommandField field = TaskField("def");
    // The task field has a submit callback, yet an ALT key bypasses it: line commands run first,
    // then the runner gets the mapping with the field's text. A PF key would have submitted
    // through the field.
    EXPECT_EQ(AltKeyCommand(s, Key(UIK_CHAR, UIM_ALT, 'F'), &field), 0);
    EXPECT_EQ(ran, (Ran{"<line commands>", "FIND abc def"}));
    EXPECT_EQ(field.text, "");

    ran.clear();
    // The task is still current, but a dialog on top suppresses both the line commands and the use
    // of the field.
    DisplayFramePush(s, "dialog", "keysalt");
    field.text = "zz";
    EXPECT_EQ(AltKeyCommand(s, Key(UIK_CHAR, UIM_ALT, '1'), &field), 0);
    EXPECT_EQ(ran, Ran{"TOP"});
    EXPECT_EQ(field.text, "zz");
}

// Neither key triggers the line commands. The ALT key also leaves the field's text alone, so "abc"
// is still there for the CTRL key that follows, and that one appends it. Code 11 is the letter K.
TEST_F(Keys, TheVerbKeyRunsAtOnce) {
    InTask();
    VarSet(s, "ZALT.K", "key f5");
    VarSet(s, "ZCTRL.K", "KEY F6");
    CommandField field = TaskField("abc");
    AltKeyCommand(s, Key(UIK_CHAR, UIM_ALT, 'k'), &field);
    CtrlKeyRun(s, 11, &field);
    EXPECT_EQ(ran, (Ran{"key f5", "KEY F6 abc"}));
}

TEST_F(Keys, LookingAKeyUpClearsAShortMessage) {
    static int refreshed;
    refreshed = 0;
    FrontendHooks hooks;
    // This hook only counts, so the flag checked below must be cleared by the lookup itself. That
    // happens although neither key has a mapping.
    hooks.statusRefresh = [](Session*) { ++refreshed; };
    FrontendSet(s, &hooks);
    s->shortMsgShown = true;
    AltKeyLookup(s, "f");
    EXPECT_FALSE(s->shortMsgShown);
    s->shortMsgShown = true;
    CtrlKeyLookup(s, nullptr, 1);
    EXPECT_FALSE(s->shortMsgShown);
    EXPECT_EQ(refreshed, 2);
}

// --- CTRL keys ---------------------------------------------------------------------------------

TEST_F(Keys, CtrlLettersAreCodesOneToTwentySix) {
    EXPECT_EQ(CtrlKeyCode(Key(UIK_CHAR, UIM_CTRL, 'a')), 1);
    EXPECT_EQ(CtrlKeyCode(Key(UIK_CHAR, UIM_CTRL | UIM_SHIFT, 'Z')), 26);
    // Some input arrives as the control character itself, without a modifier; codes in that form
    // are taken as they are.
    EXPECT_EQ(CtrlKeyCode(Key(UIK_NONE, 0, 6)), 6);
    EXPECT_EQ(CtrlKeyCode(Key(UIK_CHAR, UIM_CTRL | UIM_ALT, 'a')), 0);
    EXPECT_EQ(CtrlKeyCode(Key(UIK_CHAR, UIM_CTRL, '1')), 0);
    EXPECT_EQ(CtrlKeyCode(Key(UIK_CHAR, 0, 'a')), 0);
}

TEST_F(Keys, ACtrlKeyTakesTheFieldUnlessItsVerbWorksOnTheClipboard) {
    InTask();
    VarSet(s, "ZCTRL.F", "FIND");
    VarSet(s, "ZCTRL.V", "PASTE");
    CommandField field = TaskField("abc");
    // Like an ALT key and unlike a PF key, a CTRL key goes past the field's submit callback to the
    // hooks.
    CtrlKeyRun(s, 6, &field);
    EXPECT_EQ(ran, (Ran{"<line commands>", "FIND abc"}));
    EXPECT_EQ(field.text, "");

    ran.clear();
    field.text = "abc";
    // Code 22 is V. The line commands still run for PASTE, but the field is neither appended nor
    // cleared, so its text is there for the paste to work on.
    CtrlKeyRun(s, 22, &field);
    EXPECT_EQ(ran, (Ran{"<line commands>", "PASTE"}));
    EXPECT_EQ(field.text, "abc");
}

TEST_F(Keys, ACtrlKeyDoesNothingWithoutATaskOrAMapping) {
    VarSet(s, "ZCTRL.F", "FIND");
    CommandField field = TaskField("abc");
    CtrlKeyRun(s, 6, &field);
    EXPECT_TRUE(ran.empty());
    InTask();
    // With a task present three refusals remain: 7 has no mapping, and 0 and 27 lie just outside
    // the letter codes 1 to 26.
    CtrlKeyRun(s, 7, &field);
    CtrlKeyRun(s, 0, &field);
    CtrlKeyRun(s, 27, &field);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(field.text, "abc");
    EXPECT_EQ(CtrlKeyLookup(s, nullptr, 6), "FIND");
}

}  // namespace
