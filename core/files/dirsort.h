// Sorting a directory listing by one field (NAME, EXT, SIZE, DATE, ATTR, ACTION, PATH),
// ascending or descending, from a parameter text such as "DATE D"; the last sort is kept in
// ZFLIST.LASTSORT. Each field has its own order rules for equal keys, kept exactly; entries are
// reordered, never copied.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct Session;
struct DirListRoot;
struct DirEntry;

using DirEntryList = std::vector<DirEntry*>;

// Sorts both lists of root by the parameters (empty: NAME ascending). 0 when sorted or when the
// root was cancelled (then nothing changes); -1 after DIRLIST20 or DIRLIST25 (nothing changes).
int DirListSort(Session* s, DirListRoot* root, std::string_view params);

// The field sorts: each reorders one list of the root in place; order 'A' or 'D'.
void DirListSortByName(Session* s, DirEntryList& list, char order);
void DirListSortByExt(Session* s, DirEntryList& list, char order);
void DirListSortBySize(Session* s, DirEntryList& list, char order);
void DirListSortByDate(Session* s, DirEntryList& list, char order);
void DirListSortByAttr(Session* s, DirEntryList& list, char order);
void DirListSortByAction(Session* s, DirEntryList& list, char order);
void DirListSortByPath(Session* s, DirEntryList& list, char order);

// Seconds of the last write counted from 1 January of year 1; 0 when the time is unknown.
int64_t DirEntryTimeKey(const DirEntry* e);
// "ARSH" with '.' for each attribute that is clear; "ZZZZ" when all four are.
std::string DirEntryAttrKey(const DirEntry* e);
// The action word the ACTION sort orders by ("ZZZZZZZ" for none), by the session's edition.
std::string DirEntryActionKey(Session* s, const DirEntry* e);
