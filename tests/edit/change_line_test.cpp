// CHANGE on the bytes of a line: replacement within the bounds and the record length, the
// messages of refused changes, data shift, the number field and the one-character paths.
#include "core/edit/change_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit/find_match.h"
#include "core/edit/find_parms.h"
#include "core/session/session.h"
#include "tests/support/findtest.h"
#include "tests/support/harness.h"

namespace {

struct ChangeCase {
    const char* operands;
    int boundsRight;
    std::string before, after;
    int changes;
};

class ChangeLine : public ::testing::Test {
   protected:
    TestSession t;
    Session* s = t.session();
    FindParms p;
    FindMatcher m;
    ChangeLineCtx ctx;
    ChangeLineResult r;

    // Parses CHANGE operands for a task with these bounds and record length.
    void Parse(const std::string& operands, int boundsRight = 80, int maxRecLen = 80) {
        FindTaskStub task(boundsRight, maxRecLen);
        task.env.caps = ctx.caps;
        task.env.ebcdic = ctx.ebcdic;
        ASSERT_EQ(FindParseParms(s, &p, operands, 2, FIND_PARSE_CHANGE, true, task.env), 0)
            << operands << ": " << t.LastMessage();
        FindMatcherInit(&m, p, ctx.ebcdic, 0, false);
        ctx.rightBound = boundsRight;
        ctx.maxRecLen = maxRecLen;
    }
    // CHANGE ALL on one line, the way the walk does it: the fast path when it applies, else
    // every match collected in the unchanged text and applied at once.
    std::string ChangeAll(std::string line) {
        r.Reset();
        if (ChangeUsesFastPath(p)) {
            ChangeLineAllChars(s, p, m, ctx, &line, &r);
            return line;
        }
        std::vector<int> cols;
        FindLineAll(m, line.data(), static_cast<int>(line.size()), 1, p.colStart, p.colEnd, &cols);
        ChangeLineApply(s, p, ctx, &line, cols, &r);
        return line;
    }
    // CHANGE ALL with data shift: one match at a time, searching on in the changed text.
    std::string ChangeAllShifting(std::string line) {
        r.Reset();
        int from = 1;
        while (true) {
            int col = FindLineNext(m, line.data(), static_cast<int>(line.size()), from, p.colStart,
                                   p.colEnd);
            if (col == 0) break;
            ChangeLineApply(s, p, ctx, &line, {col}, &r);
            if (r.stop) break;
            from = col + p.len2;
        }
        return line;
    }
    // Each case as CHANGE ALL on its line: the text and the count it ends with, no refusal.
    void ExpectChanges(const std::vector<ChangeCase>& cases, bool shifting = false) {
        for (const ChangeCase& c : cases) {
            SCOPED_TRACE(std::string(c.operands) + " on \"" + c.before + "\"");
            Parse(c.operands, c.boundsRight);
            EXPECT_EQ(shifting ? ChangeAllShifting(c.before) : ChangeAll(c.before), c.after);
            EXPECT_EQ(r.changes, c.changes);
            EXPECT_FALSE(r.stop);
            EXPECT_FALSE(r.errorMark);
        }
    }
};

TEST_F(ChangeLine, ReplacesWithinTheBounds) {
    const std::vector<ChangeCase> cases = {
        {"ab abcd ALL", 80, "ab ab ab", "abcd abcd abcd", 3},
        {"abc xyz ALL", 80, "abc ABC Abc x", "xyz xyz xyz x", 3},
        {"abc '' ALL", 80, "1abc2ABC3", "123", 2},
        {"abc 'X' ALL", 80, "abcabc", "XX", 2},
        {"ab abcd ALL", 10, "ab", "abcd", 1},
        // Growing: the text within the bound shifts right into the blanks before the bound.
        {"a bb ALL", 10, "a       X ", "bb       X", 1},
        // ... and text right of the bound keeps its columns.
        {"a bb ALL", 10, "a         TAIL", "bb        TAIL", 1},
        // Shrinking leaves blanks just left of the bound.
        {"aaa b ALL", 10, "aaa xxxxx TAIL", "b xxxxx   TAIL", 1},
        {"aaa b ALL", 10, "aaa xxxxx", "b xxxxx", 1},
        // Picture string 2 of the same length works on the matched bytes.
        {"abc P'>=<' ALL", 80, "aBC", "ABc", 1},
        // A replacement that leaves the bytes as they were is no change.
        {"abc abc ALL", 80, "abc", "abc", 0},
        // Both strings blank on a blank line: passed over.
        {"'  ' '   ' ALL", 80, "      ", "      ", 0},
    };
    ExpectChanges(cases);
    EXPECT_TRUE(t.Messages().empty());
}

TEST_F(ChangeLine, ThreeChangesOnOneLineMoveTheLaterOnes) {
    Parse("ab abcd ALL");
    EXPECT_EQ(ChangeAll("ab ab ab"), "abcd abcd abcd");
    EXPECT_EQ(r.changes, 3);
    ASSERT_EQ(r.marks.size(), 3u);
    EXPECT_EQ(r.marks[0].col, 1);
    EXPECT_EQ(r.marks[1].col, 6);   // moved by 2
    EXPECT_EQ(r.marks[2].col, 11);  // moved by 4
    EXPECT_EQ(r.marks[2].len, 4);
}

TEST_F(ChangeLine, NonBlankAtTheRightBoundIsABoundsError) {
    Parse("a bb", 10);
    std::string line = "a        X";  // X in column 10, the right bound
    ChangeLineApply(s, p, ctx, &line, {1}, &r);
    EXPECT_EQ(line, "a        X");
    EXPECT_TRUE(r.errorMark);
    EXPECT_TRUE(r.stop);
    EXPECT_EQ(r.changes, 0);
    EXPECT_EQ(t.LastMessage(),
              "FIND210:  BOUNDS error, change would cause non-blank to move past right bound.");
}

TEST_F(ChangeLine, ChangesBeforeARefusalStay) {
    Parse("a bb ALL", 10);
    // Two blanks before the bound: room for two of the three changes.
    EXPECT_EQ(ChangeAll("a a a  X  "), "bb bb a  X");
    EXPECT_EQ(r.changes, 2);
    EXPECT_TRUE(r.errorMark);
    EXPECT_TRUE(r.stop);
    EXPECT_EQ(t.Messages().size(), 1u);
}

TEST_F(ChangeLine, OverflowMessages) {
    Parse("h hhhh", 10, 10);
    std::string line = "abcdefgh";
    ChangeLineApply(s, p, ctx, &line, {8}, &r);
    EXPECT_TRUE(r.stop);
    EXPECT_EQ(line, "abcdefgh");
    EXPECT_EQ(t.LastMessage(),
              "FIND205:  Change would overflow max record length\n\nSee OPTIONS, item PROFILES, "
              "dbl-click on "
              "your file type, press F1 for HELP, review field 'MaxRecLen'.");
    s->edition = "Lumira";
    r.Reset();
    ChangeLineApply(s, p, ctx, &line, {8}, &r);
    EXPECT_EQ(
        t.LastMessage(),
        "FIND205:  Change would overflow max record length\n\nSee OPTIONS, item FILE PROFILES, "
        "dbl-click on your file type, press F1 for HELP, review field 'MaxRecLen'.");

    Parse("h hhhh", 8, 80);
    r.Reset();
    ChangeLineApply(s, p, ctx, &line, {8}, &r);
    EXPECT_TRUE(r.stop);
    EXPECT_FALSE(r.errorMark);
    EXPECT_EQ(
        t.LastMessage(),
        "FIND205:  Change would overflow right bound\n\nSee HELP, item QUICK REF, item EDITPRMARY "
        "COMMANDS, review command BOUNDS.");
}

TEST_F(ChangeLine, NumberFieldOfANumberedFile) {
    ctx.numberType = 2;  // STANDARD, columns 73 to 80, renumbered automatically
    ctx.numberAuto = 1;
    ctx.numColStart = 73;
    ctx.numColEnd = 80;
    Parse("1 2 73 80", 80, 80);
    EXPECT_EQ(ChangeNumberFieldCheck(s, &p, ctx), -1);
    EXPECT_EQ(p.error, 1);
    EXPECT_EQ(t.LastMessage(),
              "FIND60:  Not allowed to change line number field, columns 73 to 80.");

    Parse("1 2 70 80", 80, 80);  // not wholly inside: allowed, but the field is left alone
    EXPECT_EQ(ChangeNumberFieldCheck(s, &p, ctx), 0);
    const std::string numbers = "00010000";
    const std::string line = "x1" + std::string(70, ' ') + numbers;
    EXPECT_EQ(ChangeAll(line), line);
    EXPECT_TRUE(r.stop);
    EXPECT_EQ(t.LastMessage(),
              "FIND60:  Not allowed to change line number field, columns 73 to 80.");

    // Within the bound the text shifts inside columns 1 to 72; the numbers keep their place.
    Parse("abc z ALL", 72, 80);
    EXPECT_EQ(ChangeAll("abc def" + std::string(65, ' ') + numbers),
              "z def" + std::string(67, ' ') + numbers);
    Parse("z abcd ALL", 72, 80);
    EXPECT_EQ(ChangeAll("z def" + std::string(67, ' ') + numbers),
              "abcd def" + std::string(64, ' ') + numbers);
}

TEST_F(ChangeLine, FixedRecordsKeepTheirLength) {
    ctx.recfm = 'F';
    Parse("abc z ALL", 10, 10);
    EXPECT_EQ(ChangeAll("abcdef"), "zdef      ");
    Parse("zzz y ALL", 10, 10);
    EXPECT_EQ(ChangeAll("abcdef"), "abcdef");  // nothing changed: not padded either
}

TEST_F(ChangeLine, DataShiftUsesTheFirstSpareBlanks) {
    ctx.dataShift = true;
    const std::vector<ChangeCase> cases = {
        {"ab abcd ALL", 10, "ab    xy", "abcd  xy", 1},
        {"ab abcd ALL", 10, "ab  xy", "abcd xy", 1},
        {"abcd ab ALL", 10, "abcd  xy", "ab    xy", 1},
        {"abcd ab ALL", 10, "abcd xy z", "ab xy z  ", 1},  // no two blanks: the last one is used
    };
    ExpectChanges(cases, true);
}

TEST_F(ChangeLine, OneCharacterPaths) {
    const std::vector<ChangeCase> cases = {
        {"',' '' ALL", 80, "a,b,c", "abc", 2},
        {"' ' '.' ALL 1 10", 80, "a b", "a.b.......", 8},
        {"' ' ' ' ALL", 80, "a b  ", "a b  ", 0},
        {"P'=' X'00' ALL 1 5", 80, "ab", std::string(5, '\0'), 5},
        {"P'=' '' ALL 2 3", 80, "abcd", "ad", 2},
        {"P'<' P'>' ALL", 80, "abC", "ABC", 2},
        {"a b ALL", 80, "aAxa", "bbxb", 3},
        {"C'a' b ALL", 80, "aAxa", "bAxb", 2},
        // A deletion within the bound leaves text right of it in its columns.
        {"a '' ALL", 5, "aaxaaTAIL", "x    TAIL", 4},
    };
    ExpectChanges(cases);
}

TEST_F(ChangeLine, OneToNothingDeletesWhateverTheLineHolds) {
    std::string line;
    for (int b = 0; b < 256; ++b) line += static_cast<char>(b);
    line += "aaA";
    Parse("a '' ALL 1 80", 80, 300);
    ctx.rightBound = 300;
    p.colEnd = 300;
    const std::string after = ChangeAll(line);
    EXPECT_EQ(after.find('a'), std::string::npos);
    EXPECT_EQ(after.find('A'), std::string::npos);
    EXPECT_EQ(after.size(), 256u - 2u);
    EXPECT_EQ(r.changes, 5);
}

TEST_F(ChangeLine, DataShiftBlanksTheRangeOfAnyByteToNothing) {
    ctx.dataShift = true;
    Parse("P'=' '' ALL 2 3");
    EXPECT_EQ(ChangeAll("abcd"), "a  d");
}

TEST_F(ChangeLine, FastPathChoice) {
    Parse("a b ALL");
    EXPECT_TRUE(ChangeUsesFastPath(p));
    Parse("a b");
    EXPECT_FALSE(ChangeUsesFastPath(p));
    Parse("a bb ALL");
    EXPECT_FALSE(ChangeUsesFastPath(p));
    Parse("a b ALL WORD");
    EXPECT_FALSE(ChangeUsesFastPath(p));
}

TEST_F(ChangeLine, CapsUpperCasesTheChangedLine) {
    ctx.caps = true;
    Parse("abc def ALL");
    EXPECT_EQ(ChangeAll("x abc y"), "X DEF Y");
    EXPECT_EQ(ChangeAll("x y"), "x y");  // unchanged lines stay as they are
}

TEST_F(ChangeLine, EbcdicCase) {
    ctx.ebcdic = true;
    Parse("P'<' P'>' ALL");
    EXPECT_EQ(ChangeAll(TestCodepage::Ebcdic("ab1")), TestCodepage::Ebcdic("AB1"));
    Parse("abc P'x=>' ALL");  // a literal of a picture goes in translated
    EXPECT_EQ(ChangeAll(TestCodepage::Ebcdic("ABC abc")), TestCodepage::Ebcdic("xBC xbC"));
}

TEST_F(ChangeLine, ManyChangesOnALongLine) {
    std::string line;
    for (int i = 0; i < 20000; ++i) line += "ab ";
    Parse("ab xyz ALL 1 100000", 100000, 100000);
    const std::string after = ChangeAll(line);
    EXPECT_EQ(r.changes, 20000);
    EXPECT_EQ(after.size(), line.size() + 20000u);
    EXPECT_EQ(after.substr(0, 8), "xyz xyz ");
}

}  // namespace
