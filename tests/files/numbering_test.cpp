// RENUMBER and UNNUMBER: numbers written into the number columns, the smaller steps when they do
// not fit, and the columns blanked again.
#include "core/files/numbering.h"

#include "core/files/filesave.h"
#include "core/session/frame.h"
#include "tests/support/files_fixture.h"

namespace {

using NumberTest = FilesTest;

// Builds n identical lines, so that any difference between them after a run comes from the
// numbering. The tests pass text with enough leading blanks to cover the number columns, or a
// single character to show that the columns in front of the field are kept.
std::vector<std::string> NumberedLines(int n, const std::string& text) {
    return std::vector<std::string>(n, text);
}

// Four columns hold at most 9999, but 200 lines at 100 by 100 would end at 20000. At 10 by 10 the
// last number is 2000, which fits, so that step is taken and reported.
TEST_F(NumberTest, TooManyLinesTakeSmallerSteps) {
    WriteFp("NM",
            "NumberType=OTHER\nNumberColStart=1\nNumberColEnd=4\nNumberStart=100\n"
            "NumberIncrement=100\nBOOLlock=TRUE\n");
    Open(ts.root() + "/x.nm", "NM", NumberedLines(200, "     data"));
    RenumberCommand(s(), task, "");
    EXPECT_EQ(ts.LastMessage(),
              "FILE105:  Number of records in file exceeds line numbers available under current "
              "number settings."
              "\n\nNew settings:  NumberStart=10,  NumberIncrement=10,  File Profile 'NM'.");
    // Columns 1 to 4 are overwritten in place and padded with zeros; the fifth blank of the text
    // stays as the gap before "data".
    EXPECT_EQ(LineView(DataLine(1)), "0010 data");
    EXPECT_EQ(LineView(DataLine(99)), "0990 data");
    EXPECT_EQ(LineView(DataLine(200)), "2000 data");
    EXPECT_TRUE(task->modified);
    // The profile is rewritten, its lock notwithstanding.
    EXPECT_NE(Fp("NM").find("\nNumberStart=10\nNumberIncrement=10\n"), std::string::npos)
        << Fp("NM");
    // The new step has to reach the profile text, the loaded profile and the task's own copy of
    // the settings; otherwise the next renumbering could start from the old values.
    EXPECT_EQ(TaskProfile(task)->NumberIncrement, 10);
    EXPECT_EQ(task->prof.numberIncrement, 10);
}

// From 5 by 1 the 10000 lines would end at 10004, and even from 1 by 1 at 10000, one digit too
// many for four columns. The fit is settled before any line is touched, so the text, the modified
// flag and the profile all stay as they were.
TEST_F(NumberTest, IncrementOneThatDoesNotFitEnds) {
    WriteFp(
        "N1",
        "NumberType=OTHER\nNumberColStart=1\nNumberColEnd=4\nNumberStart=5\nNumberIncrement=1\n");
    Open(ts.root() + "/x.n1", "N1", NumberedLines(10000, "     d"));
    RenumberCommand(s(), task, "");
    EXPECT_EQ(ts.LastMessage(),
              "FILE106:  Number of records in file (10000) exceeds line numbers available in "
              "columns 1 to 4, "
              "even with NumberStart=1 and NumberIncrement=1.\n\nLines not renumbered, File "
              "Profile 'N1' unchanged.");
    EXPECT_EQ(LineView(DataLine(1)), "     d");
    EXPECT_FALSE(task->modified);
    EXPECT_EQ(TaskProfile(task)->NumberStart, 5);
    // One line fewer fits from 1 by 1.
    Open(ts.root() + "/x.n1", "N1", NumberedLines(9999, "     d"));
    // The profile still says 5 by 1, which would end at 10003, so the start drops to 1 and the
    // last line gets exactly 9999.
    RenumberCommand(s(), task, "");
    EXPECT_EQ(LineView(DataLine(9999)), "9999 d");
    EXPECT_EQ(TaskProfile(task)->NumberStart, 1);
}

// Calls LineRenumber() directly on small samples. COBOL numbers fill columns 1 to 6 and replace
// what is there, so "x" becomes "000200". STD numbers go in columns 73 to 80, hence the 70 blanks
// after "ab". In the EBCDIC case the digits are written in the file's own character set, and the
// byte after the field is left alone.
TEST_F(NumberTest, NumbersAsTheFieldHoldsThem) {
    struct Case {
        const char* name;
        const char* fp;
        std::vector<std::string> lines;
        std::vector<std::string> numbered;
    } cases[] = {
        {"cobol", "NumberType=COBOL\n", {"       a", "x", ""}, {"000100 a", "000200", "000300"}},
        {"standard pads",
         "MaxRecLen=80\nNumberType=STD\nNumberStart=10\nNumberIncrement=5\n",
         {"ab"},
         {"ab" + std::string(70, ' ') + "00000010"}},
        {"reduced chain",
         "NumberType=OTHER\nNumberColStart=2\nNumberColEnd=5\nNumberStart=1000\nNumberIncrement="
         "1000\n",
         NumberedLines(20, "x"),
         {}},
        {"three columns count only",
         "NumberType=OTHER\nNumberColStart=1\nNumberColEnd=3\n",
         {"abc"},
         {"abc"}},
        {"ebcdic",
         "CharsetFile=EBCDIC\nNumberType=OTHER\nNumberColStart=1\nNumberColEnd=4\nNumberStart="
         "7\nNumberIncrement=1\n",
         {"\x40\x40\x40\x40\xC1"},
         {"\xF0\xF0\xF0\xF7\xC1"}},
        {"numbering off", "NumberType=NONE\n", {"abc"}, {"abc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFp("NB", c.fp);
        Open(ts.root() + "/x.nb", "NB", c.lines);
        LineRenumber(task);
        if (c.numbered.empty()) {
            EXPECT_EQ(LineView(DataLine(1)), "x0100");
            EXPECT_EQ(LineView(DataLine(20)), "x2000");
            EXPECT_TRUE(ShownStarting("FILE105:  "));
        } else {
            EXPECT_EQ(Data(), c.numbered);
        }
    }
}

// With NumberAuto=Full, saving numbers all lines afresh instead of just filling gaps: 000150
// becomes 000200 and the unnumbered third line gets 000300. The file on disk shows that this
// happens before the lines are written.
TEST_F(NumberTest, SaveRenumbersWhenFull) {
    WriteFp("SF", "Recfm=VARIABLE\nNumberType=COBOL\nNumberAuto=Full\n");
    std::string path = ts.WriteFile("p.sf", "000100 a\n000150 b\n");
    Open(path, "SF", {"000100 a", "000150 b", "       c"}, {"LF"});
    task->modified = true;
    ASSERT_EQ(FileSave(task, 0), 0);
    EXPECT_EQ(ts.ReadFile(path), "000100 a\n000200 b\n000300 c\n");
    EXPECT_FALSE(task->modified);
}

TEST_F(NumberTest, UnnumberBlanksTheColumns) {
    WriteFp("UC", "NumberType=COBOL\nNumberAuto=Incr\n");
    Open(ts.root() + "/x.uc", "UC", {"000100 abc", "0002", "000300"});
    DisplayFramePush(s(), "task", "x.uc");
    // Recording has to start before UnnumberCommand() runs, as the test checks which command it
    // passes on to switch numbering off.
    ts.RecordDispatch();
    EXPECT_EQ(UnnumberCommand(s(), task, ""), 0);
    // "0002" ends before column 6 and is left unchanged, while "000300" fills the columns exactly
    // and becomes six blanks. Lines keep their length, so the text behind the field does not move.
    EXPECT_EQ(Data(), (std::vector<std::string>{"       abc", "0002", "      "}));
    EXPECT_TRUE(task->modified);
    EXPECT_EQ(ts.LastMessage(),
              "FILE110:  Columns 1 to 6 cleared, line numbers now OFF for file type UC.");
    ASSERT_EQ(ts.Dispatched().size(), 1u);
    EXPECT_EQ(ts.Dispatched()[0].verb, "NUMBER");
    EXPECT_EQ(ts.Dispatched()[0].operands, "off");
    // QUIET: the same without the message.
    Open(ts.root() + "/x.uc", "UC", {"000100 abc"});
    ts.ClearDispatched();
    // QUIET holds back the message but not the work: the columns are blanked and NUMBER is still
    // dispatched. The type and QUIET are accepted in lower case.
    EXPECT_EQ(UnnumberCommand(s(), task, "cobol quiet"), 0);
    EXPECT_EQ(Data(), (std::vector<std::string>{"       abc"}));
    EXPECT_TRUE(ts.Messages().empty());
    EXPECT_EQ(ts.Dispatched().size(), 1u);
    DisplayFramePopAll(s());
}

// With numbering off and no type given, the command cannot tell which columns to clear, so it
// returns -1 and leaves the digits in place. With COBOL named it returns 0 without a message, and
// the line and the modified flag are the same as before.
TEST_F(NumberTest, UnnumberWithNumberingOff) {
    WriteFp("UO", "NumberType=NONE\n");
    Open(ts.root() + "/x.uo", "UO", {"000100 abc"});
    EXPECT_EQ(UnnumberCommand(s(), task, ""), -1);
    EXPECT_EQ(ts.LastMessage(),
              "FILE115:  Line numbering currently off, specify line number type or set line "
              "numbering on in File "
              "Profile UO");
    EXPECT_EQ(Data(), (std::vector<std::string>{"000100 abc"}));
    ts.ClearMessages();
    EXPECT_EQ(UnnumberCommand(s(), task, "COBOL"), 0);
    EXPECT_TRUE(ts.Messages().empty());
    EXPECT_EQ(Data(), (std::vector<std::string>{"000100 abc"}));
    EXPECT_FALSE(task->modified);
}

}  // namespace
