// The Lumira edition's edit frame, headless: where its bars, buttons and scroll bars go for the
// frame options, the rows it holds, the command field across resizes and task switches, the task
// bar's buttons, the toolbar's tool tips and the edit popup menu's items.
#include "windowed/editframe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/edit/line.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/macro/macro_area.h"
#include "core/session/frame.h"
#include "core/session/frontend.h"
#include "core/session/msg.h"
#include "core/session/rwfolders.h"
#include "core/session/session.h"
#include "core/session/tasklist.h"
#include "core/session/var.h"
#include "platform/ui/controls.h"
#include "platform/ui/headless/headless.h"
#include "platform/ui/window.h"
#include "tests/support/harness.h"
#include "windowed/lumira.h"
#include "windowed/macrofocus.h"
#include "windowed/menu.h"
#include "windowed/profile.h"
#include "windowed/toolbar.h"

namespace {

// Each test opens temporary files through the edition's real startup, changes frame variables,
// sizes or focus, and reads back window rectangles, texts and ids from the headless backend. Start
// comes first, because the frame and the current task used by the checks are there only once it
// has run. Options and MainResize then lay the frame out again, and F() gives its present state.
// Expected positions are worked out from the frame's own character size, rows and columns, so the
// checks hold for whatever font is in use.
class EditFrameTest : public ::testing::Test {
   protected:
    void SetUp() override { s = t.session(); }
    void TearDown() override {
        // A task leaves the list before it is freed, so the list never holds a dead pointer. With
        // no task open, as after a failed start, the loop does nothing.
        while (!s->views.tasks.empty()) {
            Task* task = s->views.tasks.back();
            s->views.tasks.pop_back();
            TaskRecordFree(task);
        }
    }
    // Starts the edition, opening the files.
    int Start(std::vector<std::string> args) {
        // The program and install paths lead to the built tree, while the rw folder and home lie
        // under the test's own root.
        StartupEnv env;
        env.programPath = std::string(VEK_BIN_DIR) + "/LumiraEdition";
        env.userName = "tester";
        env.installVar = std::string(VEK_BIN_DIR) + "/../share/vek/Lumira";
        env.rwVar = t.root() + "/rw";
        env.home = t.root();
        // Written before LumiraStartup so that the profile is in place when it runs. The folder
        // name repeats env.userName and has to change with it.
        t.WriteFile("rw/System/tester/VEKRQ.prf", "ZENTERKEYFIRSTTIME=TRUE\n");
        return LumiraStartup(s, env, args);
    }
    std::string File(const std::string& name, int lines = 3) {
        std::string text;
        for (int i = 1; i <= lines; ++i) text += "line " + std::to_string(i) + "\n";
        return t.WriteFile(name, text);
    }
    // The frame options set and the frame placed again.
    void Options(const char* toolbar, const char* taskbar, const char* vbar, const char* hbar) {
        // All four variables are set before the layout below, so it never works from a mix of old
        // and new options.
        VarSet(s, "ZEDIT.TOOLBAR", toolbar);
        VarSet(s, "ZEDIT.TASKBAR", taskbar);
        VarSet(s, "ZEDIT.SCROLL.V.BAR", vbar);
        VarSet(s, "ZEDIT.SCROLL.H.BAR", hbar);
        FrontendEditFrameLayout(s);
        EditFrameResize(s);
    }
    void MainResize(int width, int height) {
        UiWindow main = static_cast<UiWindow>(s->mainWindow);
        // The position is read back and passed on unchanged, so only the size differs.
        UiRect r = UiWindowRect(main);
        UiWindowMove(main, {r.x, r.y, width, height});
    }
    EditFrame* F() { return EditFrameGet(s); }
    // The session belongs to t, and s only borrows it. As a member, t outlives TearDown, so the
    // tasks are freed while their session still exists.
    TestSession t;
    Session* s = nullptr;
};

TEST_F(EditFrameTest, AFileNamedOnTheCommandLineIsShownInTheFrame) {
    ASSERT_EQ(Start({File("a.txt")}), 0);
    // ASSERT rather than EXPECT: the lines below need an open task and a client window.
    ASSERT_NE(s->currentTask, nullptr);
    ASSERT_NE(F()->client, 0);
    EXPECT_GT(UiWindowRect(F()->client).h, 0);
    EXPECT_GT(UiWindowRect(F()->dataWindow).h, 0);
    EXPECT_EQ(UiWindowText(F()->commandLabel), "Command");
    EXPECT_EQ(UiWindowParent(F()->dataWindow), F()->client);
    EXPECT_EQ(UiWindowParent(F()->vScroll), F()->dataWindow);
    // The rows and columns are the frame's: what is left between the bars, in edit cells.
    EXPECT_EQ(s->edit.rows, F()->rows);
    EXPECT_GT(s->edit.rows, 0);
    // A frame pushed on top shrinks the client window to nothing.
    EditFrameHide(s);
    // An empty UiRect has zero position as well as zero size, so both are checked.
    EXPECT_EQ(UiWindowRect(F()->client), UiRect{});
}

TEST_F(EditFrameTest, WithoutToolbarAndTaskBarTheCommandBarIsAtTheTop) {
    ASSERT_EQ(Start({File("a.txt")}), 0);
    Options("FALSE", "FALSE", "FALSE", "FALSE");
    EXPECT_EQ(UiWindowRect(F()->commandBar).y, 1);
    EXPECT_EQ(UiWindowRect(F()->dataWindow).y, F()->commandBarHeight);
    EXPECT_EQ(UiWindowRect(F()->toolbar).h, 0);
    EXPECT_EQ(UiWindowRect(F()->taskBar).h, 0);

    Options("TRUE", "TRUE", "FALSE", "FALSE");
    // The tool bar is 28 pixels high and the task bar takes 20 more. Compared with the layout
    // without them, the command bar goes from 1 to 48 and the data window from commandBarHeight to
    // 47 + commandBarHeight: both move down by 47.
    EXPECT_EQ(UiWindowRect(F()->toolbar), (UiRect{1, 0, UiWindowRect(F()->client).w - 3, 28}));
    EXPECT_EQ(UiWindowRect(F()->commandBar).y, 28 + 20);
    EXPECT_EQ(UiWindowRect(F()->dataWindow).y, 27 + 20 + F()->commandBarHeight);
}

TEST_F(EditFrameTest, AFieldBarSitsBetweenTheCommandBarAndTheDataWindow) {
    ASSERT_EQ(Start({File("a.txt")}), 0);
    Options("FALSE", "FALSE", "FALSE", "FALSE");
    // Rows and rectangle without the field bar, kept as the base for the comparisons below.
    const int rows = s->edit.rows;
    const UiRect data = UiWindowRect(F()->dataWindow);
    EXPECT_EQ(UiWindowRect(F()->fieldBar), UiRect{});

    // The flag belongs to the task, not to the ZEDIT variables; the same options are applied again
    // just to have the frame laid out with it.
    s->currentTask->fieldbarShown = true;
    Options("FALSE", "FALSE", "FALSE", "FALSE");
    const int bar = F()->charHeight + 4;
    EXPECT_EQ(UiWindowRect(F()->fieldBar), (UiRect{1, F()->commandBarHeight, data.w, bar}));
    // The data window moves down one pixel less than the bar's height, so the two share a pixel
    // row.
    EXPECT_EQ(UiWindowRect(F()->dataWindow).y, data.y + bar - 1);
    // The rows give up the field bar's height.
    EXPECT_LT(s->edit.rows, rows);
    // The division rounds down, and the extra 1 allows for a partly used row. A 20 pixel bar with
    // 16 pixel lines may cost 20 / 16 + 1 = 2 rows at most.
    EXPECT_GE(s->edit.rows, rows - bar / F()->lineHeight - 1);
}

TEST_F(EditFrameTest, TheCornerBoxFillsOnlyTheSquareBetweenTwoBars) {
    ASSERT_EQ(Start({File("a.txt")}), 0);
    Options("FALSE", "FALSE", "TRUE", "FALSE");
    EXPECT_GT(UiWindowRect(F()->vScroll).w, 0);
    EXPECT_EQ(UiWindowRect(F()->hScroll), UiRect{});
    EXPECT_EQ(UiWindowRect(F()->corner), UiRect{});

    Options("FALSE", "FALSE", "TRUE", "TRUE");
    const UiRect v = UiWindowRect(F()->vScroll), h = UiWindowRect(F()->hScroll);
    // The corner takes its left edge and width from the vertical bar, its top and height from the
    // horizontal one.
    EXPECT_EQ(UiWindowRect(F()->corner), (UiRect{v.x, h.y, v.w, h.h}));
    // Scroll bar positions count from the data window, their parent. With 80 columns of 8 pixels
    // the vertical bar starts at 641; with 25 rows of 16 the horizontal one starts at 403.
    EXPECT_EQ(v.x, F()->columns * F()->charWidth + 1);
    EXPECT_EQ(h.y, F()->rows * F()->lineHeight + 3);
    EXPECT_EQ(v.h, F()->rows * F()->lineHeight + 2);
}

TEST_F(EditFrameTest, WithLineLeadingTheScrollBarsEndAtTheLastTextRow) {
    ASSERT_EQ(Start({File("a.txt")}), 0);
    // Set before Options, whose layout derives the gap as line height less character height, here
    // 3.
    s->edit.lineHeight = LumiraProfileState(s)->charHeight + 3;
    Options("FALSE", "FALSE", "TRUE", "TRUE");
    EXPECT_EQ(F()->gap, 3);
    // The first 3 is the usual offset below the rows, the second the gap under the last row's
    // text. Ten rows of 19 pixels put the bar at 190 instead of 193.
    EXPECT_EQ(UiWindowRect(F()->hScroll).y, F()->rows * F()->lineHeight + 3 - 3);
    EXPECT_EQ(UiWindowRect(F()->vScroll).h, F()->rows * F()->lineHeight + 2 - 3);
}

TEST_F(EditFrameTest, TheCommandBarsButtonsSitAtTheirPlaces) {
    ASSERT_EQ(Start({File("a.txt")}), 0);
    Options("FALSE", "FALSE", "TRUE", "FALSE");
    const int cw = F()->charWidth, ch = F()->charHeight, half = cw / 2;
    // The bar spans the text columns and the vertical scroll bar, plus three single pixels, which
    // is why this test turns that scroll bar on.
    const int bar = F()->columns * cw + 1 + F()->vScrollWidth + 1 + 1;
    // The close button's width, which also shifts the buttons to its left. With cw = 8, half is 4
    // and x is 21.
    const int x = half + 2 * cw + 1;
    // Read back from the backend's controls, found by their ids.
    auto at = [&](int id) { return UiWindowRect(UiChildById(F()->commandBar, id)); };
    EXPECT_EQ(UiWindowRect(F()->commandBar).w, bar);
    EXPECT_EQ(at(kCloseButtonId), (UiRect{bar - x - half, 2, x, ch + 8}));
    // With cw = 8 the close button starts at bar - 25. Enter starts at bar - 83 and is 56 wide, so
    // it ends at bar - 27, two pixels before it.
    EXPECT_EQ(at(kEnterButtonId), (UiRect{bar - x - 7 * cw - half - 2, 2, 7 * cw, ch + 8}));
    EXPECT_EQ(at(kRetrieveButtonId),
              (UiRect{bar - x - 7 * cw - 4 * cw - half - 4, 2, 4 * cw, ch + 8}));
    // This is the label's right edge: it starts at 4 and is 8 characters wide.
    EXPECT_EQ(at(kCommandFieldId).x, 8 * cw + 4);
    // Two pixels between the field and "<-".
    EXPECT_EQ(at(kCommandFieldId).x + at(kCommandFieldId).w + 2, at(kRetrieveButtonId).x);
    EXPECT_EQ(at(kCommandLabelId), (UiRect{4, 5, 8 * cw, ch}));
    EXPECT_EQ(UiWindowText(UiChildById(F()->commandBar, kRetrieveButtonId)), "<-");
    EXPECT_EQ(UiWindowText(UiChildById(F()->commandBar, kEnterButtonId)), "Enter");
    EXPECT_EQ(UiWindowText(UiChildById(F()->commandBar, kCloseButtonId)), "x");
}

TEST_F(EditFrameTest, RowsStopAtTheTwoHundredAFrameHolds) {
    ASSERT_EQ(Start({File("a.txt", 400)}), 0);
    // Tall enough for more rows than the limit even after the bars take their share; the file's
    // 400 lines are there to fill them.
    MainResize(800, 250 * s->edit.lineHeight);
    EXPECT_EQ(s->edit.rows, kFrameRowsMax);
    EXPECT_EQ(F()->rows, kFrameRowsMax);
    FrameRebuild(s->currentTask);
    // Frame rows count from 1, so kFrameRowsMax itself is the last valid row.
    EXPECT_NE(TaskGetFrameLine(s->currentTask, kFrameRowsMax), nullptr);
}

TEST_F(EditFrameTest, ATooSmallWindowLeavesRowsAndColumnsAsTheyWere) {
    ASSERT_EQ(Start({File("a.txt")}), 0);
    const int rows = s->edit.rows, columns = s->edit.columns;
    UiWindow main = static_cast<UiWindow>(s->mainWindow);
    // The height goes straight into the window's record instead of through UiWindowMove, so the
    // layout call below is what meets it.
    UiWindowInfoEdit(main)->rect.h = 10;  // below the bars, as a backend may report
    FrontendEditFrameLayout(s);
    EXPECT_EQ(s->edit.rows, rows);
    EXPECT_EQ(s->edit.columns, columns);
}

TEST_F(EditFrameTest, AResizeKeepsTheTypedCommandAndATaskSwitchEmptiesIt) {
    ASSERT_EQ(Start({File("a.txt"), File("b.txt")}), 0);
    // SwapNext needs a second task to switch to.
    ASSERT_EQ(TaskCount(s), 2);
    HeadlessTypeInto(F()->commandField, "find line");
    MainResize(700, 500);
    EXPECT_EQ(UiWindowText(F()->commandField), "find line");
    SwapNext(s);
    EXPECT_EQ(UiWindowText(F()->commandField), "");
}

TEST_F(EditFrameTest, TaskBarButtonsReachTheirOwnTasksEvenWithTheSameFileName) {
    const std::string a = File("one/same.txt"), b = File("two/same.txt");
    ASSERT_EQ(Start({a, b}), 0);
    ASSERT_EQ(TaskCount(s), 2);
    VarSet(s, "ZEDIT.TASKBAR", "TRUE");
    EditFrameResize(s);
    std::vector<UiWindow> shown;
    // The frame may keep buttons that are not in use; those have no width and are passed over.
    for (UiWindow button : F()->taskButtons)
        if (UiWindowRect(button).w > 0) shown.push_back(button);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(UiWindowText(shown[0]), "same.txt");
    EXPECT_EQ(UiWindowText(shown[1]), "same.txt");
    Task* first = s->currentTask;
    // After this click the bar starts at the second task, so the first one moves to button 1. That
    // is why the later clicks fetch the buttons again and keep using index 1.
    HeadlessClick(shown[1]);
    ASSERT_NE(s->currentTask, first);
    Task* second = s->currentTask;
    EXPECT_EQ(UiWindowText(F()->commandField), "");
    // The bar starts at the current task: its second button is the other task again.
    HeadlessClick(F()->taskButtons[1]);
    EXPECT_EQ(s->currentTask, first);
    HeadlessClick(F()->taskButtons[1]);
    EXPECT_EQ(s->currentTask, second);
    // The labels are equal but the full paths differ, so the clicks above did reach two separate
    // files.
    EXPECT_NE(TaskGetFileSpec(first), TaskGetFileSpec(second));
    // The current task's own button does nothing; it is the one shown held down.
    HeadlessClick(F()->taskButtons[0]);
    EXPECT_EQ(s->currentTask, second);
    EXPECT_EQ(UiControlValue(F()->taskButtons[0]), 1);
    EXPECT_EQ(UiControlValue(F()->taskButtons[1]), 0);
}

TEST_F(EditFrameTest, ToolbarButtonsCarryTheMenuIdsAndTheirToolTips) {
    ASSERT_EQ(Start({File("a.txt")}), 0);
    const UiWindowInfo* toolbar = UiWindowInfoGet(F()->toolbar);
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->id, kToolbarId);
    int buttons = 0;
    // Separators have id 0 and are left out; each comparison adds 0 or 1.
    for (const UiToolButton& b : toolbar->tools) buttons += b.id != 0;
    EXPECT_EQ(buttons, 14);
    std::string tip;
    ASSERT_TRUE(ToolbarTooltipText(30, &tip));
    EXPECT_EQ(tip, "Usercmd 'Compile'");
    auto compile = std::find_if(toolbar->tools.begin(), toolbar->tools.end(),
                                [](const UiToolButton& b) { return b.id == 30; });
    // Checked before the iterator is used, since a missing button would leave it at the end.
    ASSERT_NE(compile, toolbar->tools.end());
    EXPECT_EQ(compile->tooltip, "Usercmd 'Compile'");
    EXPECT_EQ(compile->image, "compile");
    // Neither an id without a tip nor the separators' 0 gives a text.
    EXPECT_FALSE(ToolbarTooltipText(31, &tip));
    EXPECT_FALSE(ToolbarTooltipText(0, &tip));
}

struct PopupCase {
    const char* list;
    std::vector<int> ids;  // 0: a separator
    // Whether the message about keeping just the first 12 items is expected.
    bool cut;
};

// Ids follow an item's place, and a separator uses one up: in "Cut,--------,Paste" Paste is 52,
// not 51. Empty entries use none, so ",,Cut,,,Copy" gives 50 and 51. In the last case the
// separator is the twelfth item, so m and n are dropped.
TEST(LumiraEditPopupItems, IdsFromFiftyAndAtMostTwelve) {
    const PopupCase cases[] = {
        {"Cut,--------,Paste", {50, 0, 52}, false},
        {",,Cut,,,Copy", {50, 51}, false},
        {"a,b,c,d,e,f,g,h,i,j,k,l", {50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61}, false},
        {"a,b,c,d,e,f,g,h,i,j,k,--------,m,n",
         {50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 0},
         true},
    };
    for (const PopupCase& c : cases) {
        // A new session for each case, so a message from an earlier one cannot be taken for this
        // one's.
        TestSession t;
        VarSet(t.session(), "ZEDIT.POPUP", c.list);
        std::vector<int> ids;
        for (const UiMenuItem& item : EditPopupMenuBuild(t.session())) ids.push_back(item.id);
        EXPECT_EQ(ids, c.ids) << c.list;
        const bool cut = t.LastMessage().find("first 12 edit popup") != std::string::npos;
        EXPECT_EQ(cut, c.cut) << c.list;
    }
}

TEST_F(EditFrameTest, TheClientWindowPassesTheFocusOnAndRunsToolbarClicks) {
    ASSERT_EQ(Start({File("a.txt", 30)}), 0);
    UiWindowFocus(F()->client);
    EXPECT_EQ(UiGetFocus(), F()->commandField);
    EXPECT_EQ(s->currentTask->focusArea, 2);
    // With the cursor on a data row, the same focus call now ends in the data window (area 3)
    // instead of the command field (area 2).
    s->currentTask->cursorRow = 2;
    UiWindowFocus(F()->client);
    EXPECT_EQ(UiGetFocus(), F()->dataWindow);
    EXPECT_EQ(s->currentTask->focusArea, 3);

    // A click on the toolbar reaches the client window with the menu id of its command.
    UiMsg click;
    click.window = F()->client;
    click.code = UI_COMMAND;
    click.id = 8;  // BOTTOM
    UiDispatch(click);
    ASSERT_NE(TaskGetTopLine(s->currentTask), nullptr);
    EXPECT_GT(LineGetNumber(TaskGetTopLine(s->currentTask)), 1);
    click.id = 478;  // TOP
    UiDispatch(click);
    // At most 1 rather than exactly 1, so a top row numbered below the first data line passes too.
    EXPECT_LE(LineGetNumber(TaskGetTopLine(s->currentTask)), 1);
}

// The focus after a macro's extension entry point ran (the seam the edition fills), when the
// call took it to the main window: back where the task had it, else the main window.
TEST_F(EditFrameTest, AMacrosExtensionCallGivesTheFocusBack) {
    ASSERT_EQ(Start({File("a.txt")}), 0);
    MacroArea* area = MacroAreaGet(s);
    // Startup must have filled this pointer, as the loop below calls through it.
    ASSERT_EQ(area->focusRestore, MacroFocusRestore);
    const UiWindow main = static_cast<UiWindow>(s->mainWindow);
    struct Case {
        int focusArea;
        bool fileListOnTop;
        UiWindow expected;
    };
    // The first and last cases share focus area 2, so only the file list on top accounts for their
    // different results.
    const Case cases[] = {
        {2, false, F()->commandField},
        {3, false, F()->dataWindow},
        {2, true, main},
    };
    for (const Case& c : cases) {
        TaskSetFocusArea(s->currentTask, c.focusArea);
        if (c.fileListOnTop) DisplayFramePush(s, "filelist", "F");
        // Puts the focus where the macro call would have left it, so that each case starts from
        // the same place.
        UiWindowFocus(main);
        area->focusRestore(s);
        // EXPECT lets the loop go on after a mismatch, so the pushed frame is still popped below.
        EXPECT_EQ(UiGetFocus(), c.expected) << c.focusArea << c.fileListOnTop;
        if (c.fileListOnTop) DisplayFramePop(s);
    }
}

}  // namespace
