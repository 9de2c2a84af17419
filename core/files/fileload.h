// Opening an edit task's file and reading its records into data lines: the file reader, the record
// formats F, V (CR, LF, CR LF, end-of-file character, UTF-16) and RDP in ASCII or EBCDIC, loading
// in chunks of 200 records (the rest on demand), and CAPS AUTO.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct Session;
struct Task;
struct FileProfile;
struct OsFileInfo;

constexpr int kLoadChunkRecords = 200;  // records per FileLoadChunk call
constexpr int kRecordMax = 128000;      // the absolute maximum record length
constexpr int kRdpRecordMax = 65535;    // an RDP record's largest length

// The open file of an edit task and the state of reading it.
struct FileReader {
    int fd = -1;                             // the file; -1 once closed
    bool locked = false;                     // fd holds the write lock that keeps other writers out
    std::unique_ptr<unsigned char[]> block;  // read buffer, made on first use
    int32_t blockSize = 0;
    int32_t blockCount = 0;  // bytes (characters, for UTF-16) in block
    int32_t blockIndex = 0;  // next one to hand out
    // The file's modification time in nanoseconds since 1970, taken at open and after each SAVE;
    // 0 skips the changed-on-disk test (SAVEAS).
    int64_t savedTime = 0;
    uint64_t savedSize = 0, savedDevice = 0, savedInode = 0;  // the file as savedTime saw it
    int32_t recordsRead = 0;    // the number the next record gets, less one
    bool atEnd = false;         // end of the data: end of file, 0x1A, or a stopped load
    bool tabSeen = false;       // the current RECFM V record holds a tab
    bool startChecked = false;  // the UTF-16 byte-order mark test was made
    bool utf16Warned = false;   // a character above 0xFF was reported
    bool utf16 = false;         // the file is UTF-16 (RECFM V)
    bool raw = false;  // an encrypted file: records taken as they are, whatever the profile says
    bool bomWritten = false;               // SAVE: the byte-order mark is out
    std::string terminator;                // "CR+LF", "LF" or "CR" as found; empty until found
    unsigned char firstBytes[2] = {0, 0};  // FF FE little-endian, FE FF big-endian UTF-16
    bool bottomAdded = false;              // the Bottom of File line is on the list

    // Loader state.
    std::vector<unsigned char> record;  // RECFM V / RDP record being built across blocks
    std::vector<unsigned char> work;    // tab expansion
    int32_t utf16Bad = -1;              // block index of a character above 0xFF not yet reported
    unsigned char oddByte = 0;          // UTF-16: a byte of a pair that the last read split
    bool hasOddByte = false;
};

FileReader* TaskGetFileReader(const Task* task);  // null before TaskFileOpen
// Closes the reader's file and frees it (a task's reader deleter).
void FileReaderDestroy(FileReader* reader);

// Opens the task's file in its mode and reads its first 200 records (ZEDIT.VIRTUALLOAD "TRUE" in
// edit mode) or all of them. An edit task holds the file's write lock; a file it cannot write or
// that another task holds opens in view. 0, or -1 after a FILE message (the caller destroys the
// task).
int TaskFileOpen(Task* task);
// Reads up to 200 records (RECFM F: whole blocks) into data lines; at the end of the data appends
// the Bottom of File line and shows the end-of-load messages. 1 while more may follow, 0 at the end
// (also without a profile or an open file).
int FileLoadChunk(Task* task);
// Reads everything still unread; the main title counts the records every 5000.
void FileLoadRest(Task* task);
// True when the whole file is on the task's line list.
bool FileLoaded(const Task* task);
// Closes the task's file (the reader stays) and lets go of its lock.
void FileReaderClose(Task* task);
// Opens the task's file again for update with its write lock (after a SAVE). 0, or -1 (silent:
// the caller words the message).
int FileReaderReopen(Task* task);
// The file's modification time in nanoseconds since 1970; 0 when it cannot be examined.
int64_t FileModTime(const std::string& path);
// Keeps the file's time, size and identity in the reader (at open and after each SAVE).
void FileStampNote(FileReader* r, const OsFileInfo& info);
// True when the file at path is no longer the one the reader last saw: another time, size or
// identity (a file renamed over it). False when savedTime is 0 or the file cannot be examined.
bool FileChangedOnDisk(const FileReader* r, const std::string& path);
// The record terminator for SAVE and the title: found at load, else the profile's.
std::string FileTerminatorName(Task* task);
