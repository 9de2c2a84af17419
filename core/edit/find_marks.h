// Found marks: the columns FIND ALL, CHANGE and MATCH mark on a line that has no colour buffer,
// held by the task as column ranges. A line gets colour bytes only when its colorization colours
// it; the painter draws the marks of any other line in the found colour over the text colour.
//
// A line's marks go wherever its colours went before: with its buffers (a new text, the line
// freed) and when it is recoloured.
//
// A line with one mark (most lines after FIND ALL or CHANGE ALL) holds it beside its record, in
// the place its slot has for it (lineslots.h); only lines with several marks go into the task's
// table.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/edit/line.h"

struct Task;

// An open-addressed table keyed by the line, for lines with more than one mark: a slot holds
// where the line's run of ranges starts (len = -count). 16 bytes a line at most half full, no
// allocation per line.
struct FoundMarkSlot {
    const LineRecord* line = nullptr;  // null: empty; FoundMarkSet::Gone(): erased
    FoundMark mark;
};

struct FoundMarkSet {
    std::vector<FoundMarkSlot> slots;  // a power of two, or none
    size_t used = 0;                   // slots not empty (lines and erased)
    size_t lines = 0;
    std::vector<FoundMark> ranges;  // runs of the lines with several marks; dropped runs linger
    size_t live = 0;                // ranges still in a line's run
    size_t inRecord = 0;            // lines whose one mark is in their record
    static const LineRecord* Gone() { return reinterpret_cast<const LineRecord*>(alignof(void*)); }
};

void FoundMarkAdd(Task* task, LineRecord* line, int col, int len);
void FoundMarksDrop(Task* task, LineRecord* line);
bool FoundMarksAny(const Task* task);
std::span<const FoundMark> FoundMarksOf(const Task* task, const LineRecord* line);
// The marks of `from` given to `to` as well (a copied line).
void FoundMarksCopy(Task* task, const LineRecord* from, LineRecord* to);

// The colour byte (foreground * 16 + background) of each column a line shows: its colour buffer;
// for a line with found marks and no buffer, the text colour with the marks in the found colour,
// made in *scratch; null when the line has neither.
const unsigned char* LineColorsShown(Task* task, const LineRecord* line,
                                     std::vector<unsigned char>* scratch);
