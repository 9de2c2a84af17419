// HEX view in the Tolmar edition: the digit rows under each line, typing into them, and the
// operands of HEX.
#include <gtest/gtest.h>

#include <string>

#include "core/edit/line.h"
#include "core/edit/linelist.h"
#include "core/edit/task.h"
#include "tests/support/tolmar_fixture.h"

namespace {

using HexView = TolmarScreen;

// Panel row of frame row r: the body starts on row 2 of an 80 x 24 Panel.
constexpr int kFirstBody = 2;

std::string Text(Task* t, int n) {
    LineRecord* l = TaskGetDataLine(t, n);
    return std::string(reinterpret_cast<const char*>(l->text), static_cast<size_t>(l->length));
}

}  // namespace

TEST_F(HexView, OnShowsTheDigitsOfEachByteUnderItAndOffReturns) {
    Open({"abc", "xyz"});
    Command("HEX ON");
    // Every line but Bottom of Data has its high digits, its low digits and a separator: Top of
    // Data holds no bytes, so its digit rows are blank.
    ExpectScreen(R"(
 COMMAND ===>
****** **************************** Top of Data **************************** ^


----------------------------------------------------------------------------
000001 abc
       666
       123
----------------------------------------------------------------------------
000002 xyz
       777
       89A
----------------------------------------------------------------------------
****** ************************** Bottom of Data ***************************








                                                                             v

)");
    EXPECT_TRUE(Messages().empty());
    Command("HEX OFF");
    ExpectScreen(R"(
 COMMAND ===>
****** **************************** Top of Data **************************** ^
000001 abc
000002 xyz
****** ************************** Bottom of Data ***************************

















                                                                             v

)");
}

TEST_F(HexView, TypingADigitInANibbleRowChangesTheByte) {
    Open({"abc"});
    Command("HEX ON");
    Click(kFirstBody + 5, 9);  // the high digit of "b" (x62)
    Chars("4");
    Click(kFirstBody + 6, 10);  // the low digit of "c" (x63)
    Chars("1");
    EXPECT_EQ(Text(T(), 1), "aBa");
    EXPECT_EQ(Row(kFirstBody + 4), "000001 aBa");
    EXPECT_EQ(Row(kFirstBody + 5), "       646");
    EXPECT_EQ(Row(kFirstBody + 6), "       121");
}

TEST_F(HexView, OnlyOnTurnsItOnAnyOtherOperandTurnsItOff) {
    struct Case {
        const char* command;
        bool on;
    } cases[] = {{"HEX ON", true},    {"hex on", true},   {"HEX VERT", false},
                 {"hex data", false}, {"HEX OFF", false}, {"HEX maybe", false}};
    Open({"abc"});
    for (const Case& c : cases) {
        Command("HEX OFF");
        Command(c.command);
        EXPECT_EQ(T()->hexView, c.on) << c.command;
        if (c.on)
            EXPECT_EQ(Row(kFirstBody + 5), "       666") << c.command;
        else
            EXPECT_EQ(
                Row(kFirstBody + 2),
                "****** ************************** Bottom of Data ***************************")
                << c.command;
    }
}
