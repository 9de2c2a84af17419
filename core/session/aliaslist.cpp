/*
 * Copies an alias list into string pairs that stay valid after the list is freed; null gives no
 * pairs.
 */
#include "core/session/aliaslist.h"

std::vector<std::pair<std::string, std::string>> AliasListItems(const SList* list) {
    std::vector<std::pair<std::string, std::string>> out;
    if (!list) return out;
    for (const SLink* p = list->first; p; p = p->next) {
        const auto* e = static_cast<const AliasEntry*>(p);
        out.emplace_back(e->verb, e->actual);
    }
    return out;
}
