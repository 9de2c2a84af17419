// TEMPORARY stand-ins for lists that other modules own, so the Options readers and writers can be
// built and tested before those modules are merged. Replace at merge:
// - AliasEntry, AliasList, AliasAdd, AliasFind, AliasListClear: the command runner's alias list
//   (core/session/alias.h); AliasListItems becomes a walk over that list.
// - MsgActionAppend, MsgActionItems, MsgActionsClear: the message-action list of the message
//   module (core/session/msg.h).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct Session;

struct AliasEntry {
    std::string verb;
    std::string actual;
};

struct AliasList {
    std::vector<AliasEntry> entries;
};

// 0, or -1 for an empty line or a verb that is a primary command (after its message).
int AliasAdd(Session* s, AliasList* list, std::string_view line);
// The first alias whose verb equals verb exactly, or null.
const AliasEntry* AliasFind(Session* s, AliasList* list, std::string_view verb);
void AliasListClear(AliasList* list);
// (verb, actual) of every alias in list order.
std::vector<std::pair<std::string, std::string>> AliasListItems(const AliasList* list);

// Appends one message-ID action to the session's list.
void MsgActionAppend(Session* s, std::string_view id, std::string_view action);
// (ID, action) of every entry in list order.
std::vector<std::pair<std::string, std::string>> MsgActionItems(Session* s);
void MsgActionsClear(Session* s);
