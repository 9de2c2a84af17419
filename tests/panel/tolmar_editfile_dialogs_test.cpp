// The Tolmar panels for the files of edit tasks: COPYL copies lines of a file in (as notes, or
// from one line on), EXPORT writes the selection to a name holding blanks, FILEOPEN takes a bare
// name in the folder of the list below and refuses it over nothing, and wildcards; SAVEAS
// refuses an existing file. File names reach the commands whole, however they are spelt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit/line.h"
#include "core/edit/task.h"
#include "core/session/dsnvars.h"
#include "core/session/frame.h"
#include "core/session/var.h"
#include "panel/dialog_def.h"
#include "platform/os/files.h"
#include "platform/ui/headless/headless.h"
#include "tests/panel/shipped_dialogs_fixture.h"

namespace {

// The dialogs are filled in over real files in a scratch folder, and the tests look at what comes
// out: the command line recorded in editCommands, the files on disk, the lines of the edit task
// and the messages. Where a command needs a target or a block, that is marked first, by an A or CC
// line command or by SELECT ALL, and only then is the dialog opened and entered. Several names
// hold blanks, quotes or a semicolon, because a name that is not quoted properly would be cut or
// split on its way to the command.
class TolmarEditFileDialogs : public ShippedDialogs {
   protected:
    // The task's lines of that kind, in order.
    std::vector<std::string> Lines(LineKind kind) {
        std::vector<std::string> out;
        // The records are walked from first along next, and each text is built from its stored
        // length, without relying on a terminator.
        for (LineRecord* l = T()->first; l; l = l->next)
            if (l->kind == kind)
                out.emplace_back(reinterpret_cast<const char*>(l->text),
                                 static_cast<size_t>(l->length));
        return out;
    }
    // Types A beside the first data line: the lines copied in land after it.
    void AfterFirstLine() {
        // A file must be open with its first line on the screen, since the row is found by its
        // line number. The Enter leaves the A pending for the copy that follows.
        const int row = RowWith("000001");
        ASSERT_GT(row, 0) << Screen();
        Click(row, 1);
        Chars("a");
        Command("");
    }
    std::string Numbered(int from, int to) {
        std::string text;
        // Both ends count: 1 to 30 gives thirty lines, and a start beyond the end gives an empty
        // text.
        for (int i = from; i <= to; ++i) text += "line " + std::to_string(i) + "\n";
        return text;
    }
};

TEST_F(TolmarEditFileDialogs, CopylBringsARangeInAsNotes) {
    const std::string other = ts.WriteFile("src/other file's.txt", Numbered(1, 30));
    Open({"top"});
    AfterFirstLine();
    Command("DIALOG COPYL");
    ASSERT_TRUE(DialogOnTop("COPYL")) << Screen();
    const int toggle = RowWith("As notes");
    ASSERT_GT(toggle, 0) << Screen();
    // The click goes just left of the toggle's text: for "As notes" at offset 10 it is column 9.
    Click(toggle, static_cast<int>(Row(toggle).find("As notes")) - 1);
    TypeField("File:", other);
    TypeField("From line:", "10");
    TypeField("To line:", "20");
    Command("");
    EXPECT_FALSE(DialogOnTop("COPYL")) << Screen();
    std::vector<std::string> notes = Lines(LineKind::NOTE);
    ASSERT_EQ(notes.size(), 11u) << ::testing::PrintToString(Messages());
    EXPECT_EQ(notes.front().substr(0, 7), "line 10");
    EXPECT_EQ(notes.back().substr(0, 7), "line 20");
    // The variable keeps the name as it was typed, with its quote single.
    EXPECT_EQ(VarGet(s, "ZIMPORT.FILESPEC"), other);
}

TEST_F(TolmarEditFileDialogs, CopylWithAFromLineOnlyPassesThatLine) {
    const std::string other = ts.WriteFile("src/other.txt", Numbered(1, 5));
    Open({"top"});
    AfterFirstLine();
    Command("DIALOG COPYL");
    TypeField("File:", other);
    TypeField("From line:", "4");
    Command("");
    // An empty "To line" adds no second number to the command.
    EXPECT_EQ(editCommands.back(), "COPYL '" + other + "' 4");
    EXPECT_EQ(Lines(LineKind::DATA).size(), 3u) << ::testing::PrintToString(Messages());
}

TEST_F(TolmarEditFileDialogs, ExportWritesTheWholeName) {
    Open({"one", "two"});
    Command("SELECT ALL");
    Command("DIALOG EXPORT");
    ASSERT_TRUE(DialogOnTop("EXPORT")) << Screen();
    const std::string target = ts.root() + "/src/my file.txt";
    TypeField("File:", target);
    Command("");
    EXPECT_EQ(ts.ReadFile(target).substr(0, 3), "one") << ::testing::PrintToString(Messages());
    // A name cut at its blank would have created this file.
    EXPECT_FALSE(OsExists(ts.root() + "/src/my"));
}

TEST_F(TolmarEditFileDialogs, CreateWritesTheBlockToANameWithBlanksAndQuotes) {
    Open({"one", "two", "three"});
    for (const char* number : {"000001", "000002"}) {
        const int row = RowWith(number);
        ASSERT_GT(row, 0) << Screen();
        Click(row, 1);
        Chars("cc");
    }
    Command("");
    Command("DIALOG CREATE");
    ASSERT_TRUE(DialogOnTop("CREATE")) << Screen();
    const std::string target = ts.root() + "/src/it's new.txt";
    TypeField("File:", target);
    Command("");
    EXPECT_EQ(ts.ReadFile(target).substr(0, 3), "one") << ::testing::PrintToString(Messages());
    EXPECT_EQ(ts.ReadFile(target).find("three"), std::string::npos);
    // Inside the quoted operand a quote is doubled, while the file on disk has the name with one.
    EXPECT_EQ(editCommands.back(), "CREATE '" + ts.root() + "/src/it''s new.txt'");
}

TEST_F(TolmarEditFileDialogs, ANameWithASemicolonRunsNoSecondCommand) {
    Open({"one", "two"});
    Command("SELECT ALL");
    Command("DIALOG EXPORT");
    const std::string target = ts.root() + "/src/a;RESET";
    TypeField("File:", target);
    Command("");
    EXPECT_EQ(ts.ReadFile(target).substr(0, 3), "one") << ::testing::PrintToString(Messages());
    // Had the semicolon split the line, RESET would be the last command recorded instead of
    // EXPORT.
    EXPECT_EQ(editCommands.back().substr(0, 7), "EXPORT ");
}

TEST_F(TolmarEditFileDialogs, SaveAsOntoAnExistingFileIsRefused) {
    ts.WriteFile("src/taken.txt", "keep\n");
    const std::string path = Open({"one"}, "src/prog.txt");
    // These variables describe the file being edited; the bare name typed below is then completed
    // with its folder, as the message shows.
    SetDsnVars(s, path);
    Command("DIALOG SAVEAS");
    TypeField("File name:", "taken.txt");
    Command("");
    EXPECT_TRUE(Shown("DLGSAVEAS10:  '" + ts.root() + "/src/taken.txt' already exists."))
        << ::testing::PrintToString(Messages());
    // The old content proves that the refusal came before anything was written.
    EXPECT_EQ(ts.ReadFile(ts.root() + "/src/taken.txt"), "keep\n");
}

TEST_F(TolmarEditFileDialogs, FileOpenTakesABareNameInTheListsFolder) {
    ts.WriteFile("lst/wanted.txt", "inside\n");
    // The file list is opened straight through the session's call table, and the dialog started
    // over it takes its folder from there.
    s->flistCalls.open(s, ts.root() + "/lst", "*.*");
    ASSERT_EQ(DisplayFrameTop(s)->kind, "filelist");
    Command("DIALOG FILEOPEN");
    ASSERT_TRUE(DialogOnTop("FILEOPEN")) << Screen();
    TypeField("File:", "wanted.txt");
    Command("");
    ASSERT_NE(T(), nullptr) << ::testing::PrintToString(Messages());
    EXPECT_EQ(T()->fileSpec, ts.root() + "/lst/wanted.txt");
}

TEST_F(TolmarEditFileDialogs, OverAListOfSeveralFoldersABareNameIsInTheFirst) {
    ts.WriteFile("one/wanted.txt", "first\n");
    ts.WriteFile("two/wanted.txt", "second\n");
    // Element 0 is the number of folders and the paths follow from 1. They have to be set before
    // the list is opened under the name ZMULTILIST, which reads them. Both folders hold a
    // wanted.txt, so taking the wrong one would still open a file and only the path tells them
    // apart.
    VarSet(s, "ZMULT.PATH.0", "2");
    VarSet(s, "ZMULT.PATH.1", ts.root() + "/one");
    VarSet(s, "ZMULT.PATH.2", ts.root() + "/two");
    s->flistCalls.open(s, "ZMULTILIST", "*.*");
    ASSERT_EQ(DisplayFrameTop(s)->kind, "filelist");
    Command("DIALOG FILEOPEN");
    TypeField("File:", "wanted.txt");
    Command("");
    ASSERT_NE(T(), nullptr) << ::testing::PrintToString(Messages());
    EXPECT_EQ(T()->fileSpec, ts.root() + "/one/wanted.txt");
}

TEST_F(TolmarEditFileDialogs, FileOpenRefusesABareNameOverTheMenuAndWildcards) {
    // The primary option menu's frame under the dialog.
    PanelDisplayFramePush(s, "menu", "PRIMEOPT");
    Command("DIALOG FILEOPEN");
    ASSERT_TRUE(DialogOnTop("FILEOPEN")) << Screen();
    TypeField("File:", "wanted.txt");
    Command("");
    EXPECT_TRUE(
        Shown("File name must be fully qualified.\n\nUse  [...]  browse button to get "
              "fully qualified name."))
        << ::testing::PrintToString(Messages());
    EXPECT_TRUE(DialogOnTop("FILEOPEN")) << Screen();
    // This name is a full path, so it gets past the first check and reaches the one for wildcards.
    // It is typed into the same dialog, which stays open after a refusal.
    TypeField("File:", ts.root() + "/a*");
    Command("");
    EXPECT_TRUE(
        Shown("DLGFILEOPEN5:  File name may not have wildcard characters, use option "
              "FILE LIST"))
        << ::testing::PrintToString(Messages());
    EXPECT_TRUE(DialogOnTop("FILEOPEN"));
    EXPECT_EQ(T(), nullptr);
}

TEST_F(TolmarEditFileDialogs, TheBrowseButtonsTakeTheFileChosen) {
    const std::string chosen = ts.WriteFile("pick/chosen file.txt", "picked\n");
    // A remembered folder that is no absolute path starts the chooser at the root.
    VarSet(s, "ZLASTFILEOPENPATH", "a:/old");
    Command("DIALOG FILEOPEN");
    // The chooser's answer has to be in place before the browse command runs, as that command asks
    // for it at once.
    HeadlessSetChoices(chosen.c_str());
    Command("CODFILEOPEN");
    HeadlessSetChoices("");
    // In FILEOPEN the choice opens the file without a further Enter. In COPYL below it only fills
    // the field, and the dialog stays for the line numbers.
    ASSERT_NE(T(), nullptr) << ::testing::PrintToString(Messages());
    EXPECT_EQ(T()->fileSpec, chosen);
    EXPECT_EQ(VarGet(s, "ZLASTFILEOPENPATH"), VarGet(s, "ZDSNPATH"));
    EXPECT_EQ(VarGet(s, "ZLASTFILEOPENFILTERINDEX"), "0");

    Command("DIALOG COPYL");
    HeadlessSetChoices(chosen.c_str());
    Command("CODCOPYL");
    HeadlessSetChoices("");
    EXPECT_TRUE(DialogOnTop("COPYL")) << Screen();
    EXPECT_EQ(VarGet(s, "ZIMPORT.FILESPEC"), chosen);
    EXPECT_NE(Screen().find("chosen file.txt"), std::string::npos) << Screen();
}

TEST_F(TolmarEditFileDialogs, ThePanelsOfTheseDialogsParseWithoutAWord) {
    for (const char* name :
         {"find",     "change",   "helptoc",  "tocfind",   "qrfgpcmd", "qrffpcmd", "qrfepcmd",
          "qrfelcmd", "qrfflcmd", "HelpEdit", "HelpFlist", "HelpIx",   "FileOpen", "Create",
          "Replace",  "export",   "copyl",    "hexin",     "locate",   "Labels"}) {
        EXPECT_NE(PanelDialogDefParse(s, name), nullptr) << name;
        // The messages are not cleared between names, so one faulty panel also makes the names
        // after it fail; the first failure is the one to look at.
        EXPECT_EQ(Messages(), std::vector<std::string>{}) << name;
    }
}

TEST_F(TolmarEditFileDialogs, WithoutATaskTheBlockPanelsAreRefused) {
    const char* cases[][2] = {
        {"DIALOG CREATE", "DLGCREATE5:  No task active, can not launch CREATE dialog"},
        {"DIALOG REPLACE", "DLGREPLACE5:  No task active, can not launch REPLACE dialog"},
        {"DIALOG EXPORT", "DLGCOPYL5:  No task active, can not launch EXPORT dialog"},
        {"DIALOG COPYL", "DLGCOPYL5:  No task active, can not launch COPYL dialog"},
    };
    // No file is opened in this test. The messages pile up over the loop, but the four texts
    // differ, so an earlier one cannot satisfy a later case.
    for (const auto& c : cases) {
        Command(c[0]);
        EXPECT_TRUE(Shown(c[1])) << ::testing::PrintToString(Messages());
        EXPECT_EQ(DisplayFrameTop(s), nullptr);
    }
}

}  // namespace
