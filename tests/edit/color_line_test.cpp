// Line colouring: what each column of a line shows under a colorization read from a .clr file.
#include "core/edit/color_line.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/edit/color_def.h"
#include "core/session/var.h"
#include "tests/support/harness.h"

namespace {

// A colour byte holds the first number of a .clr pair in its high four bits and the second in its
// low four, so 10,3 becomes 0xA3 (10 * 16 + 3) and this value is 0,3.
constexpr uint8_t kDefault = 0x03;  // EDIT TEXT: black on white

// One letter per colour, so a line's colours read as a picture of it.
const std::map<uint8_t, char> kLegend = {
    {kDefault, '.'}, {0xA3, 'w'}, {0xB3, 'v'}, {0xC3, 'l'}, {0xD3, 'n'},
    {0x43, 'c'},     {0x53, 't'}, {0x63, 'k'}, {0xFF, '-'},
};

// The colours the tests' .clr texts use: 10,3 w  11,3 v  12,3 l  13,3 n  4,3 c  5,3 t  6,3 k.
class ClrLineTest : public ::testing::Test {
   protected:
    // Declared first, so it is destroyed last, after the definition that was read through it.
    TestSession t;
    ClrDefPtr def;
    // Carries an open span, and the fact that x'00' was already reported, from one Paint call to
    // the next within a test.
    ClrLineState state;

    // Takes the text through a real read: it is written to disk, the search path is pointed at its
    // folder and the definition is loaded by name. The ASSERT_ macros leave by a plain return, so
    // this must stay a void function.
    void Define(const std::string& clrText) {
        t.WriteFile("rw/System/tester/T.clr", clrText);
        VarSet(t.session(), "ZPATH.COLORIZATION", t.root() + "/rw/System/tester");
        def.reset(ClrDefRead(t.session(), "T"));
        ASSERT_NE(def, nullptr);
        // A text that loads but draws a message fails here, so tests that check messages later
        // start from an empty list.
        ASSERT_TRUE(t.Messages().empty()) << t.LastMessage();
    }
    // Colours text as the line identified by id, in a buffer of capacity bytes (the text's
    // length when 0) first filled with 0xFF, and returns the picture of the buffer.
    std::string Paint(const std::string& text, const void* id = nullptr, size_t capacity = 0) {
        // A column the colouring leaves alone keeps 0xFF and shows as '-', which tells it apart
        // from one set to the default, shown as '.'.
        std::vector<uint8_t> colors(capacity ? capacity : text.size(), 0xFF);
        ClrLineColorize(t.session(), *def, state, id, text, colors, kDefault);
        std::string picture;
        for (uint8_t c : colors) {
            // A colour missing from the legend shows as '?', so an unexpected byte fails the
            // comparison.
            auto it = kLegend.find(c);
            picture += it == kLegend.end() ? '?' : it->second;
        }
        return picture;
    }
};

// Words match whole tokens, in either case: "iff" and "thenx" stay plain although they begin with
// words of the set.
TEST_F(ClrLineTest, OnlyTheWordsOfTheSetTakeTheWordColour) {
    Define("COLOR_DELIMITERS ( ) ,\nCOLOR_WORD_SET 10,3\nCOLOR_WORD IF THEN\n");
    EXPECT_EQ(Paint("if (a) then b"), "ww.....wwww..");
    EXPECT_EQ(Paint("IF (A) Then B"), "ww.....wwww..");
    EXPECT_EQ(Paint("iff(if,thenx)"), "....ww.......");
}

struct LineCase {
    const char* name;
    const char* clr;
    std::string text;
    std::string picture;
};
// GoogleTest finds this overload through the argument's type and prints the case's name instead of
// the bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class ClrLineCases : public ClrLineTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(ClrLineCases, Colours) {
    const LineCase& c = GetParam();
    Define(c.clr);
    EXPECT_EQ(Paint(c.text), c.picture);
}

// A case's name ends the generated test's name, so it must be unique and hold just letters, digits
// or underscores. ADD takes the integer colour because its letters are all hex digits, while x'zz'
// falls back to a literal. A run of 32 digits is already too long to be coloured, though the "12"
// after it is. A * in column 7 colours from there to the end; one in column 3 does nothing.
INSTANTIATE_TEST_SUITE_P(
    Rules, ClrLineCases,
    ::testing::Values(
        LineCase{"ToEndInsideAToken", "COLOR_TO_END 5,3,//\n", "abc//def x", "...ttttttt"},
        LineCase{"IntegersAndLiterals", "COLOR_LITERALS 12,3\nCOLOR_INTEGERS 13,3\n",
                 "X'C1F0' 'ABC' 0x1F 123 ADD x'zz' 'open",
                 ".nnnnnn.lllll.nnnn.nnn.nnn..llll.lllll"},
        LineCase{"CaseSenseKeepsSmallLettersApart",
                 "COLOR_CASE_SENSE YES\nCOLOR_INTEGERS 13,3\nCOLOR_WORD_SET 10,3\nCOLOR_WORD if\n",
                 "if IF 0x1f 0x1F add", "ww.........nnnn...."},
        LineCase{"SmallLetterTextsNeverMatchWithoutCaseSense", "COLOR_TO_END 5,3,rem\n", "x rem y",
                 "......."},
        LineCase{"QuotesAreOrdinaryWithoutLiteralColour", "COLOR_WORD_SET 10,3\nCOLOR_WORD 'A'\n",
                 "'a' 'b'", "www...."},
        LineCase{"OneCharacterWordsSplitTokensButLettersDoNot",
                 "COLOR_WORD_SET 10,3\nCOLOR_WORD + A\n", "a+b A x+ ab+", "ww..w..w...w"},
        LineCase{"FirstSetHoldingAWordWins",
                 "COLOR_WORD_SET 10,3\nCOLOR_WORD MOVE\nCOLOR_WORD_SET 11,3\nCOLOR_WORD MOVES -\n",
                 "move-moves", "wwwwvvvvvv"},
        LineCase{"SetWithoutColourGivesTheDefault",
                 "COLOR_WORD_SET 7,7\nCOLOR_WORD GO\nCOLOR_WORD_SET 10,3\nCOLOR_WORD TO\n", "go to",
                 "...ww"},
        LineCase{"ColumnToEndOnlyAtItsColumn", "COLOR_COL_TO_END 6,3,*,7\n", "123456* note  * not",
                 "......kkkkkkkkkkkkk"},
        LineCase{"ColumnToEndAfterBlanks", "COLOR_COL_TO_END 6,3,*,7\n", "  *     ", "........"},
        LineCase{"LongTokensTakeTheDefault", "COLOR_INTEGERS 13,3\n", std::string(32, '1') + " 12",
                 std::string(33, '.') + "nn"},
        LineCase{"BlankInsideTokensWhenNotADelimiter",
                 "COLOR_BLANK_IS_DELIMITER NO\nCOLOR_DELIMITERS ;\nCOLOR_WORD_SET 10,3\n"
                 "COLOR_WORD go\\d32on\n",
                 "go on;go", "wwwww..."},
        LineCase{"TabDelimiterFromEscape",
                 "COLOR_DELIMITERS \\d9\nCOLOR_BLANK_IS_DELIMITER NO\nCOLOR_WORD_SET 10,3\n"
                 "COLOR_WORD IF\n",
                 "if\tif x", "ww....."}),
    [](const ::testing::TestParamInfo<LineCase>& p) { return std::string(p.param.name); });

TEST_F(ClrLineTest, SpanOpenedOnOneLineColoursTheNext) {
    Define("COLOR_BEGEND 4,3,/*,*/\nCOLOR_WORD_SET 10,3\nCOLOR_WORD INT\n");
    // Just the addresses matter: they serve as line identities, and the ints are never read.
    int lines[4];
    EXPECT_EQ(Paint("int /*", &lines[0]), "www.cc");
    EXPECT_EQ(Paint("int x = 1;", &lines[1]), "cccccccccc");
    EXPECT_EQ(Paint("still is*/ int", &lines[2]), "cccccccccc.www");
    EXPECT_EQ(Paint("int /* a */ int", &lines[3]), "www.ccccccc.www");
    EXPECT_FALSE(state.inSpan);
}

// The state remembers which line opened the span, so painting that same id again drops the old
// span before the new text decides.
TEST_F(ClrLineTest, ColouringTheSpansFirstLineAgainStartsAfresh) {
    Define("COLOR_BEGEND 4,3,/*,*/\n");
    int first, second;
    EXPECT_EQ(Paint("x /* open", &first), "..ccccccc");
    EXPECT_EQ(Paint("code", &second), "cccc");
    // The begin text was typed over: the line and the one after it lose the span.
    EXPECT_EQ(Paint("x    open", &first), ".........");
    EXPECT_EQ(Paint("code", &second), "....");
}

TEST_F(ClrLineTest, EmptyEndTextEndsTheSpanWithItsLine) {
    Define("COLOR_BEGEND 4,3,--,\n");
    EXPECT_EQ(Paint("a -- b"), "..cccc");
    EXPECT_EQ(Paint("next"), "....");
}

TEST_F(ClrLineTest, NulBytesGetTheDefaultAndOneMessagePerTask) {
    Define("COLOR_WORD_SET 10,3\nCOLOR_WORD AB\n");
    // The explicit length keeps the x'00' byte, at which a plain literal would end. That one byte
    // leaves both words "ab" plain.
    EXPECT_EQ(Paint(std::string("ab\0ab", 5)), ".....");
    EXPECT_EQ(Paint(std::string("\0", 1)), ".");
    EXPECT_EQ(Paint("ab"), "ww");
    EXPECT_EQ(t.Messages(), std::vector<std::string>{
                                "LINECLR5:  Lines with x'00' character will not be colorized."});
    // The session stays the same, so the second message shows that the state is what remembers the
    // report.
    state = ClrLineState{};  // another task
    Paint(std::string("\0", 1));
    EXPECT_EQ(t.Messages().size(), 2u);
}

TEST_F(ClrLineTest, FieldsColourTheWholeCapacityUpToAFieldBeyondIt) {
    // Fields apply in order and a later one overwrites. In 12 columns the fourth field, ending at
    // 20, does not fit and stops the list, so the fifth never applies; in 20 columns it fits and
    // the fifth recolours columns 1 and 2.
    Define(
        "COLOR_FIELD 10,3,1,3,Seq\n"
        "COLOR_FIELD 11,3,5,6,Undefined\n"
        "COLOR_FIELD 13,3,7,8,Num\n"
        "COLOR_FIELD 4,3,9,20,Beyond\n"
        "COLOR_FIELD 5,3,1,2,After\n");
    EXPECT_EQ(Paint("abcdefgh", nullptr, 12), "www...nn....");
    EXPECT_EQ(Paint("abcdefgh", nullptr, 20), "ttw...nncccccccccccc");
    EXPECT_EQ(Paint(std::string("a\0", 2), nullptr, 8), "www...nn");  // fields apply to x'00' lines
    EXPECT_TRUE(t.Messages().empty());
}

TEST_F(ClrLineTest, ColumnsBeyondTheTextKeepTheirColours) {
    Define("COLOR_WORD_SET 10,3\nCOLOR_WORD AB\n");
    // Without fields the colouring ends with the text: four columns are written and the other four
    // keep the fill.
    EXPECT_EQ(Paint("ab x", nullptr, 8), "ww..----");
    EXPECT_EQ(Paint("", nullptr, 3), "---");
}

TEST_F(ClrLineTest, ChangesToTheDefinitionTakeEffect) {
    Define("COLOR_WORD_SET 10,3\nCOLOR_WORD IF\n");
    EXPECT_EQ(Paint("if then"), "ww.....");
    ClrWordsAdd(t.session(), def.get(), 0, "then", false);
    EXPECT_EQ(Paint("if then"), "ww.wwww");
    // A direct write to a member has to be followed by ClrDefChanged; ClrWordsAdd and
    // ClrWordDelete take effect here without it.
    def->delimiters = "H";
    ClrDefChanged(def.get());
    EXPECT_EQ(Paint("if then"), "ww.....");  // "T" and "EN" are no words
    ClrWordDelete(def.get(), 0, "IF");
    EXPECT_EQ(Paint("if then"), ".......");
}

TEST_F(ClrLineTest, ShippedCDefinitionColoursSource) {
    VarSet(t.session(), "ZPATH.COLORIZATION",
           std::string(VEK_SOURCE_DIR) + "/data/common/Profiles");
    def.reset(ClrDefRead(t.session(), "C"));
    ASSERT_NE(def, nullptr);
    // Raw bytes are compared because 0x93 and 0xE3 have no letter in the legend. Indexes count
    // from 0, so the comment starts at 27 and the last letter of "done" is at 33.
    std::vector<uint8_t> colors(40);
    std::string text = "if (n >= 0x1F) return \"x\"; // done";
    ClrLineColorize(t.session(), *def, state, nullptr, text, colors, kDefault);
    EXPECT_EQ(colors[0], 0xA3);      // if
    EXPECT_EQ(colors[3], kDefault);  // (
    EXPECT_EQ(colors[4], kDefault);  // n
    EXPECT_EQ(colors[6], 0x93);      // >
    EXPECT_EQ(colors[9], 0xE3);      // 0x1F
    EXPECT_EQ(colors[15], 0xA3);     // return
    EXPECT_EQ(colors[22], 0xC3);     // "x"
    EXPECT_EQ(colors[27], 0x43);     // comment
    EXPECT_EQ(colors[33], 0x43);
}

}  // namespace
