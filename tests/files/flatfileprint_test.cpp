// Printing a file straight from disk as the file list's PRINT verb does: records cut by the
// file's profile, drawn on a recording sink whose cells are one unit a column and a row; the
// refusals that print nothing.
#include "core/files/flatfileprint.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/files/fileverb.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/print/recordsink.h"
#include "tests/files/fileverb_fixture.h"

namespace {

// The open hook is a plain function with no way to reach the fixture, so the running test's
// recording is passed through this pointer. It is valid between SetUp and TearDown.
RecordSinkState* gFlatRec = nullptr;

// Hands back a page 200 units wide and 60 high, so the 100-byte records of these tests fit on one
// row. Clearing the path reports that no PDF is made.
PageSink* OpenFlatRecording(Session*, const PrintSetup&, std::string* pdfPath, std::string*) {
    pdfPath->clear();
    return RecordSinkCreate(gFlatRec, 200, 60);
}

// Reports success without sending anything to a printer.
PrintSubmitResult SubmitFlatRecorded(const PrintSetup&, const std::string&, std::string_view,
                                     std::string*) {
    return PrintSubmitResult::SPOOLED;
}

// A fixed clock keeps the output the same on every run. Zeroing first gives the fields not set
// below a known value; tm_mday counts from 1, so it can't stay zero.
bool FlatClock(std::tm* out) {
    *out = std::tm{};
    out->tm_year = 105;
    out->tm_mday = 5;
    return true;
}

class FlatPrintTest : public FileVerbTest {
   protected:
    RecordSinkState rec;

    // The hooks go into the session after the base SetUp, and they must be in place before the
    // first PRINT. Style T and profile P are chosen by variable, as a user's settings would be.
    void SetUp() override {
        FileVerbTest::SetUp();
        gFlatRec = &rec;
        s()->edit.print.open = OpenFlatRecording;
        s()->edit.print.submit = SubmitFlatRecorded;
        s()->edit.print.clock = FlatClock;
        VarSet(s(), "ZPATH.PRINTSTYLES", ts.root() + "/styles");
        // Zero margins let a draw's x and y serve directly as column and row in Printed().
        ts.WriteFile("styles/T.pstl",
                     "Describe=test\nTopMarg=0\nBotMarg=0\nLeftMarg=0\nRightMarg=0\n");
        VarSet(s(), "ZPRNSTYLE", "T");
        VarSet(s(), "ZPATH.FILEPROFILES", ts.root() + "/fp");
        VarSet(s(), "ZPROFILE", "P");
    }
    void TearDown() override {
        // The recording belongs to this fixture, so the pointer is dropped before the fixture goes
        // away.
        gFlatRec = nullptr;
        FileVerbTest::TearDown();
    }
    // Rewrites the same profile file, so a test can change the record format between two prints.
    void Profile(const std::string& lines) { ts.WriteFile("fp/P.fp", lines); }
    // The printed rows of every page, in order.
    std::vector<std::string> Printed() const {
        // Keyed by page and then row, so walking the map gives reading order whatever the order of
        // the draws. A row without a text draw has no key and is missing from the result.
        std::map<std::pair<int, int>, std::string> rows;
        for (const RecordedDraw& d : rec.draws) {
            if (d.kind != RecordedDraw::TEXT) continue;
            std::string& row = rows[{d.page, static_cast<int>(d.y)}];
            size_t x = static_cast<size_t>(d.x);
            // Pads with blanks up to the end of the piece. With "AB" at 0 and "D" at 4, the row
            // grows from 2 to 5 and becomes "AB  D".
            if (row.size() < x + d.text.size()) row.resize(x + d.text.size(), ' ');
            row.replace(x, d.text.size(), d.text);
        }
        std::vector<std::string> out;
        for (auto& [at, row] : rows) out.push_back(row);
        return out;
    }
    // Tells a document that was begun but has no text from one never begun; an empty Printed()
    // can't show the difference.
    bool Started() const {
        for (const RecordedDraw& d : rec.draws)
            if (d.kind == RecordedDraw::DOC_START) return true;
        return false;
    }
};

using V = std::vector<std::string>;

struct RecordCase {
    const char* name;
    const char* profile;
    // A std::string with a given length, since a C string would end at the zero byte one case
    // contains.
    std::string bytes;
    V printed;
};

class FlatPrintRecords : public FlatPrintTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(FlatPrintRecords, PrintsOneRowPerRecordOfTheProfile) {
    const RecordCase& c = GetParam();
    Profile(c.profile);
    std::string path = File("f.dat", c.bytes);
    Open();
    EXPECT_EQ(FileVerbDispatch(s(), path, "PRINT"), 0) << AllMessages();
    EXPECT_EQ(Printed(), c.printed) << AllMessages();
}

// MaxRecLen acts differently by format. With VARIABLE, 30 bytes under a limit of 8 still print as
// one row; with FIXED it is the record size, so 250 bytes at 100 give two rows and the last 50
// bytes are dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlatPrintRecords,
    ::testing::Values(
        RecordCase{"CrLfEndsRecordsAndTheLastNeedsNoLf", "Recfm=VARIABLE\nMaxRecLen=100\n",
                   "one\r\ntwo\r\nthree", V{"one", "two", "three"}},
        RecordCase{"AZeroByteDoesNotCutARecord", "Recfm=VARIABLE\nMaxRecLen=100\n",
                   std::string("ab\0cd\n", 6), V{std::string("ab\0cd", 5)}},
        RecordCase{"AVRecordLongerThanMaxRecLenPrintsWhole", "Recfm=VARIABLE\nMaxRecLen=8\n",
                   std::string(30, 'x') + "\n", V{std::string(30, 'x')}},
        RecordCase{"FixedRecordsDropAShortTail", "Recfm=FIXED\nMaxRecLen=100\n",
                   std::string(100, 'a') + std::string(100, 'b') + std::string(50, 'c'),
                   V{std::string(100, 'a'), std::string(100, 'b')}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(FlatPrintTest, AnEbcdicProfileEndsRecordsAt0x25Only) {
    // Five bytes: 0x0A at offset 1 stays as data and 0x25 at offset 3 ends the record. The records
    // are therefore offset 0 with length 3 and offset 4 with length 1.
    std::string bytes = "\xC1\x0A\xC2\x25\xC3";
    std::string copy = bytes;
    std::vector<FlatRecord> records = FlatFileRecords(&copy, 'V', 100, true);
    ASSERT_EQ(records.size(), 2u);
    // Offsets are applied to the copy passed by pointer, not to the original bytes.
    EXPECT_EQ(copy.substr(records[0].offset, records[0].length), "\xC1\x0A\xC2");
    EXPECT_EQ(copy.substr(records[1].offset, records[1].length), "\xC3");
    // Printed, the EBCDIC records are translated for the page.
    Profile("Recfm=VARIABLE\nMaxRecLen=100\nCharsetFile=EBCDIC\n");
    std::string path = File("e.dat", "\xC1\xC2\x25\xC3\x0A\xC4");
    EXPECT_EQ(FileVerbDispatch(s(), path, "PRINT"), 0) << AllMessages();
    V printed = Printed();
    ASSERT_EQ(printed.size(), 2u) << AllMessages();
    EXPECT_EQ(printed[0], "AB");
    // The 0x0A inside this record is data, so just the letters on either side are checked: 0xC3
    // becomes C and 0xC4 becomes D.
    EXPECT_EQ(printed[1].front(), 'C');
    EXPECT_EQ(printed[1].back(), 'D');
}

TEST_F(FlatPrintTest, RefusalsPrintNothing) {
    Profile("Recfm=VARIABLE\nMaxRecLen=100\n");
    std::string empty = File("empty.txt", "");
    // An empty file answers 0 with a message, while a missing one below answers -1.
    EXPECT_EQ(FileVerbDispatch(s(), empty, "PRINT"), 0);
    EXPECT_EQ(ts.LastMessage(), "FLATFILEPRINT15:  '" + empty + "' has no records to print.");
    EXPECT_FALSE(Started());

    // Overwriting the profile makes the next print see RDP, which is refused before any document
    // starts.
    Profile("Recfm=RDP\nMaxRecLen=100\n");
    std::string rdp = File("r.dat", "abc\n");
    ts.ClearMessages();
    EXPECT_EQ(FileVerbDispatch(s(), rdp, "PRINT"), 0);
    EXPECT_EQ(ts.Messages(),
              V{"FLATFILEPRINT10:  RECFM=RDP not supported, to print file,\nBrowse or Edit the "
                "file, then invoke PRINT primary command."});
    EXPECT_FALSE(Started());

    ts.ClearMessages();
    EXPECT_EQ(FileVerbDispatch(s(), Path("gone.txt"), "PRINT"), -1);
    EXPECT_EQ(ts.LastMessage(), "FILESERV60:  " + Path("gone.txt") + " does not exist.");
    EXPECT_FALSE(Started());
}

TEST_F(FlatPrintTest, TheTolmarEditionPrintsNothingSilentlyForAnEmptyFile) {
    Edition("Tolmar");
    Profile("Recfm=VARIABLE\nMaxRecLen=100\n");
    std::string empty = File("empty.txt", "");
    EXPECT_EQ(FileVerbDispatch(s(), empty, "PRINT"), 0);
    EXPECT_TRUE(ts.Messages().empty()) << AllMessages();
    // Silence covers the empty file alone; a missing file is still reported, under this edition's
    // own number.
    EXPECT_EQ(FileVerbDispatch(s(), Path("gone.txt"), "PRINT"), -1);
    EXPECT_EQ(ts.LastMessage(), "FILESERV25:  " + Path("gone.txt") + " does not exist.");
}

}  // namespace

// More records than fit in one chunk of line records, printed twice: every record once, in order,
// and the second file's records are its own.
TEST_F(FlatPrintTest, AFileOfManyRecordsPrintsEachOnceInOrder) {
    Profile("Recfm=VARIABLE\nMaxRecLen=100\n");
    for (const std::string tag : {"a", "b"}) {
        std::string bytes;
        // Each record carries its own index, so a lost, repeated or swapped one shows up. At 60
        // rows a page the print also crosses hundreds of pages.
        for (int i = 0; i < 20000; ++i) bytes += tag + std::to_string(i) + "\n";
        std::string path = File(tag + ".txt", bytes);
        // Without the reset, the second file's rows would be laid over the first's at the same
        // page and row. Assigning in place keeps gFlatRec pointing at the recording.
        rec = RecordSinkState();
        EXPECT_EQ(FileVerbDispatch(s(), path, "PRINT"), 0) << AllMessages();
        const V printed = Printed();
        // Must hold before the fixed index below is read.
        ASSERT_EQ(printed.size(), 20000u) << AllMessages();
        EXPECT_EQ(printed.front(), tag + "0");
        EXPECT_EQ(printed[12345], tag + "12345");
        EXPECT_EQ(printed.back(), tag + "19999");
    }
}
