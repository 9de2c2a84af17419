/*
 * Keeps aliases as separately allocated AliasEntry nodes linked into the caller's SList, from
 * AliasAdd until AliasDelete or AliasListFree releases them. The casts from SLink to AliasEntry
 * hold only while such a list contains nothing but AliasEntry nodes.
 */
#include "core/session/alias.h"

#include "core/session/cmdtables.h"
#include "core/session/mem.h"
#include "core/session/msg.h"

namespace {
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
}  // namespace

int AliasAdd(Session* s, SList* list, std::string_view line) {
    if (!list) return -1;
    size_t i = 0;
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i == line.size()) return -1;
    size_t end = i;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    std::string_view verb = line.substr(i, end - i);
    while (end < line.size() && IsBlank(line[end])) ++end;
    // The actual runs to the end of the line: "  ED  EDIT X" gives the verb ED and the actual
    // "EDIT X". Trailing blanks stay in it and count towards its limit.
    std::string_view actual = line.substr(end);
    int vn = static_cast<int>(verb.size());
    if (IsPrimaryCommand(s, verb)) {
        ShowMsg(s, "", "'%.*s' is an existing VEK primary command, it can not be used as an alias.",
                vn, verb.data());
        return -1;
    }
    if (verb.size() > kAliasVerbMax) {
        ShowMsg(s, "", "'%.*s' is longer than %zu characters, it can not be used as an alias.", vn,
                verb.data(), kAliasVerbMax);
        return -1;
    }
    if (actual.size() > kAliasActualMax) {
        ShowMsg(s, "",
                "'%.*s' is longer than %zu characters, it can not be the command of the alias "
                "'%.*s'.",
                static_cast<int>(actual.size()), actual.data(), kAliasActualMax, vn, verb.data());
        return -1;
    }
    // Allocated after the checks, so a refused line leaves the list as it was and nothing to free.
    AliasEntry* e = MemNew<AliasEntry>();
    if (!e) {
        ShowMsg(s, "", "Not enough memory to add the alias '%.*s'.", vn, verb.data());
        return -1;
    }
    e->verb.assign(verb);
    e->actual.assign(actual);
    SListAppend(list, e);
    return 0;
}

AliasEntry* AliasFind(Session*, SList* list, std::string_view verb) {
    if (!list) return nullptr;
    // AliasAdd does not refuse a verb already listed; of such duplicates the one nearest the front
    // is found.
    for (SLink* p = list->first; p; p = p->next) {
        AliasEntry* e = static_cast<AliasEntry*>(p);
        if (e->verb == verb) return e;
    }
    return nullptr;
}

void AliasDelete(Session*, SList* list, AliasEntry* entry) {
    if (!entry) return;
    // An entry this list does not hold must not be freed, as another list may still link to it.
    if (SListRemove(list, entry) != 0) return;
    MemDelete(entry);
}

void AliasListFree(SList* list) {
    if (!list) return;
    while (SLink* p = SListPopFront(list)) MemDelete(static_cast<AliasEntry*>(p));
}
