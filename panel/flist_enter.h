// Enter on a panel file list: the command field run as a primary command, else the path and type
// fields applied, else the line commands of the rows (or the mouse selection) read, checked,
// paired into blocks, queued by kind and run in a fixed order; the Property and Rename resumes;
// the column headings as SORT commands.
#pragma once

#include <string>
#include <string_view>

struct Session;
struct PanelFlist;
struct DirEntry;
struct FlistWindow;
struct FrontendHooks;

// The kinds of queued line commands (PanelFlist::pending), in the list's order.
enum PanelFlistKind {
    PFK_B,
    PFK_E,
    PFK_V,
    PFK_C,
    PFK_D,
    PFK_I,
    PFK_M,
    PFK_O,
    PFK_P,
    PFK_R,
    PFK_RESTORE,
    PFK_S,
    PFK_T,
    PFK_U,
    PFK_W,
    PFK_X,
};

// The Enter key on the current file list.
void PanelFlistEnter(Session* s);
// True when Enter has line commands to read: a row's field holds text, or entries are selected.
bool PanelFlistLineCmdTyped(Session* s);

// A character typed with the cursor on an entry row of the list shown: a mouse selection goes
// (the typed line command is what Enter takes then).
void PanelFlistTypedOnRow(Session* s);

// Reads every row's line-command field into its entry (upper-cased; "S" becomes the open-with
// verb; empty clears the entry's text) and blanks the field.
void PanelFlistLcmdHarvest(Session* s, PanelFlist* pf);
// Checks and queues one entry's line command, or a whole block from it: the entry to continue
// after, or null when its list is done; *failed set after FLIST60, FLIST55 or FLIST50.
DirEntry* PanelFlistBlockPair(Session* s, PanelFlist* pf, DirEntry* e, bool* failed);
// The kind of a line-command text: "RESTORE", else its first letter; -1 for any other.
int PanelFlistKindOf(std::string_view text);
void PanelFlistPendingAdd(Session* s, PanelFlist* pf, DirEntry* e, std::string_view text);
void PanelFlistPendingDrop(Session* s, PanelFlist* pf, int kind);
// Runs one queued I, R, U or W through the file services.
void PanelFlistPendingRun(Session* s, PanelFlist* pf, DirEntry* e);
// Runs every queued element of one verb (BROWSE, EDIT, VIEW, DELETE, OPEN, PRINT, RESTORE,
// SELECT, TOUCH, XCLUDE); 0 when all ran, else nonzero (the failing entry keeps its letter).
int PanelFlistRunEnMasse(Session* s, PanelFlist* pf, std::string_view verb);
// Runs one en-masse element on an entry; 0 on success.
int PanelFlistEntryRun(Session* s, PanelFlist* pf, DirEntry* e, std::string_view text);
// The next queued I or R after the Property or Rename panel closed; the dialog's frame popped
// when none is left.
void PanelFlistLineCmdResume(Session* s, char letter);
// A heading label (Name, Size, Date, Attr, Action, Path) as its SORT command, the order turned
// when the list is sorted by that field ascending; any other text as it stands.
std::string PanelFlistSortCommand(Session* s, PanelFlist* pf, std::string_view text);

// A list shown again when the frame above it went: its Action column rewritten first (an edit
// saved or a file touched on top of it shows), then laid out, the cursor in the command field.
void PanelFlistShowAgain(Session* s, FlistWindow* list, bool restorePos);
// Puts PanelFlistShowAgain into a front end's hooks (after PanelFlistHooksFill).
void PanelFlistEnterHooksFill(FrontendHooks* hooks);

// Puts Enter and the line-command test into the session's panel calls.
void PanelFlistEnterInstall(Session* s);
