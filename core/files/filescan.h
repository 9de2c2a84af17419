// FILESCAN: what a file really holds, before it is opened: its size, whether its CR and LF
// characters pair up, its records and the longest one, and how often each control character
// occurs. The report VEKfilescan.txt is written into the temporary folder and shown in browse.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct Session;

// The counts of one pass over a file's bytes.
struct FileScanCounts {
    uint64_t total = 0;
    uint64_t control[32] = {};   // bytes 0x00 .. 0x1F; LF and CR are control[0x0A], [0x0D]
    uint64_t longestNumber = 0;  // the record (counted by LFs from 1) of the longest length
    uint64_t longestLength = 0;  // bytes of 0x20 and above up to its LF
};

// The general command FILESCAN (both editions): the user picks the file (the Tolmar edition's
// chooser is titled "File Scan"), then FileScanFile. Operands are not used.
void FileScanCommand(Session* s, std::string_view operands);
void FileScan(Session* s);
// Scans path, writes the report and opens it in browse. 0, or -1 after its message.
int FileScanFile(Session* s, const std::string& path);

// The counts of path; -1 when it cannot be opened or read.
int FileScanCount(const std::string& path, FileScanCounts* counts);
// The report's text for path.
std::string FileScanReport(std::string_view path, const FileScanCounts& counts);
