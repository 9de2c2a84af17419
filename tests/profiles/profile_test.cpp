// File profiles: what a .fp file reads as, what is written back, and which profile a file gets.
#include "core/profiles/profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/session/alias.h"
#include "core/session/dialogs.h"
#include "core/session/options.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/files.h"
#include "tests/support/harness.h"

namespace {

// FileProfileFree also releases the colorization definition held by the record, so a profile from
// FileProfileRead has to end there and not in a plain delete.
struct FpFree {
    void operator()(FileProfile* p) const { FileProfileFree(p); }
};
using FpPtr = std::unique_ptr<FileProfile, FpFree>;

// Tests write .fp files below the session's root, read them through the search list and look at
// the record, the messages and the files left behind.
class Profiles : public ::testing::Test {
   protected:
    void SetUp() override {
        // As at start-up: the user's folder, the shared one, then the install folder's Profiles.
        VarSet(s, "ZPATH.FILEPROFILES",
               user + ";" + allUsers + ";" + s->installFolder + "/Profiles");
    }
    // The relative folder is the one that `user` names in full. The returned path lets a test look
    // at the file after it has been rewritten.
    std::string WriteUserFp(const std::string& name, const std::string& text) {
        return t.WriteFile("rw/System/tester/" + name + ".fp", text);
    }
    // Each call replaces T.fp, so a second profile in the same test does not build on the text of
    // the first.
    FpPtr ReadText(const std::string& text) {
        WriteUserFp("T", text);
        return FpPtr(FileProfileRead(s, "T"));
    }
    // This member has to stay first, because the initializers below call it and members are
    // initialized in the order of their declaration.
    TestSession t;
    Session* s = t.session();
    std::string user = t.root() + "/rw/System/tester";
    std::string allUsers = t.root() + "/rw/System/AllUsers";
};

// A stop of 0 ends the list, so the slots behind it do not count. A full array without a 0 ends
// the loop by its size.
std::vector<int32_t> Stops(const FileProfile& p) {
    std::vector<int32_t> out;
    for (int32_t t : p.Tabs) {
        if (t == 0) break;
        out.push_back(t);
    }
    return out;
}

// ---- Reading: values, defaults and clamps --------------------------------------------------

struct ReadCase {
    const char* what;
    const char* text;
    // These are the values expected after clamping. Bounds are columns counted from 1, while
    // Offset is a number of columns and may be 0.
    int32_t maxRecLen, offset, boundsLeft, boundsRight;
};

// Values that are valid alone but do not fit together are adjusted without a message. With
// Offset=6 the left bound 1 becomes 7; with MaxRecLen=80 an Offset of 200 becomes 79, which then
// pushes the left bound to 80, the last column.
TEST_F(Profiles, ClampsAfterReading) {
    const ReadCase cases[] = {
        {"NONE numbering forgets the offset", "MaxRecLen=80\nNumberType=NONE\nOffset=6\n", 80, 0, 1,
         80},
        {"right bound cut to the record length", "MaxRecLen=80\nBounds=1,255\n", 80, 0, 1, 80},
        {"left bound beyond the record becomes 1", "MaxRecLen=80\nBounds=90,100\n", 80, 0, 1, 80},
        {"left bound moves past the offset",
         "MaxRecLen=80\nNumberType=COBOL\nOffset=6\nBounds=1,72\n", 80, 6, 7, 72},
        {"offset cut to the last column",
         "MaxRecLen=80\nNumberType=OTHER\nOffset=200\nBounds=1,80\n", 80, 79, 80, 80},
        {"blanks and '=' separate, ',' or blanks split bounds", "MaxRecLen  =  80\nBounds = 7 72\n",
         80, 0, 7, 72},
        {"a later line replaces an earlier one", "MaxRecLen=80\nMaxRecLen=100\n", 100, 0, 1, 100},
        {"no MaxRecLen line: the built-in length, never 0", "Bounds=1,72\n", 64000, 0, 1, 72},
        {"no lines at all", "", 64000, 0, 1, 64000},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The session is shared by the rows, so messages are cleared to let the check at the end
        // speak for this row alone.
        t.ClearMessages();
        FpPtr p = ReadText(c.text);
        EXPECT_EQ(p->MaxRecLen, c.maxRecLen);
        EXPECT_EQ(p->Offset, c.offset);
        EXPECT_EQ(p->BoundsLeft, c.boundsLeft);
        EXPECT_EQ(p->BoundsRight, c.boundsRight);
        EXPECT_TRUE(t.Messages().empty()) << t.LastMessage();
    }
}

// The value is shown as it stands in the file, down to a trailing blank or comma.
struct InvalidCase {
    const char* text;
    const char* shown;  // keyword=value in the message
};

TEST_F(Profiles, InvalidValuesAreReportedAndStopTheReading) {
    // Several rows sit just outside a limit, such as 128001 for MaxRecLen and 4001 for a tab stop.
    // The number of twenty digits does not fit in 64 bits and has to be refused, not wrapped into
    // some valid length.
    const InvalidCase cases[] = {
        {"Tabs=8,16,", "Tabs=8,16,"},
        {"Tabs=8,16 ", "Tabs=8,16 "},
        {"Tabs=16,8", "Tabs=16,8"},
        {"Tabs=8,4001", "Tabs=8,4001"},
        {"CapsMode=on", "CapsMode=on"},
        {"BOOLbackup=true", "BOOLbackup=true"},
        {"MaxRecLen=4", "MaxRecLen=4"},
        {"MaxRecLen=128001", "MaxRecLen=128001"},
        {"MaxRecLen=99999999999999999999", "MaxRecLen=99999999999999999999"},
        {"Recfm=VB", "Recfm=VB"},
        {"Bounds=10,5", "Bounds=10,5"},
        {"Bounds=1", "Bounds=1"},
        {"TabsIn=10", "TabsIn=10"},
        {"NumberAuto=full", "NumberAuto=full"},
        {"NumberIncrement=10001", "NumberIncrement=10001"},
        {"NewFileRecordTerminator=CRLF", "NewFileRecordTerminator=CRLF"},
        {"Color=TOOLONGX", "Color=TOOLONGX"},
        {"Imacro=A_MACRO_NAME_LONGER", "Imacro=A_MACRO_NAME_LONGER"},
    };
    for (const InvalidCase& c : cases) {
        SCOPED_TRACE(c.text);
        t.ClearMessages();
        // The line under test stands between good ones. MaxRecLen before it is read; Color and
        // Recfm behind it would change the record if the reading went on.
        FpPtr p = ReadText(std::string("MaxRecLen=80\n") + c.text + "\nColor=C\nRecfm=FIXED\n");
        EXPECT_EQ(
            t.Messages(),
            std::vector<std::string>{
                std::string("FILEPROF5:  Invalid file profile keyword or value:  ") + c.shown});
        // The lines after the bad one are not read, and the closing defaults are not applied.
        EXPECT_EQ(p->Color, "");
        EXPECT_EQ(p->Recfm, 'V');
        // A profile read to its end without this keyword gets "CR+LF", so the empty string shows
        // that the step was skipped.
        EXPECT_EQ(p->NewFileRecordTerminator, "");
        EXPECT_GE(p->MaxRecLen, kFpMaxRecLenMin);
        EXPECT_EQ(p->LongRecordOption, "Notify");
        EXPECT_EQ(p->TrailingBlanksOption, "StripBlanksOnWrite");
    }
}

// A record read only up to an invalid line is never written back over the whole file; one read
// whole is.
TEST_F(Profiles, ProfileReadOnlyInPartIsNotWritten) {
    // BOOLbackup stands behind the invalid line and is not read, so writing the record back would
    // lose what the user has there.
    const std::string text = "MaxRecLen=80\nTabsIn=10\nBOOLbackup=TRUE\n";
    std::string path = WriteUserFp("T", text);
    FpPtr p = ReadText(text);
    EXPECT_TRUE(p->ReadIncomplete);
    t.ClearMessages();
    // Passing false writes even a locked profile, but it does not get past this refusal.
    EXPECT_EQ(FileProfileWrite(s, p.get(), false), -1);
    EXPECT_EQ(t.ReadFile(path), text);
    ASSERT_EQ(t.Messages().size(), 1u);
    // rfind with position 0 can match only at the start, so this tests the beginning of the
    // message and leaves its remainder open.
    EXPECT_EQ(t.Messages()[0].rfind("FILEPROF24:  File profile T.fp has an invalid line", 0), 0u)
        << t.Messages()[0];

    // This puts a good text into the same T.fp, so the path above now shows the result of a
    // permitted write.
    FpPtr whole = ReadText("MaxRecLen=80\nBOOLbackup=TRUE\n");
    EXPECT_FALSE(whole->ReadIncomplete);
    EXPECT_EQ(FileProfileWrite(s, whole.get(), false), 0);
    EXPECT_NE(t.ReadFile(path).find("BOOLbackup=TRUE"), std::string::npos);
}

// Reading ends at the first line, so the record length and both bounds must be usable without help
// from the text.
TEST_F(Profiles, RecordLengthBelowTheMinimumNeverLeavesZero) {
    FpPtr p = ReadText("MaxRecLen=4\nBounds=1,72\n");
    EXPECT_EQ(t.LastMessage(), "FILEPROF5:  Invalid file profile keyword or value:  MaxRecLen=4");
    EXPECT_GE(p->MaxRecLen, kFpMaxRecLenMin);
    EXPECT_GE(p->BoundsLeft, 1);
    EXPECT_GE(p->BoundsRight, p->BoundsLeft);
}

TEST_F(Profiles, WindowedEditionWordsTheInvalidLineWithThreeBlanks) {
    // The edition is set before the read because the wording is chosen when the message is given.
    s->edition = "Lumira";
    FpPtr p = ReadText("CapsMode=on\n");
    EXPECT_EQ(t.LastMessage(), "FILEPROF5:  Invalid file profile keyword or value:   CapsMode=on");
}

TEST_F(Profiles, TabStops) {
    // The 0 ends the list here as well: 24 is valid but comes too late to count.
    EXPECT_EQ(Stops(*ReadText("Tabs=8 16 0 24\n")), (std::vector<int32_t>{8, 16}));
    // Blanks and repeated commas between stops count as one separator, whereas a separator after
    // the last stop makes the line invalid.
    EXPECT_EQ(Stops(*ReadText("Tabs=4, 8,,12\n")), (std::vector<int32_t>{4, 8, 12}));
    // An empty value is valid and removes the stops set by the earlier line.
    EXPECT_EQ(Stops(*ReadText("Tabs=4,8\nTabs=\n")), (std::vector<int32_t>{}));
    // A stop beyond the record is pulled in rather than refused: with a length of 10, the stop 12
    // becomes 9.
    EXPECT_EQ(Stops(*ReadText("MaxRecLen=10\nTabs=4,8,12\n")), (std::vector<int32_t>{4, 8, 9}));
    std::string many = "Tabs=1";
    for (int i = 2; i <= 31; ++i) many += "," + std::to_string(i);
    // A Tabs line may hold 31 stops, one more than FileProfileTabsAdd will fill. The 32nd makes
    // the line invalid.
    EXPECT_EQ(Stops(*ReadText(many + "\n")).size(), 31u);
    EXPECT_TRUE(t.Messages().empty());
    t.ClearMessages();
    ReadText(many + ",32\n");
    EXPECT_EQ(t.Messages().size(), 1u);
}

// Comments, blank lines and unknown keywords are skipped silently. Whether case matters in a value
// depends on the keyword: "variable" and "cob+std" are accepted here, while "on" for CapsMode and
// "true" for BOOLbackup are invalid.
TEST_F(Profiles, KeywordValues) {
    FpPtr p = ReadText(
        "// a comment\n"
        "   // an indented comment\n"
        "\n"
        "Unknown=whatever\n"
        "recfm=FIXED\n"
        "Recfm=variable\n"
        "MaxRecLen=+120 columns\n"
        "Charset=EBCDIC\n"
        "CharsetDisplay=EBCDIC\n"
        "NumberType=cob+std\n"
        "CapsMode=AUTO\n"
        "MaskLine='  *  '\n"
        "RDPStaticBefore=AB \n"
        "TrailingBlanksOption=PadBlanksOnWrite\n"
        "BOOLeofread=TRUE\n");
    EXPECT_TRUE(t.Messages().empty()) << t.LastMessage();
    EXPECT_EQ(p->Recfm, 'V');
    // The number ends at the first character that does not belong to it, so the plus sign and the
    // word behind it do no harm.
    EXPECT_EQ(p->MaxRecLen, 120);
    // The keyword Charset sets the file's character set. EBCDIC is not taken for the display,
    // which ends up as ISO8859 without a message.
    EXPECT_EQ(p->CharsetFile, FP_CHARSET_EBCDIC);
    EXPECT_EQ(p->CharsetDisplay, FP_CHARSET_ISO8859);
    EXPECT_EQ(p->NumberType, FP_NUMBER_COBSTD);
    // No line gives these numbers: the increment, the start and the columns 1 to 6 come with the
    // numbering type.
    EXPECT_EQ(p->NumberIncrement, 100);
    EXPECT_EQ(p->NumberStart, 100);
    EXPECT_EQ(p->NumberColStart, 1);
    EXPECT_EQ(p->NumberColEnd, 6);
    EXPECT_EQ(p->CapsMode, FP_CAPS_AUTO);
    // The quotes delimit the mask and are not part of it, which keeps the blanks at both ends.
    EXPECT_EQ(p->MaskLine, "  *  ");
    // This value needs no quotes to keep its trailing blank, so the line must not be trimmed as a
    // whole.
    EXPECT_EQ(p->RDPStaticBefore, "AB ");
    EXPECT_EQ(p->TrailingBlanksOption, "PadBlanksOnWrite");
    EXPECT_EQ(p->BOOLeofread, 1);
    EXPECT_EQ(p->NewFileRecordTerminator, "CR+LF");
    EXPECT_EQ(p->ProfileName, "T");
}

TEST_F(Profiles, StandardNumberingTakesColumns73To80) {
    FpPtr p = ReadText("MaxRecLen=80\nNumberType=STD\nNumberIncrement=10\n");
    EXPECT_EQ(p->NumberColStart, 73);
    EXPECT_EQ(p->NumberColEnd, 80);
    // Without a NumberStart line the start follows the increment, here 10.
    EXPECT_EQ(p->NumberStart, 10);
}

TEST_F(Profiles, CommandLineRecordLengthOverridesTheProfile) {
    // The variable is set before the read and wins over a MaxRecLen line that is itself valid.
    VarSet(s, "ZMAXRECLEN", "200");
    EXPECT_EQ(ReadText("MaxRecLen=80\n")->MaxRecLen, 200);
}

TEST_F(Profiles, CarriageReturnLineEnds) {
    FpPtr p = ReadText("MaxRecLen=80\r\nColor=C\r\n");
    EXPECT_EQ(p->MaxRecLen, 80);
    EXPECT_EQ(p->Color, "C");
    // The panel edition also ends a line at a lone CR.
    p = ReadText("MaxRecLen=90\rColor=CPP\r");
    EXPECT_EQ(p->MaxRecLen, 90);
    EXPECT_EQ(p->Color, "CPP");
}

// The reader takes the 511 characters as one line and the remainder as the next. The tail of an
// overlong comment is therefore read as a keyword line, and MaxRecLen=100 takes effect.
TEST_F(Profiles, LongLineGoesOnAsAFurtherLine) {
    std::string comment = "//" + std::string(509, 'x');  // 511 characters
    FpPtr p = ReadText(comment + "MaxRecLen=100\n");
    EXPECT_EQ(p->MaxRecLen, 100);
}

TEST_F(Profiles, BinaryFileReadsWithoutHarm) {
    std::string junk;
    // 37 is odd, so 256 steps run through each byte value once, and the text holds 16 such rounds.
    // NUL, CR and LF are among them, giving lines of many shapes.
    for (int i = 0; i < 4096; ++i) junk.push_back(static_cast<char>((i * 37) & 0xff));
    FpPtr p = ReadText(junk);
    EXPECT_GE(p->MaxRecLen, kFpMaxRecLenMin);
    EXPECT_EQ(p->ProfileName, "T");
}

TEST_F(Profiles, IbmPcCharsetSetsTheProfilesAnsiToOemFlag) {
    FpPtr pc = ReadText("CharsetFile=ASCII-IBMPC\n");
    // The second profile is read before the first is asked, which shows that the flag belongs to
    // the record and is not shared by the session.
    FpPtr iso(FileProfileRead(s, "NOSUCH"));
    EXPECT_EQ(FileProfileGetAnsiToOem(pc.get()), 1);
    EXPECT_EQ(FileProfileGetAnsiToOem(iso.get()), 0);
    EXPECT_EQ(FileProfileGetAnsiToOem(nullptr), 0);
}

// ---- Reading: where the file comes from ----------------------------------------------------

TEST_F(Profiles, MissingProfileFallsBackToDefaultThenBuiltIn) {
    FpPtr viaDefault(FileProfileRead(s, "cobolx"));
    // The record carries the requested name in upper case, not DEFAULT. A later write therefore
    // creates COBOLX.fp and leaves the default alone.
    EXPECT_EQ(viaDefault->ProfileName, "COBOLX");
    EXPECT_EQ(viaDefault->NewFileRecordTerminator, "LF");  // the install folder's DEFAULT.fp

    // With the install folder off the list, DEFAULT.fp is out of reach too and the built-in record
    // is the last resort.
    VarSet(s, "ZPATH.FILEPROFILES", user);
    FpPtr builtIn(FileProfileRead(s, "cobolx"));
    EXPECT_EQ(builtIn->ProfileName, "COBOLX");
    EXPECT_EQ(builtIn->Recfm, 'V');
    EXPECT_EQ(builtIn->MaxRecLen, 64000);
    // No file and an empty file differ: the built-in right bound stays 255, while an empty file
    // gives the full record length of 64000.
    EXPECT_EQ(builtIn->BoundsRight, 255);
    EXPECT_EQ(builtIn->TabsIn, 2);
    EXPECT_EQ(Stops(*builtIn), (std::vector<int32_t>{2, 4, 6, 8, 10, 12, 14, 16, 18, 20}));
    EXPECT_EQ(builtIn->BOOLbackup, 1);
    // The terminator is empty for the same reason: the default "CR+LF" belongs to the end of
    // reading a file, and none was read.
    EXPECT_EQ(builtIn->NewFileRecordTerminator, "");
    EXPECT_TRUE(t.Messages().empty());
}

TEST_F(Profiles, EarlierFolderHidesLaterAndNamesMatchWithoutCase) {
    // The shared folder comes second in the list, so this file is found until the user's own
    // folder gets one.
    t.WriteFile("rw/System/AllUsers/c.fp", "MaxRecLen=300\n");
    FpPtr p(FileProfileRead(s, "C"));
    EXPECT_EQ(p->MaxRecLen, 300);
    WriteUserFp("C", "MaxRecLen=200\n");
    p.reset(FileProfileRead(s, "c"));
    EXPECT_EQ(p->MaxRecLen, 200);
    EXPECT_EQ(p->ProfileName, "C");
}

TEST_F(Profiles, NameThatIsNotPlainNeverReachesTheFileSystem) {
    // This file lies where "../evil" would lead from the user's folder, so a length of 99 would
    // prove that the name had been used as a path.
    t.WriteFile("rw/System/evil.fp", "MaxRecLen=99\n");
    FpPtr p(FileProfileRead(s, "../evil"));
    EXPECT_NE(p->MaxRecLen, 99);
    EXPECT_EQ(t.LastMessage(),
              "FILEPROF23:  File profile name '../evil' is not a plain name; it is not used.");
    t.ClearMessages();
    // The record from a refused name cannot be written either, and the caller is told so with a
    // message.
    EXPECT_EQ(FileProfileWrite(s, p.get(), false), -1);
    EXPECT_FALSE(t.Messages().empty());
    EXPECT_FALSE(FileProfileNameIsPlain("a/b"));
    EXPECT_FALSE(FileProfileNameIsPlain(".."));
    EXPECT_FALSE(FileProfileNameIsPlain(""));
    // A dot inside a name is allowed; the name ".." is not.
    EXPECT_TRUE(FileProfileNameIsPlain("COB.2"));
}

TEST_F(Profiles, ColorizationIsLoadedOnlyForAValidProfile) {
    static int reads = 0;
    static int frees = 0;
    // Static counters keep their values when the test is repeated within one process, so they
    // start from 0 here.
    reads = frees = 0;
    // Only the address serves, as a recognizable result for the hook. Nothing in this test reads
    // through it.
    static char def;
    s->edit.clrDefRead = [](Session*, std::string_view type) -> ColorizationDef* {
        ++reads;
        return type == "C" ? reinterpret_cast<ColorizationDef*>(&def) : nullptr;
    };
    s->edit.clrDefFree = [](ColorizationDef*) { ++frees; };
    FpPtr p = ReadText("Color=C\n");
    EXPECT_EQ(FileProfileGetClrDef(p.get()), reinterpret_cast<ColorizationDef*>(&def));
    // Freeing the profile hands the definition back through the session's hook, once.
    p.reset();
    EXPECT_EQ(frees, 1);
    // Color=C stands before the bad line and is read, yet the count stays at 1: the definition is
    // loaded after the whole text proves valid, not when its line is met.
    p = ReadText("Color=C\nCapsMode=x\n");
    EXPECT_EQ(p->ClrDef, nullptr);
    EXPECT_EQ(reads, 1);
}

// ---- Writing -------------------------------------------------------------------------------

FileProfile Filled(char recfm) {
    FileProfile p;
    FileProfileBuiltin(&p);
    p.ProfileName = "ROUND";
    p.Recfm = recfm;
    p.CharsetFile = FP_CHARSET_EBCDIC;
    p.CharsetDisplay = FP_CHARSET_IBMPC;
    p.NumberType = FP_NUMBER_OTHER;
    p.NumberAuto = FP_NUMAUTO_FULL;
    p.CapsMode = FP_CAPS_ON;
    p.MaxRecLen = 133;
    p.Offset = 8;
    p.PromptKeystrokeLimit = 500;
    // The left bound has to lie past the offset of 8. A smaller one would be raised to 9 on
    // reading, and the comparison would fail without any fault in the writing.
    p.BoundsLeft = 9;
    p.BoundsRight = 120;
    p.TabsIn = 4;
    p.TabsOut = 3;
    // The built-in record has stops up to 20. Without this step Tabs[3] would still be 8 behind
    // the 99 set below, and a descending list is invalid when read.
    p.Tabs = {};
    p.Tabs[0] = 10;
    p.Tabs[1] = 20;
    p.Tabs[2] = 99;
    p.NumberStart = 1000;
    p.NumberIncrement = 10;
    p.NumberStepdownIncrement = 2;
    p.NumberColStart = 121;
    p.NumberColEnd = 128;
    p.RDPAddToReclen = -2;
    p.BOOLbackup = 0;
    p.BOOLeofread = 1;
    p.BOOLeofwrite = 1;
    p.BOOLreadeorstrict = 1;
    p.BOOLnewfileUTF16 = 1;
    p.RDPReclenByteOrder = "IBM";
    p.RDPStaticBefore = "XY";
    p.RDPStaticAfter = "Z";
    p.LongRecordOption = "AutoIncrease";
    p.MaxRecordOption = "Fold";
    p.TrailingBlanksOption = "PadBlanksOnWrite";
    p.NewFileRecordTerminator = "LF";
    p.Color = "COBOL";
    p.Template = "COB";
    p.Imacro = "START";
    p.Xmacro = "FINISH";
    p.MaskLine = "      *";
    return p;
}

// The first group of fields must survive for each record format. The fields behind the early
// return are checked for 'V' alone, and nothing is demanded of them for the other formats.
void ExpectSame(const FileProfile& a, const FileProfile& b, bool variableFields) {
    EXPECT_EQ(a.Recfm, b.Recfm);
    EXPECT_EQ(a.CharsetFile, b.CharsetFile);
    EXPECT_EQ(a.CharsetDisplay, b.CharsetDisplay);
    EXPECT_EQ(a.NumberType, b.NumberType);
    EXPECT_EQ(a.NumberAuto, b.NumberAuto);
    EXPECT_EQ(a.CapsMode, b.CapsMode);
    EXPECT_EQ(a.MaxRecLen, b.MaxRecLen);
    EXPECT_EQ(a.Offset, b.Offset);
    EXPECT_EQ(a.PromptKeystrokeLimit, b.PromptKeystrokeLimit);
    EXPECT_EQ(a.BoundsLeft, b.BoundsLeft);
    EXPECT_EQ(a.BoundsRight, b.BoundsRight);
    EXPECT_EQ(a.Tabs, b.Tabs);
    EXPECT_EQ(a.NumberStart, b.NumberStart);
    EXPECT_EQ(a.NumberIncrement, b.NumberIncrement);
    EXPECT_EQ(a.NumberStepdownIncrement, b.NumberStepdownIncrement);
    EXPECT_EQ(a.NumberColStart, b.NumberColStart);
    EXPECT_EQ(a.NumberColEnd, b.NumberColEnd);
    EXPECT_EQ(a.RDPAddToReclen, b.RDPAddToReclen);
    EXPECT_EQ(a.BOOLbackup, b.BOOLbackup);
    EXPECT_EQ(a.BOOLlock, b.BOOLlock);
    EXPECT_EQ(a.RDPReclenByteOrder, b.RDPReclenByteOrder);
    EXPECT_EQ(a.RDPStaticBefore, b.RDPStaticBefore);
    EXPECT_EQ(a.RDPStaticAfter, b.RDPStaticAfter);
    EXPECT_EQ(a.ProfileName, b.ProfileName);
    EXPECT_EQ(a.Color, b.Color);
    EXPECT_EQ(a.Template, b.Template);
    EXPECT_EQ(a.Imacro, b.Imacro);
    EXPECT_EQ(a.Xmacro, b.Xmacro);
    EXPECT_EQ(a.MaskLine, b.MaskLine);
    if (!variableFields) return;
    EXPECT_EQ(a.TabsIn, b.TabsIn);
    EXPECT_EQ(a.TabsOut, b.TabsOut);
    EXPECT_EQ(a.BOOLeofread, b.BOOLeofread);
    EXPECT_EQ(a.BOOLeofwrite, b.BOOLeofwrite);
    EXPECT_EQ(a.BOOLreadeorstrict, b.BOOLreadeorstrict);
    EXPECT_EQ(a.BOOLnewfileUTF16, b.BOOLnewfileUTF16);
    EXPECT_EQ(a.LongRecordOption, b.LongRecordOption);
    EXPECT_EQ(a.MaxRecordOption, b.MaxRecordOption);
    EXPECT_EQ(a.TrailingBlanksOption, b.TrailingBlanksOption);
    EXPECT_EQ(a.NewFileRecordTerminator, b.NewFileRecordTerminator);
}

TEST_F(Profiles, WriteThenReadGivesTheSameProfile) {
    for (char recfm : {'V', 'F', 'R'}) {
        SCOPED_TRACE(recfm);
        FileProfile p = Filled(recfm);
        // A failed write has to end the test here, since the read would fall back to another
        // profile and report misleading differences.
        ASSERT_EQ(FileProfileWrite(s, &p, true), 0);
        // The lower-case name must find ROUND.fp and still give a record named ROUND, which
        // ExpectSame compares as well.
        FpPtr back(FileProfileRead(s, "round"));
        EXPECT_TRUE(t.Messages().empty()) << t.LastMessage();
        ExpectSame(*back, p, recfm == 'V');
    }
}

TEST_F(Profiles, WrittenTextHasItsFixedOrder) {
    FileProfile p;
    FileProfileBuiltin(&p);
    // The name is needed for a file to appear, because a nameless record is skipped with a result
    // of 0.
    p.ProfileName = "PLAIN";
    // With its stops cleared the record still gets a Tabs line, written as "Tabs=0". Color,
    // Template, both macros and the mask have no line at all when empty.
    p.Tabs = {};
    ASSERT_EQ(FileProfileWrite(s, &p, true), 0);
    EXPECT_EQ(t.ReadFile(user + "/PLAIN.fp"),
              "Recfm=VARIABLE\nMaxRecLen=64000\nRDPAddToReclen=0\nRDPReclenByteOrder=\n"
              "RDPStaticBefore=\nRDPStaticAfter=\nOffset=0\nBounds=1,255\nTabs=0\n"
              "CharsetFile=ASCII-ISO8859\nCharsetDisplay=ASCII-ISO8859\nNumberType=None\n"
              "CapsMode=OFF\nBOOLbackup=TRUE\nBOOLlock=FALSE\nNewFileRecordTerminator=\n"
              "LongRecordOption=Notify\nMaxRecordOption=Notify\n"
              "TrailingBlanksOption=StripBlanksOnWrite\nTabsIn=2\nTabsOut=0\nBOOLeofread=FALSE\n"
              "BOOLeofwrite=FALSE\nBOOLreadeorstrict=FALSE\nBOOLnewfileUTF16=FALSE\n");
}

TEST_F(Profiles, LockedOrNamelessProfileIsNotRewritten) {
    FileProfile p = Filled('V');
    p.BOOLlock = 1;
    // With true the lock is respected and no file appears, yet the result is 0. A 0 therefore
    // means that nothing went wrong, not that a file was written.
    EXPECT_EQ(FileProfileWrite(s, &p, true), 0);
    EXPECT_FALSE(OsExists(user + "/ROUND.fp"));
    // With false the same locked record is written.
    EXPECT_EQ(FileProfileWrite(s, &p, false), 0);
    EXPECT_TRUE(OsExists(user + "/ROUND.fp"));
    p.ProfileName.clear();
    EXPECT_EQ(FileProfileWrite(s, &p, false), 0);
}

TEST_F(Profiles, MaskLineWithQuoteIsLeftOutWithItsMessage) {
    FileProfile p = Filled('V');
    // The mask is delimited by single quotes in the file, so one inside the text would be confused
    // with its end.
    p.MaskLine = "it's";
    ASSERT_EQ(FileProfileWrite(s, &p, true), 0);
    EXPECT_EQ(t.LastMessage(), "FILEPROF10:  Can not write mask line with embedded quote.");
    std::string text = t.ReadFile(user + "/ROUND.fp");
    // The mask alone is dropped. The call still returns 0 and the other settings reach the file.
    EXPECT_EQ(text.find("MaskLine"), std::string::npos);
    EXPECT_NE(text.find("BOOLnewfileUTF16=TRUE\n"), std::string::npos);
}

TEST_F(Profiles, ProfileFromDefaultIsWrittenUnderItsOwnNameIntoTheUsersFolder) {
    FpPtr p(FileProfileRead(s, "cobolx"));
    // The change gives the new file a value to be recognized by, as the default profile alone
    // could not tell whether COBOLX.fp was read.
    p->BoundsLeft = 7;
    ASSERT_EQ(FileProfileWrite(s, p.get(), true), 0);
    // The data came from the install folder, but the write goes to the first folder of the list
    // and leaves the shared and shipped ones untouched.
    EXPECT_TRUE(OsIsFile(user + "/COBOLX.fp"));
    EXPECT_FALSE(OsExists(allUsers + "/COBOLX.fp"));
    EXPECT_FALSE(OsExists(s->installFolder + "/Profiles/COBOLX.fp"));
    FpPtr back(FileProfileRead(s, "COBOLX"));
    EXPECT_EQ(back->BoundsLeft, 7);
}

TEST_F(Profiles, RewriteKeepsTheExistingFileItsCaseAndMode) {
    // The file is named in lower case and the profile MINE. The write has to find this file again,
    // or a second one named MINE.fp would stand beside it.
    std::string old = WriteUserFp("mine", "MaxRecLen=80\n");
    ::chmod(old.c_str(), 0640);
    FpPtr p(FileProfileRead(s, "MINE"));
    p->BoundsRight = 50;
    ASSERT_EQ(FileProfileWrite(s, p.get(), true), 0);
    EXPECT_FALSE(OsExists(user + "/MINE.fp"));
    struct stat st;
    ASSERT_EQ(::stat(old.c_str(), &st), 0);
    // st_mode also holds the file type, so the mask keeps the permission bits alone.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_NE(t.ReadFile(old).find("Bounds=1,50\n"), std::string::npos);
    // Nothing of the temporary file is left.
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(user)) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(Profiles, FailedWriteSaysSoAndLeavesTheOldFile) {
    std::string missing = t.root() + "/nowhere";
    // The user's folder is usable but second, so the later check that ROUND.fp is absent there
    // shows that the write does not move on after a failure.
    VarSet(s, "ZPATH.FILEPROFILES", missing + ";" + user);
    FileProfile p = Filled('V');
    EXPECT_EQ(FileProfileWrite(s, &p, true), -1);
    // Only the beginning is compared, up to the full path of the file that could not be written.
    EXPECT_EQ(t.LastMessage().rfind(
                  "FILEPROF22:  Unable to write file profile:\n\n" + missing + "/ROUND.fp", 0),
              0u)
        << t.LastMessage();
    EXPECT_FALSE(OsExists(user + "/ROUND.fp"));

    // An empty list leaves no folder to try, which is a failure with one message and not a silent
    // 0.
    VarSet(s, "ZPATH.FILEPROFILES", "");
    t.ClearMessages();
    EXPECT_EQ(FileProfileWrite(s, &p, true), -1);
    EXPECT_EQ(t.Messages().size(), 1u);
}

TEST_F(Profiles, ShippedProfilesReadCleanlyAndWriteBackUnchanged) {
    int count = 0;
    for (const auto& e : std::filesystem::directory_iterator(s->installFolder + "/Profiles")) {
        if (e.path().extension() != ".fp") continue;
        ++count;
        std::string name = e.path().stem().string();
        SCOPED_TRACE(name);
        // Messages belong to the session, so without clearing a complaint about one profile would
        // be counted against those after it.
        t.ClearMessages();
        FpPtr p(FileProfileRead(s, name));
        EXPECT_TRUE(t.Messages().empty()) << t.LastMessage();
        EXPECT_EQ(p->ProfileName, name);
        // The write goes to the user's folder, so the shipped file stays as it is and can be
        // compared afterwards.
        ASSERT_EQ(FileProfileWrite(s, p.get(), true), 0);
        std::string shipped = t.ReadFile(e.path().string());
        // Writing does not keep comments, so the first line goes before the comparison. In a text
        // without a line feed, find gives npos, npos + 1 wraps to 0 and nothing is erased.
        shipped.erase(0, shipped.find('\n') + 1);  // its comment line
        EXPECT_EQ(t.ReadFile(user + "/" + name + ".fp"), shipped);
    }
    // An empty or wrong folder would pass the loop without testing a single profile; the count
    // rules that out.
    EXPECT_GE(count, 3);
    for (const char* needed : {"DEFAULT", "TXT", "NUMBER", "HELP"}) {
        EXPECT_TRUE(OsIsFile(s->installFolder + "/Profiles/" + needed + ".fp")) << needed;
    }
}

// The Linux text types read tabs as tab bytes and write trailing blanks as they are; the host
// types expand tabs on read and strip trailing blanks on write.
TEST_F(Profiles, ShippedLinuxTypesKeepTabsAndTrailingBlanks) {
    struct Case {
        const char* name;
        int32_t tabsIn;
        const char* trailingBlanks;
    } cases[] = {
        {"DEFAULT", 0, "LeaveBlanksAsIs"}, {"TXT", 0, "LeaveBlanksAsIs"},
        {"C", 0, "LeaveBlanksAsIs"},       {"H", 0, "LeaveBlanksAsIs"},
        {"CPP", 0, "LeaveBlanksAsIs"},     {"CC", 0, "LeaveBlanksAsIs"},
        {"CXX", 0, "LeaveBlanksAsIs"},     {"HPP", 0, "LeaveBlanksAsIs"},
        {"JAVA", 0, "LeaveBlanksAsIs"},    {"SH", 0, "LeaveBlanksAsIs"},
        {"MD", 0, "LeaveBlanksAsIs"},      {"MK", 0, "LeaveBlanksAsIs"},
        {"NUMBER", 0, "LeaveBlanksAsIs"},  {"COBOL", 8, "StripBlanksOnWrite"},
        {"CBL", 8, "StripBlanksOnWrite"},  {"JCL", 8, "StripBlanksOnWrite"},
        {"ASM", 8, "StripBlanksOnWrite"},  {"REXX", 8, "StripBlanksOnWrite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This check has to come first. A missing profile would be read from DEFAULT.fp, whose
        // values equal those expected for many of the rows.
        ASSERT_TRUE(OsIsFile(s->installFolder + "/Profiles/" + c.name + ".fp"));
        FpPtr p(FileProfileRead(s, c.name));
        EXPECT_EQ(p->TabsIn, c.tabsIn);
        EXPECT_EQ(p->TabsOut, 0);
        EXPECT_EQ(p->TrailingBlanksOption, c.trailingBlanks);
        EXPECT_EQ(p->NewFileRecordTerminator, "LF");
    }
}

// ---- Small operations ----------------------------------------------------------------------

TEST(ProfileRecord, TabsAddFillsFreeSlotsAndClears) {
    FileProfile p;
    EXPECT_EQ(FileProfileTabsAdd(&p, 10), 0);
    EXPECT_EQ(FileProfileTabsAdd(&p, 5), 1);
    for (int i = 2; i < 30; ++i) EXPECT_EQ(FileProfileTabsAdd(&p, 100 + i), i);
    // Slots 0 to 29 are full, so the stop is dropped and 30 comes back. Tabs[30] stays 0 and still
    // ends the list.
    EXPECT_EQ(FileProfileTabsAdd(&p, 999), 30);
    EXPECT_EQ(p.Tabs[30], 0);
    // A stop of 0 is not added but clears the list, from the first slot to the last.
    EXPECT_EQ(FileProfileTabsAdd(&p, 0), 0);
    EXPECT_EQ(p.Tabs[0], 0);
    EXPECT_EQ(p.Tabs[29], 0);
}

TEST(ProfileRecord, AccessorsWithoutAProfileGiveTheDefaults) {
    // This is not the built-in record's length of 64000: callers without a profile work with 128.
    EXPECT_EQ(FileProfileGetMaxRecLen(nullptr), 128);
    EXPECT_EQ(FileProfileGetBoundsLeft(nullptr), 1);
    EXPECT_EQ(FileProfileGetBoundsRight(nullptr), 255);
    EXPECT_EQ(FileProfileGetRecfm(nullptr), 'V');
    EXPECT_EQ(FileProfileGetTabs(nullptr), nullptr);
    EXPECT_EQ(FileProfileGetClrDef(nullptr), nullptr);
    FileProfileFree(nullptr);
    FileProfile notRead;  // no eye-catcher: never freed
    // The record lives on the stack, so deleting it would be undefined behaviour. The call has to
    // recognize that and leave it alone.
    FileProfileFree(&notRead);
}

// ---- Choosing the profile for a file -------------------------------------------------------

TEST_F(Profiles, ChoiceByExtension) {
    struct Case {
        const char* path;
        const char* profile;
    } cases[] = {
        {"/data/prog.c", "C"},      {"/data/PROG.Cbl", "CBL"},    {"/data/LIST.001", "NUMBER"},
        {"/data/notes.xyz", "TXT"}, {"/data/archive.tar.h", "H"}, {"/data/src.c/readme.xyz", "TXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FileProfileSelect(s, c.path), c.profile);
    }
    EXPECT_TRUE(t.Messages().empty());
}

// make's own file names have no extension: they get the make profile, as the extension .mk
// does, after the folder associations and before NOTYPE.
TEST_F(Profiles, ChoiceOfTheMakeProfileByName) {
    // The name must match in its exact case and be the file itself: MAKEFILE and a file inside a
    // folder called Makefile both give NOTYPE. Makefile.am has an extension and is treated by
    // that.
    struct Case {
        const char* path;
        const char* profile;
    } cases[] = {
        {"/src/Makefile", "MK"},     {"/src/GNUmakefile", "MK"},  {"/src/makefile", "MK"},
        {"/src/rules.mk", "MK"},     {"Makefile", "MK"},          {"/src/proj.d/Makefile", "MK"},
        {"/src/Makefile.am", "TXT"}, {"/src/MAKEFILE", "NOTYPE"}, {"/src/Makefile/notes", "NOTYPE"},
        {"/src/build.sh", "SH"},     {"/src/README.md", "MD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FileProfileSelect(s, c.path), c.profile);
    }
    // A folder association comes first; the profile aliases map the name as they map .mk.
    VarSet(s, "ZPATH.ASSOCIATE.PATH1", "JCLLIB");
    VarSet(s, "ZPATH.ASSOCIATE.PROF1", "JCL");
    EXPECT_EQ(FileProfileSelect(s, "/home/u/jcllib/Makefile"), "JCL");
    ASSERT_EQ(AliasAdd(s, SessionGetAliasProfs(s), "MK TXT"), 0);
    EXPECT_EQ(FileProfileSelect(s, "/src/Makefile"), "TXT");
    EXPECT_EQ(FileProfileSelect(s, "/src/rules.mk"), "TXT");
    // The profile option comes before the rest: it wins over the alias from MK to TXT that is
    // still in force, and its name is turned into upper case.
    VarSet(s, "ZPROFILE", "c");
    EXPECT_EQ(FileProfileSelect(s, "/src/Makefile"), "C");
    EXPECT_TRUE(t.Messages().empty());
}

TEST_F(Profiles, ChoiceByProfileOption) {
    VarSet(s, "ZPROFILE", "cobol");
    EXPECT_EQ(FileProfileSelect(s, "/data/prog.c"), "COBOL");
    VarSet(s, "ZPROFILE", "../../etc/x");
    // A refused name leads to TXT and not back to the extension, which would have given C.
    EXPECT_EQ(FileProfileSelect(s, "/data/prog.c"), "TXT");
    EXPECT_EQ(t.LastMessage(),
              "FILEPROF23:  File profile name '../../ETC/X' is not a plain name; it is not used.");
}

TEST_F(Profiles, ChoiceThroughTheProfileAliases) {
    ASSERT_EQ(AliasAdd(s, SessionGetAliasProfs(s), "PCO COBOL"), 0);
    EXPECT_EQ(FileProfileSelect(s, "/data/prog.pco"), "COBOL");
    // An alias replaces the type it names and leaves other extensions as they were.
    EXPECT_EQ(FileProfileSelect(s, "/data/prog.c"), "C");
}

// The aliases the user keeps in OptionsAliasProfs.txt are the ones a file's profile is chosen by.
TEST_F(Profiles, ChoiceThroughTheAliasesOfTheOptionsFile) {
    t.WriteFile("rw/System/tester/OptionsAliasProfs.txt", "PCO COBOL\nHPP C\n");
    // Reading fills the session's own alias table, the one FileProfileSelect consults. HPP has a
    // shipped profile and still becomes C, so aliases are applied before a profile of that name is
    // used.
    OptionsAliasProfsRead(s, SessionGetAliasProfs(s));
    EXPECT_EQ(FileProfileSelect(s, "/data/prog.pco"), "COBOL");
    EXPECT_EQ(FileProfileSelect(s, "/data/defs.hpp"), "C");
    EXPECT_EQ(FileProfileSelect(s, "/data/prog.c"), "C");
    EXPECT_TRUE(t.Messages().empty());
}

// The associated text may be a part of a folder name and is compared without case: COBOL matches
// SRC.COBOL, and JCLLIB matches jcllib.
TEST_F(Profiles, ChoiceByFolderAssociationForFilesWithoutExtension) {
    VarSet(s, "ZPATH.ASSOCIATE.PATH1", "JCLLIB");
    VarSet(s, "ZPATH.ASSOCIATE.PROF1", "JCL");
    VarSet(s, "ZPATH.ASSOCIATE.PATH2", "COBOL");
    VarSet(s, "ZPATH.ASSOCIATE.PROF2", "COBOL");
    EXPECT_EQ(FileProfileSelect(s, "/home/u/SRC.COBOL/PAYROLL"), "COBOL");
    EXPECT_EQ(FileProfileSelect(s, "/home/u/jcllib/payjob"), "JCL");
    // An extension wins over the association of the folder the file lies in.
    EXPECT_EQ(FileProfileSelect(s, "/home/u/jcllib/payjob.c"), "C");
    // No association: NOTYPE, even though a NOTYPE.fp exists.
    WriteUserFp("NOTYPE", "MaxRecLen=80\n");
    EXPECT_EQ(FileProfileSelect(s, "/home/u/other/payjob"), "NOTYPE");
    EXPECT_TRUE(t.Messages().empty());
}

TEST_F(Profiles, PrnBecomesTxtWithItsMessageOncePerRun) {
    // The two calls differ in path and case but give the same alias. The expected list has one
    // entry, so the second call is silent.
    EXPECT_EQ(FileProfileSelect(s, "/data/out.prn"), "TXT");
    EXPECT_EQ(FileProfileSelect(s, "/data/more.PRN"), "TXT");
    EXPECT_EQ(
        t.Messages(),
        std::vector<std::string>{
            "FILEPROF15:  File profile PRN automatically aliased to TXT to avoid collision with "
            "reserved system name. To set a different alias, invoke OPTIONS, item ALIAS "
            "PROFILES."});
}

TEST_F(Profiles, NoMatchOptionNamesTheProfile) {
    VarSet(s, "ZEDIT.NOMATCHONFILEPROF", "COBOL");
    // The option applies when the extension has no profile of its own, so prog.c below still gets
    // C.
    EXPECT_EQ(FileProfileSelect(s, "/data/notes.xyz"), "COBOL");
    EXPECT_EQ(FileProfileSelect(s, "/data/prog.c"), "C");
    VarSet(s, "ZEDIT.NOMATCHONFILEPROF", "SYSTEM");
    EXPECT_EQ(FileProfileSelect(s, "/data/notes.xyz"), "TXT");
}

TEST_F(Profiles, PanelEditionHasNoPromptOrCreate) {
    VarSet(s, "ZEDIT.NOMATCHONFILEPROF", "PROMPT");
    // The unsupported value does not stop the choice: the file gets the usual fallback, and the
    // message names it.
    EXPECT_EQ(FileProfileSelect(s, "/data/notes.xyz"), "TXT");
    EXPECT_EQ(
        t.LastMessage(),
        "FILEPROF20:  Option 'Editor', field 'NoMatchOnFileProf', value PROMPT not supported.\n\n"
        "File Profile 'TXT' will be used.");
}

// The answer is a global because the dialog hook is a plain function pointer and cannot carry
// state.
std::string g_profileAnswer;
// This plays the user's part: it checks what the caller put into the session variables, the
// extension in upper case without its dot and the full file name, and leaves the answer in
// ZNOMATCHRESPONSE.
int AnswerDialog(Session* s, std::string_view name) {
    if (name == "NOMATCHONFP") {
        EXPECT_EQ(VarGet(s, "ZNOMATCHEXT"), "XYZ");
        EXPECT_EQ(VarGet(s, "ZNOMATCHFILENAME"), "/data/notes.xyz");
        VarSet(s, "ZNOMATCHRESPONSE", g_profileAnswer);
    }
    return DLG_OK;
}

void DialogsRunWith(Session* s, int (*run)(Session* s, std::string_view name)) {
    DialogCalls calls;
    calls.run = run;
    DialogCallsSet(s, &calls);
}

TEST_F(Profiles, PromptAsksForTheProfile) {
    // The edition has to change first, since the default one refuses PROMPT.
    s->edition = "Lumira";
    VarSet(s, "ZEDIT.NOMATCHONFILEPROF", "PROMPT");
    DialogsRunWith(s, AnswerDialog);
    g_profileAnswer = "cobol";
    EXPECT_EQ(FileProfileSelect(s, "/data/notes.xyz"), "COBOL");
    EXPECT_TRUE(t.Messages().empty());
    // An empty answer counts as no choice even though the dialog itself returned DLG_OK.
    g_profileAnswer = "";
    EXPECT_EQ(FileProfileSelect(s, "/data/notes.xyz"), "TXT");
    EXPECT_EQ(t.LastMessage(),
              "FILEPROF17:  You did not specify an alternate File Profile.\n\nFile Profile 'TXT' "
              "will be used.");
    // The answer is checked against the existing profiles before it is used. The message number is
    // the same as for an empty answer, but the text names the rejected profile.
    g_profileAnswer = "nosuch";
    EXPECT_EQ(FileProfileSelect(s, "/data/notes.xyz"), "TXT");
    EXPECT_EQ(t.LastMessage(),
              "FILEPROF17:  You specified File Profile 'NOSUCH' which does not exist.\n\n"
              "File Profile 'TXT' will be used instead.");
}

TEST_F(Profiles, PromptWithoutDialogsTellsTheUserWhatIsUsed) {
    s->edition = "Lumira";
    VarSet(s, "ZEDIT.NOMATCHONFILEPROF", "PROMPT");
    // No dialog is installed, so there is no answer. The fallback still depends on the extension:
    // digits lead to NUMBER, not TXT.
    EXPECT_EQ(FileProfileSelect(s, "/data/LIST.001"), "NUMBER");
    EXPECT_EQ(t.LastMessage(),
              "FILEPROF17:  You did not specify an alternate File Profile.\n\nFile Profile "
              "'NUMBER' will be used.");
}

std::string g_userFolder;
// This stands in for the dialog that creates a profile. It takes the type from FPNEW.TYPE and
// writes a small file under that name; other dialogs are cancelled.
int CreateProfileDialog(Session* s, std::string_view name) {
    if (name != "FPNEW") return DLG_CANCEL;
    std::string type = VarGet(s, "FPNEW.TYPE");
    std::FILE* f = std::fopen((g_userFolder + "/" + type + ".fp").c_str(), "w");
    if (f) {
        std::fputs("MaxRecLen=80\n", f);
        std::fclose(f);
    }
    return DLG_OK;
}

TEST_F(Profiles, CreateOffersANewProfile) {
    s->edition = "Lumira";
    VarSet(s, "ZEDIT.NOMATCHONFILEPROF", "CREATE");
    t.SetAnswers("NO");
    EXPECT_EQ(FileProfileSelect(s, "/data/notes.xyz"), "TXT");
    std::vector<std::string> shown = t.Messages();
    // The question itself is recorded as a message, so a refusal leaves two entries: the question
    // and the notice of what is used.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0],
              "There is no File Profile for file type 'XYZ'.\n\nWould you like to create new File "
              "Profile 'XYZ'?");
    EXPECT_EQ(
        shown[1],
        "FILEPROF20:  You did not create a new File Profile.\n\nFile Profile 'TXT' will be used.");

    t.ClearMessages();
    // The user agrees, but no dialog is installed and no file appears. The result is TXT with its
    // own message, different from the one for NO.
    t.SetAnswers("YES");
    EXPECT_EQ(FileProfileSelect(s, "/data/notes.xyz"), "TXT");
    EXPECT_EQ(
        t.LastMessage(),
        "FILEPROF18:  You did not create File Profile 'XYZ'.\n\nFile Profile 'TXT' will be used.");

    // The folder must be set before the choice is made, because the dialog runs inside that call
    // and writes there.
    g_userFolder = user;
    DialogsRunWith(s, CreateProfileDialog);
    t.SetAnswers("YES");
    // The profile is accepted now that XYZ.fp exists.
    EXPECT_EQ(FileProfileSelect(s, "/data/notes.xyz"), "XYZ");
    EXPECT_TRUE(OsIsFile(user + "/XYZ.fp"));
}

}  // namespace
