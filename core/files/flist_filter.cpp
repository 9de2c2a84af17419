/*
 * Narrows a file list and widens it again by flagging entries as hidden instead of taking them
 * out. A push raises list->filterLevel, hides the directories and zeroes the hit counts; the
 * caller then hides files through FlistFilterHide, which stamps them with the current level, and
 * finishes with FlistNarrowedShow. A pop unhides just the entries bearing the top level's stamp
 * and puts the saved lock state back. ANYWHERE works differently: it frees the entries that do not
 * match, so no pop can bring them back.
 */
#include "core/files/flist_filter.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/files/dirlist.h"
#include "core/files/flist.h"
#include "core/files/flist_commands.h"
#include "core/session/cmdtables.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "core/session/views.h"

std::vector<DirEntry*> FlistShownFiles(FlistWindow* list) {
    std::vector<DirEntry*> out;
    // A list showing no files has none to work on, whatever its listing holds.
    if (!list || !list->listing || !list->showFiles) return out;
    for (DirEntry* e : list->listing->files)
        if (!e->hidden && !e->isMarker) out.push_back(e);
    return out;
}

void FlistFindTextSet(Session* s, FlistWindow* list, std::string_view text) {
    list->findText = std::string(text);
    if (SessionIsTolmar(s)) VarSet(s, "ZFLIST.APPENDTITLE", text);
}

int FlistFilterPush(Session* s, FlistWindow* list) {
    // Level 0 is the list before any narrowing, so the usable levels run from 1 to
    // kFlistFilterLevels - 1. The test comes before the first change, so a refused push leaves the
    // list as it was.
    if (list->filterLevel + 1 >= kFlistFilterLevels) {
        ShowMsg(s, "FLISTFILTER5",
                "File List already narrowed %d times; press END to widen it before another "
                "FIND or CHANGE.",
                list->filterLevel);
        return -1;
    }
    // Raised first, because the lock state is saved under the new level and FlistFilterHide stamps
    // the directories with it.
    ++list->filterLevel;
    list->savedLocked[list->filterLevel] = list->locked;
    FlistFindTextSet(s, list, "");
    if (DirListRoot* root = list->listing) {
        // Directories hidden by a lower level are passed over and keep their older stamp;
        // restamped, they would reappear one pop too early.
        for (DirEntry* e : root->dirs)
            if (!e->hidden && !e->isMarker) FlistFilterHide(list, e);
        for (DirEntry* e : root->files) e->hitCount = 0;
    }
    list->dirsShown = 0;
    return 0;
}

void FlistFilterHide(FlistWindow* list, DirEntry* entry) {
    entry->hidden = true;
    entry->filterLevel = list->filterLevel;
}

void FlistFilterPop(Session* s) {
    FlistWindow* list = FlistCurrent(s);
    if (!list || list->filterLevel < 1) return;
    FlistFindTextSet(s, list, "");
    // With level 2 on top, an entry stamped 2 is shown again, while one stamped 1 stays hidden
    // until the next pop.
    if (DirListRoot* root = list->listing)
        for (std::vector<DirEntry*>* entries : {&root->dirs, &root->files})
            for (DirEntry* e : *entries)
                if (e->hidden && e->filterLevel == list->filterLevel) {
                    e->hidden = false;
                    e->filterLevel = 0;
                }
    // Read before the level drops, since the push stored it under this level's index.
    list->locked = list->savedLocked[list->filterLevel];
    --list->filterLevel;
    FlistCountShown(s);
    FlistRelayout(s);
    FlistPaint(s);
}

void FlistNameColFit(Session* s, FlistWindow* list) {
    int widest = 0;
    for (const DirEntry* e : FlistShownFiles(list))
        widest = std::max(widest, static_cast<int>(e->name.size()));
    if (widest != list->nameColWidth) {
        list->nameColWidth = widest;
        FlistRelayout(s);
    }
}

void FlistNarrowedShow(Session* s, FlistWindow* list) {
    FlistCountShown(s);
    FlistNameColFit(s, list);
    list->locked = true;
    list->topRow = 0;
    FlistScrollBarUpdate(s);
    FlistPaint(s);
    FlistFocusCommand(s);
}

void PcmdFlistAnywhere(Session* s, std::string_view ops) {
    FlistWindow* list = FlistCurrent(s);
    if (!list) return;
    while (!ops.empty() && ops.front() == ' ') ops.remove_prefix(1);
    if (ops.empty()) {
        ShowMsg(s, SessionIsTolmar(s) ? "PCMDFLST05" : "PCMDFLIST15",
                "ANYWHERE command requires one parameter:\n\nP1 = file-name-segment");
        return;
    }
    std::string_view segment = ops;
    // For 'ab' the closing quote is at 3, so substr(1, 2) gives ab; without a closing quote the
    // rest of the text is taken.
    if (ops[0] == '\'' || ops[0] == '"') {
        size_t end = ops.find(ops[0], 1);
        segment = ops.substr(1, end == std::string_view::npos ? end : end - 1);
    }
    const std::string wanted = AsciiUpper(segment);
    int kept = 0;
    if (DirListRoot* root = list->listing) {
        // Collected first and removed after the walk, so that root->files is not altered while it
        // is being iterated.
        std::vector<DirEntry*> drop;
        for (DirEntry* e : root->files) {
            if (e->hidden || e->isMarker) continue;
            // Both sides are in uppercase, so the match ignores case: report.txt is searched as
            // REPORT. and a.b.txt as A.B.
            std::string name = AsciiUpper(e->name);
            size_t dot = name.rfind('.');
            // The extension is not searched; its dot is.
            if (dot != std::string::npos) name.resize(dot + 1);
            if (name.find(wanted) != std::string::npos)
                ++kept;
            else
                drop.push_back(e);
        }
        for (DirEntry* e : drop) {
            // The line-command queue must not keep a pointer to a freed entry.
            list->pending.erase(std::remove(list->pending.begin(), list->pending.end(), e),
                                list->pending.end());
            DirEntryRemove(e);
            DirEntryFree(e);
        }
    }
    if (kept) {
        FlistNarrowedShow(s, list);
        return;
    }
    PcmdFlistRefresh(s);
    ShowMsg(s, "", "No files found with '%.*s' anywhere in the file name.",
            static_cast<int>(ops.size()), ops.data());
}
