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
#include "core/profiles/profile.h"
#include "core/session/command.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/ui/caret.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/headless/headless.h"
#include "platform/ui/window.h"
#include "tests/support/harness.h"
#include "windowed/editframe.h"
#include "windowed/lumira.h"
#include "windowed/menu.h"
#include "windowed/profile.h"
#include "windowed/taskcommand.h"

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
        StartOn(text);
    }
    // The edition started on a file holding text.
    void StartOn(const std::string& text) {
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
    std::vector<std::string> PaintedRows() {
        std::vector<std::string> rows;
        const std::string text = Painted();
        for (size_t at = 0; at < text.size();) {
            size_t end = text.find('\n', at);
            if (end == std::string::npos) end = text.size();
            rows.push_back(text.substr(at, end - at));
            at = end + 1;
        }
        return rows;
    }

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
    // The row of the deleted line now shows the next one: the cursor stays on it.
    EXPECT_EQ(task->cursorRow, deleted);
    EXPECT_EQ(TaskGetCursorLine(task), TaskGetDataLine(task, 2));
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
    // "0": each whole notch back runs DOWN 1, one at a time or two in one movement.
    for (int notch = 1; notch <= 2; ++notch) {
        HeadlessMouse(Data(), UI_WHEEL, 10, 10, 0, -120);
        UiPumpPosted();
        EXPECT_EQ(TopNumber(), top + 6 + notch) << notch;
    }
    HeadlessMouse(Data(), UI_WHEEL, 10, 10, 0, -240);
    UiPumpPosted();
    EXPECT_EQ(TopNumber(), top + 10);
    // The command field's wheel scrolls the same way.
    HeadlessMouse(Field(), UI_WHEEL, 10, 10, 0, -120);
    UiPumpPosted();
    EXPECT_EQ(TopNumber(), top + 11);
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

// The mouse, the popup menu, the caret, the scroll-bar thumbs and the repaint after a key.
namespace {

class EditMouseTest : public EditInputTest {
   protected:
    // The middle of the cell of data line n at a 1-based data column (0: the line-command area).
    int X(int dataCol) {
        const int col = dataCol == 0 ? 1 : task->lcmdWidth + dataCol;
        return (col - 1) * s->edit.charWidth + 2 + s->edit.charWidth / 2;
    }
    int Y(int n) {
        const int row = FrameGetLineRow(task, TaskGetDataLine(task, n));
        EXPECT_GT(row, 0) << n;
        return (row - 1) * s->edit.lineHeight + 2 + s->edit.lineHeight / 2;
    }
    void Mouse(int code, int n, int dataCol, int mods = 0) {
        HeadlessMouse(Data(), code, X(dataCol), Y(n), mods);
        UiPumpPosted();
    }
    void Popup(const char* items) {
        VarSet(s, "ZEDIT.POPUP", items);
        LumiraProfileState(s)->editPopup = EditPopupMenuBuild(s);
    }
    void Command(int id) {
        UiMsg m;
        m.window = Data();
        m.code = UI_COMMAND;
        m.id = id;
        UiPost(m);
        UiPumpPosted();
    }
    int Count(const std::string& text) {
        int n = 0;
        for (const std::string& m : t.Messages()) n += m.find(text) != std::string::npos;
        return n;
    }
    void TearDown() override {
        HeadlessSetChoices("");
        EditInputTest::TearDown();
    }
};

TEST_F(EditMouseTest, AClickPlacesTheCursorAndADragSelectsToThePointer) {
    Start(5);
    Mouse(UI_LBUTTONDOWN, 2, 3);
    EXPECT_EQ(task->cursorRow, FrameGetLineRow(task, TaskGetDataLine(task, 2)));
    EXPECT_EQ(task->cursorCol, task->lcmdWidth + 3);
    EXPECT_FALSE(TaskHasSelection(task));
    Mouse(UI_MOUSEMOVE, 3, 5);
    Mouse(UI_LBUTTONUP, 3, 5);
    ASSERT_TRUE(TaskHasSelection(task));
    EXPECT_EQ(TaskGetSelMode(task), SEL_STREAM);
    EXPECT_EQ(task->sel.startLine, TaskGetDataLine(task, 2));
    EXPECT_EQ(task->sel.startCol, 3);
    EXPECT_EQ(TaskGetCursorDataCol(task), 5);
    EXPECT_EQ(task->cursorRow, FrameGetLineRow(task, TaskGetDataLine(task, 3)));
    // Moves after the release select nothing more.
    Mouse(UI_MOUSEMOVE, 4, 5);
    EXPECT_EQ(task->cursorRow, FrameGetLineRow(task, TaskGetDataLine(task, 3)));

    // Shift+click grows the selection from where it is; a plain click drops it.
    Mouse(UI_LBUTTONDOWN, 4, 2, UIM_SHIFT);
    Mouse(UI_LBUTTONUP, 4, 2);
    ASSERT_TRUE(TaskHasSelection(task));
    EXPECT_EQ(task->sel.startLine, TaskGetDataLine(task, 2));
    EXPECT_EQ(task->cursorRow, FrameGetLineRow(task, TaskGetDataLine(task, 4)));
    Mouse(UI_LBUTTONDOWN, 1, 1);
    Mouse(UI_LBUTTONUP, 1, 1);
    EXPECT_FALSE(TaskHasSelection(task));

    // Below the last line nothing is taken.
    const int row = task->cursorRow;
    HeadlessMouse(Data(), UI_LBUTTONDOWN, X(1), (FrameUsableRows(task) - 1) * s->edit.lineHeight);
    UiPumpPosted();
    EXPECT_EQ(task->cursorRow, row);
}

TEST_F(EditMouseTest, ADragWithTypedLineCommandsOrInHexIsRefusedAndToldOncePerRun) {
    Start(5);
    CursorAt(1, 0);
    Type(Data(), "D");
    for (int i = 0; i < 2; ++i) {
        Mouse(UI_LBUTTONDOWN, 2, 1);
        Mouse(UI_MOUSEMOVE, 3, 4);
        Mouse(UI_LBUTTONUP, 3, 4);
        EXPECT_FALSE(TaskHasSelection(task));
    }
    EXPECT_EQ(Count("Selection is not allowed when unprocessed line commands are present."), 1);

    PrimaryCommandRun(s, "reset");
    PrimaryCommandRun(s, "hex on");
    UiPumpPosted();
    for (int i = 0; i < 2; ++i) {
        Mouse(UI_LBUTTONDOWN, 2, 1);
        Mouse(UI_MOUSEMOVE, 3, 4);
        Mouse(UI_LBUTTONUP, 3, 4);
        EXPECT_FALSE(TaskHasSelection(task));
    }
    EXPECT_EQ(Count("Selection is not allowed in HEX view."), 1);
}

TEST_F(EditMouseTest, ADoubleClickSelectsTheWordOrRunsDblclick) {
    Start();
    VarSet(s, "ZEDIT.DBLCLICKMACRO", "FALSE");
    Mouse(UI_LBUTTONDOWN, 2, 2);
    Mouse(UI_LBUTTONUP, 2, 2);
    Mouse(UI_LBUTTONDBL, 2, 2);
    ASSERT_TRUE(TaskHasSelection(task));
    EXPECT_EQ(task->sel.startLine, TaskGetDataLine(task, 2));
    EXPECT_EQ(task->sel.startCol, 1);
    EXPECT_EQ(task->sel.endCol, 6);  // "line" and the blank after it
}

// With the shipped option the double click runs the shipped DBLCLICK macro, which selects the
// same word: no message about a missing macro.
TEST_F(EditMouseTest, TheShippedDblclickMacroSelectsTheWord) {
    Start();
    VarSet(s, "ZEDIT.DBLCLICKMACRO", "TRUE");
    t.ClearMessages();
    Mouse(UI_LBUTTONDOWN, 2, 2);
    Mouse(UI_LBUTTONUP, 2, 2);
    Mouse(UI_LBUTTONDBL, 2, 2);
    UiPumpPosted();
    EXPECT_TRUE(t.Messages().empty()) << t.LastMessage();
    ASSERT_TRUE(TaskHasSelection(task));
    EXPECT_EQ(task->sel.startLine, TaskGetDataLine(task, 2));
    EXPECT_EQ(task->sel.startCol, 1);
    EXPECT_EQ(task->sel.endCol, 6);
}

TEST_F(EditMouseTest, TheRightButtonOpensThePopupAndItsItemsRunByPlace) {
    Start(60);
    Popup("bottom,,--------,top");
    // The cursor goes to the pointer first; the chosen item runs.
    HeadlessSetChoices("50");
    Mouse(UI_RBUTTONDOWN, 3, 2);
    EXPECT_GT(TopNumber(), 30);
    HeadlessSetChoices("52");
    HeadlessMouse(Data(), UI_RBUTTONDOWN, 10, 10);
    UiPumpPosted();
    EXPECT_EQ(TopNumber(), 0);

    // Three items: 52 runs the third, 53 nothing, the separator nothing.
    Popup("change line row all,top,bottom");
    Command(50);
    EXPECT_EQ(Line(1), "row 1");
    Command(52);
    EXPECT_GT(TopNumber(), 30);
    Command(53);
    EXPECT_GT(TopNumber(), 30);
    Popup("--------,top");
    Command(50);
    EXPECT_GT(TopNumber(), 30);

    // Shift+Home opens it at the cursor, which stays where it is.
    Popup("top");
    CursorAt(TopNumber() + 2, 3);
    const int row = task->cursorRow, col = task->cursorCol;
    HeadlessSetChoices("0");
    Key(Data(), UIK_HOME, UIM_SHIFT);
    EXPECT_EQ(task->cursorRow, row);
    EXPECT_EQ(task->cursorCol, col);
    EXPECT_GT(TopNumber(), 30);
    HeadlessSetChoices("50");
    Key(Data(), UIK_HOME, UIM_SHIFT);
    EXPECT_EQ(TopNumber(), 0);
}

TEST_F(EditMouseTest, MenuAndToolbarIdsRunTheirCommands) {
    Start();
    // New on the toolbar: FILENEW, the open dialog for any file.
    VarSet(s, "ZLAST.COD.NAME", "x.txt");
    UiMsg m;
    m.window = F()->client;
    m.code = UI_COMMAND;
    m.id = 92;
    m.x = UI_NOTIFY_CLICKED;
    UiPost(m);
    UiPumpPosted();
    EXPECT_EQ(VarGet(s, "ZLAST.COD.NAME"), "*.*");
    // An id the menu leaves to the task: SELECT EOL.
    CursorAt(2, 3);
    UiMsg eol;
    eol.window = static_cast<UiWindow>(s->mainWindow);
    eol.code = UI_COMMAND;
    eol.id = 396;
    UiPost(eol);
    UiPumpPosted();
    ASSERT_TRUE(TaskHasSelection(task));
    EXPECT_EQ(task->sel.startLine, TaskGetDataLine(task, 2));
}

TEST_F(EditMouseTest, AltAndAFunctionKeyRunsItsPfKey) {
    Start(60);
    VarSet(s, "ZPF41.MAP", "BOTTOM");
    CursorAt(1, 1);
    Key(Data(), UIK_F5, UIM_ALT);
    EXPECT_GT(TopNumber(), 30);
}

TEST_F(EditMouseTest, TheCaretTakesItsWidthFromTheTypingModeOnFocus) {
    Start();
    VarSet(s, "ZEDIT.CURSORWIDTH.INSERT", "Medium");
    VarSet(s, "ZEDIT.CURSORWIDTH.OVERTYPE", "Wide");
    struct Case {
        bool insert;
        int width;
    };
    for (const Case& c : {Case{true, 3}, Case{false, s->edit.charWidth}}) {
        s->insertMode = c.insert;
        UiWindowFocus(Field());
        UiPumpPosted();
        EXPECT_FALSE(UiCaretGet(Data(), nullptr, nullptr));
        CursorAt(2, 1);
        UiWindowFocus(Data());
        UiPumpPosted();
        int w = 0, h = 0;
        UiCaretGetSize(Data(), &w, &h);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, LumiraProfileState(s)->charHeight);
        int x = 0, y = 0;
        ASSERT_TRUE(UiCaretGet(Data(), &x, &y));
        EXPECT_EQ(x, (task->cursorCol - 1) * s->edit.charWidth + 2);
    }
}

TEST_F(EditMouseTest, DraggingTheThumbsPutsThatShareOfTheFileInView) {
    Start(1000);
    UiMsg m;
    m.window = Data();
    m.code = UI_SCROLL;
    m.id = UI_SCROLL_THUMBTRACK;
    m.x = 50;
    m.y = UI_SCROLLBAR_VERT;
    UiPost(m);
    UiPumpPosted();
    EXPECT_EQ(TopNumber(), 500);
    EXPECT_NE(Painted().find("line 500"), std::string::npos);
    EXPECT_EQ(UiScrollBarGet(static_cast<UiWindow>(s->mainWindow), UI_SCROLLBAR_VERT), 50);
    m.x = 0;
    UiPost(m);
    UiPumpPosted();
    EXPECT_EQ(TopNumber(), 0);

    // Across: the data column under the cursor stays.
    task->prof.maxRecLen = 200;
    CursorAt(2, 4);
    m.y = UI_SCROLLBAR_HORZ;
    m.x = 10;  // 20 columns
    UiPost(m);
    UiPumpPosted();
    EXPECT_EQ(task->horzOffset, 19);
    EXPECT_EQ(TaskGetCursorDataCol(task), 20);  // column 4 is out of view: the first one shown
    m.x = 5;                                    // 10 columns: column 20 stays under the cursor
    UiPost(m);
    UiPumpPosted();
    EXPECT_EQ(task->horzOffset, 9);
    EXPECT_EQ(TaskGetCursorDataCol(task), 20);
}

TEST_F(EditMouseTest, TypedBytesFrom128UpAreTranslatedForAnIbmPcFile) {
    Start();
    s->insertMode = false;
    CursorAt(1, 1);
    Type(Data(), "\xe9");
    EXPECT_EQ(Line(1)[0], '\xe9');
    task->prof.charsetFile = FP_CHARSET_IBMPC;
    Type(Data(), "\xe9");
    EXPECT_EQ(Line(1)[1], '\x82');  // e acute in code page 437
}

TEST_F(EditMouseTest, AKeyRepaintsOnlyTheRowsItChanged) {
    Start(5);
    s->insertMode = false;
    UiPumpPosted();
    // Line 4 changes behind the window's back: a typed byte on line 2 must not repaint it.
    LineGetText(TaskGetDataLine(task, 4))[0] = 'X';
    CursorAt(2, 1);
    Type(Data(), "Q");
    EXPECT_NE(Painted().find("Qine 2"), std::string::npos) << Painted();
    EXPECT_NE(Painted().find("line 4"), std::string::npos) << Painted();
    // A command repaints everything.
    TaskWindowCommand(s, 381, 0);  // RESET
    UiPumpPosted();
    EXPECT_NE(Painted().find("Xine 4"), std::string::npos) << Painted();
}

}  // namespace

namespace {

// Ctrl+C, Ctrl+X and Ctrl+V typed in the command field: on the task's selection when it has one,
// else left to the field's own copy, cut and paste (the system clipboard), the task untouched.
TEST_F(EditInputTest, TheFieldsCopyCutAndPasteTakeTheTasksSelectionWhenThereIsOne) {
    Start();
    UiClipboardSet("before");
    HeadlessTypeInto(Field(), "find x");
    for (const char* key : {"\x03", "\x18", "\x16"}) {
        Type(Field(), key);
        EXPECT_EQ(UiClipboardGet(), "before") << int(key[0]);
        EXPECT_EQ(Line(1), "line 1");
        EXPECT_EQ(Line(2), "line 2");
        EXPECT_EQ(UiWindowText(Field()), "find x");
    }
    EXPECT_EQ(TaskGetDataLineCount(task), 3);
    EXPECT_FALSE(task->modified);

    // "line" of line 1 selected: Ctrl+C copies it, Ctrl+X cuts it.
    auto selectLine = [&](int n) {
        CursorAt(n, 1);
        for (int i = 0; i < 4; ++i) Key(Data(), UIK_RIGHT, UIM_SHIFT);
        ASSERT_TRUE(TaskHasSelection(task));
    };
    selectLine(1);
    Type(Field(), "\x03");
    EXPECT_EQ(UiClipboardGet(), "line");
    EXPECT_EQ(Line(1), "line 1");
    UiClipboardSet("before");
    selectLine(1);
    Type(Field(), "\x18");
    EXPECT_EQ(UiClipboardGet(), "line");
    EXPECT_EQ(Line(1), " 1");
    EXPECT_FALSE(TaskHasSelection(task));
    // Ctrl+V pastes it over a selection of line 2's "line".
    selectLine(2);
    UiClipboardSet("LINE");
    Type(Field(), "\x16");
    EXPECT_EQ(Line(2), "LINE 2");
    EXPECT_EQ(UiWindowText(Field()), "find x");
    EXPECT_NE(Painted().find("LINE 2"), std::string::npos) << Painted();
}

}  // namespace

namespace {

// A whole editing session by keys, as a user sees it: D over line 3's prefix and Enter delete it
// and leave the cursor on the next data line; a CHANGE from the command field marks its lines
// ==CHG> and says what it changed; SAVE writes both changes.
TEST_F(EditInputTest, AWholeSessionByKeysShowsEachStepAndSavesBoth) {
    StartOn("alpha\nbeta\ngamma\ndelta\n");
    Key(Field(), UIK_TAB);
    for (int i = 0; i < 3; ++i) Key(Data(), UIK_DOWN);
    ASSERT_EQ(task->cursorRow, FrameGetLineRow(task, TaskGetDataLine(task, 3)));
    Type(Data(), "D");
    Key(Data(), UIK_ENTER);
    EXPECT_EQ(Line(3), "delta");
    EXPECT_EQ(task->cursorRow, FrameGetLineRow(task, TaskGetDataLine(task, 3)));
    std::vector<std::string> rows = PaintedRows();
    ASSERT_GE(static_cast<int>(rows.size()), task->cursorRow);
    EXPECT_NE(rows[static_cast<size_t>(task->cursorRow - 1)].find("delta"), std::string::npos)
        << Painted();
    EXPECT_EQ(Painted().find("gamma"), std::string::npos) << Painted();

    Key(Data(), UIK_HOME);
    HeadlessTypeInto(Field(), "change a b all");
    Key(Field(), UIK_ENTER);
    EXPECT_EQ(t.LastMessage(), "FIND70:  Changed 4 occurrences in 3 lines");
    rows = PaintedRows();
    int changed = 0;
    for (const std::string& row : rows) changed += row.find("==CHG>") != std::string::npos;
    EXPECT_EQ(changed, 3) << Painted();
    for (const char* line : {"blphb", "betb", "deltb"})
        EXPECT_NE(Painted().find(line), std::string::npos) << line << "\n" << Painted();

    HeadlessTypeInto(Field(), "save");
    Key(Field(), UIK_ENTER);
    EXPECT_EQ(t.ReadFile(file), "blphb\nbetb\ndeltb\n");
}

}  // namespace
