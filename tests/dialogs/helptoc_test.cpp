// The help's table of contents and quick references in the Lumira edition: a chosen row opens its
// document at the heading in a second instance (recorded), FIND and RFIND walk the entries, a
// missing choice is refused and the dialog posted again; the rows of the quick references.
#include "core/dialogs/helptoc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/commands/general_commands.h"
#include "core/commands/help_command.h"
#include "core/session/dialogs.h"
#include "core/session/frame.h"
#include "core/session/helptoc.h"
#include "core/session/keycmd.h"
#include "core/session/proccalls.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/files.h"
#include "platform/ui/ui.h"
#include "tests/support/harness.h"

namespace {

// Each entry is the full argument list of one start, so a test can check both that something was
// started and with what.
std::vector<std::vector<std::string>> g_helpStarts;
std::vector<std::string> g_tocRuns;
// What the dialog "runtime" of these tests does when a dialog runs: the variables it sets.
std::function<void(Session*, std::string_view)> g_tocAnswer;

// Plays a dialog answered with OK. The frame is pushed first, as for an open dialog, so that tests
// can see whether the code under test keeps or drops it; the answer then sets the reply variables
// before the caller reads them.
int TocRunStub(Session* s, std::string_view name) {
    g_tocRuns.emplace_back(name);
    DisplayFramePush(s, "dialog", AsciiUpper(name));
    if (g_tocAnswer) g_tocAnswer(s, name);
    return DLG_OK;
}

class HelpTocTest : public ::testing::Test {
   protected:
    // The order of these members matters: the session pointer and the help path are both
    // initialised from the test session, which must exist before them.
    TestSession ts;
    Session* s = ts.session();
    std::string help = ts.root() + "/HELP";

    void SetUp() override {
        g_helpStarts.clear();
        g_tocRuns.clear();
        g_tocAnswer = nullptr;
        s->edition = "Lumira";
        s->programPath = "/opt/vek/bin/LumiraEdition";
        GeneralCommandsInstall(s);
        VarSet(s, "ZPATH.HELP", help);
        VarSet(s, "ZPATH.FILEPROFILES", ts.root() + "/fp");
        ts.WriteFile("fp/TXT.fp", "Bounds=1,255\n");
        auto record = [](const std::vector<std::string>& argv) {
            g_helpStarts.push_back(argv);
            return 0;
        };
        // The same recorder stands in all three places, so a start is caught whichever call is
        // used and no real process runs.
        ProcessCallsSet(s, {record, record, record});
        DialogCalls calls;
        calls.run = TocRunStub;
        DialogCallsSet(s, &calls);
        // Takes away what the setup may have posted, so that the first check in a test sees only
        // its own commands.
        Posted();
    }
    // The command texts posted to the main window since the last call.
    std::vector<std::string> Posted() { return PostedCommands(); }
    // The expected arguments of a second instance: the program itself, the document after -B and
    // the commands to run there after -S.
    std::vector<std::string> Start(const std::string& document, const std::string& commands) {
        return {s->programPath, "-B" + help + "/" + document, "-S" + commands};
    }
    // Chooses row text (number 1) of the dialog with the stem; number 0: nothing chosen.
    void Choose(const std::string& stem, int number, const std::string& text = "") {
        // The values are captured by copy because the answer runs later, when the dialog is opened
        // and the arguments of this call are gone.
        g_tocAnswer = [=](Session* session, std::string_view) {
            VarSet(session, stem + ".List.Reply.0", std::to_string(number));
            VarSet(session, stem + ".List.Reply.1", text);
        };
    }
    // The table of contents' search as its buttons run it: F with the text typed, R.
    void Search(char button, const std::string& text = "") {
        // The button is set directly and the contents dialog itself never runs here; the answer
        // serves the find dialog that F opens. Messages are cleared first, so LastMessage
        // afterwards belongs to this search.
        VarSet(s, "HelpTOC.Popup.Reply", std::string(1, button));
        g_tocAnswer = [=](Session* session, std::string_view) {
            VarSet(session, "TocFind.Find", text);
        };
        ts.ClearMessages();
        HelpTocApply(s);
    }
    // The top row counts from 0 while the list variables count from 1: "Feature Summary" is List.2
    // and has top "1".
    std::string Top() { return VarGet(s, "HelpTOC.List.Top"); }
};

// The row's indent decides the kind of heading: none gives CHAPTER, three blanks TOPIC, six
// SUBTOPIC. The two blanks of "  Odd" fit none of these, so its text is searched without a prefix.
// Trailing blanks are cut, or the quoted text would not match the end of the heading line.
TEST_F(HelpTocTest, AChosenEntryOpensGeneralHelpAtItsHeading) {
    struct Case {
        const char* row;
        const char* heading;
        // A null top leaves the position unchecked for that row.
        const char* top;
    };
    const Case cases[] = {
        {"   Feature Summary", "TOPIC: Feature Summary", "1"},
        {"Introduction", "CHAPTER: Introduction", "0"},
        {"      Hex Strings                         ", "SUBTOPIC: Hex Strings", nullptr},
        {"  Odd", "Odd", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        Choose("HelpTOC", 1, c.row);
        g_helpStarts.clear();
        ts.Run("HELP DIALOG HELPTOC");
        EXPECT_EQ(g_helpStarts, (std::vector<std::vector<std::string>>{
                                    Start("general.help", std::string("FIND EOL \"") + c.heading +
                                                              "\";.A;locate .A;up 1;reset")}));
        if (c.top) {
            EXPECT_EQ(Top(), c.top);
        }
        EXPECT_TRUE(ts.Messages().empty()) << ts.LastMessage();
        // The dialog's frame stays, and is shown again as the start's frame goes.
        ASSERT_NE(DisplayFrameTop(s), nullptr);
        EXPECT_EQ(DisplayFrameTop(s)->name, "HELPTOC");
        EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG HELPTOC"});
        // The stub pushes a new frame for each case, so the one that stayed has to go before the
        // next.
        DisplayFrameDrop(s);
    }
    EXPECT_EQ(VarGet(s, "HelpTOC.List.0"), "202");
    EXPECT_EQ(VarGet(s, "HelpTOC.List.1").rfind("Introduction ", 0), 0u);
    EXPECT_EQ(VarGet(s, "HelpTOC.List.2").rfind("   Feature Summary ", 0), 0u);
    // The entry of 44 characters loses the seven of "TOPIC: " and gains three blanks of indent,
    // which makes a row of 40.
    EXPECT_EQ(VarGet(s, "HelpTOC.List.2").size(), 44u - 7u + 3u);
}

TEST_F(HelpTocTest, TheStandInBoxAnsweredOkOpensThePresetRow) {
    // Without dialog calls the built-in box takes over. It sets no reply variables, so the chosen
    // row has to be in them beforehand, and its text is what appears among the messages. The stub
    // does not run, so no frame is left.
    DialogCallsSet(s, nullptr);
    ts.SetAnswers("OK");
    VarSet(s, "HelpTOC.List.Reply.0", "1");
    VarSet(s, "HelpTOC.List.Reply.1", "   Feature Summary");
    ts.Run("DIALOG HELPTOC");
    EXPECT_EQ(g_helpStarts,
              (std::vector<std::vector<std::string>>{Start(
                  "general.help", "FIND EOL \"TOPIC: Feature Summary\";.A;locate .A;up 1;reset")}));
    EXPECT_EQ(Top(), "1");
    EXPECT_EQ(ts.Messages(), std::vector<std::string>{"DIALOG HELPTOC"});
    EXPECT_EQ(DisplayFrameTop(s), nullptr);
}

// A reply count of 0 means no row. The frame is dropped and the dialog posted again, so the user
// gets the list back after the message, and nothing is started.
TEST_F(HelpTocTest, NoRowChosenIsRefusedAndTheContentsPostedAgain) {
    Choose("HelpTOC", 0);
    DialogOpen(s, "HELPTOC");
    EXPECT_EQ(ts.LastMessage(), "HELP45:  Must select one item before applying operation.");
    EXPECT_TRUE(g_helpStarts.empty());
    EXPECT_EQ(DisplayFrameTop(s), nullptr);
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG HELPTOC"});
}

TEST_F(HelpTocTest, FindAndRFindWalkTheEntriesAndWrapAtTheEnd) {
    // "topic" occurs in the heading prefix and not in the words "Feature Summary", so the search
    // covers the table's entries with their prefix, not the rows as shown, and ignores case. Entry
    // 0 is a CHAPTER and is passed over.
    Search('F', "topic");
    EXPECT_EQ(Top(), "1");
    EXPECT_EQ(g_tocRuns, std::vector<std::string>{"tocfind"});
    EXPECT_EQ(DisplayFrameTop(s), nullptr);  // the find dialog left
    Search('R');
    EXPECT_EQ(Top(), "2");

    // "Introduction" is the first chapter and a topic of the dialog language.
    Search('F', "introduction");
    EXPECT_EQ(Top(), "0");
    Search('R');
    const std::string second = Top();
    EXPECT_GT(std::stoi(second), 100);
    EXPECT_EQ(HelpTocTable[std::stoi(second)].rfind("TOPIC: Introduction ", 0), 0u) << second;
    Posted();
    // No third match exists, so this RFIND only reports the end and leaves the top row alone. The
    // search remembers that, and the next RFIND starts again from the top and finds entry 0.
    Search('R');
    EXPECT_EQ(ts.LastMessage(),
              "HELP20:  RFIND at end of Table of Contents, press RFIND again to resume search at "
              "top.");
    EXPECT_EQ(Top(), second);
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG HELPTOC"});
    Search('R');
    EXPECT_EQ(Top(), "0");
    EXPECT_TRUE(ts.Messages().empty()) << ts.LastMessage();

    Search('F', "no such words");
    EXPECT_EQ(ts.LastMessage(), "HELP25:  Table of Contents, string 'NO SUCH WORDS' not found.");
    Search('F', "");
    EXPECT_EQ(ts.LastMessage(), "HELP35:  Table of Contents, FIND command requires string.");
    // Earlier searches leave their text in the session; clearing it brings back the state before a
    // first FIND.
    s->help.tocFindText.clear();
    Search('R');
    EXPECT_EQ(ts.LastMessage(), "HELP30:  Table of Contents, RFIND requires previous FIND.");
    EXPECT_TRUE(g_helpStarts.empty());
}

// Rows such as "Browse" and "Xclude" lead to the topic of their letter, B and X, while "Restore"
// and "CutX" lead to a topic of the full name. The line of equal signs only divides the list:
// choosing it starts nothing and drops the frame, but the list is still posted again.
TEST_F(HelpTocTest, FileListLineCommandsOpenTheirLetterOrWholeTopic) {
    struct Case {
        const char* row;
        const char* topic;  // null: nothing opens, the list is posted again
    };
    const Case cases[] = {
        {"Browse", "B"},  {"Restore", "Restore"}, {"Introduction", "Introduction"},
        {"CutX", "CutX"}, {"Xclude", "X"},        {"=======", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        Choose("QrfFLcmd", 1, c.row);
        g_helpStarts.clear();
        ts.Run("DIALOG QRFFLCMD");
        if (c.topic) {
            EXPECT_EQ(g_helpStarts,
                      (std::vector<std::vector<std::string>>{
                          Start("LcmdFlist.help", std::string("FIND EOL \"TOPIC: ") + c.topic +
                                                      "\";.A;locate .A;up 1;reset;cursor")}));
            DisplayFrameDrop(s);
        } else {
            EXPECT_TRUE(g_helpStarts.empty());
            EXPECT_EQ(DisplayFrameTop(s), nullptr);
        }
        EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG QRFFLCMD"});
    }
    EXPECT_EQ(VarGet(s, "QrfFLcmd.List.0"), "21");
    EXPECT_EQ(VarGet(s, "QrfFLcmd.List.18"), "=======");
}

TEST_F(HelpTocTest, EachQuickReferenceRefusesAMissingChoiceByItsOwnId) {
    const std::pair<const char*, const char*> cases[] = {
        {"QRFGPCMD", "HELP70"}, {"QRFEPCMD", "HELP55"}, {"QRFFPCMD", "HELP65"},
        {"QRFELCMD", "HELP50"}, {"QRFFLCMD", "HELP60"},
    };
    for (const auto& [dialog, id] : cases) {
        SCOPED_TRACE(dialog);
        // The stem takes the two letters that differ from the dialog's name: QRFGPCMD has G and P
        // at positions 3 and 4, which gives "QrfGPcmd".
        const std::string stem = std::string("Qrf") + dialog[3] + dialog[4] + "cmd";
        Choose(stem, 0);
        ts.ClearMessages();
        ts.Run(std::string("HELP DIALOG ") + dialog);
        EXPECT_EQ(ts.LastMessage(),
                  std::string(id) + ":  Must select one item before applying operation.");
        EXPECT_EQ(DisplayFrameTop(s), nullptr);
        EXPECT_EQ(Posted(), std::vector<std::string>{std::string("DIALOG ") + dialog});
    }
    EXPECT_TRUE(g_helpStarts.empty());
}

// The general list is compared whole and in order, so adding or removing one of its verbs means
// changing it here. The edit list is checked by its start, where the signs come before the words,
// and by the verbs it must leave out.
TEST_F(HelpTocTest, PrimaryCommandRowsComeFromTheFlaggedVerbs) {
    const std::vector<std::string> general = {
        "Introduction", "BACKUP",  "BROWSE",  "CANCEL", "COMPARE",   "COMPAREDIR",
        "DIALOGTEST",   "EDIT",    "END",     "EXIT",   "FILEHEAD",  "FILEPARTITION",
        "FILESCAN",     "FONTSET", "HELP",    "KEY",    "OPEN",      "PFSHOW",
        "RETRIEVE",     "RETURN",  "SETNAME", "SPLIT",  "SWAP",      "SWAPBACK",
        "SYSTEM",       "USERCMD", "VIEW",    "WINDOW", "WINDOWSAVE"};
    EXPECT_EQ(QrfRows(s, "QRFGPCMD"), general);
    const std::vector<std::string> edit = QrfRows(s, "QRFEPCMD");
    // Stops the test on a short list, since the next check reads five rows from its start.
    ASSERT_GT(edit.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(edit.begin(), edit.begin() + 5),
              (std::vector<std::string>{"Introduction", ".", ":", "&", "BOTTOM"}));
    for (const char* absent : {"DECRYPT", "ENCRYPT", "HELP", "TABS"})
        EXPECT_EQ(std::find(edit.begin(), edit.end(), absent), edit.end()) << absent;
    const std::vector<std::string> flist = QrfRows(s, "QRFFPCMD");
    for (const char* absent : {"HELP", "SAVEPROJ", "SEARCH"})
        EXPECT_EQ(std::find(flist.begin(), flist.end(), absent), flist.end()) << absent;
    EXPECT_EQ(QrfRows(s, "QRFELCMD").size(), 50u);

    // A row of a quick reference opens the document of its own kind, and its commands end in
    // "cursor", unlike those of the table of contents.
    Choose("QrfEPcmd", 1, "FIND");
    ts.Run("HELP DIALOG QRFEPCMD");
    EXPECT_EQ(g_helpStarts,
              (std::vector<std::vector<std::string>>{Start(
                  "PcmdEdit.help", "FIND EOL \"TOPIC: FIND\";.A;locate .A;up 1;reset;cursor")}));
    EXPECT_EQ(VarGet(s, "QrfEPcmd.Popup.Reply"), "");
}

}  // namespace
