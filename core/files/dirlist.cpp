/*
 * Builds directory listings in memory and keeps their entries, counts and display widths
 * consistent. DirList sets the limit and masks, then runs DirListScan for directories and after
 * that for files; each accepted item becomes an entry through DirEntryNew, which raises the totals
 * the limit is tested against. Entries live in the root's deque, where appending moves no element,
 * so the pointers in dirs and files stay valid until DirListFree. DirEntryRemove only unlinks an
 * entry and must come before DirEntryFree, which empties its texts but leaves the object in the
 * pool.
 */
#include "core/files/dirlist.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "core/session/cmdtables.h"
#include "core/session/frontend.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/title.h"
#include "core/session/var.h"
#include "platform/os/dirscan.h"
#include "platform/ui/ui.h"

namespace {

char Upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// atoi's reading: leading blanks, a sign, digits; anything else ends it.
long LeadingNumber(const std::string& text) {
    return std::strtol(text.c_str(), nullptr, 10);
}

int LimitOf(Session* s) {
    // Text without a leading number reads as 0, so an empty variable, "abc", "0" and "-5" all give
    // the default. The upper test keeps the cast to int in range.
    long n =
        LeadingNumber(VarGet(s, SessionIsTolmar(s) ? "ZFLOPTION.MAXENTRIES" : "ZFLIST.MAXENTRIES"));
    return n < 1 || n > 0x7fffffffL ? kDirListLimitDefault : static_cast<int>(n);
}

// Matches without recursion by remembering only the latest '*' and how much of the name it covers.
// For "*ab" and "aab" the star first covers nothing, 'b' then fails on the second 'a', the star is
// widened to one character and the rest matches.
bool GlobMatch(std::string_view mask, std::string_view name) {
    size_t m = 0, n = 0, starM = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || Upper(mask[m]) == Upper(name[n]))) {
            ++m;
            ++n;
        } else if (m < mask.size() && mask[m] == '*') {
            starM = m++;
            starN = n;
        } else if (starM != std::string_view::npos) {
            // Mismatch after a star: let the star cover one more character and retry the mask just
            // behind it.
            m = starM + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    return m == mask.size();
}

// Size, last write and the read-only flag.
void EntryFacts(DirEntry* e, const OsDirItem& item) {
    e->attrR = item.readOnly;
    DirEntrySetSize(e, item.size);
    e->year = item.year;
    e->month = item.month;
    e->day = item.day;
    e->hour = item.hour;
    e->minute = item.minute;
    e->second = item.second;
}

// Sets what is fixed when the entry is made, the link flag and the attribute derived from a
// leading dot. DirEntryReread calls EntryFacts alone, so these two survive a reread.
void EntryFromItem(DirEntry* e, const OsDirItem& item) {
    e->isLink = item.isLink;
    e->attrH = item.name[0] == '.';
    EntryFacts(e, item);
}

// Step 7 of a recursive build: directories whose names do not start as the file mask does are
// kept but not shown.
void HideDirsByMask(DirListRoot* root, std::string_view fileMask) {
    // The prefix is the mask up to its first '*': "ab?*.txt" gives "AB?", which keeps "abcd" and
    // hides "xab" and the too short "ab". Hidden entries still count toward the limit.
    std::string prefix = AsciiUpper(fileMask.substr(0, fileMask.find('*')));
    for (DirEntry* e : root->dirs) {
        if (e->isMarker) continue;
        bool same = e->name.size() >= prefix.size();
        for (size_t i = 0; same && i < prefix.size(); ++i)
            same = prefix[i] == '?' || prefix[i] == Upper(e->name[i]);
        if (!same) e->hidden = true;
    }
}

bool PathsDiffer(const std::vector<DirEntry*>& list) {
    const DirEntry* first = nullptr;
    for (const DirEntry* e : list) {
        if (e->isMarker) continue;
        if (!first)
            first = e;
        else if (e->path != first->path)
            return true;
    }
    return false;
}

}  // namespace

bool DirMaskMatch(std::string_view mask, std::string_view name) {
    if (GlobMatch(mask, name)) return true;
    // As the system this design comes from: "x.*" also takes a name without a dot.
    if (mask.size() >= 2 && mask.substr(mask.size() - 2) == ".*" &&
        name.find('.') == std::string_view::npos)
        return GlobMatch(mask.substr(0, mask.size() - 2), name);
    return false;
}

std::string FileNameExt(std::string_view name) {
    size_t start = 0;
    while (start < name.size() && name[start] == '.') ++start;
    // In ".profile" the last dot is one of the leading dots, so there is no extension; ".a.txt"
    // gives "txt", and "name." gives none.
    size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot < start) return std::string();
    std::string_view ext = name.substr(dot + 1);
    if (ext.empty() || ext.size() > kDirExtMax) return std::string();
    return std::string(ext);
}

int SizeFieldWidth(uint64_t size) {
    int digits = 1;
    while (size > 9) {
        size /= 10;
        ++digits;
    }
    // One separator per full group of three digits after the first digit: 1234567 has 7 digits and
    // 6 / 3 = 2 separators, so width 9; 999 needs none.
    return digits + (digits - 1) / 3;
}

void DirListProgress(Session* s, std::string_view word) {
    if (s->batch) return;
    bool tolmar = SessionIsTolmar(s);
    if (tolmar && word == "Loading") return;
    int& counter = s->views.dirListProgress;
    // The dots run from 1 to 100 and then start again at 1, so the title stays bounded in a long
    // scan.
    counter = counter >= 100 ? 1 : counter + 1;
    std::string title = tolmar ? "DirListSort: " : "Directory List " + std::string(word) + "  ";
    title.append(static_cast<size_t>(counter), '.');
    MainTitleUpdate(s, title);
}

DirEntry* DirEntryNew(DirListRoot* root, bool isDir, std::string_view path, std::string_view name) {
    DirEntry& e = root->pool.emplace_back();
    e.root = root;
    e.isDir = isDir;
    // The path must come with its closing slash, because DirEntryReread forms the full file name
    // as path + name.
    e.path.assign(path);
    e.name.assign(name);
    e.ext = FileNameExt(name);
    (isDir ? root->dirs : root->files).push_back(&e);
    ++(isDir ? root->dirCount : root->fileCount);
    ++root->totalCount;
    return &e;
}

// The marker goes into the pool but into neither list; the loops over the lists test isMarker so
// that such a row is not taken for a file.
DirEntry* DirEntryMarkerNew(DirListRoot* root, bool isDir, std::string_view text) {
    DirEntry& e = root->pool.emplace_back();
    e.root = root;
    e.isDir = isDir;
    e.isMarker = true;
    e.protect = true;
    e.name.assign(text);
    return &e;
}

void DirEntryRemove(DirEntry* e) {
    if (!e || !e->root) return;
    DirListRoot* root = e->root;
    std::vector<DirEntry*>& list = e->isDir ? root->dirs : root->files;
    auto it = std::find(list.begin(), list.end(), e);
    // An entry no longer in its list leaves the counts alone, so removing it twice does not lower
    // them twice.
    if (it == list.end()) return;
    list.erase(it);
    // Markers were never counted, so they leave before the counts are lowered.
    if (e->isMarker) return;
    --(e->isDir ? root->dirCount : root->fileCount);
    --root->totalCount;
}

void DirEntryFree(DirEntry* e) {
    if (!e || e->freed) return;
    e->freed = true;
    // Swapping with an empty string gives the buffer back at once, where clear() may keep it until
    // the whole root is deleted.
    std::string().swap(e->path);
    std::string().swap(e->name);
    std::string().swap(e->displayText);
}

int DirEntryReread(DirEntry* e) {
    OsDirItem item;
    if (!e || e->isMarker || OsDirItemGet(e->path + e->name, &item) != 0) return -1;
    EntryFacts(e, item);
    return 0;
}

const char* DirEntryPath(const DirEntry* e) {
    return e ? e->path.c_str() : nullptr;
}

// For ".profile" this stores the extension "profile", while DirEntryNew stores an empty one for
// the same name.
void DirEntryRename(DirEntry* e, std::string_view name) {
    e->name.assign(name);
    size_t dot = name.rfind('.');
    std::string_view ext =
        dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
    e->ext = ext.size() > kDirExtMax ? std::string() : std::string(ext);
    e->displayText.clear();
}

int DirEntrySetSize(DirEntry* e, uint64_t size) {
    e->size = size;
    e->sizeWidth = SizeFieldWidth(size);
    return e->sizeWidth;
}

void DirListScan(Session* s, DirListRoot* root, const std::string& folder, std::string_view mask,
                 bool recursive, bool dirMode) {
    std::string_view pattern = mask;
    // A recursive scan takes every directory, whatever the mask. Whole scans are recorded so that
    // adding the same folder again makes no duplicates; a scan with a narrower mask is not
    // recorded, as it leaves directories out.
    if (dirMode && (recursive || mask == "*.*")) {
        for (const std::string& p : root->scannedPaths)
            if (p == folder) return;
        for (std::string& p : root->scannedPaths)
            if (p.empty()) {
                p = folder;
                break;
            }
        pattern = "*.*";
    }
    // The design's extension filter: a pattern with a plain extension takes only names of
    // exactly that extension (".c" has none, so "*.c" does not take it).
    std::string extFilter = AsciiUpper(FileNameExt(pattern));
    // A wildcard in the extension, as in "*.c*" or "*.*", turns the filter off and leaves the
    // decision to the mask alone.
    if (extFilter.find_first_of("?*") != std::string::npos) extFilter.clear();

    DirListProgress(s, "Loading");
    OsDirScanKind(folder, dirMode, [&](const OsDirItem& item) {
        // Returning false ends the scan of this folder. The total includes entries from earlier
        // scans into the same root, so the limit covers the whole listing.
        if (root->cancelled || root->totalCount >= root->maxEntries) return false;
        if (item.isDir != dirMode) return true;
        std::string_view name = item.name;
        if (!DirMaskMatch(pattern, name)) return true;
        if (!extFilter.empty() && AsciiUpper(FileNameExt(name)) != extFilter) return true;
        if (dirMode && (name == "RECYCLED" || name == "RECYCLER")) return true;
        DirEntry* e = DirEntryNew(root, dirMode, folder, name);
        EntryFromItem(e, item);
        // A link to a folder is listed, never entered: a loop of links cannot run on.
        if (dirMode && recursive && !item.isLink) {
            // ESC is polled once before each sub-folder is entered, not for each item.
            if (UiEscapePoll()) {
                root->cancelled = true;
                ShowMsg(s, "DIRLIST15", "Recursive File List cancelled via ESC key.");
                return false;
            }
            DirListScan(s, root, folder + e->name + "/", mask, true, true);
            // The inner false ended only the inner scan; this test carries the cancellation up
            // through each outer level.
            if (root->cancelled) return false;
        }
        return true;
    });
    DirListProgress(s, "Loading");
}

DirListRoot* DirList(Session* s, DirListRoot* root, std::string_view folder,
                     std::string_view fileMask, std::string_view dirMask, bool wantDirs,
                     bool wantFiles, bool recursive) {
    // Saved because DirListProgress overwrites the title during the scans; it is put back at the
    // end.
    std::string title = MainWindowGetTitle(s);
    s->views.dirListProgress = 0;
    if (!root) root = new DirListRoot();
    root->cancelled = false;
    root->maxEntries = LimitOf(s);
    // A root already at its limit is not scanned and keeps its earlier masks.
    if (root->totalCount < root->maxEntries) {
        std::string dir(folder);
        // Establishes the closing slash that scanning and entry paths rely on.
        if (dir.empty() || dir.back() != '/') dir += '/';
        root->fileMask.assign(fileMask);
        root->dirMask.assign(dirMask);
        root->wantDirs = wantDirs;
        root->wantFiles = wantFiles;
        // Directories come first and use up the shared limit first: with a limit of 10000 and
        // 10000 directories, no file is added.
        if (wantDirs) DirListScan(s, root, dir, dirMask.empty() ? "*.*" : dirMask, recursive, true);
        if (wantFiles && !root->cancelled)
            DirListScan(s, root, dir, fileMask.empty() ? "*.*" : fileMask, recursive, false);
        // A mask starting with '*' has an empty prefix, which fits every name, so there would be
        // nothing to hide.
        if (recursive && wantDirs && !fileMask.empty() && fileMask[0] != '*')
            HideDirsByMask(root, fileMask);
    }
    if (root->totalCount >= root->maxEntries && !s->views.dirListLimitShown) {
        s->views.dirListLimitShown = true;
        ShowMsg(s, "DIRLIST10",
                "File List limited to %d files, click on menu OPTIONS, item FILE LIST to change "
                "limit.",
                root->maxEntries);
    }
    if (PathsDiffer(root->dirs) || PathsDiffer(root->files)) root->multiPath = true;
    if (!s->batch) MainWindowSetTitle(s, title);
    return root;
}

// Deleting the root destroys its pool, so every DirEntry pointer taken from it is invalid
// afterwards.
void DirListFree(DirListRoot* root) {
    delete root;
}
