// The dynamic-list dialogs as a user meets them: the rows of the open dialog, its actions on a
// chosen row with their questions, the New dialog's name checks, each dialog run through the
// session's dialog call point with scripted answers.
#include "core/dialogs/dynlist.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/commands/general_commands.h"
#include "core/session/dialogs.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/files.h"
#include "platform/ui/ui.h"
#include "tests/support/dynlist_fixture.h"
#include "tests/support/harness.h"

namespace {

// What the dialogs shown did: each run takes the next script (it plays the user: fields set),
// or ends with Cancel when none is left.
struct Script {
    // The dialog this script is meant for; a run under another name fails the test but still plays
    // the script.
    std::string expect;
    // Sets the variables the user would have filled in; it may be null when the dialog is left as
    // it was shown.
    std::function<void(Session*)> fill;
    int result = DLG_OK;
};
// Scripts and records are globals because the dialog calls are plain functions and lambdas without
// captures; SetUp empties them for each test.
std::deque<Script> g_scripts;
std::vector<std::string> g_dialogRuns;
std::vector<std::string> g_opened;

// Stands in for the screen: it records the name, lets the next script fill the variables and
// returns that script's result. With the queue empty it returns Cancel, so a test that only wants
// to look at the rows needs no script.
int ScriptedRun(Session* s, std::string_view name) {
    g_dialogRuns.emplace_back(name);
    if (g_scripts.empty()) return DLG_CANCEL;
    Script next = std::move(g_scripts.front());
    // The script leaves the queue before its fill runs, so a dialog run from inside fill would
    // take the one after it.
    g_scripts.pop_front();
    EXPECT_EQ(next.expect, name);
    if (next.fill) next.fill(s);
    return next.result;
}

class DynListDialogs : public DynListFixture {
   protected:
    void SetUp() override {
        s->edition = "Lumira";
        GeneralCommandsInstall(s);
        g_scripts.clear();
        g_dialogRuns.clear();
        g_opened.clear();
        DialogCalls calls;
        calls.run = ScriptedRun;
        // Opening a list is only recorded, with the path handed over in ZOPEN.PATH, so tests can
        // tell that it happened and for which folder.
        calls.flistOpenApply = [](Session* session) {
            g_opened.push_back("FLISTOPENVEK " + VarGet(session, "ZOPEN.PATH"));
        };
        calls.folderBrowse = [](Session*, std::string* out) { *out = "/chosen"; };
        DialogCallsSet(s, &calls);
        ts.ClearMessages();
        // Reading the posted commands also takes them, so this call discards what setup left
        // behind. Tests that post twice rely on the same effect.
        Posted();
    }
    // The open dialog answered with this row chosen (0: none) and this button or popup item.
    void Choose(int row, const char* button, const char* popup = "") {
        // The lambda runs only when the dialog does, after Choose has returned, so it captures by
        // value. The two texts are copied as pointers, which is fine for the string literals
        // passed here but not for a temporary's text.
        g_scripts.push_back({"DynListOpen", [=](Session* session) {
                                 VarSet(session, "DynListOpen.BtnPushed", button);
                                 VarSet(session, "DynListOpen.Popup.Reply", popup);
                                 // Row 0 leaves the reply variables as the dialog set them, with a
                                 // count of 0.
                                 if (row == 0) return;
                                 VarSet(session, "DynListOpen.List.Reply.0", "1");
                                 // The row's text is read when the script plays, since the dialog
                                 // fills its rows only when it opens.
                                 VarSet(session, "DynListOpen.List.Reply.1",
                                        VarGet(session, "DynListOpen.List." + std::to_string(row)));
                             }});
    }
    // Rows count from 1; element 0 holds their number.
    std::string Row(int n) { return VarGet(s, "DynListOpen.List." + std::to_string(n)); }
};

TEST_F(DynListDialogs, NoDefinitionsSaySoAndNewStillWorks) {
    Choose(0, "New");
    g_scripts.push_back({"DynListNew", [](Session* session) {
                             VarSet(session, "DynListNew.Name", "first");
                             VarSet(session, "DynListNew.Scope", "User");
                         }});
    // One command leads through both dialogs: the empty list is shown with its message, New then
    // runs the second dialog, and "first" is saved in the user's folder as FIRST.dld.
    ts.Run("LISTDYNAMIC");
    EXPECT_EQ(ts.Messages().front(),
              "DLGDYNLIST5:  No Dynamic Lists found, use 'New' button to create.");
    EXPECT_EQ(VarGet(s, "DynListOpen.List.0"), "0");
    EXPECT_EQ(g_dialogRuns, (std::vector<std::string>{"DynListOpen", "DynListNew"}));
    EXPECT_EQ(VarGet(s, "ZDYNLISTTITLE"), "Create New Dynamic List");
    EXPECT_TRUE(OsIsFile(User() + "/FIRST.dld"));
}

TEST_F(DynListDialogs, RowsShowNameScopeAndDescription) {
    Define(User(), "COBOL.dld", "Description=Cobol sources\nPath=/src\n");
    Define(All(), "SHARED-1.dld", "Path=/shared\n");
    Define(All(), "notes.txt", "Description=not a definition\n");
    ts.Run("DIALOG DYNLISTOPEN");
    // Only the two .dld files count; notes.txt is passed over although it has a Description line.
    ASSERT_EQ(VarGet(s, "DynListOpen.List.0"), "2");
    // The user's lists come before the shared ones. COBOL is not padded to the width of SHARED-1,
    // whereas two names in the same folder are lined up, as the MY and MY LIST rows show in a
    // later test.
    EXPECT_EQ(Row(1), "COBOL  User - Cobol sources");
    EXPECT_EQ(Row(2), "SHARED-1  AllUsers - no description available for this entry");
    EXPECT_EQ(VarGet(s, "DynListOpen.List.Reply.0"), "0");
    EXPECT_EQ(VarGet(s, "DynListOpen.List.Top"), "0");
    EXPECT_TRUE(ts.Messages().empty()) << ts.LastMessage();
}

TEST_F(DynListDialogs, DeletingASharedListAsksFirst) {
    std::string path = Define(All(), "SHARED-1.dld", "Path=/shared\n");
    Choose(1, "Delete");
    ts.SetAnswers("NO");
    DynListOpenDialog(s);
    // The question itself is kept as the last message, so its text can be checked after the
    // answer.
    EXPECT_EQ(ts.LastMessage(),
              "Altering a Named List in path 'AllUsers' will affect every user on this "
              "PC.\n\nDo you want to proceed with this request?");
    EXPECT_TRUE(OsIsFile(path));
    // A refused question still brings the list back, and so does a completed deletion below.
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG DYNLISTOPEN"});

    Choose(1, "Delete");
    ts.SetAnswers("YES");
    DynListOpenDialog(s);
    EXPECT_FALSE(OsExists(path));
    EXPECT_EQ(VarGet(s, "ZPATH.DYNLIST"), All());
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG DYNLISTOPEN"});
}

TEST_F(DynListDialogs, OpeningASharedListDoesNotAsk) {
    Define(All(), "SHARED-1.dld", "Path=/shared\n");
    Choose(1, "Open");
    DynListOpenDialog(s);
    EXPECT_TRUE(ts.Messages().empty()) << ts.LastMessage();
    // Opening changes nothing in the shared folder, so no question comes up, and the list dialog
    // is not posted again.
    EXPECT_EQ(g_opened, std::vector<std::string>{"FLISTOPENVEK /shared"});
    EXPECT_TRUE(Posted().empty());
}

TEST_F(DynListDialogs, DeleteRemovesTheFileItsRowShows) {
    // The row shows "MY LIST" in upper case, but the file is "my list.dld". Cutting the row at its
    // first blank would give MY and delete the other list, so the test needs both files.
    std::string odd = Define(User(), "my list.dld", "Description=odd\n");
    std::string other = Define(User(), "MY.dld", "Description=plain\n");
    ts.Run("DIALOG DYNLISTOPEN");
    ASSERT_EQ(Row(1), "MY       User - plain");
    ASSERT_EQ(Row(2), "MY LIST  User - odd");
    Choose(2, "Delete");
    DynListOpenDialog(s);
    EXPECT_FALSE(OsExists(odd));
    EXPECT_TRUE(OsIsFile(other));
}

TEST_F(DynListDialogs, EditOfAVanishedDefinitionSaysSoAndShowsTheListAgain) {
    std::string path = Define(User(), "GONE.dld", "Description=soon gone\n");
    // The file goes away after the rows were built but before Edit reads it. Capturing path by
    // reference is sound because the script plays before the test function ends.
    g_scripts.push_back({"DynListOpen", [&](Session* session) {
                             OsRemoveFile(path);
                             VarSet(session, "DynListOpen.BtnPushed", "Edit");
                             VarSet(session, "DynListOpen.List.Reply.0", "1");
                             VarSet(session, "DynListOpen.List.Reply.1",
                                    VarGet(session, "DynListOpen.List.1"));
                         }});
    DynListOpenDialog(s);
    EXPECT_EQ(
        ts.LastMessage(),
        "DLGDYNLIST30:  Unable to open Dynamic File List definition file for read:\n\n" + path);
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG DYNLISTOPEN"});
    // The New dialog is not run when its definition can't be read.
    EXPECT_EQ(g_dialogRuns, std::vector<std::string>{"DynListOpen"});
}

TEST_F(DynListDialogs, EditFillsTheNewDialogFromTheDefinition) {
    Define(User(), "cobol.DLD", "Description=Cobol\nType=*.cbl\nOpenWith=View\n");
    Choose(1, "Edit");
    // Cancel with no fill leaves the variables just as Edit loaded them, which is what the checks
    // below look at. The file's upper-case .DLD ending and lower-case name also show that neither
    // hinders finding it.
    g_scripts.push_back({"DynListNew", nullptr, DLG_CANCEL});
    DynListOpenDialog(s);
    EXPECT_EQ(VarGet(s, "DynListNew.Name"), "COBOL");
    EXPECT_EQ(VarGet(s, "DynListNew.Mode"), "Edit");
    EXPECT_EQ(VarGet(s, "DynListNew.Scope"), "User");
    EXPECT_EQ(VarGet(s, "DynListNew.Type"), "*.cbl");
    EXPECT_EQ(VarGet(s, "DynListNew.OpenWith"), "View");
    EXPECT_EQ(VarGet(s, "ZDYNLISTTITLE"), "Edit Dynamic List");
}

TEST_F(DynListDialogs, CopyAndRenameHandTheNameToTheirDialogs) {
    Define(User(), "COBOL.dld", "Path=/src\n");
    Choose(1, "Copy");
    DynListOpenDialog(s);
    // Copy and Rename do no work themselves here: they leave the name, title and folder in
    // variables and post the dialog that will use them.
    EXPECT_EQ(VarGet(s, "COPYOBJ.FROM"), "COBOL");
    EXPECT_EQ(VarGet(s, "ZCOPYOBJ.TITLE"), "Copy Named List");
    EXPECT_EQ(VarGet(s, "ZPATH.DYNLIST"), User());
    Choose(1, "Open", "Rename");  // the popup item wins over the button
    DynListOpenDialog(s);
    EXPECT_EQ(VarGet(s, "RENAMEOBJ.FROM"), "COBOL");
    EXPECT_EQ(VarGet(s, "ZRENAMEOBJ.TITLE"), "Rename Dynamic List");
    // Posted is read just once, after both actions, so it holds the two commands in order. The
    // empty g_opened confirms that the Open button was ignored.
    EXPECT_EQ(Posted(), (std::vector<std::string>{"DIALOG COPYOBJ", "DIALOG RENAMEOBJ"}));
    EXPECT_TRUE(g_opened.empty());
}

TEST_F(DynListDialogs, AnActionWithoutARowSaysSo) {
    Define(User(), "COBOL.dld", "Path=/src\n");
    // The button is pressed with no row chosen, so the refusal comes before the operation and the
    // list is posted again.
    Choose(0, "Open");
    DynListOpenDialog(s);
    EXPECT_EQ(ts.LastMessage(),
              "DLGDYNLIST15:  You must select a list entry before applying an operation.");
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG DYNLISTOPEN"});
}

TEST_F(DynListDialogs, TheNewListsNameIsCheckedAndUpperCased) {
    struct Case {
        const char* typed;
        const char* message;  // "" when saved
    };
    const Case cases[] = {
        {"my-list", ""},
        {"a b", "DLGDYNLIST20:  list name must be from set:  A to Z,  0 to 9,  -"},
        {"", "DLGDYNLIST25:  Dynamic File List name required."},
        {"x.y", "DLGDYNLIST20:  list name must be from set:  A to Z,  0 to 9,  -"},
    };
    for (const Case& c : cases) {
        ts.ClearMessages();
        Posted();
        // The fields are set anew in each round, so no case depends on what the one before it
        // left.
        VarSet(s, "DynListNew.Mode", "New");
        VarSet(s, "DynListNew.Scope", "User");
        VarSet(s, "DynListNew.Name", c.typed);
        g_scripts.push_back({"DynListNew", nullptr});
        ts.Run("DIALOG DYNLISTNEW");
        if (*c.message) {
            EXPECT_EQ(ts.LastMessage(), c.message) << c.typed;
            // A refused name posts the dialog again so the user can correct it.
            EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG DYNLISTNEW"}) << c.typed;
        } else {
            EXPECT_TRUE(ts.Messages().empty()) << ts.LastMessage();
        }
    }
    // The last name was refused, yet it stays in the field, already in upper case.
    EXPECT_EQ(VarGet(s, "DynListNew.Name"), "X.Y");
    EXPECT_TRUE(OsIsFile(User() + "/MY-LIST.dld"));
    std::vector<std::string> names;
    OsDirNames(User(), false, &names);
    // One file after four attempts: the three refused names wrote nothing.
    EXPECT_EQ(names, std::vector<std::string>{"MY-LIST.dld"});
}

TEST_F(DynListDialogs, TheFolderButtonFillsThePath) {
    VarSet(s, "DynListNew.Mode", "New");
    VarSet(s, "DynListNew.Path", "/");
    // The "..." button fills Path from the folder chooser, here "/chosen", and posts the dialog
    // again so that the user can go on with the new path.
    g_scripts.push_back(
        {"DynListNew", [](Session* session) { VarSet(session, "DynListNew.BtnPushed", "..."); }});
    DynListNewDialog(s);
    EXPECT_EQ(VarGet(s, "DynListNew.Path"), "/chosen");
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG DYNLISTNEW"});
}

}  // namespace
