// Whole-file writes that never leave a half-written file: a temporary file in the same folder,
// flushed to disk, then renamed over the old one.
#pragma once

#include <string>
#include <string_view>

// Writes bytes as the file at path, keeping the mode of a file it replaces (new files get 0666
// less the umask). 0; -1 when the temporary file cannot be created; -2 when writing, flushing or
// renaming fails (the old file is then untouched and the temporary file removed). Silent.
int OsFileReplace(const std::string& path, std::string_view bytes);
