// The preprocessor: the source and its includes read into source lines, with the messages a
// user sees for bad or repeated includes.
#include "core/macro/preprocess.h"

#include <gtest/gtest.h>

#include "core/session/var.h"
#include "tests/core/macro/macro_test_support.h"

namespace {

using Lines = std::vector<std::string>;

// Writes small sources to a src folder, runs Preprocess on one of them and compares the return
// code, the stored source lines and the messages. A stored line reads NAME:number:text, with the
// name in upper case and the number counted within the file it came from. An include line that is
// obeyed is not stored but still uses up a number. A return of 0 does not mean silence, since
// several cases complain and still finish.
class PreprocessTest : public ::testing::Test {
   protected:
    std::string Folder() const { return t.root() + "/src"; }
    void Write(const std::string& name, const std::string& text) {
        t.WriteFile("src/" + name, text);
    }

    TestSession t;
};

// The two includes differ in quoting and in case, yet both come down to A.H, so the second gives
// the message and adds no lines.
TEST_F(PreprocessTest, IncludesInQuotesAndAnglesReadTheSameFileOnce) {
    Write("m.c", "int a;\n#include \"a.h\"\n#include <A.H>\nint b;\n");
    Write("a.h", "int x;\n");
    TestBlock tb(t, Folder());
    EXPECT_EQ(Preprocess(tb.b, "M.C"), 0);
    EXPECT_EQ(tb.Lines(), (Lines{"M.C:1:int a;", "A.H:1:int x;", "M.C:4:int b;"}));
    EXPECT_EQ(t.Messages(), (Lines{"XMAC-PREPROC10:  Already processed #include for A.H"}));
}

TEST_F(PreprocessTest, IncludeFoundAlongTheMacroPathWhenNotBesideTheSource) {
    t.WriteFile("lib/util.h", "int u;\n");
    // UTIL.H is not in the src folder given to TestBlock, so it can be found only through this
    // variable.
    VarSet(t.session(), "ZPATH.MACROS", t.root() + "/lib");
    Write("m.c", "#include \"UTIL.H\"\n");
    TestBlock tb(t, Folder());
    EXPECT_EQ(Preprocess(tb.b, "M.C"), 0);
    EXPECT_EQ(tb.Lines(), (Lines{"UTIL.H:1:int u;"}));
    EXPECT_TRUE(t.Messages().empty());
}

TEST_F(PreprocessTest, BadIncludeLines) {
    struct Case {
        const char* line;
        int rc;
        Lines messages;
        Lines lines;  // what is stored of "int a;", the line and "int b;"
    };
    // A badly formed name returns -1 and stops at that line, so "int b;" is missing from the
    // stored lines; a missing file returns 0 and reading goes on.
    const Case cases[] = {
        {"#include A.H",
         -1,
         {"XMAC-PREPROC15:  #include name must be enclosed in double quotes or <>"},
         {"M.C:1:int a;"}},
        {"#include \"A.H",
         -1,
         {"XMAC-PREPROC5:  #include name missing end quote or >"},
         {"M.C:1:int a;"}},
        {"#include <A.H\"",
         -1,
         {"XMAC-PREPROC5:  #include name missing end quote or >"},
         {"M.C:1:int a;"}},
        // A missing include is reported and the compile goes on.
        {"#include \"Z.H\"",
         0,
         {"XMAC-PREPROC20:  Unable to read macro Z.H"},
         {"M.C:1:int a;", "M.C:3:int b;"}},
        // Not an include line (two words glued, a tab): kept as a source line.
        {"#include\t\"A.H\"", 0, {}, {"M.C:1:int a;", "M.C:2:#include\t\"A.H\"", "M.C:3:int b;"}},
        {"  #include  \"a.h\"  trailing words", 0, {}, {"M.C:1:int a;", "A.H:1:x", "M.C:3:int b;"}},
    };
    // A new session for each case keeps messages and already processed includes from reaching the
    // next one.
    for (const Case& c : cases) {
        TestSession fresh;
        fresh.WriteFile("src/m.c", std::string("int a;\n") + c.line + "\nint b;\n");
        fresh.WriteFile("src/a.h", "x\n");
        TestBlock tb(fresh, fresh.root() + "/src");
        EXPECT_EQ(Preprocess(tb.b, "M.C"), c.rc) << c.line;
        EXPECT_EQ(fresh.Messages(), c.messages) << c.line;
        EXPECT_EQ(tb.Lines(), c.lines) << c.line;
    }
}

TEST_F(PreprocessTest, IncludeNameTooLongIsRefusedAndTheCompileGoesOn) {
    // The name is 30 + 2 = 32 characters. The file is written, so the complaint is about the
    // length and not about a missing file.
    const std::string name = std::string(30, 'Z') + ".H";
    Write(name, "x\n");
    Write("m.c", "#include \"" + name + "\"\nint b;\n");
    TestBlock tb(t, Folder());
    EXPECT_EQ(Preprocess(tb.b, "M.C"), 0);
    EXPECT_EQ(t.Messages(), (Lines{"XMAC-PREPROC25:  Macro source file name too long, " + name}));
    EXPECT_EQ(tb.Lines(), (Lines{"M.C:2:int b;"}));
}

TEST_F(PreprocessTest, FileThatIncludesItselfStopsWithoutRecursing) {
    // M.C counts as processed before its own first line is handled, which is what ends the
    // recursion.
    Write("m.c", "#include \"M.C\"\nint a;\n");
    TestBlock tb(t, Folder());
    EXPECT_EQ(Preprocess(tb.b, "M.C"), 0);
    EXPECT_EQ(t.Messages(), (Lines{"XMAC-PREPROC10:  Already processed #include for M.C"}));
    EXPECT_EQ(tb.Lines(), (Lines{"M.C:2:int a;"}));
}

TEST_F(PreprocessTest, IncludesThatIncludeEachOtherStop) {
    Write("m.c", "#include \"a.h\"\nint m;\n");
    Write("a.h", "#include \"b.h\"\nint a;\n");
    // The chain is M.C, A.H, B.H and A.H again, where it stops. Included lines take the place of
    // their include line, so the innermost file comes first.
    Write("b.h", "#include \"a.h\"\nint b;\n");
    TestBlock tb(t, Folder());
    EXPECT_EQ(Preprocess(tb.b, "M.C"), 0);
    EXPECT_EQ(t.Messages(), (Lines{"XMAC-PREPROC10:  Already processed #include for A.H"}));
    EXPECT_EQ(tb.Lines(), (Lines{"B.H:2:int b;", "A.H:2:int a;", "M.C:2:int m;"}));
}

TEST_F(PreprocessTest, LongLinesAreReadWhole) {
    const std::string longLine = "int " + std::string(300, 'v') + ";";
    // The first line has 305 characters, and the last has no newline but must still be stored.
    Write("m.c", longLine + "\nint b;");
    TestBlock tb(t, Folder());
    EXPECT_EQ(Preprocess(tb.b, "M.C"), 0);
    EXPECT_EQ(tb.Lines(), (Lines{"M.C:1:" + longLine, "M.C:2:int b;"}));
}

TEST_F(PreprocessTest, SourceNameTooLongOrMissing) {
    TestBlock tb(t, Folder());
    // The same length message as for an include, but for the main source it ends in -1 instead of
    // 0.
    EXPECT_EQ(Preprocess(tb.b, std::string(30, 'N') + ".C"), -1);
    EXPECT_EQ(Preprocess(tb.b, "NONE.C"), -1);
    EXPECT_EQ(t.Messages(), (Lines{"XMAC-PREPROC25:  Macro source file name too long, " +
                                       std::string(30, 'N') + ".C",
                                   "XMAC-PREPROC20:  Unable to read macro NONE.C"}));
}

TEST_F(PreprocessTest, IncludeThatClimbsOutOfTheFolderIsNotRead) {
    // The file does exist one level above src, so the message shows that the name was refused and
    // not that nothing was there.
    t.WriteFile("secret.h", "int s;\n");
    Write("m.c", "#include \"../secret.h\"\n");
    TestBlock tb(t, Folder());
    EXPECT_EQ(Preprocess(tb.b, "M.C"), 0);
    EXPECT_EQ(t.Messages(), (Lines{"XMAC-PREPROC20:  Unable to read macro ../SECRET.H"}));
    EXPECT_TRUE(tb.Lines().empty());
}

}  // namespace
