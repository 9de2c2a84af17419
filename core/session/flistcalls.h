// What the general commands hand to the file list: a listing of a folder with a mask (EDIT,
// BROWSE, VIEW and OPEN of a wildcard or a folder), FILELIST NEW, OPEN, SHOW and RESIZE, and END
// and CANCEL of a file list. Held in the session; each starts as its stand-in (stand_ins.h) until
// the file list installs its own (FileListCallsSet).
#pragma once

#include <string_view>

struct Session;

struct FileListCalls {
    // A file list of folder (a full path) showing the names that match mask ("*.*": all).
    void (*open)(Session* s, std::string_view folder, std::string_view mask);
    // FILELIST NEW (a list from the open variables), OPEN (the current list's pending line
    // commands), SHOW (every entry again) and RESIZE (laid out again), with the operands.
    void (*newList)(Session* s, std::string_view operands);
    void (*lineCmds)(Session* s, std::string_view operands);
    void (*show)(Session* s, std::string_view operands);
    void (*resize)(Session* s, std::string_view operands);
    // Ends the current file list (END or CANCEL with a file list on top).
    void (*end)(Session* s);
};

// The stand-ins a new session starts with.
FileListCalls FileListCallsDefaults();
// Installs a file list's calls; a null entry keeps what is there.
void FileListCallsSet(Session* s, const FileListCalls& calls);
