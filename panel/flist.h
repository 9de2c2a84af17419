// The Tolmar edition's file list: a core file list (FlistWindow, core/files/flist.h) laid out as
// panel objects on the session's Panel. PanelFlist is the panel's own record of one list, held in
// the core list's `frontend`; the core list keeps the listing, the folders, the type mask, the
// counts, the top index (topRow) and the show flags. Here: creation on a folder or the
// ZMULTILIST folders, the build with the panel's checks, widths, the fields text, the marker rows,
// the whole screen's layout, the status row, the mouse selection, the Action column, the report
// rows and opening a file or a list by name.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

struct Session;
struct FlistWindow;
struct DirListRoot;
struct DirEntry;
struct FrontendHooks;
struct PanelObject;

// The kinds of queued line commands, in the order they run: B, E, V, C, D, I, M, O, P, R,
// RESTORE, S, T, U, W, X.
inline constexpr int kPanelFlistPendingKinds = 16;
// Width of a row's line-command field (FLISTLCMD.<n>).
inline constexpr int kPanelFlistLcmdWidth = 2;

struct PanelFlist {
    FlistWindow* list = nullptr;     // the core list shown; its frontend points back here
    DirEntry* firstShown = nullptr;  // the first entry not hidden, set while painting
    // The entry of each list row from the first list row down (marker rows included); row n of
    // the list shows rows[n] and, for a real entry, the field FLISTLCMD.<n>.
    std::vector<DirEntry*> rows;
    // Line commands queued by Enter, one list per kind in the order above.
    std::array<std::vector<DirEntry*>, kPanelFlistPendingKinds> pending;
    // Entries hidden by the line command X since the listing was built (RESET X shows them).
    std::vector<DirEntry*> excluded;
    bool builtDirs = false, builtFiles = false;  // the kinds the listing was read with
    DirEntry* topMarker = nullptr;     // "Top of List" / "Bottom of List" rows, made once per
    DirEntry* bottomMarker = nullptr;  //   listing from its pool (null until painted)
    std::string dateFormat;            // ZDATEFORMAT when the list was made: USA, EUR, ISO, JIS
    int firstListRow = 0;              // Panel row of list row 0: first body row + 3
    int listRows = 0;                  // body rows - 3
    int nameLimit = 6;                 // the largest name width
    int nameWidth = 6;                 // width of the Name column
    int fieldsWidth = 0;               // length of the fields text after the name (multiple of 8)
    int dirNameMax = 0, fileNameMax = 0;  // longest shown directory and file names
    bool scrollBar = false;               // ZSCROLLBAR.V: the list has a vertical scroll bar
    bool actionsChanged = false;          // an entry's Action code changed since last rewritten
    std::string appendTitle;              // shown after the title (ZFLIST.APPENDTITLE)
    std::string selectionCmd;             // what a mouse action applies; "S" when empty
    std::string statusText;               // built by PanelFlistStatusBuild
};

// ---- the record ----

// The panel record of a core list (null for a null list or one without).
PanelFlist* PanelFlistOf(FlistWindow* list);
// The panel record of the session's current file list, or null.
PanelFlist* PanelFlistCurrent(Session* s);

// ---- creation, build and layout ----

// Opens a new panel file list on a folder (a full path) or, for "ZMULTILIST", on the folders of
// ZMULT.PATH.1..ZMULT.PATH.<ZMULT.PATH.0>, with the type mask; pushes it and shows it. 0, or -1
// (reported; no list left behind, the screen below shown again).
int PanelFlistCreate(Session* s, std::string_view path, std::string_view mask);
// Frees a list's panel record (the core list is freed by the core).
void PanelFlistDestroy(PanelFlist* pf);
// (Re)builds the current list's listing: FLIST10 / FLIST12 for a recursive list on "/" or with
// a compound mask, then the folders times the mask pieces, the attribute filters and the widths.
// 0, or -1 (reported).
int PanelFlistBuild(Session* s);
// The name width and the name limit of the list from its shown entries and the Panel's width.
void PanelFlistWidths(Session* s, PanelFlist* pf);
// The fields width from the shown columns.
void PanelFlistFieldsAll(Session* s, PanelFlist* pf);
// The fields text of an entry (size, date, attributes, Action placeholder, each after two
// blanks), blank-padded to the fields width.
std::string PanelFlistEntryFields(const PanelFlist* pf, const DirEntry* e);
// Lays out the current list's whole screen (path bar, buttons, title, headings, scroll bar,
// rows) and shows the status. 0, or DLMAddObj's failure (nothing more placed).
int PanelFlistPaint(Session* s);
// " <label> of List " centred in '*' to the width (unchanged when it does not fit with 2 more).
std::string FlistMarkerText(std::string_view label, int width);
// Takes the marker rows out of a listing (they are never sorted).
void DirListMarkersRemove(Session* s, DirListRoot* root);
// The entry not hidden whose folder and name are those of fullPath, directories first (while they
// are shown); null when none.
DirEntry* PanelFlistEntryFind(Session* s, std::string_view fullPath);
// Progress dots in the main title when counter is a multiple of step: "DirList<label>: " and one
// more '.' per call, started afresh after 100.
void PanelDirListProgress(Session* s, std::string_view label, int counter, int step);

// ---- rows ----

// List row n (0-based) of the current list: its entry (a marker row's too), or null.
DirEntry* PanelFlistRowEntry(Session* s, int n);
// The list row (0-based) of a Panel row, or -1 when the row is no list row.
int PanelFlistListRowOf(Session* s, int panelRow);
// The line-command field of list row n, or null (marker rows and rows without an entry).
PanelObject* PanelFlistLcmdField(Session* s, int n);

// ---- status, selection, Action column, report ----

// Builds the list's status text (Mode, Show, counts, Lock, Recurs, SortBy).
void PanelFlistStatusBuild(Session* s);
// Shows " Row %d %s" for the real entry under the cursor, else the status text alone.
void PanelFlistStatusShow(Session* s);
// The scroll bar's thumb in a track of that many cells: 0..track-1 by the top index, -1 without
// a list.
int PanelFlistThumb(Session* s, int track);
// 1 when (row, column) lies on a list row and in its columns, else 0.
int PanelFlistHitTest(Session* s, int row, int column);
void PanelFlistSelectionClear(Session* s);
void PanelFlistEntrySelect(Session* s, DirEntry* e);
// Extends the mouse selection to e (FLIST9 for a folder, which is then selected alone).
void PanelFlistSelectionExtend(Session* s, DirEntry* e);
// A left press on (row, column) of the list: selects (Shift extends, Ctrl adds), or clears the
// selection on columns 1..3; repaints. False when the position is no list row.
bool PanelFlistMouseDown(Session* s, int row, int column, int mods);
// A double click on an entry: the selection is that entry, its line command "S", then Enter
// (the session's panel calls, flistEnter). False when the position is no entry.
bool PanelFlistDoubleClick(Session* s, int row, int column);
// Re-reads the Edited and Touched entries when the Action column is shown and an action changed.
void PanelFlistActionsUpdate(Session* s);
// The Action column's text of an entry (at most 8 characters), "" for none.
std::string PanelFlistActionText(const DirEntry* e);
// Re-reads an entry's size and last-write time from the disk.
void DirEntryRestat(Session* s, DirListRoot* root, DirEntry* e);
// One row of the list's text report: the name padded or cut to nameWidth, two blanks, the fields
// text, and in a multi-path list the entry's folder.
std::string PanelFlistReportRow(const PanelFlist* pf, const DirEntry* e, int nameWidth);

// ---- opening by name ----

// EDIT, BROWSE and VIEW (mode 'E', 'B', 'V'): a file opens in the editor, a folder as a new list
// with "*.*", a name with '*' or '?' as a new list on its folder with that mask. Nothing for an
// empty name.
void PanelOpenPath(Session* s, std::string_view name, char mode);

// ---- installation ----

// The file list's front-end hooks (paint, relayout, show, return info, focus, destroy, report
// row).
void PanelFlistHooksFill(FrontendHooks* hooks);
// The session's list opening (flistCalls.open) and the panel calls (flistEnd, flistStatus,
// flistThumb) of the file list.
void PanelFlistInstall(Session* s);
