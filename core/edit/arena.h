// The task's memory pool: line records in chunks of the line slot range (lineslots.h), other
// records in slabs (8-byte classes) and text buffers to the byte, all released at once when the
// task is freed. Nothing here reports; callers check sizes.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <unordered_set>
#include <vector>

class TaskArena {
   public:
    TaskArena() = default;
    TaskArena(const TaskArena&) = delete;
    TaskArena& operator=(const TaskArena&) = delete;
    ~TaskArena();

    // A zero-filled block of `size` bytes (8-byte aligned); never null for size >= 1.
    void* RecordAlloc(size_t size);
    void RecordFree(void* p, size_t size);
    // A buffer of `size` bytes, not cleared; BufFree must be given the same size.
    unsigned char* BufAlloc(size_t size);
    void BufFree(unsigned char* p, size_t size);
    // A zero-filled slot for a line record; null when the slot range is full.
    void* LineSlotAlloc();
    void LineSlotFree(void* p);

    // Bytes taken from the system for this pool (slabs and large buffers).
    size_t BytesReserved() const { return slabBytes_ + largeBytes_ + lineBytes_; }
    // The part of it in line slot chunks, which come from outside the heap.
    size_t LineBytesReserved() const { return lineBytes_; }

   private:
    // The first slab of each kind is small, for the many small files; later ones are 2 MiB and
    // aligned so the system can back each with one huge page: a million-line file then costs a
    // few hundred page faults instead of tens of thousands.
    static constexpr size_t kSlabBytes = 256 * 1024;
    static constexpr size_t kBigSlabBytes = 2 * 1024 * 1024;
    struct SlabFree {
        void operator()(unsigned char* p) const;
    };
    struct Slab {
        std::unique_ptr<unsigned char, SlabFree> mem;
        size_t size = 0;
    };
    static constexpr size_t kGranule = 8;
    static constexpr size_t kSmallMax = 1024;  // larger buffers come from the heap
    static constexpr size_t kRecordClasses = kSmallMax / kGranule + 1;  // 8-byte classes

    // Records and buffers are carved from separate slabs, so a walk over the records of a large
    // task touches their memory only.
    struct Bump {
        unsigned char* cur = nullptr;
        size_t left = 0;
    };
    void* Carve(size_t rounded, Bump& bump, void** freeList, size_t granule);
    void Release(void* p, size_t rounded, void** freeList, size_t granule);

    std::vector<Slab> slabs_;
    Bump records_;
    Bump buffers_;
    std::array<void*, kRecordClasses> recordFree_{};  // records stay 8-byte aligned
    std::array<void*, kSmallMax + 1> bufferFree_{};   // one class per byte size
    struct LineChunk {
        unsigned char* mem;
        size_t size;
    };
    std::vector<LineChunk> lineChunks_;
    Bump lines_;
    void* lineFree_ = nullptr;
    std::unordered_set<unsigned char*> large_;  // buffers above kSmallMax, freed with the arena
    size_t slabBytes_ = 0;
    size_t largeBytes_ = 0;
    size_t lineBytes_ = 0;
};
