// The Tolmar edition's general commands: those that start-up, closing and the fixed rows need
// (END, EXIT, PRINT, DIALOG, MENU), those that leave or switch what is shown (CANCEL, RETURN,
// SWAP and SWAPBACK, RETRIEVE, KEY INSERT) and the scrolling verbs on a menu (which have no
// meaning there); and the call points through which they reach other areas: opening a file as a
// task and ending one (the task's life), and what later work builds (the end of a file list, the
// dialog runtime, the menu reader, the last-edit checkpoint). Every other general command says it
// is not available yet.
#pragma once

#include <string>
#include <string_view>

struct Session;
struct Task;

struct TolmarCalls {
    // Opens a file (a full path) as an edit task in mode 'E', 'B' or 'V'; 0, or -1 after its
    // message. Default: FileOpenInEditor.
    int (*fileOpen)(Session* s, std::string_view path, char mode);
    // END of an edit task: 1 when the task is gone, 0 when it stays (the user answered Cancel).
    // Default: TaskEnd.
    int (*taskEnd)(Task* task);
    // END of the current file list. Default: says it is not available yet.
    void (*flistEnd)(Session* s);
    // "DIALOG <name>" (the name upper-cased) and "MENU <name>". Default: nothing is shown.
    void (*dialogStart)(Session* s, std::string_view name);
    void (*menuRead)(Session* s, std::string_view name);
    // The last-edit checkpoint: the file, its line and mode recorded when the program last ended
    // a task (true), or nothing (false, the default); and the record made before END of a task
    // while the window closes (default: nothing).
    bool (*checkpointRead)(Session* s, std::string* path, long* line, char* mode);
    void (*checkpointWrite)(Session* s, Task* task);
    // Every other general command. Default: GPCMD5 "The %s command is not available yet."
    void (*generalOther)(Session* s, std::string_view verb, std::string_view operands, int number);
};

// The calls in force (process-wide); a null member of what is set keeps its default.
const TolmarCalls& TolmarCallsGet();
void TolmarCallsSet(const TolmarCalls& calls);
TolmarCalls TolmarCallDefaults();

// The general-table dispatcher (the runner's call point for numbers 114..205):
// END: no frame closes the main window, a menu or dialog is popped, a file list ends through
// flistEnd, a task through taskEnd (a task frame with no task is popped); EXIT closes the main
// window; PRINT prints the panel (PanelPrintScreen); DIALOG hands its first word, upper-cased, to
// dialogStart; MENU END pops a menu on top, MENU <name> goes to menuRead.
void PanelGeneralCommandDispatch(Session* s, std::string_view verb, std::string_view operands,
                                 int number);

// A general command by its number (114..205): CANCEL, RETURN, SWAP, SWAPBACK, RETRIEVE, KEY
// INSERT and the scrolling verbs. Verbs not listed go on as the dispatcher's default says (not
// available yet).
void PanelGeneralCommands(Session* s, std::string_view verb, std::string_view operands, int number);

// Puts the commands above into the general dispatcher's remaining call point (TolmarCalls), the
// verbs they do not carry out going on to the one that was there by default.
void PanelGeneralInstall();
