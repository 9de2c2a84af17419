/*
 * Opens, fills, counts, paints and closes the session's current file list window, and answers
 * questions about its entries. Opening pushes the window first, because the later steps find it
 * through FlistCurrent; then options and paths are stored, the folders are scanned, and sorting,
 * layout, counting and painting follow. The window's paths end in '/', which the path comparisons
 * rely on. Once the window is pushed, a failed opening has to leave through FlistEnd, so that the
 * window and its display frame go together. Painting, layout and focus are handed to functions of
 * the front end, where it has them.
 */
#include "core/files/flist.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "core/files/dirlist.h"
#include "core/files/dirsort.h"
#include "core/files/flist_filter.h"
#include "core/session/cmdtables.h"
#include "core/session/command.h"
#include "core/session/frame.h"
#include "core/session/frontend.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/files.h"

namespace {

std::string WithSlash(std::string_view path) {
    std::string p(path);
    // A slash is added only where it is missing, so "/a" and "/a/" are stored alike and
    // FlistPathBelongs can compare folders as plain text.
    if (p.empty() || p.back() != '/') p += '/';
    return p;
}

bool OptionTrue(Session* s, std::string_view lumira, std::string_view tolmar) {
    return FlistOption(s, lumira, tolmar) == "TRUE";
}

// A mask text's items, split at ';' and blanks; none stands for "*.*".
std::vector<std::string> MaskItems(std::string_view mask) {
    std::vector<std::string> items;
    size_t i = 0;
    while (i < mask.size()) {
        while (i < mask.size() && (mask[i] == ';' || mask[i] == ' ')) ++i;
        size_t j = i;
        while (j < mask.size() && mask[j] != ';' && mask[j] != ' ') ++j;
        // Neighbouring or trailing separators leave i and j equal and add no item: "*.c; *.h;"
        // gives two.
        if (j > i) items.emplace_back(mask.substr(i, j - i));
        i = j;
    }
    if (items.empty()) items.emplace_back("*.*");
    return items;
}

// "MustBeOn" keeps only entries with the attribute, "MustBeOff" only those without.
bool AttrPasses(Session* s, const char* lumira, const char* tolmar, bool value) {
    std::string rule = FlistOption(s, lumira, tolmar);
    if (rule == "MustBeOn") return value;
    if (rule == "MustBeOff") return !value;
    // Other option texts mean that the attribute does not matter.
    return true;
}

void FilterByAttributes(Session* s, DirListRoot* root) {
    for (std::vector<DirEntry*>* list : {&root->dirs, &root->files}) {
        // The loop walks a copy, so that taking entries out of the real list cannot upset it.
        std::vector<DirEntry*> copy = *list;
        for (DirEntry* e : copy) {
            if (e->isMarker) continue;
            bool keep = AttrPasses(s, "ZOPEN.ATTR.ARCHIVE", "ZFLOPTION.ATTR.ARCHIVE", e->attrA) &&
                        AttrPasses(s, "ZOPEN.ATTR.READONLY", "ZFLOPTION.ATTR.READONLY", e->attrR) &&
                        AttrPasses(s, "ZOPEN.ATTR.SYSTEM", "ZFLOPTION.ATTR.SYSTEM", e->attrS) &&
                        AttrPasses(s, "ZOPEN.ATTR.HIDDEN", "ZFLOPTION.ATTR.HIDDEN", e->attrH);
            if (!keep) {
                // Taken out before it is freed, or the listing would keep a pointer to freed
                // memory.
                DirEntryRemove(e);
                DirEntryFree(e);
            }
        }
    }
}

// Adds to the listing; false when a recursive scan was cancelled (it said so).
bool Scan(Session* s, FlistWindow* list, std::string_view folder, std::string_view fileMask,
          std::string_view dirMask, bool wantDirs, bool recursive) {
    // The listing so far goes in and the result replaces it, so repeated calls build up one
    // listing. A call gathers either folders or files, not both, and only a folder scan descends;
    // files below the top are found by scanning each folder separately.
    list->listing = DirList(s, list->listing, folder, fileMask, dirMask, wantDirs, !wantDirs,
                            wantDirs && recursive);
    return !list->listing->cancelled;
}

// Folders are gathered before files because a recursive list uses the folders found to know where
// to look for files. That is why they are scanned for a recursive list even when folders are not
// shown. On -1 a partly filled listing may remain, which the caller has to free.
int BuildListing(Session* s, FlistWindow* list) {
    for (const std::string& p : list->paths) {
        if (!list->recursive) break;
        // The stored paths end in '/', so the root is exactly this one character.
        if (p == "/") {
            ShowMsg(s, "FILELISTVEK10",
                    "Not allowed to specify recursive File List for root directory.");
            return -1;
        }
    }
    if (list->recursive && list->typeMask.find(';') != std::string::npos) {
        ShowMsg(s, "FILELISTVEK12",
                "Not allowed to specify recursive File List with compound file type.");
        return -1;
    }
    if (list->showDirs || list->recursive) {
        std::vector<std::string> dirItems =
            MaskItems(FlistOption(s, "ZOPEN.DIRMASK", "ZFLOPTION.DIRMASK"));
        for (const std::string& p : list->paths)
            for (const std::string& item : dirItems)
                if (!Scan(s, list, p, "", item, true, list->recursive)) return -1;
    }
    if (list->showFiles) {
        std::vector<std::string> items = MaskItems(list->typeMask);
        for (const std::string& p : list->paths) {
            if (!list->recursive) {
                for (const std::string& item : items)
                    if (!Scan(s, list, p, item, "", false, false)) return -1;
                continue;
            }
            if (!Scan(s, list, p, list->typeMask, "", false, false)) return -1;
        }
        if (list->recursive && list->listing) {
            // The folders found, each with every item; a link to a folder is not entered.
            std::vector<std::string> folders;
            // The paths are copied out first because the file scans below add to and reassign the
            // same listing. The added '/' puts them in the form of the window's own paths.
            for (const DirEntry* d : list->listing->dirs)
                if (!d->isMarker && !d->isLink) folders.push_back(d->path + d->name + "/");
            for (const std::string& f : folders)
                for (const std::string& item : items)
                    if (!Scan(s, list, f, item, "", false, false)) return -1;
        }
    }
    return 0;
}

std::string LastComponent(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    // "/a/b/" gives "b". The loop above stops at one character, so "/" stays as it is and gives an
    // empty name.
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Folder (with its '/') and name of a full path.
void SplitPath(std::string_view full, std::string* folder, std::string* name) {
    // "/a/b.txt" splits into "/a/" and "b.txt". A folder has to come without a final slash, or its
    // name would be empty.
    size_t slash = full.rfind('/');
    if (slash == std::string_view::npos) {
        folder->clear();
        name->assign(full);
        return;
    }
    folder->assign(full.substr(0, slash + 1));
    name->assign(full.substr(slash + 1));
}

}  // namespace

std::string FlistOption(Session* s, std::string_view lumira, std::string_view tolmar) {
    return VarGet(s, SessionIsTolmar(s) ? tolmar : lumira);
}

void FlistNameColMaxSet(FlistWindow* list) {
    // With 80 columns the limit is 70; from 22 columns down it stays at 12.
    list->nameColMax = std::max(12, list->columns - 10);
}

int FlistOpen(Session* s, std::string_view folder, std::string_view mask) {
    FlistWindow* list = new FlistWindow();
    list->columns = s->edit.columns > 0 ? s->edit.columns : 80;
    list->rowsShown = std::min(kFlistRowsMax, s->edit.rows > 0 ? s->edit.rows : 20);
    FlistNameColMaxSet(list);
    DisplayFramePush(s, "filelist", "FLIST");
    FlistPush(s, list);
    std::string openWith = FlistOption(s, "ZOPEN.OPENWITH", "ZFLOPTION.OPENWITH");
    // Only the first letter counts, in either case: "edit" gives 'E'. Without a setting, browse is
    // used.
    list->openWith = openWith.empty() ? 'B' : static_cast<char>(std::toupper(openWith[0]));
    list->showSize = OptionTrue(s, "ZOPEN.SHOW.FIELD.SIZE", "ZFLOPTION.SHOW.FIELD.SIZE");
    list->showDate = OptionTrue(s, "ZOPEN.SHOW.FIELD.DATE", "ZFLOPTION.SHOW.FIELD.DATE");
    list->showAttr = OptionTrue(s, "ZOPEN.SHOW.FIELD.ATTR", "ZFLOPTION.SHOW.FIELD.ATTR");
    list->showAction = OptionTrue(s, "ZOPEN.SHOW.FIELD.ACTION", "ZFLOPTION.SHOW.FIELD.ACTION");
    // This word in place of a folder means that the paths are in ZMULT.PATH.1 and up, with their
    // number in ZMULT.PATH.0. Text there that is not a number counts as 0.
    if (folder == "ZMULTILIST") {
        VarSet(s, "ZFLISTPATH", "");
        long n = std::strtol(VarGet(s, "ZMULT.PATH.0").c_str(), nullptr, 10);
        for (long i = 1; i <= n; ++i) {
            std::string p = VarGet(s, "ZMULT.PATH." + std::to_string(i));
            if (!OsIsDir(p)) {
                ShowMsg(s, "FILELIST7", "Directory does not exist:\n\n%s", p.c_str());
                // Undoes the pushes of the window and its frame; list must not be used after this.
                FlistEnd(s);
                return -1;
            }
            list->paths.push_back(WithSlash(p));
            list->pathLenMax = std::max(list->pathLenMax, static_cast<int>(p.size()));
        }
    } else {
        std::string p(folder);
        if (!OsIsDir(p)) {
            ShowMsg(s, "FILELIST9", "Directory does not exist:\n\n%s", p.c_str());
            FlistEnd(s);
            return -1;
        }
        VarSet(s, "ZFLISTPATH", p);
        list->paths.push_back(WithSlash(p));
        list->isRecycleFolder = LastComponent(p) == "$DeletedFiles";
    }
    list->recursive = OptionTrue(s, "ZOPEN.RECURS", "ZFLOPTION.RECURS");
    // A recursive list is left out here because FlistBuild sets its width once the longest path
    // found is known.
    if (!list->recursive && list->paths.size() == 1)
        list->pathColWidth = 1 + std::max(6, std::min(list->pathLenMax, list->nameColMax / 2));
    list->typeMask.assign(mask.empty() ? std::string_view("*.*") : mask);
    list->showDirs = OptionTrue(s, "ZOPEN.SHOW.DIRS", "ZFLOPTION.SHOW.DIRS");
    list->showFiles = OptionTrue(s, "ZOPEN.SHOW.FILES", "ZFLOPTION.SHOW.FILES");
    if (FlistBuild(s) != 0) {
        FlistEnd(s);
        return -1;
    }
    DirListSort(s, list->listing, VarGet(s, "ZFLIST.LASTSORT"));
    FlistRelayout(s);
    FlistCountShown(s);
    FlistFocusCommand(s);
    list->locked = list->recursive;
    FlistPaint(s);
    std::string queued = VarGet(s, "ZOPEN.QUEUECMD");
    if (!queued.empty()) {
        // Cleared before the command runs, so that a command which opens another list does not
        // start the same command again.
        VarSet(s, "ZOPEN.QUEUECMD", "");
        PrimaryCommandRun(s, queued);
    }
    return 0;
}

int FlistBuild(Session* s) {
    FlistWindow* list = FlistCurrent(s);
    if (!list) return -1;
    list->markersAdded = false;
    // A line-command run that caused this rebuild may still hold entries of the old listing.
    if (list->listing) list->detached.push_back(list->listing);
    // With no listing to add to, the first scan starts a fresh one; otherwise the old entries
    // would appear twice.
    list->listing = nullptr;
    if (BuildListing(s, list) != 0) {
        // A cancelled scan can leave a partial listing, which is dropped here. The window then has
        // no listing, so code using it must test for null.
        DirListFree(list->listing);
        list->listing = nullptr;
        return -1;
    }
    // There is no listing at all if the options show neither folders nor files and the list is not
    // recursive.
    if (DirListRoot* root = list->listing) {
        FilterByAttributes(s, root);
        if (list->paths.size() > 1) root->multiPath = true;
        if (list->recursive) {
            int longest = 0;
            for (const std::vector<DirEntry*>* l : {&root->dirs, &root->files})
                for (const DirEntry* e : *l)
                    if (!e->hidden && !e->isMarker)
                        longest = std::max(longest, static_cast<int>(e->path.size()));
            list->pathLenMax = longest;
            // The path column takes at most half the name limit and at least 6: with a limit of
            // 70, a longest path of 50 gives 35 and one of 4 gives 6.
            list->pathColWidth = std::max(6, std::min(longest, list->nameColMax / 2));
        }
    }
    FlistNameColMaxSet(list);
    return 0;
}

void FlistEnd(Session* s) {
    FlistWindow* list = FlistCurrent(s);
    if (!list) return;
    // With a filter active, ending goes back one filter level and the window stays open. A caller
    // that wants it closed has to reach level 0 first.
    if (list->filterLevel > 0) {
        FlistFilterPop(s);
        return;
    }
    // Taken off the session before it is released, so that it is no longer the current window when
    // its memory goes.
    FlistPop(s);
    FlistRelease(s, list);
    DisplayFramePop(s);
}

void FlistFree(Session*, FlistWindow* list) {
    if (!list) return;
    DirListFree(list->listing);
    // Each rebuild sets its predecessor aside here instead of freeing it, so these listings have
    // to go with the window.
    for (DirListRoot* r : list->detached) DirListFree(r);
    delete list;
}

void FlistCountShown(Session* s) {
    FlistWindow* list = FlistCurrent(s);
    if (!list) return;
    list->dirsShown = list->filesShown = 0;
    list->bytesShown = 0;
    if (DirListRoot* root = list->listing) {
        if (list->showDirs)
            for (const DirEntry* e : root->dirs)
                if (!e->hidden && !e->isMarker) ++list->dirsShown;
        if (list->showFiles)
            for (const DirEntry* e : root->files)
                if (!e->hidden && !e->isMarker) {
                    ++list->filesShown;
                    list->bytesShown += e->size;
                }
    }
    int shown = list->dirsShown + list->filesShown;
    // There is one row more than there are entries: 3 folders and 4 files give 8 rows. An empty
    // list has 0, not 1.
    list->rowCount = shown ? shown + 1 : 0;
}

void FlistPaint(Session* s) {
    FlistWindow* list = FlistCurrent(s);
    // The front end may have no such function; then, as without a list, nothing is painted and
    // nothing fails.
    if (auto f = Frontend(s).flistPaint; list && f) f(s, list);
}

void FlistScrollBarUpdate(Session* s) {
    FlistWindow* list = FlistCurrent(s);
    if (auto f = Frontend(s).flistScrollBar; list && f) f(s, list);
}

void FlistRelayout(Session* s) {
    FlistWindow* list = FlistCurrent(s);
    if (!list) return;
    // The upper bound is raised to 12 as well because std::clamp is undefined when its upper limit
    // is below its lower one. With a limit of 70, a width of 90 becomes 70 and one of 5 becomes
    // 12.
    list->nameColWidth = std::clamp(list->nameColWidth, 12, std::max(12, list->nameColMax));
    if (auto f = Frontend(s).flistRelayout) f(s, list);
}

void FlistFocusCommand(Session* s) {
    FlistWindow* list = FlistCurrent(s);
    if (auto f = Frontend(s).flistFocus; list && f) f(s, list);
}

void FlistMarkersRemove(Session* s) {
    FlistWindow* list = FlistCurrent(s);
    if (!list) return;
    list->markersAdded = false;
    if (!list->listing) return;
    for (std::vector<DirEntry*>* l : {&list->listing->dirs, &list->listing->files}) {
        std::vector<DirEntry*> markers;
        // Markers are collected first and removed in a second loop, so the list is not changed
        // while it is being walked.
        for (DirEntry* e : *l)
            if (e->isMarker) markers.push_back(e);
        for (DirEntry* e : markers) {
            DirEntryRemove(e);
            DirEntryFree(e);
        }
    }
}

DirEntry* FlistEntryFind(Session* s, std::string_view fullPath) {
    FlistWindow* list = FlistCurrent(s);
    if (!list || !list->listing) return nullptr;
    std::string folder, name;
    SplitPath(fullPath, &folder, &name);
    // Linux names are case-sensitive: a.txt and A.TXT are two files, so the match is exact.
    auto find = [&](const std::vector<DirEntry*>& l) -> DirEntry* {
        // Hidden entries are passed over, so a file that is in the listing but hidden counts as
        // not found.
        for (DirEntry* e : l)
            if (!e->hidden && !e->isMarker && e->name == name && e->path == folder) return e;
        return nullptr;
    };
    // Folders are searched only while the option shows them, and before the files.
    if (OptionTrue(s, "ZOPEN.SHOW.DIRS", "ZFLOPTION.SHOW.DIRS"))
        if (DirEntry* e = find(list->listing->dirs)) return e;
    return find(list->listing->files);
}

void FlistEntryRemove(Session* s, DirEntry* entry) {
    FlistWindow* list = FlistCurrent(s);
    if (!list || !entry) return;
    // No DirEntryFree follows here, unlike in FlistMarkersRemove: the entry leaves the listing but
    // its memory is not released.
    DirEntryRemove(entry);
    list->repaintFrame = false;
    list->popupVerb.clear();
    // Counted after the removal and before the painting, so that the totals and row count on
    // screen no longer include the entry.
    FlistCountShown(s);
    FlistRelayout(s);
    FlistFocusCommand(s);
    FlistPaint(s);
}

bool FlistPathBelongs(Session* s, std::string_view fullPath, bool isDirectory) {
    FlistWindow* list = FlistCurrent(s);
    if (!list || list->paths.size() != 1) return false;
    std::string folder, name;
    SplitPath(fullPath, &folder, &name);
    // The folder must be the list's own, not one below it: "/a/b/x.c" does not belong to a list of
    // "/a/".
    if (folder != list->paths[0]) return false;
    if (isDirectory) return true;
    const std::string& mask = list->typeMask;
    // Only masks that start with "*." are judged. For others, such as "ab*.c", the answer is false
    // even if the name would match.
    if (mask.size() < 2 || mask.compare(0, 2, "*.") != 0) return false;
    if (mask.size() > 2 && mask[2] == '*') return true;
    size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    // The text after the last dot is compared without regard to case: "*.gz" takes "a.tar.GZ". A
    // compound mask such as "*.c;*.h" is compared as one extension and does not match "x.c".
    return AsciiUpper(mask.substr(2)) == AsciiUpper(name.substr(dot + 1));
}

void FlistPendLocateSet(Session* s, std::string_view fullPath, bool isDirectory) {
    FlistWindow* list = FlistCurrent(s);
    if (!list) return;
    bool shown = isDirectory ? OptionTrue(s, "ZOPEN.SHOW.DIRS", "ZFLOPTION.SHOW.DIRS")
                             : OptionTrue(s, "ZOPEN.SHOW.FILES", "ZFLOPTION.SHOW.FILES");
    if (!shown || !FlistPathBelongs(s, fullPath, isDirectory)) return;
    // Set before the option below is read, so the list is known to be out of date even when no
    // repositioning is wanted.
    list->changed = true;
    if (!OptionTrue(s, "ZFLIST.REPOSLIST", "ZFLOPTION.REFRESH")) return;
    std::string name = LastComponent(fullPath);
    // The quote that the name does not hold keeps it one word of LOCATE.
    char q = name.find('"') == std::string::npos ? '"' : '\'';
    // For b.txt the variable holds /FILE "b.txt"; a name containing a double quote is put in
    // single quotes instead.
    VarSet(s, "ZFLIST.PEND.LOCATE", std::string(isDirectory ? "/DIR " : "/FILE ") + q + name + q);
}

const char* FlistFirstPath(const FlistWindow* list) {
    // The pointer goes into the list's own string, so it is good only while the list lives and its
    // paths are unchanged.
    return list && !list->paths.empty() ? list->paths.front().c_str() : nullptr;
}
