/*
 * Keeps a list of pairs in numbered session variables, with no count stored beside them: the first
 * empty PATH ends the list. Counting, searching and deleting all walk the numbers from 1, so the
 * pairs must stay without gaps, and an empty PATH hides whatever follows.
 */
#include "core/profiles/pathassoc.h"

#include "core/session/keycmd.h"
#include "core/session/optstate.h"
#include "core/session/var.h"

namespace {

std::string PathVar(int n) {
    return "ZPATH.ASSOCIATE.PATH" + std::to_string(n);
}

std::string ProfVar(int n) {
    return "ZPATH.ASSOCIATE.PROF" + std::to_string(n);
}

}  // namespace

std::string PathAssocPath(Session* s, int n) {
    return VarGet(s, PathVar(n));
}

std::string PathAssocProf(Session* s, int n) {
    return VarGet(s, ProfVar(n));
}

int PathAssocCount(Session* s) {
    int n = 0;
    while (!PathAssocPath(s, n + 1).empty()) ++n;
    return n;
}

int PathAssocFind(Session* s, std::string_view ext) {
    for (int n = 1;; ++n) {
        const std::string path = PathAssocPath(s, n);
        if (path.empty()) return 0;
        if (AsciiUpper(path) == AsciiUpper(ext)) return 1;
    }
}

void PathAssocDelete(Session* s, std::string_view ext) {
    const int count = PathAssocCount(s);
    int at = 1;
    while (at <= count && PathAssocPath(s, at) != ext) ++at;
    if (at > count) return;
    // With three pairs and the first removed, pair 2 moves to 1 and pair 3 to 2; place 3 is
    // emptied afterwards, else its pair would be listed twice.
    for (int n = at; n < count; ++n) {
        VarSet(s, PathVar(n), PathAssocPath(s, n + 1));
        VarSet(s, ProfVar(n), PathAssocProf(s, n + 1));
    }
    VarSet(s, PathVar(count), "");
    VarSet(s, ProfVar(count), "");
}

void PathAssocAdd(Session* s, std::string_view ext, std::string_view profile) {
    // The new pair takes the first empty place; no test is made for a PATH already stored.
    const int n = PathAssocCount(s) + 1;
    VarSet(s, PathVar(n), ext);
    VarSet(s, ProfVar(n), profile);
    SessionSetPathAssociations(s, true);
}

int PathExtValid(std::string_view text) {
    return text.find_first_of("/ ") == std::string_view::npos ? 1 : 0;
}

std::string PathAssocProfileOf(Session* s, std::string_view folderName) {
    for (int n = 1;; ++n) {
        const std::string path = PathAssocPath(s, n);
        if (path.empty()) return "";
        if (path == folderName) return PathAssocProf(s, n);
    }
}
