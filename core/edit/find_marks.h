// Found marks: the columns FIND ALL, CHANGE and MATCH mark on a line that has no colour buffer,
// held by the task as column ranges. A line gets colour bytes only when its colorization colours
// it; the painter draws the marks of any other line in the found colour over the text colour.
//
// A line's marks go wherever its colours went before: with its buffers (a new text, the line
// freed) and when it is recoloured.
#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

struct Task;
struct LineRecord;

struct FoundMark {
    int32_t col = 0;  // 1-based
    int32_t len = 0;
};

struct FoundMarkSet {
    std::unordered_map<const LineRecord*, uint64_t> lines;  // first range << 32 | count
    std::vector<FoundMark> ranges;                          // dropped lines' ranges linger
    size_t live = 0;                                        // ranges still named by a line
};

void FoundMarkAdd(Task* task, const LineRecord* line, int col, int len);
void FoundMarksDrop(Task* task, const LineRecord* line);
std::span<const FoundMark> FoundMarksOf(const Task* task, const LineRecord* line);
// The marks of `from` given to `to` as well (a copied line).
void FoundMarksCopy(Task* task, const LineRecord* from, const LineRecord* to);

// The colour byte (foreground * 16 + background) of each column a line shows: its colour buffer;
// for a line with found marks and no buffer, the text colour with the marks in the found colour,
// made in *scratch; null when the line has neither.
const unsigned char* LineColorsShown(Task* task, const LineRecord* line,
                                     std::vector<unsigned char>* scratch);
