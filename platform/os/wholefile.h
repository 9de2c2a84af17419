// Whole-file writes that never leave a half-written file: a temporary file in the same folder,
// flushed to disk, then renamed over the old one (whose mode it keeps).
#pragma once

#include <string>
#include <string_view>

// Writes bytes as the whole content of path. 0, or an errno value (the old file is untouched and
// no temporary file is left). Reports nothing.
int OsWriteFileWhole(const std::string& path, std::string_view bytes);
