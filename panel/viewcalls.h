// The Tolmar front end's calls into work of the edit engine and the files area that other modules
// carry out: the keys of a task's data rows, the Enter work of a task, the host-style move of
// Enter, the selection, and the Enter handlers of menus, dialogs and file lists. Each default does
// the least a task held in memory needs; the owning module's function is put in when it lands.
#pragma once

#include <string_view>

#include "platform/ui/ui.h"

struct Session;
struct Task;

struct PanelViewCalls {
    // A key on a task's data rows (arrows with their modifiers, Tab, Back-tab, End, Delete,
    // Backspace, a typed byte as a key with code UIK_NONE). 0 when taken, 1 when it means nothing
    // there. Default: the plain arrows move the cursor over the rows, anything else is not taken.
    int (*taskKey)(Session* s, const UiKey& key);
    // Erase to the end of the line at the task's cursor. Default: nothing.
    void (*eraseEof)(Task* task);
    // The Enter work of a task (typed-over special lines, inserted lines, typed line commands):
    // nonzero when it did something. Default: the typed line commands run.
    int (*enterCommand)(Task* task);
    // The host-style move of Enter: the Enter work, then the cursor to the next data line's first
    // non-blank (or its indent). Default: the Enter work, then one row down at the first data column.
    int (*hostEnter)(Task* task);
    // One cursor step with a selection mode (0 plain; 1 block, 2 stream, 3 whole lines). Defaults:
    // the cursor moves over the frame's rows and columns without selecting.
    void (*cursorUp)(Task* task, int mode);
    void (*cursorDown)(Task* task, int mode);
    void (*cursorLeft)(Task* task, int mode);
    void (*cursorRight)(Task* task, int mode);
    // Selection: the word under the cursor selected (double click); the selection dropped (a
    // click in the data). Defaults: nothing; the selection record emptied.
    void (*selectWord)(Task* task);
    void (*selectionClear)(Task* task);
    // Enter on a menu, a dialog and a file list. Default: the command field's text runs as a
    // primary command.
    void (*menuEnter)(Session* s);
    void (*dialogEnter)(Session* s);
    void (*flistEnter)(Session* s);
    // True when a file-list line command is typed (Enter in the PC style). Default: false.
    bool (*flistLineCmdTyped)(Session* s);
};

// The calls in force (process-wide); a null member of what is set keeps its default.
const PanelViewCalls& PanelViewCallsGet();
void PanelViewCallsSet(const PanelViewCalls& calls);
PanelViewCalls PanelViewCallDefaults();
