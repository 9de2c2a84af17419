// BROWSE, EDIT and VIEW: a typed name made a full path; a wildcard or a folder opens a file list,
// a file opens as an edit task in the command's mode. Without a name the open-file dialog comes
// up at the folder in use.
#pragma once

#include <string_view>

struct Session;

// mode 'B', 'E' or 'V'.
void FileOpenCommand(Session* s, std::string_view operands, char mode);
