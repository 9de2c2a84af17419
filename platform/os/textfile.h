// Whole-file text reads and safe replacement of a file: what settings and history writers use.
// Functions return 0 / -1 silently; the caller words any message.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The lines of a text file, LF or CR LF ended (the line ends removed); -1 when it cannot be read.
int OsReadTextLines(const std::string& path, std::vector<std::string>* lines);
// Writes bytes to a temporary file in the same folder, flushes it to disk and renames it over
// path, keeping the old file's mode; a failure leaves the old file whole. 0 or -1.
int OsFileReplace(const std::string& path, std::string_view bytes);
