// File compare: an old and a new text file compared record by record inside a column range, by
// the ZCOMP.* options (Quick or Full, ignoring white space, empty lines or case, EBCDIC, with
// or without record terminators); a Full compare writes the report VEKcompare.txt into the
// temporary folder. Also the byte-by-byte compare of two whole files.
#pragma once

#include <cstddef>
#include <string_view>

struct Session;

// The widest column a compare takes (the largest memory block).
inline constexpr int kCompareColumnMax = 128096;

// Compares oldPath with newPath in columns startCol..endCol. 0 when compared (the result shown,
// or written to the report), -1 after its message (FILECOMP5, FILECOMP10, FILECOMP15,
// FILECOMP65).
int FileCompare(Session* s, std::string_view oldPath, std::string_view newPath, int startCol,
                int endCol);

// 0 when the two files hold the same bytes, 1 when they differ, -1 after its message when one
// cannot be opened or read, or ends before the other (FILECOMP40 to FILECOMP60).
int FileCompareBinary(Session* s, std::string_view pathA, std::string_view pathB);

// Squeezes white space in place: tabs become blanks, leading and trailing blanks go and every
// run of blanks becomes one. The new length.
size_t WhitespaceSqueeze(char* text, size_t length, char blank = ' ', char tab = '\t');
