// The task's memory pool: line records in slabs and text buffers in 8-byte size classes, all
// released at once when the task is freed. Nothing here reports; callers check sizes.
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

    // Bytes taken from the system for this pool (slabs and large buffers).
    size_t BytesReserved() const { return slabBytes_ + largeBytes_; }

private:
    static constexpr size_t kSlabBytes = 256 * 1024;
    static constexpr size_t kGranule = 8;
    static constexpr size_t kSmallMax = 1024;  // larger buffers come from the heap
    static constexpr size_t kClasses = kSmallMax / kGranule + 1;

    // Records and buffers are carved from separate slabs, so a walk over the records of a large
    // task touches their memory only.
    struct Bump {
        unsigned char* cur = nullptr;
        size_t left = 0;
    };
    void* Carve(size_t rounded, Bump& bump);

    std::vector<std::unique_ptr<unsigned char[]>> slabs_;
    Bump records_;
    Bump buffers_;
    std::array<void*, kClasses> free_{};
    std::unordered_set<unsigned char*> large_;  // buffers above kSmallMax, freed with the arena
    size_t slabBytes_ = 0;
    size_t largeBytes_ = 0;
};
