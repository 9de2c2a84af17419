// CONVERT: fixture bytes in, bytes and messages out, for each conversion; the dialog's checks,
// its buttons and the overwrite question; a new file that takes its name only after a complete
// run.
#include "core/files/convert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "core/session/dialogs.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/files.h"
#include "tests/support/harness.h"

namespace {

// What the scripted dialog does on each run: its result, the button and the fields it sets.
struct DialogStep {
    // OK is the default, so a step that gives nothing else stands for a user who just confirms the
    // dialog.
    int result = DLG_OK;
    std::string button;
};
std::deque<DialogStep> g_steps;
// Each entry is the dialog's name, a blank and the title variable as it stood at that call, such
// as "Convert1 Convert Character Set".
std::vector<std::string> g_dialogsRun;
// Empty stands for a browse that the user cancelled.
std::string g_pick;
std::vector<std::string> g_browsed;  // the start folder and filter of each browse

// Takes one step from the front of the queue for each run. With the queue empty it answers OK
// without a button, so a test that scripts nothing passes straight through the dialog. The title
// is read during the call, so it has to be set before the dialog runs.
int ScriptedDialog(Session* s, std::string_view name) {
    g_dialogsRun.push_back(std::string(name) + " " + VarGet(s, "ZCONVERT.TITLE"));
    DialogStep step = g_steps.empty() ? DialogStep{} : g_steps.front();
    if (!g_steps.empty()) g_steps.pop_front();
    // The button lands in a variable named after the dialog, such as Convert1.BtnPushed. A step
    // without a button does not write it, so this function never clears a value left by an earlier
    // step.
    if (!step.button.empty()) VarSet(s, std::string(name) + ".BtnPushed", step.button);
    return step.result;
}

void PickedFile(Session*, std::string* out, std::string_view folder, std::string_view filter) {
    g_browsed.push_back(std::string(folder) + " " + std::string(filter));
    *out = g_pick;
}

class ConvertTest : public ::testing::Test {
   protected:
    TestSession ts;
    Session* s() { return ts.session(); }
    std::string in, out;

    // The script and its records are globals that outlive a test object, so they are emptied here.
    // Otherwise steps left over by one test would answer the dialogs of the next.
    void SetUp() override {
        g_steps.clear();
        g_dialogsRun.clear();
        g_browsed.clear();
        g_pick.clear();
        DialogCalls calls;
        calls.run = ScriptedDialog;
        calls.fileBrowse = PickedFile;
        DialogCallsSet(s(), &calls);
        in = ts.root() + "/d/in.txt";
        out = ts.root() + "/d/out.txt";
    }
    // A fresh input, and no output yet (so no overwrite question).
    void Input(const std::string& bytes) {
        ts.WriteFile("d/in.txt", bytes);
        OsRemoveFile(out);
    }
    std::string Output() { return ts.ReadFile(out); }
    std::vector<std::string> Shown() { return ts.Messages(); }
    // Names and lengths as the dialog leaves them.
    void Fields(const std::string& oldLen = "", const std::string& newLen = "",
                const std::string& charset = "") {
        // All five variables are written on each call, empty arguments included, so that a length
        // or character set from an earlier case in a loop cannot reach the next one.
        VarSet(s(), "ZCONVERT.FILE.OLD", in);
        VarSet(s(), "ZCONVERT.FILE.NEW", out);
        VarSet(s(), "ZCONVERT.LRECL.OLD", oldLen);
        VarSet(s(), "ZCONVERT.LRECL.NEW", newLen);
        VarSet(s(), "ZCONVERT.CHARSET.OLD", charset);
    }
};

// The name becomes the suffix of the generated test's name, so it must be unique in the list and
// hold letters and digits only.
struct TermCase {
    const char* name;
    const char* mode;
    std::string in, out;
};

class ConvertTerminatorTest : public ConvertTest, public ::testing::WithParamInterface<TermCase> {};

TEST_P(ConvertTerminatorTest, Bytes) {
    const TermCase& c = GetParam();
    Input(c.in);
    Fields();
    EXPECT_EQ(ConvertFile(s(), c.mode), 0) << ts.LastMessage();
    EXPECT_EQ(Output(), c.out);
    // The whole message list is compared, so a conversion that succeeds must say this and nothing
    // more.
    EXPECT_EQ(Shown(), std::vector<std::string>{"FILESERV205:  File converted OK, output in "
                                                "file:\n\n" +
                                                out});
}

// In "a\r\r\n" the first CR has no LF behind it and stays, while the second pairs, giving "a\r\n".
// For the block cases, 1048575 x's put the CR at the last byte of the first 1048576 and the LF at
// the start of the next, so a CR has to be held back until the following byte is known. In the
// last case 3 + 1048572 + 1 bytes fill the block exactly, and the held CR must still be written at
// the end of the file.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertTerminatorTest,
    ::testing::Values(TermCase{"CrLfToLf", "CRLFTOLF", "a\r\nb\r", "a\nb\r"},
                      TermCase{"CrLfToLfSecondCrPairs", "CRLFTOLF", "a\r\r\n", "a\r\n"},
                      TermCase{"CrLfToCr", "CRLFTOCR", "a\r\nb\r\n", "a\rb\r"},
                      TermCase{"CrLfToCrLoneLfStays", "CRLFTOCR", "a\nb\r\n", "a\nb\r"},
                      TermCase{"LfToCrLf", "LFTOCRLF", "a\nb\n\n", "a\r\nb\r\n\r\n"},
                      TermCase{"LfToCr", "LFTOCR", "a\nb", "a\rb"},
                      TermCase{"CrToCrLf", "CRTOCRLF", "a\rb\r", "a\r\nb\r\n"},
                      TermCase{"CrToLf", "CRTOLF", "\r\r", "\n\n"},
                      // The pair split by the end of a read block.
                      TermCase{"CrLfAcrossBlocks", "CRLFTOLF",
                               std::string((1 << 20) - 1, 'x') + "\r\ny",
                               std::string((1 << 20) - 1, 'x') + "\ny"},
                      TermCase{"CrAtTheVeryEnd", "CRLFTOLF",
                               "q\r\n" + std::string((1 << 20) - 4, 'x') + "\r",
                               "q\n" + std::string((1 << 20) - 4, 'x') + "\r"}),
    [](const auto& p) { return std::string(p.param.name); });

// The input has a CR but no LF, so LFTOCRLF finds nothing to replace. The result is nonzero, yet
// the output file is still created as a copy, unlike the failures that leave no file behind.
TEST_F(ConvertTest, NoTerminatorGivesAnUnchangedCopy) {
    Input("abc\rdef");
    Fields();
    EXPECT_NE(ConvertFile(s(), "LFTOCRLF"), 0);
    EXPECT_EQ(Output(), "abc\rdef");
    EXPECT_EQ(ts.LastMessage(),
              "FILESERV180:  Input file did not have any matching record terminators:\n\n" + in);
}

// Towards EBCDIC a CRLF, a lone CR and a lone LF each become one 0x25: "\r\r\n\n" is read as CR,
// CRLF, LF and gives three. Going back, each 0x25 becomes CRLF, so the kind of line end the text
// once had is not restored.
TEST_F(ConvertTest, CharsetBytes) {
    struct {
        const char* mode;
        std::string in, out;
    } cases[] = {
        {"CS_ISO8859_TO_EBCDIC", "A\r\nB\rC\nD", "\xC1\x25\xC2\x25\xC3\x25\xC4"},
        {"CS_ISO8859_TO_EBCDIC", "\r\r\n\n", "\x25\x25\x25"},
        {"CS_IBMPC_TO_EBCDIC", "a1\r\n", "\x81\xF1\x25"},
        {"CS_EBC_TO_IBMPC", "\xC1\x25\x25\xF0", "A\r\n\r\n0"},
        {"CS_EBC_TO_ISO8859", "\x81\x40\x25", "a \r\n"},
    };
    for (const auto& c : cases) {
        ts.ClearMessages();
        Input(c.in);
        Fields();
        EXPECT_EQ(ConvertFile(s(), c.mode), 0) << c.mode;
        EXPECT_EQ(Output(), c.out) << c.mode;
        EXPECT_EQ(ts.LastMessage(), "FILESERV230:  File converted OK, output in file:\n\n" + out);
    }
}

// With length 5, "abcde" fits exactly and is not folded. "abcdefg" is cut after five bytes and its
// rest "fg" fills a record of its own, padded with three blanks. The last record, "xy", counts
// although no terminator follows it.
TEST_F(ConvertTest, VToFFoldsLongRecords) {
    Input("abcde\r\nabcdefg\r\nxy");
    Fields("", "5");
    EXPECT_EQ(ConvertFile(s(), "VTOF"), 0);
    EXPECT_EQ(Output(),
              "abcde"
              "abcde"
              "fg   "
              "xy   ");
    // The fold message counts input records that were too long, not the extra output records, and
    // it comes before the closing message.
    EXPECT_EQ(Shown(),
              (std::vector<std::string>{
                  "FILESERV295:  Folded 1 input records that were longer than fixed record "
                  "length 5.",
                  "FILESERV300:  File converted OK, output in file:\n\n" + out}));
}

// An empty record still gives a full record of padding, but an empty file gives no records. Ten
// bytes at length 5 make exactly two records, without a blank third one. With EBCDIC the record
// end is 0x25 and the padding 0x40.
TEST_F(ConvertTest, VToFRecordEnds) {
    struct {
        std::string in, charset, out;
        long folds;
    } cases[] = {
        // A lone CR ends a record; the byte after it is looked at afresh.
        {"a\r\rb\n", "",
         "a    "
         "     "
         "b    ",
         0},
        {"\n", "", "     ", 0},
        {"abcdefghijkl\n", "",
         "abcde"
         "fghij"
         "kl   ",
         2},
        {"abcdefghij\n", "",
         "abcde"
         "fghij",
         1},
        {"\xC1\x25\xC2", "EBCDIC", "\xC1\x40\x40\x40\x40\xC2\x40\x40\x40\x40", 0},
        {"", "", "", 0},
    };
    for (const auto& c : cases) {
        ts.ClearMessages();
        Input(c.in);
        Fields("", "5", c.charset);
        EXPECT_EQ(ConvertFile(s(), "VTOF"), 0);
        EXPECT_EQ(Output(), c.out) << c.in;
        // Only whether there were folds matters here: twelve bytes fold twice, but they are one
        // input record and bring one extra message.
        EXPECT_EQ(ts.Messages().size(), c.folds > 0 ? 2u : 1u) << c.in;
    }
}

// Trailing padding is dropped from each record of 4 bytes, so "ab" and six blanks become "ab" and
// an empty line, which is kept. The short last record "ef" is written like a full one. With EBCDIC
// the padding is 0x40 and the line end a single 0x25.
TEST_F(ConvertTest, FToVDropsPadBytes) {
    struct {
        std::string in, charset, out;
    } cases[] = {
        {"ab      ", "", "ab\r\n\r\n"},
        {"abcdef", "", "abcd\r\nef\r\n"},
        {"\xC1\x40\x40\x40", "EBCDIC", "\xC1\x25"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        ts.ClearMessages();
        Input(c.in);
        Fields("4", "", c.charset);
        EXPECT_EQ(ConvertFile(s(), "FTOV"), 0);
        EXPECT_EQ(Output(), c.out) << c.in;
        EXPECT_EQ(ts.LastMessage(), "FILESERV325:  File converted OK, output in file:\n\n" + out);
    }
}

// The records "abcd" and "efgh" are cut to "ab" and "ef". The cut bytes are lost, where VTOF would
// carry them into another record.
TEST_F(ConvertTest, FixedLengthTruncatesOrPads) {
    Input("abcdefgh");
    Fields("4", "2");
    EXPECT_EQ(ConvertFile(s(), "FIXED_LRECL"), 0);
    EXPECT_EQ(Output(), "abef");
    EXPECT_EQ(Shown(), (std::vector<std::string>{
                           "FILESERV235:  Input record length longer than output record length. "
                           "Output records will be truncated.",
                           "FILESERV270:  File converted OK, output in file:\n\n" + out}));
    ts.ClearMessages();
    // Three bytes at old length 2 leave a last record of one byte. It is padded to the full new
    // length too, with 0x40 because the character set is EBCDIC.
    Input("abc");
    Fields("2", "4", "EBCDIC");
    EXPECT_EQ(ConvertFile(s(), "FIXED_LRECL"), 0);
    EXPECT_EQ(Output(),
              "ab\x40\x40"
              "c\x40\x40\x40");
    EXPECT_EQ(ts.Messages().front(),
              "FILESERV240:  Input record length shorter than output record length. Output "
              "records will be padded.");
}

// Zero is returned although no output is created, so a caller cannot take zero as proof that the
// new file exists.
TEST_F(ConvertTest, FixedLengthSameLengthDoesNothing) {
    Input("abcd");
    Fields("4", "4");
    EXPECT_EQ(ConvertFile(s(), "FIXED_LRECL"), 0);
    EXPECT_EQ(Shown(), std::vector<std::string>{"FILESERV245:  Input record length same as "
                                                "output record length. No convert to do"});
    EXPECT_FALSE(OsExists(out));
}

// 0 and 128097 lie just outside the range on either side. VTOF is checked on the new length, FTOV
// on the old one, and the message quotes the text as it was entered, so "x1" and an empty field
// show up unchanged.
TEST_F(ConvertTest, RecordLengthsOutOfRangeAreRefused) {
    Input("abcd");
    struct {
        const char* mode;
        std::string oldLen, newLen, shown;
    } cases[] = {
        {"VTOF", "", "0", "'0'"}, {"VTOF", "", "128097", "'128097'"}, {"FTOV", "x1", "", "'x1'"},
        {"FTOV", "", "", "''"},   {"FIXED_LRECL", "4", "-3", "'-3'"},
    };
    for (const auto& c : cases) {
        ts.ClearMessages();
        Fields(c.oldLen, c.newLen);
        EXPECT_NE(ConvertFile(s(), c.mode), 0);
        EXPECT_EQ(Shown(), std::vector<std::string>{"FILESERV330:  Record length " + c.shown +
                                                    " must be a number from 1 to 128096."});
        EXPECT_FALSE(OsExists(out));
    }
    ts.ClearMessages();
    // This call bypasses the dialog and its text fields, so the conversion itself has to check the
    // range.
    EXPECT_EQ(ConvertFToV(s(), in, false, 200000, out), -1);
    EXPECT_EQ(ts.LastMessage(),
              "FILESERV330:  Record length '200000' must be a number from 1 to 128096.");
    // The upper limit itself is allowed: the four bytes of input become one record padded to
    // 128096.
    Fields("", "128096");
    EXPECT_EQ(ConvertFile(s(), "VTOF"), 0);
    EXPECT_EQ(Output().size(), 128096u);
}

// Covers four failures in turn: no input, an input that is a folder, an output name held by a
// folder, and an output path whose folder does not exist.
TEST_F(ConvertTest, AFailedRunLeavesTheOldOutputWhole) {
    // Input missing: nothing is created.
    Fields();
    EXPECT_NE(ConvertFile(s(), "CRLFTOLF"), 0);
    EXPECT_EQ(Shown(),
              std::vector<std::string>{"FILESERV185:  Unable to open file for READ:\n\n" + in});
    EXPECT_FALSE(OsExists(out));
    // Input a folder: refused as unreadable; the existing output stays.
    ts.WriteFile("d/out.txt", "keep me");
    OsMakeDirs(ts.root() + "/d/folder", 0700);
    VarSet(s(), "ZCONVERT.FILE.OLD", ts.root() + "/d/folder");
    // The output exists now, so the overwrite question needs a YES, or the run could end there and
    // never try the input.
    ts.SetAnswers("YES");
    ts.ClearMessages();
    // The message number depends on the conversion: a character set run reports an unreadable
    // input as 210, the terminator run above as 185.
    EXPECT_NE(ConvertFile(s(), "CS_EBC_TO_ISO8859"), 0);
    EXPECT_EQ(ts.LastMessage(),
              "FILESERV210:  Unable to open file for READ:\n\n" + ts.root() + "/d/folder");
    EXPECT_EQ(Output(), "keep me");
    // The new name cannot be written over (a folder): the write message, the folder untouched.
    Input("a\nb\n");
    std::string dir = ts.root() + "/d/outdir";
    ts.WriteFile("d/outdir/inside", "x");
    ts.ClearMessages();
    // Called directly, so that neither the dialog nor the overwrite question stands in front of
    // the attempt to write.
    EXPECT_EQ(ConvertTerminators(s(), in, dir, "\n", "\r\n"), -1);
    EXPECT_EQ(ts.LastMessage(), "FILESERV200:  Error writing file:\n\n" + dir);
    EXPECT_TRUE(OsIsDir(dir));
    EXPECT_EQ(ts.ReadFile(dir + "/inside"), "x");
    std::vector<std::string> names;
    // Input() removed out.txt a few lines above, so it is missing from the expected names. The
    // names are sorted because a folder is read in no fixed order.
    OsDirNames(ts.root() + "/d", false, &names);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"folder", "in.txt", "outdir"}))
        << "no temporary file is left";
    // No folder for the new file.
    ts.ClearMessages();
    EXPECT_EQ(ConvertFToV(s(), in, false, 4, ts.root() + "/none/x"), -1);
    EXPECT_EQ(ts.LastMessage(), "FILESERV315:  Unable to open " + ts.root() + "/none/x for WRITE");
}

// The mode picks the dialog and its title. Record terminators and character sets share Convert1,
// so there the title alone tells the user which conversion is about to run.
TEST_F(ConvertTest, DialogRunsWithTheModesTitle) {
    struct {
        const char* mode;
        const char* dialog;
    } cases[] = {
        {"CRLFTOLF", "Convert1 Convert Record Terminators"},
        {"CS_EBC_TO_IBMPC", "Convert1 Convert Character Set"},
        {"FIXED_LRECL", "Convert2 Convert  RECFM=F  Record Length"},
        {"VTOF", "Convert3 Convert  RECFM=V  to  RECFM=F"},
        {"FTOV", "Convert4 Convert  RECFM=F  to  RECFM=V"},
    };
    for (const auto& c : cases) {
        g_dialogsRun.clear();
        g_steps = {{DLG_CANCEL, ""}};
        EXPECT_NE(ConvertFile(s(), c.mode), 0);
        EXPECT_EQ(g_dialogsRun, std::vector<std::string>{c.dialog});
        // The mode is stored although the dialog was cancelled. ConvertDialogCommand later reads
        // this variable to repeat the conversion.
        EXPECT_EQ(VarGet(s(), "ZCONVERT.MODE"), c.mode);
    }
    g_dialogsRun.clear();
    // An unknown mode is ignored: the result is zero and no dialog appears.
    EXPECT_EQ(ConvertFile(s(), "crlftolf"), 0) << "mode words are exact";
    EXPECT_TRUE(g_dialogsRun.empty());
}

TEST_F(ConvertTest, ReturnHelpAndCancelConvertNothing) {
    Input("a\r\n");
    Fields();
    // Leaving the dialog in one of these ways gives a nonzero result without a message, so the
    // caller learns of it from the result alone.
    for (int result : {DLG_RETURN, DLG_CANCEL, DLG_ERROR}) {
        g_steps = {{result, ""}};
        EXPECT_NE(ConvertFile(s(), "CRLFTOLF"), 0);
        EXPECT_FALSE(OsExists(out));
        EXPECT_TRUE(ts.Messages().empty());
    }
    ts.RecordDispatch();
    g_steps = {{DLG_HELP, ""}};
    EXPECT_NE(ConvertFile(s(), "CRLFTOLF"), 0);
    EXPECT_FALSE(OsExists(out));
    ASSERT_EQ(ts.Dispatched().size(), 1u);
    EXPECT_EQ(ts.Dispatched()[0].verb, "HELP");
}

// The old name is checked first, which is why two empty names give the message for the old one. A
// relative old name is an error, while a relative new name has a folder it can be resolved
// against.
TEST_F(ConvertTest, DialogChecks) {
    Input("a\r\n");
    struct {
        std::string oldName, newName, message;
    } cases[] = {
        {"", "x", "FILESERV175:  Old file name must be specified."},
        {"", "", "FILESERV175:  Old file name must be specified."},
        {"/a", "", "FILESERV170:  New file name must be specified."},
        {"rel/in.txt", "/b", "FILESERV165:  Old file name must be fully qualified."},
    };
    for (const auto& c : cases) {
        ts.ClearMessages();
        VarSet(s(), "ZCONVERT.FILE.OLD", c.oldName);
        VarSet(s(), "ZCONVERT.FILE.NEW", c.newName);
        EXPECT_NE(ConvertFile(s(), "CRLFTOLF"), 0);
        EXPECT_EQ(Shown(), std::vector<std::string>{c.message});
    }
}

// The new name is joined to the old file's folder and its ".." is resolved: "sub/../new.txt"
// becomes new.txt in folder d. No folder sub exists, so the path must be shortened before it is
// used. The full name is stored back in the variable.
TEST_F(ConvertTest, RelativeNewNameGoesBesideTheOldFile) {
    Input("a\r\n");
    VarSet(s(), "ZCONVERT.FILE.OLD", in);
    VarSet(s(), "ZCONVERT.FILE.NEW", "sub/../new.txt");
    EXPECT_EQ(ConvertFile(s(), "CRLFTOLF"), 0);
    EXPECT_EQ(VarGet(s(), "ZCONVERT.FILE.NEW"), ts.root() + "/d/new.txt");
    EXPECT_EQ(ts.ReadFile(ts.root() + "/d/new.txt"), "a\n");
}

// The question is expected as the only message after NO, so declining adds no error text.
TEST_F(ConvertTest, OverwriteIsAsked) {
    Input("a\r\n");
    ts.WriteFile("d/out.txt", "old output");
    Fields();
    ts.SetAnswers("NO");
    EXPECT_NE(ConvertFile(s(), "CRLFTOLF"), 0);
    EXPECT_EQ(Shown(), std::vector<std::string>{"OK to overwrite:\n\n" + out});
    EXPECT_EQ(Output(), "old output");
    ts.ClearMessages();
    ts.SetAnswers("YES");
    EXPECT_EQ(ConvertFile(s(), "CRLFTOLF"), 0);
    EXPECT_EQ(Output(), "a\n");
}

// Comparing names is not enough: the hard link has a different name for the same file, and writing
// to it would write over the input.
TEST_F(ConvertTest, TheSameFileIsRefused) {
    Input("a\r\n");
    // One YES for each name, so a refusal cannot come from an unanswered overwrite question.
    ts.SetAnswers("YES,YES,YES");
    std::string link = ts.root() + "/d/link.txt";
    ASSERT_EQ(OsHardLink(in, link), 0);
    for (const std::string& name : {in, link, ts.root() + "/d/./in.txt"}) {
        ts.ClearMessages();
        VarSet(s(), "ZCONVERT.FILE.OLD", in);
        VarSet(s(), "ZCONVERT.FILE.NEW", name);
        EXPECT_NE(ConvertFile(s(), "CRLFTOLF"), 0);
        EXPECT_EQ(ts.LastMessage(),
                  "FILESERV160:  New file name must be different than old file name.");
        EXPECT_EQ(ts.ReadFile(in), "a\r\n");
    }
    // Called directly, a conversion refuses the same file too.
    ts.ClearMessages();
    EXPECT_EQ(ConvertCharset(s(), in, link, "CS_ISO8859_TO_EBCDIC"), -1);
    EXPECT_EQ(ts.LastMessage(),
              "FILESERV160:  New file name must be different than old file name.");
    EXPECT_EQ(ts.ReadFile(in), "a\r\n");
    // Another case of the name is another file here.
    ts.ClearMessages();
    // The old name is still the one set in the loop. This relies on a file system that tells upper
    // and lower case apart.
    VarSet(s(), "ZCONVERT.FILE.NEW", ts.root() + "/d/IN.txt");
    EXPECT_EQ(ConvertFile(s(), "CRLFTOLF"), 0);
    EXPECT_EQ(ts.ReadFile(ts.root() + "/d/IN.txt"), "a\n");
}

TEST_F(ConvertTest, BrowseButtonPicksTheOldFileAndShowsTheDialogAgain) {
    Input("a\r\n");
    Fields();
    VarSet(s(), "ZCONVERT.FILE.OLD", "");
    g_pick = in;
    // The first step presses the browse button, the second confirms. Two dialog runs show that the
    // pick returns to the dialog instead of starting the conversion.
    g_steps = {{DLG_OK, "..."}, {DLG_OK, ""}};
    EXPECT_EQ(ConvertFile(s(), "CRLFTOLF"), 0);
    EXPECT_EQ(g_dialogsRun.size(), 2u);
    // With the old name empty, the browse starts in the install folder.
    EXPECT_EQ(g_browsed, std::vector<std::string>{SessionGetInstallRoot(s()) + " *.*"});
    EXPECT_EQ(VarGet(s(), "ZCONVERT.FILE.OLD"), in);
    EXPECT_EQ(Output(), "a\n");
    // A cancelled pick empties the name.
    g_pick.clear();
    g_steps = {{DLG_OK, "..."}, {DLG_OK, ""}};
    ts.ClearMessages();
    EXPECT_NE(ConvertFile(s(), "CRLFTOLF"), 0);
    EXPECT_EQ(ts.LastMessage(), "FILESERV175:  Old file name must be specified.");
}

// A cancelled run is enough to mark the variables, so the marking does not wait for a conversion
// that succeeds.
TEST_F(ConvertTest, NamesAndLengthsPersist) {
    g_steps = {{DLG_CANCEL, ""}};
    ConvertFile(s(), "VTOF");
    for (const char* name : {"ZCONVERT.FILE.OLD", "ZCONVERT.FILE.NEW", "ZCONVERT.CHARSET.OLD",
                             "ZCONVERT.LRECL.OLD", "ZCONVERT.LRECL.NEW"})
        EXPECT_TRUE(VarLocate(s(), name)->persist) << name;
}

TEST_F(ConvertTest, CommandAndDialogEntries) {
    Input("a\r\n");
    Fields();
    // Blanks around the mode are removed first; the mode words themselves must match exactly.
    EXPECT_EQ(ConvertCommand(s(), "  CRLFTOLF  "), 0);
    EXPECT_EQ(Output(), "a\n");
    EXPECT_TRUE(ConvertDialogName("convert3"));
    EXPECT_TRUE(ConvertDialogName("CONVERT1"));
    EXPECT_FALSE(ConvertDialogName("CONVERT5"));
    // DIALOG CONVERTn runs the last mode again.
    Input("b\r\n");
    ts.SetAnswers("YES");
    g_dialogsRun.clear();
    // No mode is passed: it comes from ZCONVERT.MODE, set by the command above, and the names are
    // still in their variables.
    EXPECT_EQ(ConvertDialogCommand(s()), 0);
    EXPECT_EQ(g_dialogsRun.size(), 1u);
    EXPECT_EQ(Output(), "b\n");
    // Without a stored mode there is nothing to repeat, and the command returns zero without
    // showing a dialog.
    VarSet(s(), "ZCONVERT.MODE", "");
    g_dialogsRun.clear();
    EXPECT_EQ(ConvertDialogCommand(s()), 0);
    EXPECT_TRUE(g_dialogsRun.empty());
}

}  // namespace
