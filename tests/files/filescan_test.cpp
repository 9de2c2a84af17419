// FILESCAN: fixture files in, report lines out; the file picked through the open-file dialog and
// the report shown in browse.
#include "core/files/filescan.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "core/edit/task.h"
#include "core/edit/tasklife.h"
#include "core/session/dialogs.h"
#include "core/session/session.h"
#include "core/session/tasklist.h"
#include "core/session/var.h"
#include "tests/support/harness.h"

namespace {

// getline drops each '\n' and adds no empty entry for a final one, while blank lines stay as empty
// strings. Tests can therefore address the report by fixed line index. A CR would stay at the end
// of its line.
std::vector<std::string> ScanLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The dialog hooks are plain functions with no fixture pointer, so they pass data through these
// globals. g_scanPick is the answer the next dialog gives; the other strings keep the arguments of
// the latest call.
std::string g_title, g_scanFolder, g_filter, g_scanPick;
int g_browses = 0;

// Stands in for the titled dialog: it records what it was asked and answers at once with
// g_scanPick. An empty g_scanPick plays the user who closes the dialog without choosing.
void TitledBrowse(Session*, std::string* out, std::string_view title, std::string_view folder,
                  std::string_view filter) {
    ++g_browses;
    g_title = title;
    g_scanFolder = folder;
    g_filter = filter;
    *out = g_scanPick;
}

void PlainBrowse(Session* s, std::string* out, std::string_view folder, std::string_view filter) {
    TitledBrowse(s, out, "(plain)", folder, filter);
}

class FileScanTest : public ::testing::Test {
   protected:
    TestSession ts;
    Session* s() { return ts.session(); }
    // Declaration order matters here: temp is built from ts, and report from temp, so ts has to
    // come first and report last.
    std::string temp = ts.root() + "/tmp";
    std::string report = temp + "/VEKfilescan.txt";

    // The report a command opened in browse goes before the session.
    void TearDown() override {
        while (Task* task = TaskFirst(s())) TaskDestroy(task);
    }

    // Writing .keep makes the tmp folder exist before ZPATH.TEMP names it; the report cannot be
    // opened in a folder that is not there. The counter and the pick are reset because globals
    // outlive the fixture, and a leftover pick would turn the no-choice test into a scan.
    void SetUp() override {
        ts.WriteFile("tmp/.keep", "");
        VarSet(s(), "ZPATH.TEMP", temp);
        g_browses = 0;
        g_scanPick.clear();
        DialogCalls calls;
        calls.fileBrowse = PlainBrowse;
        calls.fileBrowseTitled = TitledBrowse;
        DialogCallsSet(s(), &calls);
    }
    // The report's lines for a file holding bytes (its record part: from the total on, up to
    // the control characters).
    std::vector<std::string> Records(const std::string& bytes) {
        std::string path = ts.WriteFile("scan.dat", bytes);
        FileScanCounts counts;
        EXPECT_EQ(FileScanCount(path, &counts), 0);
        std::vector<std::string> lines = ScanLines(FileScanReport(path, counts));
        std::vector<std::string> out;
        // Indexes 0 to 7 are the heading: blank, dashes, title, blank, path, blank, dashes, blank.
        // The total therefore sits at index 8. Blank lines between the record lines are dropped,
        // so expected lists hold text only.
        for (size_t i = 8; i < lines.size() && lines[i].find("Totals for") == std::string::npos;
             ++i)
            if (!lines[i].empty()) out.push_back(lines[i]);
        return out;
    }
    std::string ControlLine(const std::string& bytes, int b) {
        std::string path = ts.WriteFile("scan.dat", bytes);
        FileScanCounts counts;
        EXPECT_EQ(FileScanCount(path, &counts), 0);
        std::vector<std::string> lines = ScanLines(FileScanReport(path, counts));
        char hex[8];
        std::snprintf(hex, sizeof hex, "x%02X: ", b);
        // Each label is padded so that its hex code begins at column 8. Asking for exactly that
        // column keeps a similar text elsewhere, such as in the path, from matching. If no line
        // matches, the empty result fails the caller's comparison.
        for (const std::string& l : lines)
            if (l.find(hex) == 8) return l;
        return "";
    }
};

TEST_F(FileScanTest, EmptyFileLineForLine) {
    std::string path = ts.WriteFile("empty.txt", "");
    ASSERT_EQ(FileScanFile(s(), path), 0) << ts.LastMessage();
    std::string dashes =
        "  ----------------------------------------------------------------------\n";
    // With neither CR nor LF in the file there is no "total records" line at all, yet both longest
    // lines still appear with 0.
    std::string expected = "\n" + dashes + "  Scan results for file:\n\n  " + path + "\n\n" +
                           dashes +
                           "\n"
                           "  Total bytes in file: 0\n\n"
                           "  RECFM=V, longest record number: 0\n\n"
                           "  RECFM=V, longest record length: 0\n\n"
                           "  Totals for control characters x00 through x1F:\n\n";
    // The position in the array is the byte value, so the order must stay x00 to x1F.
    const char* labels[32] = {
        "   (NUL)x00: ", "        x01: ", "        x02: ", "        x03: ", "        x04: ",
        "        x05: ", "        x06: ", "  (BELL)x07: ", "    (BS)x08: ", "   (TAB)x09: ",
        "    (LF)x0A: ", "        x0B: ", "    (FF)x0C: ", "    (CR)x0D: ", "        x0E: ",
        "        x0F: ", "        x10: ", "        x11: ", "        x12: ", "        x13: ",
        "        x14: ", "        x15: ", "        x16: ", "        x17: ", "        x18: ",
        "        x19: ", "   (EOF)x1A: ", "   (ESC)x1B: ", "        x1C: ", "        x1D: ",
        "        x1E: ", "        x1F: "};
    for (const char* label : labels) expected += std::string(label) + "0\n";
    expected += "\n";
    EXPECT_EQ(ts.ReadFile(report), expected);
}

TEST_F(FileScanTest, RecordLines) {
    // The record count comes from LF, or from CR when there is no LF. Only when both occur and
    // differ, as with 2 CR and 3 LF, does the two-line warning replace it. The longest record is
    // measured at LF alone, so a CR-only file gives 0 and 0.
    struct {
        const char* name;
        std::string bytes;
        // Lengths leave out CR, LF and tabs: "a\tb" counts 2 and "\tx\t" counts 1, so record 1
        // wins. On a tie the earlier record is kept. The byte total leaves out nothing: "a\n" plus
        // the 11-byte tail gives 13, though the tail is no record.
        std::vector<std::string> lines;
    } cases[] = {
        {"CrLfPairs",
         "abc\r\nde\r\n",
         {"  Total bytes in file: 9", "  RECFM=V, total records: 2",
          "  RECFM=V, longest record number: 1", "  RECFM=V, longest record length: 3"}},
        {"CrAndLfDoNotMatch",
         "a\r\nb\r\nc\n",
         {"  Total bytes in file: 8",
          "  RECFM=V, number of CR characters does not match number of LF characters.",
          "           This file may be corrupted.", "  RECFM=V, longest record number: 1",
          "  RECFM=V, longest record length: 1"}},
        {"CrOnly",
         "ab\rcd\r",
         {"  Total bytes in file: 6", "  RECFM=V, total records: 2",
          "  RECFM=V, longest record number: 0", "  RECFM=V, longest record length: 0"}},
        {"TabsDoNotCount",
         "a\tb\n\tx\t\n",
         {"  Total bytes in file: 8", "  RECFM=V, total records: 2",
          "  RECFM=V, longest record number: 1", "  RECFM=V, longest record length: 2"}},
        {"FirstOfEqualLengths",
         "abc\nxyz\nq\n",
         {"  Total bytes in file: 10", "  RECFM=V, total records: 3",
          "  RECFM=V, longest record number: 1", "  RECFM=V, longest record length: 3"}},
        {"TailAfterTheLastLfLeftOut",
         "a\nmuch longer",
         {"  Total bytes in file: 13", "  RECFM=V, total records: 1",
          "  RECFM=V, longest record number: 1", "  RECFM=V, longest record length: 1"}},
        {"HighBytesCount",
         "x\n\xE9\xFF\x80\n",
         {"  Total bytes in file: 6", "  RECFM=V, total records: 2",
          "  RECFM=V, longest record number: 2", "  RECFM=V, longest record length: 3"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Records(c.bytes), c.lines) << c.name;
}

TEST_F(FileScanTest, ControlCounts) {
    // The explicit length 4 is needed because a string built from the bare literal would end at
    // its first NUL and lose both zero bytes.
    std::string bytes = std::string("\0\0\x1A\x1F", 4) + "\t\t\t\x07";
    EXPECT_EQ(ControlLine(bytes, 0x00), "   (NUL)x00: 2");
    EXPECT_EQ(ControlLine(bytes, 0x07), "  (BELL)x07: 1");
    EXPECT_EQ(ControlLine(bytes, 0x09), "   (TAB)x09: 3");
    EXPECT_EQ(ControlLine(bytes, 0x1A), "   (EOF)x1A: 1");
    EXPECT_EQ(ControlLine(bytes, 0x1F), "        x1F: 1");
    EXPECT_EQ(ControlLine(bytes, 0x1E), "        x1E: 0");
}

TEST_F(FileScanTest, LargeNumbersAreGrouped) {
    // Filling the counts by hand tests the formatting without a file of five billion bytes. 999
    // and 1000 sit on either side of the first comma.
    FileScanCounts c;
    c.total = 5'000'000'123ULL;  // past 32 bits
    c.control[0x0A] = 1'234'567;
    c.longestNumber = 1000;
    c.longestLength = 999;
    std::vector<std::string> lines = ScanLines(FileScanReport("/x", c));
    EXPECT_EQ(lines[8], "  Total bytes in file: 5,000,000,123");
    EXPECT_EQ(lines[10], "  RECFM=V, total records: 1,234,567");
    EXPECT_EQ(lines[12], "  RECFM=V, longest record number: 1,000");
    EXPECT_EQ(lines[14], "  RECFM=V, longest record length: 999");
    // Blank lines count here, unlike in Records: the control heading is at 16, a blank at 17 and
    // x00 at 18, so x0A is at 18 + 10 = 28.
    EXPECT_EQ(lines[28], "    (LF)x0A: 1,234,567");
}

TEST_F(FileScanTest, ThePickedFileIsScannedAndTheReportBrowsed) {
    g_scanPick = ts.WriteFile("picked.txt", "one\ntwo\n");
    FileScanCommand(s(), "");
    EXPECT_EQ(g_browses, 1);
    EXPECT_EQ(g_title, "File Scan");
    EXPECT_EQ(g_scanFolder, SessionGetInstallRoot(s()));
    EXPECT_EQ(g_filter, "*.*");
    Task* t = SessionGetCurrentTask(s());
    ASSERT_NE(t, nullptr) << ts.LastMessage();
    EXPECT_EQ(t->fileSpec, report);
    EXPECT_EQ(TaskGetMode(t), 'B');
    EXPECT_NE(ts.ReadFile(report).find("  " + g_scanPick + "\n"), std::string::npos);
}

TEST_F(FileScanTest, TheLumiraEditionUsesThePlainDialog) {
    s()->edition = "Lumira";
    g_scanPick = ts.WriteFile("picked.txt", "x\n");
    FileScan(s());
    EXPECT_EQ(g_title, "(plain)");
    EXPECT_NE(SessionGetCurrentTask(s()), nullptr);
}

TEST_F(FileScanTest, NoChoiceEndsSilently) {
    FileScan(s());
    // One dialog call shows that the command did get as far as asking, so the silence below comes
    // from the empty pick.
    EXPECT_EQ(g_browses, 1);
    EXPECT_TRUE(ts.Messages().empty());
    EXPECT_EQ(SessionGetCurrentTask(s()), nullptr);
    EXPECT_EQ(ts.ReadFile(report), "");
}

TEST_F(FileScanTest, Failures) {
    EXPECT_EQ(FileScanFile(s(), ts.root() + "/missing"), -1);
    EXPECT_EQ(ts.LastMessage(), "Could not open file for scan:\n\n" + ts.root() + "/missing");
    EXPECT_EQ(FileScanFile(s(), ts.root()), -1) << "a folder is no file to scan";
    // This file can be scanned, so the next failure can only come from writing the report.
    std::string path = ts.WriteFile("f.txt", "x");
    VarSet(s(), "ZPATH.TEMP", ts.root() + "/no/folder");
    EXPECT_EQ(FileScanFile(s(), path), -1);
    EXPECT_EQ(ts.LastMessage(),
              "Unble to open temp file for write:\n\n" + ts.root() + "/no/folder/VEKfilescan.txt");
    EXPECT_EQ(SessionGetCurrentTask(s()), nullptr);
}

}  // namespace
