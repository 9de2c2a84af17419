// Work on one file that the user does not see: FIND, CHANGE or SETEOR run in a hidden task,
// one at a time, with the session's batch and quiet-load flags set for as long as it lives. The
// workers of the file-list FIND, CHANGE and SETEOR and of the dialogs that search many files.
#pragma once

#include <string_view>

struct Session;

// FIND with the parameter text over the whole file, read without opening it for update: the
// strings found, 0 when none or the file could not be read, -1 when the FIND parameters were
// in error.
int FileFindQuiet(Session* s, std::string_view path, std::string_view parms);
// CHANGE ALL with the parameter text, the file saved when changed: the strings changed; 0 when
// none, when the file opens read-only (or stays encrypted), or when the save failed.
int FileChangeQuiet(Session* s, std::string_view path, std::string_view parms);
// SETEOR with the parameter text, the file saved by a direct call: 0 when the terminator was
// changed and the file saved, -1 otherwise.
int FileSeteorQuiet(Session* s, std::string_view path, std::string_view parms);
