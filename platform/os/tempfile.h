// Writing a file over the old one without ever leaving it half written: a temporary file beside
// the target, filled, flushed, given the target's mode and owner, then renamed over it; on any
// failure the temporary file goes and the old file stays whole. Silent: callers word any message.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// A temporary file beside target, made with mkstemp; its path in tempPath. The descriptor, or -1.
// With unnamed, where the file system allows, the file has no name until OsTempCommit links it
// in, so a process killed while writing leaves nothing behind; tempPath then is the template of
// the name it will get. The callers' calls stay the same either way.
int OsTempBeside(const std::string& target, std::string* tempPath, bool unnamed = false);
// Flushes fd to disk, gives it the mode of the existing target (else 0666 less the umask),
// closes it and renames tempPath over target. On failure the temporary file is removed and the
// old target stays whole. 0, or -1.
int OsTempCommit(int fd, const std::string& tempPath, const std::string& target);
// Makes target a second name of the file existing, replacing whatever target was in one step
// (a link under a temporary name beside target, renamed over it). 0, or -1 with target untouched
// (EXDEV: another file system).
int OsLinkOver(const std::string& existing, const std::string& target);
// Closes fd and removes the temporary file tempPath, keeping errno.
void OsTempAbandon(int fd, const std::string& tempPath);
// Removes the temporary files an earlier writer of target left (killed while writing): plain
// files of one's own named as OsTempBeside names them, untouched for minAgeSeconds.
void OsTempSweep(const std::string& target, int minAgeSeconds);
// Gives the open file fd the owner and group of target, where allowed; nothing when target is
// missing. Failures are ignored: a file of one's own stays one's own.
void OsOwnerCopy(int fd, const std::string& target);

// OsTempBeside as a stdio stream opened with mode ("w", "wb", "w+" ...). Null, with no temporary
// file left and tempPath empty, when it cannot be made.
std::FILE* OsTempBesideStream(const std::string& target, const char* mode, std::string* tempPath);
// Flushes and closes stream (always), then commits tempPath over target as OsTempCommit does.
// On failure the temporary file is removed. 0, or -1.
int OsTempCommitStream(std::FILE* stream, const std::string& tempPath, const std::string& target);

// Writes bytes as the whole content of path this way. 0, or an errno value (the old file is
// untouched and no temporary file is left; EISDIR when path is not a regular file).
int OsWriteFileWhole(const std::string& path, std::string_view bytes);
