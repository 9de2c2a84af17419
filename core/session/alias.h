// Alias lists: the command aliases the runner applies to a verb and the profile aliases used
// when a file profile is chosen. An alias is a verb of up to 14 characters standing for an actual
// verb of up to 16, both kept exactly as written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/session/dlist.h"

struct Session;

constexpr size_t kAliasVerbMax = 14;
constexpr size_t kAliasActualMax = 16;

struct AliasEntry : SLink {
    std::string verb;
    std::string actual;
};

// Appends the alias of a line "verb blanks actual" (a line without an actual gives an empty one).
// 0; -1 silently for an empty or blank line; -1 after a message for a verb that is a primary
// command or a verb or actual longer than its limit.
int AliasAdd(Session* s, SList* list, std::string_view line);
// The first alias whose verb equals verb exactly (case-sensitive), or null.
AliasEntry* AliasFind(Session* s, SList* list, std::string_view verb);
// Unlinks the entry from the list and frees it; nothing for null or an entry of another list.
void AliasDelete(Session* s, SList* list, AliasEntry* entry);
// Frees every alias of the list.
void AliasListFree(SList* list);
