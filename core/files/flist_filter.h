// Filter levels of a file list: FIND and CHANGE push one (the directories and the files without
// hits hidden at that level), END pops one (what that level hid shown again); at most 31 levels.
// ANYWHERE, which narrows the list by a part of the file name and pushes no level.
#pragma once

#include <string_view>
#include <vector>

struct Session;
struct FlistWindow;
struct DirEntry;

// The file entries of the list that are neither hidden nor marker rows, in list order.
std::vector<DirEntry*> FlistShownFiles(FlistWindow* list);
// Pushes a level on the list: 0, or -1 after the message when 31 levels are in force already.
int FlistFilterPush(Session* s, FlistWindow* list);
// Hides a file entry at the list's current level.
void FlistFilterHide(FlistWindow* list, DirEntry* entry);
// Pops the current list's top level: what it hid is shown again, locked as it was before it.
void FlistFilterPop(Session* s);
// The name column fitted to the longest shown file name (laid out again when it changed).
void FlistNameColFit(Session* s, FlistWindow* list);
// After a narrowing: counts over the shown entries, the name column fitted to the longest shown
// file name, the list locked and shown from its top.
void FlistNarrowedShow(Session* s, FlistWindow* list);
// The Tolmar edition shows the filter text after the list's title (ZFLIST.APPENDTITLE).
void FlistFindTextSet(Session* s, FlistWindow* list, std::string_view text);

void PcmdFlistAnywhere(Session* s, std::string_view ops);
