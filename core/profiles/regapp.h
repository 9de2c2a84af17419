// Registered applications and extensions: a file opened with a program of the workstation named
// in OptionsRegApp.txt, directly or through the application bound to its extension in
// OptionsRegExt.txt. The lists are read afresh for every launch.
#pragma once

#include <string>
#include <string_view>

struct Session;

// Opens file (may be empty) with the application of that name (case counts). OpenWith "NONE"
// opens the file itself (xdg-open when Interpret is "TRUE"), REGAPP5 without a file; an OpenWith
// in double quotes is the program followed by its arguments, else the whole text names the
// program. Interpret "TRUE" runs the line through /bin/sh, every part shell-quoted; otherwise the
// program starts without a shell with the file as one argument. 0 when the application was found
// (also after REGAPP5), -1 when the list cannot be read or holds no such name (no message).
int RegAppLaunch(Session* s, std::string_view name, std::string_view file);
// Opens file with the application bound to its upper-cased extension: -1 after REGEXT5 (no
// extension; PathExtUpper), when the list cannot be read or binds no application to it; else
// RegAppLaunch's.
int RegExtLaunch(Session* s, std::string_view file);
