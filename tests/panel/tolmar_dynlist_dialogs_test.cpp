// The dynamic-list dialogs of a character screen: DYNLISTOPEN lists the user's definitions with
// their line commands (C, D, E, O, R, S), DYNLISTNEW writes one, and its Browse button fills the
// path through the folder chooser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/files/flist.h"
#include "core/session/frame.h"
#include "core/session/var.h"
#include "platform/os/files.h"
#include "platform/ui/headless/headless.h"
#include "tests/panel/propsheet_fixture.h"

namespace {

// Each test gets two fresh definition files and an open edit file, then works the dialogs the way
// a user would, with commands, line commands and typed fields. Results are checked in the session
// variables, the messages, the stack of frames, the screen and the files on disk. The paths kept
// in alpha and beta let a test see whether a definition still exists or what it now holds. Set-up
// clears the messages last, so that an exact comparison of the message list covers the test's own
// steps alone.
class DynamicLists : public ListDialogScreen {
   protected:
    void SetUp() override {
        ListDialogScreen::SetUp();
        data = ts.root() + "/data";
        ts.WriteFile("data/a.txt", "a\n");
        ts.WriteFile("data/b.c", "b\n");
        alpha = Define("ALPHA", "Description=Text files\nPath=" + data + "\nType=*.txt\n");
        beta = Define("Beta", "Path=" + data + "\n");
        Open({"one"});
        ts.ClearMessages();
    }
    std::string Define(const std::string& name, const std::string& text) {
        return ts.WriteFile("rw/System/tester/" + name + ".dld", text);
    }
    // Types text into the field labelled label on the dialog's row.
    void TypeInto(int dialogRow, const std::string& label, const std::string& text) {
        // The field is found from its label on the screen, so the dialog must already be shown. A
        // label "Type:" at offset 4 gives column 4 + 5 + 2 = 11. Erasing to the end of the field
        // comes before typing, or the tail of a longer old value could stay behind the new text. A
        // failed assertion here leaves only this helper, and the calling test goes on.
        const size_t at = DialogRow(dialogRow).find(label);
        ASSERT_NE(at, std::string::npos) << Screen();
        Click(PanelRow(dialogRow), static_cast<int>(at + label.size() + 2));
        PanelEraseEof(P());
        Chars(text);
    }
    std::string data, alpha, beta;
};

TEST_F(DynamicLists, TheRowsNameEveryDefinitionAndDeleteRebuildsThem) {
    Command("DIALOG DYNLISTOPEN");
    ASSERT_EQ(TopName(), "DYNLISTOPEN");
    // Element 0 holds the number of rows and the rows count from 1. The name is shown in upper
    // case even though the file is Beta.dld, and it is padded so that the descriptions line up.
    EXPECT_EQ(VarGet(s, "DynListOpen.List.0"), "2");
    EXPECT_EQ(VarGet(s, "DynListOpen.List.1"), "ALPHA  Text files");
    EXPECT_EQ(VarGet(s, "DynListOpen.List.2"), "BETA   no description available for this entry");
    EXPECT_EQ(VarGet(s, "ZDYNLISTCOMPILED"), "TRUE");
    EXPECT_NE(RowOf("BETA"), 0) << Screen();

    LineCommands({{"ALPHA", "d"}});
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_FALSE(OsExists(alpha));
    EXPECT_TRUE(OsExists(beta));
    // One frame, not two: the list is built again in place after a delete and is not stacked over
    // the old one.
    EXPECT_EQ(FramesNamed("DYNLISTOPEN"), 1);
    EXPECT_EQ(VarGet(s, "DynListOpen.List.0"), "1");
    EXPECT_EQ(RowOf("ALPHA"), 0) << Screen();

    // Deleting the last definition leaves the dialog open with a count of 0 and a message. The
    // capital D also shows that line commands are taken in either case.
    LineCommands({{"BETA", "D"}});
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages()[0], "DLGDYNLIST5:  No Dynamic Lists found, use 'New' button to create.");
    EXPECT_EQ(VarGet(s, "DynListOpen.List.0"), "0");
    EXPECT_EQ(FramesNamed("DYNLISTOPEN"), 1);
}

TEST_F(DynamicLists, OpenListsTheFolderOfTheDefinition) {
    Command("DIALOG DYNLISTOPEN");
    LineCommands({{"ALPHA", "o"}});
    FlistWindow* list = FlistCurrent(s);
    ASSERT_NE(list, nullptr) << ts.LastMessage();
    // The definition's path has no closing slash; the file list adds one.
    EXPECT_EQ(list->paths.front(), data + "/");
    EXPECT_EQ(list->typeMask, "*.txt");
}

TEST_F(DynamicLists, EditShowsTheDefinitionAndWritesItBack) {
    Command("DIALOG DYNLISTOPEN");
    LineCommands({{"ALPHA", "e"}});
    ASSERT_EQ(TopName(), "DYNLISTNEW");
    EXPECT_EQ(VarGet(s, "ZDYNLISTTITLE"), "Edit Dynamic List");
    EXPECT_EQ(VarGet(s, "DynListNew.Name"), "ALPHA");
    EXPECT_EQ(VarGet(s, "DynListNew.Type"), "*.txt");
    // The flag was TRUE once the list had been built and turns FALSE when a line command opens
    // another dialog.
    EXPECT_EQ(VarGet(s, "ZDYNLISTCOMPILED"), "FALSE");
    EXPECT_NE(Screen().find("Text files"), std::string::npos) << Screen();
    TypeInto(4, "Type:", "*.c");
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(FramesNamed("DYNLISTNEW"), 0);
    // The newline in the searched text matters: it proves that nothing of the old "*.txt" was left
    // after "*.c".
    EXPECT_NE(ts.ReadFile(alpha).find("Type=*.c\n"), std::string::npos) << ts.ReadFile(alpha);
}

// A definition removed behind the list's back: the read message and the list again.
TEST_F(DynamicLists, EditOfAVanishedDefinitionShowsTheListAgain) {
    Command("DIALOG DYNLISTOPEN");
    // The file goes after the list was built, so BETA still has a row that takes the line command.
    OsRemoveFile(beta);
    LineCommands({{"BETA", "e"}});
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].rfind("DLGDYNLIST20:", 0), 0u) << Messages()[0];
    EXPECT_EQ(TopName(), "DYNLISTOPEN");
    EXPECT_EQ(FramesNamed("DYNLISTOPEN"), 1);
    EXPECT_EQ(FramesNamed("DYNLISTNEW"), 0);
}

TEST_F(DynamicLists, CopyAndRenameInOneEnterShowBothDialogs) {
    Command("DIALOG DYNLISTOPEN");
    // Both line commands are worked off in one Enter, and their dialogs stack in row order. BETA's
    // rename therefore lies on top and has to be answered before ALPHA's copy.
    LineCommands({{"ALPHA", "c"}, {"BETA", "r"}});
    EXPECT_EQ(TopName(), "RENAMEOBJ");
    EXPECT_EQ(FramesNamed("COPYOBJ"), 1);
    EXPECT_EQ(VarGet(s, "COPYOBJ.FROM"), "ALPHA");
    EXPECT_EQ(VarGet(s, "ZCOPYOBJ.TITLE"), "Copy Named List");
    EXPECT_EQ(VarGet(s, "RENAMEOBJ.FROM"), "BETA");
    EXPECT_EQ(VarGet(s, "ZRENAMEOBJ.TITLE"), "Rename Dynamic List");
    EXPECT_EQ(VarGet(s, "ZDYNLISTCOMPILED"), "FALSE");

    TypeInto(3, "To name:", "delta");
    Command("");
    ASSERT_EQ(TopName(), "COPYOBJ") << ts.LastMessage();
    TypeInto(3, "To name:", "gamma");
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_FALSE(OsExists(beta));
    EXPECT_TRUE(OsExists(s->rwRoot + "/System/tester/delta.dld"));
    EXPECT_EQ(ts.ReadFile(s->rwRoot + "/System/tester/gamma.dld"), ts.ReadFile(alpha));
    // The object dialogs keep names in lower case; the list below shows them, built again.
    ASSERT_EQ(TopName(), "DYNLISTOPEN");
    // ALPHA, its copy GAMMA and BETA under its new name DELTA make three.
    EXPECT_EQ(VarGet(s, "DynListOpen.List.0"), "3");
    EXPECT_NE(RowOf("GAMMA"), 0) << Screen();
    EXPECT_NE(RowOf("DELTA"), 0) << Screen();
}

// The name becomes a file name in the user's folder: only letters, digits and hyphens.
TEST_F(DynamicLists, ANewListIsWrittenOnlyUnderAPlainName) {
    struct Case {
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"", "DLGDYNLIST25:  Dynamic File List name required."},
        {"../X", "DLGDYNLIST40:  list name must be from set:  A to Z,  0 to 9,  -"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ts.ClearMessages();
        Command("DYNLISTNEW");
        ASSERT_EQ(TopName(), "DYNLISTNEW");
        EXPECT_EQ(VarGet(s, "ZDYNLISTTITLE"), "Create New Dynamic List");
        EXPECT_EQ(VarGet(s, "DynListNew.OpenWith"), "Edit");
        TypeInto(1, "Name:", c.name);
        Command("");
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(TopName(), "DYNLISTNEW");
        // A refused dialog stays open, so it is dropped by hand; otherwise the next case would
        // start with the old one still below.
        DisplayFrameDrop(s);
    }
    // From the user's folder System/tester, "../X" would lead to System/X.dld, so this is where a
    // name let through would show up.
    EXPECT_FALSE(OsExists(s->rwRoot + "/System/X.dld"));
    ts.ClearMessages();
    Command("DYNLISTNEW");
    TypeInto(1, "Name:", "new-1");
    TypeInto(3, "Path:", data);
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    // The name typed as "new-1" becomes an upper-case file name here, unlike the names from the
    // copy and rename dialogs.
    EXPECT_NE(ts.ReadFile(s->rwRoot + "/System/tester/NEW-1.dld").find("Path=" + data + "\n"),
              std::string::npos);
    Command("DIALOG DYNLISTOPEN");
    EXPECT_NE(RowOf("NEW-1"), 0) << Screen();
}

TEST_F(DynamicLists, TheBrowseButtonFillsThePath) {
    Command("DYNLISTNEW");
    // The two answers are separated by a bar and used in turn: the first Browse gets the folder,
    // the second gets the cancel.
    HeadlessSetChoices((data + "|CANCEL").c_str());
    Command("CODDYNLISTNEW");
    EXPECT_EQ(VarGet(s, "DynListNew.Path"), data);
    EXPECT_EQ(FramesNamed("DYNLISTNEW"), 1);
    EXPECT_NE(Screen().find(data), std::string::npos) << Screen();
    // A cancelled choice changes nothing and the dialog stays.
    Command("CODDYNLISTNEW");
    EXPECT_EQ(VarGet(s, "DynListNew.Path"), data);
    EXPECT_EQ(TopName(), "DYNLISTNEW");
    HeadlessSetChoices("");
}

}  // namespace
