// Sequence numbers of inserted lines in the profile's number columns.
#pragma once

#include <string>

struct Task;
struct LineRecord;

// The number text (in the file's character set, zero-filled to `width`) for a line inserted
// between prev and next (either may be null), reading numbers at column offset+1. Empty for
// widths outside 4..8, and after LINE30 when the numbers run out (the file is renumbered then).
std::string LineSeqNumberSpace(Task* task, LineRecord* prev, LineRecord* next, int offset,
                               int width);
// Numbers an inserted DATA line of a numbered file and renumbers the following lines while they
// are out of order.
void LineSeqNumberInserted(Task* task, LineRecord* line);
// The number held in a line's columns offset+1 .. offset+width when they are all digits of the
// file's character set; -1 otherwise.
long LineSeqNumberRead(const Task* task, const LineRecord* line, int offset, int width);
