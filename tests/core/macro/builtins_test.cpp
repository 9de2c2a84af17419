// The runtime library as a macro calls it: results shown with MSG, variables changed in place
// or left as written, and the usage and range errors that end the macro.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <regex>

#include "core/macro/macro_area.h"
#include "core/session/frame.h"
#include "core/session/var.h"
#include "platform/os/files.h"
#include "platform/print/recordsink.h"
#include "tests/core/macro/macro_test_support.h"

namespace {

using Lines = std::vector<std::string>;

// Puts one body at a time through a whole macro run and lets a test look at the result from two
// sides: Run returns the messages shown, and Error reads what the error file says. Run writes the
// source anew and keeps its path, which Error then takes off the reported line, so Error speaks
// about the latest Run. The tables of value and error cases go through this pair and destroy the
// tasks after a case before the next begins.
class BuiltinTest : public MacroSessionTest {
   protected:
    // Runs main with the body and gives what it showed.
    Lines Run(const std::string& body) {
        path = t.WriteFile("work/s.c",
                           "int a; int n; char *t; char *u; char *w[]; BOOL ok;\n"
                           "char const *K = \"lit\";\nvoid main(void)\n{\n" +
                               body + "\n}\n");
        // Messages of an earlier run must go first, since the tests compare the whole list.
        t.ClearMessages();
        t.Run(Folder() + "/S");
        return t.Messages();
    }
    // The error file's second line with the source path taken off its front.
    std::string Error() {
        // The second line holds the error itself. Fewer than two lines count as no error and give
        // the empty text, which is what the passing cases compare with.
        Lines lines = ErrorFileLines(t);
        if (lines.size() < 2) return "";
        // rfind with start 0 can match nowhere but at the front, so it serves as a prefix test. A
        // line that does not begin with the path is given whole.
        return lines[1].rfind(path, 0) == 0 ? lines[1].substr(path.size()) : lines[1];
    }

    // Set by Run and read by Error; before the first Run it is empty.
    std::string path;
};

// One row for a run that must end without an error: the statements of main and the single message
// they show.
struct ValueCase {
    std::string body;
    std::string shows;
};

// The rows check returned values as well as functions that change their first argument. The latter
// are read back with a second MSG of the variable, since the change and not the result matters
// there.
TEST_F(BuiltinTest, ResultsAndChangedVariables) {
    // Columns count from 1: STRFINDSUBSTR looking for "bc" in "abcabc" from column 3 gives 5.
    // STRCENTER of "ab" to 5 has three pads to place and puts the odd one on the right. STRCMP
    // shows -1, 0 or 1, while STRNCMP shows the byte difference, "a" against "e" being 97 - 101 =
    // -4. The \xe9 row needs bytes compared as unsigned, or it would sort below "a". STRPARSEWORD
    // takes the whole word around the column: column 7 of "one two3 four" lies inside "two3".
    const ValueCase cases[] = {
        {"MSG(STRGETSUBSTR(\"abcdef\", 2, 3));", "bcd"},
        {"MSG(STRGETSUBSTR(\"abcdef\", 4, 3));", "def"},
        {"MSG(STRLEN(\"abcdef\"));", "6"},
        {"MSG(STRCOMPOSE(\"[\", STRLEN(\"\"), \"]\"));", "[0]"},
        {"t = \"ab\"; STRCAT(t, \"cd\"); MSG(t);", "abcd"},
        {"t = \"ab\"; STRCENTER(t, \"*\", 5); MSG(t);", "*ab**"},
        {"t = \"abcdef\"; STRCENTER(t, \"*\", 3); MSG(t);", "abcdef"},
        {"MSG(STRCMP(\"abc\", \"abd\"));", "-1"},
        {"MSG(STRCMP(\"abc\", \"abc\"));", "0"},
        {"MSG(STRCMP(\"abcd\", \"abc\"));", "1"},
        {"MSG(STRCMP(\"\\xe9\", \"a\"));", "1"},
        {"t = \"x\"; STRCPY(t, \"copied\"); MSG(t);", "copied"},
        {"t = \"abcdef\"; STRDELSUBSTR(t, 2, 3); MSG(t);", "aef"},
        {"t = \"abcdef\"; STRDELSUBSTR(t, 2, -3); MSG(t);", "abcdef"},
        {"MSG(STRFINDSUBSTR(\"abcabc\", \"bc\", 3));", "5"},
        {"MSG(STRFINDSUBSTR(\"abc\", \"abcd\", 1));", "0"},
        {"MSG(STRFINDLAST(\"abcabc\", \"bc\"));", "5"},
        {"MSG(STRFINDLAST(\"abcabc\", \"x\"));", "0"},
        {"MSG(STRGENSTR(\"abc\", 7));", "abcabca"},
        {"MSG(STRCOMPOSE(\"[\", STRGENSTR(\"abc\", -2), \"]\"));", "[]"},
        {"MSG(STRLEN(STRGENSTR(\"ab\", 5000)));", "1023"},
        {"t = \"abef\"; STRINSSUBSTR(t, \"cd\", 3); MSG(t);", "abcdef"},
        {"t = \"ab\"; STRINSSUBSTR(t, \"cd\", 3); MSG(t);", "abcd"},
        {"t = \"abcdef\"; STROVLSUBSTR(t, \"XY\", 2); MSG(t);", "aXYdef"},
        {"t = \"abc\"; STROVLSUBSTR(t, \"XYZ\", 3); MSG(t);", "abXYZ"},
        {"MSG(STRNCMP(\"abc\", \"abd\", 3));", "-1"},
        {"MSG(STRNCMP(\"abc\", \"abd\", 2));", "0"},
        {"MSG(STRNCMP(\"a\", \"e\", 1));", "-4"},
        {"t = \"x\"; STRNCPY(t, \"abcdef\", 3); MSG(t);", "abc"},
        {"t = \"x\"; STRNCPY(t, \"abcdef\", -1); MSG(STRCOMPOSE(\"[\", t, \"]\"));", "[]"},
        {"t = \"MiXed 1\"; STRLWR(t); MSG(t);", "mixed 1"},
        {"t = \"MiXed 1\"; STRUPR(t); MSG(t);", "MIXED 1"},
        {"t = \"abc\"; STRREV(t); MSG(t);", "cba"},
        {"t = \"**ab**\"; STRSTRIPLEADING(t, \"*\"); MSG(t);", "ab**"},
        {"t = \"**ab**\"; STRSTRIPTRAILING(t, \"*\"); MSG(t);", "**ab"},
        {"t = \"***\"; STRSTRIPTRAILING(t, \"*\"); MSG(STRCOMPOSE(\"[\", t, \"]\"));", "[]"},
        {"MSG(STRPARSEWORD(\"one two3 four\", 7));", "two3"},
        {"MSG(STRCOMPOSE(\"[\", STRPARSEWORD(\"one two\", 4), \"]\"));", "[]"},
        {"MSG(STRCOMPOSE(\"[\", STRPARSEWORD(\"one\", 99), \"]\"));", "[]"},
        {"MSG(STRPARSEWORD(\"one\", -5));", "one"},
        {"MSG(STRISINSET(\"B\", \"A B D\"));", "TRUE"},
        {"MSG(STRISINSET(\"AD\", \"ABD\"));", "FALSE"},
        {"MSG(STRISDIGIT(\"\"));", "FALSE"},
        {"MSG(STRISDIGIT(\"0129\"));", "TRUE"},
        {"MSG(STRISALPHA(\"abZ\"));", "TRUE"},
        {"MSG(STRISALPHA(\"ab1\"));", "FALSE"},
        {"MSG(STRISALNUM(\"ab1\"));", "TRUE"},
        {"MSG(STRISLOWER(\"abc\"));", "TRUE"},
        {"MSG(STRISUPPER(\"aBC\"));", "FALSE"},
        {"MSG(NEGATE(\"TRUE\"));", "FALSE"},
        {"MSG(NEGATE(\"FALSE\"));", "TRUE"},
        // Parsing: blanks around words go, empty words store nothing, quotes group.
        {"n = STRPARSE(w, \" x , y,,z \", \",\"); MSG(STRCOMPOSE(n, \":\", w[0], \"/\", w[1], "
         "\"/\", w[2]));",
         "3:x/y/z"},
        {"n = STRPARSE(w, \"\\\"a,b\\\", d\", \",\"); MSG(STRCOMPOSE(n, \":\", w[0], \"/\", "
         "w[1]));",
         "2:a,b/d"},
        {"n = STRPARSEX(w, \"\\\"a,b\\\", d\", \",\"); MSG(STRCOMPOSE(n, \":\", w[0], \"/\", w[1], "
         "\"/\", w[2]));",
         "3:\"a/b\"/d"},
        {"n = STRPARSE(w, \" red , green,,blue \", \",\"); a = 0;"
         " while (a < n) { STRUPR(w[a]); a++; }"
         " MSG(STRCOMPOSE(n, \":\", w[0], \"/\", w[1], \"/\", w[2]));",
         "3:RED/GREEN/BLUE"},
        {"w[3] = \"old\"; n = STRPARSE(w, \"a b\", \"\"); MSG(STRCOMPOSE(n, \":\", w[0], \"/\", "
         "w[3]));",
         "1:a b/old"},
        // In place only in a variable: a literal or a constant stays as written.
        {"a = 0; while (a < 2) { STRUPR(\"lit\"); a++; } STRREV(K); STRLWR(\"X\"); MSG(K);", "lit"},
        // A literal shortened in place would run out of characters on the fourth round.
        {"a = 0; while (a < 4) { STRDELSUBSTR(\"abc\", 1, 1); a++; } MSG(a);", "4"},
        {"a = 0; t = \"\"; while (a < 2) { u = \"abc\"; STRUPR(u); STRCAT(t, u); a++; } MSG(t);",
         "ABCABC"},
    };
    for (const ValueCase& c : cases) {
        // The expected list has exactly one element, so a second message, such as an error notice,
        // fails the case as well.
        EXPECT_EQ(Run(c.body), Lines{c.shows}) << c.body;
        EXPECT_EQ(Error(), "") << c.body;
        // Drops the tasks the run left, so that the next row does not start from this one's state.
        DestroyTasks(s);
    }
}

// The value of the first call must survive the second. If both arguments ended up reading the
// later text, "pear" would be compared with itself and give 0; "apple" against "pear" gives -1.
TEST_F(BuiltinTest, StrcmpOfTwoCallsComparesBothValues) {
    setenv("VEK_TEST_ONE", "apple", 1);
    setenv("VEK_TEST_TWO", "pear", 1);
    EXPECT_EQ(Run("MSG(STRCMP(GETENV(\"VEK_TEST_ONE\"), GETENV(\"VEK_TEST_TWO\")));"), Lines{"-1"});
    // The environment belongs to the whole test process, so the names are taken out again for the
    // tests that follow.
    unsetenv("VEK_TEST_ONE");
    unsetenv("VEK_TEST_TWO");
}

// One row for a run that must be refused. The position in the expected text is that of the call's
// opening parenthesis: in "STRUPR();" the name fills columns 1 to 6, which gives (5,7).
struct ErrorCase {
    std::string body;
    std::string error;  // the error file's line after the source path
};

TEST_F(BuiltinTest, RefusalsEndTheMacro) {
    // The range rows sit just past the limit. STRGETSUBSTR of six characters from column 5 for 3
    // would end at 5 + 3 - 1 = 7, whereas column 4 for 3 ends at 6 and passes in the value table.
    // STRINSSUBSTR refuses column 5 on "abc", though one column past the end is allowed, as "ab"
    // with column 3 shows there. The STRCAT row joins two texts of 900 characters.
    const ErrorCase cases[] = {
        {"MSG(STRGETSUBSTR(\"abcdef\", 5, 3));",
         "(5,17) RUNTIME: parm2, parm3, start column plus count exceeds string length"},
        {"MSG(STRGETSUBSTR(\"abcdef\", 0, 3));",
         "(5,17) RUNTIME: parm2, start column is less or equal 0"},
        {"MSG(STRGETSUBSTR(\"abcdef\", 1, 0));", "(5,17) RUNTIME: parm3, count is less or equal 0"},
        {"MSG(STRGETSUBSTR(\"abcdef\", 1));",
         "(5,17) RUNTIME: three parameters required, P1=source-string, P2=start-col, P3=length"},
        {"MSG(STRCMP(\"a\", \"b\", \"c\"));",
         "(5,11) RUNTIME: two parameters required, P1=string1, P2=string2"},
        {"MSG(STRNCMP(\"a\", \"b\"));",
         "(5,12) RUNTIME: three parameters required, P1=string1, P2=string2, P3=count"},
        {"t = \"ab\"; STRCENTER(t, \"**\", 5);", "(5,20) RUNTIME: CENTER pad string too long."},
        {"STRCAT(\"lit\", \"x\");", "(5,7) RUNTIME: parm1 must be a variable"},
        {"t = STRGENSTR(\"x\", 900); u = t; STRCAT(t, u);",
         "(5,39) RUNTIME: catenated strings would overflow buffer"},
        {"MSG(STRGENSTR(\"\", 3));",
         "(5,14) RUNTIME: StrGenStr null pattern string or target length 0"},
        {"MSG(STRFINDLAST(\"abc\", \"\"));", "(5,16) RUNTIME: parm2, string is null"},
        {"t = \"abc\"; STRDELSUBSTR(t, 2, 3);",
         "(5,24) RUNTIME: parm2, parm3, delete column plus delete length exceeds string length"},
        {"t = \"abc\"; STRINSSUBSTR(t, \"x\", 5);",
         "(5,24) RUNTIME: parm3, insert column greater than base string length"},
        {"t = \"abc\"; STROVLSUBSTR(t, \"x\", 0);",
         "(5,24) RUNTIME: parm3, overlay column is less or equal 0"},
        {"n = STRPARSE(t, \"a\", \",\");", "(5,13) RUNTIME: parm1 must be an array variable"},
        {"t = \"a\"; STRSTRIPLEADING(t, \"\");",
         "(5,25) RUNTIME: StrStripLead strip pattern string too long."},
        {"MSG(NEGATE(\"true\"));", "(5,11) RUNTIME: not a valid boolean value"},
        {"STRUPR();", "(5,7) RUNTIME: one parameter required, P1=string"},
    };
    for (const ErrorCase& c : cases) {
        const Lines shown = Run(c.body);
        // This has to stop the test when it fails, because back() on an empty list is undefined.
        ASSERT_FALSE(shown.empty()) << c.body;
        // The notice is looked for in the last message, as the body may have shown others before
        // it. It names the macro, and the reason is read from the error file on the next line.
        EXPECT_EQ(shown.back().rfind("XMAC-COMPBLK10:  Macro S has an error", 0), 0u) << c.body;
        EXPECT_EQ(Error(), c.error) << c.body;
        DestroyTasks(s);
    }
}

// Values that change from run to run are checked by their form or range; the environment functions
// are checked against the process's own environment.
TEST_F(BuiltinTest, ClockRandomAndEnvironment) {
    const Lines date = Run("MSG(DATE());");
    ASSERT_EQ(date.size(), 1u);
    // The pattern wants four digits and then five groups of a blank and two digits, 19 characters
    // in all, with nothing before or after.
    EXPECT_TRUE(std::regex_match(date[0], std::regex(R"(^\d{4}( \d\d){5}$)"))) << date[0];
    const Lines time = Run("MSG(TIME());");
    ASSERT_EQ(time.size(), 1u);
    // atoll gives 0 for a text that does not start with a number, so such a result fails here too.
    EXPECT_GT(std::atoll(time[0].c_str()), 1600000000LL);
    // One draw could fall inside the range by luck, so twenty are taken. The argument 6 is itself
    // outside the range: results run from 0 to 5.
    for (int i = 0; i < 20; ++i) {
        const Lines r = Run("MSG(STRCOMPOSE(RANDINRANGE(6), \"\"));");
        ASSERT_EQ(r.size(), 1u);
        const int n = std::atoi(r[0].c_str());
        // The length test is needed beside the range test, because atoi turns any word into 0,
        // which would pass as a draw.
        EXPECT_TRUE(n >= 0 && n <= 5 && r[0].size() == 1) << r[0];
    }
    // A range of zero or less gives 0 without an error; the two results side by side make "00".
    EXPECT_EQ(Run("MSG(STRCOMPOSE(RANDINRANGE(0), RANDINRANGE(-3)));"), Lines{"00"});
    // The arguments of STRCOMPOSE are evaluated from left to right, so GETENV already sees what
    // PUTENV has just set: "OK" followed by "v 1".
    EXPECT_EQ(Run("MSG(STRCOMPOSE(PUTENV(\"VEK_TEST_SET\", \"v 1\"), GETENV(\"VEK_TEST_SET\")));"),
              Lines{"OKv 1"});
    // The value went into the process environment and not into a store of the macro's own.
    EXPECT_STREQ(std::getenv("VEK_TEST_SET"), "v 1");
    unsetenv("VEK_TEST_SET");
    // An empty name and a name holding "=" are refused by result, not by ending the macro. An
    // unset variable reads as the empty text, hence "[]".
    EXPECT_EQ(Run("MSG(STRCOMPOSE(PUTENV(\"\", \"x\"), PUTENV(\"A=B\", \"x\"), \"[\","
                  " GETENV(\"VEK_TEST_UNSET\"), \"]\"));"),
              Lines{"ERRORERROR[]"});
    // Had "A=B" been handed on unchecked, it could have been taken as the name A with a value.
    EXPECT_EQ(std::getenv("A"), nullptr);
    // With or without an argument BEEP shows no message, so the MSG after the two calls is the
    // sole one.
    EXPECT_EQ(Run("BEEP(); BEEP(\"9\"); MSG(\"beeped\");"), Lines{"beeped"});
    EXPECT_EQ(Error(), "");
}

// Two calls but one message: with an empty ID nothing is shown, and that is no error either.
TEST_F(BuiltinTest, MsgWithIdShowsUnderTheId) {
    const Lines shown = Run("MSGWITHID(\"XTEST1\", \"hello\"); MSGWITHID(\"\", \"none\");");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("XTEST1"), std::string::npos) << shown[0];
    EXPECT_NE(shown[0].find("hello"), std::string::npos) << shown[0];
}

TEST_F(BuiltinTest, UsageErrorsOfTheOtherFunctions) {
    // TRACE(0) is refused although 0 is a number, and it gets the usage text. The double blanks in
    // the PUTENV message belong to it, since the comparison is exact.
    const ErrorCase cases[] = {
        {"TRACE(0);", "(5,6) RUNTIME: one parameter required, P1=number, or 'on', or 'off'"},
        {"t = GETENV();", "(5,11) RUNTIME: one parameter required, P1=environment-variable-name"},
        {"t = PUTENV(\"X\");",
         "(5,11) RUNTIME: two parameters required,  P1=environment-variable-name  P2=value"},
        {"t = RANDINRANGE();", "(5,16) RUNTIME: one parameter required, P1=max_number"},
        {"MSGWITHID(\"X\");",
         "(5,10) RUNTIME: two parameters required, P1=message-ID, P2=message-text"},
    };
    for (const ErrorCase& c : cases) {
        const Lines shown = Run(c.body);
        ASSERT_FALSE(shown.empty()) << c.body;
        EXPECT_EQ(Error(), c.error) << c.body;
        DestroyTasks(s);
    }
}

// Follows file handles through writing, reading to the end, reuse of slots and the full table. The
// runs build on each other: out.txt from the first is opened by the later ones.
TEST_F(BuiltinTest, FilesWrittenAndReadBack) {
    // The loop counts "alpha" and "beta" and stops at the third read, which gives EOF and empties
    // u. That is why the brackets are empty and do not still hold "beta".
    EXPECT_EQ(Run("a = FILEOPEN(\"out.txt\", \"w\"); FILERECWRITE(a, \"alpha\");"
                  " FILERECWRITE(a, \"beta\"); FILECLOSE(a); a = FILEOPEN(\"out.txt\", \"r\");"
                  " n = 0; t = \"OK\"; while (t == \"OK\") { t = FILERECREAD(a, u);"
                  " if (t == \"OK\") n++; }"
                  " MSG(STRCOMPOSE(n, \" records, last status \", t, \" [\", u, \"]\"));"
                  " MSG(FILECLOSE(a));"),
              (Lines{"2 records, last status EOF []", "OK"}));
    // The bare name was placed in the work folder, and each record got a line end of its own.
    EXPECT_EQ(t.ReadFile(Folder() + "/out.txt"), "alpha\nbeta\n");
    // Slots are taken lowest first and given back by FILECLOSE.
    EXPECT_EQ(Run("a = FILEOPEN(\"out.txt\", \"r\"); n = FILEOPEN(\"out.txt\", \"r\");"
                  " MSG(STRCOMPOSE(a, n)); FILECLOSE(1); MSG(FILEOPEN(\"out.txt\", \"r\"));"),
              (Lines{"12", "1"}));
    // Every slot can be used, the 32nd too; a 33rd open gives 0 and leaves the file alone.
    t.WriteFile("work/keep.txt", "kept\n");
    // The loop opens handles 1 to 31, so h32.txt gets 32 and the next open 0, which together show
    // "320". After the close, 32 is the lowest free handle and comes back. The count works only if
    // the run before gave back the handles it left open when it ended.
    EXPECT_EQ(Run("a = 1; while (a < 32) { FILEOPEN(\"out.txt\", \"r\"); a++; }"
                  " n = FILEOPEN(\"h32.txt\", \"w+\"); FILERECWRITE(n, \"last\");"
                  " MSG(STRCOMPOSE(n, FILEOPEN(\"keep.txt\", \"w\")));"
                  " FILECLOSE(n); n = FILEOPEN(\"h32.txt\", \"r\"); FILERECREAD(n, t);"
                  " MSG(STRCOMPOSE(n, t, FILECLOSE(32)));"),
              (Lines{"320", "32lastOK"}));
    // Opening with "w" empties a file, so the text still being there shows that the refused open
    // never got as far as the file.
    EXPECT_EQ(t.ReadFile(Folder() + "/keep.txt"), "kept\n");
    EXPECT_EQ(Error(), "");
}

// Failures a macro is expected to handle itself: they come back as 0, FALSE or ERROR, and the
// macro goes on.
TEST_F(BuiltinTest, FileResultsWithoutErrors) {
    t.WriteFile("work/x.txt", "x\n");
    t.WriteFile("work/y.txt", "y\n");
    // The four refused opens take no slot, so the fifth still gets handle 1 and the row shows
    // "00001". Both files must exist for the rename row, which tests that an existing target is
    // not replaced.
    const ValueCase cases[] = {
        {"MSG(STRCOMPOSE(FILEOPEN(\"x.txt\", \"rt\"), FILEOPEN(\"x.txt\", \"\"),"
         " FILEOPEN(\"\", \"r\"), FILEOPEN(\"none.txt\", \"r\"), FILEOPEN(\"x.txt\", \"r+b\")));",
         "00001"},
        {"MSG(STRCOMPOSE(FILEEXIST(\"x.txt\"), FILEEXIST(\"none\"), FILEISDIR(\"" + Folder() +
             "\"), FILEISDIR(\"\")));",
         "TRUEFALSETRUEFALSE"},
        {"MSG(STRCOMPOSE(FILERENAME(\"x.txt\", \"y.txt\"), FILEDELETE(\"none\")));", "ERRORERROR"},
        {"MSG(FILECLOSE(7));", "ERROR"},
    };
    for (const ValueCase& c : cases) {
        EXPECT_EQ(Run(c.body), Lines{c.shows}) << c.body;
        EXPECT_EQ(Error(), "") << c.body;
        DestroyTasks(s);
    }
    // The refused rename must leave both sides alone, neither moving x.txt nor overwriting y.txt.
    EXPECT_EQ(t.ReadFile(Folder() + "/x.txt"), "x\n");
    EXPECT_EQ(t.ReadFile(Folder() + "/y.txt"), "y\n");
    // The order of the arguments matters: FILEEXIST looks after the rename and the delete have
    // been done, so y.txt is gone and z.txt is there.
    EXPECT_EQ(Run("MSG(STRCOMPOSE(FILERENAME(\"x.txt\", \"z.txt\"), FILEDELETE(\"y.txt\"),"
                  " FILEEXIST(\"y.txt\"), FILEEXIST(\"z.txt\")));"),
              Lines{"OKOKFALSETRUE"});
}

TEST_F(BuiltinTest, FileRefusals) {
    // Handles run from 1 to 32, so 33 and 0 lie just outside on either side. Handle 1 passes that
    // check although nothing was opened, and the complaint is then about the literal that cannot
    // take the record.
    const ErrorCase cases[] = {
        {"t = FILERECREAD(33, u);", "(5,16) RUNTIME: P1 is not a valid file handle"},
        {"t = FILERECREAD(1, \"x\");", "(5,16) RUNTIME: P2 must be a VAR"},
        {"t = FILERECWRITE(0, \"x\");", "(5,17) RUNTIME: P1 is not a valid file handle"},
        {"t = FILEOPEN(\"x\");",
         "(5,13) RUNTIME: two parameters required, P1=file-name, P2=open-mode"},
        {"FILECLOSE();", "(5,10) RUNTIME: one parameter required, P1=file-handle"},
    };
    for (const ErrorCase& c : cases) {
        const Lines shown = Run(c.body);
        ASSERT_FALSE(shown.empty()) << c.body;
        EXPECT_EQ(Error(), c.error) << c.body;
        DestroyTasks(s);
    }
}

TEST_F(BuiltinTest, FileCopyAndStatus) {
    t.WriteFile("work/src.txt", "copied\n");
    // A copy onto itself and a copy from an empty name both give ERROR without ending the macro.
    EXPECT_EQ(Run("MSG(STRCOMPOSE(FILECOPY(\"src.txt\", \"dst.txt\"), FILECOPY(\"src.txt\","
                  " \"src.txt\"), FILECOPY(\"\", \"x\")));"),
              Lines{"OKERRORERROR"});
    EXPECT_EQ(t.ReadFile(Folder() + "/dst.txt"), "copied\n");
    // Opening the target for writing would have emptied the source here, so its text is checked
    // after the refused copy onto itself.
    EXPECT_EQ(t.ReadFile(Folder() + "/src.txt"), "copied\n");
    const Lines status = Run("MSG(FILESTATUS(\"src.txt\"));");
    ASSERT_EQ(status.size(), 1u);
    // "copied" and its line end make 7 bytes. Only the front is compared; what follows it is left
    // open.
    EXPECT_EQ(status[0].rfind("Type=File Size=7", 0), 0u) << status[0];
    // With no edit task a bare name has no folder to lie in.
    VarSet(s, "ZDSNPATH", "");
    const Lines shown = Run("t = FILECOPY(\"a\", \"b\");");
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(Error(),
              "(5,13) RUNTIME: source-file-name must be fully qualified when edit/browse not "
              "active.");
}

TEST_F(BuiltinTest, AFileThatCannotBeWrittenOutIsReportedAtTheEnd) {
    // The record goes to the stream's buffer ("OK"); only the run's end finds the disk full.
    const Lines shown = Run("a = FILEOPEN(\"/dev/full\", \"w\"); MSG(FILERECWRITE(a, \"x\"));");
    // The first message is the macro's own MSG, the second comes from closing the file after the
    // macro has ended. On Linux, /dev/full takes the open but fails the write with "no space
    // left".
    EXPECT_EQ(shown, (Lines{"OK",
                            "XMAC-FILE10:  A file the macro left open (handle 1) could not be "
                            "written out whole:\n\n/dev/full"}));
    // The slot is emptied even though the close failed. fclose ends the stream either way, so a
    // pointer kept here would be a dangling one.
    EXPECT_EQ(MacroAreaGet(s)->fileSlots[0], nullptr);
}

TEST_F(BuiltinTest, ANestedRunClosesOnlyTheFilesItOpened) {
    s->edition = "Lumira";
    MacroArea* area = MacroAreaGet(s);
    // An outer run under way with a file of its own in slot 1.
    const std::string outerPath = t.WriteFile("work/outer.txt", "");
    std::FILE* outer = std::fopen(outerPath.c_str(), "w");
    ASSERT_NE(outer, nullptr);
    // Handle 1 is element 0: handles count from 1, the array from 0.
    area->fileSlots[0] = outer;
    // These values stand for a run numbered 7 that is still going on, and slotRun marks slot 1 as
    // its property. The inner run must be told apart from it when files are closed.
    area->runId = area->runSerial = 7;
    area->slotRun[0] = 7;
    // Slot 1 is taken, so the inner run gets handle 2 and leaves it open for its end to close.
    EXPECT_EQ(Run("MSG(FILEOPEN(\"inner.txt\", \"w\"));"), Lines{"2"});
    EXPECT_EQ(area->fileSlots[0], outer);
    EXPECT_EQ(area->fileSlots[1], nullptr);
    // The outer run's number is put back, or files it opened later would be marked with the wrong
    // run.
    EXPECT_EQ(area->runId, 7);
    // The test opened this stream, so it closes it and clears the slot and the run number by hand;
    // otherwise the area would keep a pointer to a closed file.
    std::fclose(outer);
    area->fileSlots[0] = nullptr;
    area->runId = 0;
}

TEST_F(BuiltinTest, FilePrintGoesThroughTheFlatFilePrint) {
    // Static, so that the lambda below can use it without a capture. It therefore outlives the
    // test and is reset before use.
    static RecordSinkState rec;
    rec = RecordSinkState{};
    // Stands in for the real printer: no PDF path is given, and the drawing goes to a recording
    // sink of 200 by 60.
    s->edit.print.open = [](Session*, const PrintSetup&, std::string* pdfPath,
                            std::string*) -> PageSink* {
        pdfPath->clear();
        return RecordSinkCreate(&rec, 200, 60);
    };
    // Reports success without sending anything, so the print path runs to its end.
    s->edit.print.submit = [](const PrintSetup&, const std::string&, std::string_view,
                              std::string*) { return PrintSubmitResult::SPOOLED; };
    // The style is found by name: ZPRNSTYLE holds "T" and the folder set here holds T.pstl. Its
    // margins are all 0.
    VarSet(s, "ZPATH.PRINTSTYLES", t.root() + "/styles");
    t.WriteFile("styles/T.pstl", "Describe=test\nTopMarg=0\nBotMarg=0\nLeftMarg=0\nRightMarg=0\n");
    VarSet(s, "ZPRNSTYLE", "T");
    t.WriteFile("work/p.txt", "first line\nsecond line\n");
    // The empty file name is accepted silently, so the run as a whole ends without an error.
    Run("FILEPRINT(\"p.txt\"); FILEPRINT(\"\");");
    EXPECT_EQ(Error(), "");
    std::string printed;
    // Text draws alone are collected, with a bar after each, so the searches below also check that
    // the line ends where it should.
    for (const RecordedDraw& d : rec.draws)
        if (d.kind == RecordedDraw::TEXT) printed += d.text + "|";
    EXPECT_NE(printed.find("first line|"), std::string::npos) << printed;
    EXPECT_NE(printed.find("second line|"), std::string::npos) << printed;
    // The usage message comes before anything is printed.
    rec = RecordSinkState{};
    // The record was reset just before, so any draw found afterwards could only come from this
    // refused call.
    Run("FILEPRINT(\"p.txt\", 2);");
    EXPECT_EQ(Error(), "(5,10) RUNTIME: one parameter required, P1=file-name");
    EXPECT_TRUE(rec.draws.empty());
}

// The answers are used up in order across two runs: NO leaves the file and gives ERROR, YES
// deletes it and gives OK.
TEST_F(BuiltinTest, TolmarAsksBeforeDeletingAReadOnlyFile) {
    const std::string ro = t.WriteFile("work/ro.txt", "x\n");
    chmod(ro.c_str(), 0444);
    t.SetAnswers("NO,YES");
    EXPECT_EQ(Run("MSG(FILEDELETE(\"ro.txt\"));"),
              (Lines{"Trying to delete READ/ONLY file, continue with DELETE?\n\n" + ro, "ERROR"}));
    // Checked between the two runs, because the second one needs the file still to be there.
    EXPECT_EQ(t.ReadFile(ro), "x\n");
    EXPECT_EQ(Run("MSG(FILEDELETE(\"ro.txt\"));"),
              (Lines{"Trying to delete READ/ONLY file, continue with DELETE?\n\n" + ro, "OK"}));
    EXPECT_FALSE(OsExists(ro));
    // A folder is refused with the delete's own message.
    const Lines shown = Run("MSG(FILEDELETE(\"" + Folder() + "\"));");
    // No question comes first for a folder: the refusal is followed directly by the macro's own
    // ERROR.
    EXPECT_EQ(shown, (Lines{"OS15:  OS_file_delete: '" + Folder() + "' is a directory", "ERROR"}));
}

}  // namespace
