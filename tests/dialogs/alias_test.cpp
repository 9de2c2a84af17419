// The alias dialogs as the windowed edition runs them: the list's New and Delete on the selected
// row and the entry dialogs' checks, each dialog played by a script; the session's alias lists
// and their Options files are what the user gets.
#include "core/dialogs/alias.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/session/alias.h"
#include "core/session/aliaslist.h"
#include "core/session/options.h"
#include "core/session/session.h"
#include "tests/support/scripted_dialogs.h"

namespace {

using Items = std::vector<std::pair<std::string, std::string>>;

// Starts each test from three command aliases and two profile aliases, so that the expected lists
// and files can be written out in full.
class AliasDialogs : public ScriptedDialogs {
   protected:
    void SetUp() override {
        ScriptedDialogs::SetUp();
        // Both lists are emptied first, so whatever the session starts with cannot show up in the
        // exact comparisons.
        for (SList* l : {SessionGetAliasCmds(s), SessionGetAliasProfs(s)}) AliasListClear(l);
        for (const char* a : {"AA FIND", "BB CHANGE", "CC LOCATE"})
            AliasAdd(s, SessionGetAliasCmds(s), a);
        for (const char* a : {"P1 COBOL", "P2 JAVA"}) AliasAdd(s, SessionGetAliasProfs(s), a);
        // The tests compare the complete message list, so anything said during setup has to go.
        ts.ClearMessages();
    }
    Items Cmds() const { return AliasListItems(SessionGetAliasCmds(s)); }
    Items Prfs() const { return AliasListItems(SessionGetAliasProfs(s)); }
    // Reads back what was written to disk, which shows that a change was saved and not just made
    // in memory.
    std::string OptionsFile(const char* name) { return ts.ReadFile(OptionsUserFilePath(s, name)); }
};

TEST_F(AliasDialogs, DeleteTakesTheSelectedAliasAndShowsTheListAgain) {
    // The chosen row comes back as its displayed text, alias and value parted by blanks, with
    // Reply.0 as the number of rows chosen. Delete arrives here from the popup, further down from
    // the button.
    Play("AliasCmd", {{"AliasCmd.Popup.Reply", "Delete"},
                      {"AliasCmd.List.Reply.0", "1"},
                      {"AliasCmd.List.Reply.1", "BB              CHANGE"}});
    AliasCmdShow(s);
    EXPECT_EQ(Cmds(), (Items{{"AA", "FIND"}, {"CC", "LOCATE"}}));
    EXPECT_EQ(OptionsFile("OptionsAliasCmds.txt"), "AA FIND\nCC LOCATE\n");
    EXPECT_EQ(Done(), (std::vector<std::string>{"run AliasCmd", "drop"}));
    // The list comes back through a posted command, not by a second run inside AliasCmdShow.
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG ALIASCMD"});

    // With no row chosen nothing is deleted, and the single message also shows that the first
    // deletion gave none.
    Play("AliasCmd", {{"AliasCmd.BtnPushed", "Delete"}, {"AliasCmd.List.Reply.0", "0"}});
    AliasCmdShow(s);
    EXPECT_EQ(ts.Messages(), std::vector<std::string>{"DLGALCMD5:  Must select entry to delete."});
    EXPECT_EQ(Cmds(), (Items{{"AA", "FIND"}, {"CC", "LOCATE"}}));
}

TEST_F(AliasDialogs, NewChecksTheAliasAndClosesEitherWay) {
    // Two scripts are needed, since New in the list dialog runs the entry dialog within the same
    // AliasCmdShow call.
    Play("AliasCmd", {{"AliasCmd.BtnPushed", "New"}});
    Play("AEditCmd", {{"AEditCmd.Alias", "my-x"}, {"AEditCmd.Actual", "find"}});
    AliasCmdShow(s);
    EXPECT_EQ(ts.Messages(),
              std::vector<std::string>{
                  "DLGALCMD10:  Alias must be verb using A..Z, 0..9 characters only."});
    EXPECT_EQ(Cmds(), (Items{{"AA", "FIND"}, {"BB", "CHANGE"}, {"CC", "LOCATE"}}));
    // The refused alias "my-x" closes the dialog as well; the entry dialog is not run a second
    // time.
    EXPECT_EQ(Done(), (std::vector<std::string>{"run AliasCmd", "run AEditCmd", "close"}));

    Play("AliasCmd", {{"AliasCmd.BtnPushed", "New"}});
    Play("AEditCmd", {{"AEditCmd.Alias", "ff"}, {"AEditCmd.Actual", "find"}});
    AliasCmdShow(s);
    // Both the alias and its command were typed in lower case and are stored in upper case.
    EXPECT_EQ(Cmds(), (Items{{"AA", "FIND"}, {"BB", "CHANGE"}, {"CC", "LOCATE"}, {"FF", "FIND"}}));
    EXPECT_EQ(OptionsFile("OptionsAliasCmds.txt"), "AA FIND\nBB CHANGE\nCC LOCATE\nFF FIND\n");
}

TEST_F(AliasDialogs, AProfileAliasIsReplacedInPlace) {
    Play("AliasPrf", {{"AliasPrf.BtnPushed", "New"}});
    Play("AEditPrf", {{"AEditPrf.Alias", "p1"}, {"AEditPrf.Actual", "rexx"}});
    AliasPrfShow(s);
    // "p1" matches P1 once upper-cased, so COBOL becomes REXX in the first place and no third
    // entry appears.
    EXPECT_EQ(Prfs(), (Items{{"P1", "REXX"}, {"P2", "JAVA"}}));
    EXPECT_EQ(OptionsFile("OptionsAliasProfs.txt"), "P1 REXX\nP2 JAVA\n");
    EXPECT_TRUE(ts.Messages().empty()) << ts.LastMessage();
}

}  // namespace
