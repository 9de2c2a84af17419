/*
 * Keeps the path-association list on screen and in its file in step with the stored pairs.
 * PathAssociateShow turns the pairs into numbered row variables, and PathAssociateApply later
 * reads the pushed button and the selected row back from variables. The row's text is the link
 * back to a pair, so its first word has to stay the path extension. New pairs go through
 * NewPairCheck before they are stored. Changes are made to the session's pairs first and then
 * written out by OptionsPathAssociateWrite.
 */
#include "core/dialogs/pathassociate.h"

#include <cstdlib>

#include "core/profiles/pathassoc.h"
#include "core/profiles/profile.h"
#include "core/session/cmdtables.h"
#include "core/session/command.h"
#include "core/session/dialogs.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/options.h"
#include "core/session/var.h"

namespace {

// A longer extension is not cut, so its profile just starts further right. "ccc" gets 13 blanks
// here plus the three separators, which puts its profile at column 20.
constexpr size_t kRowPathWidth = 16;
// A path extension is one folder name.
constexpr size_t kPathExtMax = 255;

// Strips blanks only, so tabs stay. Text of nothing but blanks must leave early, because substr
// would throw on npos. For "  ab " the first kept position is 2, the last is 3, and the length is
// 2.
std::string Trimmed(const std::string& text) {
    const size_t a = text.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return text.substr(a, text.find_last_not_of(' ') - a + 1);
}

// The checks of a new pair; false after the message of the first that fails.
bool NewPairCheck(Session* s, const std::string& path, const std::string& prof) {
    if (!PathExtValid(path)) {
        ShowMsg(s, "",
                "PathExtension is the last element of a path specification.\n\nFor example, for "
                "path  /aaa/bbb/ccc  the PathExtension is  ccc\n\nIt can not contain slash(/) "
                "or blank( ):\n\nError:  %s",
                path.c_str());
        return false;
    }
    if (path.size() > kPathExtMax) {
        ShowMsg(s, "PATHASSOCIATENEW5", "Path extension longer than %zu characters:\n\n%s",
                kPathExtMax, path.c_str());
        return false;
    }
    // This comes before the profile checks, so a known extension is reported as a duplicate even
    // when the profile is also missing.
    if (PathAssocFind(s, path)) {
        ShowMsg(s, "", "Duplicate path extension ignored:\n\n%s", path.c_str());
        return false;
    }
    if (prof.empty()) {
        ShowMsg(s, "", "Profile not specified for path extension:\n\n%s", path.c_str());
        return false;
    }
    if (prof.size() > kFpProfileNameMax || !FileProfileNameIsPlain(prof)) {
        ShowMsg(s, "PATHASSOCIATENEW10",
                "Profile must be a file profile name of at most %zu characters:\n\n%s",
                kFpProfileNameMax, prof.c_str());
        return false;
    }
    return true;
}

}  // namespace

void PathAssociateShow(Session* s) {
    int rows = 0;
    // Pair numbers start at 1 and the first empty path ends the list. A pair without a profile is
    // skipped without using up a row number, so rows stay contiguous: if pair 2 of 3 has none,
    // pair 3 becomes row 2.
    for (int n = 1;; ++n) {
        std::string path = PathAssocPath(s, n);
        if (path.empty()) break;
        const std::string prof = PathAssocProf(s, n);
        if (prof.empty()) continue;
        if (path.size() < kRowPathWidth) path.append(kRowPathWidth - path.size(), ' ');
        VarSet(s, "PathAssociate.List." + std::to_string(++rows), path + "   " + prof);
    }
    // The count bounds the list, since higher-numbered rows from an earlier, longer list are not
    // cleared here.
    VarSet(s, "PathAssociate.List.0", std::to_string(rows));
    if (SessionIsTolmar(s)) {
        // The panel's ENTER completes it from the line commands typed beside the rows.
        DialogShow(s, "PathAssociate");
        return;
    }
    // PathAssociateApply prefers this reply to the button, so a leftover reply would override the
    // button pushed this time.
    VarSet(s, "PathAssociate.Popup.Reply", "");
    DialogRunApplying(s, "PathAssociate", PathAssociateApply);
}

// Undoes the padding of PathAssociateShow: leading blanks are skipped and the text up to the next
// blank, or to the end, is returned. A blank row gives an empty extension.
std::string PathAssociateRowExt(std::string_view row) {
    const size_t a = row.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    const size_t e = row.find(' ', a);
    return std::string(row.substr(a, e == std::string_view::npos ? std::string_view::npos : e - a));
}

void PathAssociateDeleteExt(Session* s, std::string_view ext) {
    PathAssocDelete(s, ext);
    OptionsPathAssociateWrite(s);
}

void PathAssociateApply(Session* s) {
    std::string action = VarGet(s, "PathAssociate.Popup.Reply");
    if (action.empty()) action = VarGet(s, "PathAssociate.BtnPushed");
    // Just the first letter counts, in either case, so "Delete" and "d" both mean D. With no
    // action the letter is '\0' and the list is simply shown again.
    const char letter = action.empty() ? '\0' : AsciiUpper(action.substr(0, 1))[0];
    if (letter == 'N') {
        PrimaryCommandRun(s, "DIALOG PATHASSOCIATENEW");
        return;
    }
    if (letter == 'D') {
        // An empty reply count converts to 0, which leads to the message instead of a deletion.
        if (std::atoi(VarGet(s, "PathAssociate.List.Reply.0").c_str()) >= 1)
            PathAssociateDeleteExt(s, PathAssociateRowExt(VarGet(s, "PathAssociate.List.Reply.1")));
        else
            ShowMsg(s, "", "Must select entry to delete.");
    }
    DialogShowAgain(s, "PATHASSOCIATE");
}

void PathAssociateNewShow(Session* s) {
    DialogRunApplying(s, "PathAssociateNew", PathAssociateNewApply);
}

void PathAssociateNewApply(Session* s) {
    const std::string path = Trimmed(VarGet(s, "PathAssociateNew.Path"));
    const std::string prof = Trimmed(VarGet(s, "PathAssociateNew.Prof"));
    bool refused = false;
    if (!path.empty()) {
        refused = !NewPairCheck(s, path, prof);
        if (!refused) {
            PathAssocAdd(s, AsciiUpper(path), AsciiUpper(prof));
            // The fields are emptied after a successful add and left alone after a refusal, so a
            // refused pair can be corrected, while the next opening starts blank;
            // PathAssociateNewShow does not reset them itself.
            VarSet(s, "PathAssociateNew.Path", "");
            VarSet(s, "PathAssociateNew.Prof", "");
        }
    }
    OptionsPathAssociateWrite(s);
    if (refused)
        DialogShowAgain(s, "PATHASSOCIATENEW");
    else
        DialogClose(s);
}

void PathAssociateDialogsInstall(Session* s) {
    DialogOpenerSet(s, "PATHASSOCIATE", PathAssociateShow);
    DialogOpenerSet(s, "PATHASSOCIATENEW", PathAssociateNewShow);
}
