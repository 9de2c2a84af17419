// The Tolmar front end's calls into work that lands with later screens: selecting the word under
// the cursor (double click), and the Enter handlers of menus, dialogs and file lists. Each default
// does the least: no selection; the command field's text run as a primary command.
#pragma once

struct Session;
struct Task;

struct PanelViewCalls {
    // The word under the task's cursor selected. Default: nothing.
    void (*selectWord)(Task* task);
    // Enter on a menu, a dialog and a file list. Default: the command field's text runs as a
    // primary command, the field emptied and the cursor in it.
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
