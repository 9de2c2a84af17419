/*
 * Appending opens a new run only when the line's slot does not continue the last one. Position
 * lookup is a binary search; finding a line scans the runs, since their slots need not ascend.
 */
#include "core/edit/lineindex.h"

#include <algorithm>

#include "core/edit/lineslots.h"

void LineIndex::push_back(const LineRecord* line) {
    const uint32_t slot = LineSlotNumber(line);
    // With a last run at 4, slot 10, and size_ 6, slot 12 joins it simply by size_ growing.
    if (runs_.empty() || runs_.back().slot + (size_ - runs_.back().at) != slot)
        runs_.push_back(Run{static_cast<uint32_t>(size_), slot});
    ++size_;
}

LineRecord* LineIndex::operator[](size_t i) const {
    // The last run whose first position is at or before i.
    auto it = std::upper_bound(runs_.begin(), runs_.end(), i,
                               [](size_t pos, const Run& r) { return pos < r.at; });
    const Run& r = *(it - 1);
    return LineAtSlot(r.slot + static_cast<uint32_t>(i - r.at));
}

size_t LineIndex::find(const LineRecord* line) const {
    if (!line) return npos;
    const uint32_t slot = LineSlotNumber(line);
    for (size_t k = 0; k < runs_.size(); ++k) {
        const size_t end = k + 1 < runs_.size() ? runs_[k + 1].at : size_;
        const uint32_t first = runs_[k].slot;
        if (slot >= first && slot - first < end - runs_[k].at) return runs_[k].at + (slot - first);
    }
    return npos;
}
