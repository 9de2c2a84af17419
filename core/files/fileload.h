// Stand-in until the loader lands: the task's file reader as the saver and the special lines use
// it. Same names and fields as the loader's header; its implementation (fileload_standin.cpp)
// keeps the readers beside the tasks and loads nothing.
#pragma once

#include <cstdint>
#include <string>

struct Task;

constexpr int kRecordMax = 128000;    // the absolute maximum record length
constexpr int kRdpRecordMax = 65535;  // an RDP record's largest length

// The open file of an edit task and the state of reading it.
struct FileReader {
    int fd = -1;                 // the file; -1 once closed
    bool locked = false;         // fd holds the write lock that keeps other writers out
    // The file's modification time in nanoseconds since 1970, taken at open and after each SAVE;
    // 0 skips the changed-on-disk test (SAVEAS).
    int64_t savedTime = 0;
    bool atEnd = false;          // end of the data: end of file, 0x1A, or a stopped load
    bool utf16 = false;          // the file is UTF-16 (RECFM V)
    bool bomWritten = false;     // SAVE: the byte-order mark is out
    std::string terminator;      // "CR+LF", "LF" or "CR" as found; empty until found
    unsigned char firstBytes[2] = {0, 0};  // FF FE little-endian, FE FF big-endian UTF-16
};

FileReader* TaskGetFileReader(const Task* task); // null before TaskFileOpen
// Reads everything still unread.
void FileLoadRest(Task* task);
// Closes the task's file (the reader stays) and lets go of its lock.
void FileReaderClose(Task* task);
// Opens the task's file again for update with its write lock (after a SAVE). 0, or -1 (silent:
// the caller words the message).
int FileReaderReopen(Task* task);
// The file's modification time in nanoseconds since 1970; 0 when it cannot be examined.
int64_t FileModTime(const std::string& path);
// The record terminator for SAVE and the title: found at load, else the profile's.
std::string FileTerminatorName(const Task* task);

// Stand-in only: a fresh reader for a task built in memory.
FileReader* TaskFileReaderMake(Task* task);
