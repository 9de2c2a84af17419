// Opening a dynamic file list: its definition read and put into the file list's option variables,
// then the list opened (the Lumira edition: the Quick List or the open-file-list apply; the Tolmar
// edition: FILELIST NEWSTANDARD).
#pragma once

#include <string_view>

struct Session;

// Opens the definition name of folder. An AllUsers definition that someone else could have put
// there (not the user's own, or writable by others) asks before its queued command and macros
// are used; NO opens the list without them. 0 opened, or DynListRead's -1.
int DynListOpenList(Session* s, std::string_view folder, std::string_view name);
