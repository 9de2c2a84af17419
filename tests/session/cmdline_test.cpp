// The command line: file names and '-' options, each option one argument whose value is the
// rest of it, one pair of quotes around a value dropped, "--" ending the options.
#include "core/session/cmdline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session/session.h"
#include "core/session/var.h"
#include "tests/support/harness.h"

namespace {

using Args = std::vector<std::string>;

// Parses arguments that must be accepted without a message and returns the filled CommandLine;
// tests of refused input call CommandLineParse directly. Most tests compare the fields of that
// struct with what the options should give. CommandLineApply is the second step, carrying the
// given values into session variables and the session's keepOpen flag. CommandLineForCheckpoint
// works the other way round, building arguments that the parser has to read back.
CommandLine Parse(TestSession& t, const Args& args) {
    CommandLine cl;
    EXPECT_EQ(CommandLineParse(t.session(), args, &cl), 0);
    EXPECT_TRUE(t.Messages().empty());
    return cl;
}

struct CommandsCase {
    Args args;
    std::string commands;
};

// The value starts right after the option letter, so a blank there belongs to it. The semicolon in
// "FIND x;RESET" is not split here; the commands stay one string.
TEST(CommandLine, CommandsKeepBlanksAndLoseOnePairOfQuotes) {
    const CommandsCase cases[] = {
        {{"-SCHANGE a b ALL"}, "CHANGE a b ALL"},
        {{"-S'FIND x;RESET'"}, "FIND x;RESET"},
        {{"-S\"FIND 'x y'\""}, "FIND 'x y'"},
        {{"-S'FIND x"}, "'FIND x"},           // an unmatched quote is part of the value
        {{"-S''x''"}, "'x'"},                 // only the outer pair goes
        {{"-s reset "}, " reset "},           // letters in either case; blanks kept
        {{"-SFIRST", "-SSECOND"}, "SECOND"},  // the last one counts
    };
    for (const CommandsCase& c : cases) {
        TestSession t;
        EXPECT_EQ(Parse(t, c.args).commands, c.commands) << c.args[0];
    }
}

// Just the first "--" ends the options. The -H after it is a file name and leaves keepOpen false,
// and the second "--" is a file name too.
TEST(CommandLine, DoubleDashEndsOptions) {
    TestSession t;
    CommandLine cl = Parse(t, {"-B", "--", "-H", "--", "a file"});
    EXPECT_EQ(cl.files, (Args{"-H", "--", "a file"}));
    EXPECT_FALSE(cl.keepOpen);
    EXPECT_EQ(cl.openMode, 'B');
}

TEST(CommandLine, FileNamesInOrderWithBlanksAndALoneDash) {
    TestSession t;
    CommandLine cl = Parse(t, {"/src/a b.cbl", "-", "rel/x.c"});
    EXPECT_EQ(cl.files, (Args{"/src/a b.cbl", "-", "rel/x.c"}));
    // Without a mode option the mode is E.
    EXPECT_EQ(cl.openMode, 'E');
}

// A mode option can set two results: openMode, a letter, and openWith, a word. "-B" followed by a
// separate "f" gives B and "Browse", while "-B/tmp/f" gives B and leaves openWith empty.
TEST(CommandLine, OpenModes) {
    struct Case {
        Args args;
        char mode;
        std::string openWith;
        Args files;
    };
    // Of -V and -B the later one counts, but -E and -Z do not undo an earlier -B. They can carry a
    // file name as well: "-Ea" and "-Zb" give the files a and b.
    const Case cases[] = {
        {{"-B", "f"}, 'B', "Browse", {"f"}},
        {{"-v", "f"}, 'V', "View", {"f"}},
        // A name attached to the mode letter is opened in that mode, as a second instance is
        // started; the open-with choice stays.
        {{"-B/tmp/f"}, 'B', "", {"/tmp/f"}},
        {{"-B", "-E", "-Z", "f"}, 'B', "Browse", {"f"}},
        {{"-Ea", "-Zb"}, 'E', "", {"a", "b"}},
        {{"-V", "-B"}, 'B', "Browse", {}},
        // A second instance's form: the path after "--" takes the mode as an attached one does.
        {{"-V", "-Swindow cascade", "-PCOBOL", "--", "/d/x.txt"}, 'V', "", {"/d/x.txt"}},
        {{"-B", "--", "-B"}, 'B', "", {"-B"}},
    };
    for (const Case& c : cases) {
        TestSession t;
        CommandLine cl = Parse(t, c.args);
        EXPECT_EQ(cl.openMode, c.mode) << c.args[0];
        EXPECT_EQ(cl.openWith, c.openWith) << c.args[0];
        EXPECT_EQ(cl.files, c.files) << c.args[0];
    }
}

TEST(CommandLine, LineAndColumn) {
    struct Case {
        std::string arg;
        int line, column;
    };
    const Case cases[] = {
        {"-L10,5", 10, 5},   {"-L(120,1)", 120, 1},
        {"-L'(7,3)'", 7, 3}, {"-L12", 12, 0},
        {"-L,8", 0, 8},      {"-Lx,y", 0, 0},
        {"-L", 0, 0},        {"-L99999999999999,2", 2147483647, 2},
    };
    for (const Case& c : cases) {
        TestSession t;
        CommandLine cl = Parse(t, {c.arg, "f"});
        EXPECT_EQ(cl.line, c.line) << c.arg;
        EXPECT_EQ(cl.column, c.column) << c.arg;
    }
}

// Quotes go before the value is stored, so -p'cobol' gives COBOL. The -R path keeps its case,
// since case can matter in a file name, and -M stays text.
TEST(CommandLine, NamedValuesUpperCasedMessageFileAsTyped) {
    TestSession t;
    CommandLine cl =
        Parse(t, {"-Iprep", "-M4096", "-p'cobol'", "-Xmy macro", "-R/tmp/Errors.lst", "-H"});
    EXPECT_EQ(cl.initMacro, "PREP");
    EXPECT_EQ(cl.maxRecLen, "4096");
    EXPECT_EQ(cl.profile, "COBOL");
    EXPECT_EQ(cl.macro, "MY MACRO");
    EXPECT_EQ(cl.mergeFile, "/tmp/Errors.lst");
    EXPECT_TRUE(cl.keepOpen);
    EXPECT_TRUE(cl.files.empty());

    // The last argument names the variable that receives openWith; no mode option was given, so it
    // reads back empty.
    CommandLineApply(t.session(), cl, "ZFLOPTION.OPENWITH");
    Session* s = t.session();
    EXPECT_EQ(VarGet(s, "ZIMACRO"), "PREP");
    EXPECT_EQ(VarGet(s, "ZMAXRECLEN"), "4096");
    EXPECT_EQ(VarGet(s, "ZPROFILE"), "COBOL");
    EXPECT_EQ(VarGet(s, "ZXMACRO"), "MY MACRO");
    EXPECT_EQ(VarGet(s, "ZFLOPTION.OPENWITH"), "");
    EXPECT_TRUE(s->keepOpen);
}

// No -P was given, so the empty profile in the struct must not overwrite the value set before.
TEST(CommandLine, ApplySetsOnlyWhatWasGiven) {
    TestSession t;
    Session* s = t.session();
    VarSet(s, "ZPROFILE", "KEPT");
    CommandLine cl = Parse(t, {"-B", "f"});
    CommandLineApply(s, cl, "ZOPEN.OPENWITH");
    EXPECT_EQ(VarGet(s, "ZPROFILE"), "KEPT");
    EXPECT_EQ(VarGet(s, "ZOPEN.OPENWITH"), "Browse");
    EXPECT_FALSE(s->keepOpen);
}

TEST(CommandLine, RefusedWithTheirMessages) {
    struct Case {
        Args args;
        std::string message;
    };
    // One more than the 32 names allowed.
    Args many(33, "f");
    // These 32 names are within the limit by themselves; the g attached to -H below makes 33.
    Args enough(32, "f");
    enough.push_back("-Hg");  // a name attached to a flag counts as well
    // The message shows the option letter as typed, Q or q, although option letters are accepted
    // in either case.
    const Case cases[] = {
        {{"f", "-Qx"}, "Invalid command option 'Q'."},
        {{"-q"}, "Invalid command option 'q'."},
        {many, "Max number of file names is limited to 32'"},
        {enough, "Max number of file names is limited to 32'"},
        {{std::string(256, 'n')}, "Drive+Path+Filename too long '" + std::string(256, 'n') + "'"},
    };
    for (const Case& c : cases) {
        TestSession t;
        CommandLine cl;
        EXPECT_EQ(CommandLineParse(t.session(), c.args, &cl), -1);
        EXPECT_EQ(t.Messages(), std::vector<std::string>{c.message});
    }
    // The largest accepted input: a name of 255 characters, then 32 names.
    TestSession t;
    CommandLine cl;
    EXPECT_EQ(CommandLineParse(t.session(), Args{std::string(255, 'n')}, &cl), 0);
    // The struct still holds the name from the call above; that name does not count towards the
    // 32.
    EXPECT_EQ(CommandLineParse(t.session(), Args(32, "f"), &cl), 0);
}

// The name starts with a dash and would be taken for an option if it stood among them, so the
// built arguments must keep it apart. Only name, line and mode are passed in; column 1, keepOpen
// and the CURSOR command are added by the builder.
TEST(CommandLine, CheckpointArgumentsReadBack) {
    TestSession t;
    CommandLine cl = Parse(t, CommandLineForCheckpoint("-odd name/x.cbl", 120, 'B'));
    EXPECT_EQ(cl.files, Args{"-odd name/x.cbl"});
    EXPECT_EQ(cl.openMode, 'B');
    EXPECT_TRUE(cl.keepOpen);
    EXPECT_EQ(cl.line, 120);
    EXPECT_EQ(cl.column, 1);
    EXPECT_EQ(cl.commands, "CURSOR");
}

}  // namespace
