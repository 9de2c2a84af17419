// The display codes on a character screen: DIALOG DISPLAYCODES shows the character painted for
// each byte code without one of its own; Enter stores the fields (codes 32 to 126 never change),
// a quick character fills the control codes, OptionsDisplayCodes.txt is written, and the edit
// view paints the file's bytes with the new table.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "core/session/optstate.h"
#include "core/session/var.h"
#include "tests/panel/shipped_dialogs_fixture.h"

namespace {

class TolmarDisplayCodes : public ShippedDialogs {
   protected:
    void SetUp() override {
        ShippedDialogs::SetUp();
        Open(
            {"a\x01"
             "b\x02"
             "c"});
    }
    std::string CodesFile() {
        return ts.ReadFile(ts.root() + "/rw/System/tester/OptionsDisplayCodes.txt");
    }
    std::array<unsigned char, 256>& Table() { return SessionGetDisplayCodes(s); }
};

TEST_F(TolmarDisplayCodes, QuickCharacterFillsTheControlCodesAndTheDialogComesBack) {
    Table()['A'] = '#';  // a printable code keeps whatever it had
    Command("DIALOG DISPLAYCODES");
    ASSERT_TRUE(DialogOnTop("DISPLAYCODES")) << Screen();
    EXPECT_EQ(VarGet(s, "DisplayCodes.Code065"), "#");
    EXPECT_EQ(VarGet(s, "DisplayCodes.Code001"), "");
    VarSet(s, "DisplayCodes.Code065", "x");  // not a field of the dialog, and never stored
    TypeAfter("Quick character", ".");
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    ASSERT_TRUE(DialogOnTop("DISPLAYCODES")) << Screen();
    EXPECT_EQ(FramesNamed("DISPLAYCODES"), 1);
    EXPECT_EQ(VarGet(s, "DisplayCodes.Code001"), ".");
    EXPECT_EQ(VarGet(s, "DisplayCodes.QuickChar"), "");

    std::string expected;
    for (int code :
         {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,  13,  14,  15,  16,  17,  18,  19, 20,
          21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 65, 127, 129, 141, 143, 144, 157, 160, 255}) {
        char line[40];
        std::snprintf(line, sizeof line, "DisplayCode %03d %03d\n", code, code == 65 ? 35 : 46);
        expected += line;
    }
    EXPECT_EQ(CodesFile(), expected);
    EXPECT_EQ(Table()[128], 0);

    Command("Cancel");
    ASSERT_EQ(DisplayFrameTop(s)->kind, "task") << Screen();
    EXPECT_NE(Screen().find("a.b.c"), std::string::npos) << Screen();
}

TEST_F(TolmarDisplayCodes, OneFieldChangedAndOneEmptiedCloseTheDialog) {
    Table()[2] = '>';
    Table()[200] = '?';
    Command("DIALOG DISPLAYCODES");
    TypeAfter("001", "~");
    TypeAfter("200", "");
    Command("");
    ASSERT_EQ(DisplayFrameTop(s)->kind, "task") << Screen();
    EXPECT_EQ(Table()[1], '~');
    EXPECT_EQ(Table()[200], 0);
    EXPECT_EQ(CodesFile(), "DisplayCode 001 126\nDisplayCode 002 062\n");
    EXPECT_NE(Screen().find("a~b>c"), std::string::npos) << Screen();
}

}  // namespace
