/*
 * Runs what Enter means on the file list panel: a primary command, a changed path or type field,
 * or the line commands typed on the entries. Line commands are moved from the panel fields into
 * the entries, checked as a whole and queued by kind in pf->pending, and run after the whole check
 * has passed. Copy and move hand the queue to a dialog, I, R, U and W start with one entry, and
 * the other kinds run entry by entry, deletes last. A service may end the list while it runs, so
 * Alive is asked again before the list is used further.
 */
#include "panel/flist_enter.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "core/files/dirlist.h"
#include "core/files/fileopen.h"
#include "core/files/flist.h"
#include "core/files/flist_commands.h"
#include "core/session/command.h"
#include "core/session/frame.h"
#include "core/session/frontend.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "core/session/winpos.h"
#include "panel/fieldedit.h"
#include "panel/fixedrows.h"
#include "panel/flist.h"
#include "panel/flist_commands.h"
#include "panel/flist_copy.h"
#include "panel/flist_verbs.h"
#include "panel/frames.h"
#include "panel/panel.h"
#include "panel/panelstate.h"
#include "panel/profile.h"
#include "panel/stand_ins.h"
#include "panel/tolmar.h"
#include "platform/os/files.h"

namespace {

// A letter's offset here is its kind number and its index into pf->pending, so the order has to
// agree with the PFK_ constants; C, at offset 3, must be PFK_C.
constexpr const char* kLetters = "BEVCDIMOPR?STUWX";  // the kinds' letters ('?': RESTORE)
constexpr const char* kKeep = "KeepInCurrentSession";

// The length is bounded by the array, so a text that fills it without a terminator is still read
// correctly.
std::string Lcmd(const DirEntry* e) {
    return std::string(e->lineCmd.data(), strnlen(e->lineCmd.data(), e->lineCmd.size()));
}

// The entry's line-command text, cut to what it holds.
void SetLcmd(DirEntry* e, std::string_view text) {
    // The whole array is cleared first, so a shorter command leaves no tail of the old one, and
    // the last byte stays zero as the terminator.
    e->lineCmd.fill('\0');
    std::memcpy(e->lineCmd.data(), text.data(), std::min(text.size(), e->lineCmd.size() - 1));
}

// The full verb is stored rather than a letter; its first letter still gives the kind. A setting
// other than E or V browses.
std::string OpenWithVerb(const FlistWindow* list) {
    switch (list->openWith) {
        case 'E':
            return "EDIT";
        case 'V':
            return "VIEW";
        default:
            return "BROWSE";
    }
}

// Looks for the list in the session's stack of open lists. Callers ask this after running a
// service, before they touch the list, its entries or its queues again.
bool Alive(Session* s, const PanelFlist* pf) {
    const auto& stack = s->views.flists;
    return pf && std::find(stack.begin(), stack.end(), pf->list) != stack.end();
}

// An entry that can take a command. Whether directories or files are switched off in the list is
// not looked at here, unlike in EachShown.
bool Shown(const DirEntry* e) {
    return !e->hidden && !e->isMarker;
}

// The entries the list shows, in order, as its top index counts them: directories (while shown)
// then files (while shown), marker rows included, hidden ones left out.
template <typename Fn>
void EachShown(const FlistWindow* list, Fn&& each) {
    if (!list->listing) return;
    // One count runs on from directories to files: with three unhidden directories the first file
    // has ordinal 3, or 0 when directories are switched off.
    int ordinal = 0;
    if (list->showDirs)
        for (DirEntry* e : list->listing->dirs)
            if (!e->hidden) each(e, ordinal++);
    if (list->showFiles)
        for (DirEntry* e : list->listing->files)
            if (!e->hidden) each(e, ordinal++);
}

// The top index that shows an entry on the first list row; -1 when it is not shown.
int ShownIndex(const FlistWindow* list, const DirEntry* target) {
    int at = -1;
    EachShown(list, [&](const DirEntry* e, int n) {
        if (e == target) at = n;
    });
    return at;
}

// Scrolls the list so that the shown entry at ordinal lies on one of its rows: left as it is when
// it does already, else the entry becomes the first row.
void ShowOrdinal(PanelFlist* pf, int at) {
    if (at < 0) return;
    // At least one row is assumed, so a list not yet laid out still scrolls. With topRow 10 and 5
    // rows, ordinals 10 to 14 leave the list alone and 15 becomes the new top.
    int rows = std::max(pf->listRows, 1);
    if (at < pf->list->topRow || at >= pf->list->topRow + rows) pf->list->topRow = at;
}

void ShowEntry(PanelFlist* pf, const DirEntry* e) {
    ShowOrdinal(pf, ShownIndex(pf->list, e));
}

// Only the verbs that PanelFlistRunEnMasse handles are known here, matched in upper case; another
// verb gives -1 and nothing runs for it.
int VerbKind(std::string_view verb) {
    struct Row {
        const char* verb;
        int kind;
    };
    static constexpr Row kRows[] = {
        {"BROWSE", PFK_B}, {"EDIT", PFK_E},   {"VIEW", PFK_V},          {"DELETE", PFK_D},
        {"OPEN", PFK_O},   {"PRINT", PFK_P},  {"RESTORE", PFK_RESTORE}, {"SELECT", PFK_S},
        {"TOUCH", PFK_T},  {"XCLUDE", PFK_X},
    };
    for (const Row& r : kRows)
        if (verb == r.verb) return r.kind;
    return -1;
}

void CursorToCommand(Session* s) {
    PanelCursorToCommandField(SessionGetPanel(s));
}

// Every entry of one list (directories or files) from index i with a line command: checked
// and queued, a block paired. The index to go on from; *failed on an error.
size_t PairAt(Session* s, PanelFlist* pf, std::vector<DirEntry*>& entries, size_t i, bool* failed) {
    DirEntry* e = entries[i];
    const std::string text = Lcmd(e);
    // Just the first letter decides (or the whole word RESTORE), so both B and BROWSE pass as
    // PFK_B.
    if (PanelFlistKindOf(text) < 0) {
        *failed = true;
        ShowMsg(s, "FLIST60", "'%s' is not a valid line command in File List.", text.c_str());
        ShowEntry(pf, e);
        // Returning the list's size ends the caller's walk on an error.
        return entries.size();
    }
    // A block starts with a doubled letter, as in DD; D or DELETE stands for its own entry alone.
    if (text.size() < 2 || text[1] != text[0] || text == "RESTORE") {
        PanelFlistPendingAdd(s, pf, e, text);
        return i + 1;
    }
    const std::string open = text.substr(0, 2);
    // The next shown entry that has a command must close the block. The search stays within this
    // one vector, so a block cannot begin among the directories and end among the files.
    size_t k = i + 1;
    while (k < entries.size() && (!Shown(entries[k]) || entries[k]->lineCmd[0] == '\0')) ++k;
    if (k >= entries.size()) {
        *failed = true;
        ShowMsg(s, "FLIST55",
                "Expected end for '%s' block, no more line commands found, can not continue.",
                open.c_str());
        ShowEntry(pf, e);
        return entries.size();
    }
    const std::string close = Lcmd(entries[k]);
    // Two letters are compared, so whatever follows them in either command plays no part.
    if (close.substr(0, 2) != open) {
        *failed = true;
        ShowMsg(s, "FLIST50",
                "Line command conflict, expected '%s', got '%s' instead, can not continue.",
                open.c_str(), close.c_str());
        ShowEntry(pf, entries[k]);
        return entries.size();
    }
    const std::string letter(1, text[0]);
    // With DD on entries 2 and 5, entries 2 to 5 each get a plain D and are queued, and the walk
    // goes on at 6. Hidden entries and markers in between are left out. The single letter replaces
    // DD so that later steps see an ordinary command.
    for (size_t j = i; j <= k; ++j) {
        if (!Shown(entries[j])) continue;
        SetLcmd(entries[j], letter);
        PanelFlistPendingAdd(s, pf, entries[j], letter);
    }
    return k + 1;
}

// The mouse selection's command copied into every selected entry, the selection cleared.
void SelectionTake(Session* s, PanelFlist* pf) {
    std::string command = AsciiUpper(pf->selectionCmd);
    // An empty command or S means opening with the list's own choice of browse, edit or view.
    if (command.empty() || command == "S") command = OpenWithVerb(pf->list);
    for (std::vector<DirEntry*>* l : {&pf->list->listing->dirs, &pf->list->listing->files})
        for (DirEntry* e : *l)
            if (e->selected && !e->isMarker) SetLcmd(e, command);
    // The flags are needed by the loop above, so the selection goes last.
    PanelFlistSelectionClear(s);
}

// The path and type fields: applied directly to the list (never as command text). True when the
// list was rebuilt and Enter ends.
bool PathAndTypeApply(Session* s, PanelFlist* pf) {
    Panel* p = SessionGetPanel(s);
    FlistWindow* list = pf->list;
    const char* firstPath = FlistFirstPath(list);
    const std::string first = firstPath ? firstPath : "";
    bool pathChanged = false, typeChanged = false;
    std::string folder;
    if (PanelObject* field = PanelFindObject(p, "FLISTPXBPATH")) {
        std::string value = PanelObjectGetValue(p, field);
        // A path longer than the field holds is shown cut: left as shown, it is no new path.
        const size_t holds = static_cast<size_t>(std::max(field->contentWidth, 0));
        // With a field of 10 characters, the path /data/projects/ shows as /data/proj; finding
        // just that text means nothing was typed. Blanks at the ends of the cut are trimmed before
        // comparing. Emptying value skips the path check below.
        if (first.size() > holds) {
            std::string cut = first.substr(0, holds);
            cut.erase(cut.find_last_not_of(' ') + 1);
            cut.erase(0, cut.find_first_not_of(' '));
            if (value == cut) value.clear();
        }
        if (!value.empty() && !list->paths.empty()) {
            // The slash is added before comparing, so /data typed over a current /data/ counts as
            // unchanged.
            folder = value.back() == '/' ? value : value + "/";
            // The path must be absolute and an existing folder. Otherwise the field gets the
            // current path back, without its closing slash unless it is the root, and pathChanged
            // stays false; a new type is still applied.
            if (value[0] != '/' || !OsIsDir(folder)) {
                std::string back = first;
                if (back.size() > 1 && back.back() == '/') back.pop_back();
                PanelObjectSetValue(p, field, back);
                PanelInvalidateRow(p, field->row);
                ShowMsg(s, "",
                        "The path you specified is not valid:\n\n%s\n\nRestoring last valid path.",
                        value.c_str());
            } else if (folder != first) {
                // Folder names are told apart by case here.
                pathChanged = true;
            }
        }
    }
    std::string mask;
    if (PanelObject* field = PanelFindObject(p, "FLISTPXBEXT")) {
        mask = PanelObjectGetValue(p, field);
        // An emptied field keeps the old mask, and a mask retyped in another case does not rebuild
        // the list.
        typeChanged = !mask.empty() && AsciiUpper(mask) != AsciiUpper(list->typeMask);
    }
    if (pathChanged) {
        // Only the first path is replaced; further paths of the list stay.
        list->paths[0] = folder;
        VarSet(s, "ZFLISTPXBPATH", folder);
        PathHistoryAdd(s, folder);
    }
    if (typeChanged) {
        list->typeMask = mask;
        VarSet(s, "ZFLISTPXBEXT", mask);
        TypeHistoryAdd(s, mask);
    }
    if (!pathChanged && !typeChanged) return false;
    // Path and type are both stored by now, so one refresh covers both.
    PanelPcmdFlistRefresh(s);
    CursorToCommand(s);
    return true;
}

// Step 10: a dialog kind (C, I, M, R, U, W) combined with others. True after FLIST15.
bool Concurrent(Session* s, PanelFlist* pf) {
    size_t total = 0;
    for (const auto& q : pf->pending) total += q.size();
    for (int kind : {PFK_C, PFK_I, PFK_M, PFK_R, PFK_U, PFK_W}) {
        const auto& q = pf->pending[static_cast<size_t>(kind)];
        if (q.empty()) continue;
        // The total exceeds this queue's size exactly when another kind is queued too: two C and
        // one B give 3 against 2, a refusal. U is also refused for more than one entry.
        bool refused = total > q.size() || (kind == PFK_U && q.size() > 1);
        // No other kind can be waiting when the totals agree, so the remaining kinds need no look.
        if (!refused) return false;
        ShowEntry(pf, q.front());
        ShowMsg(s, "FLIST15", "'%c' can not run concurrent with other line commands.",
                kLetters[kind]);
        return true;
    }
    return false;
}

// Excludes every queued X at once, so that a block over a whole list stays linear: each entry
// hidden, then one recount and the top index on the entry after the last one excluded (or the
// nearest before it).
void ExcludeAll(Session* s, PanelFlist* pf, std::vector<DirEntry*>& queue) {
    if (queue.empty()) return;
    for (DirEntry* e : queue) {
        e->hidden = true;
        // The hidden entries are kept in the order they were excluded.
        pf->excluded.push_back(e);
        SetLcmd(e, "");
    }
    const FlistWindow* list = pf->list;
    const DirEntry* last = queue.back();  // the queue is in the listing's order
    int before = -1, after = -1, ordinal = 0;
    bool passed = false;
    for (const std::vector<DirEntry*>* l : {&list->listing->dirs, &list->listing->files}) {
        const bool shownKind = l == &list->listing->dirs ? list->showDirs : list->showFiles;
        for (const DirEntry* e : *l) {
            // Tested before hidden entries are skipped, because the last excluded entry is itself
            // hidden by now and would otherwise be missed.
            if (e == last) passed = true;
            if (!shownKind || e->hidden) continue;
            // A marker takes up an ordinal but is not chosen as the row to scroll to.
            if (!e->isMarker) {
                if (!passed)
                    before = ordinal;
                else if (after < 0)
                    after = ordinal;
            }
            ++ordinal;
        }
    }
    // With A, B, C and D shown and B and C excluded, A has ordinal 0 and D ordinal 1, so D is
    // brought into view. When nothing is left the ordinal is 0.
    ShowOrdinal(pf, after >= 0 ? after : std::max(before, 0));
    FlistCountShown(s);
}

}  // namespace

int PanelFlistKindOf(std::string_view text) {
    // Tested before the letter lookup, which would take the word for an R.
    if (text == "RESTORE") return PFK_RESTORE;
    if (text.empty()) return -1;
    const char* at = std::strchr(kLetters, text[0]);
    // strchr also finds the string's terminator, and the question mark only holds RESTORE's place,
    // so neither may pass as a typed command.
    if (!at || text[0] == '?' || text[0] == '\0') return -1;
    return static_cast<int>(at - kLetters);
}

// Appends without checking for duplicates, so the queue keeps the order of the calls; text of no
// known kind is dropped silently.
void PanelFlistPendingAdd(Session*, PanelFlist* pf, DirEntry* e, std::string_view text) {
    int kind = PanelFlistKindOf(text);
    if (kind >= 0) pf->pending[static_cast<size_t>(kind)].push_back(e);
}

// Empties the queue only; the commands stored in the entries stay as they are.
void PanelFlistPendingDrop(Session*, PanelFlist* pf, int kind) {
    if (kind >= 0 && kind < kPanelFlistPendingKinds) pf->pending[static_cast<size_t>(kind)].clear();
}

// Checks and queues one entry, with its whole block if it opens one, and gives the entry to go on
// from. Null comes back at the end of the list as well as after an error, so the caller has to
// look at *failed.
DirEntry* PanelFlistBlockPair(Session* s, PanelFlist* pf, DirEntry* e, bool* failed) {
    if (!pf->list->listing || !e) return nullptr;
    auto& entries = e->isDir ? pf->list->listing->dirs : pf->list->listing->files;
    auto at = std::find(entries.begin(), entries.end(), e);
    if (at == entries.end()) return nullptr;
    size_t next = PairAt(s, pf, entries, static_cast<size_t>(at - entries.begin()), failed);
    return next < entries.size() ? entries[next] : nullptr;
}

// Reads just the rows now on the panel; entries scrolled out of view keep the command stored in
// them earlier.
void PanelFlistLcmdHarvest(Session* s, PanelFlist* pf) {
    Panel* p = SessionGetPanel(s);
    for (size_t n = 0; n < pf->rows.size(); ++n) {
        PanelObject* field = PanelFlistLcmdField(s, static_cast<int>(n));
        DirEntry* e = pf->rows[n];
        if (!field || !e || e->isMarker) continue;
        std::string value = AsciiUpper(PanelObjectGetValue(p, field));
        PanelObjectSetValue(p, field, "");
        if (value == "S") value = OpenWithVerb(pf->list);
        // An empty field is stored too, so blanking a command on the panel removes it from the
        // entry.
        SetLcmd(e, value);
    }
}

bool PanelFlistLineCmdTyped(Session* s) {
    PanelFlist* pf = PanelFlistCurrent(s);
    if (!pf || !pf->list->listing) return false;
    // A mouse selection counts as a typed command, since Enter acts on it in the same way.
    if (pf->list->listing->hasSelection) return true;
    Panel* p = SessionGetPanel(s);
    for (size_t n = 0; n < pf->rows.size(); ++n)
        if (PanelObject* field = PanelFlistLcmdField(s, static_cast<int>(n));
            field && !PanelObjectGetValue(p, field).empty())
            return true;
    return false;
}

void PanelFlistTypedOnRow(Session* s) {
    const DisplayFrame* top = DisplayFrameTop(s);
    PanelFlist* pf = PanelFlistCurrent(s);
    Panel* p = SessionGetPanel(s);
    // The selection is dropped only with the file list on top and the cursor on one of its rows;
    // typing elsewhere, such as in the command field, leaves it.
    if (!top || top->kind != "filelist" || !pf || !p || !pf->list->listing ||
        !pf->list->listing->hasSelection || PanelFlistListRowOf(s, p->cursorRow) < 0)
        return;
    PanelFlistSelectionClear(s);
    FlistPaint(s);
}

void PanelFlistPendingRun(Session* s, PanelFlist* pf, DirEntry* e) {
    // Copied out before the entry's command is cleared, because the dispatch below still needs it.
    const std::string text = Lcmd(e);
    switch (text.empty() ? ' ' : text[0]) {
        case 'I':
            e->action = DIRACT_INFO;
            break;
        case 'U':
            e->action = DIRACT_USERCMD;
            break;
        case 'W':
            e->action = DIRACT_WITH;
            break;
        default:
            break;
    }
    pf->actionsChanged = true;
    ShowEntry(pf, e);
    // Clearing the command marks the entry as done: it stays in its queue, and
    // PanelFlistLineCmdResume passes over it because its letter is gone.
    SetLcmd(e, "");
    PanelFileVerbDispatch(s, e->path + e->name, text);
}

int PanelFlistEntryRun(Session* s, PanelFlist* pf, DirEntry* e, std::string_view text) {
    FlistWindow* list = pf->list;
    char letter = text.empty() ? ' ' : text[0];
    if (text == "RESTORE") letter = 'R';
    // S is resolved to the list's own open letter, so the tests below treat it like B, E or V.
    if (letter == 'S') letter = list->openWith;
    if (letter == 'X' && text != "RESTORE") {
        std::vector<DirEntry*> one{e};
        ExcludeAll(s, pf, one);
        return 0;
    }
    if (!list->listing) return 0;
    const std::string path = e->path + e->name;
    const bool opens = letter == 'B' || letter == 'E' || letter == 'V';
    // Opening a directory creates a new list on it with the same type mask instead of going
    // through the verb dispatch.
    if (e->isDir && opens && text != "RESTORE") {
        pf->actionsChanged = true;
        ShowEntry(pf, e);
        PanelFlistCreate(s, path, list->typeMask);
        return 0;
    }
    if (letter == 'P' && e->isDir) {
        ShowMsg(s, "FLIST65", "Print not allowed on directory.");
        return -1;
    }
    // With this option a file opens in a new instance, so the list remains on view. The current
    // window's place is written before that instance is started.
    if (!e->isDir && opens && VarGet(s, "ZFLOPTION.KEEPVISIBLE") == "TRUE") {
        VarSet(s, "ZEDIT.NEWEDITS", "NewSessionCascade");
        SavedWindowWrite(s, "current", TolmarWindowPlace(s));
        int rc = s->edit.newInstance ? s->edit.newInstance(s, path, letter) : 1;
        // Result 1, also used when there is no newInstance hook, falls back to opening the file
        // here; another nonzero result is a failure.
        if (rc == 1) rc = FileOpenInEditor(s, path, letter);
        return rc == 0 ? 0 : -1;
    }
    std::string verb(text);
    // A word such as EDIT is passed on whole, while S or SELECT with openWith E becomes E.
    if (text.size() == 1 || (letter != text[0])) verb.assign(1, letter);
    if (text == "RESTORE") verb = "RESTORE";
    return PanelFileVerbDispatch(s, path, verb);
}

int PanelFlistRunEnMasse(Session* s, PanelFlist* pf, std::string_view verb) {
    const int kind = VerbKind(verb);
    if (kind < 0) return 0;
    auto& queue = pf->pending[static_cast<size_t>(kind)];
    if (queue.empty()) return 0;
    if (kind == PFK_X) {
        ExcludeAll(s, pf, queue);
        return 0;
    }
    if (kind == PFK_D) {
        // The list is scrolled back when the first entry to delete lies above the top row, and
        // painted at once so it is seen there.
        int at = ShownIndex(pf->list, queue.front());
        if (at >= 0 && at < pf->list->topRow) {
            pf->list->topRow = at;
            FlistPaint(s);
        }
    }
    if (kind == PFK_O) queue.front()->action = DIRACT_OPEN;
    if (kind == PFK_P) queue.front()->action = DIRACT_PRINT;
    if (kind == PFK_T) queue.front()->action = DIRACT_TOUCH;
    const bool opens = kind == PFK_B || kind == PFK_E || kind == PFK_V || kind == PFK_S;
    std::string saved;
    bool coerced = false;
    // Several files opened in one go need NewEdits set to keep them in this session; a single one
    // follows the user's setting. The message explaining it is shown once per panel state.
    if (opens && queue.size() > 1) {
        saved = VarGet(s, "ZEDIT.NEWEDITS");
        if (saved != kKeep) {
            coerced = true;
            VarSet(s, "ZEDIT.NEWEDITS", kKeep);
            PanelState* st = PanelStateGet(s);
            if (!st->flistNewEditsShown) {
                st->flistNewEditsShown = true;
                ShowMsg(s, "FLIST47",
                        "When edits are launched en masse via File List,\nedit option 'NewEdits' "
                        "is coerced to:\n\n        KeepInCurrentSession\n\nWhen edits are "
                        "launched one by one,\ncurrent setting for edit option 'NewEdits' is "
                        "followed:\n\n        %s",
                        saved.c_str());
            }
        }
    }
    int rc = 0;
    // A copy: a service may open a nested list or a task, never this queue's entries' list.
    const std::vector<DirEntry*> run = queue;
    for (DirEntry* e : run) {
        std::string text = Lcmd(e);
        if (text.empty()) text = kind == PFK_RESTORE ? "RESTORE" : std::string(1, kLetters[kind]);
        char letter = text == "RESTORE" ? 'R' : text[0];
        if (letter == 'S') letter = pf->list->openWith;
        // For an opened directory PanelFlistEntryRun has already scrolled to the entry and noted
        // the change, so this is not repeated after the call.
        const bool dirOpened =
            e->isDir && (letter == 'B' || letter == 'E' || letter == 'V') && text != "RESTORE";
        rc = PanelFlistEntryRun(s, pf, e, text);
        if (!Alive(s, pf)) break;  // the service ended the list itself
        if (kind != PFK_D && !dirOpened && rc == 0) {
            pf->actionsChanged = true;
            ShowEntry(pf, e);
        }
        if (rc == 0) {
            SetLcmd(e, "");
            continue;
        }
        // The failed entry keeps the first letter of its command, and the ones after it keep
        // theirs, so what did not run is still visible. RESTORE is not kept.
        SetLcmd(e, text == "RESTORE" ? "" : text.substr(0, 1));
        break;
    }
    // The loop is left by break, not by return, so the saved setting comes back after a failure or
    // an ended list too.
    if (coerced) VarSet(s, "ZEDIT.NEWEDITS", saved);
    return rc;
}

void PanelFlistLineCmdResume(Session* s, char letter) {
    PanelFlist* pf = PanelFlistCurrent(s);
    if (!pf) {
        PanelDisplayFramePop(s);
        return;
    }
    int kind = PanelFlistKindOf(std::string(1, letter));
    if (kind != PFK_I && kind != PFK_R) return;
    auto& queue = pf->pending[static_cast<size_t>(kind)];
    // Runs the first queued entry that still has exactly this letter. When none is left the queue
    // is emptied and the frame popped.
    for (DirEntry* e : queue)
        if (Lcmd(e) == std::string(1, letter)) {
            PanelFlistPendingRun(s, pf, e);
            return;
        }
    queue.clear();
    PanelDisplayFramePop(s);
}

std::string PanelFlistSortCommand(Session*, PanelFlist* pf, std::string_view text) {
    for (const char* label : {"Name", "Size", "Date", "Attr", "Action", "Path"}) {
        // Only the exact column label is turned into a sort. Size on a list already sorted by SIZE
        // ascending gives SORT SIZE DESCENDING, otherwise SORT SIZE ASCENDING; other text passes
        // unchanged.
        if (text != label) continue;
        const std::string field = AsciiUpper(label);
        const DirListRoot* root = pf ? pf->list->listing : nullptr;
        bool turn = root && root->sortField == field && root->sortOrder == 'A';
        return "SORT " + field + (turn ? " DESCENDING" : " ASCENDING");
    }
    return std::string(text);
}

void PanelFlistEnter(Session* s) {
    Panel* p = SessionGetPanel(s);
    if (!p) return;
    std::string text = PanelGetCommandField(p);
    // A leading & is stripped from the command to run and leaves the command field as typed;
    // without it the field is cleared.
    if (!text.empty() && text[0] == '&')
        text.erase(0, 1);
    else
        PanelSetCommandField(p, "");
    if (text == "..")
        text = "PARENT";
    else if (text == "s" || text == "S")
        text = "SELECT";
    else if (text.size() > 2 && (text[0] == 's' || text[0] == 'S') && text[1] == ' ')
        text = "SELECT " + text.substr(2);
    PanelFlist* pf = PanelFlistCurrent(s);
    if (!pf) return;
    PanelShowShortMsg(p, "");
    // A primary command ends this Enter: path, type and line commands are not read.
    if (!text.empty()) {
        CursorToCommand(s);
        PrimaryCommandRun(s, PanelFlistSortCommand(s, pf, text));
        return;
    }
    if (PathAndTypeApply(s, pf)) return;
    FlistWindow* list = pf->list;
    if (!list->listing) return;
    // With a selection the line command fields are not harvested, so its one command takes the
    // place of what the rows show.
    if (list->listing->hasSelection)
        SelectionTake(s, pf);
    else
        PanelFlistLcmdHarvest(s, pf);

    for (auto& q : pf->pending) q.clear();
    bool failed = false;
    for (std::vector<DirEntry*>* l : {&list->listing->dirs, &list->listing->files}) {
        // Nothing runs in this pass, so an error in the last entry still stops all of them. PairAt
        // returns the index after a block, so its closing command is not read as a new opening.
        for (size_t i = 0; i < l->size() && !failed;) {
            DirEntry* e = (*l)[i];
            if (!Shown(e) || e->lineCmd[0] == '\0') {
                ++i;
                continue;
            }
            i = PairAt(s, pf, *l, i, &failed);
        }
        if (failed) break;
    }
    if (!failed) failed = Concurrent(s, pf);
    auto has = [&](int kind) { return !pf->pending[static_cast<size_t>(kind)].empty(); };
    if (!failed) {
        if (has(PFK_C) || has(PFK_M)) {
            DirEntry* first = pf->pending[has(PFK_C) ? PFK_C : PFK_M].front();
            ShowEntry(pf, first);
            // The dialog's completion runs the queue; nothing else runs with it.
            if (PanelFlistCopyStart(s, pf, has(PFK_C) ? 'C' : 'M') == 0) return;
            failed = true;
        } else {
            for (int kind : {PFK_I, PFK_R, PFK_U, PFK_W})
                if (has(kind)) {
                    PanelFlistPendingRun(s, pf, pf->pending[static_cast<size_t>(kind)].front());
                    break;
                }
        }
    }
    if (!failed && Alive(s, pf)) {
        // The order is fixed whatever the order of typing, and the first failure stops the verbs
        // after it.
        for (const char* verb :
             {"RESTORE", "OPEN", "PRINT", "TOUCH", "XCLUDE", "BROWSE", "EDIT", "VIEW", "SELECT"}) {
            if (PanelFlistRunEnMasse(s, pf, verb) != 0) failed = true;
            if (!Alive(s, pf)) return;
            CursorToCommand(s);
            if (failed) break;
        }
    }
    if (!Alive(s, pf)) return;
    for (int kind : {PFK_B, PFK_E, PFK_V, PFK_O, PFK_P, PFK_S, PFK_T, PFK_U, PFK_W, PFK_X})
        PanelFlistPendingDrop(s, pf, kind);
    if (failed) {
        if (FlistCurrent(s) == list) FlistPaint(s);
        return;
    }
    // Deletes come after all other verbs have succeeded; a failure above returns first and deletes
    // nothing.
    if (has(PFK_D)) {
        PanelFlistRunEnMasse(s, pf, "DELETE");
        if (!Alive(s, pf)) return;
        PanelFlistPendingDrop(s, pf, PFK_D);
        if (FlistCurrent(s) == list) FlistPaint(s);
        return;
    }
    const DisplayFrame* top = DisplayFrameTop(s);
    // A service may have put another frame or list on top; then this list is not painted over it.
    if (top && top->kind == "filelist" && FlistCurrent(s) == list) {
        PanelFlistActionsUpdate(s);
        FlistPaint(s);
    }
}

// The action column is brought up to date before painting, and the cursor returns to the command
// field; the list and flag passed in are not used.
void PanelFlistShowAgain(Session* s, FlistWindow*, bool) {
    PanelFlistActionsUpdate(s);
    PanelFlistPaint(s);
    CursorToCommand(s);
}

void PanelFlistEnterHooksFill(FrontendHooks* hooks) {
    hooks->flistShow = PanelFlistShowAgain;
}

void PanelFlistEnterInstall(Session* s) {
    PanelCalls& calls = PanelStateGet(s)->calls;
    calls.flistEnter = PanelFlistEnter;
    calls.flistLineCmdTyped = PanelFlistLineCmdTyped;
}
