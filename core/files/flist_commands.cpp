/*
 * Carries out the commands typed on a file list: scrolling, locating, showing and hiding, sorting,
 * refreshing, going to the parent, setting options and writing reports. FileListCommandDispatch
 * brings both editions' command numbers to one numbering and passes control to a handler, which
 * takes the current list from FlistCurrent and does nothing without one. Handlers change the
 * list's record first and then call the Flist functions that recount, lay out and paint it. The
 * position they share is topRow, which counts the shown directories first and the shown files
 * after them, leaving out hidden entries and marker rows. SHOW and SORT therefore take the marker
 * rows out before they touch the entries.
 */
#include "core/files/flist_commands.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/edit/stand_ins.h"
#include "core/files/dirlist.h"
#include "core/files/dirsort.h"
#include "core/files/fileopen.h"
#include "core/files/flatfileprint.h"
#include "core/files/flist.h"
#include "core/files/flist_filter.h"
#include "core/files/flist_multi.h"
#include "core/files/flist_rename.h"
#include "core/files/flist_report.h"
#include "core/session/cmdtables.h"
#include "core/session/command.h"
#include "core/session/dialogs.h"
#include "core/session/frame.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/files.h"

namespace {

// Highest record length MAXRECLEN accepts; the value itself is still allowed.
constexpr long kMaxRecLenLimit = 128000;
// Characters LEFT and RIGHT move when no usable number is given.
constexpr int kDefaultColumnShift = 8;
constexpr const char* kReportName = "VEKfilelist.txt";

// Strips blanks only, so tabs stay. The result points into the caller's text and is valid only as
// long as that text is.
std::string_view Trim(std::string_view t) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return t;
}

// The message ID of the session's edition.
const char* Id(Session* s, const char* lumira, const char* tolmar) {
    return SessionIsTolmar(s) ? tolmar : lumira;
}

// Enough when only topRow or leftCol has changed, since neither alters the counts or the column
// widths.
void Repaint(Session* s) {
    FlistPaint(s);
    FlistScrollBarUpdate(s);
}

// ---- scrolling ----

void ScrollDown(Session* s, FlistWindow* list, int n) {
    // At rowCount there is nothing further down, so only the sound is made. An empty list, with
    // rowCount 0, ends here too.
    if (list->topRow >= list->rowCount) {
        MsgSound(s);
        return;
    }
    // A step of 0 still moves one row, as with HALF when a single row fits or CSR with the caret
    // on row 1. The sum stops at rowCount: topRow 95 with rowCount 101 and a step of 20 gives 101,
    // not 115.
    list->topRow = std::min(list->rowCount, list->topRow + std::max(1, n));
    Repaint(s);
}

void ScrollUp(Session* s, FlistWindow* list, int n) {
    if (list->topRow <= 0) {
        MsgSound(s);
        return;
    }
    // The same minimum of one row applies here, and the result stops at 0: topRow 5 less 20 gives
    // 0.
    list->topRow = std::max(0, list->topRow - std::max(1, n));
    Repaint(s);
}

// The amount of DOWN and UP: the parameter whole when it begins with a digit, else its first four
// characters upper-cased; without one the option unchanged, "PAGE" when that is empty.
std::string ScrollAmount(Session* s, std::string_view ops) {
    ops = Trim(ops);
    if (ops.empty()) {
        std::string v = FlistOption(s, "ZFLIST.VSCROLL.MODE", "ZFLOPTION.VSCROLL");
        return v.empty() ? "PAGE" : v;
    }
    // Digits are kept whole because cutting them to four would turn 12345 into 1234.
    if (std::isdigit(static_cast<unsigned char>(ops[0]))) return std::string(ops);
    return AsciiUpper(ops.substr(0, 4));
}

void Scroll(Session* s, std::string_view ops, bool down) {
    // Turns the amount into a number of rows for ScrollDown or ScrollUp, which do the clamping and
    // painting. Words are accepted in full or as one letter, and anything else is answered with a
    // message that leaves the list where it is.
    FlistWindow* list = FlistCurrent(s);
    if (!list) return;
    std::string a = ScrollAmount(s, ops);
    int r = list->caretRow;
    if (!a.empty() && std::isdigit(static_cast<unsigned char>(a[0]))) {
        // strtol gives the largest long when the digits overflow, so the cap must come before the
        // cast to int. It also leaves ScrollDown room to add topRow to the step.
        long n = std::min(std::strtol(a.c_str(), nullptr, 10), 1000000000L);
        down ? ScrollDown(s, list, static_cast<int>(n)) : ScrollUp(s, list, static_cast<int>(n));
    } else if (a == "CSR" || a == "C") {
        // CSR scrolls by the caret's row, or by a whole page when the caret is outside the list
        // (0). With 20 rows and the caret on row 5, DOWN moves 4 so that row becomes the first,
        // and UP moves 15 so it becomes the last.
        if (r == 0)
            down ? ScrollDown(s, list, list->rowsShown) : ScrollUp(s, list, list->rowsShown);
        else
            down ? ScrollDown(s, list, r - 1) : ScrollUp(s, list, list->rowsShown - r);
    } else if (a == "HALF" || a == "H") {
        down ? ScrollDown(s, list, list->rowsShown / 2) : ScrollUp(s, list, list->rowsShown / 2);
    } else if (a == "PAGE" || a == "P") {
        down ? ScrollDown(s, list, list->rowsShown) : ScrollUp(s, list, list->rowsShown);
    } else if (a == "MAX" || a == "M") {
        // MAX shares the handlers of BOTTOM and TOP, so unlike the other amounts it also puts the
        // focus on the command line.
        down ? PcmdFlistBottom(s) : PcmdFlistTop(s);
    } else if (down) {
        ShowMsg(s, "PCMDFLIST45", "'DOWN %s' is not a valid command.", a.c_str());
    } else {
        ShowMsg(s, "PCMDFLIST275", "'UP %s' is not a valid command.", a.c_str());
    }
}

void ShiftColumns(Session* s, std::string_view ops, bool left) {
    FlistWindow* list = FlistCurrent(s);
    if (!list) return;
    long n = std::strtol(std::string(ops).c_str(), nullptr, 10);
    // Missing, non-numeric, zero, negative and very large amounts all fall back to the default
    // shift.
    if (n <= 0 || n > 1000000) n = kDefaultColumnShift;
    // LEFT stops at the start of the folder text: leftCol 5 shifted by 8 becomes 0. RIGHT has no
    // such stop here.
    list->leftCol = left ? std::max(0L, list->leftCol - n) : list->leftCol + static_cast<int>(n);
    Repaint(s);
}

// ---- LOCATE ----

struct LocateHit {
    // Stays -1 when no shown entry shares even its first character with the target.
    int index = -1;  // among the entries not hidden
    bool exact = false;
};

// The exact hit (the key begins with the whole target), else the closest entry.
LocateHit LocateScan(const std::vector<DirEntry*>& list, const std::string& target, bool ext) {
    LocateHit best;
    size_t bestK = 0;
    int index = -1;
    for (const DirEntry* e : list) {
        // Must skip exactly what ShownCount skips, because the index becomes a topRow value.
        if (e->hidden || e->isMarker) continue;
        ++index;
        std::string key = AsciiUpper(ext ? e->ext : e->name);
        // An empty target, typed as a pair of quotes, matches the first shown entry here.
        if (key.compare(0, target.size(), target) == 0) return {index, true};
        size_t k = 0;
        while (k < key.size() && k < target.size() && key[k] == target[k]) ++k;
        if (k == 0) continue;
        // The key did not begin with the whole target, so k is below the target's length and
        // target[k] exists. A key that ends early counts as 0 and so ranks before any other
        // character.
        unsigned char next = k < key.size() ? static_cast<unsigned char>(key[k]) : 0;
        unsigned char want = static_cast<unsigned char>(target[k]);
        // The first entry sharing a character is taken as a start; later ones replace it if they
        // match at least as far and do not go past the target. For MAP among MAIN, MAKE, MAX all
        // three match two characters: MAKE replaces MAIN because K is not after P, and MAX is
        // refused because X is. In a name-sorted list this lands just before where the target
        // would be.
        if (best.index < 0 || (k >= bestK && next <= want)) {
            best.index = index;
            bestK = k;
        }
    }
    return best;
}

// Counts from the entries themselves, by the same test as LocateScan, so a hidden group gives 0.
int ShownCount(const std::vector<DirEntry*>& list) {
    int n = 0;
    for (const DirEntry* e : list)
        if (!e->hidden && !e->isMarker) ++n;
    return n;
}

}  // namespace

// Splits at blanks, except inside single or double quotes that open a word. Only the same kind of
// quote closes it, and text right after the closing quote starts a new word: 'my file'.txt gives
// two words, my file and .txt.
std::vector<std::string> FlistQuotedWords(std::string_view text) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        if (i >= text.size()) break;
        char q = text[i];
        if (q == '\'' || q == '"') {
            size_t end = text.find(q, i + 1);
            // An unclosed quote takes the rest of the text. The index then goes one past the end,
            // which the loop conditions allow for.
            if (end == std::string_view::npos) end = text.size();
            words.emplace_back(text.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        size_t j = text.find(' ', i);
        if (j == std::string_view::npos) j = text.size();
        words.emplace_back(text.substr(i, j - i));
        i = j;
    }
    return words;
}

namespace {

// ---- option commands ----

void StoreOption(Session* s, const char* var, std::string_view ops) {
    // The text is stored as typed, blanks included, and empty text empties the option.
    if (!FlistCurrent(s)) return;
    VarSet(s, var, ops);
}

// The folder a report goes to: ZPATH.TEMP, else the user's own temporary folder.
std::string TempFolder(Session* s) {
    std::string folder = VarGet(s, "ZPATH.TEMP");
    if (folder.empty()) folder = UserFolderPath(s, "Temp");
    // Callers append a file name directly, so the folder has to end with a slash.
    if (folder.back() != '/') folder += '/';
    return folder;
}

// Writes the report; false after saying why it could not be written.
bool WriteReport(Session* s, const std::string& path) {
    // The result is treated as an errno value: 0 is success, and anything else is turned into text
    // for the message.
    int err = FlistWriteText(s, path);
    if (err == 0) return true;
    ShowMsg(s, "PCMDFLIST193", "File List could not be written to:\n\n%s\n\n%s", path.c_str(),
            std::strerror(err));
    return false;
}

// Lumira numbers of the Tolmar edition's rows 78-113 (0: the edition's own command).
int LumiraNumber(int tolmar) {
    // Indexed from 78, so 78 gives 127 and 113 gives 161. The -1 at 104 lies below the
    // dispatcher's range and is dropped without a message, while 0 is tested for separately. The
    // bounds test below must change together with the length of this table.
    static const int kMap[] = {127, 128, 129, 130, 131, 132, 133, 134, 135, 136,  // 78-87
                               137, 138, 139, 140, 141, 142, 143, 144, 145, 146,  // 88-97
                               147, 148, 149, 150, 151, 152, -1,  154, 155, 157,  // 98-107
                               158, 0,   0,   159, 160, 161};                     // 108-113
    if (tolmar < 78 || tolmar > 113) return -1;
    return kMap[tolmar - 78];
}

}  // namespace

// The parent keeps its closing slash: /a/b/ gives /a/ and /a gives /. The root, an empty path and
// a name without a slash give an empty string, which callers take as having no parent.
std::string PathParent(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    if (path.empty() || path == "/") return std::string();
    size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return std::string();
    return std::string(path.substr(0, slash + 1));
}

void PcmdFlistTop(Session* s) {
    FlistWindow* list = FlistCurrent(s);
    if (!list) return;
    list->topRow = 0;
    Repaint(s);
    FlistFocusCommand(s);
}

void PcmdFlistBottom(Session* s) {
    FlistWindow* list = FlistCurrent(s);
    if (!list) return;
    // Does nothing when the list is shorter than the window, and never moves back up if the view
    // is already lower. With rowCount 101 and 20 rows showing, topRow becomes 82.
    if (list->rowCount >= list->rowsShown && list->rowCount - list->rowsShown + 1 > list->topRow) {
        list->topRow = list->rowCount - list->rowsShown + 1;
        Repaint(s);
    }
    FlistFocusCommand(s);
}

void PcmdFlistDown(Session* s, std::string_view ops) {
    Scroll(s, ops, true);
}

void PcmdFlistUp(Session* s, std::string_view ops) {
    Scroll(s, ops, false);
}

void PcmdFlistLeft(Session* s, std::string_view ops) {
    ShiftColumns(s, ops, true);
}

void PcmdFlistRight(Session* s, std::string_view ops) {
    ShiftColumns(s, ops, false);
}

void PcmdFlistLocate(Session* s, std::string_view ops) {
    FlistWindow* list = FlistCurrent(s);
    if (!list) return;
    // Upper-cased once for the whole text, so option letters and quoted names alike can be
    // compared with the upper-cased keys in LocateScan.
    std::string text = AsciiUpper(Trim(ops));
    if (text.empty()) {
        ShowMsg(s, Id(s, "PCMDFLIST125", "PCMDFLST100"),
                "LOCATE requires at least one parameter: P1 = file-name (or prefix)");
        return;
    }
    if (!list->listing) return;
    const DirListRoot* root = list->listing;
    // Without an option, both groups are searched if they have shown entries.
    bool dirs = ShownCount(root->dirs) > 0, files = ShownCount(root->files) > 0, ext = false;
    std::string target;
    bool haveTarget = false;
    for (const std::string& w : FlistQuotedWords(text)) {
        // Only the letter after the slash counts, so /DIRS works as /D, an unknown letter is
        // ignored, and the later of /D and /F wins. The quotes are already gone, so a quoted word
        // beginning with a slash is read as an option too.
        if (!w.empty() && w[0] == '/') {
            char o = w.size() > 1 ? w[1] : 0;
            if (o == 'D') {
                dirs = true;
                files = false;
            } else if (o == 'F') {
                files = true;
                dirs = false;
            } else if (o == 'E') {
                ext = true;
            }
            continue;
        }
        if (haveTarget) {
            ShowMsg(s, "",
                    "LOCATE only allowed to specify one filename.\n\nIf filename has blanks, put "
                    "in quotes.");
            return;
        }
        target = w;
        haveTarget = true;
    }
    int dirsShown = ShownCount(root->dirs);
    if (!haveTarget) {
        // With options alone the view goes to the start of a group: /D to row 0, /F to the first
        // file, just after the shown directories.
        list->topRow = dirs ? 0 : dirsShown;
    } else {
        LocateHit d = dirs ? LocateScan(root->dirs, target, ext) : LocateHit{};
        LocateHit f = files ? LocateScan(root->files, target, ext) : LocateHit{};
        // An exact directory comes before an exact file, and an exact file before a merely close
        // directory. File indexes start after the shown directories: with 12 directories, file
        // index 3 is row 15. Between two close hits the directory wins, even if the file matches
        // further.
        if (d.exact) {
            list->topRow = d.index;
        } else if (f.exact) {
            list->topRow = dirsShown + f.index;
        } else if (d.index >= 0 || f.index >= 0) {
            list->topRow = d.index >= 0 ? d.index : dirsShown + f.index;
            ShowMsg(s, "PCMDFLIST277", "Target '%s' not found, positioned to closest entry.",
                    target.c_str());
        } else {
            ShowMsg(s, "PCMDFLIST120", "Target name starting with '%s' not found.", target.c_str());
        }
    }
    FlistPaint(s);
    FlistFocusCommand(s);
}

void PcmdFlistShow(Session* s, std::string_view ops) {
    FlistWindow* list = FlistCurrent(s);
    if (!list) return;
    std::string word = AsciiUpper(Trim(ops).substr(0, 15));
    // The cut to 15 characters can leave blanks at the end, as when DIRS is followed by many
    // blanks and another word, so the word is trimmed again.
    word = Trim(word);
    if (word.empty()) {
        ShowMsg(s, "PCMDFLIST274",
                "SHOW:  Requires one parameter:  P1 = [ FILES | DIRS | SIZE | DATE | ATTR | "
                "ACTION ]");
        return;
    }
    if (word == "DIRS" || word == "FILES") {
        bool isDirs = word == "DIRS";
        // A reference, so that the toggle below writes straight into the list's own field.
        bool& mine = isDirs ? list->showDirs : list->showFiles;
        bool other = isDirs ? list->showFiles : list->showDirs;
        const std::vector<DirEntry*>* entries =
            list->listing ? (isDirs ? &list->listing->dirs : &list->listing->files) : nullptr;
        // The size includes hidden entries, so the sum is 0 only for a group with no entries at
        // all. A group that is merely hidden passes and can be shown again.
        if (!entries || ShownCount(*entries) + static_cast<int>(entries->size()) == 0) {
            ShowMsg(s, "PCMDFLIST272", "SHOW:  No %s in this File List.", word.c_str());
            return;
        }
        // One of the two groups must stay on, so the last one showing cannot be dismissed.
        if (mine && !other) {
            ShowMsg(s, "PCMDFLIST272", "SHOW:  Not allowed to dismiss %s when %s are not showing.",
                    word.c_str(), isDirs ? "FILES" : "DIRS");
            return;
        }
        mine = !mine;
        list->topRow = 0;
        // Markers go before the loop so that it sets the hidden flag on real entries only.
        FlistMarkersRemove(s);
        for (DirEntry* e : *entries) e->hidden = !mine;
        FlistCountShown(s);
    } else if (word == "SIZE") {
        list->showSize = !list->showSize;
    } else if (word == "DATE") {
        list->showDate = !list->showDate;
    } else if (word == "ATTR") {
        list->showAttr = !list->showAttr;
    } else if (word == "ACTION") {
        list->showAction = !list->showAction;
    } else {
        ShowMsg(s, "PCMDFLIST273", "SHOW:  '%s' is not a valid parameter.", word.c_str());
        return;
    }
    FlistNameColMaxSet(list);
    FlistRelayout(s);
    FlistCountShown(s);
    FlistFocusCommand(s);
    FlistPaint(s);
}

void PcmdFlistSort(Session* s, std::string_view ops) {
    FlistWindow* list = FlistCurrent(s);
    if (!list) return;
    // Marker rows sit among the entries and would be sorted with them, so they are taken out
    // first. This happens even when the sort then fails, in which case topRow keeps its value.
    FlistMarkersRemove(s);
    if (list->listing && DirListSort(s, list->listing, ops) == 0) list->topRow = 0;
    FlistPaint(s);
    FlistRelayout(s);
    FlistFocusCommand(s);
    FlistScrollBarUpdate(s);
}

void PcmdFlistRefresh(Session* s) {
    FlistWindow* list = FlistCurrent(s);
    if (!list) return;
    // After a failed build there is no listing to sort, so this return has to come first. The
    // changed mark and any waiting LOCATE are kept for the next REFRESH.
    if (FlistBuild(s) != 0) return;
    list->repaintFrame = false;
    list->popupVerb.clear();
    list->topRow = 0;
    list->changed = false;
    // A new listing does not carry over the old order, so the last sort is applied again before
    // layout and painting.
    DirListSort(s, list->listing, VarGet(s, "ZFLIST.LASTSORT"));
    FlistRelayout(s);
    FlistCountShown(s);
    FlistFocusCommand(s);
    FlistPaint(s);
    std::string pending = VarGet(s, "ZFLIST.PEND.LOCATE");
    if (!pending.empty()) {
        // Emptied before it runs, so the LOCATE is done once and not repeated by later refreshes.
        // It runs last because the row it finds depends on the sorted order.
        VarSet(s, "ZFLIST.PEND.LOCATE", "");
        PcmdFlistLocate(s, pending);
    }
}

void PcmdFlistReset(Session* s) {
    FlistWindow* list = FlistCurrent(s);
    if (!list) return;
    if (DirListRoot* root = list->listing) {
        for (std::vector<DirEntry*>* l : {&root->dirs, &root->files})
            for (DirEntry* e : *l) {
                e->lineCmd.fill(0);
                e->marks.fill(0);
                e->selected = false;
            }
        root->hasSelection = false;
    }
    // Cleared together with the line commands above, since this list holds the entries those
    // commands were typed on.
    list->pending.clear();
    FlistPaint(s);
}

void PcmdFlistParent(Session* s) {
    FlistWindow* list = FlistCurrent(s);
    if (!list) return;
    // With another list beneath, going up means ending this one through FlistEnd; a parent folder
    // is opened only from the bottom list.
    if (s->views.flists.size() > 1) {
        FlistEnd(s);
        return;
    }
    if (FlistOption(s, "ZOPEN.RECURS", "ZFLOPTION.RECURS") == "TRUE") {
        ShowMsg(s, Id(s, "PCMDFLIST190", "PCMDFLST145"),
                "Back up to parent not allowed in recursive list.");
        return;
    }
    // A list of several folders goes up from its first one, and a list without folders is treated
    // as being at the root.
    std::string parent = PathParent(list->paths.empty() ? "" : list->paths.front());
    if (parent.empty()) {
        ShowMsg(s, Id(s, "PCMDFLIST280", "PCMDFLIST150"), "Already at root directory.");
        return;
    }
    // Copied because the list's record is released before the new list is opened with this mask.
    std::string mask = list->typeMask;
    // The frame and the stack entry go before the record is released, so neither still refers to
    // it. From here on the list pointer must not be used.
    DisplayFrameDrop(s);
    FlistPop(s);
    FlistRelease(s, list);
    // The folder is handed over without its closing slash, as in /a for /a/, but the root stays a
    // single slash.
    if (parent.size() > 1) parent.pop_back();
    FlistOpen(s, parent, mask);
}

void PcmdFlistImacro(Session* s, std::string_view ops) {
    StoreOption(s, "ZIMACRO", ops);
}

void PcmdFlistXmacro(Session* s, std::string_view ops) {
    StoreOption(s, "ZXMACRO", ops);
}

void PcmdFlistProfile(Session* s, std::string_view ops) {
    StoreOption(s, "ZPROFILE", ops);
}

void PcmdFlistMaxRecLen(Session* s, std::string_view ops) {
    if (!FlistCurrent(s)) return;
    bool tolmar = SessionIsTolmar(s);
    if (Trim(ops).empty()) {
        if (tolmar)
            ShowMsg(s, "PCMDFLST140", "MAXRECLEN requires one parameter:  P1 = max-record-length");
        else
            ShowMsg(s, "PCMDFLIST185", "MAXRECLEN requires one parameter: P1 = max-record-length");
        return;
    }
    long n = std::strtol(std::string(ops).c_str(), nullptr, 10);
    // Zero, or text that does not start with a number, clears the option.
    if (n == 0) {
        VarSet(s, "ZMAXRECLEN", "");
    } else if (n > kMaxRecLenLimit) {
        ShowMsg(s, tolmar ? "PCMDFLST135" : "", "MAXRECLEN may not exceed %ld", kMaxRecLenLimit);
    } else {
        VarSet(s, "ZMAXRECLEN", ops);
    }
}

void PcmdFlistConfirm(Session* s, std::string_view ops) {
    if (!FlistCurrent(s)) return;
    std::string v = AsciiUpper(Trim(ops));
    // Each edition keeps this setting under its own name, stored as TRUE or FALSE. Any word other
    // than ON or OFF, or none, leaves it unchanged.
    const char* var = SessionIsTolmar(s) ? "ZFLOPTION.CONFIRMDELETE" : "ZFLIST.CONFIRMDELETE";
    if (v == "ON" || v == "OFF") {
        VarSet(s, var, v == "ON" ? "TRUE" : "FALSE");
    } else if (SessionIsTolmar(s)) {
        ShowMsg(s, "PCMDFLST25", "CONFIRM requires one parameter:  P1 = ON | OFF");
    } else {
        ShowMsg(s, "PCMDFLIST40", "CONFIRM requires one parameter: P1 = ON | OFF");
    }
}

void PcmdFlistHelp(Session* s, std::string_view ops) {
    if (!FlistCurrent(s)) return;
    if (!Trim(ops).empty())
        EditCallHelp(s, Trim(ops));
    else
        HelpFlistShow(s);
}

void PcmdFlistAttributes(Session* s) {
    if (FlistCurrent(s)) AttributesShow(s);
}

void PcmdFlistListToFile(Session* s, std::string_view ops) {
    if (!FlistCurrent(s)) return;
    std::string name(Trim(ops));
    std::string path;
    // A name containing a slash is used as the path as it stands; any other name, or the default
    // one, goes into the temporary folder.
    if (name.find('/') != std::string::npos)
        path = name;
    else
        path = TempFolder(s) + (name.empty() ? std::string(kReportName) : name);
    // The report is opened by a direct call, and only when this write succeeded: a file of an
    // earlier run is never shown in its place.
    if (!WriteReport(s, path)) return;
    FileOpenInEditor(s, path, 'B');
}

void PcmdFlistPrint(Session* s, std::string_view ops) {
    if (!FlistCurrent(s)) return;
    std::string name(Trim(ops));
    // Without a name the report is only a step towards the printer; with one it is written to a
    // file to keep and nothing is printed.
    if (name.empty()) {
        std::string path = TempFolder(s) + kReportName;
        if (!WriteReport(s, path)) return;
        FlatFilePrint(s, path, "File List");
        // Removed as soon as the print call returns, so FlatFilePrint must have finished with the
        // file by then.
        OsRemoveFile(path);
        return;
    }
    // The target folder comes from the open-path option, not from the folders being listed.
    std::string folder = FlistOption(s, "ZOPEN.PATH", "ZFLOPTION.PATH");
    if (folder.empty() || folder.back() != '/') folder += '/';
    std::string path = folder + name;
    if (!WriteReport(s, path)) return;
    ShowMsg(s, Id(s, "PCMDFLIST192", "PCMDFLIST180"), "File List contents written to:\n\n%s",
            path.c_str());
}

void FileListCommandDispatch(Session* s, std::string_view verb, std::string_view ops, int number) {
    if (SessionIsTolmar(s)) {
        // Translated before anything else, so the range test and the switch below need to know
        // only one numbering.
        number = LumiraNumber(number);
        if (number == 0) {
            // TOGGLEOPENWITH and TOGGLESHOW: the Tolmar file list's own.
            if (FlistCurrent(s)) EditCmdUnavailable(s, verb);
            return;
        }
    }
    // Also catches the -1 that LumiraNumber gives for a number it does not map.
    if (number < 127 || number > 161) return;
    // FOREACH looks for its user command before it needs a list.
    if (number == 136) return PcmdFlistForeach(s, ops);
    switch (number) {
        // Two numbers share one handler, and the flag tells it which was typed.
        case 127:
        case 128:
            return PcmdFlistAllCase(s, number == 128);
        case 129:
            return PcmdFlistAnywhere(s, ops);
        case 132:
            PcmdFlistChange(s, ops);
            return;
        case 135:
            PcmdFlistFind(s, ops);
            return;
        case 143:
            return PcmdFlistMakedir(s, ops);
        case 145:
            return PcmdFlistPrefix(s, ops);
        case 149:
            return PcmdFlistRenext(s, ops);
        case 155:
            return PcmdFlistSeteor(s, ops);
        case 158:
            return PcmdFlistSuffix(s, ops);
        case 130:
            PcmdFlistAttributes(s);
            return;
        case 131:
            PcmdFlistBottom(s);
            return;
        case 133:
            PcmdFlistConfirm(s, ops);
            return;
        case 134:
            PcmdFlistDown(s, ops);
            return;
        case 137:
            PcmdFlistHelp(s, ops);
            return;
        case 138:
            PcmdFlistImacro(s, ops);
            return;
        case 139:
            PcmdFlistLeft(s, ops);
            return;
        case 140:
            PcmdFlistListToFile(s, ops);
            return;
        case 141:
            PcmdFlistLocate(s, ops);
            return;
        case 142:
            PcmdFlistMaxRecLen(s, ops);
            return;
        case 144:
            PcmdFlistParent(s);
            return;
        case 146:
            PcmdFlistPrint(s, ops);
            return;
        case 147:
            PcmdFlistProfile(s, ops);
            return;
        case 148:
            PcmdFlistRefresh(s);
            return;
        case 150:
            PcmdFlistReset(s);
            return;
        case 151:
            PcmdFlistRight(s, ops);
            return;
        case 152:
            return;  // SAVEPROJ
        case 156:
            PcmdFlistShow(s, ops);
            return;
        case 157:
            PcmdFlistSort(s, ops);
            return;
        case 159:
            PcmdFlistTop(s);
            return;
        case 160:
            PcmdFlistUp(s, ops);
            return;
        case 161:
            PcmdFlistXmacro(s, ops);
            return;
        case 154: {
            FlistWindow* list = FlistCurrent(s);
            if (!list) return;
            if (Trim(ops).empty()) {
                // The line command S on the first entry needs the line commands of the list.
                EditCmdUnavailable(s, "SELECT");
                return;
            }
            // The list's openWith letter picks the verb, with BROWSE for anything but E and V.
            // With E, SELECT a.txt runs as EDIT a.txt through the ordinary command path.
            const char* open = list->openWith == 'E'   ? "EDIT"
                               : list->openWith == 'V' ? "VIEW"
                                                       : "BROWSE";
            PrimaryCommandRun(s, std::string(open) + " " + std::string(ops));
            return;
        }
        // Reached only by 153, the one number in the accepted range without a case.
        default:
            return;
    }
}
