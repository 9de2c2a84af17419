/*
 * Runs the file-list commands that scroll the current list, reset it, switch its open mode, toggle
 * folders and files, or read it again from the disk. The dispatcher, installed as a session hook,
 * picks the handler by table number and hands other numbers to the shared dispatcher. Handlers
 * start from the current panel record and change the core list behind it, along with session
 * variables that hold the options. Scrolling repaints from a new top index, while toggling and
 * refreshing sort the listing and then lay it out again from the top.
 */
#include "panel/flist_commands.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/files/dirlist.h"
#include "core/files/dirsort.h"
#include "core/files/flist.h"
#include "core/files/flist_commands.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/fieldedit.h"
#include "panel/fixedrows.h"
#include "panel/flist.h"
#include "panel/flist_enter.h"
#include "panel/options.h"
#include "panel/panel.h"
#include "panel/panelstate.h"

namespace {

// The Tolmar edition's file-list table numbers of the commands run here.
enum : int {
    // Dispatch goes by these numbers and not by the verb text, so they must agree with the command
    // table.
    kDown = 85,
    kRefresh = 99,
    kReset = 101,
    kOpenWith = 109,
    kShowToggle = 110,
    kUp = 112,
};

// Caps a typed amount, which strtol may return as large as LONG_MAX, so that adding it to the top
// index cannot overflow.
constexpr long kRowsMax = 1000000000L;

// Strips blanks but not tabs. The result is a view into the argument, so it must be used or copied
// while that text still exists.
std::string_view Trim(std::string_view t) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return t;
}

void CursorToCommand(Session* s) {
    if (Panel* p = SessionGetPanel(s)) PanelCursorToCommandField(p);
}

// Moves the top index by n rows (at least one), within 0 .. the row count, and repaints.
void ScrollBy(Session* s, PanelFlist* pf, long n, bool down) {
    FlistWindow* list = pf->list;
    // An amount of 0 still moves one row, as does HALF on a one-row list, where 1 / 2 gives 0.
    n = std::clamp(n, 1L, kRowsMax);
    long top = list->topRow + (down ? n : -n);
    list->topRow = static_cast<int>(std::clamp(top, 0L, static_cast<long>(list->rowCount)));
    PanelFlistPaint(s);
}

void Scroll(Session* s, std::string_view ops, bool down) {
    PanelFlist* pf = PanelFlistCurrent(s);
    if (!pf || !pf->list->listing) return;
    std::string amount = AsciiUpper(Trim(ops));
    // The option is not upper-cased here; the switch below looks at the first letter alone, in
    // upper case.
    if (amount.empty()) amount = Trim(VarGet(s, "ZFLOPTION.VSCROLL"));
    if (amount.empty()) amount = "PAGE";
    // What is typed on the rows belongs to their entries before other entries take the rows.
    PanelFlistLcmdHarvest(s, pf);
    const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(amount[0])));
    // A sign is not a digit, so "-5" ends in the invalid-parameter message and does not scroll
    // backwards.
    if (std::isdigit(static_cast<unsigned char>(first))) {
        ScrollBy(s, pf, std::strtol(amount.c_str(), nullptr, 10), down);
        return;
    }
    const int rows = pf->listRows;
    switch (first) {
        case 'C': {
            Panel* p = SessionGetPanel(s);
            int r = p ? PanelFlistListRowOf(s, p->cursorRow) : -1;
            // Down brings the cursor's row to the top, up brings it to the bottom: with 20 rows
            // and the cursor on row 5, down moves 5 and up moves 20 - 5 - 1 = 14. Row 0 is already
            // at the top, so down from there moves a whole page, as it does in both directions
            // when the cursor is off the list.
            if (r > 0 || (!down && r >= 0)) {
                ScrollBy(s, pf, down ? r : rows - r - 1, down);
                CursorToCommand(s);
                return;
            }
            ScrollBy(s, pf, rows, down);
            return;
        }
        case 'P':
            ScrollBy(s, pf, rows, down);
            return;
        case 'H':
            ScrollBy(s, pf, rows / 2, down);
            return;
        case 'M':
            down ? PcmdFlistBottom(s) : PcmdFlistTop(s);
            return;
        default:
            break;
    }
    // The amount as typed (or as the option holds it).
    std::string typed(Trim(ops).empty() ? std::string_view(amount) : Trim(ops));
    if (down)
        ShowMsg(s, "PCMDFLST30", "DOWN, invalid parameter '%s'.", typed.c_str());
    else
        ShowMsg(s, "PCMDFLST260", "UP, invalid parameter '%s'.", typed.c_str());
}

// The list's entries shown again in their columns: widths and fields from the shown entries,
// counted, painted from the top with the cursor in the command field.
void ShowFromTop(Session* s, PanelFlist* pf) {
    pf->list->topRow = 0;
    PanelFlistFieldsAll(s, pf);
    FlistCountShown(s);
    PanelFlistWidths(s, pf);
    PanelFlistPaint(s);
    CursorToCommand(s);
}

}  // namespace

void PanelPcmdFlistDown(Session* s, std::string_view ops) {
    Scroll(s, ops, true);
}

void PanelPcmdFlistUp(Session* s, std::string_view ops) {
    Scroll(s, ops, false);
}

void PanelPcmdFlistReset(Session* s, std::string_view ops) {
    PanelFlist* pf = PanelFlistCurrent(s);
    if (!pf) return;
    const std::vector<std::string> words = FlistQuotedWords(ops);
    // All words are checked before anything is touched, so "X Y" reports Y and leaves the hidden
    // entries hidden.
    for (const std::string& w : words) {
        if (AsciiUpper(w) == "X") continue;
        ShowMsg(s, "PCMDFLST205", "RESET, unknown parameter '%s'", w.c_str());
        return;
    }
    FlistWindow* list = pf->list;
    if (!words.empty()) {
        // The queue can hold entries that were freed or belong to another listing; those are
        // passed over, and the queue is emptied either way.
        for (DirEntry* e : pf->excluded)
            if (!e->freed && e->root == list->listing) e->hidden = false;
        pf->excluded.clear();
        FlistCountShown(s);
        PanelFlistWidths(s, pf);
    }
    // The shared RESET clears every entry's line command (and marks) and repaints.
    PcmdFlistReset(s);
}

void PanelPcmdFlistOpenWith(Session* s) {
    PanelFlist* pf = PanelFlistCurrent(s);
    if (!pf) return;
    const std::string now = VarGet(s, "ZFLOPTION.OPENWITH");
    std::string next;
    if (now == "Browse")
        next = "Edit";
    else if (now == "Edit")
        next = "View";
    else if (now == "View")
        next = "Browse";
    // An option value other than the three names leaves both the option and the list's mode as
    // they were; the status is still shown again.
    if (!next.empty()) {
        VarSet(s, "ZFLOPTION.OPENWITH", next);
        pf->list->openWith = next[0];
    }
    if (Panel* p = SessionGetPanel(s)) PanelShowShortMsg(p, "");
    // The text is rebuilt first because showing it uses the stored status text.
    PanelFlistStatusBuild(s);
    PanelFlistStatusShow(s);
}

void PanelPcmdFlistShowToggle(Session* s) {
    PanelFlist* pf = PanelFlistCurrent(s);
    if (!pf) return;
    FlistWindow* list = pf->list;
    const bool dirs = VarGet(s, "ZFLOPTION.SHOW.DIRS") == "TRUE";
    const bool files = VarGet(s, "ZFLOPTION.SHOW.FILES") == "TRUE";
    // Both kinds is the default result, reached from folders only and also from neither; a value
    // other than "TRUE" counts as off.
    bool nextDirs = true, nextFiles = true;
    if (dirs && files) {
        nextDirs = false;
    } else if (!dirs && files) {
        nextFiles = false;
    }
    VarSet(s, "ZFLOPTION.SHOW.DIRS", nextDirs ? "TRUE" : "FALSE");
    VarSet(s, "ZFLOPTION.SHOW.FILES", nextFiles ? "TRUE" : "FALSE");
    PanelOptionsFileListWrite(s);
    list->showDirs = nextDirs;
    list->showFiles = nextFiles;
    // A kind the listing was built without is read from the disk now; otherwise the shown
    // entries are only ordered and laid out again.
    if ((nextDirs && !pf->builtDirs) || (nextFiles && !pf->builtFiles)) {
        if (PanelFlistBuild(s) != 0) return;
    }
    DirListSort(s, list->listing, VarGet(s, "ZFLIST.LASTSORT"));
    // A recursive list comes out locked, and a lock already set stays.
    list->locked = list->locked || list->recursive;
    ShowFromTop(s, pf);
}

void PanelPcmdFlistRefresh(Session* s) {
    PanelFlist* pf = PanelFlistCurrent(s);
    if (!pf) return;
    FlistWindow* list = pf->list;
    // After a failed build the flags below and the pending locate stay untouched.
    if (PanelFlistBuild(s) != 0) return;
    list->repaintFrame = false;
    list->popupVerb.clear();
    list->changed = false;
    DirListSort(s, list->listing, VarGet(s, "ZFLIST.LASTSORT"));
    ShowFromTop(s, pf);
    std::string pending = VarGet(s, "ZFLIST.PEND.LOCATE");
    if (!pending.empty()) {
        // Emptied before the locate runs, so a later refresh does not repeat it. The locate comes
        // after the repaint because that puts the top index back to 0.
        VarSet(s, "ZFLIST.PEND.LOCATE", "");
        PcmdFlistLocate(s, pending);
    }
}

void PanelFileListCommandDispatch(Session* s, std::string_view verb, std::string_view ops,
                                  int number) {
    switch (number) {
        case kDown:
            return PanelPcmdFlistDown(s, ops);
        case kUp:
            return PanelPcmdFlistUp(s, ops);
        case kReset:
            return PanelPcmdFlistReset(s, ops);
        case kOpenWith:
            return PanelPcmdFlistOpenWith(s);
        case kShowToggle:
            return PanelPcmdFlistShowToggle(s);
        case kRefresh:
            return PanelPcmdFlistRefresh(s);
        default:
            return FileListCommandDispatch(s, verb, ops, number);
    }
}

void PanelFlistCommandsInstall(Session* s) {
    s->hooks.fileListDispatch = PanelFileListCommandDispatch;
}
