// Lines in an order of their own (the DATA lines by number, the lines shown), found by position.
// Lines are made one after another in neighbouring slots (lineslots.h), so the lines of a loaded
// file sit in a few runs of consecutive slots: the index keeps the runs, a few bytes for a whole
// file instead of a link for each line, and 8 bytes a line when no two neighbours share a run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct LineRecord;

class LineIndex {
   public:
    static constexpr size_t npos = static_cast<size_t>(-1);

    void clear() {
        runs_.clear();
        size_ = 0;
    }
    void push_back(const LineRecord* line);
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // The line at position i (0-based, below size()).
    LineRecord* operator[](size_t i) const;
    LineRecord* back() const { return (*this)[size_ - 1]; }
    // The position of the line, or npos. Costs one step a run.
    size_t find(const LineRecord* line) const;

   private:
    struct Run {
        uint32_t at;    // position of the run's first line; the run ends where the next begins
        uint32_t slot;  // slot number of its first line
    };
    std::vector<Run> runs_;
    size_t size_ = 0;
};
