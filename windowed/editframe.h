// The edit frame of the Lumira edition: the child windows every task is shown in (one set, made
// with the first task and shared by all), their measures and places, and the hooks through which
// the session hides, lays out and places them. The painters of the data window and the field bar
// put themselves in the frame record (dataPaint, fieldBarPaint).
#pragma once

#include <array>

#include "core/session/editstate.h"
#include "platform/ui/pixel.h"

struct Session;
struct Task;
struct FrontendHooks;

// Paints the invalid rectangle of a frame window from within its UI_PAINT.
using EditFramePaint = void (*)(Session* s, UiWindow window, const UiRect& invalid);

// Window ids inside the frame.
inline constexpr int kClientWindowId = 4095, kTaskBarId = 4094, kToolbarId = 1002,
                     kCommandBarId = 1007, kCommandLabelId = 1008, kCommandFieldId = 1009,
                     kRetrieveButtonId = 1010, kEnterButtonId = 1011, kCloseButtonId = 1012,
                     kFieldBarId = 1005, kDataWindowId = 1004, kHScrollBarId = 1006,
                     kVScrollBarId = 1020, kCornerBoxId = 1002;

struct EditFrame {
    // The 30 windows in the order they are made; all 0 until the first task makes them.
    UiWindow client = 0;  // VEKClient, child of the main window
    UiWindow taskBar = 0;
    std::array<UiWindow, kTaskBarButtons> taskButtons{};
    UiWindow toolbar = 0;
    UiWindow commandBar = 0, commandLabel = 0, commandField = 0;
    UiWindow retrieveButton = 0, enterButton = 0, closeButton = 0;
    UiWindow fieldBar = 0;
    UiWindow dataWindow = 0;                        // VEKEdit: the records are painted here
    UiWindow hScroll = 0, vScroll = 0, corner = 0;  // children of the data window

    // Measures of the last layout. rows and columns are also the session's edit.rows and
    // edit.columns (rows never above the 200 a task's frame holds).
    int rows = 0, columns = 0;
    int charWidth = 1, charHeight = 16;  // the edit font's cell
    int lineHeight = 16;                 // charHeight plus the line leading
    int gap = 0;                         // lineHeight - charHeight when positive, else 0
    int toolbarHeight = 28, taskBarHeight = 20, commandBarHeight = 30, fieldBarHeight = 20;
    int vScrollWidth = 0, hScrollHeight = 0;  // the line height of the 8-point control font
    int editBottom = 0;                       // the data window's bottom pixel row
    // What the last placing showed.
    bool toolbarShown = false, taskBarShown = false, fieldBarShown = false;
    bool vScrollShown = false, hScrollShown = false;

    // The task each task-bar button stands for (null: the button is hidden).
    std::array<Task*, kTaskBarButtons> buttonTasks{};
    // The task whose command field was last placed (its text is emptied on a task switch).
    Task* commandTask = nullptr;
    // Wheel turn short of a notch (120), added to the next turn.
    int wheelRest = 0;
    // The cursor row as last painted (its colours change when the cursor leaves it).
    int paintedCursorRow = 0;

    // The painters; null fills the window with the background colour.
    EditFramePaint dataPaint = nullptr;
    EditFramePaint fieldBarPaint = nullptr;
};

// The session's frame record (made on first use; its windows are made by EditFrameCreate).
EditFrame* EditFrameGet(Session* s);
// Makes the frame's windows once, lays them out and returns the record; the record already made
// when called again. Null when no main window exists.
EditFrame* EditFrameCreate(Session* s);
// Columns, rows and bar heights from the main window's client size; a size leaving less than one
// pixel for the text changes nothing.
void EditFrameLayoutNow(Session* s);
// Places every window of the frame for the current task. keepCommand: the command field keeps
// its text (a resize of the main window); otherwise a task switch empties it.
void EditFramePlace(Session* s, bool keepCommand);
// The scroll bars' thumbs to the current task's view (its last vertical and horizontal
// positions, 0..100).
void EditFrameThumbsShow(Session* s);
// Shrinks the client window to nothing (a frame is pushed over the task).
void EditFrameShrink(Session* s);
// The focus to where the task's cursor is: the command field (row 0), else the data window.
void EditFrameFocus(Session* s, Task* task);
// The session's edit-frame hooks: layout, resize (EditFramePlace) and hide.
void EditFrameHooksFill(FrontendHooks* hooks);
