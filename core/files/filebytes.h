// A file's bytes in large blocks for the file services that stream a whole file (compare,
// convert, scan): reading an existing regular file, and writing a new file that takes its name
// only once it is complete (a temporary file beside it, renamed over it). Also where the
// services' reports go. Nothing here reports: callers word their own messages.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct Session;

// An open regular file read from its start.
struct FileBytesIn {
    int fd = -1;
    FileBytesIn() = default;
    FileBytesIn(const FileBytesIn&) = delete;
    FileBytesIn& operator=(const FileBytesIn&) = delete;
    ~FileBytesIn();
};

// Opens path for reading; a folder, device or pipe is refused. 0, or -1.
int FileBytesOpen(FileBytesIn* in, const std::string& path);
// Fills buf with up to len bytes; fewer only at the end of the file. The count (0 at the end),
// or -1 on a read error.
long long FileBytesRead(FileBytesIn* in, char* buf, size_t len);

// A new content of target being written. Dropped without FileBytesCommit, the temporary file
// goes and an existing target stays whole.
struct FileBytesOut {
    std::string target;
    std::string tempPath;
    int fd = -1;
    std::string pending;  // bytes not yet handed to the file
    long long written = 0;
    bool failed = false;  // a write failed: the rest is dropped
    FileBytesOut() = default;
    FileBytesOut(const FileBytesOut&) = delete;
    FileBytesOut& operator=(const FileBytesOut&) = delete;
    ~FileBytesOut();
};

// Starts a new content of target. 0, or -1 when no temporary file can be made beside it.
int FileBytesCreate(FileBytesOut* out, const std::string& target);
// Appends bytes; a write error sets failed.
void FileBytesPut(FileBytesOut* out, const char* data, size_t len);
inline void FileBytesPut(FileBytesOut* out, std::string_view bytes) {
    FileBytesPut(out, bytes.data(), bytes.size());
}
// Writes what is pending, flushes it to disk and renames it over the target (keeping the
// target's mode). 0, or -1 (then nothing replaced the target).
int FileBytesCommit(FileBytesOut* out);

// The full path of a report named name in the temporary folder: the first folder of ZPATH.TEMP,
// else the user's own Temp folder.
std::string FileReportPath(Session* s, std::string_view name);
