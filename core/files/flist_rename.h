// The file-list commands that rename the shown files (PREFIX, SUFFIX, RENEXT, ALLLOWER, ALLUPPER)
// and make a folder (MAKEDIR). Each rename asks first, never replaces an existing file, and then
// renames the entry in place, so the folder is not read again.
#pragma once

#include <string_view>

struct Session;

void PcmdFlistPrefix(Session* s, std::string_view ops);
void PcmdFlistSuffix(Session* s, std::string_view ops);
void PcmdFlistRenext(Session* s, std::string_view ops);
// ALLLOWER (upper false) and ALLUPPER (upper true).
void PcmdFlistAllCase(Session* s, bool upper);
void PcmdFlistMakedir(Session* s, std::string_view ops);

// Renames every shown file of the current list after one OK/Cancel question: mode "UPCASE",
// "LOWCASE" or "INITIAL_CAP" (anything else does nothing). The entries are left as they are (the
// callers refresh). The number of files renamed.
int FlistRenameAllCase(Session* s, std::string_view mode);
