// The parser and statement compiler: each source compiles to the tree its dump shows, or gives
// the first error with its line and column, as the error file holds it.
#include "core/macro/parse.h"

#include <gtest/gtest.h>

#include "core/macro/macro_var.h"
#include "core/macro/preprocess.h"
#include "core/macro/tokenise.h"
#include "tests/core/macro/macro_test_support.h"
#include "tests/core/macro/program_dump.h"

namespace {

// The dump of the compiled program, or "error (<line>,<column>) <text>".
std::string Compile(const std::string& source) {
    // Turns small macro sources into one string each and compares it with the wanted one, so that
    // trees and errors are tested the same way. Compile takes a source through preprocessing,
    // tokenising and parsing, in that order, since each step works on what the one before left in
    // the block. It then returns either the program's dump or the position and text of the error.
    // Every call has its own session and folder, so no error state or global variable carries over
    // to the next case.
    TestSession t;
    t.WriteFile("src/t.c", source);
    TestBlock tb(t, t.root() + "/src");
    CompBlk* b = tb.b;
    // The block's folder is src, where T.C finds t.c because case is ignored.
    if (Preprocess(b, "T.C") != 0) return "preprocess failed";
    // Tokenising starts from the current line, so it is set to the first source line beforehand.
    b->curLine = static_cast<SourceLine*>(b->sourceLines.first);
    Tokenise(b);
    // Tokenise's outcome is read from the block's error code. Stopping here keeps lexer errors
    // from passing as parser errors.
    if (b->errorCode) return "lexer failed";
    // Declares argc and argv as globals before parsing, so sources may refer to them. The wanted
    // dumps do not list them.
    for (const char* name : {"argc", "argv"}) {
        MacroVar* v = VarNew(b, name);
        v->isGlobal = true;
        DListAppend(&b->globals, v);
    }
    const bool ok = ParseProgram(b);
    if (b->errorCode) {
        std::vector<std::string> lines = ErrorFileLines(t);
        const std::string path = t.root() + "/src/t.c";
        // A parse error must agree in three places: ParseProgram returns false, the error file has
        // exactly two lines (source path, then error), and the second begins with that path. More
        // than two lines would mean that parsing went on to report further errors.
        if (ok || lines.size() != 2 || lines[1].rfind(path, 0) != 0) return "bad error file";
        // Cutting off the path, which differs for each session, leaves a fixed text such as "error
        // (1,11) expected VOID or TYPE and parameter".
        return "error " + lines[1].substr(path.size());
    }
    return DumpProgram(b);
}

// One row of a table: name labels a failure, and want is exactly what Compile returns for source.
struct ParseCase {
    const char* name;
    std::string source;
    std::string want;
};

// The range is half open, as std::begin and std::end give it. A mismatch is reported under the
// row's name and the remaining rows still run.
void Check(const ParseCase* begin, const ParseCase* end) {
    for (const ParseCase* c = begin; c != end; ++c)
        EXPECT_EQ(Compile(c->source), c->want) << c->name;
}

TEST(Parse, RefusedSourcesSayWhere) {
    // One character over the longest accepted name. With the leading blank it fills columns 2 to
    // 65, so its error is at column 66.
    const std::string longName(64, 'n');
    // In the switch row the list starts at column 7 and its last value ends at 29. The error at
    // (4,30) is therefore at the colon, once the eleventh value has been read.
    const std::string elevenValues = "1,2,3,4,5,6,7,8,9,10,11";
    // For a word the column is the one just after it; for a sign it is the sign's own. " break;"
    // gives 7 because the word ends at 6, and the '*' in "int const A = 1, *B;" gives 18. Some
    // errors point back to an earlier place: a missing return is reported after the function's
    // type at (1,4), not at the closing brace. A parser change that reads one token more or less
    // before checking will move these positions.
    const ParseCase cases[] = {
        {"empty parameter list", "void main() {}\n",
         "error (1,11) expected VOID or TYPE and parameter"},
        {"for loop", "void main(void) {\nint i;\nfor (i = 0; i < 3; i++) ;\n}\n",
         "error (3,4) small 'C' does not handle this construction"},
        {"do loop", "void main(void) {\n do x = 1; while (x);\n}\n",
         "error (2,4) small 'C' does not handle this construction"},
        {"const before the type", "const int X = 1;\n",
         "error (1,6) small 'C' does not handle this construction"},
        {"negative constant", "int const X = -1;\n",
         "error (1,15) expected number, boolean, or string"},
        {"missing return", "int f(void) {}\n", "error (1,4) 'return(...)' expected but not found"},
        {"local named like a global", "int a;\nvoid main(void) {\n int a;\n}\n",
         "error (3,7) Local variable 'a' is duplicate of global variable."},
        {"parameter named like a global", "int a;\nvoid f(int a) {\n}\n",
         "error (2,13) Parameter variable 'a' is duplicate of global variable."},
        {"declaration after a statement", "void main(void) {\n int a;\n a = 1;\n int b;\n}\n",
         "error (4,5) expected reserved word, function call, variable, or unary operator"},
        {"index of an update not a single token",
         "void main(void) {\n int x[]; int i;\n x[i + 1]++;\n}\n",
         "error (3,10) variable expected before operation"},
        {"eleven case values",
         "void main(void) {\n int x;\n switch (x) {\n case " + elevenValues +
             ": x = 1; break;\n }\n}\n",
         "error (4,30) too many CASE values"},
        {"initialiser calls a function",
         "int f(void) { return 1; }\nvoid main(void) {\n int y = f(1);\n}\n",
         "error (3,8) Not allowed to auto initialize var with function call."},
        {"array to a user function",
         "void g(char *s) { }\nvoid main(void) {\n char *a[];\n g(a);\n}\n",
         "error (4,5) Not allowed to pass arrays to user written functions."},
        {"pointer with int after const declarator", "int const A = 1, *B;\n",
         "error (1,18) pointer to ('*') not allowed with this var type"},
        {"char without pointer", "char c;\n",
         "error (1,7) pointer to ('*') required with this var type"},
        {"duplicate function in another case", "void FACT(void) { }\nvoid fact(void) { }\n",
         "error (2,10) duplicate function name"},
        {"operand after operand", "void main(void) {\n char *x; char *a;\n x = a \"b\";\n}\n",
         "error (3,9) expected semicolon"},
        {"if at top level", "int a;\nif (a) a = 1;\n",
         "error (2,3) expected reserved word, function call, variable, or unary operator"},
        {"call at top level", "f(1);\n",
         "error (1,2) Function call not allowed in global var section."},
        {"reference name too long", "void main(void) {\n " + longName + " = 1;\n}\n",
         "error (2,66) VarNew: name too long: " + longName},
        {"undeclared variable", "void main(void) {\n y = 1;\n}\n",
         "error (2,3) 'y' variable not declared"},
        {"const altered", "int const X = 1;\nvoid main(void) {\n X = 2;\n}\n",
         "error (3,3) CONST variable can not be altered"},
        {"minus before a variable", "int a;\nvoid main(void) {\n a = -a;\n}\n",
         "error (3,6) '-' arithmetic operator must be preceded by left hand side value"},
        {"value returned from a void function", "void main(void) {\n return 1;\n}\n",
         "error (2,8) function prototype specifies VOID return, but 'return(...)' found"},
        {"case outside a switch", "void main(void) {\n case 1: ;\n}\n",
         "error (2,6) CASE found but no SWITCH pending."},
        {"break outside a case", "void main(void) {\n break;\n}\n",
         "error (2,7) 'break' found without preceding 'case'"},
        {"stray closing brace", "void main(void) { }\n}\n",
         "error (2,1) '}' found without matching '{'"},
        {"unclosed body", "void main(void) {\n", "error (1,17) unexpected end of file"},
        {"inner block ends the source", "int a;\nvoid main(void) {\n if (a) { a = 1; }\n",
         "error (3,18) unexpected end of file"},
        {"open parenthesis", "int a;\nvoid main(void) {\n a = (a + 1;\n}\n",
         "error (3,12) open parenthesis without matching close parenthesis"},
        {"operator where a semicolon belongs", "int a;\nvoid main(void) {\n a = 1\n}\n",
         "error (4,1) expected element of expression"},
        {"stray else", "void main(void) {\n else ;\n}\n", "error (2,6) missing '}'"},
        {"case value not constant",
         "int x;\nvoid main(void) {\n switch (x) { case x: break; }\n}\n",
         "error (3,21) case value must be constant expression"},
        {"comparison without left side", "int a;\nvoid main(void) {\n if (== a) ;\n}\n",
         "error (3,6) expected left hand side of conditional expression"},
        {"array index on a literal", "int a;\nvoid main(void) {\n a = 1[2];\n}\n",
         "error (3,7) variable is not an array"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Pins down where this language departs from C. Operators are applied strictly from left to right,
// so a + b * d becomes ((a + b) * d). A compound assignment takes in only the first term: with x =
// 2, a = 3 and b = 4, x *= a + b gives 2 * 3 + 4 = 10, where C gives 14. Macros that need another
// grouping must use parentheses.
TEST(Parse, CompiledTrees) {
    // In a dump " | " separates the globals, their init code and the functions. Square brackets
    // after a function hold its locals, and an init block before its body holds their starting
    // assignments. "?b" is a bare test, "!a" a negated one, and "=FACT(5)" a call whose value is
    // used. Function names appear in upper case, which is why fact(5) reaches FACT and why two
    // names differing only in case count as duplicates. In "char const *A = \"x\", *B;" neither
    // the const nor the star carries over to B.
    const ParseCase cases[] = {
        {"compound assignment applies to the first term",
         "int x; int a; int b;\nvoid main(void) {\n x *= a + b;\n}\n",
         "int x | int a | int b | void MAIN() {x = ((x * a) + b); end}"},
        {"no precedence", "int x; int a; int b; int d;\nvoid main(void) {\n x = a + b * d;\n}\n",
         "int x | int a | int b | int d | void MAIN() {x = ((a + b) * d); end}"},
        {"parentheses group", "int x;\nvoid main(void) {\n x = 2 + (3 * 4);\n}\n",
         "int x | void MAIN() {x = (2 + (3 * 4)); end}"},
        {"condition chain",
         "int a; int b; int d;\nvoid main(void) {\n if (a == 1 && b == 2 || d == 3) ;\n}\n",
         "int a | int b | int d | void MAIN() {if (a == 1 && b == 2 || d == 3) {}; end}"},
        {"bare tests", "int a; int b;\nvoid main(void) {\n while (!a && b) a = 1;\n}\n",
         "int a | int b | void MAIN() {while (!a && ?b) {a = 1}; end}"},
        {"comparison with a parenthesised sum",
         "int a; int b;\nvoid main(void) {\n if (a == (b + 1)) a = 0; else { b = 0; }\n}\n",
         "int a | int b | void MAIN() {if (a == (b + 1)) {a = 0} else {b = 0}; end}"},
        {"const and pointer belong to one declarator", "char const *A = \"x\", *B;\n",
         "const char *A=x | char *B"},
        {"comma gives each name the type", "int a = 1, b;\nvoid main(void) { }\n",
         "int a | int b | init {a = 1} | void MAIN() {end}"},
        {"calls ignore case",
         "int FACT(int n) { return n; }\nvoid main(void) {\n RESULT = fact(5);\n}\n",
         "value FACT(int n) {return n; end} | void MAIN() {RESULT = =FACT(5); end}"},
        {"array to STRPARSE", "void main(void) {\n char *a[];\n strparse(a, \"x\");\n}\n",
         "void MAIN() [char *a[]] {STRPARSE(a,x); end}"},
        {"increments and decrements", "int x[]; int i;\nvoid main(void) {\n x[i]++;\n --i;\n}\n",
         "int x[] | int i | void MAIN() {x[i] = (x[i] + 1); i = (i - 1); end}"},
        {"negative literal", "int a;\nvoid main(void) {\n a = -5 + a;\n}\n",
         "int a | void MAIN() {a = (-5 + a); end}"},
        {"switch with case lists",
         "int x;\nvoid main(void) {\n switch (x) {\n case 1, 2, 3: x = 0; break;\n default: x = "
         "1;\n }\n}\n",
         "int x | void MAIN() {switch (x) {case 1,2,3: {x = 0}; default: {x = 1}}; end}"},
        {"source without functions", "int a;\na = 2;\n", "int a | init {a = 2}"},
        {"top-level assignment", "int a;\na = 2;\nvoid main(void) { }\n",
         "int a | init {a = 2} | void MAIN() {end}"},
        {"local initialisers run at each call", "void main(void) {\n int n = 3;\n n += 1;\n}\n",
         "void MAIN() [int n] init {n = 3} {n = (n + 1); end}"},
        {"return without a value passes the check", "int f(void) {\n return;\n}\n",
         "value F() {return; end}"},
        {"empty argument list", "void g(void) { }\nvoid main(void) {\n g();\n}\n",
         "void G() {end} | void MAIN() {G(); end}"},
        {"63-character name", "int " + std::string(63, 'v') + ";\n", "int " + std::string(63, 'v')},
    };
    Check(std::begin(cases), std::end(cases));
}

// Nesting this deep must come back as an ordinary error; a parser that recursed without a limit
// could exhaust the stack and end the whole test program.
TEST(Parse, HostileNestingEndsWithAnError) {
    const std::string deep =
        "int a;\nvoid main(void) {\n a = " + std::string(100000, '(') + ";\n}\n";
    EXPECT_EQ(Compile(deep).rfind("error (3,", 0), 0u);
    std::string braces = "int a;\nvoid main(void) {\n";
    // These ifs need no closing braces and end in a proper statement, so unlike the other two
    // sources this one can be refused only for its depth.
    for (int i = 0; i < 50000; ++i) braces += "if (a) ";
    braces += "a = 1;\n}\n";
    // Nine characters cover "error (3," exactly, leaving out the column.
    EXPECT_EQ(Compile(braces).substr(0, 9), "error (3,");
    std::string switches = "int a;\nvoid main(void) {\n";
    // Each switch opens a block inside the one before, so the block nesting is tested as well as
    // expressions and plain statements.
    for (int i = 0; i < 50000; ++i) switches += "switch (a) {";
    EXPECT_EQ(Compile(switches + "\n}\n").substr(0, 9), "error (3,");
}

}  // namespace
