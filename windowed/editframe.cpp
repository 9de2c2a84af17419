/*
 * Makes the edit windows once under the main window, works out how many rows and columns fit, and
 * moves the windows to match. EditFrameLayoutNow computes the rows and columns and stores them in
 * the frame and the session; EditFramePlace reads them from the frame, so after a change of size
 * or font the layout must run before the placing. Both share one EditFrame held by the profile,
 * where a zero client handle means that no windows exist yet. The hooks filled in at the end
 * connect the editor core to these functions.
 */
#include "windowed/editframe.h"

#include <algorithm>
#include <memory>

#include "core/edit/task.h"
#include "core/session/frontend.h"
#include "core/session/pfkeys.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/ui/controls.h"
#include "platform/ui/draw.h"
#include "platform/ui/window.h"
#include "windowed/client.h"
#include "windowed/editfont.h"
#include "windowed/editinput.h"
#include "windowed/profile.h"
#include "windowed/taskbar.h"
#include "windowed/toolbar.h"

namespace {

UiWindow Main(Session* s) {
    return static_cast<UiWindow>(s->mainWindow);
}

// Anything but the exact text TRUE, an empty value included, counts as not shown.
bool Shown(Session* s, const char* name) {
    return VarGet(s, name) == "TRUE";
}

// A window's background where no painter is put in: the EDIT TEXT element's background.
void BackgroundFill(Session* s, UiWindow window, const UiRect& invalid) {
    UiFill(window, invalid, s->edit.selectors[CLR_EDIT_TEXT].bg);
}

// The painters' windows forward UI_PAINT to the painter the frame holds for them; the data
// window's input goes to EditWindowProc.
int PaintForward(UiWindow window, const UiMsg& msg, void* data, EditFramePaint EditFrame::*which) {
    if (msg.code != UI_PAINT) return 0;
    Session* s = static_cast<Session*>(data);
    // The member pointer lets one function serve both windows. The painter is looked up at each
    // paint, so it can be set or changed after the windows are made.
    const EditFramePaint paint = EditFrameGet(s)->*which;
    (paint ? paint : BackgroundFill)(s, window, {msg.x, msg.y, msg.w, msg.h});
    return 0;
}

int DataWindowProc(UiWindow window, const UiMsg& msg, void* data) {
    if (msg.code != UI_PAINT) return EditWindowProc(window, msg, data);
    return PaintForward(window, msg, data, &EditFrame::dataPaint);
}

int FieldBarProc(UiWindow window, const UiMsg& msg, void* data) {
    return PaintForward(window, msg, data, &EditFrame::fieldBarPaint);
}

UiWindow Make(const char* className, int kind, UiWindow parent, int id, const char* text, int style,
              UiWindowProc proc, void* data) {
    UiWindowSpec ws;
    ws.className = className;
    ws.kind = kind;
    ws.parent = parent;
    ws.id = id;
    ws.text = text;
    ws.style = style;
    // Windows start visible; a part that is switched off is later moved to an empty rectangle
    // instead.
    ws.visible = true;
    return UiWindowMake(ws, proc, data);
}

// The edit font's cell and line, and the scroll bars' thickness: the line height of the
// controls' 8-point font.
void Measures(Session* s, EditFrame* f) {
    const LumiraProfile& l = *LumiraProfileState(s);
    // The floors of 1 matter because the layout divides by charWidth and lineHeight.
    f->charWidth = std::max(s->edit.charWidth, 1);
    f->charHeight = std::max(l.charHeight, 1);
    f->lineHeight = std::max(s->edit.lineHeight, 1);
    // The extra space below each row's characters, which ScrollBarsPlace takes off after the last
    // row.
    f->gap = std::max(f->lineHeight - f->charHeight, 0);
    const UiFontMetrics& m = UiFontGetMetrics(UiFontCreate({"MS Sans Serif", 8, 400, 1}));
    f->vScrollWidth = f->hScrollHeight = std::max(m.height + m.externalLeading, 1);
    f->toolbarHeight = s->edit.toolbarHeight;
    f->taskBarHeight = s->edit.taskBarHeight;
}

void CommandBarPlace(Session* s, EditFrame* f, int top, int width, bool keepCommand) {
    Task* task = s->currentTask;
    // Typed text survives just when the caller asks for it and the same task is still current, so
    // one task's command does not carry over to another.
    if (!keepCommand || f->commandTask != task) UiWindowSetText(f->commandField, "");
    f->commandTask = task;
    const int cw = f->charWidth, ch = f->charHeight, half = cw / 2;
    const int b = width;
    UiWindowMove(f->commandBar, {1, top, b, f->commandBarHeight});
    UiWindowMove(f->commandLabel, {4, 5, 8 * cw, ch});
    const int x = half + 2 * cw + 1;  // the width of "x"
    const int h = ch + 8;
    // The buttons are placed from the right edge inwards, 2 pixels apart, and the field gets what
    // is left. With b 600 and cw 8, x is 21: the close button covers 575 to 596, Enter 517 to 573,
    // retrieve 483 to 515 and the field 68 to 481. A change to one width must be carried into the
    // sums of the others.
    UiWindowMove(f->closeButton, {b - x - half, 2, x, h});
    UiWindowMove(f->enterButton, {b - x - 7 * cw - half - 2, 2, 7 * cw, h});
    UiWindowMove(f->retrieveButton, {b - x - 7 * cw - 4 * cw - half - 4, 2, 4 * cw, h});
    UiWindowMove(f->commandField,
                 {8 * cw + 4, 2, b - 8 * cw - 4 - x - 7 * cw - 4 * cw - half - 6, h});
}

// The scroll bars and the corner box inside the data window; the bars stop at the last full
// text row when lines are spaced apart.
void ScrollBarsPlace(EditFrame* f) {
    const int textWidth = f->columns * f->charWidth;
    const int textHeight = f->rows * f->lineHeight;
    // With 20 rows of 18 pixels and a gap of 2, the bar is 359 high. With the horizontal bar shown
    // it gets one pixel more and ends at y = 361, just where that bar starts.
    const UiRect v{textWidth + 1, 1, f->vScrollWidth,
                   textHeight + 1 - f->gap + (f->hScrollShown ? 1 : 0)};
    const UiRect h{2, textHeight + 3 - f->gap, textWidth - 1, f->hScrollHeight};
    UiWindowMove(f->vScroll, f->vScrollShown ? v : UiRect{});
    UiWindowMove(f->hScroll, f->hScrollShown ? h : UiRect{});
    const bool corner = f->vScrollShown && f->hScrollShown;
    UiWindowMove(f->corner,
                 corner ? UiRect{textWidth + 1, h.y, f->vScrollWidth, f->hScrollHeight} : UiRect{});
}

void LayoutHook(Session* s) {
    EditFrameLayoutNow(s);
}

// Passing false clears the command field, so this hook drops a half-typed command.
void ResizeHook(Session* s) {
    EditFramePlace(s, false);
}

}  // namespace

EditFrame* EditFrameGet(Session* s) {
    LumiraProfile* l = LumiraProfileState(s);
    // Made on first use, so a hook may ask for the frame before any window exists. The profile
    // owns it; callers must not delete the pointer.
    if (!l->editFrame) l->editFrame = std::make_shared<EditFrame>();
    return l->editFrame.get();
}

EditFrame* EditFrameCreate(Session* s) {
    EditFrame* f = EditFrameGet(s);
    // The client is made first, so its handle shows that creation has been done and repeated calls
    // return the same windows.
    if (f->client) return f;
    if (!s->mainWindow) return nullptr;
    constexpr int border = UI_STYLE_BORDER;
    // The order matters from here on: a parent must exist before its children, because its handle
    // is passed to them.
    f->client = Make("VEKClient", UI_KIND_WINDOW, Main(s), kClientWindowId, "", border,
                     ClientWindowProc, s);
    f->taskBar = Make("VEKTaskBar", UI_KIND_WINDOW, f->client, kTaskBarId, "", 0, TaskBarProc, s);
    // Each button's id is its index in taskButtons.
    for (size_t i = 0; i < f->taskButtons.size(); ++i)
        f->taskButtons[i] = Make("button", UI_KIND_BUTTON, f->taskBar, static_cast<int>(i), "", 0,
                                 nullptr, nullptr);
    f->toolbar = ToolbarCreate(s, f->client);
    f->commandBar =
        Make("static", UI_KIND_STATIC, f->client, kCommandBarId, "", border, CommandBarProc, s);
    f->commandLabel = Make("static", UI_KIND_STATIC, f->commandBar, kCommandLabelId, "Command", 0,
                           nullptr, nullptr);
    f->commandField =
        Make("Edit", UI_KIND_FIELD, f->commandBar, kCommandFieldId, "", 0, CommandFieldProc, s);
    f->retrieveButton =
        Make("BUTTON", UI_KIND_BUTTON, f->commandBar, kRetrieveButtonId, "<-", 0, nullptr, nullptr);
    f->enterButton =
        Make("BUTTON", UI_KIND_BUTTON, f->commandBar, kEnterButtonId, "Enter", 0, nullptr, nullptr);
    f->closeButton =
        Make("BUTTON", UI_KIND_BUTTON, f->commandBar, kCloseButtonId, "x", 0, nullptr, nullptr);
    f->fieldBar =
        Make("VEKFieldbar", UI_KIND_WINDOW, f->client, kFieldBarId, "", border, FieldBarProc, s);
    f->dataWindow =
        Make("VEKEdit", UI_KIND_WINDOW, f->client, kDataWindowId, "", border, DataWindowProc, s);
    f->vScroll = Make("scrollbar", UI_KIND_SCROLLBAR, f->dataWindow, kVScrollBarId, "",
                      UI_STYLE_VERTICAL, nullptr, nullptr);
    f->hScroll =
        Make("scrollbar", UI_KIND_SCROLLBAR, f->dataWindow, kHScrollBarId, "", 0, nullptr, nullptr);
    f->corner =
        Make("static", UI_KIND_STATIC, f->dataWindow, kCornerBoxId, "", border, nullptr, nullptr);
    // Sets the rows and columns a first EditFramePlace needs; the windows are not moved here.
    EditFrameLayoutNow(s);
    return f;
}

void EditFrameLayoutNow(Session* s) {
    if (!s->mainWindow) return;
    EditFrame* f = EditFrameGet(s);
    Measures(s, f);
    const LumiraProfile& l = *LumiraProfileState(s);
    int mainWidth = 0, mainHeight = 0;
    UiClientSize(Main(s), &mainWidth, &mainHeight);
    s->edit.mainWidth = mainWidth;
    int w = mainWidth - 4, h = mainHeight - 4;
    // The heights taken off from here on must agree with those EditFramePlace gives the windows,
    // or the row count will not match the visible area.
    if (Shown(s, "ZEDIT.TOOLBAR")) h -= 28;
    if (Shown(s, "ZEDIT.TASKBAR")) h -= f->taskBarHeight;
    // The command bar is taken off without a condition, while the field bar counts just when the
    // current task shows it.
    h -= f->charHeight + 14;
    if (s->currentTask && s->currentTask->fieldbarShown) h -= f->charHeight + 4;
    if (Shown(s, "ZEDIT.SCROLL.V.BAR")) w -= f->vScrollWidth;
    if (Shown(s, "ZEDIT.SCROLL.H.BAR")) h -= f->hScrollHeight;
    h -= PfLegendHeight(s);
    h -= 2 + l.statusBarHeight;
    // In a window too small for one pixel of text the former rows and columns stay as they were.
    if (w < 1 || h < 1) return;
    // Whole characters only: a main width of 800, a vertical bar of 13 and a charWidth of 8 give
    // 783 / 8 = 97 columns.
    f->columns = w / f->charWidth;
    // The division has no bound of its own: a task's frame holds 200 rows.
    f->rows = std::min(h / f->lineHeight, kFrameRowsMax);
    f->fieldBarHeight = f->charHeight + 4;
    f->commandBarHeight = f->charHeight + 14;
    f->toolbarHeight = 28;
    s->edit.columns = f->columns;
    s->edit.rows = f->rows;
}

void EditFramePlace(Session* s, bool keepCommand) {
    if (!s->currentTask || !s->mainWindow) return;
    // The first placing also creates the windows, and with them a first layout.
    EditFrame* f = EditFrameCreate(s);
    if (!f) return;
    Measures(s, f);
    const LumiraProfile& l = *LumiraProfileState(s);
    int mainWidth = 0, mainHeight = 0;
    UiClientSize(Main(s), &mainWidth, &mainHeight);
    const int legend = PfLegendHeight(s);
    f->toolbarShown = Shown(s, "ZEDIT.TOOLBAR");
    f->vScrollShown = Shown(s, "ZEDIT.SCROLL.V.BAR");
    f->hScrollShown = Shown(s, "ZEDIT.SCROLL.H.BAR");
    f->fieldBarShown = s->currentTask->fieldbarShown;
    const int cw = f->charWidth;
    const int dataWidth = f->columns * cw + 1 + (f->vScrollShown ? f->vScrollWidth + 1 : 0);

    // 1-3. The client window, the toolbar and the task bar.
    const int clientHeight = mainHeight - legend - 2 - l.statusBarHeight;
    UiWindowMove(f->client, {0, 0, mainWidth, clientHeight});
    UiWindowMove(f->toolbar, f->toolbarShown ? UiRect{1, 0, mainWidth - 3, 28} : UiRect{});
    // Comes before the sums below, which read f->taskBarShown.
    TaskBarPlace(s, f);

    // 4. The command bar below them.
    const int above = (f->toolbarShown ? 28 : 0) + (f->taskBarShown ? f->taskBarHeight : 0);
    // With neither bar above it, the command bar starts at y = 1 instead of 0.
    CommandBarPlace(s, f, above == 0 ? 1 : above, dataWidth + 1, keepCommand);

    // 5-6. The field bar and the data window; each overlaps the border of the one above.
    const int below =
        (f->toolbarShown ? 27 : 0) + (f->taskBarShown ? f->taskBarHeight : 0) + f->commandBarHeight;
    // With the toolbar, no task bar and a command bar of 30, that bar covers 28 to 57 and below is
    // 57, so the two share one pixel line.
    UiWindowMove(f->fieldBar,
                 f->fieldBarShown ? UiRect{1, below, dataWidth + 1, f->fieldBarHeight} : UiRect{});
    int top = below;
    int height = mainHeight - (f->toolbarShown ? 28 : 0) -
                 (f->taskBarShown ? f->taskBarHeight : 0) - 2 - f->commandBarHeight;
    if (f->fieldBarShown) {
        // One less than the bar's height, because the data window shares its bottom pixel line;
        // the height shrinks by the same amount, so the lower edge stays put.
        top += f->fieldBarHeight - 1;
        height -= f->fieldBarHeight - 1;
    }
    height -= legend;
    // The client window ends above the legend and the status bar; a backend that does not clip
    // children to their parent would let the data window cover the legend.
    height = std::min(height, clientHeight - top);
    // The last pixel line inside the window, not the one after it: top 57 and height 400 give 456.
    f->editBottom = top + height - 1;
    // A client area too short for the bars makes the height negative, so the window gets 0.
    UiWindowMove(f->dataWindow, {1, top, dataWidth + 1, std::max(height, 0)});

    // 7. The scroll bars and the corner box.
    ScrollBarsPlace(f);
    // Asked for explicitly, so the contents are redrawn even when the move leaves the window's
    // size unchanged.
    UiInvalidate(f->dataWindow);
    if (f->fieldBarShown) UiInvalidate(f->fieldBar);
}

void EditFrameThumbsShow(Session* s) {
    EditFrame* f = EditFrameGet(s);
    const Task* t = s->currentTask;
    // Both bars are made in the same call, so testing one handle covers the other.
    if (!t || !f->vScroll) return;
    UiControlSetValue(f->vScroll, t->cursorState.vScrollPos);
    UiControlSetValue(f->hScroll, t->cursorState.hScrollPos);
}

void EditFrameShrink(Session* s) {
    EditFrame* f = EditFrameGet(s);
    // The windows are kept, and the next EditFramePlace brings them back by giving the client its
    // size again.
    if (f->client) UiWindowMove(f->client, {});
}

namespace {

// Rows of the current task's data window to paint again.
void TaskInvalidateHook(Task* task, int left, int top, int right, int bottom, bool) {
    Session* s = task->session;
    UiWindow data = EditFrameGet(s)->dataWindow;
    // The data window shows just the current task, so requests from others are dropped. right and
    // bottom lie outside the area: left 10 and right 30 give a width of 20.
    if (!data || s->currentTask != task || right <= left || bottom <= top) return;
    UiInvalidate(data, {left, top, right - left, bottom - top});
}

// The keyboard focus to the current task's command field (area 2) or data window (3).
void TaskFocusHook(Task* task, int area) {
    Session* s = task->session;
    EditFrame* f = EditFrameGet(s);
    // A task in the background must not pull the focus away from the current one.
    if (s->currentTask != task) return;
    // Any area other than 3 goes to the command field.
    UiWindow to = area == 3 ? f->dataWindow : f->commandField;
    if (to) UiWindowFocus(to);
}

int CaretWindowHook(Session* s) {
    UiWindow data = EditFrameGet(s)->dataWindow;
    // Until the data window is made, the caret belongs to the main window.
    return data ? data : MainWindowOf(s);
}

}  // namespace

// Cursor row 0 is the command line. The task must not be null, and nothing happens unless it is
// the current one.
void EditFrameFocus(Session*, Task* task) {
    TaskFocusHook(task, task->cursorRow == 0 ? 2 : 3);
}

// Sets just the hooks served here and leaves the other members of the structure as they were.
void EditFrameHooksFill(FrontendHooks* hooks) {
    hooks->taskInvalidate = TaskInvalidateHook;
    hooks->caretWindow = CaretWindowHook;
    hooks->taskFocus = TaskFocusHook;
    hooks->editFrameLayout = LayoutHook;
    hooks->editFrameResize = ResizeHook;
    hooks->editFrameHide = EditFrameShrink;
    hooks->displayFontSet = EditFontSet;
}
