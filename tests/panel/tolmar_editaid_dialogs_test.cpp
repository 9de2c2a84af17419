// The Tolmar HEXIN, LOCATE and LABELS panels: an empty hex code is refused with the cursor back
// where it was; an empty LOCATE only closes; LABELS lists the labelled lines, L beside one goes
// to it and another letter is refused, and a file without labels has no list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit/line.h"
#include "core/edit/task.h"
#include "core/session/frame.h"
#include "core/session/var.h"
#include "tests/panel/shipped_dialogs_fixture.h"

namespace {

class TolmarEditAids : public ShippedDialogs {
   protected:
    // Labels the data line (1-based) as the label line command would.
    void Label(int number, const char* label) {
        for (LineRecord* l = T()->first; l; l = l->next)
            if (l->kind == LineKind::DATA && l->number == number) LineLabelSet(l, label);
    }
};

TEST_F(TolmarEditAids, HexinWithAnEmptyCodeIsRefusedWithTheCursorBack) {
    Open({"abc", "def"});
    T()->cursorRow = 2;
    TaskSetCursorCol(T(), 12);
    // As a key bound to it would: the cursor stays where it is.
    DialogStart(s, "HEXIN");
    ASSERT_TRUE(DialogOnTop("HEXIN")) << Screen();
    EXPECT_EQ(VarGet(s, "ZEDITPOS"), "2,12");
    T()->cursorRow = 0;
    Command("");
    EXPECT_TRUE(Shown("DLGHEXIN5:  Field 'Code' must be specified to enter a hex code"))
        << ::testing::PrintToString(Messages());
    EXPECT_TRUE(DialogOnTop("HEXIN"));
    EXPECT_EQ(T()->cursorRow, 2);
    EXPECT_EQ(TaskGetCursorCol(T()), 12);
}

TEST_F(TolmarEditAids, LocateWithAnEmptyFieldOnlyCloses) {
    Open({"abc", "def"});
    Command("LOCATE");
    ASSERT_TRUE(DialogOnTop("LOCATE")) << Screen();
    editCommands.clear();
    Command("");
    EXPECT_FALSE(DialogOnTop("LOCATE"));
    EXPECT_EQ(editCommands, std::vector<std::string>{});
    EXPECT_EQ(Messages(), std::vector<std::string>{});
}

TEST_F(TolmarEditAids, LabelsWithoutLabelsHasNoList) {
    Open({"abc"});
    Command("DIALOG LABELS");
    EXPECT_TRUE(Shown("LABELS05:  No labels in this file."))
        << ::testing::PrintToString(Messages());
    EXPECT_FALSE(DialogOnTop("LABELS"));
}

TEST_F(TolmarEditAids, LBesideALabelLocatesItAndXIsRefused) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 60; ++i) lines.push_back("line " + std::to_string(i));
    Open(lines);
    Label(40, ".FAR");
    Label(3, ".NEAR");
    Command("LABELS SHOW");
    ASSERT_TRUE(DialogOnTop("LABELS")) << Screen();
    EXPECT_EQ(VarGet(s, "Labels.List.0"), "2");
    EXPECT_EQ(VarGet(s, "Labels.List.1"), "NEAR    00000003  line 3");
    LineCommand("FAR", "x");
    Command("");
    EXPECT_TRUE(Shown("LABELS25:  Unknown line command.")) << ::testing::PrintToString(Messages());
    ASSERT_TRUE(DialogOnTop("LABELS")) << Screen();

    editCommands.clear();
    LineCommand("FAR", "l");
    Command("");
    EXPECT_FALSE(DialogOnTop("LABELS"));
    EXPECT_EQ(editCommands, std::vector<std::string>{"LOCATE '.FAR'"});
    EXPECT_NE(Screen().find("line 40"), std::string::npos) << Screen();
    ASSERT_NE(T()->topLine, nullptr);
    EXPECT_EQ(T()->topLine->number, 40);
}

TEST_F(TolmarEditAids, EnterWithoutALineCommandAsksForOne) {
    Open({"a", "b"});
    Label(2, ".TWO");
    Command("DIALOG LABELS");
    Command("");
    EXPECT_TRUE(Shown("LABELS30:  You must select an entry before completing dialog."))
        << ::testing::PrintToString(Messages());
    EXPECT_TRUE(DialogOnTop("LABELS"));
}

}  // namespace
