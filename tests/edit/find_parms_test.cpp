// FIND, CHANGE and EXCLUDE operands: what an operand text parses into, the messages of bad
// operands, and what is remembered for RFIND, RCHANGE and "*".
#include "core/edit/find_parms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session/session.h"
#include "core/session/var.h"
#include "tests/support/findtest.h"
#include "tests/support/harness.h"

namespace {

std::string S1(const FindParms& p) {
    return std::string(p.string1, static_cast<size_t>(p.len1));
}
// The length decides here as well: X'00' as string two is one byte long, and a read up to the
// terminator would show it as empty.
std::string S2(const FindParms& p) {
    return std::string(p.string2, static_cast<size_t>(p.len2));
}

// GoogleTest builds a new fixture for each test, so labels, selections and remembered strings do
// not pass from one test to the next. Within a test they do carry over, and the tests for "*"
// depend on that.
class FindParse : public ::testing::Test {
   protected:
    // Has to stay declared before s, because members are initialised in declaration order and s is
    // taken from it.
    TestSession t;
    Session* s = t.session();
    FindTaskStub task;  // bounds 1..80, record length 80
    // One block serves all calls of a test, so a field that a parse fails to reset shows up with
    // the value of the call before.
    FindParms p;
};

// The rows fill this by position, so a field added in the middle shifts the values after it;
// several neighbours are ints, and the compiler would not notice.
struct ParsedCase {
    const char* text;
    int kind;  // FIND_PARSE_SEARCH or FIND_PARSE_CHANGE
    std::string string1;
    std::string string2;
    // quoted2 is 1 for C'Def' and for '', but 0 for a bare word and for P'=='.
    int exact1, hex1, picture1, quoted2;
    // The first row spells out the default scope and match kind by name; later rows write 0 where
    // no keyword is typed.
    int direction, scope, matchKind;
    // One typed column n stands for n to n + length - 1: "abc 5" gives 5 to 7, and "10 20" gives
    // 20 to 21. Two typed columns are kept as given, even when the end lies before the start, as
    // in "abc 5 3".
    int colStart, colEnd;
};

// How a number is read depends on how many strings are still expected. In a FIND, "10 20" is
// string 10 at column 20; in a CHANGE, "1 2" is two strings and columns begin with the third
// number. A closing quote ends an operand without a blank, as in x'41'ALL and C'ab'cd.
TEST_F(FindParse, OperandTextsGiveTheirFields) {
    const std::vector<ParsedCase> cases = {
        {"abc", 1, "abc", "", 0, 0, 0, 0, FIND_NEXT, FIND_SCOPE_ANY, FIND_MATCH_CHARS, 1, 80},
        {"abc ALL PREV", 1, "abc", "", 0, 0, 0, 0, FIND_PREV, 0, 0, 1, 80},
        {"abc first", 1, "abc", "", 0, 0, 0, 0, FIND_FIRST, 0, 0, 1, 80},
        {"abc LAST", 1, "abc", "", 0, 0, 0, 0, FIND_LAST, 0, 0, 1, 80},
        {"C'abc'", 1, "abc", "", 1, 0, 0, 0, FIND_NEXT, 0, 0, 1, 80},
        {"c\"it's\"", 1, "it's", "", 1, 0, 0, 0, FIND_NEXT, 0, 0, 1, 80},
        {"X'c1C2'", 1, "\xC1\xC2", "", 1, 1, 0, 0, FIND_NEXT, 0, 0, 1, 80},
        {"x'41'ALL", 1, "A", "", 1, 1, 0, 0, FIND_ALL, 0, 0, 1, 80},
        {"P'##-'", 1, "##-", "", 0, 0, 1, 0, FIND_NEXT, 0, 0, 1, 80},
        {"'all'", 1, "all", "", 0, 0, 0, 0, FIND_NEXT, 0, 0, 1, 80},
        {"'two words' NX", 1, "two words", "", 0, 0, 0, 0, FIND_NEXT, FIND_SCOPE_NX, 0, 1, 80},
        {"abc WORD X", 1, "abc", "", 0, 0, 0, 0, FIND_NEXT, FIND_SCOPE_X, FIND_MATCH_WORD, 1, 80},
        {"abc prefix", 1, "abc", "", 0, 0, 0, 0, FIND_NEXT, 0, FIND_MATCH_PREFIX, 1, 80},
        {"abc SUFFIX", 1, "abc", "", 0, 0, 0, 0, FIND_NEXT, 0, FIND_MATCH_SUFFIX, 1, 80},
        {"abc EOL", 1, "abc", "", 0, 0, 0, 0, FIND_NEXT, 0, FIND_MATCH_EOL, 1, 80},
        {"abc 5", 1, "abc", "", 0, 0, 0, 0, FIND_NEXT, 0, 0, 5, 7},
        {"abc 5 3", 1, "abc", "", 0, 0, 0, 0, FIND_NEXT, 0, 0, 5, 3},
        {"abc 10 20", 1, "abc", "", 0, 0, 0, 0, FIND_NEXT, 0, 0, 10, 20},
        {"123", 1, "123", "", 0, 0, 0, 0, FIND_NEXT, 0, 0, 1, 80},
        {"10 20", 1, "10", "", 0, 0, 0, 0, FIND_NEXT, 0, 0, 20, 21},
        {"1 2", 2, "1", "2", 0, 0, 0, 0, FIND_NEXT, 0, 0, 1, 80},
        {"1 2 5 10", 2, "1", "2", 0, 0, 0, 0, FIND_NEXT, 0, 0, 5, 10},
        {"abc ''", 2, "abc", "", 0, 0, 0, 1, FIND_NEXT, 0, 0, 1, 80},
        {"C'ab'cd", 2, "ab", "cd", 1, 0, 0, 0, FIND_NEXT, 0, 0, 1, 80},
        {"abc C'Def' ALL", 2, "abc", "Def", 0, 0, 0, 1, FIND_ALL, 0, 0, 1, 80},
        {"a P'=='", 2, "a", "==", 0, 0, 0, 0, FIND_NEXT, 0, 0, 1, 80},
    };
    for (const ParsedCase& c : cases) {
        // The rows share the same checks, so the trace is what tells which text failed.
        SCOPED_TRACE(c.text);
        // The number of strings is passed apart from the kind, because EXCLUDE parses as a search
        // that expects none.
        int expected = c.kind == FIND_PARSE_CHANGE ? 2 : 1;
        // A refused text leaves no fields worth comparing, so a failure here ends the whole test
        // and the rows after it do not run.
        ASSERT_EQ(FindParseParms(s, &p, c.text, expected, c.kind, true, task.env), 0)
            << t.LastMessage();
        EXPECT_EQ(S1(p), c.string1);
        EXPECT_EQ(S2(p), c.string2);
        EXPECT_EQ(p.exact1, c.exact1);
        EXPECT_EQ(p.hex1, c.hex1);
        EXPECT_EQ(p.picture1, c.picture1);
        EXPECT_EQ(p.quoted2, c.quoted2);
        EXPECT_EQ(p.direction, c.direction);
        EXPECT_EQ(p.scope, c.scope);
        EXPECT_EQ(p.matchKind, c.matchKind);
        EXPECT_EQ(p.colStart, c.colStart);
        EXPECT_EQ(p.colEnd, c.colEnd);
        EXPECT_EQ(p.error, 0);
    }
    // Messages pile up over the loop, so one look at the end covers all rows; the trace is gone by
    // then and a failure here does not name its row.
    EXPECT_TRUE(t.Messages().empty());
}

TEST_F(FindParse, CaseCopiesBlanksAndQuiet) {
    ASSERT_EQ(FindParseParms(s, &p, "'aB c' QUIET", 1, 1, true, task.env), 0);
    EXPECT_STREQ(p.string1Lower, "ab c");
    EXPECT_STREQ(p.string1Upper, "AB C");
    EXPECT_EQ(p.quiet, 1);
    // A blank among letters does not set the flag; the next call shows that it takes a string made
    // of blanks alone.
    EXPECT_EQ(p.blank1, 0);

    ASSERT_EQ(FindParseParms(s, &p, "'  ' ' '", 2, 2, true, task.env), 0);
    EXPECT_EQ(p.blank1, 1);
    EXPECT_EQ(p.blank2, 1);

    ASSERT_EQ(FindParseParms(s, &p, "C'aB'", 1, 1, true, task.env), 0);
    EXPECT_STREQ(p.string1Lower, "");  // exact strings are matched as they are

    // The length must be given: built from the literal alone, the string would end at its first
    // byte and be empty, which also parses without error. The five bytes, quotes included, then
    // come back as string one.
    const std::string nulWord("\0'ab'", 5);  // a NUL byte opens no notation
    ASSERT_EQ(FindParseParms(s, &p, nulWord, 1, 1, true, task.env), 0);
    EXPECT_EQ(S1(p), nulWord);
    EXPECT_EQ(p.picture1, 0);
}

// Empty text returns 0 although one string is expected, whereas ".abc", which also yields no
// string, is refused with FIND170. A caller tells the two outcomes of 0 apart by len1.
TEST_F(FindParse, EmptyTextIsNoError) {
    EXPECT_EQ(FindParseParms(s, &p, "", 1, 1, true, task.env), 0);
    EXPECT_EQ(p.error, 0);
    EXPECT_EQ(p.len1, 0);
    EXPECT_TRUE(t.Messages().empty());
}

TEST_F(FindParse, CapsUpperCasesStringTwoOnly) {
    // Has to be set before the parse, which folds string two while it builds the block.
    task.env.caps = true;
    ASSERT_EQ(FindParseParms(s, &p, "abc def", 2, 2, true, task.env), 0);
    EXPECT_EQ(S1(p), "abc");
    EXPECT_EQ(S2(p), "DEF");
    // 61 and 62 are the ASCII codes of a and b, so folding them would give "AB" and change bytes
    // the user spelled out.
    ASSERT_EQ(FindParseParms(s, &p, "abc X'6162'", 2, 2, true, task.env), 0);
    EXPECT_EQ(S2(p), "ab");  // hex bytes stay as given
}

// With no string expected and the flag argument false, a lone keyword is a complete operand. The
// columns still get their default start.
TEST_F(FindParse, ExcludeNeedsNoString) {
    ASSERT_EQ(FindParseParms(s, &p, "ALL", 0, 1, false, task.env), 0);
    EXPECT_EQ(p.direction, FIND_ALL);
    EXPECT_EQ(p.len1, 0);
    EXPECT_EQ(p.colStart, 1);
}

struct ParmsErrorCase {
    const char* text;
    int kind;
    const char* id;
    const char* message;  // null: only the ID is checked
};

TEST_F(FindParse, BadOperandsGiveTheirMessages) {
    const std::string s255(255, 'a');
    // The table keeps just the c_str() pointer, so this string has to live as long as the loop
    // does.
    const std::string s256(256, 'a');
    // The ID of a surplus third string follows its notation: 125 for C, 130 for X, 140 for P, 150
    // for plain quotes and 155 for a bare word. Columns are held to the record length of 80, and
    // "abc 79" fails because 79 + 3 - 1 is 81.
    const std::vector<ParmsErrorCase> cases = {
        {s256.c_str(), 1, "FIND95", "parameter string too long, must be <= 255 characters."},
        {"abc 0", 1, "FIND165", "can't specify column 0."},
        {"abc 1 2 3", 1, "FIND160", "too many columns specified."},
        {"X'C1C'", 1, "FIND135", "bad or unpaired hex digit, valid range 0..F."},
        {"X'C1 C2'", 1, "FIND135", nullptr},
        {"X'G1'", 1, "FIND135", nullptr},
        {"X''", 1, "FIND180", "string length 0, may need to be enclosed in quotes"},
        {".abc", 1, "FIND170",
         "Expected 1 string parameters, got 0 string parameters.\n\nIf you specified a string "
         "starting with a period, put it in quotes."},
        {"x", 1, "FIND170", nullptr},
        {"abc", 2, "FIND170",
         "Expected 2 string parameters, got 1 string parameters.\n\nIf you specified a string "
         "starting with a period, put it in quotes."},
        {"'ab''cd'", 1, "FIND195", "FIND, too many strings."},
        {"a b c", 2, "FIND155", "too many strings."},
        {"C'a' C'b' C'c'", 2, "FIND125", "too many strings."},
        {"a b X'41'", 2, "FIND130", "too many strings."},
        {"a b P'#'", 2, "FIND140", "too many strings."},
        {"a b 'c'", 2, "FIND150", "too many strings."},
        {"a P'##-'", 2, "FIND145", "'#' not allowed in picture STRING2"},
        {"a P'x^'", 2, "FIND145", "'^' not allowed in picture STRING2"},
        {"P'ab' P'abc'", 2, "FIND175", "picture STRING2 must be same length as picture STRING1"},
        {".A .B .C abc", 1, "FIND115", "too many labels."},
        {".ABCDEFGH abc", 1, "FIND120", "Label too long"},
        {"abc 70 90", 1, "FIND177",
         "Col range for FIND/CHANGE, start 70, end 90, exceeds max rec length.\n\nInvoke PROF "
         "command to see active File Profile, see field 'MaxRecordLength'"},
        {"abc 79", 1, "FIND177", nullptr},  // one column: the string must fit
        {"abc 99999999999999", 1, "FIND177", nullptr},
        {"abc .NOPE", 1, "FIND185", "Label '.NOPE' not found."},
        {"abc .ZF .NOPE", 1, "FIND190", "Label '.NOPE' not found."},
        {"a b *", 2, "FIND100", "too many '*' specified."},
        {"abc SELECTION", 1, "FIND105",
         "string one already set, can not set to current text selection."},
        {"SELECTION", 1, "FIND110",
         "text selection must be single line (or subset), command ignored."},
    };
    for (const ParmsErrorCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Without this the count below would include the messages of earlier rows.
        t.ClearMessages();
        // Set together with the kind argument, so that the environment and the call name the same
        // command.
        task.env.searchKind = c.kind == 1 ? SEARCH_FIND : SEARCH_CHANGE;
        int expected = c.kind == 2 ? 2 : 1;
        EXPECT_EQ(FindParseParms(s, &p, c.text, expected, c.kind, true, task.env), -1);
        EXPECT_EQ(p.error, 1);
        // A refusal stops at its first error and reports that one alone. The assert also keeps
        // LastMessage from being read when there is none.
        ASSERT_EQ(t.Messages().size(), 1u);
        if (c.message) {
            EXPECT_EQ(t.LastMessage(), std::string(c.id) + ":  " + c.message);
        }
    }
    t.ClearMessages();
    // The other side of the limit: 255 bytes pass and 256 are refused.
    EXPECT_EQ(FindParseParms(s, &p, s255, 1, 1, true, task.env), 0);
    EXPECT_EQ(p.len1, 255);
}

TEST_F(FindParse, LabelTooLongHasAPeriodInTheWindowedEdition) {
    // The edition picks the wording, so it is set before the parse; the table above expects the
    // same message without the period.
    s->edition = "Lumira";
    EXPECT_EQ(FindParseParms(s, &p, ".ABCDEFGH abc", 1, 1, true, task.env), -1);
    EXPECT_EQ(t.LastMessage(), "FIND120:  Label too long.");
}

TEST_F(FindParse, LabelsAreUpperCasedAndOrdered) {
    // The values are line positions. Position 5 comes before 10, so the labels swap although .a
    // was typed first.
    task.labels[".A"] = 10;
    task.labels[".B"] = 5;
    ASSERT_EQ(FindParseParms(s, &p, "abc .a .b", 1, 1, true, task.env), 0);
    EXPECT_STREQ(p.label1, ".B");  // .B lies above .A: the range runs from .B
    EXPECT_STREQ(p.label2, ".A");
    ASSERT_EQ(FindParseParms(s, &p, "abc .zf .zl", 1, 1, true, task.env), 0);
    EXPECT_STREQ(p.label1, ".ZF");
    EXPECT_STREQ(p.label2, ".ZL");
}

TEST_F(FindParse, TypedOperandsAreRemembered) {
    // Lets the remembered texts go out to the ZFIND variables as well; with FALSE they stay in the
    // task alone.
    VarSet(s, "ZEDIT.FIND.GLOBAL", "TRUE");
    ASSERT_EQ(task.Find(s, &p, "abc ALL"), 0);
    EXPECT_EQ(task.lastFindParms, "abc ALL");
    EXPECT_EQ(task.lastStr1, "'abc'");
    EXPECT_EQ(VarGet(s, "ZFIND.LAST.FIND.PARMS"), "abc ALL");
    EXPECT_EQ(VarGet(s, "ZFIND.LAST.STR1"), "'abc'");
    EXPECT_EQ(VarGet(s, "ZFIND.SAVE"), "");

    // Doubling a quote does not escape it: 'it''s' reads as the strings it and s, which makes
    // three together with the hex one.
    ASSERT_EQ(task.Change(s, &p, "X'c1c2' 'it''s'"), -1);  // three strings
    EXPECT_EQ(VarGet(s, "ZFIND.SAVE"), "");                // also emptied after an error
    EXPECT_EQ(task.lastFindParms, "abc ALL");              // nothing remembered

    ASSERT_EQ(task.Change(s, &p, "X'c1c2' \"it's\" ALL"), 0);
    EXPECT_EQ(task.lastChangeParms, "X'c1c2' \"it's\" ALL");
    // A CHANGE replaces the remembered FIND text too, so repeating the find afterwards looks for
    // the string of the change.
    EXPECT_EQ(task.lastFindParms, "X'c1c2' \"it's\" ALL");
    // Remembered strings are put into one form: hex digits in upper case after a small x, and
    // double quotes around a string that holds an apostrophe.
    EXPECT_EQ(task.lastStr1, "x'C1C2'");
    EXPECT_EQ(task.lastStr2, "\"it's\"");
    EXPECT_EQ(VarGet(s, "ZFIND.LAST.CHANGE.PARMS"), "X'c1c2' \"it's\" ALL");
    EXPECT_EQ(VarGet(s, "ZFIND.LAST.STR2"), "\"it's\"");

    // A remembered text (RFIND without operands) is parsed without remembering it again.
    ASSERT_EQ(FindParseParms(s, &p, "zzz", 1, 1, true, task.env), 0);
    EXPECT_EQ(task.lastFindParms, "X'c1c2' \"it's\" ALL");
    // The parse itself sets lastStr1; only the whole operand text is left to task.Find and
    // task.Change.
    EXPECT_EQ(task.lastStr1, "'zzz'");
}

TEST_F(FindParse, NotGlobalKeepsTheVariablesAlone) {
    VarSet(s, "ZEDIT.FIND.GLOBAL", "FALSE");
    ASSERT_EQ(task.Find(s, &p, "abc"), 0);
    EXPECT_EQ(task.lastStr1, "'abc'");
    EXPECT_EQ(VarGet(s, "ZFIND.LAST.STR1"), "");
    EXPECT_EQ(VarGet(s, "ZFIND.LAST.FIND.PARMS"), "");
}

// Strings and text are stored before labels are looked up, so an unknown label still leaves them
// remembered. An error in the strings, such as one too many, comes earlier and leaves the old
// values.
TEST_F(FindParse, ErrorsAtLabelsComeAfterRemembering) {
    ASSERT_EQ(task.Find(s, &p, "abc .NOPE"), -1);
    EXPECT_EQ(task.lastStr1, "'abc'");
    EXPECT_EQ(task.lastFindParms, "abc .NOPE");
}

TEST_F(FindParse, StarRepeatsTheStringWithItsNotation) {
    ASSERT_EQ(task.Find(s, &p, "c'Abc' PREFIX"), 0);
    EXPECT_EQ(task.lastStr1, "c'Abc'");
    ASSERT_EQ(task.Find(s, &p, "* ALL"), 0);
    EXPECT_EQ(S1(p), "Abc");
    // The string is remembered as c'Abc', notation included; without the c the repeat would lose
    // its exact match.
    EXPECT_EQ(p.exact1, 1);
    EXPECT_EQ(p.direction, FIND_ALL);
    EXPECT_EQ(p.matchKind, FIND_MATCH_CHARS);  // only the string is repeated
    EXPECT_EQ(task.lastFindParms, "* ALL");

    ASSERT_EQ(task.Change(s, &p, "P'#' X'00'"), 0);
    // The first star stands for string one and the second for string two, each from its own
    // remembered field.
    ASSERT_EQ(task.Change(s, &p, "* * ALL"), 0);
    EXPECT_EQ(p.picture1, 1);
    EXPECT_EQ(S1(p), "#");
    EXPECT_EQ(p.hex2, 1);
    EXPECT_EQ(S2(p), std::string(1, '\0'));
}

TEST_F(FindParse, RememberedStringsReadBackExactly) {
    struct Case {
        const char* text;  // a CHANGE
        std::string str1, str2;
        int exact1;
    };
    const std::vector<Case> cases = {
        {"a'b\"c q", "a'b\"c", "q", 0},   // a word holding both quotes
        {"X'27227A' q", "'\"z", "q", 1},  // hex holding both quotes
        {"\"it's\" 'say \"hi\"'", "it's", "say \"hi\"", 0},
        {"C\"it's\" x'00'", "it's", std::string(1, '\0'), 1},
        {"all\"' b'\"", "all\"'", "b'\"", 0},  // not the keyword ALL once read back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(task.Change(s, &p, c.text), 0) << t.LastMessage();
        // Copied here because the next Change writes both fields anew.
        const std::string str1 = task.lastStr1, str2 = task.lastStr2;
        ASSERT_EQ(task.Change(s, &p, "* *"), 0) << t.LastMessage() << " " << str1 << " " << str2;
        EXPECT_EQ(S1(p), c.str1);
        EXPECT_EQ(S2(p), c.str2);
        EXPECT_EQ(p.exact1, c.exact1);
        EXPECT_EQ(task.lastStr1, str1);  // and remembered the same way again
        EXPECT_EQ(task.lastStr2, str2);
    }
}

TEST_F(FindParse, RewrittenTextsAreHeldToTheLimit) {
    // A remembered string of 250 bytes fits; with what follows "*" the text would not.
    task.lastStr1 = "'" + std::string(250, 'q') + "'";
    // 250 characters and two quotes make 252, and " ALL" brings the text to 256, one over the
    // limit. The lone star below expands to 252 and fits.
    ASSERT_EQ(FindParseParms(s, &p, "* ALL", 1, 1, true, task.env), -1);
    EXPECT_EQ(t.LastMessage(), "FIND95:  parameter string too long, must be <= 255 characters.");
    ASSERT_EQ(FindParseParms(s, &p, "*", 1, 1, true, task.env), 0);
    EXPECT_EQ(p.len1, 250);

    task.selection = std::string(252, 's');
    ASSERT_EQ(FindParseParms(s, &p, "SELECTION ALL", 1, 1, true, task.env), -1);
    EXPECT_EQ(t.LastMessage(), "FIND95:  parameter string too long, must be <= 255 characters.");
    EXPECT_FALSE(task.selectionCleared);  // the selection stays when the command is refused
}

TEST_F(FindParse, StarNeverLoops) {
    // Putting the remembered string in place of the star yields a star again; it is refused and
    // not replaced a second time.
    task.lastStr1 = "*";  // as a macro might set it
    EXPECT_EQ(FindParseParms(s, &p, "*", 1, 1, true, task.env), -1);
    EXPECT_EQ(t.LastMessage(), "FIND100:  too many '*' specified.");
}

// The selected text is spliced into the operands and then parsed, so "foo bar" supplies two
// strings and not one string with a blank in it.
TEST_F(FindParse, SelectionIsReadAsTypedText) {
    task.selection = "foo bar";
    ASSERT_EQ(task.Change(s, &p, "SELECTION ALL"), 0);
    EXPECT_EQ(S1(p), "foo");
    EXPECT_EQ(S2(p), "bar");
    EXPECT_EQ(p.direction, FIND_ALL);
    EXPECT_TRUE(task.selectionCleared);
    // A star padded to the nine characters of SELECTION takes its place, which gives eight blanks
    // plus the one typed before ALL. The text can then be repeated once the selection is gone.
    EXPECT_EQ(task.lastChangeParms, "*         ALL");
    EXPECT_EQ(task.lastStr1, "'foo'");

    task.selection = "xyz";
    ASSERT_EQ(task.Find(s, &p, "selection WORD"), 0);
    EXPECT_EQ(S1(p), "xyz");
    EXPECT_EQ(task.lastFindParms, "*         WORD");
    // Repeating the remembered text finds the selected string again.
    ASSERT_EQ(FindParseParms(s, &p, task.lastFindParms, 1, 1, true, task.env), 0);
    EXPECT_EQ(S1(p), "xyz");
    EXPECT_EQ(p.matchKind, FIND_MATCH_WORD);
}

TEST_F(FindParse, EbcdicFilesGetTranslatedStrings) {
    task.env.ebcdic = true;
    ASSERT_EQ(task.Change(s, &p, "Abc 'x y' ALL"), 0);
    // C1, 82 and 83 are A, b and c in EBCDIC. The lower and upper case copies are in that code
    // too, so they can be compared with the bytes of the file.
    EXPECT_EQ(S1(p), "\xC1\x82\x83");
    EXPECT_STREQ(p.string1Lower, "\x81\x82\x83");
    EXPECT_STREQ(p.string1Upper, "\xC1\xC2\xC3");
    EXPECT_EQ(S2(p), "\xA7\x40\xA8");
    // Keeping the translated bytes here would have "*" translate them a second time.
    EXPECT_EQ(task.lastStr1, "'Abc'");  // remembered in the display set
    EXPECT_EQ(task.lastStr2, "'x y'");

    ASSERT_EQ(task.Change(s, &p, "X'C1' P'<'"), 0);
    EXPECT_EQ(S1(p), "\xC1");  // hex and pictures are not translated
    EXPECT_EQ(S2(p), "<");
}

// The rewrite turns ALL and FIRST into next and LAST into prev, and takes QUIET out but leaves the
// blank before it. It touches whole words outside quotes, and an unclosed quote shields the rest
// of the text.
TEST(FindRepeat, RememberedTextsSearchOnOneAtATime) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"abc ALL", "abc next"},
        {"abc all QUIET", "abc next "},
        {"abc All", "abc next"},  // the parser takes All as ALL too
        {"abc FIRST .A .B", "abc next .A .B"},
        {"abc last", "abc prev"},
        {"'all' C'LAST' x'41' P'quiet' ALL", "'all' C'LAST' x'41' P'quiet' next"},
        {"\"a b all\"ALL", "\"a b all\"next"},
        {"allx xall 'unclosed all", "allx xall 'unclosed all"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(FindRepeatParmsRewrite(in), out) << in;
    // No limit here: a text that grows past 255 is refused by the parse that follows, not cut.
    std::string many;
    for (int i = 0; i < 60; ++i) many += "ALL ";
    // "ALL " has four characters and "next " has five, so 60 of them grow from 240 to 300.
    EXPECT_EQ(FindRepeatParmsRewrite(many).size(), many.size() + 60);
}

TEST_F(FindParse, ExactBlockForSearchesBuiltInCode) {
    // Fills the block without a parse or a session. Columns 5 to 14 are ten wide, just the length
    // of the date, so it can match at one place.
    FindParmsSetExact(&p, "12/31/1999", 5, 14);
    EXPECT_EQ(S1(p), "12/31/1999");
    EXPECT_EQ(p.exact1, 1);
    EXPECT_EQ(p.direction, FIND_NEXT);
    EXPECT_EQ(p.colStart, 5);
    EXPECT_EQ(p.colEnd, 14);
    EXPECT_EQ(p.error, 0);
}

}  // namespace
