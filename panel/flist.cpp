/*
 * Builds and paints the file list and answers for it to the core list code through hooks.
 * PanelFlistCreate makes a FlistWindow and its PanelFlist, tied through the frontend pointer,
 * pushes the list, then scans, sorts and paints it before its display frame is pushed.
 * PanelFlistBuild and PanelFlistPaint work on the current list, so a list must be pushed before
 * they run. Each paint starts from topRow and the listing, keeps the entries in view in pf->rows
 * and creates the body's objects anew; the row lookups at the end answer from that vector.
 */
#include "panel/flist.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/files/dirlist.h"
#include "core/files/dirsort.h"
#include "core/files/flist.h"
#include "core/files/flist_report.h"
#include "core/session/command.h"
#include "core/session/frame.h"
#include "core/session/frontend.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/title.h"
#include "core/session/var.h"
#include "panel/colorscheme.h"
#include "panel/fieldedit.h"
#include "panel/fixedrows.h"
#include "panel/frames.h"
#include "panel/panel.h"
#include "panel/panelstate.h"
#include "panel/profile.h"
#include "platform/os/files.h"
#include "platform/os/mounts.h"

namespace {

constexpr const char* kTitle =
    "File List  (In List,  left-click to select,  right-click for popup menu)";

bool OptionTrue(Session* s, const char* name) {
    return VarGet(s, name) == "TRUE";
}

// A show option: "TRUE" when empty, as the options reader's default is.
bool ShowOption(Session* s, const char* name) {
    std::string v = VarGet(s, name);
    return v.empty() || v == "TRUE";
}

std::string WithSlash(std::string_view path) {
    std::string p(path);
    if (p.empty() || p.back() != '/') p += '/';
    return p;
}

std::string NoSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

int Columns(Session* s) {
    Panel* p = SessionGetPanel(s);
    return p ? std::min(p->columns, kPanelMaxCols) : 80;
}

// Characters across a list row's text: from column 5 to the scroll bar or the last column.
int RowTextWidth(Session* s, const PanelFlist* pf) {
    // With 80 columns this gives 75, columns 5 to 79. With a scroll bar it gives 73, ending at 77,
    // because the bar stands in column 78. At least 1 is returned, so the value can be used as a
    // length.
    return std::max(1, Columns(s) - 5 - (pf->scrollBar ? 2 : 0));
}

struct Colors {
    int fg = 0, bg = 0;
};

Colors ElementColors(Session* s, int element) {
    Colors c;
    if (PanelColorSelectorGet(s, element, &c.fg, &c.bg) != 0) c.fg = c.bg = 0;
    return c;
}

// The list has to leave the stack before it is released, or the stack would still point to it. The
// constant -1 lets a caller return the call itself.
int Fail(Session* s, FlistWindow* list) {
    if (FlistCurrent(s) == list) FlistPop(s);
    FlistRelease(s, list);
    PanelFrameRedraw(s);
    return -1;
}

// The folder of an ordinary list: an existing one, else the mount point holding it; a missing
// mount point or a relative path leaves the choice to the drive list.
bool OrdinaryFolder(Session* s, std::string* path) {
    std::string p = NoSlash(*path);
    // For "/mnt/usb/gone" on a mount point "/mnt/usb", the first pass reports the missing folder
    // and the second returns "/mnt/usb". *path is changed only on success. The limit of 64 ends
    // the loop if the mount lookup keeps giving back folders that do not exist.
    for (int guard = 0; guard < 64; ++guard) {
        if (!p.empty() && OsIsDir(p)) {
            *path = p;
            return true;
        }
        ShowMsg(s, "", "Directory does not exist:\n\n%s", p.c_str());
        if (p.empty() || p[0] != '/' || OsIsMountPoint(p)) break;
        p = OsMountPointOf(p);
    }
    PrimaryCommandRun(s, "dialog drivelist");
    return false;
}

std::string LastComponent(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool IsDriveRoot(const std::string& folder) {
    return folder == "/" || OsIsMountPoint(folder);
}

// A marker still belongs to the listing shown (sorts and rebuilds free them).
bool MarkerLive(const DirEntry* m, const DirListRoot* root) {
    // The freed flag is read from the entry itself, so an entry must stay allocated after it is
    // marked as freed. PanelFlistBuild clears both marker pointers before a new scan.
    return m && !m->freed && m->root == root;
}

void TakeMarkersOff(std::vector<DirEntry*>& l) {
    while (!l.empty() && l.back()->isMarker) l.pop_back();
    while (!l.empty() && l.front()->isMarker) l.erase(l.begin());
}

// The markers back at the ends of the shown entries; an empty list has none.
void PlaceMarkers(Session* s, PanelFlist* pf) {
    FlistWindow* list = pf->list;
    DirListRoot* root = list->listing;
    // The old markers go first, otherwise each paint would add another pair.
    TakeMarkersOff(root->dirs);
    TakeMarkersOff(root->files);
    bool dirs = list->showDirs && list->dirsShown > 0;
    bool files = list->showFiles && list->filesShown > 0;
    list->markersAdded = false;
    if (!dirs && !files) return;
    int w = RowTextWidth(s, pf);
    if (!MarkerLive(pf->topMarker, root)) pf->topMarker = DirEntryMarkerNew(root, true, "");
    if (!MarkerLive(pf->bottomMarker, root)) pf->bottomMarker = DirEntryMarkerNew(root, false, "");
    pf->topMarker->name = FlistMarkerText("Top", w);
    pf->bottomMarker->name = FlistMarkerText("Bottom", w);
    // The Top marker goes in front of the first kind that has entries to show and the Bottom
    // marker behind the last one. With directories only, both land in root->dirs. isDir follows
    // the vector, and the paint colours the marker by it.
    pf->topMarker->isDir = dirs;
    if (dirs)
        root->dirs.insert(root->dirs.begin(), pf->topMarker);
    else
        root->files.insert(root->files.begin(), pf->topMarker);
    pf->bottomMarker->isDir = !files;
    (files ? root->files : root->dirs).push_back(pf->bottomMarker);
    list->markersAdded = true;
}

// The entries shown, in order (directories, then files), from ordinal `from` on, at most n.
// Without hidden entries the ordinal is an index; otherwise the lists are walked.
std::vector<DirEntry*> ShownFrom(const FlistWindow* list, int from, int n, DirEntry** first) {
    std::vector<DirEntry*> out;
    const DirListRoot* root = list->listing;
    const std::vector<DirEntry*> none;
    const std::vector<DirEntry*>& dirs = list->showDirs ? root->dirs : none;
    const std::vector<DirEntry*>& files = list->showFiles ? root->files : none;
    bool plain = (!list->showDirs || list->dirsShown == root->dirCount) &&
                 (!list->showFiles || list->filesShown == root->fileCount);
    *first = nullptr;
    if (plain) {
        size_t nd = dirs.size(), total = nd + files.size();
        // The markers are in the vectors and count as rows. With Top, two directories, three files
        // and Bottom, nd is 3, so ordinal 3 is files[0].
        auto at = [&](size_t i) { return i < nd ? dirs[i] : files[i - nd]; };
        if (total > 0) *first = at(0);
        for (size_t i = static_cast<size_t>(std::max(from, 0));
             i < total && static_cast<int>(out.size()) < n; ++i)
            out.push_back(at(i));
        return out;
    }
    // Hidden entries take no ordinal, so from counts only entries that can be seen. *first is the
    // first of them, even when the view starts further down.
    int ordinal = 0;
    for (const auto* l : {&dirs, &files}) {
        for (DirEntry* e : *l) {
            if (e->hidden) continue;
            if (!*first) *first = e;
            if (ordinal++ < from) continue;
            out.push_back(e);
            if (static_cast<int>(out.size()) >= n) return out;
        }
    }
    return out;
}

// A name longer than the width: its first width - 3 characters and "...".
std::string NameCell(const DirEntry* e, int width) {
    // At width 20 a name of 25 characters keeps 17 and gets the dots; a shorter one is filled with
    // blanks so that the fields behind it line up.
    if (static_cast<int>(e->name.size()) > width)
        return e->name.substr(0, static_cast<size_t>(std::max(width - 3, 0))) + "...";
    std::string t = e->name;
    t.resize(static_cast<size_t>(width), ' ');
    return t;
}

std::string RowText(Session* s, const PanelFlist* pf, const DirEntry* e) {
    std::string t;
    if (e->isMarker) {
        t = e->name;
    } else {
        t = NameCell(e, pf->nameWidth) + PanelFlistEntryFields(pf, e);
        if (pf->list->listing->multiPath) {
            std::string folder = e->path;
            if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
            // Scrolling sideways moves only the folder: with leftCol 3, "/home/me" shows as
            // "...me/me". A shift past the end leaves just the dots.
            int shift = std::max(pf->list->leftCol, 0);
            if (shift > 0) {
                folder = static_cast<size_t>(shift) >= folder.size()
                             ? "..."
                             : "..." + folder.substr(static_cast<size_t>(shift));
            }
            t += "  " + folder;
        }
    }
    t.resize(static_cast<size_t>(RowTextWidth(s, pf)), ' ');
    return t;
}

std::string Centered(std::string_view word, int before, int after) {
    return std::string(static_cast<size_t>(std::max(before, 0)), ' ') + std::string(word) +
           std::string(static_cast<size_t>(std::max(after, 0)), ' ');
}

// Hooks of the core list.
void HookPaint(Session* s, FlistWindow*) {
    PanelFlistPaint(s);
}

void HookRelayout(Session* s, FlistWindow* list) {
    if (PanelFlist* pf = PanelFlistOf(list)) PanelFlistWidths(s, pf);
}

void HookShow(Session* s, FlistWindow* list, bool) {
    // Back from a task or dialog: what was done to the files shows in the Action column.
    if (PanelFlist* pf = PanelFlistOf(list)) pf->actionsChanged = true;
    PanelFlistPaint(s);
    if (Panel* p = SessionGetPanel(s)) PanelCursorToCommandField(p);
}

bool HookReturnInfo(Session* s, FlistWindow* list, FlistReturnInfo* out) {
    Panel* p = SessionGetPanel(s);
    PanelFlist* pf = PanelFlistOf(list);
    // Compares the rows of the last paint with what the body holds now, its height less the three
    // head rows. Without a Panel there is nothing to compare, so true is reported.
    out->sizeUnchanged = !p || !pf || pf->listRows == p->bodyRows - 3;
    out->locked = list->locked;
    out->refreshMarked = list->changed;
    out->pathCount = static_cast<int>(list->paths.size());
    out->firstPath = list->paths.empty() ? std::string() : list->paths.front();
    return true;
}

void HookFocus(Session* s, FlistWindow*) {
    if (Panel* p = SessionGetPanel(s)) PanelCursorToCommandField(p);
}

void HookDestroy(Session*, FlistWindow* list) {
    PanelFlist* pf = PanelFlistOf(list);
    // Cleared before the delete, so that PanelFlistOf gives nullptr from here on instead of a
    // dangling pointer.
    list->frontend = nullptr;
    PanelFlistDestroy(pf);
}

bool HookReportRow(Session* s, FlistWindow* list, const DirEntry* e, std::string* out) {
    PanelFlist* pf = PanelFlistOf(list);
    if (!pf) return false;
    (void)s;
    *out = PanelFlistReportRow(pf, e, pf->nameWidth);
    return true;
}

}  // namespace

PanelFlist* PanelFlistOf(FlistWindow* list) {
    return list ? static_cast<PanelFlist*>(list->frontend) : nullptr;
}

PanelFlist* PanelFlistCurrent(Session* s) {
    return PanelFlistOf(FlistCurrent(s));
}

int PanelFlistCreate(Session* s, std::string_view path, std::string_view mask) {
    auto* list = new FlistWindow();
    auto* pf = new PanelFlist();
    pf->list = list;
    list->frontend = pf;
    pf->dateFormat = VarGet(s, "ZDATEFORMAT");
    pf->scrollBar = OptionTrue(s, "ZSCROLLBAR.V");
    pf->nameLimit = std::max(6, Columns(s) - 5 - (pf->scrollBar ? 2 : 0) - 1);
    list->columns = Columns(s);
    // Pushed this early because PanelFlistBuild and PanelFlistPaint pick up the current list
    // themselves.
    FlistPush(s, list);

    std::string openWith = VarGet(s, "ZFLOPTION.OPENWITH");
    list->openWith = openWith.empty() ? 'E' : static_cast<char>(std::toupper(openWith[0]));
    list->showSize = ShowOption(s, "ZFLOPTION.SHOW.FIELD.SIZE");
    list->showDate = ShowOption(s, "ZFLOPTION.SHOW.FIELD.DATE");
    list->showAttr = ShowOption(s, "ZFLOPTION.SHOW.FIELD.ATTR");
    list->showAction = ShowOption(s, "ZFLOPTION.SHOW.FIELD.ACTION");

    if (path == "ZMULTILIST") {
        VarSet(s, "ZMULTOPEN", "TRUE");
        VarSet(s, "ZFLISTPATH", "");
        // ZMULT.PATH.0 holds the count and ZMULT.PATH.1 onwards the folders. A count that is no
        // number reads as 0 and ends in the message for an empty list; one missing folder gives up
        // the whole list.
        long n = std::strtol(VarGet(s, "ZMULT.PATH.0").c_str(), nullptr, 10);
        for (long i = 1; i <= n; ++i) {
            std::string p = VarGet(s, "ZMULT.PATH." + std::to_string(i));
            if (p.empty() || !OsIsDir(p)) {
                ShowMsg(s, "FLIST5", "Directory does not exist:\n\n%s", p.c_str());
                return Fail(s, list);
            }
            list->paths.push_back(WithSlash(p));
        }
        if (list->paths.empty()) {
            ShowMsg(s, "FLIST5", "Directory does not exist:\n\n%s", "");
            return Fail(s, list);
        }
    } else {
        std::string p(path);
        if (!OrdinaryFolder(s, &p)) return Fail(s, list);
        VarSet(s, "ZMULTOPEN", "FALSE");
        // Set only once the folder is known, and to the folder really used, which may be a mount
        // point above the one asked for. The variable and the history get it without a closing
        // slash, list->paths with one.
        VarSet(s, "ZFLISTPATH", p);
        PathHistoryAdd(s, p);
        list->paths.push_back(WithSlash(p));
        list->isRecycleFolder = LastComponent(p) == "$DeletedFiles";
    }
    list->recursive = OptionTrue(s, "ZFLOPTION.RECURS");
    // The option holds for one list: it is taken here and switched off for the next.
    VarSet(s, "ZFLOPTION.RECURS", "FALSE");
    list->typeMask.assign(mask.empty() ? std::string_view("*.*") : mask);
    TypeHistoryAdd(s, list->typeMask);
    list->showDirs = ShowOption(s, "ZFLOPTION.SHOW.DIRS");
    list->showFiles = ShowOption(s, "ZFLOPTION.SHOW.FILES");
    if (PanelFlistBuild(s) != 0) return Fail(s, list);
    DirListSort(s, list->listing, VarGet(s, "ZFLIST.LASTSORT"));
    // fieldsWidth has to be set before the paint, which fills each row's fields up to it.
    PanelFlistFieldsAll(s, pf);
    FlistCountShown(s);
    list->locked = list->recursive;
    // Painted before the frame is pushed, so a failure leaves no frame to take back.
    if (PanelFlistPaint(s) != 0) return Fail(s, list);
    PanelDisplayFramePush(s, "filelist", "FLIST");
    MainTitleUpdate(s, kTitle);
    if (Panel* p = SessionGetPanel(s)) {
        PanelInvalidateAll(p);
        PanelCursorToCommandField(p);
    }
    return 0;
}

void PanelFlistDestroy(PanelFlist* pf) {
    delete pf;
}

int PanelFlistBuild(Session* s) {
    FlistWindow* list = FlistCurrent(s);
    PanelFlist* pf = PanelFlistOf(list);
    if (!pf) return -1;
    if (list->recursive) {
        for (const std::string& p : list->paths) {
            if (IsDriveRoot(p)) {
                ShowMsg(s, "FLIST10",
                        "Not allowed to specify recursive File List for root directory.");
                return -1;
            }
        }
        if (list->typeMask.find(';') != std::string::npos) {
            ShowMsg(s, "FLIST12",
                    "Not allowed to specify recursive File List with compound file type.");
            return -1;
        }
    }
    // The markers, rows and firstShown point at entries of the old listing, so they are dropped
    // before a new scan.
    pf->topMarker = pf->bottomMarker = nullptr;
    pf->rows.clear();
    pf->firstShown = nullptr;
    for (auto& kind : pf->pending) kind.clear();
    pf->excluded.clear();
    if (FlistBuild(s) != 0 || (list->listing && list->listing->cancelled)) return -1;
    // Remembers which kinds this listing was scanned for; a recursive scan counts as having the
    // directories even if they are not shown.
    pf->builtDirs = list->showDirs || list->recursive;
    pf->builtFiles = list->showFiles;
    // Neither kind shown scans nothing: the list is empty, not missing.
    if (!list->listing) list->listing = new DirListRoot();
    FlistCountShown(s);
    PanelFlistWidths(s, pf);
    return 0;
}

void PanelFlistWidths(Session* s, PanelFlist* pf) {
    if (!pf || !pf->list) return;
    FlistWindow* list = pf->list;
    int dirMax = 0, fileMax = 0;
    if (DirListRoot* root = list->listing) {
        if (list->showDirs)
            for (const DirEntry* e : root->dirs)
                if (!e->hidden && !e->isMarker)
                    dirMax = std::max(dirMax, static_cast<int>(e->name.size()));
        if (list->showFiles)
            for (const DirEntry* e : root->files)
                if (!e->hidden && !e->isMarker)
                    fileMax = std::max(fileMax, static_cast<int>(e->name.size()));
    }
    pf->dirNameMax = list->dirNameMax = dirMax;
    pf->fileNameMax = list->fileNameMax = fileMax;
    // The longest shown name sets the width, within 6 and nameLimit: names of up to 14 and 20
    // characters give 20, an empty list gives 6.
    pf->nameWidth = std::min(std::max(std::max(dirMax, fileMax), 6), std::max(pf->nameLimit, 6));
    pf->nameLimit = std::max(6, Columns(s) - 6 - (pf->scrollBar ? 2 : 0));
    list->nameColWidth = pf->nameWidth;
}

void PanelFlistFieldsAll(Session*, PanelFlist* pf) {
    if (!pf || !pf->list) return;
    const FlistWindow* list = pf->list;
    // These widths must match what PanelFlistEntryFields writes, blanks in front included: "  %9s"
    // is 11 cells, for example.
    int w = 0;
    if (list->showSize) w += 11;
    if (list->showDate) w += pf->dateFormat == "USA" ? 21 : 22;
    if (list->showAttr) w += 7;
    if (list->showAction) w += 10;
    // Rounds up to a multiple of 8 with at least one blank over: all four fields with an ISO date
    // are 50 cells and become 56, 40 would become 48, and 0 becomes 8.
    pf->fieldsWidth = (w + 8) / 8 * 8;
}

std::string PanelFlistEntryFields(const PanelFlist* pf, const DirEntry* e) {
    const FlistWindow* list = pf->list;
    std::string t;
    char buf[64];
    if (list->showSize) {
        std::string size = "<DIR>";
        if (!e->isDir) {
            size = FormatCommaNumber(e->size);
            // More than nine characters would push the later columns out of line, so such a size
            // is replaced by a fixed text.
            if (size.size() > 9) size = "See INFO";
        }
        std::snprintf(buf, sizeof buf, "  %9s", size.c_str());
        t += buf;
    }
    if (list->showDate) {
        const std::string& f = pf->dateFormat;
        if (f == "USA") {
            // The 12-hour clock: the midnight hour shows as 12, as the noon hour does.
            int h = e->hour % 12 == 0 ? 12 : e->hour % 12;
            // The remainders keep each part within its digits, so an odd date does not shift the
            // columns behind it.
            std::snprintf(buf, sizeof buf, "  %2d/%02d/%04d  %2d:%02d%s", e->month % 100,
                          e->day % 100, e->year % 10000, h, e->minute % 100,
                          e->hour < 12 ? "AM" : "PM");
        } else if (f == "EUR") {
            std::snprintf(buf, sizeof buf, "  %2d.%02d.%04d  %2d.%02d.%02d", e->day % 100,
                          e->month % 100, e->year % 10000, e->hour % 100, e->minute % 100,
                          e->second % 100);
        } else if (f == "ISO" || f == "JIS") {
            std::snprintf(buf, sizeof buf,
                          f == "ISO" ? "  %04d-%02d-%02d  %02d.%02d.%02d"
                                     : "  %04d-%02d-%02d  %02d:%02d:%02d",
                          e->year % 10000, e->month % 100, e->day % 100, e->hour % 100,
                          e->minute % 100, e->second % 100);
        } else {
            // Any other format shows a pattern of the same 22 cells, the width that
            // PanelFlistFieldsAll counts for it.
            std::snprintf(buf, sizeof buf, "  xx-xx-xxxx  xx:xx:xx");
        }
        t += buf;
    }
    if (list->showAttr) {
        t += "   ";
        t += e->attrA ? 'A' : '.';
        t += e->attrH ? 'H' : '.';
        t += e->attrR ? 'R' : '.';
        t += e->attrS ? 'S' : '.';
    }
    if (list->showAction) {
        std::string action = "........";
        if (!e->isDir && list->showFiles) {
            std::string a = PanelFlistActionText(e);
            if (!a.empty()) {
                // A text shorter than 8 gets blanks behind it, so the dots appear only where there
                // is no action text.
                action.assign(8, ' ');
                action.replace(0, a.size(), a);
            }
        }
        t += "  " + action;
    }
    t.resize(static_cast<size_t>(std::max(pf->fieldsWidth, static_cast<int>(t.size()))), ' ');
    return t;
}

std::string FlistMarkerText(std::string_view label, int width) {
    std::string t = " " + std::string(label) + " of List ";
    int len = static_cast<int>(t.size());
    if (len + 2 > width) return t;
    // An odd cell goes to the right. At width 75, " Bottom of List " has 16 characters, so d is
    // 59, with 29 stars before and 30 after.
    int d = width - len;
    return std::string(static_cast<size_t>(d / 2), '*') + t +
           std::string(static_cast<size_t>(d - d / 2), '*');
}

void DirListMarkersRemove(Session*, DirListRoot* root) {
    if (!root) return;
    // Takes markers from any position, where TakeMarkersOff looks only at the ends. The entries
    // themselves are not freed.
    for (auto* l : {&root->dirs, &root->files})
        l->erase(std::remove_if(l->begin(), l->end(), [](DirEntry* e) { return e->isMarker; }),
                 l->end());
}

DirEntry* PanelFlistEntryFind(Session* s, std::string_view fullPath) {
    FlistWindow* list = FlistCurrent(s);
    if (!list || !list->listing) return nullptr;
    // "/home/me/a.txt" splits into "/home/me/" and "a.txt". The slash stays with the folder
    // because the folder must equal e->path exactly. A name without a slash gives an empty folder.
    size_t slash = fullPath.rfind('/');
    std::string folder(slash == std::string_view::npos ? std::string_view()
                                                       : fullPath.substr(0, slash + 1));
    std::string name(slash == std::string_view::npos ? fullPath : fullPath.substr(slash + 1));
    // Linux names are case-sensitive: the match is exact.
    auto find = [&](const std::vector<DirEntry*>& l) -> DirEntry* {
        for (DirEntry* e : l)
            if (!e->hidden && !e->isMarker && e->name == name && e->path == folder) return e;
        return nullptr;
    };
    if (list->showDirs)
        if (DirEntry* e = find(list->listing->dirs)) return e;
    return find(list->listing->files);
}

void PanelDirListProgress(Session* s, std::string_view label, int counter, int step) {
    if (step <= 0 || counter % step != 0 || s->batch) return;
    int& dots = s->views.dirListProgress;
    static thread_local std::string text;
    // The count is kept in the session and the text per thread. A count of 0, or 100 dots, starts
    // the title afresh, and only then is label read.
    if (dots <= 0 || dots >= 100 || text.empty()) {
        text = "DirList" + std::string(label) + ": ";
        dots = 0;
    }
    text += '.';
    ++dots;
    MainWindowSetTitle(s, text);
}

int PanelFlistPaint(Session* s) {
    FlistWindow* list = FlistCurrent(s);
    PanelFlist* pf = PanelFlistOf(list);
    Panel* p = SessionGetPanel(s);
    // Having nothing to paint is no failure: PanelFlistCreate would otherwise drop the list.
    if (!pf || !list->listing || !p) return 0;
    const Colors label = ElementColors(s, PE_DIALOGLABEL), input = ElementColors(s, PE_DIALOGINPUT),
                 button = ElementColors(s, PE_DIALOGBUTTON), dir = ElementColors(s, PE_FILELISTDIR),
                 file = ElementColors(s, PE_FILELISTFILE),
                 selected = ElementColors(s, PE_FILELISTSELECT);
    const int cols = std::min(p->columns, kPanelMaxCols);
    pf->scrollBar = OptionTrue(s, "ZSCROLLBAR.V");
    // The three rows above the entries are the path row, the title row and the headings.
    pf->firstListRow = p->firstBodyRow + 3;
    pf->listRows = std::max(0, p->bodyRows - 3);
    list->rowsShown = pf->listRows;
    list->columns = cols;
    pf->rows.clear();

    PanelFlistActionsUpdate(s);
    // The order counts: markers are placed by the counts of shown entries, and ShownFrom must see
    // the markers, since they take up rows of their own.
    FlistCountShown(s);
    PlaceMarkers(s, pf);
    pf->rows = ShownFrom(list, list->topRow, pf->listRows, &pf->firstShown);

    PanelClearBody(p);
    PanelSetCommandLabel(p, 'C');
    int rc = 0;
    auto add = [&](std::string_view name, std::string_view value, std::string_view command,
                   int type, int row, int col, int w, int cw, Colors c) {
        // The first failure is kept in rc and turns every later call into nothing, so the long run
        // of adds needs no tests in between.
        if (rc == 0) rc = DLMAddObj(p, name, value, command, type, row, col, w, cw, c.fg, c.bg);
        return rc == 0;
    };
    const int r0 = p->firstBodyRow;
    // The fixed parts of the path row take 39 columns and the path field gets the rest. With 80
    // columns W is 41: path 10 to 50, its button 51, browse 54, type 58 to 67, its button 68,
    // options 71 to 79.
    const int W = cols - 39;
    const std::string firstPath = list->paths.empty() ? std::string() : list->paths.front();
    add("FLISTPATHEXTLBL", "PathExt", "", POBJ_STATIC, r0, 2, 7, 7, label);
    add("FLISTPXBPATH", firstPath, "", POBJ_INPUT, r0, 10, std::max(W, 1), 255, input);
    add("FLISTHISTORYPATH", "  ", "DIALOG FLISTHISTORYPATH", POBJ_BUTTON, r0, W + 10, 2, 2, button);
    add("FLISTPXBBROWSE", "...", "CODFLISTPXBPATH", POBJ_BUTTON, r0, W + 13, 3, 3, button);
    add("FLISTPXBEXT", list->typeMask, "", POBJ_INPUT, r0, W + 17, 10, 32, input);
    add("FLISTHISTORYEXT", "  ", "DIALOG FLISTHISTORYEXT", POBJ_BUTTON, r0, W + 27, 2, 2, button);
    add("FLISTPXBOPTIONS", " Options ", "DIALOG FLISTOPTIONS", POBJ_BUTTON, r0, W + 30, 9, 9,
        button);

    add("FLISTOPENWITH", " Mode ", "TOGGLEOPENWITH", POBJ_BUTTON, r0 + 1, 2, 6, 6, button);
    add("FLISTTOGGLESHOW", " Show ", "TOGGLESHOW", POBJ_BUTTON, r0 + 1, 9, 6, 6, button);
    std::string title;
    int titleCol = 16;
    if (list->listing->multiPath) {
        title = "Multipath list for file type:  ";
    } else {
        add("FLISTPARENTBTN", " < ", "parent", POBJ_BUTTON, r0 + 1, 16, 3, 3, button);
        titleCol = 20;
        for (char c : firstPath) title += c == '/' ? std::string(" > ") : std::string(1, c);
    }
    title += list->typeMask;
    if (!list->findText.empty()) {
        title += "  " + list->findText;
        VarSet(s, "ZFLIST.APPENDTITLE", "");
    }
    int titleWidth = std::clamp(static_cast<int>(title.size()), 1, kPanelMaxCols);
    add("FLISTPATHOBJ", title, "", POBJ_STATIC, r0 + 1, titleCol, titleWidth, titleWidth, label);

    // The headings: each sorts by its column.
    int w = std::min(pf->nameWidth, cols - 5);
    if (w >= 6) {
        int col = 5;
        // Adds one heading and moves col past it and a gap. False, from a full row or a failed
        // add, stops the headings after it, so they are left out from the right.
        auto heading = [&](const std::string& text, const char* command) {
            int width = static_cast<int>(text.size());
            if (col + width - 1 > cols - 1) return false;
            if (!add("FLISTSORTBUTTON", text, command, POBJ_BUTTON, r0 + 2, col, width, width,
                     button))
                return false;
            col += width + 1;
            return true;
        };
        // The name heading is w + 1 wide, so with its gap the next one starts above the text of
        // the size field, past that field's two leading blanks. With w = 20 it covers columns 5 to
        // 25, and the size heading starts at 27.
        bool more = heading(Centered("Name", (w - 3) / 2, (w - 3) / 2 + (w - 3) % 2), "sort name");
        if (more && list->showSize) more = heading(Centered("Size", 3, 3), "sort size");
        if (more && list->showDate)
            more =
                heading(Centered("Date....Time", 4, pf->dateFormat == "USA" ? 4 : 5), "sort date");
        if (more && list->showAttr) more = heading(Centered("Attr", 1, 1), "sort attr");
        if (more && list->showAction) more = heading(Centered("Action", 1, 2), "sort action");
        if (more) {
            int rest = cols - 2 - col;
            if (list->listing->multiPath && rest > 5) {
                int before = (rest - 4) / 2;
                heading(Centered("Path", before, rest - 4 - before), "sort path");
            } else if (!list->listing->multiPath && rest > 2) {
                std::string blank(static_cast<size_t>(rest), ' ');
                add("FLISTSORTBUTTON", blank, "", POBJ_BUTTON, r0 + 2, col, rest, rest, button);
            }
        }
    }
    if (pf->scrollBar && pf->listRows > 0)
        add("FLISTSCROLLV", "", "", POBJ_SCROLLV, pf->firstListRow, cols - 2, 1, pf->listRows,
            Colors{});
    const int textWidth = std::min(RowTextWidth(s, pf), kPanelMaxCols);
    for (size_t n = 0; n < pf->rows.size() && rc == 0; ++n) {
        DirEntry* e = pf->rows[n];
        int row = pf->firstListRow + static_cast<int>(n);
        if (!e->isMarker) {
            // lineCmd may fill its array with no closing zero, so the length is bounded by the
            // array.
            std::string cmd(e->lineCmd.data(), strnlen(e->lineCmd.data(), e->lineCmd.size()));
            cmd.resize(kPanelFlistLcmdWidth, ' ');
            add("FLISTLCMD." + std::to_string(n), cmd, "", POBJ_INPUT, row, 2, kPanelFlistLcmdWidth,
                kPanelFlistLcmdWidth, input);
        }
        // Selection wins over the kind of entry, but a marker never shows as selected.
        Colors c = e->selected && !e->isMarker ? selected : e->isDir ? dir : file;
        add("FLISTENTRY", RowText(s, pf, e), "", POBJ_STATIC, row, 5, textWidth, textWidth, c);
    }
    PanelFlistStatusBuild(s);
    if (rc != 0) return rc;
    PanelInvalidateAll(p);
    PanelFlistStatusShow(s);
    return 0;
}

DirEntry* PanelFlistRowEntry(Session* s, int n) {
    PanelFlist* pf = PanelFlistCurrent(s);
    // n counts from 0 at the first list row. It may name a marker, so callers that need a real
    // entry test isMarker.
    if (!pf || n < 0 || n >= static_cast<int>(pf->rows.size())) return nullptr;
    return pf->rows[static_cast<size_t>(n)];
}

int PanelFlistListRowOf(Session* s, int panelRow) {
    PanelFlist* pf = PanelFlistCurrent(s);
    if (!pf || panelRow < pf->firstListRow || panelRow >= pf->firstListRow + pf->listRows)
        return -1;
    // The row may lie below the last entry of a short list; PanelFlistRowEntry gives nullptr for
    // it then.
    return panelRow - pf->firstListRow;
}

PanelObject* PanelFlistLcmdField(Session* s, int n) {
    DirEntry* e = PanelFlistRowEntry(s, n);
    Panel* p = SessionGetPanel(s);
    PanelFlist* pf = PanelFlistCurrent(s);
    if (!e || e->isMarker || !p || !pf) return nullptr;
    int row = pf->firstListRow + n;
    if (row < 1 || row > kPanelMaxRows) return nullptr;
    // Found by the ten characters "FLISTLCMD." alone, as the paint gives a list row at most one
    // such field.
    for (auto& obj : p->rowObjects[static_cast<size_t>(row)])
        if (obj->name.compare(0, 10, "FLISTLCMD.") == 0) return obj.get();
    return nullptr;
}

void PanelFlistHooksFill(FrontendHooks* hooks) {
    hooks->flistPaint = HookPaint;
    hooks->flistScrollBar = [](Session* s, FlistWindow*) {
        if (Panel* p = SessionGetPanel(s)) PanelInvalidateAll(p);
    };
    hooks->flistRelayout = HookRelayout;
    hooks->flistShow = HookShow;
    hooks->flistReturnInfo = HookReturnInfo;
    hooks->flistFocus = HookFocus;
    hooks->flistDestroy = HookDestroy;
    hooks->flistReportRow = HookReportRow;
}
