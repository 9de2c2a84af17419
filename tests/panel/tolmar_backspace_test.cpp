// The Tolmar backspace-style dialog: DIALOG BACKSPACE shows the style of ZBACKSPACE; Enter stores
// the style chosen there and closes the dialog, and the panel's Backspace follows it.
#include <gtest/gtest.h>

#include <string>

#include "core/session/frame.h"
#include "core/session/var.h"
#include "panel/fieldedit.h"
#include "tests/panel/dialog_fixture.h"

namespace {

// Opens the backspace dialog over a task, types a style into its field and checks what Enter and
// Cancel do to ZBACKSPACE. SetUp gives ZBACKSPACE a known value before it opens the dialog, since
// the dialog takes its first value from there. Both tests therefore start with the dialog on top
// showing DESTRUCTIVE.
class TolmarBackspace : public DialogScreen {
   protected:
    void SetUp() override {
        DialogScreen::SetUp();
        VarSet(s, "ZPATH.DIALOGS", std::string(VEK_SOURCE_DIR) + "/data/tolmar/Dialogs");
        Open({"one"});
        VarSet(s, "ZBACKSPACE", "DESTRUCTIVE");
        Command("DIALOG BACKSPACE");
    }
    bool DialogOnTop() const {
        const DisplayFrame* top = DisplayFrameTop(s);
        return top && top->kind == "dialog" && top->name == "BACKSPACE";
    }
    void Style(const std::string& text) {
        for (int r = 1; r <= 24; ++r) {
            const size_t at = Row(r).find("Backspace style:");
            if (at == std::string::npos) continue;
            // find counts from 0 and Click from 1. The label is 16 characters long, so with at = 4
            // it fills columns 5 to 20, column 21 is blank and the field starts at 22.
            Click(r, static_cast<int>(at + 18));
            // Erasing first keeps the tail of a longer old value from staying behind the new text.
            PanelEraseEof(P());
            Chars(text);
            return;
        }
        FAIL() << Screen();
    }
};

TEST_F(TolmarBackspace, ShowsTheStyleAndStoresTheOneChosen) {
    ASSERT_TRUE(DialogOnTop()) << Screen();
    EXPECT_EQ(VarGet(s, "Backspace.Style"), "DESTRUCTIVE");
    EXPECT_NE(Screen().find("DESTRUCTIVE"), std::string::npos) << Screen();
    Style("NONDESTRUCTIVE");
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(VarGet(s, "ZBACKSPACE"), "NONDESTRUCTIVE");
    EXPECT_FALSE(DialogOnTop());
    EXPECT_EQ(DisplayFrameTop(s)->kind, "task");
}

TEST_F(TolmarBackspace, CancelKeepsTheStyle) {
    Style("NONDESTRUCTIVE");
    // The new style is already typed, so this shows that typing alone does not store it.
    Command("Cancel");
    EXPECT_EQ(VarGet(s, "ZBACKSPACE"), "DESTRUCTIVE");
    EXPECT_FALSE(DialogOnTop());
}

}  // namespace
