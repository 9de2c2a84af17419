// The lexer: a source's tokens as a dump (class, code, text, line and column) or the error it
// gives, with the error's place as the error file holds it.
#include "core/macro/tokenise.h"

#include <gtest/gtest.h>

#include "core/macro/preprocess.h"
#include "tests/core/macro/macro_test_support.h"

namespace {

// "op<code>", "rw<code>:<text>", "id:<text>" or "lit:<text>", then "@<line>,<column>"; tokens
// joined by blanks. An error gives "error (<line>,<column>) <text>" instead.
std::string Lex(const std::string& source) {
    // Each call runs a whole session of its own: the source is written to a file, preprocessed,
    // then lexed, so no state passes from one case to the next. The two fixed strings returned on
    // a setup failure match no expected dump, so a broken setup shows up as a mismatch that names
    // its cause.
    TestSession t;
    t.WriteFile("src/t.c", source);
    TestBlock tb(t, t.root() + "/src");
    // The name is given in upper case although the file is src/t.c; the error check below expects
    // the path as written on disk.
    if (Preprocess(tb.b, "T.C") != 0) return "preprocess failed";
    // Preprocess leaves its lines in sourceLines, and lexing begins at the first of them, so this
    // has to stand between the two calls.
    tb.b->curLine = static_cast<SourceLine*>(tb.b->sourceLines.first);
    Tokenise(tb.b);
    if (tb.b->errorCode) {
        std::vector<std::string> lines = ErrorFileLines(t);
        const std::string path = t.root() + "/src/t.c";
        // Exactly two lines are accepted: the path alone, then the path followed directly by
        // "(line,column) text". The rfind at position 0 is a starts-with test, which also makes
        // the substr below valid.
        if (lines.size() != 2 || lines[0] != path || lines[1].rfind(path, 0) != 0)
            return "bad error file";
        // Tokens made before the error are not dumped: "x;\n12" gives the error alone.
        return "error " + lines[1].substr(path.size());
    }
    std::string out;
    for (DLink* l = tb.b->tokens.first; l; l = l->next) {
        auto* tok = static_cast<Token*>(l);
        if (!out.empty()) out += ' ';
        // A token may have no text, and the length is passed explicitly rather than looking for a
        // terminator.
        const std::string text = tok->text ? std::string(tok->text, tok->length) : "";
        switch (tok->cls) {
            case TOK_OPERATOR:
                out += "op" + std::to_string(tok->code);
                break;
            case TOK_RESERVED:
                out += "rw" + std::to_string(tok->code) + ":" + text;
                break;
            case TOK_IDENTIFIER:
                out += "id:" + text;
                break;
            case TOK_LITERAL:
                out += "lit:" + text;
                break;
            default:
                out += "?";
                break;
        }
        out += "@" + std::to_string(tok->line) + "," + std::to_string(tok->column);
    }
    return out;
}

// The source and the expected dump are std::string so that a row can be built at run time, such as
// 256 letters 'i' plus ";\n".
struct LexCase {
    const char* name;
    std::string source;
    std::string want;
};

// The column means different things by class. An operator has the column of its first character, a
// quoted literal that of the character after its opening quote, and identifiers, reserved words
// and numbers the column just past their end. So "a => b;" gives a at 2, the operator at 3, and
// both b and ";" at 7. Joined literals keep the place of their first piece.
TEST(Tokenise, TokensAndTheirPlaces) {
    // The high-byte row shows that a skipped byte takes no column: x ends at 2, not 3, while the
    // same byte inside the literal does count, which puts ";" at 6.
    const LexCase cases[] = {
        {"first token at column 1", "{\n}\n", "op26@1,1 op27@2,1"},
        {"identifier columns alike on every line", "ab;\nab;\n",
         "id:ab@1,3 op30@1,3 id:ab@2,3 op30@2,3"},
        {"literals join across lines", "\"ab\"\n  \"cd\";\n", "lit:abcd@1,2 op30@2,7"},
        {"different quotes do not join", "'ab' \"cd\";\n", "lit:ab@1,2 lit:cd@1,7 op30@1,10"},
        {"empty literal", "\"\";\n", "lit:@1,2 op30@1,3"},
        {"hex escape", "\"\\x41\";\n", "lit:A@1,2 op30@1,7"},
        {"=> reads as >=", "a => b;\n", "id:a@1,2 op4@1,3 id:b@1,7 op30@1,7"},
        {"=< reads as = and <", "=<\n", "op7@1,1 op3@1,2"},
        {"operators",
         "+= ++ + -= -- - *= * /= / %= % == = >= > <= < != ! && & || ( ) : { } [ ] ; ,\n",
         "op15@1,1 op13@1,4 op8@1,7 op16@1,9 op14@1,12 op9@1,15 op17@1,17 op10@1,20 "
         "op18@1,22 op11@1,25 op19@1,27 op12@1,30 op1@1,32 op7@1,35 op4@1,37 op2@1,40 "
         "op5@1,42 op3@1,45 op6@1,47 op22@1,50 op20@1,52 op32@1,55 op21@1,57 op23@1,60 "
         "op24@1,62 op25@1,64 op26@1,66 op27@1,68 op28@1,70 op29@1,72 op30@1,74 op31@1,76"},
        {"reserved words and TRUE/FALSE/NULL",
         "int char BYTE void const if else while do for switch case default break return bool "
         "BOOL TRUE FALSE NULL True;\n",
         "rw35:int@1,4 rw34:char@1,9 rw34:BYTE@1,14 rw36:void@1,19 rw37:const@1,25 rw45:if@1,28 "
         "rw43:else@1,33 rw48:while@1,39 rw42:do@1,42 rw44:for@1,46 rw47:switch@1,53 "
         "rw40:case@1,58 rw41:default@1,66 rw39:break@1,72 rw46:return@1,79 rw33:bool@1,84 "
         "rw33:BOOL@1,89 lit:TRUE@1,94 lit:FALSE@1,100 lit:NULL@1,105 id:True@1,110 "
         "op30@1,110"},
        {"number then letters", "12ab;\n", "lit:12@1,3 id:ab@1,5 op30@1,5"},
        {"identifier characters", "_a.b$c@9;\n", "id:_a.b$c@9@1,9 op30@1,9"},
        {"tab is white space", "a\tb;\n", "id:a@1,2 id:b@1,4 op30@1,4"},
        {"nested block comments end at the second */", "/* a /* b */ c */ x;\n",
         "id:x@1,20 op30@1,20"},
        {"block comment over lines", "/* a\n b */ x;\n", "id:x@2,8 op30@2,8"},
        {"line comment", "x; // y\nz;\n", "id:x@1,2 op30@1,2 id:z@2,2 op30@2,2"},
        {"CR LF line ends", "a;\r\nb;\r\n", "id:a@1,2 op30@1,2 id:b@2,2 op30@2,2"},
        {"high bytes ignored outside literals, kept inside", "\xe9x \"\xe9\";\n",
         "id:x@1,2 lit:\xe9@1,4 op30@1,6"},
        {"end-of-file character ends the input", "x;\x1ay y y\n", "id:x@1,2 op30@1,2"},
        {"an empty source", "", ""},
    };
    // The row's name is added to a failure, and EXPECT lets the remaining rows run.
    for (const LexCase& c : cases) EXPECT_EQ(Lex(c.source), c.want) << c.name;
}

TEST(Tokenise, Errors) {
    // The opening quote is column 1 and the letters fill 2 to 1025, so the error at 1026 falls on
    // the closing quote. The escapes test holds the other side of this limit, 1023 letters.
    const std::string longLiteral = "\"" + std::string(1024, 'a') + "\";\n";
    // The places differ by error: a bad escape is reported at the character after the backslash, a
    // bad hex digit at the digit, but a zero value only after both digits. A literal followed by
    // just a line end still fails, as another literal could follow and be joined.
    const LexCase cases[] = {
        {"octal escape", "\"\\101\";\n",
         "error (1,3) octal form of escape sequence in string is not currently supported."},
        {"unknown escape", "\"\\q\";\n", "error (1,3) unknown form of escape sequence in string."},
        {"bad hex digit", "\"\\xG1\";\n", "error (1,4) hex digit must be in set 0-9 or A-F."},
        {"hex zero", "\"\\x00\";\n", "error (1,6) character x'00' not allowed in string"},
        {"line end in a literal", "x = \"ab\ncd\";\n",
         "error (1,8) unexpected end of line parsing literal."},
        {"literal of 1024 characters", longLiteral,
         "error (1,1026) quoted string length exceeds max internal buffer size"},
        {"letter after a literal", "\"ab\" c;\n",
         "error (1,6) unexpected alphanumeric following quoted string."},
        {"last line a comment without a line end", "x;\n// x",
         "error (2,5) unexpected end of file"},
        {"block comment not closed", "/* a /* b */ c;\n", "error (1,16) unexpected end of file"},
        {"identifier at the end of the input", "x", "error (1,2) unexpected end of file"},
        {"number at the end of the input", "x;\n12", "error (2,3) unexpected end of file"},
        {"literal at the end of the input", "\"ab\"\n", "error (1,5) unexpected end of file"},
        {"identifier too long", std::string(256, 'i') + ";\n",
         "error (1,257) identifier longer than 255 characters."},
        {"caret", "y;\n\nx = a ^ b;\n",
         "error (3,7) CARET operator (bitwise XOR) not supported in this implementation."},
        {"question mark", "?\n",
         "error (1,1) QUESTION-MARK operator (trinary 'if' EXP2) not supported in this "
         "implementation."},
        {"tilde", " ~\n",
         "error (1,2) TILDE operator (one's complement) not supported in this implementation."},
        {"hash", "#define X\n",
         "error (1,1) HASHMARK operator (preprocessor escape) not supported in this "
         "implementation."},
        {"backquote", "`\n", "error (1,1) APOSTROPHE not allowed outside literal."},
        {"backslash", "\\\n", "error (1,1) BACKSLASH not allowed outside literal."},
        {"single bar", "a | b;\n",
         "error (1,4) unary VERTICAL-BAR operator (bitwise OR) not supported in this "
         "implementation."},
    };
    for (const LexCase& c : cases) EXPECT_EQ(Lex(c.source), c.want) << c.name;
}

TEST(Tokenise, EscapesGiveTheirBytes) {
    // Eleven two-character escapes and the four of \x7e fill columns 2 to 27, the closing quote is
    // 28 and ";" is 29, though the token holds only 12 bytes. Lower-case hex digits are accepted.
    EXPECT_EQ(Lex("\"\\\"\\'\\?\\\\\\a\\b\\f\\n\\r\\t\\v\\x7e\";\n"),
              "lit:\"'?\\\a\b\f\n\r\t\v~@1,2 op30@1,29");
    EXPECT_EQ(Lex("\"" + std::string(1023, 'a') + "\";\n"),
              "lit:" + std::string(1023, 'a') + "@1,2 op30@1,1026");
}

TEST(Tokenise, LongLinesKeepTheirColumnsAndLineNumbers) {
    const std::string pad(300, ' ');
    EXPECT_EQ(Lex(pad + "x;\ny;\n"), "id:x@1,302 op30@1,302 id:y@2,2 op30@2,2");
}

}  // namespace
