// File compare: fixture files in, report lines or messages out; the byte compare of whole files;
// and the longest-run search checked against a plain recursive search on many small files.
#include "core/files/filecompare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/session/frontend.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "tests/support/harness.h"

namespace {

// Runs the line compare on small files and checks its report or message, sets it against a simple
// reference search, and then checks the byte compare. Compare writes both texts to disk and runs
// FileCompare, which leaves its report in the temp folder, where Body cuts out the part with the
// differences. Options travel through the ZCOMP variables, so a test sets them before it compares.
// Reference builds the same body from the same lines, and the two must agree word for word.
std::vector<std::string> FileLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The last line gets a line end too, so {"a", ""} becomes two records, and an empty list becomes
// an empty file.
std::string JoinedLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

class FileCompareTest : public ::testing::Test {
   protected:
    TestSession ts;
    Session* s() { return ts.session(); }
    // Initialised from ts, so it has to stay declared after it: members are set up in the order of
    // their declaration.
    std::string temp = ts.root() + "/tmp";

    void SetUp() override {
        // Writing a file is what makes the tmp folder exist. Without the folder the compare gives
        // FILECOMP30 and there is no report to read.
        ts.WriteFile("tmp/.keep", "");
        VarSet(s(), "ZPATH.TEMP", temp);
        // This has to be at least the end column passed to Compare, otherwise the compare is
        // refused with FILECOMP5. 256 covers the default of 80; wider tests raise it.
        VarSet(s(), "ZCOMP.MAXRECLEN", "256");
        VarSet(s(), "ZCOMP.TERMINATORS", "TRUE");
        VarSet(s(), "ZCOMP.MODE", "Full");
        ts.ClearMessages();
    }
    // Compares the two texts as files old.txt and new.txt; the rc.
    int Compare(const std::string& oldText, const std::string& newText, int start = 1,
                int end = 80) {
        // The return code is 0 for matching and for differing files alike. It tells that the
        // compare ran; the outcome is in the report or message.
        return FileCompare(s(), ts.WriteFile("old.txt", oldText), ts.WriteFile("new.txt", newText),
                           start, end);
    }
    // Tests take an empty text to mean that no report was written.
    std::string Report() { return ts.ReadFile(temp + "/VEKcompare.txt"); }
    // The report's lines between "Old file:" and the dashes of its end.
    std::vector<std::string> Body() {
        std::vector<std::string> all = FileLines(Report());
        auto from = std::find_if(all.begin(), all.end(),
                                 [](const std::string& l) { return l.rfind("Old file:", 0) == 0; });
        // The search wants exactly 13 dashes, the rule around "End of Report". The rules around
        // the title have 12 and do not match.
        auto to = std::find(all.begin(), all.end(), "-------------");
        // A missing or cut-off report gives an empty body, which then fails against the expected
        // lines.
        if (from == all.end() || to == all.end() || to < from + 2) return {};
        // Skips the "Old file:" line and the blank line after it. The blank line before the
        // closing dashes stays, which is why expected bodies end with an empty string.
        return {from + 2, to};
    }
};

TEST_F(FileCompareTest, FullReportLineForLine) {
    s()->edition = "Lumira";
    std::string oldPath = ts.WriteFile("old.txt", "A\nB\nC\nD\n");
    std::string newPath = ts.WriteFile("new.txt", "A\nX\nC\nD\n");
    ASSERT_EQ(FileCompare(s(), oldPath, newPath, 1, 80), 0);
    // Changed lines carry the number they have in their own file, so B and X are both 000002, and
    // the text has an opening quote but no closing one. A, C and D are the 3 matched lines.
    EXPECT_EQ(Report(),
              "------------\nFile Compare\n------------\n\n"
              "Report:   Full\n\n"
              "Options:  Charset=ASCII,\n"
              "          RecordTerminators(ON),\n"
              "          IgnoreWhitespace(OFF),\n"
              "          IgnoreEmptyLines(OFF),\n"
              "          IgnoreCase(OFF)\n\n"
              "Columns:  1 through 80\n\n"
              "New file: " +
                  newPath + "\nOld file: " + oldPath +
                  "\n\n"
                  "D 000002 'B\n\n"
                  "I 000002 'X\n\n"
                  "Summary:  1 lines deleted,  1 lines inserted,  3 lines matched\n\n"
                  "-------------\nEnd of Report\n-------------\n");
    EXPECT_TRUE(ts.Messages().empty());
}

TEST_F(FileCompareTest, IdenticalFiles) {
    const std::string text = "one\ntwo\nthree\n";
    VarSet(s(), "ZCOMP.MODE", "Quick");
    EXPECT_EQ(Compare(text, text), 0);
    EXPECT_EQ(ts.LastMessage(), "FILECOMP20:  Quick file compare result: files match.");
    // This has to come before the Full compare below, whose report would otherwise be found here.
    EXPECT_EQ(Report(), "") << "Quick writes no report";

    VarSet(s(), "ZCOMP.MODE", "Full");
    EXPECT_EQ(Compare(text, text), 0);
    EXPECT_EQ(Body(), (std::vector<std::string>{"Summary: all lines matched", ""}));
    // The editions word this summary differently. The cases below and the reference use the
    // wording without Lumira, so they must not set that edition.
    s()->edition = "Lumira";
    EXPECT_EQ(Compare(text, text), 0);
    EXPECT_EQ(Body(), (std::vector<std::string>{"Summary:  all lines match", ""}));
}

struct BodyCase {
    const char* name;
    std::string oldText, newText;
    // Set on top of the values from SetUp. Each case gets a fixture of its own, so its settings do
    // not reach the next one.
    std::vector<std::pair<const char*, const char*>> vars;  // ZCOMP.* settings
    // Columns count from 1 and the end column is included: 1 to 10 takes in "0123456789" and
    // leaves out the differing tails.
    int start, end;
    std::vector<std::string> body;
};

class FileCompareBodyTest : public FileCompareTest,
                            public ::testing::WithParamInterface<BodyCase> {};

TEST_P(FileCompareBodyTest, Report) {
    const BodyCase& c = GetParam();
    for (auto [name, value] : c.vars) VarSet(s(), name, value);
    ASSERT_EQ(Compare(c.oldText, c.newText, c.start, c.end), 0) << ts.LastMessage();
    EXPECT_EQ(Body(), c.body) << Report();
}

const std::string kSummaryAll = "Summary: all lines matched";

// In LongRunWinsOverEarlierShortOne the x could be matched, but the run a to d is longer; once it
// is taken, x stands before it in the old file and after it in the new, so it is deleted at 1 and
// inserted at 5. Without terminators the text is cut into blocks of MAXRECLEN: "abcdxy" at 4 gives
// "abcd" and "xy" with two blanks. TooWideToIgnoreCase still returns 0, and the failure shows in
// place of the summary. The case names become part of the test names, so they must be unique and
// hold no blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileCompareBodyTest,
    ::testing::Values(
        BodyCase{"WhitespaceIgnored",
                 "a  b\n",
                 " a b\n",
                 {{"ZCOMP.IGNORE.WHITESPACE", "TRUE"}},
                 1,
                 80,
                 {kSummaryAll, ""}},
        BodyCase{"WhitespaceCounts",
                 "a  b\n",
                 " a b\n",
                 {},
                 1,
                 80,
                 {"D 000001 'a  b", "", "I 000001 ' a b", "",
                  "Summary:  1 lines deleted,  1 lines inserted,  0 lines matched", ""}},
        BodyCase{"TabsSqueezedToo",
                 "x\ta\t\tb  \n",
                 "x a b\n",
                 {{"ZCOMP.IGNORE.WHITESPACE", "TRUE"}},
                 1,
                 80,
                 {kSummaryAll, ""}},
        BodyCase{"CaseIgnored",
                 "Hello World\n",
                 "HELLO world\n",
                 {{"ZCOMP.IGNORE.CASE", "TRUE"}},
                 1,
                 80,
                 {kSummaryAll, ""}},
        BodyCase{"ColumnsOneToTen",
                 "0123456789old tail\nsame\n",
                 "0123456789new tail\nsame\n",
                 {},
                 1,
                 10,
                 {kSummaryAll, ""}},
        BodyCase{"StartColumnSkipsTheFront",
                 "000100 MOVE A TO B.\n000200 STOP RUN.\n",
                 "000110 MOVE A TO B.\n000210 STOP RUN.\n",
                 {},
                 7,
                 72,
                 {kSummaryAll, ""}},
        BodyCase{"TwoLinesAppended",
                 "a\nb\nc\n",
                 "a\nb\nc\nd\ne\n",
                 {},
                 1,
                 80,
                 {"I 000004 'd", "I 000005 'e", "",
                  "Summary:  0 lines deleted,  2 lines inserted,  3 lines matched", ""}},
        BodyCase{"EmptyEqualsBlanks", "a\n\nb\n", "a\n    \nb\n", {}, 1, 80, {kSummaryAll, ""}},
        BodyCase{"EmptyLinesLeftOut",
                 "a\n\n\nb\nc\n",
                 "a\nb\n   \nc\n",
                 {{"ZCOMP.IGNORE.EMPTYLINES", "TRUE"}},
                 1,
                 80,
                 {kSummaryAll, ""}},
        BodyCase{"EmptyLinesCounted",
                 "a\n\nb\n",
                 "a\nb\n",
                 {},
                 1,
                 80,
                 {"D 000002 '", "",
                  "Summary:  1 lines deleted,  0 lines inserted,  2 lines matched", ""}},
        BodyCase{"CrOnlyLinesAreRecords",
                 "a\rb\rc\r",
                 "a\rx\rc\r",
                 {},
                 1,
                 80,
                 {"D 000002 'b", "", "I 000002 'x", "",
                  "Summary:  1 lines deleted,  1 lines inserted,  2 lines matched", ""}},
        BodyCase{"CrLfLinesAreRecords", "a\r\nb\r\n", "a\nb\n", {}, 1, 80, {kSummaryAll, ""}},
        BodyCase{"LastShortBlockPaddedWithBlanks",
                 "abcdxy",
                 "abcdxycd",
                 {{"ZCOMP.TERMINATORS", "FALSE"}, {"ZCOMP.MAXRECLEN", "4"}},
                 1,
                 4,
                 {"D 000002 'xy  ", "", "I 000002 'xycd", "",
                  "Summary:  1 lines deleted,  1 lines inserted,  1 lines matched", ""}},
        BodyCase{"NoCommonLine",
                 "a\nb\n",
                 "c\nd\ne\n",
                 {},
                 1,
                 80,
                 {"D 000001 'a", "D 000002 'b", "", "I 000001 'c", "I 000002 'd", "I 000003 'e", "",
                  "Summary:  2 lines deleted,  3 lines inserted,  0 lines matched", ""}},
        BodyCase{"LongRunWinsOverEarlierShortOne",
                 "x\na\nb\nc\nd\n",
                 "a\nb\nc\nd\nx\n",
                 {},
                 1,
                 80,
                 {"D 000001 'x", "", "I 000005 'x", "",
                  "Summary:  1 lines deleted,  1 lines inserted,  4 lines matched", ""}},
        BodyCase{
            "EbcdicShownInIso8859",
            "\xC1\xC2\xC3\x40",
            "\xC1\xC2\xC4\x40",
            {{"ZCOMP.EBCDIC", "TRUE"}, {"ZCOMP.TERMINATORS", "FALSE"}, {"ZCOMP.MAXRECLEN", "2"}},
            1,
            2,
            {"D 000002 'C ", "", "I 000002 'D ", "",
             "Summary:  1 lines deleted,  1 lines inserted,  1 lines matched", ""}},
        BodyCase{"TooWideToIgnoreCase",
                 "a\n",
                 "b\n",
                 {{"ZCOMP.IGNORE.CASE", "TRUE"}, {"ZCOMP.MAXRECLEN", "2000"}},
                 1,
                 1024,
                 {"D 000001 'a", "", "I 000001 'b", "", "Compare aborted due to error", ""}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(FileCompareTest, TooWideToIgnoreSaysSoOnce) {
    VarSet(s(), "ZCOMP.IGNORE.WHITESPACE", "TRUE");
    // Lets the end column of 1024 through the record length check, so that the limit of 1023 is
    // what stops the compare.
    VarSet(s(), "ZCOMP.MAXRECLEN", "2000");
    ASSERT_EQ(Compare("a\nb\nc\n", "x\ny\nz\n", 1, 1024), 0);
    // No pair of the three lines matches, so a message given for each comparison would appear
    // several times.
    ASSERT_EQ(ts.Messages().size(), 1u);
    EXPECT_EQ(ts.LastMessage(),
              "FILECOMP35:  Not allowed to compare > 1023 chars when IGNORE WHITESPACE or IGNORE "
              "CASE set.");
}

TEST_F(FileCompareTest, QuickNamesTheFirstDifferences) {
    VarSet(s(), "ZCOMP.MODE", "Quick");
    struct {
        // A difference on one side gives a message on one line; a changed line counts as deleted
        // and inserted and gives the longer form with both numbers.
        std::string oldText, newText, message;
    } cases[] = {
        {"a\nb\n", "a\nb\nc\n", "FILECOMP25:  Quick compare: first new line inserted at 3."},
        {"a\nb\nc\n", "a\nc\n", "FILECOMP25:  Quick compare: first old line deleted at 2."},
        {"a\nb\nc\nd\n", "a\nX\nc\nd\n",
         "FILECOMP25:  Quick compare:\n\n    First old line deleted at 2\n    First new line "
         "inserted at 2"},
    };
    for (const auto& c : cases) {
        ts.ClearMessages();
        EXPECT_EQ(Compare(c.oldText, c.newText), 0);
        EXPECT_EQ(ts.LastMessage(), c.message);
    }
    // Quick ignores the ignore options.
    VarSet(s(), "ZCOMP.IGNORE.CASE", "TRUE");
    ts.ClearMessages();
    EXPECT_EQ(Compare("a\n", "A\n"), 0);
    EXPECT_EQ(ts.LastMessage(),
              "FILECOMP25:  Quick compare:\n\n    First old line deleted at 1\n    First new line "
              "inserted at 1");
}

TEST_F(FileCompareTest, RefusedBeforeReading) {
    VarSet(s(), "ZCOMP.MAXRECLEN", "80");
    EXPECT_EQ(Compare("a\n", "a\n", 1, 100), -1);
    EXPECT_EQ(ts.LastMessage(),
              "FILECOMP5:  Max record length must be equal or greater than end column.");
    // An empty setting does not mean unlimited: it fails the same check, even for an end column of
    // 10.
    VarSet(s(), "ZCOMP.MAXRECLEN", "");
    EXPECT_EQ(Compare("a\n", "a\n", 1, 10), -1);
    EXPECT_EQ(ts.LastMessage(),
              "FILECOMP5:  Max record length must be equal or greater than end column.");
    // High enough that all three ranges pass the record length check and are refused for
    // themselves: a start below 1, a start behind the end, and an end that is too large.
    VarSet(s(), "ZCOMP.MAXRECLEN", "999999");
    for (auto [start, end] : {std::pair{0, 10}, {11, 10}, {1, 200000}}) {
        ts.ClearMessages();
        EXPECT_EQ(Compare("a\n", "a\n", start, end), -1);
        // Only the start of the message is compared; rfind from position 0 gives 0 when the text
        // begins with the number.
        EXPECT_EQ(ts.LastMessage().rfind("FILECOMP65:", 0), 0u) << ts.LastMessage();
    }
    EXPECT_EQ(Report(), "");
}

TEST_F(FileCompareTest, UnreadableFiles) {
    std::string present = ts.WriteFile("p.txt", "a\n");
    EXPECT_EQ(FileCompare(s(), ts.root() + "/missing", present, 1, 80), -1);
    EXPECT_EQ(ts.LastMessage(),
              "FILECOMP10:  Unable to open '" + ts.root() + "/missing' for read.");
    // A folder cannot be read as a file either. The number tells which side failed: 10 for the old
    // file, 15 for the new.
    EXPECT_EQ(FileCompare(s(), present, ts.root(), 1, 80), -1);
    EXPECT_EQ(ts.LastMessage(), "FILECOMP15:  Unable to open '" + ts.root() + "' for read.");
}

TEST_F(FileCompareTest, ReportFolderMissingSaysSo) {
    VarSet(s(), "ZPATH.TEMP", ts.root() + "/no/such/folder");
    // The return code is 0 even though no report could be written, so a caller learns of it from
    // the message alone.
    EXPECT_EQ(Compare("a\n", "b\n"), 0);
    EXPECT_EQ(ts.LastMessage(), "FILECOMP30:  Unable to open compare report file COMPARE.TXT");
}

TEST_F(FileCompareTest, TitleComesBack) {
    MainWindowSetTitle(s(), "before");
    // Read back instead of expecting "before", so the test does not depend on how the window
    // shapes its title.
    std::string before = MainWindowGetTitle(s());
    Compare("a\nb\n", "b\nc\n");
    EXPECT_EQ(MainWindowGetTitle(s()), before);
}

// The search as a plain recursion over lists, record by record: the report the compare must
// give, for files small enough.
struct RefLine {
    std::string text;
    // Counts from 1 in the line's own file; Body relies on it being the index plus one.
    int number;
    // Set on a new line that equals no old line in the range searched. The recursion passes
    // pointers to the same lines and its ranges only shrink, so the mark stays true further down.
    bool noMatch = false;
};

// Holds the outcome of one compare. The lists are not cleared between runs, so each pair of files
// needs a new object.
struct Reference {
    bool squeeze = false;
    std::vector<int> deleted, inserted;
    int matched = 0;

    bool Equal(const RefLine& a, const RefLine& b) const {
        bool blankA = a.text.find_first_not_of(' ') == std::string::npos;
        bool blankB = b.text.find_first_not_of(' ') == std::string::npos;
        // Blank lines are settled before squeezing: two of them are equal whatever their length,
        // and a blank line equals no other. With squeeze on, " a" and "a " both become "a" and
        // match; without it they differ.
        if (blankA && blankB) return true;
        if (blankA || blankB) return false;
        std::string x = a.text, y = b.text;
        if (squeeze) {
            x.resize(WhitespaceSqueeze(x.data(), x.size()));
            y.resize(WhitespaceSqueeze(y.data(), y.size()));
        }
        return x == y;
    }
    void Diff(std::vector<RefLine*> olds, std::vector<RefLine*> news) {
        size_t best = 0, bi = 0, bj = 0;
        // Once a run of 100 or more is found, no further new line is tried. The run itself is not
        // cut at 100.
        for (size_t j = 0; j < news.size() && best < 100; ++j) {
            if (news[j]->noMatch) continue;
            size_t i = 0;
            while (i < olds.size() && !Equal(*olds[i], *news[j])) ++i;
            if (i == olds.size()) {
                news[j]->noMatch = true;
                continue;
            }
            size_t run = 1;
            while (i + run < olds.size() && j + run < news.size() && !news[j + run]->noMatch &&
                   Equal(*olds[i + run], *news[j + run]))
                ++run;
            // Among runs of equal length the first one found stays. With >= the last would win and
            // the report would differ.
            if (run > best) best = run, bi = i, bj = j;
        }
        // Nothing in common ends the recursion: the whole range is deleted on one side and
        // inserted on the other.
        if (best == 0) {
            for (RefLine* l : olds) deleted.push_back(l->number);
            for (RefLine* l : news) inserted.push_back(l->number);
            return;
        }
        matched += static_cast<int>(best);
        // The part before the run goes first, which keeps the line numbers in both lists rising,
        // as the report needs them. The run is at least one line long, so the ranges get smaller
        // and the recursion ends.
        Pair({olds.begin(), olds.begin() + bi}, {news.begin(), news.begin() + bj});
        Pair({olds.begin() + bi + best, olds.end()}, {news.begin() + bj + best, news.end()});
    }
    // Handles a side with no lines, where there is nothing to search; if both are empty it adds
    // nothing.
    void Pair(std::vector<RefLine*> olds, std::vector<RefLine*> news) {
        if (olds.empty() || news.empty()) {
            for (RefLine* l : olds) deleted.push_back(l->number);
            for (RefLine* l : news) inserted.push_back(l->number);
            return;
        }
        Diff(olds, news);
    }
    std::vector<std::string> Body(std::vector<RefLine>& olds, std::vector<RefLine>& news) {
        size_t head = 0;
        while (head < olds.size() && head < news.size() && olds[head].text == news[head].text)
            ++head;
        matched = static_cast<int>(head);
        std::vector<RefLine*> o, n;
        for (size_t i = head; i < olds.size(); ++i) o.push_back(&olds[i]);
        for (size_t i = head; i < news.size(); ++i) n.push_back(&news[i]);
        Pair(o, n);
        std::vector<std::string> body;
        char buf[128];
        for (int d : deleted) {
            std::snprintf(buf, sizeof buf, "D %06d '", d);
            // The lines come padded to the compared width, but the report shows them without
            // trailing blanks. For a blank line find_last_not_of gives npos, and adding 1 wraps to
            // 0, so the whole text is erased and the quote stands alone.
            std::string t = olds[static_cast<size_t>(d - 1)].text;
            body.push_back(buf + t.erase(t.find_last_not_of(' ') + 1));
        }
        if (!deleted.empty()) body.push_back("");
        for (int i : inserted) {
            std::snprintf(buf, sizeof buf, "I %06d '", i);
            std::string t = news[static_cast<size_t>(i - 1)].text;
            body.push_back(buf + t.erase(t.find_last_not_of(' ') + 1));
        }
        if (!inserted.empty()) body.push_back("");
        // Judged by the lists and not by exact text, so files that differ just in ignored blanks
        // count as matched.
        if (deleted.empty() && inserted.empty()) {
            body.push_back("Summary: all lines matched");
        } else {
            std::snprintf(buf, sizeof buf,
                          "Summary:  %zu lines deleted,  %zu lines inserted,  %d lines matched",
                          deleted.size(), inserted.size(), matched);
            body.push_back(buf);
        }
        body.push_back("");
        return body;
    }
};

TEST_F(FileCompareTest, SameReportAsThePlainSearch) {
    // A fixed seed gives the same files on each run, so a failing round can be repeated from its
    // number.
    std::mt19937 rng(7);
    // Few distinct words, so that lines repeat and runs compete.
    const char* words[] = {"a", "b", "c", "d", " a", "a ", "", "e", "f  g", "f g"};
    for (int round = 0; round < 300; ++round) {
        bool squeeze = round % 3 == 0;
        VarSet(s(), "ZCOMP.IGNORE.WHITESPACE", squeeze ? "TRUE" : "FALSE");
        auto make = [&](size_t n) {
            std::vector<std::string> lines;
            // The last two words, "f  g" and "f g", differ only in blanks. The base text draws
            // them when squeezing is on; the edits below can draw them in any round.
            for (size_t i = 0; i < n; ++i) lines.push_back(words[rng() % (squeeze ? 10 : 8)]);
            return lines;
        };
        std::vector<std::string> olds = make(rng() % 40), news = olds;
        // Edits: changes, insertions, deletions, and a moved block now and then.
        for (int e = static_cast<int>(rng() % 8); e > 0; --e) {
            size_t at = news.empty() ? 0 : rng() % news.size();
            switch (rng() % 3) {
                case 0:
                    // The new word can happen to be the old one, so an edit does not always make a
                    // difference.
                    if (!news.empty()) news[at] = words[rng() % 10];
                    break;
                case 1:
                    news.insert(news.begin() + static_cast<long>(at), words[rng() % 10]);
                    break;
                default:
                    if (!news.empty()) news.erase(news.begin() + static_cast<long>(at));
            }
        }
        // Moves the first three lines to the end. Both orders cannot be matched at once, so the
        // search has to choose between the moved block and the rest.
        if (round % 5 == 0 && news.size() > 6)
            std::rotate(news.begin(), news.begin() + 3, news.end());
        ASSERT_EQ(Compare(JoinedLines(olds), JoinedLines(news), 1, 8), 0);
        std::vector<RefLine> ro, rn;
        // Pads or cuts each line to 8 characters, the columns 1 to 8 passed to Compare, so that
        // "a" and "a " are the same record for the reference too.
        for (size_t i = 0; i < olds.size(); ++i)
            ro.push_back({(olds[i] + "        ").substr(0, 8), int(i) + 1});
        for (size_t i = 0; i < news.size(); ++i)
            rn.push_back({(news[i] + "        ").substr(0, 8), int(i) + 1});
        Reference ref;
        ref.squeeze = squeeze;
        ASSERT_EQ(Body(), ref.Body(ro, rn)) << "round " << round << "\n" << Report();
    }
}

// Long files where the search stops at runs of 100 and splits many times.
TEST_F(FileCompareTest, SameReportAsThePlainSearchOnLongFiles) {
    std::mt19937 rng(11);
    for (int round = 0; round < 4; ++round) {
        std::vector<std::string> olds;
        // 2000 lines from 900 texts make a text occur about twice, so the first equal old line is
        // often not the one at the matching place.
        for (int i = 0; i < 2000; ++i) olds.push_back("line " + std::to_string(rng() % 900));
        std::vector<std::string> news = olds;
        // No old line begins with "changed", so these lines cannot match and break the file into
        // many runs.
        for (int e = 0; e < 40; ++e) news[rng() % news.size()] = "changed " + std::to_string(e);
        news.erase(news.begin() + 500, news.begin() + 520);
        ASSERT_EQ(Compare(JoinedLines(olds), JoinedLines(news), 1, 16), 0);
        std::vector<RefLine> ro, rn;
        for (size_t i = 0; i < olds.size(); ++i)
            ro.push_back({(olds[i] + std::string(16, ' ')).substr(0, 16), int(i) + 1});
        for (size_t i = 0; i < news.size(); ++i)
            rn.push_back({(news[i] + std::string(16, ' ')).substr(0, 16), int(i) + 1});
        Reference ref;
        ASSERT_EQ(Body(), ref.Body(ro, rn)) << "round " << round;
    }
}

TEST(WhitespaceSqueeze, Cases) {
    struct {
        std::string in, out;
    } cases[] = {
        {"a  b", "a b"},       {" a b", "a b"}, {"   ", ""},      {"", ""},
        {"\ta\t\tb\t", "a b"}, {"ab", "ab"},    {"a b  ", "a b"},
    };
    for (auto c : cases) {
        std::string t = c.in;
        // The squeeze works inside the buffer and returns the new length; the caller has to cut
        // the string to it.
        t.resize(WhitespaceSqueeze(t.data(), t.size()));
        EXPECT_EQ(t, c.out) << "'" << c.in << "'";
    }
    std::string e = "\x40\xC1\x05\x05\xC2\x40";
    // Blank and tab are passed in for EBCDIC text, where they are 40 and 05. The outer blanks go,
    // and the two tabs become one blank of the given kind.
    e.resize(WhitespaceSqueeze(e.data(), e.size(), '\x40', '\x05'));
    EXPECT_EQ(e, "\xC1\x40\xC2");
}

class FileCompareBinaryTest : public FileCompareTest {};

TEST_F(FileCompareBinaryTest, Results) {
    std::string block(3000, 'x');
    std::string changed = block;
    changed[1500] = 'y';
    std::string a = ts.WriteFile("a.bin", block);
    EXPECT_EQ(FileCompareBinary(s(), a, ts.WriteFile("same.bin", block)), 0);
    EXPECT_EQ(FileCompareBinary(s(), a, ts.WriteFile("changed.bin", changed)), 1);
    EXPECT_EQ(FileCompareBinary(s(), ts.WriteFile("e1", ""), ts.WriteFile("e2", "")), 0);
    // Neither equal nor differing files give a message; the check has to stand before the next
    // call, which does.
    EXPECT_TRUE(ts.Messages().empty());
    // The shorter file agrees as far as it goes, so the unequal length is reported as an error,
    // -1, and not as a difference, 1.
    EXPECT_EQ(FileCompareBinary(s(), a, ts.WriteFile("short.bin", block.substr(0, 2000))), -1);
    EXPECT_EQ(ts.LastMessage(), "FILECOMP50:  bytes read not equal, file A is " + a);
    // A difference in a block before the shorter file ends decides first.
    std::string early = block.substr(0, 2000);
    early[10] = 'z';
    EXPECT_EQ(FileCompareBinary(s(), a, ts.WriteFile("early.bin", early)), 1);
    // Larger than one read.
    std::string big(200000, 'q'), bigChanged = big;
    bigChanged[150000] = 'r';
    EXPECT_EQ(FileCompareBinary(s(), ts.WriteFile("big1", big), ts.WriteFile("big2", bigChanged)),
              1);
    EXPECT_EQ(FileCompareBinary(s(), ts.WriteFile("big3", big), ts.WriteFile("big4", big)), 0);
}

TEST_F(FileCompareBinaryTest, Unopenable) {
    std::string a = ts.WriteFile("a.bin", "x");
    EXPECT_EQ(FileCompareBinary(s(), ts.root() + "/none", a), -1);
    EXPECT_EQ(ts.LastMessage(), "FILECOMP60:  unable to open for READ " + ts.root() + "/none");
    // The first file can be opened here, so the second one fails, and it has a number of its own:
    // 55 instead of 60.
    EXPECT_EQ(FileCompareBinary(s(), a, ts.root() + "/none"), -1);
    EXPECT_EQ(ts.LastMessage(), "FILECOMP55:  unable to open for READ " + ts.root() + "/none");
}

}  // namespace
