// The Tolmar conversion dialogs: DIALOG CONVERT1 .. CONVERT5 with their fields set, then Enter:
// fixture bytes in, the new file's bytes and the message out. The dialog stays shown; a failed
// conversion leaves no new file and an existing one whole; the browse buttons fill the old name.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/session/codepage.h"
#include "core/session/frame.h"
#include "core/session/var.h"
#include "platform/os/files.h"
#include "platform/ui/headless/headless.h"
#include "tests/panel/dialog_fixture.h"

namespace {

// Runs the conversion dialogs end to end against real files and compares messages and bytes
// exactly. Convert is the common path: it stores the field values in session variables, opens the
// dialog, presses Enter with an empty command and hands back the messages. It leaves the dialog on
// top, so a test can press Enter again or send CANCEL before its next case. Input and output share
// the folder d under the test root, where In writes and Out reads.
class TolmarConvert : public DialogScreen {
   protected:
    std::string dir;
    void SetUp() override {
        DialogScreen::SetUp();
        // The dialog definitions come from the source tree, so a changed field name or default
        // there shows up in these tests.
        VarSet(s, "ZPATH.DIALOGS", std::string(VEK_SOURCE_DIR) + "/data/tolmar/Dialogs");
        Open({"one"});
        dir = ts.root() + "/d";
    }
    // The dialog with the variables set, then Enter on it; the messages it gave.
    std::vector<std::string> Convert(int n,
                                     const std::vector<std::pair<std::string, std::string>>& vars) {
        // The variables are set before the dialog opens, so its fields show them from the start
        // and Enter acts on them without any typing.
        for (const auto& [name, value] : vars) VarSet(s, name, value);
        Command("DIALOG CONVERT" + std::to_string(n));
        EXPECT_TRUE(DialogOnTop(n)) << Screen();
        // Whatever opening the dialog reported is dropped here, so the result holds only what
        // Enter produced.
        ts.ClearMessages();
        Command("");
        EXPECT_TRUE(DialogOnTop(n)) << "the dialog stays for the next conversion";
        return Messages();
    }
    void TearDown() override {
        // The queued file choices are set without a session, so they are emptied here lest a
        // leftover answer a later test's browse button.
        HeadlessSetChoices("");
        DialogScreen::TearDown();
    }
    bool DialogOnTop(int n) const {
        const DisplayFrame* top = DisplayFrameTop(s);
        // Both kind and name must match on the top frame; a dialog covered by another frame, or no
        // frame, gives false.
        return top && top->kind == "dialog" && top->name == "CONVERT" + std::to_string(n);
    }
    std::string In(const std::string& bytes, const std::string& name = "in.txt") {
        return ts.WriteFile("d/" + name, bytes);
    }
    std::string Out(const std::string& name = "out.txt") { return ts.ReadFile(dir + "/" + name); }
    bool OutExists(const std::string& name = "out.txt") { return OsExists(dir + "/" + name); }
    // A list of one, so comparing with it also fails when a second message follows the expected
    // one.
    std::vector<std::string> Says(const std::string& text) { return {text}; }
};

TEST_F(TolmarConvert, CrLfToLfFindsAPairSplitAcrossChunksAndKeepsNoLastTerminator) {
    // The first line's CR is byte 4096 (index 4095), its LF the first byte of the next chunk.
    const std::string first(4095, 'a');
    const std::string in = In(first + "\r\n" + "second\r\nlast");
    EXPECT_EQ(Convert(1, {{"ZCONVERT.FILE.OLD", in},
                          {"ZCONVERT.FILE.NEW", dir + "/out.txt"},
                          {"ZCONVERT.TERMINATOR.OLD", "CR/LF"},
                          {"ZCONVERT.TERMINATOR.NEW", "LF"}}),
              Says("DLGCNVRT130:  Converted CR/LF to LF, new file '" + dir + "/out.txt'"));
    EXPECT_EQ(Out(), first + "\nsecond\nlast");
    EXPECT_EQ(ts.ReadFile(in), first + "\r\nsecond\r\nlast") << "the old file is not changed";

    // The way back gives the new file as a bare name, and the message shows it placed in the old
    // file's folder. The LF of the first line is now byte 4096, the last one of its chunk.
    EXPECT_EQ(Convert(1, {{"ZCONVERT.FILE.OLD", dir + "/out.txt"},
                          {"ZCONVERT.FILE.NEW", "back.txt"},
                          {"ZCONVERT.TERMINATOR.OLD", "LF"},
                          {"ZCONVERT.TERMINATOR.NEW", "CR/LF"}}),
              Says("DLGCNVRT130:  Converted LF to CR/LF, new file '" + dir + "/back.txt'"));
    EXPECT_EQ(Out("back.txt"), first + "\r\nsecond\r\nlast");
}

TEST_F(TolmarConvert, ALoneCrStaysDataAndACrAtTheEndEndsTheLastRecord) {
    // Three cases in one input: the CR before b has no LF after it and is copied, the CR LF pair
    // becomes one LF, and the CR that is the last byte counts as a terminator and becomes LF.
    const std::string in = In("a\rb\r\nc\r");
    Convert(1, {{"ZCONVERT.FILE.OLD", in}, {"ZCONVERT.FILE.NEW", "out.txt"}});
    EXPECT_EQ(Out(), "a\rb\nc\n");
}

TEST_F(TolmarConvert, TheDefaultsAreCrLfToLfAndEbcdicToIso8859) {
    // No variable is set beforehand and Enter is not pressed, so the values read below come from
    // opening the dialog alone.
    Command("DIALOG CONVERT1");
    EXPECT_EQ(VarGet(s, "ZCONVERT.TERMINATOR.OLD"), "CR/LF");
    EXPECT_EQ(VarGet(s, "ZCONVERT.TERMINATOR.NEW"), "LF");
    Command("DIALOG CONVERT5");
    EXPECT_EQ(VarGet(s, "ZCONVERT.CHARSET.OLD"), "EBCDIC");
    EXPECT_EQ(VarGet(s, "ZCONVERT.CHARSET.NEW"), "ASCII-ISO8859");
}

TEST_F(TolmarConvert, RefusalsOpenNoFile) {
    // The old file exists and is readable, so a case that names it can fail only for the reason
    // its message gives.
    const std::string in = In("x\r\n");
    const struct {
        int dialog;
        std::vector<std::pair<std::string, std::string>> vars;
        std::string message;
    } cases[] = {
        {1,
         {{"ZCONVERT.FILE.OLD", in},
          {"ZCONVERT.TERMINATOR.OLD", "LF"},
          {"ZCONVERT.TERMINATOR.NEW", "LF"}},
         "DLGCNVRT125:  New terminator must be different than old terminator"},
        {5,
         {{"ZCONVERT.FILE.OLD", in},
          {"ZCONVERT.CHARSET.OLD", "EBCDIC"},
          {"ZCONVERT.CHARSET.NEW", "EBCDIC"}},
         "DLGCNVRT160:  New charset must be different than old charset"},
        {4,
         {{"ZCONVERT.FILE.OLD", in}, {"ZCONVERT.LRECL.OLD", "80"}, {"ZCONVERT.LRECL.NEW", "80"}},
         "DLGCNVRT30:  New reclen must be different than old reclen"},
        {1,
         {{"ZCONVERT.FILE.OLD", "in.txt"}, {"ZCONVERT.TERMINATOR.NEW", "CR/LF"}},
         "DLGCNVRT120:  'Old file' must be fully qualified file name"},
        {2,
         {{"ZCONVERT.FILE.OLD", "in.txt"}, {"ZCONVERT.LRECL", "80"}},
         "DLGCNVRT60:  'RECFM=V file' must be fully qualified file name"},
        {3,
         {{"ZCONVERT.FILE.OLD", "in.txt"}, {"ZCONVERT.LRECL", "80"}},
         "DLGCNVRT90:  'RECFM=F file' must be fully qualified file name"},
        {5,
         {{"ZCONVERT.FILE.OLD", dir + "/none.txt"}, {"ZCONVERT.CHARSET.NEW", "ASCII-IBMPC"}},
         "DLGCNVRT150:  Unable to open " + dir + "/none.txt for READ"},
        {4,
         {{"ZCONVERT.FILE.OLD", in},
          {"ZCONVERT.FILE.NEW", dir + "/no/such/out.txt"},
          {"ZCONVERT.LRECL.NEW", "72"}},
         "DLGCNVRT15:  Unable to open " + dir + "/no/such/out.txt for WRITE"},
        {2,
         {{"ZCONVERT.FILE.OLD", in}, {"ZCONVERT.LRECL", "0"}},
         "DLGCNVRT180:  Record length '0' must be a whole number from 1 to 128096"},
        {3,
         {{"ZCONVERT.FILE.OLD", in}, {"ZCONVERT.LRECL", "8o"}},
         "DLGCNVRT180:  Record length '8o' must be a whole number from 1 to 128096"},
        {4,
         {{"ZCONVERT.LRECL.OLD", "72"}, {"ZCONVERT.LRECL.NEW", ""}},
         "DLGCNVRT180:  Record length '' must be a whole number from 1 to 128096"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Set before the case's own variables, so a case can replace it, as the one with the
        // missing folder does to reach the WRITE message.
        VarSet(s, "ZCONVERT.FILE.NEW", "out.txt");
        EXPECT_EQ(Convert(c.dialog, c.vars), Says(c.message));
        // The bare name out.txt would land in the old file's folder, which is where this looks.
        EXPECT_FALSE(OutExists());
        // Convert leaves the dialog up after a refusal; taking it off keeps one case's frame from
        // lying under the next one's.
        Command("CANCEL");
    }
}

TEST_F(TolmarConvert, VtoFRefusesALongerRecordAndLeavesAnExistingFileWhole) {
    // The short line comes first, so one record is already converted when the 81 characters fail
    // against a length of 80. That makes a half-written new file possible, and the checks below
    // rule it out.
    const std::string in = In("short\n" + std::string(81, 'x') + "\nafter\n");
    EXPECT_EQ(Convert(2, {{"ZCONVERT.FILE.OLD", in},
                          {"ZCONVERT.FILE.NEW", "out.txt"},
                          {"ZCONVERT.LRECL", "80"}}),
              Says("DLGCNVRT40:  RECFM=V record longer than specified output record length, can "
                   "not continue."));
    EXPECT_FALSE(OutExists());
    ts.WriteFile("d/out.txt", "kept\n");
    // Enter on the dialog that is still shown repeats the same failing conversion, this time with
    // a new file name that is already taken.
    Command("");
    EXPECT_EQ(Out(), "kept\n");
    std::vector<std::string> names;
    OsDirNames(dir, false, &names);
    // The two names are in.txt and out.txt; a work file left by either failed run would make it
    // three.
    EXPECT_EQ(names.size(), 2u) << "no temporary file is left";
}

TEST_F(TolmarConvert, VtoFTakesACrLfRecordOfTheFullLengthAndALastLineWithoutLf) {
    const std::string full(80, 'f');
    // The first line has 80 data bytes plus CR and LF. Were the CR counted as data, the record
    // would be 81 long and be refused as in the test above.
    const std::string in = In(full + "\r\nab\n\nlast");
    EXPECT_EQ(Convert(2, {{"ZCONVERT.FILE.OLD", in},
                          {"ZCONVERT.FILE.NEW", "out.txt"},
                          {"ZCONVERT.LRECL", "80"}}),
              Says("DLGCNVRT65:  Converted RECFM=V to RECFM=F, new file '" + dir + "/out.txt'"));
    EXPECT_EQ(Out(), full + "ab" + std::string(78, ' ') + std::string(80, ' ') + "last" +
                         std::string(76, ' '));
}

TEST_F(TolmarConvert, FtoVDropsTrailingBlanksAndEndsEachRecordWithCrLf) {
    const std::string rec = "ABC" + std::string(77, ' ');
    // 242 bytes: three records of 80, the middle one all blank, then a rest of 2 bytes.
    const std::string in = In(rec + std::string(80, ' ') + rec + "DE");
    EXPECT_EQ(Convert(3, {{"ZCONVERT.FILE.OLD", in},
                          {"ZCONVERT.FILE.NEW", "out.txt"},
                          {"ZCONVERT.LRECL", "80"}}),
              Says("DLGCNVRT95:  Converted RECFM=F to RECFM=V, new file '" + dir + "/out.txt'"));
    // The blank record becomes an empty line instead of vanishing, and the short rest DE still
    // becomes a line of its own.
    EXPECT_EQ(Out(), "ABC\r\n\r\nABC\r\nDE\r\n");
}

TEST_F(TolmarConvert, ReclenCutsOrPadsEveryRecordTheLastOneToo) {
    std::string rec80;
    // The digits repeat every ten positions, so a record cut at the wrong place or shifted by a
    // few bytes gives different text.
    for (int i = 0; i < 80; ++i) rec80 += static_cast<char>('0' + i % 10);
    const std::string in = In(rec80 + rec80);
    EXPECT_EQ(Convert(4, {{"ZCONVERT.FILE.OLD", in},
                          {"ZCONVERT.FILE.NEW", "cut.txt"},
                          {"ZCONVERT.LRECL.OLD", "80"},
                          {"ZCONVERT.LRECL.NEW", "72"}}),
              Says("DLGCNVRT35:  Converted fixed reclen 80 to 72, new file '" + dir + "/cut.txt'"));
    EXPECT_EQ(Out("cut.txt"), rec80.substr(0, 72) + rec80.substr(0, 72));

    // 76 bytes: one full record of 72 and a rest of 4. The full one gains 8 blanks, while the rest
    // is padded to the whole new length with 76, so the output is 160 bytes.
    const std::string in72 = In(rec80.substr(0, 72) + "tail", "in72.txt");
    Convert(4, {{"ZCONVERT.FILE.OLD", in72},
                {"ZCONVERT.FILE.NEW", "pad.txt"},
                {"ZCONVERT.LRECL.OLD", "72"},
                {"ZCONVERT.LRECL.NEW", "80"}});
    EXPECT_EQ(Out("pad.txt"),
              rec80.substr(0, 72) + std::string(8, ' ') + "tail" + std::string(76, ' '));
}

TEST_F(TolmarConvert, EbcdicToIsoAndBackReturnsEveryByteTheTablesMapOneToOne) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    // 5000 % 256 is 136, so the input is 256 + 136 + 5000 = 5392 bytes: every code once, the first
    // 136 again, then a long run of EBCDIC A.
    const std::string in = In(all + all.substr(0, 5000 % 256) + std::string(5000, '\xC1'));
    const std::string original = ts.ReadFile(in);
    EXPECT_EQ(
        Convert(5, {{"ZCONVERT.FILE.OLD", in},
                    {"ZCONVERT.FILE.NEW", "iso.txt"},
                    {"ZCONVERT.CHARSET.OLD", "EBCDIC"},
                    {"ZCONVERT.CHARSET.NEW", "ASCII-ISO8859"}}),
        Says("DLGCNVRT165:  Converted EBCDIC to ASCII-ISO8859, new file '" + dir + "/iso.txt'"));
    EXPECT_EQ(Out("iso.txt").substr(original.size() - 5000), std::string(5000, 'A'));
    Convert(5, {{"ZCONVERT.FILE.OLD", dir + "/iso.txt"},
                {"ZCONVERT.FILE.NEW", "back.txt"},
                {"ZCONVERT.CHARSET.OLD", "ASCII-ISO8859"},
                {"ZCONVERT.CHARSET.NEW", "EBCDIC"}});
    const std::string back = Out("back.txt");
    // The loop below indexes both strings by the same position, so a size difference has to stop
    // the test here.
    ASSERT_EQ(back.size(), original.size());
    int roundTrips = 0;
    for (size_t i = 0; i < original.size(); ++i) {
        const auto b = static_cast<unsigned char>(original[i]);
        // Codes that the two tables do not map back to themselves are skipped, since the file
        // cannot return them either.
        if (Iso8859ToEbcdic(EbcdicToIso8859(b)) != b) continue;
        ++roundTrips;
        EXPECT_EQ(back[i], original[i]) << "byte " << i;
    }
    // Guards against a loop that skips nearly everything: the run of A gives 5000, so more than
    // 100 of the other 392 bytes must return as well.
    EXPECT_GT(roundTrips, 5100);
}

TEST_F(TolmarConvert, PcToIsoTranslatesLettersAndMarksTheRest) {
    // The first four codes are C cedilla, u umlaut, the pound sign and sharp s, which ISO 8859-1
    // has at other codes. B0 is a shading block without a counterpart and becomes a question mark;
    // plain ASCII and the line end pass unchanged.
    const std::string in = In("\x80\x81\x9c\xe1\xb0 A\r\n");
    Convert(5, {{"ZCONVERT.FILE.OLD", in},
                {"ZCONVERT.FILE.NEW", "iso.txt"},
                {"ZCONVERT.CHARSET.OLD", "ASCII-IBMPC"},
                {"ZCONVERT.CHARSET.NEW", "ASCII-ISO8859"}});
    EXPECT_EQ(Out("iso.txt"), "\xc7\xfc\xa3\xdf? A\r\n");
}

TEST_F(TolmarConvert, ANewFileNamingTheOldOneIsRefusedAndTheOldFileStaysWhole) {
    const std::string in = In("\xC1\xC2\xC3\x25");
    // The folder must exist, or the path through sub/.. below would not lead to the old file.
    ASSERT_EQ(OsMakeDir(dir + "/sub", 0700), 0);
    // Three spellings of one file, so comparing the names as text would miss the last. The message
    // completes the bare name to a full path but repeats the others as typed.
    for (const std::string& name : {std::string("in.txt"), in, dir + "/sub/../in.txt"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Convert(5, {{"ZCONVERT.FILE.OLD", in},
                              {"ZCONVERT.FILE.NEW", name},
                              {"ZCONVERT.CHARSET.OLD", "EBCDIC"},
                              {"ZCONVERT.CHARSET.NEW", "ASCII-IBMPC"}}),
                  Says("DLGCNVRT185:  New file '" + (name == "in.txt" ? in : name) +
                       "' is the old file, choose another name"));
        EXPECT_EQ(ts.ReadFile(in), "\xC1\xC2\xC3\x25");
        Command("CANCEL");
    }
}

TEST_F(TolmarConvert, EveryBrowseButtonFillsTheOldFileAndShowsTheDialogAgain) {
    const struct {
        int dialog;
        const char* verb;
    } buttons[] = {{1, "CODCNVTERM"},
                   {2, "CODCNVVTOF"},
                   {3, "CODCNVFTOV"},
                   {4, "CODCNVFTOF"},
                   {5, "CODCNVCHAR"}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.verb);
        VarSet(s, "ZCONVERT.FILE.OLD", "/before");
        Command("DIALOG CONVERT" + std::to_string(b.dialog));
        // Two answers for two presses of the button: the first picks a file, the second cancels
        // the choice.
        HeadlessSetChoices("/data/picked.txt|CANCEL");
        Command(b.verb);
        EXPECT_EQ(VarGet(s, "ZCONVERT.FILE.OLD"), "/data/picked.txt");
        EXPECT_EQ(HeadlessLastFileChoice().title, "File Convert");
        EXPECT_EQ(HeadlessLastFileChoice().folder, "");
        EXPECT_TRUE(DialogOnTop(b.dialog));
        EXPECT_NE(Screen().find("/data/picked.txt"), std::string::npos) << Screen();
        Command(b.verb);
        EXPECT_EQ(VarGet(s, "ZCONVERT.FILE.OLD"), "") << "ended: the field is emptied";
        EXPECT_TRUE(DialogOnTop(b.dialog));
        HeadlessSetChoices("");
        Command("CANCEL");
    }
}

}  // namespace
