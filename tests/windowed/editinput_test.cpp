// Editing in the Lumira edition's frame, headless: bytes and keys typed into the data window reach
// the records and the painted rows, the Enter key by its style, the command field's Enter with its
// "&" rule and RETRIEVE, Page Down with a typed amount, the wheel, and the command bar's buttons.
#include "windowed/editinput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit/line.h"
#include "core/edit/linecmd.h"
#include "core/edit/linelist.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/session/command.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/ui/caret.h"
#include "platform/ui/headless/headless.h"
#include "platform/ui/window.h"
#include "tests/support/harness.h"
#include "windowed/editframe.h"
#include "windowed/lumira.h"
#include "windowed/profile.h"

namespace {

class EditInputTest : public ::testing::Test {
   protected:
    void SetUp() override { s = t.session(); }
    void TearDown() override {
        while (!s->views.tasks.empty()) {
            Task* open = s->views.tasks.back();
            s->views.tasks.pop_back();
            TaskRecordFree(open);
        }
    }
    // The edition started on a file of `lines` lines "line 1", "line 2" ...
    void Start(int lines = 3) {
        std::string text;
        for (int i = 1; i <= lines; ++i) text += "line " + std::to_string(i) + "\n";
        file = t.WriteFile("a.txt", text);
        StartupEnv env;
        env.programPath = std::string(VEK_BIN_DIR) + "/LumiraEdition";
        env.userName = "tester";
        env.installVar = std::string(VEK_BIN_DIR) + "/../share/vek/Lumira";
        env.rwVar = t.root() + "/rw";
        env.home = t.root();
        t.WriteFile("rw/System/tester/VEKRQ.prf", "ZENTERKEYFIRSTTIME=TRUE\n");
        ASSERT_EQ(LumiraStartup(s, env, {file}), 0);
        ASSERT_NE(s->currentTask, nullptr);
        task = s->currentTask;
        Style("Windows", "Ctrl+Enter", "Enter");
        UiPumpPosted();
    }
    void Style(const char* style, const char* key3270, const char* keyCr) {
        LumiraProfile* l = LumiraProfileState(s);
        l->enterStyle = style;
        l->enterKey3270 = key3270;
        l->enterKeyCr = keyCr;
    }
    EditFrame* F() { return EditFrameGet(s); }
    UiWindow Data() { return F()->dataWindow; }
    UiWindow Field() { return F()->commandField; }
    // The cursor on data line n at a 1-based data column (0: the line-command area's column 1).
    void CursorAt(int n, int dataCol) {
        const int row = FrameGetLineRow(task, TaskGetDataLine(task, n));
        ASSERT_GT(row, 0);
        TaskSetCursorRow(task, row);
        task->cursorCol = dataCol == 0 ? 1 : task->lcmdWidth + dataCol;
        TaskSetFocusArea(task, 3);
    }
    void Key(UiWindow w, int code, int mods = 0, bool keypad = false) {
        UiKey key;
        key.code = code;
        key.mods = mods;
        key.keypad = keypad;
        HeadlessKey(w, key);
        UiPumpPosted();
    }
    void RightCtrl(UiWindow w) {
        UiKey key;
        key.code = UIK_CONTROL;
        key.right = true;
        HeadlessKey(w, key, true);
        HeadlessKey(w, key, false);
        UiPumpPosted();
    }
    void Type(UiWindow w, std::string_view bytes) {
        HeadlessType(w, bytes);
        UiPumpPosted();
    }
    std::string Line(int n) {
        LineRecord* l = TaskGetDataLine(task, n);
        if (!l) return "<none>";
        return std::string(reinterpret_cast<const char*>(LineGetText(l)),
                           static_cast<size_t>(LineGetLength(l)));
    }
    int TopNumber() {
        for (int n = 1; n <= TaskGetDataLineCount(task); ++n)
            if (TaskGetDataLine(task, n) == TaskGetFrameLine(task, 1)) return n;
        return 0;
    }
    std::string Painted() { return HeadlessWindowText(Data()); }

    TestSession t;
    Session* s = nullptr;
    Task* task = nullptr;
    std::string file;
};

TEST_F(EditInputTest, TypedBytesOvertypeTheRecordAndThePaintedRow) {
    Start();
    s->insertMode = false;
    CursorAt(2, 1);
    Type(Data(), "XY");
    EXPECT_EQ(Line(2), "XYne 2");
    EXPECT_NE(Painted().find("XYne 2"), std::string::npos) << Painted();
    EXPECT_EQ(task->cursorCol, task->lcmdWidth + 3);
    EXPECT_TRUE(task->modified);
    s->insertMode = true;
    Type(Data(), "z");
    EXPECT_EQ(Line(2), "XYzne 2");
}

TEST_F(EditInputTest, ArrowsDeleteAndBackspaceEditAtTheCursor) {
    Start();
    CursorAt(1, 1);
    Key(Data(), UIK_RIGHT);
    Key(Data(), UIK_RIGHT);
    Key(Data(), UIK_DELETE);  // the "n"
    EXPECT_EQ(Line(1), "lie 1");
    Key(Data(), UIK_DOWN);
    Key(Data(), UIK_DELETE, UIM_CTRL);  // to the end of line 2
    EXPECT_EQ(Line(2), "li");
    Key(Data(), UIK_BACKSPACE);
    EXPECT_EQ(task->cursorCol, task->lcmdWidth + 2);
    EXPECT_EQ(Painted().find("line 2"), std::string::npos);
}

TEST_F(EditInputTest, CtrlUpInVekModeHasNoMeaning) {
    Start();
    VarSet(s, "ZEDIT.ARROWKEYMODE", "VEK");
    CursorAt(2, 1);
    const int row = task->cursorRow;
    Key(Data(), UIK_UP, UIM_CTRL);
    EXPECT_NE(t.LastMessage().find("CTRL+UpArrow has no meaning in ArrowKeyMode=VEK."),
              std::string::npos);
    EXPECT_EQ(task->cursorRow, row);
}

TEST_F(EditInputTest, WindowsEnterRunsTypedLineCommandsThenMovesToTheNextDataLine) {
    Start();
    CursorAt(2, 0);
    const int deleted = task->cursorRow;
    Type(Data(), "D");
    Key(Data(), UIK_ENTER);
    EXPECT_EQ(TaskGetDataLineCount(task), 2);
    EXPECT_EQ(Line(2), "line 3");
    EXPECT_EQ(task->cursorRow, deleted + 1);
    EXPECT_EQ(Painted().find("line 2"), std::string::npos) << Painted();

    // Without a command or line command Enter only moves to the next row.
    CursorAt(1, 3);
    const int row = task->cursorRow;
    Key(Data(), UIK_ENTER);
    EXPECT_EQ(task->cursorRow, row + 1);
    EXPECT_EQ(task->cursorCol, 1);
    EXPECT_EQ(TaskGetDataLineCount(task), 2);
}

TEST_F(EditInputTest, EnterInTheFieldRunsTheCommandAndKeepsItForRetrieve) {
    Start();
    HeadlessTypeInto(Field(), "change line row all");
    Key(Field(), UIK_ENTER);
    EXPECT_EQ(Line(1), "row 1");
    EXPECT_EQ(Line(3), "row 3");
    EXPECT_EQ(UiWindowText(Field()), "");
    EXPECT_EQ(s->history.retrieve[0], "change line row all");
    EXPECT_NE(Painted().find("row 2"), std::string::npos) << Painted();
}

TEST_F(EditInputTest, AnAmpersandCommandStaysInTheFieldAndIsKeptOnlyFromTheField) {
    Start();
    HeadlessTypeInto(Field(), "&change ine INE all");
    Key(Field(), UIK_ENTER);
    EXPECT_EQ(Line(1), "lINE 1");
    EXPECT_EQ(UiWindowText(Field()), "&change ine INE all");
    EXPECT_EQ(s->history.retrieve[0], "change ine INE all");

    HeadlessTypeInto(Field(), "&change INE ane all");
    CursorAt(1, 1);
    Key(Data(), UIK_ENTER);
    EXPECT_EQ(Line(2), "lane 2");
    EXPECT_EQ(UiWindowText(Field()), "&change INE ane all");
    EXPECT_EQ(s->history.retrieve[0], "change ine INE all");
}

TEST_F(EditInputTest, SubmittingResetAndCancelWithTypedLineCommands) {
    Start();
    // RESET runs before the Enter processing: the typed D is gone, not run.
    CursorAt(2, 0);
    Type(Data(), "D");
    HeadlessTypeInto(Field(), "reset");
    Key(Data(), UIK_ENTER);
    EXPECT_EQ(TaskGetDataLineCount(task), 3);
    EXPECT_FALSE(TaskHasLineCmds(task));
    // CANCEL runs alone: the D is never processed and the file stays as it was.
    CursorAt(2, 0);
    Type(Data(), "D");
    HeadlessTypeInto(Field(), "cancel");
    Key(Data(), UIK_ENTER);
    EXPECT_EQ(s->currentTask, nullptr);
    EXPECT_EQ(t.ReadFile(file), "line 1\nline 2\nline 3\n");
}

TEST_F(EditInputTest, PageDownScrollsByTheTypedAmountAndEmptiesTheField) {
    Start(60);
    ASSERT_LE(TopNumber(), 1);
    const int top = TopNumber();
    HeadlessTypeInto(Field(), "5");
    CursorAt(1, 1);
    Key(Data(), UIK_PAGEDOWN);
    EXPECT_EQ(TopNumber(), top + 5);
    EXPECT_EQ(UiWindowText(Field()), "");
    Key(Data(), UIK_PAGEUP, UIM_CTRL);
    EXPECT_EQ(TopNumber(), 0);  // the Top of Data banner
}

TEST_F(EditInputTest, TheWheelScrollsByItsSettingPerNotch) {
    Start(60);
    VarSet(s, "ZMOUSEWHEEL.VSCROLL", "3");
    const int top = TopNumber();
    HeadlessMouse(Data(), UI_WHEEL, 10, 10, 0, -120);
    HeadlessMouse(Data(), UI_WHEEL, 10, 10, 0, -120);
    UiPumpPosted();
    EXPECT_EQ(TopNumber(), top + 6);
    // Below 1 counts as 1; half notches add up to one.
    VarSet(s, "ZMOUSEWHEEL.VSCROLL", "0");
    HeadlessMouse(Data(), UI_WHEEL, 10, 10, 0, -60);
    UiPumpPosted();
    EXPECT_EQ(TopNumber(), top + 6);
    HeadlessMouse(Data(), UI_WHEEL, 10, 10, 0, -60);
    UiPumpPosted();
    EXPECT_EQ(TopNumber(), top + 7);
    HeadlessMouse(Data(), UI_WHEEL, 10, 10, 0, 120);
    UiPumpPosted();
    EXPECT_EQ(TopNumber(), top + 6);
}

TEST_F(EditInputTest, The3270StyleSubmitsByItsKeysAndEnterMovesToTheNextRow) {
    Start();
    Style("3270", "Ctrl+Enter", "Enter");
    CursorAt(1, 1);
    const int row = task->cursorRow;
    HeadlessTypeInto(Field(), "change line row all");
    Key(Data(), UIK_ENTER);
    Key(Data(), UIK_ENTER, 0, true);
    EXPECT_EQ(task->cursorRow, row + 2);
    EXPECT_EQ(Line(1), "line 1");
    Key(Data(), UIK_ENTER, UIM_CTRL);
    EXPECT_EQ(Line(1), "row 1");

    Style("3270", "RightCtrl", "Enter");
    HeadlessTypeInto(Field(), "change row col all");
    RightCtrl(Data());
    EXPECT_EQ(Line(2), "col 2");

    // Right Ctrl with another key is a chord: its release runs nothing.
    HeadlessTypeInto(Field(), "change col row all");
    UiKey ctrl;
    ctrl.code = UIK_CONTROL;
    ctrl.right = true;
    HeadlessKey(Data(), ctrl, true);
    Key(Data(), UIK_RIGHT, UIM_CTRL);
    HeadlessKey(Data(), ctrl, false);
    UiPumpPosted();
    EXPECT_EQ(Line(2), "col 2");
    EXPECT_EQ(UiWindowText(Field()), "change col row all");
}

TEST_F(EditInputTest, TheCommandBarButtons) {
    Start();
    HeadlessTypeInto(Field(), "change line row all");
    HeadlessClick(UiChildById(F()->commandBar, kEnterButtonId));
    UiPumpPosted();
    EXPECT_EQ(Line(2), "row 2");
    EXPECT_EQ(UiWindowText(Field()), "");
    EXPECT_EQ(UiWindowText(UiChildById(F()->commandBar, kEnterButtonId)), "Enter");

    PrimaryCommandRun(s, "save");
    HeadlessClick(UiChildById(F()->commandBar, kCloseButtonId));
    UiPumpPosted();
    EXPECT_EQ(s->currentTask, nullptr);
    EXPECT_EQ(t.ReadFile(file), "row 1\nrow 2\nrow 3\n");
}

}  // namespace

namespace {

TEST_F(EditInputTest, TheScrollBarsLineArrowScrollsByOneWhateverTheFieldHolds) {
    Start(60);
    const int top = TopNumber();
    HeadlessTypeInto(Field(), "5");
    UiMsg m;
    m.window = Data();
    m.code = UI_SCROLL;
    m.id = UI_SCROLL_LINEDOWN;
    m.y = UI_SCROLLBAR_VERT;
    UiPost(m);
    UiPumpPosted();
    EXPECT_EQ(TopNumber(), top + 1);
    EXPECT_EQ(UiWindowText(Field()), "5");
}

TEST_F(EditInputTest, ShiftArrowsSelectByWhereTheCursorIs) {
    Start();
    // In the line-command area Shift+Left moves without selecting, Shift+Up takes whole lines.
    CursorAt(2, 0);
    task->cursorCol = 3;
    Key(Data(), UIK_LEFT, UIM_SHIFT);
    EXPECT_EQ(task->cursorCol, 2);
    EXPECT_EQ(TaskGetSelMode(task), 0);
    Key(Data(), UIK_UP, UIM_SHIFT);
    EXPECT_EQ(TaskGetSelMode(task), 3);
    // A typed line command refuses the selection.
    Key(Data(), UIK_LEFT);
    CursorAt(3, 0);
    Type(Data(), "D");
    CursorAt(3, 2);
    Key(Data(), UIK_RIGHT, UIM_SHIFT);
    EXPECT_NE(t.LastMessage().find(
                  "Selection is not allowed when unprocessed line commands are present."),
              std::string::npos);
}

TEST_F(EditInputTest, HomeKeepsTheCursorsPlaceAndGoesToTheCommandLine) {
    Start();
    CursorAt(2, 3);
    Key(Data(), UIK_HOME);
    EXPECT_EQ(task->cursorRow, 0);
    EXPECT_EQ(task->savedCursorLine, 2);
    EXPECT_EQ(task->savedCursorCol, 3);
}

}  // namespace
