// Where line records live. Every task's line records come from one range of the address space,
// reserved at the first record and given memory chunk by chunk, in slots of 32 bytes; a link
// between two lines is the slot's number (0: none) rather than a pointer. Half the bytes of a
// link, and room beside each slot for the line's one found mark, which costs nothing until a
// line has one.
//
// All work runs on one thread (the editor's), so the range keeps no lock.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>

struct LineRecord;

// A found mark: columns col .. col + len - 1 shown in the found colour (find_marks.h).
struct FoundMark {
    int32_t col = 0;  // 1-based
    int32_t len = 0;
};

constexpr size_t kLineSlotBytes = 32;
constexpr size_t kLineChunkBytes = 256 * 1024;          // what a small task takes first
constexpr size_t kLineBigChunkBytes = 2 * 1024 * 1024;  // later chunks: one huge page each

// The start of the range; null until the first chunk is taken.
inline unsigned char* gLineSlotBase = nullptr;

// A chunk of `bytes` (rounded up to kLineChunkBytes) of zero-filled slots; a chunk of
// kLineBigChunkBytes is aligned to its size. Null when the range is full or cannot be reserved.
unsigned char* LineChunkTake(size_t bytes);
// Gives back a chunk LineChunkTake gave, with the same size; its pages return to the system.
void LineChunkGive(unsigned char* chunk, size_t bytes);
// True when p is a slot inside a chunk taken from the range.
bool LineSlotValid(const void* p);
// The line's place for its one found mark: zero until written (find_marks.cpp writes it).
FoundMark* LineSlotMark(const LineRecord* line);

// The slot number of a record from the range (1 for the first slot), 0 for null; and back.
inline uint32_t LineSlotNumber(const LineRecord* p) {
    if (!p) return 0;
    assert(LineSlotValid(p));
    const auto at = reinterpret_cast<const unsigned char*>(p) - gLineSlotBase;
    return static_cast<uint32_t>(static_cast<size_t>(at) / kLineSlotBytes) + 1;
}
inline LineRecord* LineAtSlot(uint32_t v) {
    return v ? reinterpret_cast<LineRecord*>(gLineSlotBase +
                                             static_cast<size_t>(v - 1) * kLineSlotBytes)
             : nullptr;
}

// A link of the line list: the slot number of a record from the range, used as a pointer.
class LineLink {
   public:
    LineLink() = default;
    LineLink(LineRecord* p) : v_(LineSlotNumber(p)) {}  // NOLINT: a link stands for a pointer
    LineLink& operator=(LineRecord* p) {
        v_ = LineSlotNumber(p);
        return *this;
    }
    operator LineRecord*() const { return LineAtSlot(v_); }  // NOLINT
    LineRecord* operator->() const { return LineAtSlot(v_); }

   private:
    uint32_t v_ = 0;
};

// A run of `count` blank records from the range for a list that is not a task's (lines made over
// bytes read for printing); given back when the run goes. lines() is null when the range is full.
class LineSlotRun {
   public:
    explicit LineSlotRun(size_t count);
    LineSlotRun(const LineSlotRun&) = delete;
    LineSlotRun& operator=(const LineSlotRun&) = delete;
    ~LineSlotRun();
    LineRecord* lines() const { return lines_; }

   private:
    LineRecord* lines_ = nullptr;
    size_t bytes_ = 0;
};
