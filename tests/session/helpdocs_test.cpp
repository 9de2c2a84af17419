// The help documents that ship in the install folder's Help: the headings the table of contents
// and the quick references jump to are there, in order, and each is the first line a FIND EOL of
// it reaches; every document is plain text an 80-column screen shows whole, and opens in browse
// without a message.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/commands/general_commands.h"
#include "core/edit/task.h"
#include "core/edit/tasklife.h"
#include "core/session/cmdtables.h"
#include "core/session/helptoc.h"
#include "core/session/session.h"
#include "core/session/tasklist.h"
#include "core/session/var.h"
#include "tests/support/harness.h"

namespace {

// VEK_BIN_DIR has to be defined by the build. The install folder is found relative to it, so the
// documents are read from the share folder beside the program folder. kHelp is built from this
// string and must stay below it.
const std::string kInstall = std::string(VEK_BIN_DIR) + "/../share/vek/Lumira";
const std::string kHelp = kInstall + "/Help";

// The cast to unsigned char is needed because toupper is undefined for negative values, which a
// plain char above 0x7f can have.
std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Binary mode keeps the bytes as stored. A file that cannot be opened yields an empty string and
// no error, so callers check for that themselves.
std::string ReadDoc(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// getline removes the newline, and a newline at the end of the file adds no extra empty line. A
// missing document gives an empty vector.
std::vector<std::string> DocLines(const std::string& name) {
    std::string bytes = ReadDoc(kHelp + "/" + name);
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Where the second instance's FIND EOL "<heading>" lands from the top: the first line that ends
// with the heading, case-blind; -1 when none does.
int FindEol(const std::vector<std::string>& lines, const std::string& heading) {
    std::string want = Upper(heading);
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string line = Upper(lines[i]);
        // The size test comes first because the subtraction below it is unsigned and would wrap
        // for a line shorter than the heading.
        if (line.size() >= want.size() &&
            line.compare(line.size() - want.size(), want.size(), want) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

// Every heading is found where the jump lands, on a line of its own.
void ExpectTopics(const std::string& doc, const std::vector<std::string>& headings, bool inOrder) {
    std::vector<std::string> lines = DocLines(doc);
    // A failed ASSERT returns from this helper only; the calling test goes on with its next
    // document.
    ASSERT_FALSE(lines.empty()) << doc;
    int last = -1;
    for (const std::string& heading : headings) {
        int at = FindEol(lines, heading);
        // This must be an ASSERT: with -1 the next line would index outside the vector.
        ASSERT_GE(at, 0) << doc << ": no line ends with " << heading;
        // The search matches line ends, so "TOPIC: X" also matches a line "SUBTOPIC: X" that
        // stands earlier. Comparing the whole line catches that, as well as a difference in letter
        // case.
        EXPECT_EQ(lines[at], heading) << doc << ": the jump lands on another line";
        if (inOrder) {
            // The position must strictly grow, so a heading listed twice fails here too.
            EXPECT_GT(at, last) << doc << ": " << heading << " out of order";
        }
        last = at;
    }
}

// Cuts trailing blanks only: for "ab  " the last non-blank is at 1 and two characters are kept.
// Text that is all blanks gives npos, which is turned into length 0.
std::string Trimmed(std::string_view text) {
    size_t end = text.find_last_not_of(' ');
    return std::string(text.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

TEST(HelpDocs, EveryContentsEntryIsAHeadingOfTheGeneralDocumentInOrder) {
    std::vector<std::string> headings;
    // Table entries are padded with blanks to a fixed width, while the document's headings are
    // not, so each is trimmed before the search.
    for (int i = 0; i < kHelpTocEntries; ++i) headings.push_back(Trimmed(HelpTocTable[i]));
    ExpectTopics("general.help", headings, true);
}

// The rows of a quick reference of primary commands: the flagged verbs of the table, in order.
std::vector<std::string> Flagged(const PrimaryCommandEntry* table) {
    std::vector<std::string> rows;
    // An entry with an empty verb ends the table. The loop has no other limit, so a table without
    // one would be read past its end.
    for (int i = 0; table[i].verb[0]; ++i)
        if (table[i].quickRef) rows.push_back(std::string("TOPIC: ") + table[i].verb);
    return rows;
}

TEST(HelpDocs, EveryPrimaryCommandQuickReferenceRowHasItsTopic) {
    for (const char* edition : {"Lumira", "Tolmar"}) {
        SCOPED_TRACE(edition);
        TestSession ts;
        // The edition is set before the tables are fetched, so each pass asks for the tables with
        // its own edition in place.
        ts.session()->edition = edition;
        // These rows do not come from the command table, so they are listed by hand ahead of the
        // flagged verbs.
        std::vector<std::string> edit = {"TOPIC: Introduction", "TOPIC: .", "TOPIC: :", "TOPIC: &"};
        for (const std::string& row : Flagged(CommandTableGet(ts.session(), CMDTABLE_EDIT)))
            edit.push_back(row);
        ExpectTopics("PcmdEdit.help", edit, false);
        std::vector<std::string> flist = {"TOPIC: Introduction"};
        for (const std::string& row : Flagged(CommandTableGet(ts.session(), CMDTABLE_FILELIST)))
            flist.push_back(row);
        ExpectTopics("PcmdFlist.help", flist, false);
        std::vector<std::string> general = {"TOPIC: Introduction"};
        for (const std::string& row : Flagged(CommandTableGet(ts.session(), CMDTABLE_GENERAL)))
            general.push_back(row);
        ExpectTopics("PcmdGen.help", general, false);
    }
}

// HELP <verb> opens the document of the table that holds the verb, flagged or not.
TEST(HelpDocs, EveryVerbOfEveryTableHasATopicInItsTablesDocument) {
    for (const char* edition : {"Lumira", "Tolmar"}) {
        SCOPED_TRACE(edition);
        TestSession ts;
        ts.session()->edition = edition;
        const std::pair<CommandTableKind, const char*> kDocs[] = {
            {CMDTABLE_EDIT, "PcmdEdit.help"},
            {CMDTABLE_FILELIST, "PcmdFlist.help"},
            {CMDTABLE_GENERAL, "PcmdGen.help"}};
        for (const auto& [kind, doc] : kDocs) {
            const PrimaryCommandEntry* table = CommandTableGet(ts.session(), kind);
            std::vector<std::string> topics;
            // Unlike Flagged, this takes the verbs without looking at quickRef, so a verb left out
            // of the quick reference still needs its topic.
            for (int i = 0; table[i].verb[0]; ++i)
                topics.push_back(std::string("TOPIC: ") + table[i].verb);
            ExpectTopics(doc, topics, false);
        }
    }
}

TEST(HelpDocs, EveryLineCommandQuickReferenceRowHasItsTopicInOrder) {
    std::vector<std::string> edit;
    for (std::string_view row : QrfEditLcmdList) edit.push_back("TOPIC: " + std::string(row));
    ExpectTopics("LcmdEdit.help", edit, true);
    // A file-list row opens the topic of its line-command letter, but for the five named ones;
    // the separator opens nothing.
    std::vector<std::string> flist;
    for (std::string_view row : QrfFlistLcmdList) {
        // The empty test guards row[0], and a leading '=' identifies the separator row.
        if (row.empty() || row[0] == '=') continue;
        // Other rows shrink to their first character, while a row such as "Restore" is searched
        // for whole. Two rows that shrink to the same letter would fail the strict order check in
        // ExpectTopics.
        bool whole = row == "Introduction" || row == "CutX" || row == "CopyX" || row == "PasteX" ||
                     row == "Restore";
        flist.push_back("TOPIC: " + std::string(whole ? row : row.substr(0, 1)));
    }
    ExpectTopics("LcmdFlist.help", flist, true);
}

// A directory iterator has no defined order, so the names are sorted to give the same sequence on
// each run. The iterator throws if the Help folder does not exist.
std::vector<std::string> Documents() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kHelp))
        if (entry.path().extension() == ".help") names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(HelpDocs, TheDocumentsTheHelpOpensAreInstalled) {
    std::vector<std::string> names = Documents();
    for (const char* name :
         {"general.help", "faq.help", "license.help", "readme_.help", "ctags_.help",
          "PcmdEdit.help", "PcmdFlist.help", "PcmdGen.help", "LcmdEdit.help", "LcmdFlist.help"})
        EXPECT_TRUE(std::find(names.begin(), names.end(), name) != names.end()) << name;
}

TEST(HelpDocs, EveryDocumentIsPlainTextOfAtMost78Columns) {
    std::vector<std::string> names = Documents();
    // An empty folder must fail here, or the loop would pass without checking a document.
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        std::string bytes = ReadDoc(kHelp + "/" + name);
        ASSERT_FALSE(bytes.empty()) << name;
        // More than tidiness: the width is compared only when a newline is met, so a last line
        // without one would escape the limit.
        EXPECT_EQ(bytes.back(), '\n') << name;
        int row = 1;
        size_t width = 0;
        for (char c : bytes) {
            if (c == '\n') {
                EXPECT_LE(width, 78u) << name << " line " << row;
                ++row;
                width = 0;
                continue;
            }
            // Counting bytes equals counting columns because the check below admits printable
            // ASCII only. Tabs and carriage returns fail it as well.
            ++width;
            unsigned char u = static_cast<unsigned char>(c);
            EXPECT_TRUE(u >= 0x20 && u < 0x7f) << name << " line " << row << ": byte " << int(u);
        }
    }
}

TEST(HelpDocs, EveryDocumentOpensInBrowseWithoutAMessage) {
    for (const std::string& name : Documents()) {
        SCOPED_TRACE(name);
        // A new session for each document, so a message or task from one cannot affect the result
        // of the next.
        TestSession ts;
        Session* s = ts.session();
        s->edition = "Lumira";
        s->installFolder = kInstall;
        GeneralCommandsInstall(s);
        VarSet(s, "ZPATH.FILEPROFILES", kInstall + "/Profiles");
        // Gives the edit settings a screen size of 24 by 80 before the document is opened.
        s->edit.rows = 24;
        s->edit.columns = 80;
        ts.Run("BROWSE '" + kHelp + "/" + name + "'");
        EXPECT_EQ(ts.Messages(), std::vector<std::string>{});
        // BROWSE must leave a current task in mode 'B'. The loop at the end relies on TaskDestroy
        // taking a task out of the session, since it stops when there is no current task.
        Task* t = SessionGetCurrentTask(s);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->mode, 'B');
        while (Task* open = SessionGetCurrentTask(s)) TaskDestroy(open);
    }
}

}  // namespace
