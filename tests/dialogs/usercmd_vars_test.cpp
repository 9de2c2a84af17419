// The user-command edit step and the variables list as a window runs them: the window's name
// limit and message IDs, the list's own variables left out and its blank rows at the end, and an
// edited variable stored with its flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dialogs/usercmd.h"
#include "core/dialogs/vars.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/files.h"
#include "tests/support/scripted_dialogs.h"

namespace {

class UserCmdAndVarsInAWindow : public ScriptedDialogs {
   protected:
    // The .keep file makes the command folder exist. Description and Command are filled in after
    // UserCmdNewFields has prepared the fields, so in the tests below the name is the one required
    // field still to be given.
    void SetUp() override {
        ScriptedDialogs::SetUp();
        folder = ts.root() + "/ucmd";
        ts.WriteFile("ucmd/.keep", "");
        VarSet(s, "ZPATH.USERCOMMANDS", folder);
        UserCmdNewFields(s, false);
        VarSet(s, "UserCmd2.Description", "d");
        VarSet(s, "UserCmd2.Command", "ls");
        ts.ClearMessages();
    }
    std::string folder;
};

// The name limit is 10 characters: ABCDEFGHIJK has 11 and is refused, abcdefghij has 10 and is
// stored. The underscore in MY_CMD counts as punctuation. Each refusal gives exactly one message
// and posts the edit dialog again.
TEST_F(UserCmdAndVarsInAWindow, TheNameIsCheckedUnderTheWindowsIds) {
    struct Case {
        const char* name;
        const char* message;
    };
    for (const Case& c : {
             Case{"MY_CMD",
                  "DLGUSERCMD15:  No blanks or punctuation allowed in User Command name."},
             Case{"ABCDEFGHIJK", "DLGUSERCMD20:  NAME too long."},
             Case{"", "DLGUSERCMD25:  NAME, DESCRIPTION, and COMMAND must be specified."},
         }) {
        SCOPED_TRACE(c.name);
        ts.ClearMessages();
        VarSet(s, "UserCmd2.Name", c.name);
        UserCmd2Apply(s);
        EXPECT_EQ(ts.Messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG USERCMD2"});
    }
    ts.ClearMessages();
    VarSet(s, "UserCmd2.Name", "abcdefghij");
    UserCmd2Apply(s);
    EXPECT_EQ(ts.Messages(), std::vector<std::string>{});
    // The name is upper-cased both in the file name and in the Name line, while the extension
    // stays in lower case.
    EXPECT_EQ(ts.ReadFile(folder + "/ABCDEFGHIJ.ucmd"),
              "Name=ABCDEFGHIJ\nDescription=d\nCommand=ls\nMode=External\nInterpret=TRUE\n"
              "Stop=FALSE\nBatch=FALSE\n");
}

TEST_F(UserCmdAndVarsInAWindow, AValueTooLongForTheFileIsRefusedBeforeWriting) {
    VarSet(s, "UserCmd2.Name", "LONG");
    // One character over the limit of 199. The check must come before the file is created, so no
    // cut or empty LONG.ucmd may be left behind.
    VarSet(s, "UserCmd2.Command", std::string(200, 'x'));
    UserCmd2Apply(s);
    EXPECT_EQ(ts.Messages(),
              std::vector<std::string>{"DLGUSERCMD35:  COMMAND longer than 199 characters."});
    EXPECT_FALSE(OsExists(folder + "/LONG.ucmd"));
}

TEST_F(UserCmdAndVarsInAWindow, TheVariablesListEndsInBlankRowsAndLeavesItsOwnOut) {
    VarSet(s, "Vars2.Name", "X");
    VarSet(s, "VarFind.Find", "Y");
    VarSet(s, "AAONE", "1");
    const int n = VarsRowsBuild(s);
    EXPECT_EQ(VarGet(s, "Vars.List.0"), std::to_string(n));
    // The count in item 0 includes the blank rows. With n = 30, rows 5 to 30 are the 26 blank ones
    // and rows 1 to 4 hold variables, which is where the next loop stops.
    for (int i = n - 25; i <= n; ++i)
        EXPECT_EQ(VarGet(s, "Vars.List." + std::to_string(i)), std::string(8, ' '));
    for (int i = 1; i <= n - 26; ++i) {
        const std::string row = VarGet(s, "Vars.List." + std::to_string(i));
        EXPECT_NE(row.substr(0, 6), "VARS2.");
        EXPECT_NE(row.substr(0, 8), "VARFIND.");
    }
    // The Name heading is 10 characters wide and is padded to the longest variable name. The
    // subtraction below is unsigned, so it needs a width of at least 10; ZPATH.USERCOMMANDS, set
    // by the fixture, has 18.
    const size_t width = static_cast<size_t>(VarLongestName(s));
    EXPECT_EQ(VarGet(s, "Vars.Header"),
              "      Name" + std::string(width - 10, ' ') + "  Persist        Value");
}

TEST_F(UserCmdAndVarsInAWindow, AnEditedVariableKeepsItsValueAndFlag) {
    VarSet(s, "Vars2.Name", "KEPT");
    // Leading and doubled blanks are part of the value and must come through the edit step neither
    // trimmed nor squeezed.
    VarSet(s, "Vars2.Value", "  a  b");
    VarSet(s, "Vars2.Persist", "TRUE");
    Vars2Apply(s);
    EXPECT_EQ(VarGet(s, "KEPT"), "  a  b");
    EXPECT_TRUE(VarLocate(s, "KEPT")->persist);
    // Messages and posted commands are read after both applies, so the single entries below cover
    // the stored variable and the refused one together.
    VarSet(s, "Vars2.Name", "");
    Vars2Apply(s);
    EXPECT_EQ(ts.Messages(), std::vector<std::string>{"DLGVARS40:  VAR name must be specified."});
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG VARS"});
}

}  // namespace
