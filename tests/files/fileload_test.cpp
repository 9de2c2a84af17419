// Opening and loading edit files: small files on disk in every record format, read through a
// profile, and the lines, messages, terminator and mode the user gets.
#include "core/files/fileload.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "core/commands/edit_commands.h"
#include "core/edit/line.h"
#include "core/edit/linelist.h"
#include "core/edit/rows.h"
#include "core/edit/scroll.h"
#include "core/edit/task.h"
#include "core/edit/tasklife.h"
#include "core/edit/taskprofile.h"
#include "core/files/fileopen.h"
#include "core/files/filesave.h"
#include "core/profiles/profile.h"
#include "core/session/frame.h"
#include "core/session/session.h"
#include "core/session/tasklist.h"
#include "core/session/var.h"
#include "tests/support/harness.h"

namespace {

using KeyValues = std::map<std::string, std::string>;

// A profile LOADT.fp: plain variable-length ASCII, terminators found freely, no tabs, blanks kept.
const KeyValues kBaseProfile = {
    {"Recfm", "VARIABLE"},
    {"MaxRecLen", "200"},
    {"Bounds", "1,200"},
    {"CharsetFile", "ASCII-ISO8859"},
    {"CharsetDisplay", "ASCII-ISO8859"},
    {"NumberType", "None"},
    {"CapsMode", "OFF"},
    {"NewFileRecordTerminator", "LF"},
    {"LongRecordOption", "AutoIncrease"},
    {"MaxRecordOption", "Fold"},
    {"TrailingBlanksOption", "Keep"},
    {"TabsIn", "0"},
    {"TabsOut", "0"},
    {"BOOLeofread", "FALSE"},
    {"BOOLreadeorstrict", "FALSE"},
    {"BOOLnewfileUTF16", "FALSE"},
};

// Loads small files through the profile LOADT.fp and checks the lines, mode, messages and reader
// state that result. Open writes the profile, then the data file, clears the messages and calls
// TaskNew, so what a test reads afterwards comes from that one load. A load that stops early or
// meets data it cannot keep still gives a task, but in mode B or V instead of E, so that a SAVE
// cannot shorten the file. With virtual load, opening reads only the first part and later calls
// read on, until the Bottom of File line closes the list.
class LoadFixture : public ::testing::Test {
   protected:
    void SetUp() override {
        s = ts.session();
        // Has to match the folder Profile writes to, or TaskNew would not read the test's
        // LOADT.fp.
        VarSet(s, "ZPATH.FILEPROFILES", ts.root() + "/fp");
        VarSet(s, "ZPROFILE", "LOADT");
        // The two widths differ so that a task which falls back to browse can be told by its line
        // command width, 0 instead of 7.
        VarSet(s, "ZEDIT.LCMDCOLS.EDIT", "7");
        VarSet(s, "ZEDIT.LCMDCOLS.BROWSE", "0");
        // The page arithmetic of the BOTTOM and hex view tests rests on these 20 rows.
        s->edit.rows = 20;
    }
    // Destroys whatever a test left open, also after a failed ASSERT. The loop ends because
    // TaskDestroy takes the task out of the session; it runs while ts, which holds the session, is
    // still alive.
    void TearDown() override {
        while (SessionGetCurrentTask(s)) TaskDestroy(SessionGetCurrentTask(s));
    }

    // Lays the changes over the base profile and rewrites the file whole. A key of the base is
    // replaced and a new one, such as RDPStaticBefore, is added, so nothing carries over from an
    // earlier Open.
    void Profile(const KeyValues& changes) {
        KeyValues keys = kBaseProfile;
        for (const auto& [k, v] : changes) keys[k] = v;
        std::string text;
        for (const auto& [k, v] : keys) text += k + "=" + v + "\n";
        ts.WriteFile("fp/LOADT.fp", text);
    }

    // Each call writes the same path again, so a test that opens twice destroys the first task
    // before the second call. Returns null when the file is refused; the messages then tell why.
    Task* Open(const std::string& bytes, char mode = 'E', const KeyValues& changes = {}) {
        Profile(changes);
        path = ts.WriteFile("data/file.txt", bytes);
        ts.ClearMessages();
        return TaskNew(s, path, mode);
    }

    // Leaves out records that are not data, such as the Bottom of File line. The text is copied,
    // so the result stays usable after the task is destroyed.
    static std::vector<std::string> Lines(Task* t) {
        std::vector<std::string> out;
        for (LineRecord* l = t->first; l; l = l->next)
            if (l->kind == LineKind::DATA) out.emplace_back(LineView(l));
        return out;
    }

    // The closing line is present once loading has ended, also after a stopped load; during a
    // virtual load it is still absent.
    static bool HasBottom(Task* t) { return t->last && t->last->kind == LineKind::BOF; }

    TestSession ts;
    Session* s = nullptr;
    std::string path;
};

// ---- record formats: a table of files in, lines and terminator out ----

struct LoadCase {
    const char* name;
    // Built with an explicit length where the data holds zero bytes, since a plain literal would
    // end at the first one.
    std::string bytes;
    // Only the differences from kBaseProfile.
    KeyValues profile;
    std::vector<std::string> lines;
    // What the reader reports. In a mixed file it is the first one met: "X\rY\nZ" gives CR. It is
    // empty for fixed and RDP records, and for a CR followed by a form feed.
    std::string terminator;
};
// GoogleTest finds this by argument type and prints the name in a failure instead of the raw bytes
// of the struct.
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

class LoadTable : public LoadFixture, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadTable, GivesLines) {
    const LoadCase& c = GetParam();
    Task* t = Open(c.bytes, 'E', c.profile);
    ASSERT_NE(t, nullptr);
    // Reads whatever opening left unread, so the comparison covers the whole file.
    FileLoadRest(t);
    EXPECT_EQ(Lines(t), c.lines);
    EXPECT_EQ(TaskGetFileReader(t)->terminator, c.terminator);
    EXPECT_TRUE(HasBottom(t));
    EXPECT_EQ(TaskGetMode(t), 'E');
}

// CR and LF stand apart here, so a reader that looks for the pair CR+LF finds none and returns the
// five bytes as one line.
const std::string kEbcdicStrict = "\xE7\x0D\xE8\x25\xE9";  // X CR Y LF Z in EBCDIC

// Some expectations worked out: 250 fixed bytes at length 100 give two full records and one of 50
// bytes with 50 blanks. In RdpStaticAndAdd the prefix 6 less RDPAddToReclen 2 leaves 4 bytes,
// "abcd". With strict reading the first terminator, CR+LF, is the one that counts, so the later
// lone CR and LF are data. Literals are split after some hex escapes because a following letter
// such as C would be read as another hex digit. The names become parts of test names and must be
// unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Formats, LoadTable,
    ::testing::Values(
        LoadCase{"CrLf", "A\r\nB\r\n", {}, {"A", "B"}, "CR+LF"},
        LoadCase{"CrLfNoLastTerminator", "A\r\nB", {}, {"A", "B"}, "CR+LF"},
        LoadCase{"EmptyLineBetween", "A\r\n\r\nB", {}, {"A", "", "B"}, "CR+LF"},
        LoadCase{"FreeMixed", "X\rY\nZ", {}, {"X", "Y", "Z"}, "CR"},
        LoadCase{"LfOnly", "one\ntwo\n", {}, {"one", "two"}, "LF"},
        LoadCase{"CrAtEnd", "A\r", {}, {"A"}, "CR"},
        LoadCase{"CrFormFeed", "A\r\fB", {}, {"A", "\fB"}, ""},
        LoadCase{"StrictAfterFirst",
                 "A\r\nX\rY\nZ",
                 {{"BOOLreadeorstrict", "TRUE"}},
                 {"A", "X\rY\nZ"},
                 "CR+LF"},
        LoadCase{"StrictEbcdicCrLf",
                 kEbcdicStrict,
                 {{"BOOLreadeorstrict", "FALSE"},
                  {"CharsetFile", "EBCDIC"},
                  {"NewFileRecordTerminator", "CR+LF"}},
                 {kEbcdicStrict},
                 "CR+LF"},
        LoadCase{
            "EbcdicLf", "\xC1\x25\xC2\x25", {{"CharsetFile", "EBCDIC"}}, {"\xC1", "\xC2"}, "LF"},
        LoadCase{"EofCharEnds", "A\nB\x1A", {{"BOOLeofread", "TRUE"}}, {"A", "B"}, "LF"},
        LoadCase{"EofCharIsData",
                 "A\nB\x1A"
                 "C\n",
                 {},
                 {"A", std::string("B\x1A"
                                   "C")},
                 "LF"},
        LoadCase{"ZeroByteIsData", std::string("A\0B\n", 4), {}, {std::string("A\0B", 3)}, "LF"},
        LoadCase{"TabsExpanded", "a\tb\n\tc\n", {{"TabsIn", "4"}}, {"a   b", "    c"}, "LF"},
        LoadCase{"TabsKeptWithoutTabsIn", "a\tb\n", {}, {"a\tb"}, "LF"},
        LoadCase{"TrailingBlanksStripped",
                 "ab  \n",
                 {{"TrailingBlanksOption", "StripBlanks"}},
                 {"ab"},
                 "LF"},
        LoadCase{"PaddedToMaxRecLen",
                 "ab\n",
                 {{"TrailingBlanksOption", "Pad"}, {"MaxRecLen", "8"}},
                 {"ab      "},
                 "LF"},
        LoadCase{"Utf16Le",
                 std::string("\xFF\xFE"
                             "A\0\r\0\n\0B\0",
                             10),
                 {},
                 {"A", "B"},
                 "CR+LF"},
        LoadCase{"Utf16Be", std::string("\xFE\xFF\0A\0\n\0B", 8), {}, {"A", "B"}, "LF"},
        LoadCase{"FixedPadsLast",
                 std::string(250, 'x'),
                 {{"Recfm", "FIXED"}, {"MaxRecLen", "100"}},
                 {std::string(100, 'x'), std::string(100, 'x'),
                  std::string(50, 'x') + std::string(50, ' ')},
                 ""},
        LoadCase{"FixedEbcdicPadsWith40",
                 "\xC1\xC1\xC1\xC1\xC1\xC1\xC1\xC1\xC1\xC1\xC2",
                 {{"Recfm", "FIXED"}, {"MaxRecLen", "10"}, {"CharsetFile", "EBCDIC"}},
                 {std::string(10, '\xC1'), "\xC2" + std::string(9, '\x40')},
                 ""},
        LoadCase{"RdpIntel",
                 std::string("\x02\0ab\x01\0c", 7),
                 {{"Recfm", "RDP"}, {"RDPReclenByteOrder", "Intel"}},
                 {"ab", "c"},
                 ""},
        LoadCase{"RdpIbm",
                 std::string("\0\x02"
                             "ab\0\x01"
                             "c",
                             7),
                 {{"Recfm", "RDP"}, {"RDPReclenByteOrder", "IBM"}},
                 {"ab", "c"},
                 ""},
        LoadCase{"RdpStaticAndAdd",
                 std::string("\xAA\0\x06\xBB"
                             "abcd",
                             8),
                 {{"Recfm", "RDP"},
                  {"RDPStaticBefore", "AA"},
                  {"RDPStaticAfter", "BB"},
                  {"RDPAddToReclen", "2"}},
                 {"abcd"},
                 ""}),
    [](const ::testing::TestParamInfo<LoadCase>& p) { return std::string(p.param.name); });

// ---- stopped loads and their messages ----

TEST_F(LoadFixture, RdpBadStaticByteLoadsNothing) {
    // The first byte is AC where the profile asks for AA, so the load stops before record 1; the
    // task still exists and has its closing line.
    Task* t = Open(std::string("\xAC\0\x02"
                               "ab",
                               5),
                   'E', {{"Recfm", "RDP"}, {"RDPStaticBefore", "AA"}});
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(Lines(t).empty());
    EXPECT_TRUE(HasBottom(t));
    EXPECT_EQ(ts.LastMessage(),
              "FILE40:  Record 1, static data expected before Record Length field was not found."
              "\n\nFile load aborted.");
    // The windowed edition numbers it FILE42.
    TaskDestroy(t);
    // Set before the second Open, since the message is made during the load.
    s->edition = "Lumira";
    t = Open(std::string("\xAC\0\x02"
                         "ab",
                         5),
             'E', {{"Recfm", "RDP"}, {"RDPStaticBefore", "AA"}});
    ASSERT_NE(t, nullptr);
    // The first 18 characters hold the id and the record number; the rest of the text is not
    // compared.
    EXPECT_EQ(ts.LastMessage().substr(0, 18), "FILE42:  Record 1,");
}

TEST_F(LoadFixture, RdpBadStaticAfterKeepsEarlierRecords) {
    // Record 1 is length 1, BB, "a". Record 2 has CC in place of BB, so the load stops after its
    // length field and "b" is not loaded.
    Task* t = Open(std::string("\0\x01"
                               "\xBB"
                               "a\0\x01"
                               "\xCC"
                               "b",
                               8),
                   'E', {{"Recfm", "RDP"}, {"RDPStaticAfter", "BB"}});
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Lines(t), std::vector<std::string>{"a"});
    EXPECT_EQ(ts.LastMessage(),
              "FILE42:  Record 2, static data expected after Record Length field was not found."
              "\n\nFile load aborted.");
}

// The record length is the prefix less RDPAddToReclen, here 1 - 2 = -1, and is refused before data
// is taken.
TEST_F(LoadFixture, RdpLengthBelowAddToReclenIsRefusedNotWrapped) {
    // Prefix 1 less 2 would wrap to 65535 as an unsigned 16-bit number.
    Task* t = Open(std::string("\0\x01"
                               "abc",
                               5),
                   'E', {{"Recfm", "RDP"}, {"RDPAddToReclen", "2"}});
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(Lines(t).empty());
    EXPECT_NE(ts.LastMessage().find("outside 0 to 65535"), std::string::npos);
}

TEST_F(LoadFixture, RdpLengthAboveMaximumIsRefused) {
    // The prefix is 65535, and taking away -5 gives 65540. Cut to 16 bits that would be 4, a
    // length that looks valid.
    Task* t = Open(std::string("\xFF\xFF"
                               "abc",
                               5),
                   'E', {{"Recfm", "RDP"}, {"RDPAddToReclen", "-5"}});
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(Lines(t).empty());
    EXPECT_NE(ts.LastMessage().find("gives 65540, outside 0 to 65535"), std::string::npos);
}

TEST_F(LoadFixture, RdpTruncatedAtTheEnd) {
    // A last record shorter than its length keeps what is there.
    Task* t = Open(std::string("\0\x01"
                               "a\0\x05"
                               "bc",
                               7),
                   'E', {{"Recfm", "RDP"}});
    ASSERT_NE(t, nullptr);
    // The second prefix says 5 but two bytes follow. They are kept as a record, and no message is
    // shown.
    EXPECT_EQ(Lines(t), (std::vector<std::string>{"a", "bc"}));
    EXPECT_TRUE(ts.Messages().empty());
    TaskDestroy(t);
    // A length field cut by the end of the file is reported.
    t = Open(std::string("\0\x01"
                         "a\0",
                         4),
             'E', {{"Recfm", "RDP"}});
    ASSERT_NE(t, nullptr);
    // Here one byte is left for the two-byte length field, so no length can be formed: the load
    // stops with a message and keeps record 1.
    EXPECT_EQ(Lines(t), std::vector<std::string>{"a"});
    EXPECT_EQ(
        ts.LastMessage(),
        "FILE47:  Record 2, the Record Length field ends with the file.\n\nFile load aborted.");
}

TEST_F(LoadFixture, EofCharWithDataAfterItOpensInViewAndNamesTheOffset) {
    std::string big;
    // 27000 lines of 5 bytes put the character at offset 135000, so the reported offset is also
    // checked far into a file.
    for (int i = 0; i < 27000; ++i) big += "line\n";
    const struct {
        // The bytes to load; in the first case A, LF and B fill offsets 0 to 2, which puts the
        // character at 3.
        std::string bytes;
        std::vector<std::string> lines;
        long long offset;  // -1: nothing follows the character, the task stays in edit
    } cases[] = {
        {"A\nB\x1A"
         "C\n",
         {"A", "B"},
         3},
        {"\x1A"
         "rest",
         {},
         0},
        {big + "\x1A" + std::string(99, 'z'), std::vector<std::string>(27000, "line"), 135000},
        {"A\nB\n\x1A", {"A", "B"}, -1},
    };
    for (const auto& c : cases) {
        Task* t = Open(c.bytes, 'E', {{"BOOLeofread", "TRUE"}});
        ASSERT_NE(t, nullptr) << c.offset;
        // The character may lie beyond what opening read, so mode and messages are looked at only
        // after this.
        FileLoadRest(t);
        EXPECT_EQ(Lines(t), c.lines) << c.offset;
        EXPECT_TRUE(HasBottom(t)) << c.offset;
        // In the last case the character is the final byte. Nothing is lost by stopping there, so
        // the task stays in edit and no message appears.
        if (c.offset < 0) {
            EXPECT_EQ(TaskGetMode(t), 'E');
            EXPECT_TRUE(ts.Messages().empty()) << ts.LastMessage();
        } else {
            EXPECT_EQ(TaskGetMode(t), 'V') << c.offset;
            EXPECT_EQ(ts.LastMessage(),
                      "FILE58:  End-of-file character x'1A' at offset " + std::to_string(c.offset) +
                          " of file:\n\n" + path +
                          "\n\nThe data after it was not loaded. VIEW mode set: SAVE is "
                          "disabled, use SAVEAS to save what was loaded.");
            // The loaded lines lack the data behind the character, so a SAVE would cut it off. The
            // refusal is checked together with the bytes on disk.
            EXPECT_EQ(FileSave(t, 0), -1) << c.offset;
            EXPECT_EQ(ts.ReadFile(path), c.bytes) << c.offset;
        }
        TaskDestroy(t);
    }
}

// One file whose load stops at its second record. The edition belongs to the case because ids
// overlap: FILE42 means a bad byte before the length field in Lumira but after it in Tolmar.
struct StoppedRdp {
    const char* edition;
    std::string bytes;
    KeyValues profile;
    const char* id;
};

TEST_F(LoadFixture, RdpStoppedLoadOpensInBrowseAndSaveLeavesTheFileWhole) {
    // Each stop keeps the records before it; a SAVE of them would write a shorter file.
    const KeyValues before = {{"Recfm", "RDP"}, {"RDPStaticBefore", "AA"}};
    const KeyValues after = {{"Recfm", "RDP"}, {"RDPStaticAfter", "BB"}};
    // Record 1 is complete with "a"; record 2 starts with AC instead of AA. The tail "bcdef" is
    // what a SAVE of the loaded part would lose.
    const std::string badBefore(
        "\xAA\0\x01"
        "a\xAC\0\x01"
        "bcdef",
        12);
    // The same plan with the wrong byte, CC instead of BB, behind the length field of record 2.
    const std::string badAfter(
        "\0\x01\xBB"
        "a\0\x01\xCC"
        "bcdef",
        12);
    // In the FILE46 case the prefixes are 3 and 1 with 2 to take away: the first gives length 1
    // and loads "a", the second gives -1 and stops. In the FILE47 case one lone byte remains where
    // a length field should be.
    const std::vector<StoppedRdp> cases = {
        {"Tolmar", badBefore, before, "FILE40"},
        {"Tolmar", badAfter, after, "FILE42"},
        {"Lumira", badBefore, before, "FILE42"},
        {"Lumira", badAfter, after, "FILE44"},
        {"Tolmar",
         std::string("\0\x03"
                     "a\0\x01"
                     "bcdef",
                     10),
         {{"Recfm", "RDP"}, {"RDPAddToReclen", "2"}},
         "FILE46"},
        {"Tolmar",
         std::string("\0\x01"
                     "a\0",
                     4),
         {{"Recfm", "RDP"}},
         "FILE47"},
    };
    for (const StoppedRdp& c : cases) {
        // Has to come before Open, because the edition chooses the message id while the file
        // loads.
        s->edition = c.edition;
        Task* t = Open(c.bytes, 'E', c.profile);
        ASSERT_NE(t, nullptr) << c.id;
        EXPECT_EQ(Lines(t), std::vector<std::string>{"a"}) << c.id;
        EXPECT_EQ(ts.LastMessage().substr(0, 7), std::string(c.id) + ":") << c.id;
        // A stopped RDP load goes to browse, unlike the end-of-file character, which sets view.
        EXPECT_EQ(TaskGetMode(t), 'B') << c.id;
        EXPECT_EQ(FileSave(t, 0), -1) << c.id;
        EXPECT_EQ(ts.LastMessage(), "FILE65:  SAVE is disabled, file not written") << c.id;
        // Compared after the refused SAVE, to show that the file was not touched.
        EXPECT_EQ(ts.ReadFile(path), c.bytes) << c.id;
        TaskDestroy(t);
    }
}

TEST_F(LoadFixture, RdpLongRecordRaisesMaxRecLen) {
    std::string rec(300, 'r');
    // The prefix bytes 01 2C are 1 * 256 + 44 = 300, three times the MaxRecLen of the profile. The
    // record is kept whole and the limit rises to its length.
    Task* t = Open(std::string("\x01\x2C", 2) + rec, 'E', {{"Recfm", "RDP"}, {"MaxRecLen", "100"}});
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Lines(t), std::vector<std::string>{rec});
    EXPECT_EQ(TaskGetMaxRecLen(t), 300);
}

TEST_F(LoadFixture, LongRecordAutoIncreaseRaisesMaxRecLen) {
    Task* t = Open("short\n" + std::string(100, 'L') + "\n", 'E',
                   {{"MaxRecLen", "80"}, {"LongRecordOption", "AutoIncrease"}});
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Lines(t).size(), 2u);
    // The limit is raised both in the profile attached to the task and in the figure the task
    // reports, so the two agree.
    EXPECT_EQ(TaskProfile(t)->MaxRecLen, 100);
    EXPECT_EQ(TaskGetMaxRecLen(t), 100);
    EXPECT_EQ(TaskGetMode(t), 'E');
}

TEST_F(LoadFixture, LongRecordNotifyStopsAndOpensInBrowse) {
    Task* t = Open("short\n" + std::string(100, 'L') + "\nafter\n", 'E',
                   {{"MaxRecLen", "80"}, {"LongRecordOption", "Notify"}});
    ASSERT_NE(t, nullptr);
    // Loading ends at the long record: "after" would fit but is not read either.
    EXPECT_EQ(Lines(t), std::vector<std::string>{"short"});
    EXPECT_TRUE(HasBottom(t));
    // The task lacks part of the file, so it must not be open for edit.
    EXPECT_EQ(TaskGetMode(t), 'B');
    // The width follows the new mode: the browse setting 0 from SetUp, not the 7 for edit.
    EXPECT_EQ(TaskGetLcmdWidth(t), 0);
    EXPECT_EQ(
        ts.LastMessage(),
        "File:  " + path +
            "\n\nRecord(2)  length exceeds  MaxRecordLength(80)  in FileProfile(LOADT). File "
            "load terminated.\n\nTo remedy, invoke OPTIONS, item FILE PROFILES, item GENERAL, "
            "double-click on FileProfile(LOADT)\n\nSet field  'LongRecordOption' to "
            "'AutoIncrease', or set field  'MaxRecordLength'  to a value greater than  80.");
}

TEST_F(LoadFixture, RecordOverAbsoluteMaximumFolds) {
    // Five bytes over the limit, so folding must give one full line and a second line "bbbbb".
    std::string big(kRecordMax + 5, 'b');
    Task* t = Open(big + "\nend\n", 'E', {{"MaxRecLen", "128000"}, {"MaxRecordOption", "Fold"}});
    ASSERT_NE(t, nullptr);
    std::vector<std::string> lines = Lines(t);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].size(), static_cast<size_t>(kRecordMax));
    EXPECT_EQ(lines[1], "bbbbb");
    EXPECT_EQ(lines[2], "end");
    // Counts the records that were folded, not the lines they became.
    EXPECT_EQ(t->foldedRecords, 1);
    EXPECT_NE(
        ts.LastMessage().find("1  records exceeded the absolute max record length of  128000."),
        std::string::npos);
}

TEST_F(LoadFixture, RecordOverAbsoluteMaximumWithoutFoldStops) {
    // One byte over the limit is already enough to stop the load when folding is off.
    std::string big(kRecordMax + 1, 'b');
    Task* t =
        Open("a\n" + big + "\n", 'E', {{"MaxRecLen", "128000"}, {"MaxRecordOption", "Notify"}});
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Lines(t), std::vector<std::string>{"a"});
    EXPECT_EQ(TaskGetMode(t), 'B');
    EXPECT_NE(ts.LastMessage().find("Record(2)  length exceeds absolute max of  128000."),
              std::string::npos);
}

TEST_F(LoadFixture, TabExpansionBeyondMaxRecLenKeepsTabs) {
    // The stop is at column 8, so "abcd" gets four blanks and x lands in column 9, the last one
    // allowed.
    Task* t = Open("abcd\tx\n", 'E', {{"TabsIn", "8"}, {"MaxRecLen", "9"}});
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Lines(t), std::vector<std::string>{"abcd    x"});  // exactly MaxRecLen fits
    TaskDestroy(t);
    // With stops at 7, b would land in column 8 and still fit, but c would land in column 15. The
    // whole record then keeps its tabs, including the first one.
    t = Open("a\tb\tc\n", 'E', {{"TabsIn", "7"}, {"MaxRecLen", "8"}});
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Lines(t), std::vector<std::string>{"a\tb\tc"});
    EXPECT_EQ(ts.LastMessage(),
              "File:  " + path +
                  "\n\nRecord:  1\n\nTAB expansion would exceed  MaxRecordLength(8)  in File "
                  "Profile(LOADT)\n\nTABs retained.");
}

TEST_F(LoadFixture, Utf16CharacterAboveFFForcesBrowseOnce) {
    // "AB" then U+0143 and U+0144 in the second record.
    Task* t = Open(std::string("\xFF\xFE"
                               "A\0B\0\n\0C\0\x43\x01\x44\x01",
                               14),
                   'E');
    ASSERT_NE(t, nullptr);
    // Each character is cut to its low byte: U+0143 gives 43, a C, and U+0144 gives 44, a D.
    // Saving such lines would lose the high bytes, hence browse.
    EXPECT_EQ(Lines(t), (std::vector<std::string>{"AB", "CCD"}));
    EXPECT_EQ(TaskGetMode(t), 'B');
    std::vector<std::string> shown = ts.Messages();
    // Two characters do not fit in one byte, yet only the first, at record 2, column 2, is
    // reported.
    ASSERT_EQ(shown.size(), 1u);
    // The comparison stops before the text on the file format. Were that text absent, the whole
    // message would be compared and the test would fail.
    EXPECT_EQ(shown[0].substr(0, shown[0].find("\n\nFile format")),
              "UNICODE05:  File:  " + path + "\nRecord:  2,  Column:  2");
}

TEST_F(LoadFixture, UnknownRecfmStopsWithMessage) {
    Profile({});
    path = ts.WriteFile("data/file.txt", "a\n");
    FileProfile* p = FileProfileRead(s, "LOADT");
    // Recfm is changed in the profile object after reading it, so the loader itself meets the
    // unknown value. This is why the task is put together by hand instead of through Open.
    p->Recfm = 'Q';
    Task* t = TaskCreate(s, 'E');
    TaskSetFileSpec(t, path);
    TaskProfileAttach(t, p);
    // Puts the task in the session, which also lets TearDown destroy it.
    TaskAdd(s, t);
    ts.ClearMessages();
    // The load returns 0 although nothing was read; the message is the sign of the stop.
    ASSERT_EQ(TaskLoadFile(t), 0);
    EXPECT_TRUE(Lines(t).empty());
    EXPECT_EQ(ts.LastMessage(), "FILE48:  RECFM=Q unknown.");
}

TEST_F(LoadFixture, LineNumbersOutOfSequenceAreReported) {
    const KeyValues numbered = {{"NumberType", "OTHER"},
                                {"NumberAuto", "Full"},
                                {"NumberColStart", "1"},
                                {"NumberColEnd", "8"}};
    // Columns 1 to 8 hold 100 and then 200, which rises as it should, so there is no message.
    Task* t = Open("00000100 a\n00000200 b\n", 'E', numbered);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(ts.Messages().empty());
    TaskDestroy(t);
    // The same numbers in falling order. The 4 in the message is not the count of data lines, of
    // which there are two.
    t = Open("00000200 a\n00000100 b\n", 'E', numbered);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(
        ts.LastMessage(),
        "FILE50:  Line numbers not valid, total lines = 4, check File Profile 'LOADT',\nfields "
        "'NumberType', 'NumberAuto', 'NumberStart', and 'NumberIncrement'.\n\n"
        "Recommend full renumber.");
    TaskDestroy(t);
    // A browse task is not told.
    t = Open("00000200 a\n0000x100 b\n", 'B', numbered);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(ts.Messages().empty());
}

TEST_F(LoadFixture, CapsAutoOnAllUpperCase) {
    // Digits and blanks do not count against upper case.
    Task* t = Open("HELLO 123\nWORLD\n", 'E', {{"CapsMode", "AUTO"}});
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->prof.capsOn);
    EXPECT_EQ(ts.LastMessage(), "FILE35:  All alpha characters are upcase, CAPS set ON.");
}

TEST_F(LoadFixture, CapsAutoStaysOffWithLowerCaseOrNoLetters) {
    // One text has lower case, the other no letters at all. A file of digits alone gives no ground
    // for turning CAPS on.
    for (const char* text : {"HELLO\nworld\n", "123 456\n"}) {
        Task* t = Open(text, 'E', {{"CapsMode", "AUTO"}});
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(t->prof.capsOn) << text;
        EXPECT_TRUE(ts.Messages().empty()) << text;
        TaskDestroy(t);
    }
}

TEST_F(LoadFixture, CapsAutoEbcdicLooksAtEbcdicLetters) {
    // EBCDIC "AB" upper case; then "Ab" with the small b (0x82).
    Task* t = Open("\xC1\xC2\x25", 'E', {{"CapsMode", "AUTO"}, {"CharsetFile", "EBCDIC"}});
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->prof.capsOn);
    TaskDestroy(t);
    t = Open("\xC1\x82\x25", 'E', {{"CapsMode", "AUTO"}, {"CharsetFile", "EBCDIC"}});
    ASSERT_NE(t, nullptr);
    // The byte 82 is no letter in ASCII, so a test by ASCII rules would miss the small b and turn
    // CAPS on.
    EXPECT_FALSE(t->prof.capsOn);
}

// ---- virtual load ----

std::string Records(int n) {
    std::string out;
    // Counts from 1, so the text of a line names its own line number and a misplaced line shows at
    // once.
    for (int i = 1; i <= n; ++i) out += "record " + std::to_string(i) + "\n";
    return out;
}

TEST_F(LoadFixture, VirtualLoadHolds200LinesUntilBottom) {
    // Makes BOTTOM and TOP known to the session, so that ts.Run can carry them out.
    EditCommandsInstall(s);
    VarSet(s, "ZEDIT.VIRTUALLOAD", "TRUE");
    // Needed for a partial load here: without the write lock the Tolmar edition reads the whole
    // file at once, as a later test shows.
    VarSet(s, "ZEDIT.WRITELOCK", "TRUE");
    Profile({});
    path = ts.WriteFile("data/file.txt", Records(1000));
    ASSERT_EQ(FileOpenInEditor(s, path, 'E'), 0);
    Task* t = SessionGetCurrentTask(s);
    // One chunk of 200 of the 1000 lines is held, so there is no closing line yet and FileLoaded
    // is false.
    EXPECT_EQ(TaskGetDataLineCount(t), 200);
    EXPECT_FALSE(HasBottom(t));
    EXPECT_FALSE(FileLoaded(t));
    // Has to read the other 800 lines before it can show the end.
    ts.Run("BOTTOM");
    EXPECT_EQ(TaskGetDataLineCount(t), 1000);
    EXPECT_TRUE(HasBottom(t));
    EXPECT_EQ(LineView(TaskGetDataLine(t, 1000)), "record 1000");
    // Numbering carries on across the chunks instead of starting again in each one.
    EXPECT_EQ(TaskGetDataLine(t, 1000)->number, 1000);
    // The last page: the Bottom of File line on the last of the 20 rows.
    EXPECT_EQ(TaskGetFrameLine(t, 20), t->last);
    EXPECT_EQ(TaskGetCursorRow(t), 1);
    ts.Run("TOP");
    EXPECT_EQ(TaskGetTopLine(t), t->first);
}

TEST_F(LoadFixture, VirtualLoadReadsOnForALineNumber) {
    VarSet(s, "ZEDIT.VIRTUALLOAD", "TRUE");
    VarSet(s, "ZEDIT.WRITELOCK", "TRUE");
    Task* t = Open(Records(1000));
    ASSERT_NE(t, nullptr);
    // The count is tested first, so no chunk is read beyond the one needed, and a false return
    // ends the loop at the end of the file. The count goes 200, 400, 600, 800: it stops at the
    // first multiple of 200 that reaches 650.
    while (TaskGetDataLineCount(t) < 650 && FileLoadChunk(t)) {
    }
    EXPECT_EQ(TaskGetDataLineCount(t), 800);
    EXPECT_EQ(LineView(TaskGetDataLine(t, 650)), "record 650");
}

TEST_F(LoadFixture, WithoutWriteLockTolmarLoadsAllAndCloses) {
    VarSet(s, "ZEDIT.VIRTUALLOAD", "TRUE");
    Task* t = Open(Records(1000));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(TaskGetDataLineCount(t), 1000);
    // Everything is in memory and no lock has to be held, so the descriptor is closed and shows
    // -1.
    EXPECT_EQ(TaskGetFileReader(t)->fd, -1);
}

TEST_F(LoadFixture, BottomInHexViewShowsWholeGroups) {
    Task* t = Open(Records(50));
    ASSERT_NE(t, nullptr);
    // The hex rows are built before the view is switched on, so scrolling finds a full group for
    // each line.
    ASSERT_EQ(TaskHexRowsBuild(t), 0);
    t->hexView = true;
    ScrollBottom(t);
    // 20 rows hold five groups of a line and its three hex rows: the last five lines show.
    EXPECT_EQ(TaskGetTopLine(t), TaskGetDataLine(t, 47));
    ScrollTop(t);
    EXPECT_EQ(TaskGetTopLine(t), t->first);
    EXPECT_EQ(t->focusArea, 2);
}

// ---- opening: modes, locks, new and empty files ----

TEST_F(LoadFixture, BrowseAndViewCloseTheFileAfterReadingAll) {
    // Turned on to show that it makes no difference here: browse and view read all 500 lines, more
    // than one chunk, and close the file.
    VarSet(s, "ZEDIT.VIRTUALLOAD", "TRUE");
    for (char mode : {'B', 'V'}) {
        Task* t = Open(Records(500), mode);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(TaskGetDataLineCount(t), 500);
        EXPECT_EQ(TaskGetFileReader(t)->fd, -1);
        EXPECT_EQ(TaskGetMode(t), mode);
        TaskDestroy(t);
    }
}

TEST_F(LoadFixture, MissingOrEmptyFileRefusedInBrowseAndView) {
    Profile({});
    // The first round runs without the file, the second with an empty one; both must give the same
    // message.
    for (bool exists : {false, true}) {
        std::string p = ts.root() + "/data/none.txt";
        if (exists) ts.WriteFile("data/none.txt", "");
        ts.ClearMessages();
        EXPECT_EQ(TaskNew(s, p, 'B'), nullptr);
        EXPECT_EQ(ts.LastMessage(), "FILE25:  File does not exist or has length 0:\n\n" + p);
        // A refusal leaves no half-made task in the session.
        EXPECT_EQ(TaskCount(s), 0);
    }
}

TEST_F(LoadFixture, MissingFileInEditIsCreatedAsNewFile) {
    Profile({});
    // Written for its folder: data must exist before the new file can be created in it.
    ts.WriteFile("data/other.txt", "");
    std::string p = ts.root() + "/data/new.txt";
    Task* t = TaskNew(s, p, 'E');
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->newFile);
    EXPECT_TRUE(HasBottom(t));
    EXPECT_TRUE(Lines(t).empty());
    // The file is on disk as soon as it is opened, before any SAVE.
    EXPECT_EQ(access(p.c_str(), F_OK), 0);
}

TEST_F(LoadFixture, NewUtf16FileIsMarkedLittleEndian) {
    Profile({{"BOOLnewfileUTF16", "TRUE"}});
    ts.WriteFile("data/other.txt", "");
    Task* t = TaskNew(s, ts.root() + "/data/new16.txt", 'E');
    ASSERT_NE(t, nullptr);
    const FileReader* r = TaskGetFileReader(t);
    EXPECT_TRUE(r->utf16);
    // FF FE is the little-endian byte order mark. The reader holds it although the file is new and
    // no such bytes were read.
    EXPECT_EQ(r->firstBytes[0], 0xFF);
    EXPECT_EQ(r->firstBytes[1], 0xFE);
}

TEST_F(LoadFixture, FolderIsRefused) {
    Profile({});
    // The folder exists because Profile has just written into it, so the refusal is for what it
    // is, not for a missing path.
    std::string p = ts.root() + "/fp";
    EXPECT_EQ(TaskNew(s, p, 'E'), nullptr);
    EXPECT_EQ(ts.LastMessage(), "FILE5:  Access denied:\n\n" + p);
}

// Root reads and writes every file: these run as an ordinary user in a child then.
TEST_F(LoadFixture, UnreadableFileIsRefused) {
    Profile({});
    std::string p = ts.WriteFile("data/secret.txt", "x\n");
    // Write permission alone, so reading fails for the owner and for the ordinary user the child
    // becomes.
    chmod(p.c_str(), 0200);
    // The ordinary user has to pass through both folders. Were they closed to it, the refusal
    // would come from them and not from the mode of the file.
    chmod(ts.root().c_str(), 0755);
    chmod((ts.root() + "/data").c_str(), 0755);
    // Root is dropped in a child, so the parent keeps its rights for the clean-up. The outcome
    // comes back as text, because changes to the child's session do not reach the parent.
    std::string got = InChild([&] {
        if (!DropRootForTest()) return std::string("no setuid");
        Task* t = TaskNew(s, p, 'B');
        std::string all;
        for (const std::string& m : ts.Messages()) all += m + "|";
        return std::string(t ? "opened" : "refused") + "\n" + all;
    });
    EXPECT_EQ(got, "refused\nFILE5:  Access denied:\n\n" + p + "|");
}

TEST_F(LoadFixture, ReadOnlyFileOpensInView) {
    Profile({});
    std::string p = ts.WriteFile("data/ro.txt", "x\n");
    // Readable but not writable, so opening for edit has to fall back to view instead of being
    // refused.
    chmod(p.c_str(), 0444);
    chmod(ts.root().c_str(), 0755);
    chmod((ts.root() + "/data").c_str(), 0755);
    std::string got = InChild([&] {
        if (!DropRootForTest()) return std::string("no setuid");
        Task* t = TaskNew(s, p, 'E');
        if (!t) return std::string("not opened");
        std::string lines;
        for (const std::string& l : Lines(t)) lines += l + "|";
        // The first 45 characters end inside the file name, which is why "ro.tx" is expected
        // below. That is enough to check the id and that the name is given without its folder.
        return std::string(1, TaskGetMode(t)) + " " + lines + " " + ts.LastMessage().substr(0, 45);
    });
    EXPECT_EQ(got, "V x| FILE15:  WRITE access denied for file:\n\nro.tx");
}

TEST_F(LoadFixture, FileHeldByAnotherTaskOpensInView) {
    VarSet(s, "ZEDIT.WRITELOCK", "TRUE");
    Task* first = Open("x\ny\n");
    ASSERT_NE(first, nullptr);
    // The second open below depends on this lock, so it is checked first.
    EXPECT_TRUE(TaskGetFileReader(first)->locked);
    ts.ClearMessages();
    Task* second = TaskNew(s, path, 'E');
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(TaskGetMode(second), 'V');
    // The lock keeps the second task from writing, not from reading.
    EXPECT_EQ(Lines(second), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(
        ts.LastMessage(),
        "FILE15:  WRITE access denied for file:\n\nfile.txt\n\nYou can modify the in memory copy "
        "but "
        "you can not SAVE under this name.\n\nIf you want to save changes, use SAVEAS to save "
        "under a different name.");
    // Once the first task lets go, the file opens for edit again.
    TaskDestroy(second);
    // The first task owns the lock, so its end is what frees the file for the third.
    TaskDestroy(first);
    Task* third = TaskNew(s, path, 'E');
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(TaskGetMode(third), 'E');
}

TEST_F(LoadFixture, ModificationTimeIsTakenAtOpen) {
    Task* t = Open("x\n");
    ASSERT_NE(t, nullptr);
    // Checked apart from the comparison below, which two zeros would also pass.
    EXPECT_NE(TaskGetFileReader(t)->savedTime, 0);
    EXPECT_EQ(TaskGetFileReader(t)->savedTime, FileModTime(path));
}

TEST_F(LoadFixture, MaxRecLenOptionOverridesProfile) {
    // The profile says 200, so a result of 50 can only come from this option.
    VarSet(s, "ZMAXRECLEN", "50");
    Task* t = Open("x\n");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(TaskGetMaxRecLen(t), 50);
}

TEST_F(LoadFixture, ReaderFeedsTheTaskList) {
    Task* t = Open("A\r\nB\r\n");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(SessionGetCurrentTask(s), t);
    EXPECT_EQ(TaskOrdinal(s, t), 1);
    EXPECT_EQ(VarGet(s, "ZDSN"), path);
    EXPECT_EQ(VarGet(s, "ZDSNNAME"), "file.txt");
    // The hook is how the task list gets at a task, so it must be in place once a file is open.
    ASSERT_NE(s->views.taskHooks.view, nullptr);
    TaskView v;
    ASSERT_TRUE(s->views.taskHooks.view(t, &v));
    EXPECT_EQ(v.path, path);
    EXPECT_EQ(v.profileName, "LOADT");
    // Comes from the file as read: the profile names LF for new files, but these records end in
    // CR+LF.
    EXPECT_EQ(v.eor, "CR+LF");
}

TEST_F(LoadFixture, OpenInEditorPushesTaskFrame) {
    Profile({});
    ts.WriteFile("data/a.txt", "a\n");
    ASSERT_EQ(FileOpenInEditor(s, ts.root() + "/data/a.txt", 'E'), 0);
    ASSERT_NE(DisplayFrameTop(s), nullptr);
    EXPECT_EQ(DisplayFrameTop(s)->kind, "task");
    EXPECT_EQ(DisplayFrameTop(s)->name, "a.txt");
    // A relative name opens in the folder of the task on top.
    ts.WriteFile("data/b.txt", "b\n");
    // No folder is given, so the open task a.txt supplies data; the new task becomes the current
    // one, with a frame above the first.
    ASSERT_EQ(FileOpenInEditor(s, "b.txt", 'B'), 0);
    EXPECT_EQ(TaskGetFileSpec(SessionGetCurrentTask(s)), ts.root() + "/data/b.txt");
    EXPECT_EQ(s->frames.size(), 2u);
}

TEST_F(LoadFixture, OpenInEditorFailureLeavesNoFrame) {
    Profile({});
    // Browse does not create a missing file, so the open fails and must not leave a frame without
    // a task.
    EXPECT_EQ(FileOpenInEditor(s, ts.root() + "/data/missing.txt", 'B'), -1);
    EXPECT_TRUE(s->frames.empty());
    std::string longName = ts.root() + "/" + std::string(300, 'n');
    // Mode E would normally create a missing file; this name is refused for its length before
    // that.
    EXPECT_EQ(FileOpenInEditor(s, longName, 'E'), -1);
    EXPECT_EQ(ts.LastMessage(), "FILESERV80:  Path+Filename too long '" + longName + "'");
    EXPECT_TRUE(s->frames.empty());
}

}  // namespace
