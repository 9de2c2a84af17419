// The Tolmar display options: DIALOG DISPLAYOPT shows the ten display options; Enter stores them,
// builds the command row again with the buttons asked for, takes the scroll bar off or puts it on
// the edit view, makes a new Panel when the field effect changed, writes OptionsDisplay.txt and
// shows the task below in the new look.
#include <gtest/gtest.h>

#include <string>

#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/panel.h"
#include "panel/panelstate.h"
#include "tests/panel/shipped_dialogs_fixture.h"

namespace {

class TolmarDisplayOpt : public ShippedDialogs {
   protected:
    void SetUp() override {
        ShippedDialogs::SetUp();
        std::vector<std::string> lines;
        for (int i = 1; i <= 60; ++i) lines.push_back("line " + std::to_string(i));
        Open(lines);
    }
    std::string OptionsFile() {
        return ts.ReadFile(ts.root() + "/rw/System/tester/OptionsDisplay.txt");
    }
    // Clicks the toggle of a boolean option (two columns left of its label).
    void Toggle(const std::string& label) {
        const int r = RowWith(label);
        ASSERT_GT(r, 0) << label << "\n" << Screen();
        Click(r, static_cast<int>(Row(r).find(label)) - 1);
    }
    int CommandFieldWidth() {
        const PanelObject* field = PanelFindObject(P(), "PCMDINFIELD");
        return field ? field->displayWidth : -1;
    }
};

TEST_F(TolmarDisplayOpt, ShowsTheOptionsAndCancelChangesNothing) {
    Command("DIALOG DISPLAYOPT");
    ASSERT_TRUE(DialogOnTop("DISPLAYOPT")) << Screen();
    EXPECT_EQ(VarGet(s, "DisplayOpt.FieldEffect"), "3Dimensional");
    EXPECT_EQ(VarGet(s, "DisplayOpt.CursorOvertype"), "HorizBar");
    EXPECT_EQ(VarGet(s, "DisplayOpt.ScrollBarV"), "TRUE");
    EXPECT_GT(RowWith("Field effect:"), 0) << Screen();
    Toggle("Close button");
    Command("Cancel");
    EXPECT_EQ(DisplayFrameTop(s)->kind, "task");
    EXPECT_EQ(VarGet(s, "ZCLOSEBTN"), "FALSE");
    EXPECT_EQ(PanelFindObject(P(), "CLOSEBTN"), nullptr);
    EXPECT_EQ(OptionsFile(), "");
}

TEST_F(TolmarDisplayOpt, CloseButtonAddsXAndShortensTheCommandField) {
    const int before = CommandFieldWidth();
    Command("DIALOG DISPLAYOPT");
    Toggle("Close button");
    EXPECT_EQ(VarGet(s, "DisplayOpt.CloseButton"), "TRUE");
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    ASSERT_EQ(DisplayFrameTop(s)->kind, "task") << Screen();
    EXPECT_EQ(VarGet(s, "ZCLOSEBTN"), "TRUE");
    EXPECT_EQ(CommandFieldWidth(), before - 4);
    EXPECT_EQ(Cells(P()->commandRow, P()->columns - 3, 3), " X ") << Row(P()->commandRow);
    const PanelObject* close = PanelFindObject(P(), "CLOSEBTN");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->command, "END");
    EXPECT_NE(Screen().find("line 1"), std::string::npos) << Screen();
    EXPECT_EQ(OptionsFile(),
              "FieldEffect 3Dimensional\nOutlineColor Gray\nCursorInsert VerticalBar\n"
              "CursorOvertype HorizBar\nPcmdLbl COMMAND\nPcmdLblSuffix TRUE\nHistoryBtn FALSE\n"
              "EnterBtn FALSE\nCloseBtn TRUE\nScrollBarV TRUE\n");
}

TEST_F(TolmarDisplayOpt, ScrollBarOffTakesItFromTheEditViewAndWidensTheRows) {
    ASSERT_NE(P()->scrollBar, nullptr) << Screen();
    const int narrow = s->edit.columns;
    Command("DIALOG DISPLAYOPT");
    Toggle("Vertical scroll bar");
    Command("");
    ASSERT_EQ(DisplayFrameTop(s)->kind, "task") << Screen();
    EXPECT_EQ(VarGet(s, "ZSCROLLBAR.V"), "FALSE");
    EXPECT_FALSE(PanelProfileState(s)->scrollBarV);
    EXPECT_EQ(P()->scrollBar, nullptr);
    EXPECT_EQ(s->edit.columns, narrow + 2);
    EXPECT_NE(OptionsFile().find("ScrollBarV FALSE\n"), std::string::npos);

    Command("DIALOG DISPLAYOPT");
    Toggle("Vertical scroll bar");
    Command("");
    EXPECT_NE(P()->scrollBar, nullptr);
    EXPECT_EQ(s->edit.columns, narrow);
}

TEST_F(TolmarDisplayOpt, AnotherFieldEffectMakesANewPanelWithTheFlatFill) {
    EXPECT_EQ(Row(P()->commandRow).find('_'), std::string::npos) << Row(P()->commandRow);
    Command("DIALOG DISPLAYOPT");
    TypeAfter("Field effect:", "None");
    TypeAfter("Overtype cursor:", "Block");
    TypeAfter("Command label:", "Cmd");
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    ASSERT_EQ(DisplayFrameTop(s)->kind, "task") << Screen();
    EXPECT_EQ(VarGet(s, "ZFIELDEFFECT"), "None");
    EXPECT_EQ(PanelSessionFieldEffectMargin(s), 0);
    EXPECT_EQ(PanelStateGet(s)->overtypeCaret, 'B');
    // Without a field effect STATUS is plain text from column 1 and empty cells of a field show
    // as '_'.
    const PanelObject* status = PanelFindObject(P(), "STATUS");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->type, POBJ_STATIC);
    EXPECT_EQ(status->column, 1);
    EXPECT_NE(Row(P()->commandRow).find("> ____"), std::string::npos) << Row(P()->commandRow);
    EXPECT_EQ(VarGet(s, "ZPCMDLBL"), "Cmd");
    EXPECT_NE(Screen().find("line 1"), std::string::npos) << Screen();
    const std::string file = OptionsFile();
    EXPECT_NE(file.find("FieldEffect None\n"), std::string::npos) << file;
    EXPECT_NE(file.find("CursorOvertype Block\n"), std::string::npos) << file;
    EXPECT_NE(file.find("PcmdLbl Cmd\n"), std::string::npos) << file;

    // The shipped dialog shows the effect the user chose again.
    Command("DIALOG DISPLAYOPT");
    EXPECT_EQ(VarGet(s, "DisplayOpt.FieldEffect"), "None");
}

// Only the four field effects are taken: another name leaves the dialog up with the choice
// refused and nothing stored.
TEST_F(TolmarDisplayOpt, AFieldEffectOutsideTheFourIsRefused) {
    Command("DIALOG DISPLAYOPT");
    TypeAfter("Field effect:", "TightOutline");
    Command("");
    EXPECT_EQ(PanelSessionFieldEffectMargin(s), 1);
    Command("DIALOG DISPLAYOPT");
    TypeAfter("Field effect:", "Shadowed");
    Toggle("Close button");
    Command("");
    EXPECT_TRUE(DialogOnTop("DISPLAYOPT")) << Screen();
    EXPECT_EQ(Messages(), std::vector<std::string>{"DLG25:  'SHADOWED' is not a valid choice."});
    EXPECT_EQ(VarGet(s, "ZFIELDEFFECT"), "TightOutline");
    EXPECT_EQ(VarGet(s, "ZCLOSEBTN"), "FALSE");
    EXPECT_EQ(PanelSessionFieldEffectMargin(s), 1);
}

// A first start stacks the dialogs below the one it shows: DISPLAYOPT shows itself when the frame
// above it goes, once, and Enter on it goes on to the frame below.
TEST_F(TolmarDisplayOpt, AStackedFrameShowsItselfOnceAndEnterGoesOnBelow) {
    PanelDisplayFramePush(s, "dialog", "BACKSPACE");
    PanelDisplayFramePush(s, "dialog", "DISPLAYOPT");
    PanelFrameRedraw(s);
    ASSERT_TRUE(DialogOnTop("DISPLAYOPT")) << Screen();
    EXPECT_EQ(FramesNamed("DISPLAYOPT"), 1);
    EXPECT_GT(RowWith("Overtype cursor:"), 0) << Screen();
    Toggle("Enter button");
    Command("");
    EXPECT_EQ(VarGet(s, "ZENTERBTN"), "TRUE");
    EXPECT_NE(PanelFindObject(P(), "ENTERBTN"), nullptr);
    EXPECT_EQ(FramesNamed("DISPLAYOPT"), 0);
    EXPECT_TRUE(DialogOnTop("BACKSPACE")) << Screen();
}

}  // namespace
