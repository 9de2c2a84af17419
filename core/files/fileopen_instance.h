// Opening a file in a second instance of the program (ZEDIT.NEWEDITS): the profile and the
// histories written for it to read, this window arranged, the new instance started with an
// argument vector.
#pragma once

#include <string>
#include <vector>

struct Session;

// The new instance's arguments: the program, "-B" or "-V" (nothing for 'E'), "-S" with the
// window command when ZEDIT.NEWEDITS gives one, "-P", "-I", "-X", "-M" with ZPROFILE, ZIMACRO,
// ZXMACRO, ZMAXRECLEN when set, "--", the path. Each value is one argument as it stands.
std::vector<std::string> FileNewInstanceArgs(Session* s, const std::string& path, char mode);
// Writes the profile and the histories, runs this instance's WINDOW command and starts the new
// instance on path in mode 'B', 'E' or 'V'; the windowed edition waits until it is ready. 0
// started, -1 after FILESERV140 (Tolmar: FILESERV85) when nothing started.
int FileOpenInNewInstance(Session* s, const std::string& path, char mode);
