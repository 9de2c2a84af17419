// Printing a file straight from disk, without an edit task: its records cut by the rules of the
// file's profile and handed to PrintLines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct Session;

// One record of a file's bytes: where it begins in the (compacted) bytes and how long it is.
struct FlatRecord {
    size_t offset = 0;
    size_t length = 0;
};

// Cuts bytes into records in place: recfm 'F' gives records of exactly maxRecLen bytes (a short
// tail is dropped); 'V' ends a record at LF, or at 0x25 when ebcdic, dropping every CR (the bytes
// are compacted), and prints a last record without its terminator too. A zero byte is text like
// any other; a V record longer than maxRecLen stays whole.
std::vector<FlatRecord> FlatFileRecords(std::string* bytes, char recfm, int maxRecLen, bool ebcdic);

// Prints the file at path with the title on its pages (FLATFILEPRINT10, 15 and 20 on refusal).
int FlatFilePrint(Session* s, const std::string& path, const std::string& title);
