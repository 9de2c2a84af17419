// Whole-file text reads for settings and history readers.
// Functions return 0 / -1 silently; the caller words any message.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/os/osfile.h"  // OsFileReplace

// The lines of a text file, LF or CR LF ended (the line ends removed); -1 when it cannot be read.
int OsReadTextLines(const std::string& path, std::vector<std::string>* lines);
