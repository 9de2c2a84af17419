// The text report of a file list (LISTTOFILE, PRINT): its rows as the list shows them between a
// boxed title and a boxed line of counts, in the form of the session's edition.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct Session;

// The report of the current list; "" when there is no list or no listing.
std::string FlistReportText(Session* s);
// Writes it as the whole content of path (a temporary file renamed over it). 0, or an errno
// value (nothing reported; the old file untouched); ENOENT when there is nothing to write.
int FlistWriteText(Session* s, const std::string& path);
// The digits of n with a ',' before each group of three from the right.
std::string FormatCommaNumber(uint64_t n);
