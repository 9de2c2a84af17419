// The file list around its rows: the status row, the mouse selection, the Action column, the
// report rows, opening by name and the list's installation (declared in panel/flist.h).
#include <algorithm>
#include <string>

#include "core/files/dirlist.h"
#include "core/files/fileopen.h"
#include "core/files/flist.h"
#include "core/files/flist_report.h"
#include "core/session/command.h"
#include "core/session/flistcalls.h"
#include "core/session/frame.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/fixedrows.h"
#include "panel/flist.h"
#include "panel/flist_commands.h"
#include "panel/panel.h"
#include "panel/panelstate.h"
#include "platform/os/files.h"
#include "platform/ui/ui.h"

namespace {

// The Action codes an entry holds are the core's (DIRACT_*, set by the file services of both
// editions); these are the ones the Tolmar edition's Action column names.
enum : int {
    kActBrowse = DIRACT_BROWSE,
    kActChange = DIRACT_CHANGE,
    kActCopy = DIRACT_COPY,
    kActCreate = DIRACT_CREATE,
    kActEdit = DIRACT_EDIT,
    kActFind = DIRACT_FIND,
    kActInfo = DIRACT_INFO,
    kActOpen = DIRACT_OPEN,
    kActPrint = DIRACT_PRINT,
    kActRename = DIRACT_RENAME,
    kActSearch = DIRACT_SEARCH,
    kActSeteor = DIRACT_SETEOR,
    kActTouch = DIRACT_TOUCH,
    kActUsercmd = DIRACT_USERCMD,
    kActView = DIRACT_VIEW,
    kActWith = DIRACT_WITH,
};

// A list covered by a dialog or another frame does not count, so the mouse functions below leave
// such clicks alone.
bool FileListOnTop(Session* s) {
    const DisplayFrame* top = DisplayFrameTop(s);
    return top && top->kind == "filelist" && PanelFlistCurrent(s);
}

// The entry shown at (row, column) of the list, or null.
DirEntry* EntryAt(Session* s, int row) {
    return PanelFlistRowEntry(s, PanelFlistListRowOf(s, row));
}

// A mouse action repaints the rows: what was typed into their line-command fields and not yet
// entered stays with the entries, so it shows again.
void KeepTypedCommands(Session* s) {
    PanelFlist* pf = PanelFlistCurrent(s);
    if (!pf) return;
    for (int n = 0; n < static_cast<int>(pf->rows.size()); ++n) {
        PanelObject* field = PanelFlistLcmdField(s, n);
        DirEntry* e = pf->rows[static_cast<size_t>(n)];
        if (!field || !e) continue;
        std::string typed = PanelObjectGetValue(SessionGetPanel(s), field);
        // The whole array is zeroed and one byte kept back from the copy, so the text stays
        // terminated; a longer one is cut. An emptied field clears the entry's command as well.
        e->lineCmd.fill('\0');
        typed.copy(e->lineCmd.data(), std::min(typed.size(), e->lineCmd.size() - 1));
    }
}

void Repaint(Session* s) {
    KeepTypedCommands(s);
    PanelFlistPaint(s);
}

// The not hidden files of the list, in order.
template <typename F>
void ForShownFiles(FlistWindow* list, F each) {
    // Directories are not visited, and the marker rows among the files are passed over.
    for (DirEntry* e : list->listing->files)
        if (!e->hidden && !e->isMarker) each(e);
}

}  // namespace

// Gives the scroll thumb's position from 0 to track - 1, or -1 without a list or a track. With
// topRow 50 of 200 rows and a track of 21 it is 50 * 20 / 200 = 5; the product is taken in long
// long so that a long list cannot overflow int.
int PanelFlistThumb(Session* s, int track) {
    FlistWindow* list = FlistCurrent(s);
    if (!list || track < 1) return -1;
    int count = list->rowCount;
    if (count <= 0 || list->topRow <= 0) return 0;
    if (list->topRow >= count) return track - 1;
    return std::clamp(static_cast<int>(static_cast<long long>(list->topRow) * (track - 1) / count),
                      0, track - 1);
}

// Composes the part of the status row that does not depend on the cursor and keeps it in the panel
// record. PanelFlistStatusShow only puts the row number before it, so this must run again when the
// mode, the counts or the sort change.
void PanelFlistStatusBuild(Session* s) {
    FlistWindow* list = FlistCurrent(s);
    PanelFlist* pf = PanelFlistOf(list);
    if (!pf) return;
    std::string t = " Mode(";
    t += list->openWith == 'E' ? "Edit" : list->openWith == 'V' ? "View" : "Browse";
    t += ")  Show(";
    t += list->showDirs && list->showFiles ? "Dir+File" : list->showFiles ? "FileOnly" : "DirOnly";
    t += ")  ";
    // The "0 matching" text needs both counts at zero; otherwise a zero part is left out, so 3
    // directories without files show just "Dirs(3)".
    if (list->dirsShown == 0 && list->filesShown == 0) {
        t += list->showDirs && list->showFiles ? "0 matching dirs/files"
             : list->showDirs                  ? "0 matching dirs"
                                               : "0 matching files";
        t += "  ";
    } else {
        if (list->dirsShown)
            t += "Dirs(" + FormatCommaNumber(static_cast<uint64_t>(list->dirsShown)) + ")  ";
        if (list->filesShown)
            t += "Files(" + FormatCommaNumber(static_cast<uint64_t>(list->filesShown)) + ")  ";
        if (list->bytesShown) t += "Bytes(" + FormatCommaNumber(list->bytesShown) + ")  ";
    }
    if (list->locked) t += "Lock(ON)  ";
    if (list->recursive) t += "Recurs(ON)  ";
    if (list->listing) {
        t += "SortBy(" + list->listing->sortField;
        if (list->listing->sortOrder == 'D') t += " DESCEND";
        t += ")  ";
    }
    pf->statusText = t;
}

void PanelFlistStatusShow(Session* s) {
    PanelFlist* pf = PanelFlistCurrent(s);
    Panel* p = SessionGetPanel(s);
    if (!pf || !p) return;
    // The row comes from the panel's cursor, so callers that move or restore the cursor do that
    // before calling this.
    int n = PanelFlistListRowOf(s, p->cursorRow);
    DirEntry* e = PanelFlistRowEntry(s, n);
    if (e && !e->isMarker) {
        // The ordinal counts the top marker, so the first real entry is Row 1.
        int ordinal = pf->list->topRow + n;
        PanelSetStatus(p, " Row " + std::to_string(ordinal) + " " + pf->statusText);
    } else {
        PanelSetStatus(p, pf->statusText);
    }
}

int PanelFlistHitTest(Session* s, int row, int column) {
    PanelFlist* pf = PanelFlistCurrent(s);
    Panel* p = SessionGetPanel(s);
    if (!pf || !p) return 0;
    if (row < pf->firstListRow || row >= pf->firstListRow + pf->listRows) return 0;
    // With 80 columns the last one that hits is 79, or 77 when the scroll bar takes its two.
    int last = p->columns - 1 - (pf->scrollBar ? 2 : 0);
    return column >= 2 && column <= last ? 1 : 0;
}

// Clears hidden entries too, then the summary flag. The flag and the entries' own marks have to
// change together, since the mouse code tests the flag alone.
void PanelFlistSelectionClear(Session* s) {
    FlistWindow* list = FlistCurrent(s);
    if (!list || !list->listing) return;
    for (auto* l : {&list->listing->dirs, &list->listing->files})
        for (DirEntry* e : *l) e->selected = false;
    list->listing->hasSelection = false;
}

// Adds to what is already selected; a caller that wants a single entry clears the selection first.
void PanelFlistEntrySelect(Session* s, DirEntry* e) {
    FlistWindow* list = FlistCurrent(s);
    if (!list || !list->listing || !e || e->isMarker) return;
    e->selected = true;
    list->listing->hasSelection = true;
}

// Extends the selection to a clicked entry. With nothing selected it selects just that entry, and
// a directory replaces the selection. For a file, the range runs from the first other selected
// file in list order: with file 2 selected, a click on 5 selects 2 to 5; with only 7 selected it
// selects 5 to 7.
void PanelFlistSelectionExtend(Session* s, DirEntry* e) {
    FlistWindow* list = FlistCurrent(s);
    if (!list || !list->listing || !e || e->isMarker) return;
    if (!list->listing->hasSelection) {
        PanelFlistEntrySelect(s, e);
        return;
    }
    if (e->isDir) {
        PanelFlistSelectionClear(s);
        PanelFlistEntrySelect(s, e);
        ShowMsg(s, "FLIST9", "Only allowed to select one directory.");
        return;
    }
    std::vector<DirEntry*>& files = list->listing->files;
    auto at = std::find(files.begin(), files.end(), e);
    if (at == files.end()) return;
    auto other = std::find_if(files.begin(), files.end(),
                              [&](DirEntry* f) { return f != e && f->selected && !f->isMarker; });
    // No other selected file means there is no second end for a range, so the selection stays as
    // it was.
    if (other == files.end()) return;
    auto from = other < at ? other : at;
    // When the first selected file lies after the clicked one, the range starts at the click and
    // ends at the next selected file.
    auto to = other < at ? at : std::find_if(at + 1, files.end(), [](DirEntry* f) {
        return f->selected && !f->isMarker;
    });
    if (to == files.end()) return;
    // Hidden files between the two ends stay unselected, so a command for the selection does not
    // reach rows the user cannot see.
    for (auto i = from; i <= to; ++i)
        if (!(*i)->hidden && !(*i)->isMarker) PanelFlistEntrySelect(s, *i);
}

// Returns true when the click was used up by the list, even if it changed no selection, and false
// when it fell outside the list or another frame is on top.
bool PanelFlistMouseDown(Session* s, int row, int column, int mods) {
    if (!FileListOnTop(s) || !PanelFlistHitTest(s, row, column)) return false;
    // The hit test has refused columns below 2, so this is 2 and 3: a click there drops the
    // selection instead of making one.
    if (column <= 3) {
        FlistWindow* list = FlistCurrent(s);
        if (list->listing && list->listing->hasSelection) {
            Panel* p = SessionGetPanel(s);
            int cr = p->cursorRow, cc = p->cursorCol;
            PanelFlistSelectionClear(s);
            Repaint(s);
            PanelSetCursor(p, cr, cc);
        }
        PanelFlistStatusShow(s);
        return true;
    }
    DirEntry* e = EntryAt(s, row);
    if (!e || e->isMarker) {
        PanelFlistStatusShow(s);
        return true;
    }
    // Shift is tested first, so Shift and Ctrl together extend the range.
    if (mods & UIM_SHIFT) {
        PanelFlistSelectionExtend(s, e);
    } else if (mods & UIM_CTRL) {
        PanelFlistEntrySelect(s, e);
    } else {
        PanelFlistSelectionClear(s);
        PanelFlistEntrySelect(s, e);
    }
    Panel* p = SessionGetPanel(s);
    // The cursor is saved around the repaint and put back, and the status row follows because it
    // reads the cursor's row.
    int cr = p->cursorRow, cc = p->cursorCol;
    Repaint(s);
    PanelSetCursor(p, cr, cc);
    PanelFlistStatusShow(s);
    return true;
}

// Turns a double click into a typed "S" on one entry followed by Enter. The entry becomes the
// whole selection, and the command is placed both on it and in selectionCmd before Enter runs.
bool PanelFlistDoubleClick(Session* s, int row, int column) {
    if (!FileListOnTop(s) || !PanelFlistHitTest(s, row, column) || column < 4) return false;
    DirEntry* e = EntryAt(s, row);
    if (!e || e->isMarker) return false;
    // Done before the "S" is stored: reading the fields afterwards would overwrite it with the
    // row's old text, which is why the plain paint is called below and not Repaint.
    KeepTypedCommands(s);
    PanelFlistSelectionClear(s);
    PanelFlistEntrySelect(s, e);
    PanelFlist* pf = PanelFlistCurrent(s);
    pf->selectionCmd = "S";
    e->lineCmd.fill('\0');
    e->lineCmd[0] = 'S';
    Panel* p = SessionGetPanel(s);
    PanelFlistPaint(s);
    PanelSetCursor(p, row, column);
    // Enter comes last, and the entry and panel record are not touched after it, as running the
    // command may change the list.
    PanelStateGet(s)->calls.flistEnter(s);
    return true;
}

// The count goes into the text for changes and finds: 12 hits give "12Chg" or "12Fnd", a single
// find gives "FindHit", and zero leaves the column blank, as does a code not named here.
std::string PanelFlistActionText(const DirEntry* e) {
    switch (e->action) {
        case kActBrowse:
            return "Browsed";
        case kActChange:
            return e->hitCount ? std::to_string(e->hitCount) + "Chg" : std::string();
        case kActCopy:
            return "Copied";
        case kActCreate:
            return "Created";
        case kActEdit:
            return "Edited";
        case kActFind:
            return e->hitCount == 1  ? "FindHit"
                   : e->hitCount > 1 ? std::to_string(e->hitCount) + "Fnd"
                                     : std::string();
        case kActInfo:
            return "Info";
        case kActOpen:
            return "Open";
        case kActPrint:
            return "Printed";
        case kActRename:
            return "Renamed";
        case kActSearch:
            return "SrchHit";
        case kActSeteor:
            return "SetEOR";
        case kActTouch:
            return "Touch";
        case kActUsercmd:
            return "UserCmd";
        case kActView:
            return "Viewed";
        case kActWith:
            return "With";
        default:
            return std::string();
    }
}

void PanelFlistActionsUpdate(Session* s) {
    FlistWindow* list = FlistCurrent(s);
    PanelFlist* pf = PanelFlistOf(list);
    // Returning here leaves actionsChanged set, so a change made while the Action column is off is
    // still handled once the column is on.
    if (!pf || !list->listing || !list->showAction || !pf->actionsChanged) return;
    pf->actionsChanged = false;
    std::string files = VarGet(s, "ZFLOPTION.SHOW.FILES");
    // An option that was never set counts as files being shown.
    if (!files.empty() && files != "TRUE") return;
    // The row texts are composed when painted; Edited and Touched files are read again.
    ForShownFiles(list, [&](DirEntry* e) {
        if (e->action == kActEdit || e->action == kActTouch) DirEntryRestat(s, list->listing, e);
    });
    // A reread file may have a new size, so the totals are counted again.
    FlistCountShown(s);
}

void DirEntryRestat(Session*, DirListRoot*, DirEntry* e) {
    DirEntryReread(e);
}

std::string PanelFlistReportRow(const PanelFlist* pf, const DirEntry* e, int nameWidth) {
    std::string name = e->name;
    // At least 3, so the cut below cannot go negative. At width 8 "longfilename" becomes
    // "longf...", and a shorter name is padded to 8 to keep the columns aligned.
    nameWidth = std::max(nameWidth, 3);
    if (static_cast<int>(name.size()) > nameWidth)
        name = name.substr(0, static_cast<size_t>(nameWidth - 3)) + "...";
    else
        name.resize(static_cast<size_t>(nameWidth), ' ');
    std::string row = name + "  " + PanelFlistEntryFields(pf, e);
    if (pf->list->listing && pf->list->listing->multiPath) row += e->path;
    return row;
}

// Opens whatever was typed: a mask or a folder as a file list, any other path in the editor with
// the given mode. Surrounding blanks are cut off, and a name of blanks alone does nothing.
void PanelOpenPath(Session* s, std::string_view name, char mode) {
    size_t a = name.find_first_not_of(' ');
    if (a == std::string_view::npos) return;
    size_t b = name.find_last_not_of(' ');
    const std::string path = FileFullPathOfTyped(s, name.substr(a, b - a + 1));
    size_t slash = path.rfind('/');
    std::string_view leaf =
        std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
    if (leaf.find_first_of("*?") != std::string_view::npos) {
        // The folder keeps its '/' only as the root.
        std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
        if (folder.empty()) folder = "/";
        PanelFlistCreate(s, folder, leaf);
        return;
    }
    if (OsIsDir(path)) {
        PanelFlistCreate(s, path, "*.*");
        return;
    }
    FileOpenInEditor(s, path, mode);
}

void PanelFlistInstall(Session* s) {
    FileListCalls lists{};
    lists.open = [](Session* session, std::string_view folder, std::string_view mask) {
        PanelFlistCreate(session, folder, mask);
    };
    lists.end = FlistEnd;
    FileListCallsSet(s, lists);
    // A list freed with the session (never released through the front end) takes its panel
    // record with it.
    s->views.flistFree = [](Session* session, FlistWindow* list) {
        // The panel record goes first and the link to it is cleared, so FlistFree is not handed a
        // list that points to a destroyed record.
        PanelFlistDestroy(PanelFlistOf(list));
        list->frontend = nullptr;
        FlistFree(session, list);
    };
    PanelCalls& calls = PanelStateGet(s)->calls;
    calls.flistEnd = FlistEnd;
    calls.flistStatus = PanelFlistStatusShow;
    calls.flistThumb = PanelFlistThumb;
    // The command side adds its own calls after the ones set here.
    PanelFlistCommandsInstall(s);
}
