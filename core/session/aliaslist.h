// Alias lists as the Options readers and writers see them: an owned list for a reader's own use,
// and the (verb, actual) pairs of a list in order.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/session/alias.h"

// An SList of AliasEntry that frees its entries when it goes.
struct AliasList : SList {
    AliasList() = default;
    ~AliasList() { AliasListFree(this); }
    AliasList(const AliasList&) = delete;
    AliasList& operator=(const AliasList&) = delete;
};

inline void AliasListClear(SList* list) {
    AliasListFree(list);
}

// (verb, actual) of every alias in list order.
std::vector<std::pair<std::string, std::string>> AliasListItems(const SList* list);
