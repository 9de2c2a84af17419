// The Tolmar help panels: S beside a quick-reference or contents row starts a second instance
// (recorded) at the row's heading, another letter is refused and starts nothing, and the list is
// shown again; the contents' FIND and RFIND walk the table and say when they have nothing to do
// or ran off its end; a program that cannot start is reported after the profile was written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/commands/help_command.h"
#include "core/session/helptoc.h"
#include "core/session/keycmd.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/files.h"
#include "tests/panel/shipped_dialogs_fixture.h"

namespace {

using Starts = std::vector<std::vector<std::string>>;

class TolmarHelpPanels : public ShippedDialogs {
   protected:
    std::string help;
    void SetUp() override {
        ShippedDialogs::SetUp();
        help = ts.root() + "/HELP";
        s->programPath = "/opt/vek/bin/TolmarEdition";
        VarSet(s, "ZPATH.HELP", help);
    }
    // The arguments a start is expected to carry: the program itself, the document after -B, and
    // after -S the commands to run, parted by semicolons. Tests compare the complete list, so an
    // extra or reordered argument fails too.
    std::vector<std::string> Start(const std::string& document, const std::string& commands) {
        return {s->programPath, "-B" + help + "/" + document, "-S" + commands};
    }
    // A text found in exactly two entries of the table of contents: it and their indexes.
    static std::string TwiceFound(int* first, int* second) {
        // Looks for a piece of six characters taken from the table itself, so FIND and RFIND can
        // be tested without fixing the wording of the contents. The first piece that fits is
        // returned.
        for (int i = 0; i < kHelpTocEntries; ++i) {
            const std::string entry = AsciiUpper(HelpTocTable[i]);
            const size_t blank = entry.find(' ');
            // The search starts after the entry's first word. An entry without a blank gives npos,
            // and npos + 1 wraps round to 0, so it is searched from its start.
            for (size_t at = blank + 1; at + 6 <= entry.size(); ++at) {
                const std::string text = entry.substr(at, 6);
                if (text.find(' ') != std::string::npos) continue;
                std::vector<int> hits;
                for (int j = 0; j < kHelpTocEntries; ++j)
                    if (AsciiUpper(HelpTocTable[j]).find(text) != std::string::npos)
                        hits.push_back(j);
                // Entry 0 is passed over as a first hit: the list can stand at top 0 without any
                // search, so such a hit would not show that FIND moved it. Hits count entries, not
                // places within one.
                if (hits.size() == 2 && hits[0] > 0) {
                    *first = hits[0];
                    *second = hits[1];
                    return text;
                }
            }
        }
        return "";
    }
};

TEST_F(TolmarHelpPanels, SBesideAFileListLineCommandOpensItsTopic) {
    Command("DIALOG QRFFLCMD");
    ASSERT_TRUE(DialogOnTop("QRFFLCMD")) << Screen();
    LineCommand("Browse", "s");
    Command("");
    // The heading looked for need not be the row's name: Browse leads to TOPIC: B, while Restore
    // below leads to TOPIC: Restore.
    EXPECT_EQ(starts,
              (Starts{Start("LcmdFlist.help",
                            "FIND EOL \"TOPIC: B\";.help;locate .help;up 1;reset;cursor")}));
    EXPECT_TRUE(DialogOnTop("QRFFLCMD")) << Screen();

    // Starts add up over a test, so the first is dropped before the second is compared.
    starts.clear();
    LineCommand("Restore", "S");
    Command("");
    EXPECT_EQ(starts, (Starts{Start("LcmdFlist.help",
                                    "FIND EOL \"TOPIC: Restore\";.help;locate .help;up 1;reset;"
                                    "cursor")}));
}

TEST_F(TolmarHelpPanels, AnotherLineCommandIsRefusedAndStartsNothing) {
    Command("DIALOG QRFELCMD");
    ASSERT_TRUE(DialogOnTop("QRFELCMD")) << Screen();
    LineCommand("Introduction", "x");
    Command("");
    EXPECT_TRUE(Shown("HELP40:  'X' line command not supported in this list"))
        << ::testing::PrintToString(Messages());
    EXPECT_EQ(starts, Starts{});
    EXPECT_TRUE(DialogOnTop("QRFELCMD")) << Screen();
    // The refused letter is gone from its field when the list is shown again.
    EXPECT_EQ(VarGet(s, "ZLISTLCMD.1"), "");
}

TEST_F(TolmarHelpPanels, SBesideAContentsRowOpensGeneralHelpAtItsHeading) {
    Command("DIALOG HELPTOC");
    ASSERT_TRUE(DialogOnTop("HELPTOC")) << Screen();
    const std::string chapter = VarGet(s, "HelpTOC.List.1");
    // The row may be padded with blanks at the end, and the heading is looked for without them.
    const std::string title = chapter.substr(0, chapter.find_last_not_of(' ') + 1);
    LineCommand(title, "s");
    Command("");
    EXPECT_EQ(starts, (Starts{Start("general.help", "FIND EOL \"CHAPTER: " + title +
                                                        "\";.help;locate .help;up 1;reset")}));
    EXPECT_TRUE(DialogOnTop("HELPTOC"));
    // The top counts from 0, so choosing List.1 gives 0; in the next test List.2 gives 1.
    EXPECT_EQ(VarGet(s, "HelpTOC.List.Top"), "0");
}

TEST_F(TolmarHelpPanels, TwoContentsRowsStartTwoAndTheFirstComesOnTop) {
    Command("DIALOG HELPTOC");
    const std::string second = VarGet(s, "HelpTOC.List.2");
    const std::string third = VarGet(s, "HelpTOC.List.3");
    const std::string topic = second.substr(0, second.find_last_not_of(' ') + 1);
    const std::string next = third.substr(0, third.find_last_not_of(' ') + 1);
    // Leading blanks are cut as well, to name the row by its text alone. Both letters are typed
    // before the one Enter, which must start two programs.
    LineCommand(topic.substr(topic.find_first_not_of(' ')), "s");
    LineCommand(next.substr(next.find_first_not_of(' ')), "s");
    Command("");
    ASSERT_EQ(starts.size(), 2u) << ::testing::PrintToString(Messages());
    EXPECT_EQ(VarGet(s, "HelpTOC.List.Top"), "1");
    EXPECT_TRUE(DialogOnTop("HELPTOC"));

    starts.clear();
    LineCommand(next.substr(next.find_first_not_of(' ')), "d");
    Command("");
    EXPECT_TRUE(Shown("HELP15:  'D' line command not supported in this list"))
        << ::testing::PrintToString(Messages());
    EXPECT_EQ(starts, Starts{});
}

TEST_F(TolmarHelpPanels, FindAndRfindWalkTheContents) {
    // Tried before any FIND, so no text is remembered yet.
    Command("HELPTOCRFIND");
    EXPECT_TRUE(Shown("HELP30:  Table of Contents, RFIND requires previous FIND."))
        << ::testing::PrintToString(Messages());

    Command("DIALOG HELPTOC");
    Command("DIALOG TOCFIND");
    ASSERT_TRUE(DialogOnTop("TOCFIND")) << Screen();
    Command("");
    EXPECT_TRUE(Shown("HELP35:  Table of Contents, FIND command requires string."))
        << ::testing::PrintToString(Messages());
    EXPECT_TRUE(DialogOnTop("HELPTOC")) << Screen();

    int first = 0, second = 0;
    const std::string text = TwiceFound(&first, &second);
    ASSERT_FALSE(text.empty());
    Command("DIALOG TOCFIND");
    TypeField("Find:", text);
    Command("");
    EXPECT_TRUE(DialogOnTop("HELPTOC")) << Screen();
    // With hits at entries 4 and 9, say, the top goes to 4, then to 9; the third search only
    // reports the end, and the fourth starts over and finds 4 again.
    EXPECT_EQ(VarGet(s, "HelpTOC.List.Top"), std::to_string(first));
    Command("HELPTOCRFIND");
    EXPECT_EQ(VarGet(s, "HelpTOC.List.Top"), std::to_string(second));
    ts.ClearMessages();
    Command("HELPTOCRFIND");
    EXPECT_TRUE(
        Shown("HELP20:  RFIND at end of Table of Contents, press RFIND again to resume "
              "search at top."))
        << ::testing::PrintToString(Messages());
    Command("HELPTOCRFIND");
    EXPECT_EQ(VarGet(s, "HelpTOC.List.Top"), std::to_string(first));
    EXPECT_TRUE(DialogOnTop("HELPTOC")) << Screen();
}

TEST_F(TolmarHelpPanels, AProgramThatCannotStartIsReportedAfterTheProfileWasWritten) {
    // The recorded start now reports failure. The profile file must exist all the same, since the
    // write comes before the start and is not undone.
    startResult = -1;
    s->profileLoaded = true;
    Command("DIALOG QRFEPCMD");
    LineCommand("Introduction", "s");
    Command("");
    EXPECT_TRUE(Shown("HELP45:  Unable to start new VEK process to browse HELP document."))
        << ::testing::PrintToString(Messages());
    EXPECT_TRUE(OsExists(UserFolderPath(s, "System") + "/VEKRQ.prf"));
    EXPECT_TRUE(DialogOnTop("QRFEPCMD"));
}

TEST_F(TolmarHelpPanels, HelpEditClosesOnEnterAndComesBackUnderItsLists) {
    Open({"one"});
    Command("DIALOG HELPEDIT");
    ASSERT_TRUE(DialogOnTop("HELPEDIT")) << Screen();
    Command("");
    EXPECT_FALSE(DialogOnTop("HELPEDIT"));
    Command("DIALOG HELPEDIT");
    // Opened over HELPEDIT, which must stay beneath it so that CANCEL uncovers it; Enter, by
    // contrast, closes HELPEDIT itself.
    Command("DIALOG QRFELCMD");
    EXPECT_TRUE(DialogOnTop("QRFELCMD")) << Screen();
    Command("CANCEL");
    EXPECT_TRUE(DialogOnTop("HELPEDIT")) << Screen();
}

TEST_F(TolmarHelpPanels, ATopicHoldingQuotesAndSemicolonsStaysOneString) {
    QrfHelpOpen(s, "PcmdGen", "a;b");
    QrfHelpOpen(s, "PcmdGen", "a\";b");
    QrfHelpOpen(s, "PcmdGen", "a'\";b");
    const std::string tail = ";.help;locate .help;up 1;reset;cursor";
    // A semicolon parts the commands after -S, so the topic must be quoted. Double quotes serve
    // for a;b, and a double quote inside switches to single quotes. With both kinds inside, the
    // complete text, TOPIC: included, goes as hex, where a'";b is 6127223B62.
    EXPECT_EQ(starts,
              (Starts{Start("PcmdGen.help", "FIND EOL \"TOPIC: a;b\"" + tail),
                      Start("PcmdGen.help", "FIND EOL 'TOPIC: a\";b'" + tail),
                      Start("PcmdGen.help", "FIND EOL x'544F5049433A206127223B62'" + tail)}));
}

TEST_F(TolmarHelpPanels, HelpIxListsTheDocumentsHoldingTheText) {
    s->installFolder = ts.root() + "/inst";
    ts.WriteFile("inst/Help/one.help", "nothing here\n");
    // Only this file holds the text, which has a semicolon and a double quote in it: the search
    // must keep it as one string to find it.
    ts.WriteFile("inst/Help/two.help", "the needle; \"quoted\" here\n");
    Command("DIALOG HELPIX");
    ASSERT_TRUE(DialogOnTop("HELPIX")) << Screen();
    Command("");
    EXPECT_TRUE(Shown("DLGHELPIX10:  Specify text to look for."))
        << ::testing::PrintToString(Messages());
    ASSERT_TRUE(DialogOnTop("HELPIX")) << Screen();

    TypeField("Look for:", "needle; \"quoted");
    Command("");
    ASSERT_NE(DisplayFrameTop(s), nullptr);
    EXPECT_EQ(DisplayFrameTop(s)->kind, "filelist") << ::testing::PrintToString(Messages());
    EXPECT_NE(Screen().find("two.help"), std::string::npos) << Screen();
    EXPECT_EQ(Screen().find("one.help"), std::string::npos) << Screen();
    EXPECT_TRUE(
        Shown("DLGHELPIX5:  \n\n1) Use 'B' line command to browse HELP file.\n\n2) Use F5 "
              "to position to found text.\n\n3) Use F3 to exit HELP file or File List.\n"))
        << ::testing::PrintToString(Messages());
    // Ending the list (its FIND's filter level first) shows the dialog below it again.
    Command("END");
    Command("END");
    EXPECT_TRUE(DialogOnTop("HELPIX")) << Screen();
}

}  // namespace
