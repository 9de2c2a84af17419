// Macros run as the user runs them: a source beside the edited file, its name typed as a command;
// what MSG shows, what the error file holds, what the trace asks, and that every run gives its
// PSWs back.
#include "core/macro/interp.h"

#include <gtest/gtest.h>

#include "core/macro/macro_run.h"
#include "core/macro/macro_var.h"
#include "core/macro/parse.h"
#include "core/macro/preprocess.h"
#include "core/macro/tokenise.h"
#include "core/session/frame.h"
#include "core/session/var.h"
#include "platform/ui/headless/headless.h"
#include "tests/core/macro/macro_test_support.h"

namespace {

using Lines = std::vector<std::string>;

// Opens the trace questions of the edition without windows. The windowed edition puts its answers
// in the box title instead, so the texts there are compared without it.
constexpr const char* kPrompt = "Yes=step-instruction,  No=end-trace,  Cancel=end-macro\n\n";

// Adds to the session what these tests look at after a run: the messages, the whole error text and
// the number of PSWs still taken. A test writes a source, runs it by name and compares; a few go
// below the command and run a compiled block directly to see its variables.
class InterpTest : public MacroSessionTest {
   protected:
    // Gives the full path back, which Errors needs to strip the front of the reported lines.
    std::string Write(const std::string& name, const std::string& text) {
        return t.WriteFile("work/" + name, text);
    }
    // Runs the macro of the work folder (named with its folder: an error file browsed by an
    // earlier case is the edited file now) and gives what it showed.
    Lines Run(const std::string& command) {
        t.ClearMessages();
        t.Run(Folder() + "/" + command);
        return t.Messages();
    }
    // The error file's lines after its first, with the source path taken off their front.
    Lines Errors(const std::string& path) {
        // All lines after the first are kept, because one error can take several: a wrong BOOL
        // value gives the message, an empty line and the value refused.
        Lines out;
        Lines lines = ErrorFileLines(t);
        for (size_t i = 1; i < lines.size(); ++i)
            out.push_back(lines[i].rfind(path, 0) == 0 ? lines[i].substr(path.size()) : lines[i]);
        return out;
    }
    // Counts the PSWs marked as in use over the whole pool. After a run it must be 0, whether the
    // macro ended, failed or was cancelled, or later runs would find fewer.
    int PswsTaken() {
        int n = 0;
        for (const Psw& p : MacroAreaGet(s)->psws) n += p.inUse ? 1 : 0;
        return n;
    }
};

// main's body with the globals every case may use.
std::string Program(const std::string& body, const std::string& functions = "") {
    return "int a; int b; int x; int m; char *t; char *u; BOOL ok; BOOL no; char *w[]; int n[];\n"
           "void main(void)\n{\n" +
           body + "\n}\n" + functions;
}

// One row of the value table. The functions are placed after main, so the rows also call functions
// defined further down. An empty expected text would mean that no message is shown.
struct InterpValueCase {
    const char* name;
    std::string body;
    std::string functions;
    std::string shows;
};

TEST_F(InterpTest, ValuesShownByMsg) {
    // k is used after the inner call returns, so each level needs its own k and r: 5 * 24 gives
    // 120 only if the inner calls did not overwrite them.
    const std::string fact =
        "int FACT(int k)\n{\n  int r;\n  if (k <= 1) return 1;\n  r = FACT(k - 1);\n"
        "  return k * r;\n}\n";
    // There is no precedence: 2 + 3 * 4 is (2 + 3) * 4 = 20, and x *= 3 + 1 with x = 2 is 2 * 3 +
    // 1 = 7, which x++ makes 8. Likewise && and || take all that follows as their right side. Sums
    // and products wrap at 32 bits: 99999 * 99999 = 9999800001, less twice 4294967296, is
    // 1409865409. The array row adds 0 to 1999, which is 1999000, and then shows 1999 and 3 with
    // nothing between them.
    const InterpValueCase cases[] = {
        {"left to right, parentheses group",
         "a = 2 + 3 * 4; b = 2 + (3 * 4); x = 2; x *= 3 + 1; x++;"
         " MSG(STRCOMPOSE(\"a=\", a, \" b=\", b, \" x=\", x));",
         "", "a=20 b=14 x=8"},
        {"division truncates towards zero", "a = -7 / 2; b = 7 / 2; MSG(STRCOMPOSE(a, \" \", b));",
         "", "-3 3"},
        {"remainder keeps the dividend's sign",
         "a = -7 % 2; b = 7 % 3; MSG(STRCOMPOSE(a, \" \", b));", "", "-1 1"},
        {"recursion", "MSG(STRCOMPOSE(\"5! = \", FACT(5)));", fact, "5! = 120"},
        {"smallest int by -1 wraps",
         "x = -2147483648; m = -1; a = x / m; b = x % m;"
         " MSG(STRCOMPOSE(a, \" \", b));",
         "", "-2147483648 0"},
        {"products and sums wrap",
         "a = 65536 * 65536; b = 2147483647 + 1; x = 99999 * 99999;"
         " MSG(STRCOMPOSE(a, \" \", b, \" \", x));",
         "", "0 -2147483648 1409865409"},
        {"a number beyond 32 bits is the nearest limit",
         "a = \"99999999999\" + 0; b = \"-99999999999\" - 0;"
         " MSG(STRCOMPOSE(a, \" \", b));",
         "", "2147483647 -2147483648"},
        {"int takes the number before a blank", "a = \"  -12 and more\"; MSG(a);", "", "-12"},
        {"int takes the empty text as 0 once RESULT held a text",
         "a = 5; t = \"\"; a = t; MSG(STRCOMPOSE(\"[\", a, \"]\"));", "", "[0]"},
        {"string keeps its text", "t = \"007\"; MSG(t);", "", "007"},
        {"switch compares digits as numbers",
         "t = \"007\"; switch (t) { case 5: MSG(\"five\"); break; case 7: MSG(\"seven\"); break; }",
         "", "seven"},
        {"switch compares other texts exactly",
         "t = \"Abc\"; switch (t) { case \"abc\": MSG(\"lower\"); break; case \"Abc\": "
         "MSG(\"exact\"); break; }",
         "", "exact"},
        {"default after a case that did not match",
         "a = 3; switch (a) { case 1: MSG(\"one\"); break; default: MSG(\"other\"); }", "",
         "other"},
        {"string variables compare as texts",
         "t = \"10\"; u = \"9\"; if (t > u) MSG(\"greater\"); else MSG(\"not greater\");", "",
         "not greater"},
        {"int variables compare as numbers",
         "a = 10; b = 9; if (a > b) MSG(\"greater\"); else MSG(\"not greater\");", "", "greater"},
        {"literals that are numbers compare as numbers",
         "if (10 > 9) MSG(\"greater\"); else MSG(\"not greater\");", "", "greater"},
        {"a number and a word compare as texts",
         "if (\"10\" > \"9x\") MSG(\"greater\"); else MSG(\"not greater\");", "", "not greater"},
        {"not of a FALSE BOOL", "ok = FALSE; if (!ok) MSG(\"true\"); else MSG(\"false\");", "",
         "true"},
        {"bare tests by type", "t = \"x\"; a = 0; ok = TRUE; if (t && !a && ok) MSG(\"all\");", "",
         "all"},
        {"&& joins the rest: a && (b || d)",
         "ok = FALSE; no = FALSE; a = 1; if (ok && no || a == 1) MSG(\"true\"); else "
         "MSG(\"false\");",
         "", "false"},
        {"|| joins the rest: a || (b && d)",
         "ok = TRUE; no = FALSE; if (ok || no && no) MSG(\"true\"); else MSG(\"false\");", "",
         "true"},
        {"RESULT on the left compares as a boolean",
         "a = 5; if (RESULT == \"FALSE\") MSG(\"true\"); else MSG(\"false\");", "", "true"},
        {"while loops until its condition fails",
         "a = 0; b = 0; while (a < 10) { b = b + a; a++; } MSG(b);", "", "45"},
        {"return leaves the loop and the function", "MSG(FIRST(4));",
         "int FIRST(int k)\n{\n  int i;\n  i = 0;\n  while (TRUE) { i++; if (i == k) return i * "
         "10; }\n"
         "  return 0;\n}\n",
         "40"},
        {"two arithmetic arguments both arrive", "MSG(PAIR(1 + 2, 3 * 4));",
         "char *PAIR(int p, int q)\n{\n  return STRCOMPOSE(p, \",\", q);\n}\n", "3,12"},
        {"a function without return gives the last RESULT", "MSG(LAST());",
         "void LAST(void)\n{\n  int i;\n  i = 41 + 1;\n}\n", "42"},
        {"a constant keeps its value in every call", "MSG(STRCOMPOSE(K(), K()));",
         "int K(void)\n{\n  int const c = 7;\n  int y;\n  y = c;\n  return y;\n}\n", "77"},
        {"an empty element reads empty", "MSG(STRCOMPOSE(\"[\", w[5], \"]\"));", "", "[]"},
        {"a word index reads RESULT", "t = w[\"abc\"]; MSG(t);", "", "abc"},
        {"elements keep their values", "n[3] = 4; n[1] = 2; MSG(STRCOMPOSE(n[1], n[3]));", "",
         "24"},
        {"elements across many blocks, read forwards and back",
         "x = 0; while (x < 2000) { n[x] = x; x++; } x = 0; a = 0;"
         " while (x < 2000) { a = a + n[x]; x++; } MSG(STRCOMPOSE(a, \" \", n[1999], n[3]));",
         "", "1999000 19993"},
        {"the left side keeps its value while the right side changes it",
         "t = \"a\"; if (t == GROW()) MSG(\"same\"); else MSG(\"differs\");",
         "char *GROW(void)\n{\n  t = \"a text far longer than the one before it\";\n"
         "  return \"a\";\n}\n",
         "same"},
        {"a while with an empty body ends at once", "while (TRUE) ; MSG(\"after\");", "", "after"},
    };
    for (const InterpValueCase& c : cases) {
        Write("v.c", Program(c.body, c.functions));
        const Lines shown = Run("V");
        // The expected list is built first so that an empty text means an empty list and not one
        // empty message.
        Lines want;
        if (!c.shows.empty()) want.push_back(c.shows);
        EXPECT_EQ(shown, want) << c.name;
        // The name v.c is used again by the next row, which should start without tasks left from
        // this one.
        DestroyTasks(s);
    }
}

TEST_F(InterpTest, ArgumentsKeepTheirQuotes) {
    const std::string path =
        Write("m.c",
              "void main(void)\n{\n  MSG(STRCOMPOSE(argc, \"|\", argv[1], \"|\", argv[2]));\n"
              "  MSG(argv[0]);\n}\n");
    // argc counts the macro itself, so two words give 3, and argv[0] is the path of the source.
    // The quotes stay part of the word.
    EXPECT_EQ(Run("M one \"two words\""), (Lines{"3|one|\"two words\"", path}));
    // A closing quote ends the word even without a blank, so this is 'it', 's' and x, which with
    // the macro makes 4.
    EXPECT_EQ(Run("M 'it''s' x"), (Lines{"4|'it'|'s'", path}));
    // Words that were not given read as empty and are no error.
    EXPECT_EQ(Run("M"), (Lines{"1||", path}));
    // At most 31 words are taken.
    std::string many = "M";
    // Forty words are offered; 31 of them and argv[0] make the 32 expected below.
    for (int i = 1; i <= 40; ++i) many += " w" + std::to_string(i);
    EXPECT_EQ(Run(many), (Lines{"32|w1|w2", path}));
}

// One row of a macro that must fail. Messages and error lines are kept apart, so a row can show
// how far the macro came before it stopped.
struct InterpErrorCase {
    const char* name;
    std::string body;
    std::string functions;
    Lines shown;   // MSG texts shown before the error
    Lines errors;  // the error file after its first line, the source path taken off
};

TEST_F(InterpTest, RuntimeErrorsStopTheMacroAndSayWhere) {
    // The local y matters: a function with locals runs into the limit of 15 saved frames, while R
    // in the table below has none and goes on until the PSWs run out.
    std::string deep = "void DEEP(int k)\n{\n  int y;\n  y = k;\n  DEEP(k + 1);\n}\n";
    const InterpErrorCase cases[] = {
        {"divide by zero",
         "x = 7; MSG(x);\nx = x / 0; MSG(x);",
         "",
         {"7"},
         {"(5,7) RUNTIME: can not divide by zero"}},
        {"remainder by zero", "x = 7 % 0;", "", {}, {"(4,7) RUNTIME: can not divide by zero"}},
        {"BOOL set to lower case true",
         "ok = \"true\";",
         "",
         {},
         {"(4,4) RUNTIME: BOOL can only be set to TRUE or FALSE", "", "'true' is not allowed"}},
        {"int set to digits and letters",
         "a = \"12ab\";",
         "",
         {},
         {"(4,3) RUNTIME: type INT may only be set to an integer number"}},
        {"arithmetic on a value that never held a text",
         "a = b + 1;",
         "",
         {},
         {"(4,6) RUNTIME: can not do arithmetic on null value"}},
        {"recursion past 15 frames",
         "DEEP(1);",
         deep,
         {},
         {"(10,7) RUNTIME: stack overflow, check for recursion or circularity."}},
        {"recursion past the PSWs",
         "R();",
         "void R(void)\n{\n  R();\n}\n",
         {},
         {"(8,4) RUNTIME: out of PSWs, look for infinite recursion or circularity"}},
        {"a built-in of the windowed edition only",
         "a = DLLEPCALL(\"x\");",
         "",
         {},
         {"(4,14) RUNTIME: unknown function"}},
        {"more arguments than parameters",
         "G(1, 2);",
         "void G(int p)\n{\n}\n",
         {},
         {"(4,2) RUNTIME: more parms passed than required"}},
        {"fewer arguments than parameters",
         "G(1);",
         "void G(int p, int q)\n{\n}\n",
         {},
         {"(4,2) RUNTIME: fewer parms passed than required"}},
        {"order of booleans",
         "ok = TRUE; if (ok > no) MSG(\"x\");",
         "",
         {},
         {"(4,19) RUNTIME: can not use '>' to compare boolean values"}},
        {"an index past the array bound",
         "n[2000000000] = 1;",
         "",
         {},
         {"(4,2) RUNTIME: array index 2000000000 is beyond the largest array size of 1048576 "
          "elements"}},
        {"MSG without its argument",
         "MSG();",
         "",
         {},
         {"(4,4) RUNTIME: one parameter required, P1=message-text"}},
        {"STRCOMPOSE of one",
         "t = STRCOMPOSE(\"a\");",
         "",
         {},
         {"(4,15) RUNTIME: two or more parameters required, P1=string, P2=string [, P3...]"}},
        {"TRACE of 0",
         "TRACE(0);",
         "",
         {},
         {"(4,6) RUNTIME: one parameter required, P1=number, or 'on', or 'off'"}},
    };
    for (const InterpErrorCase& c : cases) {
        const std::string path = Write("e.c", Program(c.body, c.functions));
        Lines shown = Run("E");
        // Must stop the test, since the last message is read and removed next.
        ASSERT_FALSE(shown.empty()) << c.name;
        EXPECT_EQ(shown.back().rfind("XMAC-COMPBLK10:  Macro E has an error", 0), 0u) << c.name;
        // With the closing notice taken off, what is left is what the macro itself showed.
        shown.pop_back();
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_EQ(Errors(path), c.errors) << c.name;
        // The error may strike many calls deep, as in the recursion rows, and all those PSWs have
        // to be given back.
        EXPECT_EQ(PswsTaken(), 0) << c.name;
        // The flag has to be reset on the error path too, not just at a normal end.
        EXPECT_EQ(VarGet(s, "ZINMACRO"), "FALSE") << c.name;
        DestroyTasks(s);
        // The next macro runs as if nothing had happened.
        Write("ok.c", "void main(void)\n{\n  MSG(\"fine\");\n}\n");
        EXPECT_EQ(Run("OK"), Lines{"fine"}) << c.name;
    }
}

// The allowed side of the limit that the recursion row in the error table crosses. k runs from 1
// to 15, the deepest call returns 15, and each caller hands it up through its own y.
TEST_F(InterpTest, FifteenNestedCallsOfAFunctionWithLocalsRun) {
    Write("d.c", Program("MSG(DEEP(1));",
                         "int DEEP(int k)\n{\n  int y;\n  y = k;\n  if (k < 15) y = DEEP(k + 1);\n"
                         "  return y;\n}\n"));
    EXPECT_EQ(Run("D"), Lines{"15"});
}

// The source compiled into the block as the runner compiles it; false when it does not compile.
bool CompileInto(CompBlk* b, const std::string& fileName) {
    // Preprocess reports success as 0, unlike ParseProgram, whose true result means success.
    if (Preprocess(b, fileName) != 0) return false;
    // Preprocessing leaves the source as a list of lines; the current line is set to its head
    // before Tokenise runs.
    b->curLine = static_cast<SourceLine*>(b->sourceLines.first);
    Tokenise(b);
    // Both names must be among the globals before parsing, so that a main that uses them finds
    // them declared. argv alone is an array.
    for (const char* name : {"argc", "argv"}) {
        MacroVar* v = VarNew(b, name);
        v->isArray = std::string(name) == "argv";
        DListAppend(&b->globals, v);
    }
    return ParseProgram(b);
}

// The variables of a block run directly, to look at them after an error.
TEST_F(InterpTest, DivisionByZeroLeavesTheTargetAsItWas) {
    Write("z.c", Program("x = 7;\nx = x / 0;"));
    TestBlock tb(t, Folder());
    CompBlk* b = tb.b;
    ASSERT_TRUE(CompileInto(b, "Z.C"));
    // A runtime error comes back as -1; the run in the next test that ends normally gives 0.
    EXPECT_EQ(RunMain(b), -1);
    // The assignment is the last step of the statement and was never reached, so x keeps 7
    // although RESULT has already moved on to "0".
    EXPECT_EQ(MacroVarText(MacroVarLookup(b, &b->globals, "x")), "7");
    EXPECT_EQ(MacroVarText(b->result), "0");
    EXPECT_EQ(PswsTaken(), 0);
}

// A macro that runs itself (CMD in the windowed edition) while its first function is under way:
// the inner run gets locals of its own and shares the globals; the outer run's PSW and locals
// are as they were when it returns.
TEST_F(InterpTest, RunInsideARunGetsFreshLocals) {
    Write("re.c", "int g;\nvoid main(void)\n{\n  int loc;\n  loc = 5;\n  g = g + 1;\n}\n");
    TestBlock tb(t, Folder());
    CompBlk* b = tb.b;
    ASSERT_TRUE(CompileInto(b, "RE.C"));
    auto* main = static_cast<MacroFunction*>(b->functions.first);
    // The outer run, stopped inside main.
    MacroVarSetText(b, MacroVarLookup(b, &b->globals, "g"), "1");
    // A text the macro itself could not store, loc being an int that is set to 5. If the inner run
    // wrote to the outer run's local, the text would be gone.
    MacroVarSetText(b, MacroVarLookup(b, &main->locals, "loc"), "outer");
    // Stands for the outer call to main, stopped at its first statement.
    Psw* outer = PswNew(b, main, static_cast<StmtNode*>(main->body.first), nullptr);
    ASSERT_NE(outer, nullptr);
    // Tells RunMain that a run is already under way; the test expects the same depth back
    // afterwards.
    b->runDepth = 1;

    EXPECT_EQ(RunMain(b), 0);
    EXPECT_EQ(MacroVarText(MacroVarLookup(b, &b->globals, "g")), "2");
    EXPECT_EQ(MacroVarText(MacroVarLookup(b, &main->locals, "loc")), "outer");
    // The locals set aside for the inner run have been put back and the saved frame is empty
    // again.
    EXPECT_EQ(main->savedFrames[0].count, 0);
    // The outer PSW must be on top again, or the outer run would go on from the wrong place.
    EXPECT_EQ(b->pswStack.first, outer);
    EXPECT_EQ(b->runDepth, 1);
    // One is left in use, the outer PSW taken by this test, which therefore has to give it back
    // itself.
    EXPECT_EQ(PswsTaken(), 1);
    PswDestroy(b, outer);
    EXPECT_EQ(PswsTaken(), 0);
}

TEST_F(InterpTest, DefaultWrittenFirstIsNeverTaken) {
    // The value is 3 and a case 3 exists, but it stands after the default. Neither of them runs,
    // and the macro goes on behind the switch.
    Write("s.c",
          Program("a = 3; switch (a) { default: MSG(\"default\"); break; case 1: MSG(\"one\"); "
                  "break; case 3: MSG(\"three\"); }\nMSG(\"end\");"));
    EXPECT_EQ(Run("S"), Lines{"end"});
}

TEST_F(InterpTest, TraceCountAsksThatManyTimes) {
    Write("tr.c",
          Program("x = 0; TRACE(3);\nx = x + 1;\nx = x + 1;\nx = x + 1;\nx = x + 1;\nMSG(x);"));
    // More answers than questions, so a question too many would be answered and show up as an
    // extra message instead of stalling on a missing answer.
    t.SetAnswers("YES,YES,YES,YES,YES");
    const Lines shown = Run("TR");
    ASSERT_EQ(shown.size(), 4u);
    // A variable is listed as often as the statement names it, here on both sides of the
    // assignment, with the value from before the statement runs.
    EXPECT_EQ(shown[0], std::string(kPrompt) +
                            "MAIN(5):  x  =  x  +  1\n\nVars used in this statement and values "
                            "prior to execution:\n\nx = 0\nx = 0");
    EXPECT_EQ(shown[1].rfind(std::string(kPrompt) + "MAIN(6):  x  =  x  +  1", 0), 0u);
    EXPECT_NE(shown[1].find("x = 1\nx = 1"), std::string::npos);
    EXPECT_EQ(shown[2].rfind(std::string(kPrompt) + "MAIN(7):", 0), 0u);
    EXPECT_EQ(shown[3], "4");
    // The last answer stays readable in this variable after the macro has ended.
    EXPECT_EQ(VarGet(s, "ZYESNOCANCELANSWER"), "YES");
}

TEST_F(InterpTest, TraceCancelEndsTheMacroBeforeTheStatement) {
    // The word switches the trace on without a count, so it would ask at both statements if the
    // answer did not end the macro.
    Write("tc.c", Program("TRACE(\"on\");\nMSG(\"ran\");\nMSG(\"ran too\");"));
    t.SetAnswers("CANCEL");
    const Lines shown = Run("TC");
    // One message means that neither MSG ran and that a cancel by the user is not reported as an
    // error.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], std::string(kPrompt) + "MAIN(5):  MSG( \"ran\" )");
    EXPECT_EQ(PswsTaken(), 0);
    EXPECT_EQ(VarGet(s, "ZINMACRO"), "FALSE");
}

TEST_F(InterpTest, TraceNoEndsTheTraceOnly) {
    // The word is accepted in mixed case. After NO neither the MSG under the if nor the last one
    // is asked about.
    Write("tn.c", Program("TRACE(\"On\");\nif (a == 0) MSG(\"ran\");\nMSG(\"ran too\");"));
    t.SetAnswers("NO");
    const Lines shown = Run("TN");
    ASSERT_EQ(shown.size(), 3u);
    // a was never set, so the trace shows it as "" and not as 0, yet the comparison with 0 holds
    // and "ran" is shown.
    EXPECT_EQ(shown[0], std::string(kPrompt) +
                            "MAIN(5):  IF ( a  ==  0 )\n\nVars used in this statement and values "
                            "prior to execution:\n\na = \"\"");
    EXPECT_EQ(shown[1], "ran");
    EXPECT_EQ(shown[2], "ran too");
}

TEST_F(InterpTest, WindowedTracePromptIsABoxWithTheAnswersInItsTitle) {
    s->edition = "Lumira";
    Write("tw.c", Program("TRACE(1);\nMSG(\"ran\");\nMSG(\"after\");"));
    t.SetAnswers("NO");
    const Lines shown = Run("TW");
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], "MAIN(5):  MSG( \"ran\" )");
    // The message texts leave out the titles, so the boxes themselves are fetched for that check.
    const auto& list = HeadlessShownList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].title, "YES=step,  NO=trace-off,  CANCEL=end-macro");
    EXPECT_EQ(shown[1], "ran");
    EXPECT_EQ(shown[2], "after");
    EXPECT_EQ(PswsTaken(), 0);
}

TEST_F(InterpTest, TracedCaseShowsItsLabel) {
    // Three questions are expected: the switch, the label that matched and the TRACE that ends the
    // tracing, which is itself still asked about. The label "a" that did not match brings none.
    Write("tl.c", Program("t = \"b\"; TRACE(\"on\");\nswitch (t) { case \"a\": break; case \"b\": "
                          "TRACE(\"off\"); }\nMSG(\"end\");"));
    t.SetAnswers("YES,YES,YES");
    const Lines shown = Run("TL");
    ASSERT_EQ(shown.size(), 4u);
    // Only the front is compared, because the list of variables follows it; the next two questions
    // are compared whole.
    EXPECT_EQ(shown[0].rfind(std::string(kPrompt) + "MAIN(5):  SWITCH ( t )", 0), 0u);
    EXPECT_EQ(shown[1], std::string(kPrompt) + "MAIN(5): case \"b\":");
    EXPECT_EQ(shown[2], std::string(kPrompt) + "MAIN(5):  TRACE( \"off\" )");
    EXPECT_EQ(shown[3], "end");
}

TEST_F(InterpTest, EscapeEndsAnEndlessLoopAtItsStatement) {
    const std::string path =
        Write("loop.c", Program("i = 0;\nwhile (TRUE)\n  i++;", "").replace(0, 0, "int i;\n"));
    // The third poll for the key reports Escape. Without it the loop would never end and the test
    // would hang.
    HeadlessEscapeAfterPolls(3);
    const Lines shown = Run("LOOP");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind("XMAC-COMPBLK10:  Macro LOOP has an error", 0), 0u);
    const Lines errors = Errors(path);
    ASSERT_EQ(errors.size(), 1u);
    // Polls come every few thousand statements: the loop's statement or its increment (a
    // name's column is the one after it).
    EXPECT_TRUE(errors[0] == "(6,6) RUNTIME: macro cancelled via ESC key" ||
                errors[0] == "(7,4) RUNTIME: macro cancelled via ESC key")
        << errors[0];
    // A cancelled run must give its PSWs back like one that ended by itself.
    EXPECT_EQ(PswsTaken(), 0);
}

TEST_F(InterpTest, ZinmacroIsTrueOnlyWhileTheStatementsRun) {
    Write("q.c", "void main(void)\n{\n  MSG(\"q\");\n}\n");
    Write("first.c", "void main(void)\n{\n  MSG(\"first\");\n}\n");
    // Set directly, as if a macro had asked for another one to follow it.
    MacroAreaGet(s)->queuedMacro = "Q";
    // The queued macro runs when the first one ends.
    EXPECT_EQ(Run("FIRST"), (Lines{"first", "q"}));
    // The name is taken off the queue, or it would run again after the next macro.
    EXPECT_EQ(MacroAreaGet(s)->queuedMacro, "");
    EXPECT_EQ(VarGet(s, "ZINMACRO"), "FALSE");

    // A dialog the macro left up keeps the queue.
    MacroAreaGet(s)->queuedMacro = "Q";
    // With this set, the end of the macro leaves the queue alone and just resets the flag, so the
    // queued name is still waiting afterwards.
    VarSet(s, "ZMACDLGPENDING", "TRUE");
    EXPECT_EQ(Run("FIRST"), Lines{"first"});
    EXPECT_EQ(VarGet(s, "ZMACDLGPENDING"), "FALSE");
    EXPECT_EQ(MacroAreaGet(s)->queuedMacro, "Q");
    // The name was kept on purpose, so the test removes it before the session goes on to its end.
    MacroAreaGet(s)->queuedMacro.clear();
}

}  // namespace
