// Pixel windows: the tree of windows and controls with parent, id, text and rectangle, shown or
// hidden, moved and sized, the placement of a top-level window with its minimum size, the
// keyboard focus, pointers and dropped files. The UI layer keeps this model; a pixel backend
// shows it (UiPixelBackend::sync) and notes back what the user changed (UiWindowNote*).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/pixel.h"

// Everything the model keeps of one window.
struct UiWindowInfo {
    std::string className;
    int kind = UI_KIND_WINDOW;
    int style = 0;
    UiWindow parent = 0;  // a dialog's parent is its owner; it is a top-level window all the same
    int id = 0;
    std::string text;  // a top-level window's title; a control's text
    UiRect rect;       // in the parent's client pixels; a top-level window: its client area
    bool visible = false;
    bool enabled = true;
    bool maximized = false;
    int minWidth = 0, minHeight = 0;
    bool acceptsFiles = false;
    int pointer = UI_POINTER_ARROW;
    // Controls (controls.h): list and choice items and their selection, the first row shown,
    // the value of a scroll bar (0..100) or check box (0/1).
    std::vector<std::string> items;
    std::vector<bool> selected;
    int topRow = 0;
    int value = 0;
    std::vector<UiToolButton> tools;  // a toolbar's buttons
    std::vector<UiMenuItem> menu;     // a top-level window's menu bar (menu.h)
};

struct UiWindowSpec {
    const char* className = "";
    int kind = UI_KIND_WINDOW;
    UiWindow parent = 0;
    int id = 0;
    std::string text;
    UiRect rect;
    int style = 0;
    bool visible = false;  // a child is usually made visible at once
};

// Makes a window from the request; the procedure gets UI_CREATE with the model already filled. A
// control without a procedure sends its notifications (UI_COMMAND) to its parent.
UiWindow UiWindowMake(const UiWindowSpec& request, UiWindowProc proc, void* data);
// The model of a window made by UiWindowMake; null for any other.
const UiWindowInfo* UiWindowInfoGet(UiWindow window);
UiWindowInfo* UiWindowInfoEdit(UiWindow window);  // for the sibling modules; tells no backend
// Called by UiWindowDestroy: its children are destroyed and the backend told.
void UiWindowForget(UiWindow window);
void UiWindowForgetAll();  // UiReset: the model emptied, no backend told

bool UiWindowTopLevel(UiWindow window);
UiWindow UiWindowParent(UiWindow window);
int UiWindowId(UiWindow window);
// The child of parent with that id; 0 when none.
UiWindow UiChildById(UiWindow parent, int id);
// The children of window (0: the top-level windows) in the order they were made.
std::vector<UiWindow> UiWindowChildren(UiWindow window);

void UiWindowMove(UiWindow window, const UiRect& rect);
UiRect UiWindowRect(UiWindow window);
void UiClientSize(UiWindow window, int* width, int* height);
// The window's client origin in its top-level window's client pixels.
void UiWindowOrigin(UiWindow window, int* x, int* y);
void UiWindowShow(UiWindow window, bool shown);
bool UiWindowVisible(UiWindow window);
void UiWindowEnable(UiWindow window, bool enabled);
void UiWindowSetText(UiWindow window, std::string_view text);
std::string UiWindowText(UiWindow window);

// A top-level window's placement on the screen and its smallest client size.
void UiWindowSetPlacement(UiWindow window, const UiPlacement& placement);
UiPlacement UiWindowGetPlacement(UiWindow window);
void UiWindowSetMinSize(UiWindow window, int width, int height);
// The screen's work area (800 x 600 without a pixel screen).
void UiWorkArea(int* width, int* height);

// The keyboard focus; the window that gets it and the one that loses it are sent UI_FOCUS.
void UiWindowFocus(UiWindow window);
void UiWindowSetPointer(UiWindow window, int pointer);
// Whether files dropped on the window arrive as UI_DROPFILES.
void UiWindowAcceptFiles(UiWindow window, bool accept);

// A control tells its parent what happened:
// UI_COMMAND with the control's id and the code (UiNotify) in x.
void UiControlNotify(UiWindow control, int code);

// What the backend saw the user change; no sync goes back.
void UiWindowNoteRect(UiWindow window, const UiRect& rect);
void UiWindowNoteText(UiWindow window, std::string_view text);
void UiWindowNoteMaximized(UiWindow window, bool maximized);
void UiWindowNoteValue(UiWindow window, int value);
void UiWindowNoteSelected(UiWindow window, const std::vector<bool>& selected);

// The backend's pixel screen; null without one.
const UiPixelBackend* UiPixel();
// Tells the backend of a change (the sibling modules use it).
void UiWindowSync(UiWindow window, int what);
