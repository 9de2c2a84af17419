// Operating-system services the rest of the system calls instead of the platform: file and
// folder tests, sizes, times, attributes and status texts, touch, copy with an overwrite mode,
// tree copy and delete, starting a program, tidying a typed path.
// Tests give 1 or 0 and never report; other services report their failures themselves (through
// ShowMsg) unless their line says otherwise, so callers pass a failure up silently.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct Session;

int OS_dir_create(Session* s, const std::string& path);     // one folder; 0, or -1; silent
int OS_file_exists(Session* s, const std::string& path);    // 1 when the name exists (links too)
int OS_file_readable(Session* s, const std::string& path);  // 1 when the user may read it
int OS_file_writable(Session* s, const std::string& path);  // 1 when the user may read and write
// 1 when path names a folder (a trailing '/' does not matter; a link to a folder counts).
int OS_is_dir(Session* s, const std::string& path);
int64_t OS_file_size(Session* s, const std::string& path);   // bytes; 0 when it cannot be examined
int64_t OS_file_mtime(Session* s, const std::string& path);  // seconds since 1970; 0 likewise
// Sets the modification time of an existing file to now; 0, or -1; silent.
int OS_file_touch(Session* s, const std::string& path);

// "AHRS" with '.' for each attribute not set: H = the name starts with '.', R = the owner has no
// write bit; A and S do not exist here. "...." when the file cannot be examined.
std::string FileAttrText(Session* s, const std::string& path);
int OS_file_readonly(Session* s, const std::string& path);  // 1 when FileAttrText shows R
// "Type=File Size=1234 Attrs=.... Created=(2007 5 3 14 2 9) Accessed=(...) Modified=(...)" in
// local time; "" when the path cannot be examined.
std::string FileStatusText(Session* s, const std::string& path);

// Copies one file (a symbolic link named as src is followed). An existing target is replaced whole
// with "ALWAYS", refused with "NEVER", asked about with "PROMPT" ("OK to overwrite"); any other
// mode refuses an existing target as a failure. 0 copied; -2 the target exists and the mode or
// the user said no (silent); -1 the copy failed (reported, FILESERV150).
int OS_file_copy(Session* s, const std::string& src, const std::string& dst, std::string_view mode);
// Copies the content of folder src into folder dst recursively with OS_file_copy and mode,
// making missing folders; links are copied as links, never followed. A target inside the source
// is refused. Stops at the first file or folder that fails or is refused: 0, or that result
// (-1 reported, -2 silent); ESC stops it before the next file with OS25 and -2.
int DirCopyTree(Session* s, const std::string& src, const std::string& dst, std::string_view mode);
// Deletes one file or symbolic link: a folder is refused (OS15), a read-only file is deleted only
// after the user agrees. 0, or -1 (reported; silent when the user said no).
int OS_file_delete(Session* s, const std::string& path);
// Deletes a folder and everything in it; a symbolic link is deleted, never followed. Stops at
// the first failure. 0, or -1 (reported; silent when the user said no).
int DirDeleteTree(Session* s, const std::string& path);
// FILESERV150: "File not copied/deleted/moved/renamed" by the first letter of verb, or "New
// directory not created" for "MAKEDIR".
void FileServiceFailMsg(Session* s, const std::string& path, std::string_view verb);

// Starts the program argv[0] with its arguments and returns once it has started, without waiting
// for its end. An empty vector does nothing. 0, or -1 (OS5 "Unable to create process for").
int ProcessRunWait(Session* s, const std::vector<std::string>& argv);

// Removes the blanks at the start and the end of a typed path, in place.
void PathTextNormalize(std::string* path);
