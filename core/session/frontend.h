// The front end's call points that the session core uses: the status area, commands posted to the
// main window, the main window's title, close and focus, the edit frame, file lists, dialogs,
// menus and the progress window. Each works through the UI layer, or does nothing, until a front
// end installs its hooks (FrontendSet); a hook left null keeps that default.
#pragma once

#include <string>
#include <string_view>

struct Session;
struct Task;
struct FlistWindow;
struct DirEntry;

// What a file list tells when it becomes the top frame again.
struct FlistReturnInfo {
    bool sizeUnchanged = true;   // the main window has the size the list was laid out for
    bool locked = false;         // built by a search filter or a recursive listing
    bool refreshMarked = false;  // a file was opened from it
    int pathCount = 0;           // folders it lists
    std::string firstPath;       // the first of them
};

struct FrontendHooks {
    // Shows a short message in the status area (the caller sets the short-message flag).
    void (*statusText)(Session* s, std::string_view text) = nullptr;
    // Clears the short message and shows the status area's normal text again.
    void (*statusRefresh)(Session* s) = nullptr;
    // Shrinks the current task's edit frame to nothing (a frame is pushed over it).
    void (*editFrameHide)(Session* s) = nullptr;
    // Sizes, lays out and shows the current task's edit frame.
    void (*editFrameResize)(Session* s) = nullptr;
    // Gives the focus to the dialog that runs, when one does.
    void (*dialogFocus)(Session* s) = nullptr;
    // File lists: shrink to nothing, describe for re-activation, show again (restorePos: put back
    // the saved row and column and focus the list pane, else focus the command field), focus the
    // command field, destroy (already off the stack).
    void (*flistHide)(Session* s, FlistWindow* list) = nullptr;
    bool (*flistReturnInfo)(Session* s, FlistWindow* list, FlistReturnInfo* out) = nullptr;
    void (*flistShow)(Session* s, FlistWindow* list, bool restorePos) = nullptr;
    void (*flistFocus)(Session* s, FlistWindow* list) = nullptr;
    void (*flistDestroy)(Session* s, FlistWindow* list) = nullptr;
    // A file list's drawing: repaint its rows, bring its scroll bar up to date, lay it out again
    // (columns, rows shown, windows and headers moved), and the text of an entry's row as the
    // list shows it (false: none; the report then writes the name alone).
    void (*flistPaint)(Session* s, FlistWindow* list) = nullptr;
    void (*flistScrollBar)(Session* s, FlistWindow* list) = nullptr;
    void (*flistRelayout)(Session* s, FlistWindow* list) = nullptr;
    bool (*flistReportRow)(Session* s, FlistWindow* list, const DirEntry* entry,
                           std::string* out) = nullptr;
    // Enables or grays the main menu's items; absent when the main window has no menu.
    void (*menuEnable)(Session* s, bool taskListItem, bool taskItems) = nullptr;
    // Rebuilds the recent-files menu after the file history changed; absent when no menu shows it.
    void (*fileHistoryMenu)(Session* s) = nullptr;
    // Applies changed PF-legend settings: writes the profile, lays out the frame, shows the legend.
    void (*pfShowApply)(Session* s) = nullptr;
    // Gives every empty ZCOLOR.PALETTE.nn its built-in colour and applies the palette.
    void (*paletteDefaults)(Session* s) = nullptr;
    // Draws the progress window (shown or hidden, caption, text line).
    void (*progressPaint)(Session* s, bool shown, std::string_view caption,
                          std::string_view text) = nullptr;
    // Edit views: invalidate a pixel rectangle of a task's data window; lay out the edit frame;
    // repaint the field bar; move the keyboard focus to area 2 (command field) or 3 (data window);
    // bring the status line up to date after a cursor move. Null: nothing, as without a screen.
    void (*taskInvalidate)(Task* task, int left, int top, int right, int bottom,
                           bool erase) = nullptr;
    void (*editFrameLayout)(Session* s) = nullptr;
    void (*fieldbarRepaint)(Task* task) = nullptr;
    void (*taskFocus)(Task* task, int area) = nullptr;
    void (*statusUpdate)(Session* s) = nullptr;
    // The window that shows the edit caret (null: the main window).
    int (*caretWindow)(Session* s) = nullptr;
    // RETRIEVE: puts the text into the command field of the top frame (the current task's or
    // file list's) in place of its contents and gives that field the keyboard focus.
    void (*commandFieldSet)(Session* s, std::string_view text) = nullptr;
    // The edition's own push and pop of display frames (the Tolmar edition upper-cases names and
    // re-shows the frame below by running its command); null keeps the shared ones.
    void (*framePush)(Session* s, std::string_view kind, std::string_view name) = nullptr;
    void (*framePop)(Session* s) = nullptr;
    // Makes the display font again from ZFONT.DISPLAY (FONTSET); null: the setting is only kept.
    void (*displayFontSet)(Session* s) = nullptr;
    // The Enter settings (ZENTER.STYLE, ZENTER.KEY.3270, ZENTER.KEY.CR) changed: the edition's
    // copies of them refreshed and the title that names the keys rebuilt.
    void (*enterKeysChanged)(Session* s) = nullptr;
};

// Installs a front end's hooks for a session (null: the defaults). The table must outlive it.
void FrontendSet(Session* s, const FrontendHooks* hooks);
const FrontendHooks& Frontend(Session* s);

// Shows a short message in the status area and sets the short-message flag.
void StatusTextSet(Session* s, std::string_view text);
// Clears the short-message flag and shows the normal status text.
void StatusRefresh(Session* s);
// Posts a command text to the main window (run later by the primary-command runner). Each post
// is queued with its own text: a later post never replaces an earlier one.
void MainWindowPostCommand(Session* s, std::string text);
// The Enter settings changed: the edition's hook, else the main window's caption rebuilt.
void EnterKeysChanged(Session* s);
// Posts a close request to the main window.
void MainWindowClose(Session* s);
void MainWindowSetTitle(Session* s, std::string_view title);
std::string MainWindowGetTitle(Session* s);
void MainWindowFocus(Session* s);
// The main window of the session (the UI layer's first window when the session names none).
int MainWindowOf(Session* s);
void EditFrameHide(Session* s);
void EditFrameResize(Session* s);
// The edit views' hooks above, through the session's front end.
void FrontendTaskInvalidate(Session* s, Task* task, int left, int top, int right, int bottom,
                            bool erase);
void FrontendEditFrameLayout(Session* s);
void FrontendFieldbarRepaint(Session* s, Task* task);
void FrontendTaskFocus(Session* s, Task* task, int area);
void FrontendStatusUpdate(Session* s);
int FrontendCaretWindow(Session* s);
