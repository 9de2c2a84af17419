// The preprocessor: the macro source and the files it includes, read into the compile block's
// source lines.
#pragma once

#include <string>
#include <string_view>

struct CompBlk;

// Where a macro file name (upper-cased) is found: in the block's folder, matched without regard
// to case, else along ZPATH.MACROS and the install folder's Macros. "" when nowhere; *inFolder
// tells whether it came from the block's folder.
std::string MacroFileFind(CompBlk* b, std::string_view fileName, bool* inFolder);
// True when the file may be run from a folder the user did not name as a macro folder: owned by
// the user or root, and not writable by others.
bool MacroFileTrusted(const std::string& path);

// Appends the lines of the file and of its includes to the block's source lines. 0, or -1 after
// a message (XMAC-PREPROC5 to 25).
int Preprocess(CompBlk* b, std::string_view fileName);
