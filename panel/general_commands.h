// The Tolmar edition's general commands: those that start-up, closing and the fixed rows need
// (END, EXIT, PRINT, DIALOG, MENU), those that leave or switch what is shown (CANCEL, RETURN,
// SWAP and SWAPBACK, RETRIEVE, KEY INSERT), FILEHEAD and FILEPARTITION, WINDOW and WINDOWSAVE
// (the terminal keeps its place; the name is saved), and the scrolling verbs on a menu (which
// have no meaning there). Every other general command says it is not available yet.
#pragma once

#include <string_view>

struct Session;

// The general-table dispatcher (the runner's call point for numbers 114..205):
// END: no frame closes the main window, a menu or dialog is popped, a file list ends through the
// session's panel calls (flistEnd), a task through TaskEnd (a task frame with no task is popped);
// EXIT closes the main window; PRINT prints a menu or dialog as a screen copy and a task's file
// through its own PRINT (a file list's PRINT is not built: StandInPrint); DIALOG
// hands its first word, upper-cased, to dialogStart; MENU END pops a menu on top, MENU <name> goes
// to menuRead; CANCEL pops a menu or dialog, ends a file list, ends a task (asking first about a
// changed one when ZEDIT.PROMPTONCANCEL is TRUE); RETURN ends every task, drops every frame and
// file list and shows the primary option menu; SWAP and SWAPBACK show the next or previous task;
// MAINMENU does as RETURN; FUNCTION LEGACY_OPT_* runs a legacy option shortcut;
// RETRIEVE [BACK] brings back a command (DIALOG RPCMD when ZRETRIEVEPCMDHISTORY is TRUE); KEY
// INSERT toggles insert mode; UP, DOWN, LEFT, RIGHT, TOP and BOTTOM have no meaning here (GPCMDnn).
void PanelGeneralCommandDispatch(Session* s, std::string_view verb, std::string_view operands,
                                 int number);
