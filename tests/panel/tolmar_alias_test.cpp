// The Tolmar alias lists: DIALOG ALIASCMD / ALIASPRF list the aliases (verb padded to 14, two
// blanks, actual); D beside rows deletes them, any other line command stops the pass; New opens
// the entry dialog, whose checks refuse a bad alias and leave the list as it was. Every change is
// written to the list's Options file at once.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/dialogs/alias.h"
#include "core/session/alias.h"
#include "core/session/aliaslist.h"
#include "core/session/frame.h"
#include "core/session/options.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/dialog_alias.h"
#include "panel/fieldedit.h"
#include "platform/os/files.h"
#include "tests/panel/dialog_fixture.h"

namespace {

using Items = std::vector<std::pair<std::string, std::string>>;

// Starts a test with three command aliases and three profile aliases in a known order. The tests
// work through the dialogs or call their apply functions directly, then compare the alias list in
// the session, the list variables behind the screen, the open frames and the Options file.
class TolmarAlias : public DialogScreen {
   protected:
    void SetUp() override {
        DialogScreen::SetUp();
        VarSet(s, "ZPATH.DIALOGS", std::string(VEK_SOURCE_DIR) + "/data/tolmar/Dialogs");
        Open({"one"});
        // Emptied before the adds, so that AA, BB and CC are entries 1 to 3, as are P1, P2 and P3.
        // Tests that address a row by its number rely on this.
        for (SList* l : {SessionGetAliasCmds(s), SessionGetAliasProfs(s)}) AliasListClear(l);
        // These adds write no Options file, which the refusal test depends on when it expects none
        // to exist.
        for (const char* a : {"AA FIND", "BB CHANGE", "CC LOCATE"})
            AliasAdd(s, SessionGetAliasCmds(s), a);
        for (const char* a : {"P1 COBOL", "P2 JAVA", "P3 C"})
            AliasAdd(s, SessionGetAliasProfs(s), a);
        // Comes last, because several tests compare the complete message list with an empty one.
        ts.ClearMessages();
    }
    Items Cmds() const { return AliasListItems(SessionGetAliasCmds(s)); }
    Items Prfs() const { return AliasListItems(SessionGetAliasProfs(s)); }
    std::string OptionsFile(const char* name) { return ts.ReadFile(OptionsUserFilePath(s, name)); }
    bool OptionsFileExists(const char* name) { return OsExists(OptionsUserFilePath(s, name)); }
    // New on the list, both fields typed, Enter.
    void Enter(const std::string& alias, const std::string& actual, const char* second) {
        Command("New");
        TypeAfter("Alias:", alias);
        // The label of the second field differs between the dialogs: "Actual:" for commands,
        // "Profile:" for profiles.
        TypeAfter(second, actual);
        Command("");
    }
};

TEST_F(TolmarAlias, TheListShowsEveryAliasPaddedTo14) {
    // Exactly 14 letters, the longest alias that fits, so it gets no padding and just the two
    // blanks follow. AA gets 12 blanks of padding and these two, 14 in all. It is added before the
    // dialog opens, so the list is built with it.
    AliasAdd(s, SessionGetAliasCmds(s), "ABCDEFGHIJKLMN FIND");
    Command("DIALOG ALIASCMD");
    ASSERT_TRUE(DialogOnTop("ALIASCMD")) << Screen();
    // Element 0 holds the number of entries, and the entries count from 1.
    EXPECT_EQ(VarGet(s, "AliasCmd.List.0"), "4");
    EXPECT_EQ(VarGet(s, "AliasCmd.List.1"), "AA              FIND");
    EXPECT_EQ(VarGet(s, "AliasCmd.List.4"), "ABCDEFGHIJKLMN  FIND");
    EXPECT_EQ(EntryRow("BB"), EntryRow("AA") + 1);
}

TEST_F(TolmarAlias, DBesideTwoRowsDeletesBothAndShowsTheListOnce) {
    Command("DIALOG ALIASCMD");
    LineCommandsBeside({{"AA", "d"}, {"CC", "d"}});
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    // Removing AA moves CC from third to second place, yet the D typed beside CC must still delete
    // CC and leave BB.
    EXPECT_EQ(Cmds(), (Items{{"BB", "CHANGE"}}));
    EXPECT_EQ(OptionsFile("OptionsAliasCmds.txt"), "BB CHANGE\n");
    EXPECT_TRUE(DialogOnTop("ALIASCMD"));
    // The list is shown again in place of the old one, not stacked on top of it.
    EXPECT_EQ(FramesNamed("ALIASCMD"), 1);
    EXPECT_EQ(VarGet(s, "AliasCmd.List.0"), "1");
    EXPECT_EQ(EntryRow("AA"), 0);
    EXPECT_GT(EntryRow("BB"), 0);
}

TEST_F(TolmarAlias, ACommandCountsByItsFirstLetter) {
    Command("DIALOG ALIASCMD");
    // The panel's line-command cell holds one character; a macro may leave more.
    VarSet(s, "ZLISTLCMD.2", "dx");
    PanelAliasCmdApply(s);
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(Cmds(), (Items{{"AA", "FIND"}, {"CC", "LOCATE"}}));
    EXPECT_EQ(FramesNamed("ALIASCMD"), 1);

    // The first letter decides, so the d behind it deletes nothing. The message quotes the whole
    // command in upper case.
    VarSet(s, "ZLISTLCMD.1", "xd");
    PanelAliasCmdApply(s);
    EXPECT_TRUE(Shown("DLGALCMD5:  'XD' line command not supported in this list"));
    EXPECT_EQ(Cmds(), (Items{{"AA", "FIND"}, {"CC", "LOCATE"}}));
}

TEST_F(TolmarAlias, AnotherLineCommandStopsThePass) {
    Command("DIALOG ALIASCMD");
    LineCommandsBeside({{"AA", "d"}, {"BB", "x"}, {"CC", "d"}});
    EXPECT_TRUE(Shown("DLGALCMD5:  'X' line command not supported in this list"))
        << ::testing::PrintToString(Messages());
    // The pass runs from the top: AA is deleted before the X beside BB stops it, and CC stays
    // despite its D. What was done before the stop is kept.
    EXPECT_EQ(Cmds(), (Items{{"BB", "CHANGE"}, {"CC", "LOCATE"}}));
    EXPECT_EQ(FramesNamed("ALIASCMD"), 1);
    // The D left beside CC is cleared, so a later Enter can't delete CC by surprise.
    EXPECT_EQ(VarGet(s, "ZLISTLCMD.3"), "");
}

TEST_F(TolmarAlias, ANewCommandAliasIsStoredUpperCasedAndListed) {
    Command("DIALOG ALIASCMD");
    Enter("ff", "find", "Actual:");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    // A new alias goes to the end of the list, and both of its words are stored in upper case.
    EXPECT_EQ(Cmds(), (Items{{"AA", "FIND"}, {"BB", "CHANGE"}, {"CC", "LOCATE"}, {"FF", "FIND"}}));
    EXPECT_EQ(OptionsFile("OptionsAliasCmds.txt"), "AA FIND\nBB CHANGE\nCC LOCATE\nFF FIND\n");
    EXPECT_TRUE(DialogOnTop("ALIASCMD"));
    // The entry dialog has closed, leaving the list on top.
    EXPECT_EQ(FramesNamed("AEDITCMD"), 0);
    EXPECT_GT(EntryRow("FF"), 0);
}

TEST_F(TolmarAlias, ABadCommandAliasIsRefusedAndTheListStaysAsItWas) {
    const struct {
        const char* alias;
        const char* actual;
        const char* message;
    } cases[] = {
        {"my-x", "FIND", "DLGALCMD10:  Alias must be verb using A..Z, 0..9 characters only."},
        {"XX", "FIND x",
         "DLGALCMD25:  'Actual' field may contain only primary command name, no parms allowed"},
        {"", "FIND", "DLGALCMD35:  Alias field not specified, CHANGE ignored."},
        {"XX", "", "DLGALCMD30:  Actual field not specified, CHANGE ignored."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alias + std::string("/") + c.actual);
        // The list is still open from the case before; asking for it again must not add a second
        // frame, which the last check of the loop confirms.
        Command("DIALOG ALIASCMD");
        // Cleared after the dialog opens, so that a message from an earlier case can't satisfy the
        // check.
        ts.ClearMessages();
        Enter(c.alias, c.actual, "Actual:");
        EXPECT_TRUE(Shown(c.message)) << ::testing::PrintToString(Messages());
        EXPECT_EQ(Cmds(), (Items{{"AA", "FIND"}, {"BB", "CHANGE"}, {"CC", "LOCATE"}}));
        // The file is written on a change, so its absence shows that the refusal came before any
        // write.
        EXPECT_FALSE(OptionsFileExists("OptionsAliasCmds.txt"));
        EXPECT_TRUE(DialogOnTop("ALIASCMD"));
        EXPECT_EQ(FramesNamed("ALIASCMD"), 1);
    }
}

TEST_F(TolmarAlias, FieldsLongerThanAnAliasHoldsAreRefused) {
    // The values are one character over the limit: 15 letters against 14 for the alias, 17 against
    // 16 for the actual name.
    const struct {
        const char* dialog;
        const char* alias;
        const char* actual;
        const char* message;
    } cases[] = {
        {"AEditCmd", "ABCDEFGHIJKLMNO", "FIND",
         "DLGALCMD40:  Alias longer than 14 characters, CHANGE ignored."},
        {"AEditCmd", "XX", "ABCDEFGHIJKLMNOPQ",
         "DLGALCMD45:  Actual field longer than 16 characters, CHANGE ignored."},
        {"AEditPrf", "P1", "ABCDEFGHIJKLMNOPQ",
         "DLGALPRF25:  Actual field longer than 16 characters, CHANGE ignored."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        ts.ClearMessages();
        // The values go straight into the dialog's variables and the apply function is called, so
        // the length checks are reached without typing into the fields.
        VarSet(s, std::string(c.dialog) + ".Alias", c.alias);
        VarSet(s, std::string(c.dialog) + ".Actual", c.actual);
        if (std::string(c.dialog) == "AEditCmd")
            AEditCmdApply(s);
        else
            AEditPrfApply(s);
        EXPECT_TRUE(Shown(c.message)) << ::testing::PrintToString(Messages());
    }
    EXPECT_EQ(Cmds(), (Items{{"AA", "FIND"}, {"BB", "CHANGE"}, {"CC", "LOCATE"}}));
    EXPECT_EQ(Prfs(), (Items{{"P1", "COBOL"}, {"P2", "JAVA"}, {"P3", "C"}}));
}

TEST_F(TolmarAlias, AProfileAliasIsReplacedOrDeletedInPlace) {
    Command("DIALOG ALIASPRF");
    ASSERT_TRUE(DialogOnTop("ALIASPRF")) << Screen();
    // P2 already exists, so its profile is replaced and it keeps second place.
    Enter("p2", "rexx", "Profile:");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(Prfs(), (Items{{"P1", "COBOL"}, {"P2", "REXX"}, {"P3", "C"}}));
    EXPECT_EQ(OptionsFile("OptionsAliasProfs.txt"), "P1 COBOL\nP2 REXX\nP3 C\n");
    EXPECT_EQ(VarGet(s, "AliasPrf.List.2"), "P2              REXX");

    // An empty profile for an existing alias deletes it.
    Enter("P1", "", "Profile:");
    EXPECT_EQ(Prfs(), (Items{{"P2", "REXX"}, {"P3", "C"}}));
    EXPECT_EQ(OptionsFile("OptionsAliasProfs.txt"), "P2 REXX\nP3 C\n");

    // The same empty field with an alias that isn't listed has nothing to delete and is refused.
    Enter("P9", "", "Profile:");
    EXPECT_TRUE(Shown("DLGALPRF10:  Actual field not specified, CHANGE ignored."));
    Enter("P9", "java", "Profile:");
    EXPECT_EQ(Prfs(), (Items{{"P2", "REXX"}, {"P3", "C"}, {"P9", "JAVA"}}));
    EXPECT_TRUE(DialogOnTop("ALIASPRF"));
    EXPECT_EQ(FramesNamed("ALIASPRF"), 1);
}

TEST_F(TolmarAlias, DOnTheProfileList) {
    Command("DIALOG ALIASPRF");
    LineCommandsBeside({{"P1", "D"}, {"P3", "Q"}});
    // P1 was deleted before the Q beside P3 stopped the pass, and the file below already holds
    // that deletion.
    EXPECT_EQ(Prfs(), (Items{{"P2", "JAVA"}, {"P3", "C"}}));
    EXPECT_EQ(OptionsFile("OptionsAliasProfs.txt"), "P2 JAVA\nP3 C\n");
    EXPECT_TRUE(Shown("DLGALPRF5:  'Q' line command not supported in this list"));
}

}  // namespace
