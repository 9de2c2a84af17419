/*
 * Renames files of the current list, on disk first and then in the entry, and creates folders.
 * PREFIX and SUFFIX share AffixRename, which takes its messages from an AffixIds table, while
 * RENEXT has its own loop; these three ask for each file, stop at the first failed rename and
 * close with AfterRenames. The all-case commands ask once, go on after a failure and leave the
 * entries alone, so the new names appear only after a refresh. Names are matched and built from
 * the entry's name without its folder, which is added for the disk call.
 */
#include "core/files/flist_rename.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "core/files/dirlist.h"
#include "core/files/flist.h"
#include "core/files/flist_commands.h"
#include "core/files/flist_filter.h"
#include "core/profiles/path.h"
#include "core/session/cmdtables.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/views.h"
#include "platform/os/files.h"
#include "platform/ui/ui.h"

namespace {

const char* Id(Session* s, const char* lumira, const char* tolmar) {
    return SessionIsTolmar(s) ? tolmar : lumira;
}

// The entry's position among the file entries of its list (shown or not).
int FilePosition(const FlistWindow* list, const DirEntry* entry) {
    int n = 0;
    // Marker rows are not counted: with a, a marker and b in the listing, b is at position 1. An
    // entry that is not in the listing gives 0, the top.
    for (const DirEntry* e : list->listing->files) {
        if (e == entry) return n;
        if (!e->isMarker) ++n;
    }
    return 0;
}

bool AskOk(std::string_view question) {
    // Any answer other than OK counts as a no.
    return UiMessageBox(question, "VEK Message", UI_BOX_OKCANCEL, UI_ANSWER_OK) == UI_ANSWER_OK;
}

// The rename on disk in the entry's folder; never over an existing file.
bool RenameOnDisk(const DirEntry* e, const std::string& newName) {
    return OsRenameNoReplace(e->path + e->name, e->path + newName) == 0;
}

// The closing step of PREFIX, SUFFIX and RENEXT after at least one rename.
void AfterRenames(Session* s, FlistWindow* list) {
    // The column comes first, since fitting it may lay the list out again; the bar and the
    // painting then work from the new layout.
    FlistNameColFit(s, list);
    FlistScrollBarUpdate(s);
    FlistPaint(s);
    FlistFocusCommand(s);
}

// One renamed entry: the name in place; the first rename of a run positions the list on it.
void EntryRenamed(FlistWindow* list, DirEntry* e, const std::string& newName, int* renamed) {
    // Call this only after the rename on disk has succeeded, or the list would name a file that
    // does not exist.
    DirEntryRename(e, newName);
    if ((*renamed)++ == 0) list->topRow = FilePosition(list, e);
}

// The message ids and texts of one command in one edition, filled in by position: five ids, then
// four texts. failText and notFoundText are format strings with one %s each, for the file name and
// the old affix; needText and periodText are shown as they are.
struct AffixIds {
    const char *periodOld, *periodNew, *needParm, *failed, *notFound;
    const char *needText, *failText, *notFoundText, *periodText;
};

// PREFIX and SUFFIX: the two words checked, then each qualifying file asked and renamed.
void AffixRename(Session* s, std::string_view ops, const AffixIds& ids, bool suffix) {
    FlistWindow* list = FlistCurrent(s);
    if (!list) return;
    std::vector<std::string> words = FlistQuotedWords(ops);
    // A missing word becomes an empty one, so one word alone means that the old affix is removed
    // and nothing is put in its place.
    std::string oldAffix = words.size() > 0 ? words[0] : "";
    std::string newAffix = words.size() > 1 ? words[1] : "";
    // A period in either word would shift the place where a name splits into base and extension,
    // so both are refused before a file is touched.
    if (oldAffix.find('.') != std::string::npos) {
        ShowMsgText(s, ids.periodOld, ids.periodText);
        return;
    }
    if (newAffix.find('.') != std::string::npos) {
        ShowMsgText(s, ids.periodNew, ids.periodText);
        return;
    }
    // One empty word is allowed. With '' as the old prefix and new_ as the new one, a.txt becomes
    // new_a.txt, and each shown file qualifies.
    if (oldAffix.empty() && newAffix.empty()) {
        ShowMsgText(s, ids.needParm, ids.needText);
        return;
    }
    int renamed = 0;
    for (DirEntry* e : FlistShownFiles(list)) {
        std::string newName;
        if (suffix) {
            // The suffix sits before the last dot. For _old and _new, report_old.txt splits into
            // report_old and .txt, the base is cut to report, and the result is report_new.txt.
            // Without a dot the whole name is the base and the extension is empty.
            size_t dot = e->name.rfind('.');
            std::string base = e->name.substr(0, dot);
            std::string ext = dot == std::string::npos ? "" : e->name.substr(dot);
            if (!oldAffix.empty()) {
                // The length test must come first: with a base shorter than the suffix the
                // unsigned subtraction would wrap and compare would throw. The comparison is
                // case-sensitive.
                if (base.size() < oldAffix.size() ||
                    base.compare(base.size() - oldAffix.size(), oldAffix.size(), oldAffix) != 0)
                    continue;
                base.resize(base.size() - oldAffix.size());
            }
            newName = base + newAffix + ext;
        } else {
            // A name shorter than the old prefix compares unequal, so the substr below stays in
            // range.
            if (e->name.compare(0, oldAffix.size(), oldAffix) != 0) continue;
            newName = newAffix + e->name.substr(oldAffix.size());
        }
        if (!AskOk("OK to rename file?\n\nOld name:  " + e->name + "\n\nNew name:  " + newName))
            continue;
        if (!RenameOnDisk(e, newName)) {
            ShowMsg(s, ids.failed, ids.failText, e->name.c_str());
            // Renames made before the failure stand, so the list is still refitted and painted to
            // show them.
            if (renamed) AfterRenames(s, list);
            return;
        }
        EntryRenamed(list, e, newName, &renamed);
    }
    if (renamed)
        AfterRenames(s, list);
    else
        ShowMsg(s, ids.notFound, ids.notFoundText, oldAffix.c_str());
}

bool ExtWordValid(const std::string& w) {
    // An empty word passes, which leaves a missing parameter to the later check and its own
    // message. The ranges are spelled out so that the result does not depend on the locale, as
    // isalnum would.
    return std::all_of(w.begin(), w.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

std::string CaseOf(std::string_view name, std::string_view mode) {
    std::string out(name);
    for (char& c : out)
        c = static_cast<char>(mode == "UPCASE" ? std::toupper(static_cast<unsigned char>(c))
                                               : std::tolower(static_cast<unsigned char>(c)));
    if (mode == "INITIAL_CAP" && !out.empty())
        out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

}  // namespace

void PcmdFlistPrefix(Session* s, std::string_view ops) {
    static const AffixIds lumira{
        "PCMDFLIST130",
        "PCMDFLIST135",
        "PCMDFLIST140",
        "PCMDFLIST145",
        "PCMDFLIST150",
        "PREFIX command at least one parameter:  P1 = old-prefix  [P2 = new-prefix]",
        "Rename failed on:\n\n%s",
        "Prefix '%s' not found in any file names in list",
        "PREFIX command, prefix can not contain period(.) character."};
    static const AffixIds tolmar{
        "PCMDFLST155",
        "PCMDFLST160",
        "PCMDFLST165",
        "PCMDFLST170",
        "PCMDFLST175",
        "PREFIX command requires at least one parameter:\n\nP1 = old-prefix   [P2 = new-prefix]",
        "Rename failed on '%s'",
        "Prefix '%s' not found in any file names in list",
        "Prefix can not contain period(.) character."};
    AffixRename(s, ops, SessionIsTolmar(s) ? tolmar : lumira, false);
}

void PcmdFlistSuffix(Session* s, std::string_view ops) {
    const bool tolmar = SessionIsTolmar(s);
    // Built on each call because the failure text depends on the edition; the ids are the same in
    // both.
    const AffixIds ids{
        "PCMDFLST155",
        "PCMDFLST160",
        "PCMDFLST165",
        "PCMDFLST170",
        "PCMDFLST175",
        "SUFFIX command requires at least one parameter:\n\nP1 = old-suffix   [P2 = new-suffix]",
        tolmar ? "Rename failed on '%s'" : "Rename failed on:\n\n%s",
        "Suffix '%s' not found in any file names in list",
        "Suffix can not contain period(.) character."};
    AffixRename(s, ops, ids, true);
}

void PcmdFlistRenext(Session* s, std::string_view ops) {
    FlistWindow* list = FlistCurrent(s);
    if (!list) return;
    std::vector<std::string> words = FlistQuotedWords(ops);
    const char* badText = "RENEXT, characters in EXT must be from set:  a to z,  A to Z,  0 to 9.";
    // The characters are checked before the number of words, so a single word with a bad character
    // gets the character message and not the one about two parameters.
    if (words.size() > 0 && !ExtWordValid(words[0])) {
        ShowMsgText(s, Id(s, "PCMDFLIST195", "PCMDFLIST185"), badText);
        return;
    }
    if (words.size() > 1 && !ExtWordValid(words[1])) {
        ShowMsgText(s, Id(s, "PCMDFLIST200", "PCMDFLIST190"), badText);
        return;
    }
    if (words.size() < 2 || words[0].empty() || words[1].empty()) {
        ShowMsgText(s, Id(s, "PCMDFLIST205", "PCMDFLIST195"),
                    "RENEXT requires two parameters:  P1 = old-ext  P2 = new-ext");
        return;
    }
    const std::string& oldExt = words[0];
    const std::string& newExt = words[1];
    int renamed = 0;
    for (DirEntry* e : FlistShownFiles(list)) {
        // NONE as the old extension selects files that have none. Otherwise the extension must
        // match exactly, case included, and is given without its dot.
        if (oldExt == "NONE" ? !e->ext.empty() : e->ext != oldExt) continue;
        // Only the last extension is cut: a.b.txt from txt to bak gives a.b and then a.b.bak. From
        // NONE to txt, README keeps its whole name and becomes README.txt; to NONE, a.txt becomes
        // a.
        std::string newName =
            e->name.substr(0, e->ext.empty() ? e->name.size() : e->name.rfind('.'));
        if (newExt != "NONE") newName += "." + newExt;
        if (!AskOk("OK to rename file?\n\n    Old name:  '" + e->name + "'\n\n    New name:  '" +
                   newName + "'"))
            continue;
        if (!RenameOnDisk(e, newName)) {
            ShowMsg(s, Id(s, "PCMDFLIST210", "PCMDFLST200"), "RENEXT, rename failed on '%s'",
                    e->name.c_str());
            // Leaves the loop but not the function, so earlier renames still get the closing step.
            // If the first rename fails, the message that no files were renamed follows.
            break;
        }
        EntryRenamed(list, e, newName, &renamed);
        // Kept in step with the new name, because the next RENEXT compares this field and cuts the
        // name by it.
        e->ext = newExt == "NONE" ? "" : newExt;
    }
    if (renamed)
        AfterRenames(s, list);
    else if (SessionIsTolmar(s))
        ShowMsg(s, "PCMDFLST203", "No files renamed");
    else
        ShowMsg(s, "PCMDFLIST215", "No files renamed.");
}

int FlistRenameAllCase(Session* s, std::string_view mode) {
    FlistWindow* list = FlistCurrent(s);
    const char* what = mode == "UPCASE"        ? "ALL uppercase?"
                       : mode == "LOWCASE"     ? "ALL lowercase?"
                       : mode == "INITIAL_CAP" ? "initial capital followed by all lowercase?"
                                               : nullptr;
    // An unknown mode has no question text and ends here, before CaseOf could treat it as
    // lowercase.
    if (!list || !what) return 0;
    if (!AskOk(std::string("Rename ALL files in current list to ") + what)) return 0;
    int renamed = 0;
    for (const DirEntry* e : FlistShownFiles(list)) {
        std::string newName = CaseOf(e->name, mode);
        // Names already in the wanted case are skipped and not counted, so 0 can also mean that
        // there was nothing to do.
        if (newName == e->name) continue;
        if (RenameOnDisk(e, newName))
            ++renamed;
        else
            ShowMsg(s, "FLISTCMDS40", "Rename failed.");
    }
    return renamed;
}

void PcmdFlistAllCase(Session* s, bool upper) {
    FlistWindow* list = FlistCurrent(s);
    if (!list) return;
    // With no file renamed the names on screen are still right, so neither a refresh nor the
    // locked message is needed.
    if (FlistRenameAllCase(s, upper ? "UPCASE" : "LOWCASE") == 0) return;
    if (list->locked)
        ShowMsg(s, upper ? Id(s, "PCMDFLIST10", "PCMDFLIST5") : "PCMDFLIST5",
                "File List is locked, new names are not displayed.");
    else
        PcmdFlistRefresh(s);
}

void PcmdFlistMakedir(Session* s, std::string_view ops) {
    FlistWindow* list = FlistCurrent(s);
    if (!list) return;
    const bool tolmar = SessionIsTolmar(s);
    while (!ops.empty() && ops.front() == ' ') ops.remove_prefix(1);
    while (!ops.empty() && ops.back() == ' ') ops.remove_suffix(1);
    if (ops.empty()) {
        if (tolmar)
            ShowMsg(s, "PCMDFLST130", "MAKEDIR requires one parameter:  P1=directory-name");
        else
            ShowMsg(s, "PCMDFLIST175", "MAKEDIR requires one parameter: P1=directory-name");
        return;
    }
    std::string path;
    // A full path is used as given, and the recursive test below does not apply to it.
    if (PathIsFullyQualified(ops)) {
        path = std::string(ops);
    } else {
        // A relative name needs one folder to belong to, and a recursive list covers more than
        // one. Tolmar reads the setting from the list itself, Lumira from the ZOPEN.RECURS option.
        bool recursive = tolmar ? list->recursive : FlistOption(s, "ZOPEN.RECURS", "") == "TRUE";
        if (recursive) {
            ShowMsg(s, Id(s, "PCMDFLIST155", "PCMDFLST115"),
                    "MAKEDIR must have fully qualified path when requested in recursive list");
            return;
        }
        const char* first = FlistFirstPath(list);
        // The folder goes under the list's first path: /home/u and new give /home/u/new.
        path = PathAddSlash(first ? first : "") + std::string(ops);
    }
    // Tested before the creation so that the message can tell an existing folder from a file of
    // that name.
    if (OsExists(path)) {
        if (OsIsDir(path))
            ShowMsg(s, "PCMDFLIST160", "Directory already exists:\n\n%s", path.c_str());
        else
            ShowMsg(s, "PCMDFLIST160", "File with same name as directory already exists:\n\n%s",
                    path.c_str());
        return;
    }
    if (OsMakeDir(path, 0777) != 0) {
        if (tolmar)
            ShowMsg(s, "PCMDFLST125", "Unable to create directory '%s'", path.c_str());
        else
            ShowMsg(s, "PCMDFLIST170", "Unable to create directory:\n\n'%s'", path.c_str());
        return;
    }
    // The folder exists on disk by now; a locked list is just not refreshed to show it.
    if (list->locked) {
        ShowMsg(s, "PCMDFLIST165", "File List is locked, new directory is not displayed.");
        return;
    }
    // The new path has to be pending before the refresh, which replaces the rows it is to be
    // located among.
    FlistPendLocateSet(s, path, true);
    PcmdFlistRefresh(s);
}
