// Matching FIND strings in a line: case rules, hex, pictures, word boundaries, end of line,
// columns, both directions, and the texts of a search that finds nothing.
#include "core/edit/find_match.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/edit/find_parms.h"
#include "core/session/session.h"
#include "tests/support/findtest.h"
#include "tests/support/harness.h"

namespace {

// Fixture shared by the tests: Parse fills p from an operand string and builds m from p, after
// which Next and Prev search lines with that pair. Parse has to run before either of them, and a
// test may call it again to switch to another string.
class Search : public ::testing::Test {
   protected:
    TestSession t;
    Session* s = t.session();
    FindTaskStub task;  // bounds 1..80
    FindParms p;
    FindMatcher m;
    // Parse hands this to FindMatcherInit, so a test must set it before parsing. The parser takes
    // its own setting from task.env.
    bool ebcdic = false;

    // Parses FIND operands and builds the matcher.
    void Parse(const std::string& operands, bool pad = false) {
        // ASSERT_EQ leaves only this helper when it fails. The test itself runs on, with m not
        // rebuilt for the new operands, so the first failure reported is the one to look at.
        ASSERT_EQ(FindParseParms(s, &p, operands, 1, FIND_PARSE_SEARCH, true, task.env), 0)
            << operands << ": " << t.LastMessage();
        FindMatcherInit(&m, p, ebcdic, 0, pad);
    }
    // Works out the column window for this line first, because an EOL search depends on where the
    // line's text ends, and then scans forward from the given column.
    int Next(const std::string& line, int from = 1) {
        int cs = 0, ce = 0;
        FindLineWindow(m, p, line.data(), static_cast<int>(line.size()), &cs, &ce);
        return FindLineNext(m, line.data(), static_cast<int>(line.size()), from, cs, ce);
    }
    // Passes the parsed columns straight on without FindLineWindow, so the per-line narrowing for
    // EOL plays no part in backward searches here. The from column is the highest one a match may
    // start in.
    int Prev(const std::string& line, int from) {
        return FindLinePrev(m, line.data(), static_cast<int>(line.size()), from, p.colStart,
                            p.colEnd);
    }
};

struct MatchCase {
    const char* operands;
    const char* line;
    int column;  // 0: no match
};

TEST_F(Search, TableOfMatches) {
    // One column number fixes where the match starts: "abc 5" accepts a hit on 5 to 7, but not the
    // hits at 2 and 6 of "xabc abc". Two numbers must hold the whole match: in "xxabcx" it covers
    // 3 to 5, so 2 to 6 accepts it and 2 to 4 does not. A period in a picture is a class of bytes
    // and no literal, hence no hit for P'#.#' in "1.2". The literal with \xE9 is split because the
    // hex escape would otherwise take the letters abc as further digits.
    const std::vector<MatchCase> cases = {
        // Plain and quoted strings match letters in either case; C'' and X'' byte for byte.
        {"abc", "xABCx", 2},
        {"'abc'", "xAbCx", 2},
        {"C'abc'", "xABCx", 0},
        {"C'abc'", "xABCx abc", 7},
        {"X'616263'", "ABC", 0},
        {"X'616263'", "ABC abc", 5},
        {"'a-1'", "xA-1", 2},
        // WORD: between delimiters or the line's ends.
        {"abc WORD", "abc def", 1},
        {"abc WORD", "x abc", 3},
        {"abc WORD", "x,abc,y", 3},
        {"abc WORD", "(abc)", 2},
        {"abc WORD", "abcd", 0},
        {"abc WORD", "xabc", 0},
        {"abc WORD", "abcd abc", 6},
        {"abc WORD",
         "x\xE9"
         "abc",
         0},  // bytes from 0x80 up are word characters
        // PREFIX: a word begins with it and goes on.
        {"abc PREFIX", "abcd", 1},
        {"abc PREFIX", "abc", 0},
        {"abc PREFIX", "xabc", 0},
        {"abc PREFIX", "abc x abcd", 7},
        {"abc PREFIX", "abc.", 0},
        // SUFFIX: a word ends with it.
        {"abc SUFFIX", "xabc", 2},
        {"abc SUFFIX", "abc", 0},
        {"abc SUFFIX", "abc xabc;", 6},
        {"abc SUFFIX", "xabcd", 0},
        // EOL: ends at the last non-blank.
        {"abc EOL", "xx abc   ", 4},
        {"abc EOL", "abc xx", 0},
        {"abc EOL", "abc", 1},
        // Pictures.
        {"P'##'", "ab12", 3},
        {"P'@@'", "12ab", 3},
        {"P'<>'", "ABaBab", 3},
        {"P'$'", "ab c-d", 5},
        {"P'-'", "12a", 3},
        {"P'.'", "ab\x01", 3},
        {"P'.'", "ab\x7F", 3},
        {"P'=b'", "xxab", 3},
        {"P'^'", "   x", 4},
        {"P'a#'", "xA1", 2},  // a literal letter matches either case
        {"P'#.#'", "1.2", 0},
        // Columns.
        {"abc 5", "abc abc", 5},
        {"abc 5", "xabc abc", 0},
        {"abc 2 6", "xxabcx", 3},
        {"abc 2 4", "xxabcx", 0},  // must end within the range
        {"abc 5 3", "abcabcabc", 0},
        // Strings longer than the line, and empty lines.
        {"abcd", "abc", 0},
        {"abc", "", 0},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(std::string(c.operands) + " in \"" + c.line + "\"");
        Parse(c.operands);
        EXPECT_EQ(Next(c.line), c.column);
    }
}

TEST_F(Search, EveryMatchOfALineWithoutOverlap) {
    std::vector<int> cols;
    Parse("abc ALL");
    EXPECT_EQ(FindLineAll(m, "abcabc", 6, 1, p.colStart, p.colEnd, &cols), 2);
    EXPECT_EQ(cols, (std::vector<int>{1, 4}));
    cols.clear();
    Parse("aaa ALL");
    // After the hit in 1 to 3 the scan goes on at column 4, where a single letter is left, so the
    // overlapping match at 2 is not counted.
    EXPECT_EQ(FindLineAll(m, "aaaa", 4, 1, p.colStart, p.colEnd, &cols), 1);
    EXPECT_EQ(cols, (std::vector<int>{1}));
}

TEST_F(Search, NextFromAColumnAndBackward) {
    Parse("abc");
    const std::string line = "abc ABC abc";
    EXPECT_EQ(Next(line, 1), 1);
    EXPECT_EQ(Next(line, 2), 5);  // a repeated FIND steps past the hit it stands on
    EXPECT_EQ(Next(line, 10), 0);
    EXPECT_EQ(Prev(line, 11), 9);
    EXPECT_EQ(Prev(line, 8), 5);
    EXPECT_EQ(Prev(line, 4), 1);
    EXPECT_EQ(Prev(line, 0), 0);
    Parse("C'abc'");
    // The exact string passes over "ABC" in column 5, which the either-case search above stopped
    // at, and goes on to column 1.
    EXPECT_EQ(Prev(line, 8), 1);
    Parse("P'@@@'");
    EXPECT_EQ(Prev(line, 8), 5);
}

TEST_F(Search, PaddingFindsTheBlankPastTheEnd) {
    Parse("'x '");
    EXPECT_EQ(Next("abx"), 0);
    Parse("'x '", true);
    // The match covers columns 3 and 4 of a three-byte line, with column 4 taken as a blank.
    EXPECT_EQ(Next("abx"), 3);
    EXPECT_EQ(Prev("abx", 80), 3);
    Parse("xyz", true);  // pads only for a string ending in a blank
    EXPECT_FALSE(m.padding);
    // The picture character = matches a blank as well as other bytes, so a picture ending in it
    // can also reach past the line's end.
    Parse("P'x='", true);
    EXPECT_TRUE(m.padding);
}

TEST_F(Search, EndOfLineWindowIsWrittenBack) {
    Parse("abc EOL");
    int cs = 0, ce = 0;
    FindLineWindow(m, p, "xx abc   ", 9, &cs, &ce);
    // The last non-blank is in column 6 and the string has three bytes, so the window starts at 6
    // - 3 + 1 = 4.
    EXPECT_EQ(cs, 4);
    EXPECT_EQ(ce, 6);
    FindLineWindow(m, p, "ab", 2, &cs, &ce);  // shorter than the string
    // A three-byte string ending in column 2 would have to start before column 1. The window comes
    // back as 2 to 4 instead, which runs past the two-byte line and so yields no match.
    EXPECT_EQ(cs, 2);
    EXPECT_EQ(ce, 4);
}

TEST_F(Search, PictureCharacters) {
    struct Case {
        bool ebcdic;
        unsigned char text, pic;
        int result;
    };
    // Picture symbols such as # and < keep their ordinary character codes in the EBCDIC rows,
    // while the text byte and literal letters are EBCDIC: 0x81 is a, 0xC1 is A, 0x82 is b and 0x40
    // is the blank. That is why 0x20 counts as non-blank there.
    const std::vector<Case> cases = {
        {false, '7', '#', 1},  {false, 'a', '#', 0},  {false, 'q', '@', 1},  {false, 'Q', '@', 1},
        {false, '1', '@', 0},  {false, 'q', '<', 1},  {false, 'Q', '<', 0},  {false, 'Q', '>', 1},
        {false, '-', '$', 1},  {false, ' ', '$', 0},  {false, 'a', '$', 0},  {false, 'x', '-', 1},
        {false, '5', '-', 0},  {false, 0x1F, '.', 1}, {false, 0x80, '.', 1}, {false, 'a', '.', 0},
        {false, 0x00, '=', 1}, {false, ' ', '^', 0},  {false, 'x', '^', 1},  {false, 'B', 'b', 1},
        {false, 'c', 'b', 0},  {true, 0xF7, '#', 1},  {true, '7', '#', 0},   {true, 0x81, '<', 1},
        {true, 0xC1, '>', 1},  {true, 0xC1, '@', 1},  {true, 0x40, '^', 0},  {true, 0x20, '^', 1},
        {true, 0x40, '$', 0},  {true, 0x81, 0xC1, 1}, {true, 0x82, 0xC1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ebcdic << " " << int(c.text) << " " << c.pic);
        EXPECT_EQ(PictureCharMatch(c.ebcdic, c.text, c.pic), c.result);
    }
}

TEST_F(Search, EbcdicLinesMatchInTheirOwnCharacterSet) {
    ebcdic = true;
    // Parser and matcher learn of the character set separately, so both flags are set before the
    // first Parse.
    task.env.ebcdic = true;
    Parse("abc");
    EXPECT_EQ(Next(TestCodepage::Ebcdic("xABCx")), 2);
    Parse("abc WORD");
    EXPECT_EQ(Next(TestCodepage::Ebcdic("xabc abc.")), 6);  // EBCDIC blank and period end words
    Parse("P'a#'");                                         // the literal is compared in EBCDIC
    EXPECT_EQ(Next(TestCodepage::Ebcdic("xxA1")), 3);
    Parse("X'C1'");
    // Hex stays exact in EBCDIC too: 0x81, the lower-case form of the same letter, is passed over.
    EXPECT_EQ(Next("\x81\xC1"), 2);
}

// The scanner against a plain reference, on random lines of few letters (many near misses).
TEST_F(Search, AgreesWithAPlainScanOnRandomLines) {
    // The fixed seed makes each run produce the same lines, so a failure can be repeated.
    std::mt19937 rng(7);
    const char alphabet[] = "aAbB ,";
    for (const char* operands :
         {"ab", "C'aB'", "'a b'", "ab WORD", "ab PREFIX", "ba SUFFIX", "P'@-'", "a"}) {
        Parse(operands);
        for (int round = 0; round < 300; ++round) {
            std::string line(static_cast<size_t>(rng() % 40), ' ');
            // The modulus of 6 covers the six letters and delimiters and leaves out the array's
            // closing null.
            for (char& c : line) c = alphabet[rng() % 6];
            const int n = static_cast<int>(line.size());
            // Ranges from 0 to 44 while lines have at most 39 bytes, so starts before the first
            // column and past the end are tried too.
            const int from = static_cast<int>(rng() % 45);
            auto plain = [&](int col) {  // 1-based
                // This bounds check comes first because the byte reads below rely on the whole
                // string lying within the line.
                if (col < 1 || col + m.len - 1 > n) return false;
                for (int j = 0; j < m.len; ++j) {
                    const unsigned char b =
                        static_cast<unsigned char>(line[static_cast<size_t>(col - 1 + j)]);
                    const unsigned char sb = static_cast<unsigned char>(p.string1[j]);
                    bool ok = p.picture1 ? PictureCharMatch(false, b, sb) != 0
                              : p.exact1 ? b == sb
                                         : (b == static_cast<unsigned char>(p.string1Lower[j]) ||
                                            b == static_cast<unsigned char>(p.string1Upper[j]));
                    if (!ok) return false;
                }
                auto delim = [&](int c) {
                    const unsigned char b =
                        static_cast<unsigned char>(line[static_cast<size_t>(c - 1)]);
                    // Blank and comma are enough here, being the only delimiters in the alphabet.
                    return b == ' ' || b == ',';
                };
                const bool before = col == 1 || delim(col - 1);
                // True when the string ends on the line's last byte: with n = 5 and a length of 2,
                // column 4 gives 6 > 5. It is tested ahead of each delim(col + m.len), which would
                // otherwise read beyond the line.
                const bool afterMissing = col + m.len > n;
                const bool after = afterMissing || delim(col + m.len);
                switch (p.matchKind) {
                    case FIND_MATCH_WORD:
                        return before && after;
                    case FIND_MATCH_PREFIX:
                        // The line's end closes a word but cannot continue one, so PREFIX needs a
                        // real following byte; SUFFIX likewise needs a real one in front.
                        return before && !afterMissing && !delim(col + m.len);
                    case FIND_MATCH_SUFFIX:
                        return col > 1 && !delim(col - 1) && after;
                    default:
                        return true;
                }
            };
            int expectNext = 0, expectPrev = 0;
            for (int c = std::max(from, 1); c <= n && !expectNext; ++c)
                if (plain(c)) expectNext = c;
            // A start past the end is pulled back to the last column, just as the forward loop
            // lifts 0 to 1.
            for (int c = std::min(from, n); c >= 1 && !expectPrev; --c)
                if (plain(c)) expectPrev = c;
            SCOPED_TRACE(std::string(operands) + " \"" + line + "\" from " + std::to_string(from));
            // Columns 1 to 80 can be passed directly, since none of these operands names columns
            // or EOL and the lines are shorter than 80.
            ASSERT_EQ(FindLineNext(m, line.data(), n, from, 1, 80), expectNext);
            ASSERT_EQ(FindLinePrev(m, line.data(), n, from, 1, 80), expectPrev);
        }
    }
}

TEST_F(Search, NotFoundTexts) {
    Parse("xyz");
    task.lastStr1 = "'xyz'";
    EXPECT_EQ(FindNotFoundText(p, "'xyz'", true, FIND_REPEAT_NONE).text,
              "'xyz' not found between cols 1 and 80");
    EXPECT_EQ(FindNotFoundText(p, "'xyz'", true, FIND_REPEAT_NONE).id, "FIND50");
    // With the flag false the text speaks of the target string instead of quoting it.
    EXPECT_EQ(FindNotFoundText(p, "'xyz'", false, FIND_REPEAT_NONE).text,
              "Target string not found between cols 1 and 80");
    EXPECT_EQ(FindNotFoundText(p, "'xyz'", true, FIND_REPEAT_RFIND).text,
              "RFIND at bottom, 'xyz' not found.");
    EXPECT_EQ(FindNotFoundText(p, "'xyz'", false, FIND_REPEAT_RCHANGE).text,
              "RCHANGE at bottom, target string not found.");
    EXPECT_EQ(FindNotFoundText(p, "'xyz'", true, FIND_REPEAT_RCHANGE).id, "FIND45");
    // Only the direction changes, which turns "bottom" into "top" in the repeat texts.
    p.direction = FIND_PREV;
    EXPECT_EQ(FindNotFoundText(p, "c'Abc'", true, FIND_REPEAT_RFIND).text,
              "RFIND at top, c'Abc' not found.");
    // The bare word is wrapped in single quotes as it stands, with the quotes inside it not
    // doubled; a string already in quotes comes back unchanged.
    EXPECT_EQ(FindNamedString("ab'c\"d", true), "'ab'c\"d'");  // a bare remembered word
    EXPECT_EQ(FindNamedString("\"it's\"", true), "\"it's\"");

    FindNotFoundShow(s, p, "'xyz'", true, FIND_REPEAT_NONE);
    // The shown message is the id, a colon, two blanks and the text. The direction is still
    // FIND_PREV, yet this form names the columns and not top or bottom.
    EXPECT_EQ(t.LastMessage(), "FIND50:  'xyz' not found between cols 1 and 80");
}

}  // namespace
