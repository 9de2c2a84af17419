// The Tolmar SAVEAS dialog: SAVEAS alone shows it; Enter with a name saves the task under it and
// closes the dialog, and so does every refusal; an empty name is refused by the dialog itself.
#include <gtest/gtest.h>

#include <string>

#include "core/edit/task.h"
#include "core/session/dsnvars.h"
#include "core/session/frame.h"
#include "core/session/var.h"
#include "panel/fieldedit.h"
#include "platform/ui/ui.h"
#include "tests/panel/dialog_fixture.h"

namespace {

class TolmarSaveAs : public DialogScreen {
   protected:
    std::string path;
    void SetUp() override {
        DialogScreen::SetUp();
        VarSet(s, "ZPATH.DIALOGS", std::string(VEK_SOURCE_DIR) + "/data/tolmar/Dialogs");
        path = Open({"one", "two"}, "src/prog.txt");
        SetDsnVars(s, path);
        Command("SAVEAS");
    }
    // Types the name into the dialog's field and presses Enter.
    void Answer(const std::string& name) {
        ASSERT_NE(DisplayFrameTop(s), nullptr);
        ASSERT_EQ(DisplayFrameTop(s)->kind, "dialog");
        const std::string row = DialogRow(2);
        const size_t label = row.find("File name:");
        ASSERT_NE(label, std::string::npos) << Screen();
        Click(PanelRow(2), static_cast<int>(label + 12));
        PanelEraseEof(P());
        Chars(name);
        Command("");
    }
    bool DialogOnTop() const { return DisplayFrameTop(s) && DisplayFrameTop(s)->kind == "dialog"; }
};

TEST_F(TolmarSaveAs, ANewNameSavesAndTheDialogCloses) {
    EXPECT_NE(Screen().find("File name:"), std::string::npos) << Screen();
    Answer("copy.txt");
    EXPECT_FALSE(DialogOnTop());
    EXPECT_EQ(ts.ReadFile(ts.root() + "/src/copy.txt"), "one\ntwo\n");
    EXPECT_EQ(T()->fileSpec, ts.root() + "/src/copy.txt");
    EXPECT_EQ(VarGet(s, "ZDSNNAME"), "copy.txt");
    EXPECT_EQ(UiGetTitle().rfind(" copy.txt  Path=" + ts.root() + "/src", 0), 0u) << UiGetTitle();
    EXPECT_EQ(T()->cursorRow, 0);
}

TEST_F(TolmarSaveAs, RefusalsCloseTheDialogAndWriteNothing) {
    ts.WriteFile("src/taken.txt", "keep\n");
    Answer("taken.txt");
    EXPECT_TRUE(Shown("DLGSAVEAS10:  '" + ts.root() + "/src/taken.txt' already exists."))
        << ::testing::PrintToString(Messages());
    EXPECT_FALSE(DialogOnTop());
    EXPECT_EQ(ts.ReadFile(ts.root() + "/src/taken.txt"), "keep\n");
    EXPECT_EQ(T()->fileSpec, path);

    Command("SAVEAS");
    Answer("");
    EXPECT_TRUE(Shown("DLGSAVEAS30:  file name required")) << ::testing::PrintToString(Messages());
    EXPECT_FALSE(DialogOnTop());
    EXPECT_EQ(T()->fileSpec, path);
}

}  // namespace
