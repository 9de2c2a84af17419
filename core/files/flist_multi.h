// The file-list commands that work in every shown file: FIND (and SEARCH) and CHANGE, each
// narrowing the list to the files with hits by one filter level; SETEOR; FOREACH, which runs a
// user command for each file. The long loops take ESC after each file.
#pragma once

#include <string_view>

struct Session;

// FIND [string]: without a parameter the strings of ZOPEN.FIND.1..4 (Tolmar ZMULTOPEN.FIND.1..4),
// emptied as read. The number of files found.
int PcmdFlistFind(Session* s, std::string_view ops);
// CHANGE parameters, after a Yes: the number of files changed.
int PcmdFlistChange(Session* s, std::string_view ops);
void PcmdFlistSeteor(Session* s, std::string_view ops);
void PcmdFlistForeach(Session* s, std::string_view ops);
