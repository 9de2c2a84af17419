// The macro runner: a command whose verb no command table holds is run as the macro source
// <NAME>.C, found in the folder the command names or the context folder, then along
// ZPATH.MACROS. The Tolmar edition runs one macro at a time.
#pragma once

#include <string>
#include <string_view>

struct Session;

// A macro command taken apart.
struct MacroCommand {
    bool hasFolder = false;  // the command named a folder
    std::string folder;      // that folder (a lone "/" for the root)
    std::string name;        // the macro name as typed
    std::string fileName;    // the name upper-cased with ".C"
    std::string args;        // the argument text
};
// The folder (up to the last '/' of the first word, which may be quoted with " or ', a doubled
// quote standing for itself), the name up to a dot, blank or quote, a ".c" dropped, and the rest
// as the arguments.
MacroCommand MacroCommandSplit(std::string_view text);

// Runs the command as a macro: 0 when it compiled and ran without error, else nonzero after its
// messages.
int MacroRun(Session* s, std::string_view text);
// The Tolmar end of a run: the file slots closed, the running block freed (its error file
// shown), then a queued macro run or the top frame shown again; a dialog the macro left up
// stays, and so does the queue.
void MacroEnd(Session* s);
// The folder relative macro names are found in: the edited file's folder, the current file
// list's first folder, else the current folder.
std::string ContextFolderGet(Session* s);

// Makes MacroRun the session's macro call point, unless another runner than the stand-in is in
// place already.
void MacroInstall(Session* s);
