// The Tolmar edition's general commands (the general table, 114..205): the verbs that open a
// dialog by name, the verbs that leave or switch what is shown (END, EXIT, CANCEL, RETURN, SWAP,
// SWAPBACK, SWAPDIRECT, RETRIEVE, KEY INSERT), opening files (EDIT, BROWSE, VIEW, OPEN), the
// settings commands (BACKUP, PANELID, PFSHOW, SETNAME, VARSET, OPTIONSRESTORE, FONTLIST), FILELIST,
// POPUPMENU, PRINT and PRINTSETUP, FILEHEAD and FILEPARTITION, WINDOW and WINDOWSAVE (the
// terminal keeps its place; the name is saved), and the scrolling verbs on a menu (which have no
// meaning there). A general command whose work is not built yet says so.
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
// EDIT, BROWSE, VIEW and OPEN (by ZFLOPTION.OPENWITH's letter, any other letter edits) open the
// name (PanelOpenPath), and commands that followed on the same line then act on the new task;
// BACKUP sets ZBACKUP (GPCMD40, GPCMD45); DIAGNOSE RAM writes the memory report (else GPCMD47);
// DYNLISTNEW opens a new dynamic list from "/"; EPCMD, PCMDEDIT and PCMDFILELIST run their
// operands; FILELIST NEWSTANDARD, RESIZE and SHOW; PANELID switches the panel name in the title
// (GPCMD50); SETNAME names the session (GPCMD63); SPLITF, SPLITH and SPLITV are obsolete;
// SWAPDIRECT takes the task list's choice (SESSION30..45); VARSET <name> <value>.
void PanelGeneralCommandDispatch(Session* s, std::string_view verb, std::string_view operands,
                                 int number);
// PFSHOW [ON | OFF]: shows or hides the PF-key legend (no word switches it), the panel laid out
// again; another word: PCMDGEN15 and the screen redrawn.
void PanelPfShowCommand(Session* s, std::string_view operands);
