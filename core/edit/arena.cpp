#include "core/edit/arena.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "core/edit/lineslots.h"
#include "platform/os/memory.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define ARENA_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define ARENA_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define ARENA_POISON(p, n) ((void)(p), (void)(n))
#define ARENA_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {

size_t RoundUp(size_t n, size_t g) {
    return (n + g - 1) / g * g;
}

// Small slabs of ended tasks, kept for the next task: a run of many small tasks (a search
// through a list of files) would otherwise map and unmap, or grow and trim the heap, for each.
// Plain arrays, never destroyed: an arena freed late in the program's exit still finds them.
constexpr size_t kSmallSlabsKept = 8;
constexpr size_t kSmallSlabBytes = 256 * 1024;
thread_local unsigned char* smallSlabs[kSmallSlabsKept];
thread_local size_t smallSlabCount = 0;

unsigned char* SmallSlabTake() {
    if (smallSlabCount == 0) return static_cast<unsigned char*>(std::malloc(kSmallSlabBytes));
    return smallSlabs[--smallSlabCount];
}

// True when the slab was kept for reuse.
bool SmallSlabKeep(unsigned char* p, size_t size) {
    if (size != kSmallSlabBytes || smallSlabCount >= kSmallSlabsKept) return false;
    smallSlabs[smallSlabCount++] = p;
    return true;
}

}  // namespace

void TaskArena::SlabFree::operator()(unsigned char* p) const {
    std::free(p);
}

TaskArena::~TaskArena() {
    for (const LineChunk& c : lineChunks_) LineChunkGive(c.mem, c.size);
    for (unsigned char* p : large_) delete[] p;
    // Unpoison the slabs so the allocator may reuse the memory.
    for (auto& slab : slabs_) {
        ARENA_UNPOISON(slab.mem.get(), slab.size);
        if (SmallSlabKeep(slab.mem.get(), slab.size)) (void)slab.mem.release();
    }
}

void* TaskArena::Carve(size_t rounded, Bump& bump, void** freeList, size_t granule) {
    size_t cls = rounded / granule;
    if (void* p = freeList[cls]) {
        ARENA_UNPOISON(p, sizeof(void*));
        void* next;
        std::memcpy(&next, p, sizeof next);
        freeList[cls] = next;
        ARENA_POISON(p, rounded);
        return p;
    }
    if (bump.left < rounded) {
        // The tail of the old slab goes to its size class so nothing is lost.
        if (bump.left >= kGranule) {
            void* tail = bump.cur;
            size_t tcls = bump.left / granule;
            size_t tsize = tcls * granule;
            ARENA_UNPOISON(tail, sizeof(void*));
            std::memcpy(tail, &freeList[tcls], sizeof(void*));
            ARENA_POISON(tail, tsize);
            freeList[tcls] = tail;
        }
        static_assert(kSlabBytes == kSmallSlabBytes);
        size_t size = slabs_.size() < 2 ? kSlabBytes : kBigSlabBytes;
        auto* mem = size == kBigSlabBytes
                        ? static_cast<unsigned char*>(std::aligned_alloc(size, size))
                        : SmallSlabTake();
        if (!mem) throw std::bad_alloc();
        if (size == kBigSlabBytes) OsMemHugePages(mem, size);
        slabs_.push_back(Slab{std::unique_ptr<unsigned char, SlabFree>(mem), size});
        bump.cur = mem;
        bump.left = size;
        slabBytes_ += size;
        ARENA_POISON(bump.cur, size);
    }
    void* p = bump.cur;
    bump.cur += rounded;
    bump.left -= rounded;
    return p;
}

void TaskArena::Release(void* p, size_t rounded, void** freeList, size_t granule) {
    size_t cls = rounded / granule;
    ARENA_UNPOISON(p, sizeof(void*));
    std::memcpy(p, &freeList[cls], sizeof(void*));
    ARENA_POISON(p, rounded);
    freeList[cls] = p;
}

void* TaskArena::RecordAlloc(size_t size) {
    size_t rounded = RoundUp(size ? size : 1, kGranule);
    // A record too large for the classes comes from the heap (new[] keeps it aligned).
    void* p = rounded > kSmallMax ? BufAlloc(rounded)
                                  : Carve(rounded, records_, recordFree_.data(), kGranule);
    ARENA_UNPOISON(p, size);
    std::memset(p, 0, size);
    return p;
}

void TaskArena::RecordFree(void* p, size_t size) {
    if (!p) return;
    size_t rounded = RoundUp(size ? size : 1, kGranule);
    if (rounded > kSmallMax)
        BufFree(static_cast<unsigned char*>(p), rounded);
    else
        Release(p, rounded, recordFree_.data(), kGranule);
}

// Text buffers hold bytes only, so they are carved to the byte (at least a pointer's size, which
// a freed buffer keeps its free-list link in): a line costs its text and no rounding.
unsigned char* TaskArena::BufAlloc(size_t size) {
    size_t rounded = size < kGranule ? kGranule : size;
    if (rounded > kSmallMax) {
        auto* p = new unsigned char[rounded];
        large_.insert(p);
        largeBytes_ += rounded;
        return p;
    }
    auto* p = static_cast<unsigned char*>(Carve(rounded, buffers_, bufferFree_.data(), 1));
    ARENA_UNPOISON(p, size);
    return p;
}

void TaskArena::BufFree(unsigned char* p, size_t size) {
    if (!p) return;
    size_t rounded = size < kGranule ? kGranule : size;
    if (rounded > kSmallMax) {
        if (large_.erase(p)) {
            largeBytes_ -= rounded;
            delete[] p;
        }
        return;
    }
    Release(p, rounded, bufferFree_.data(), 1);
}

void* TaskArena::LineSlotAlloc() {
    if (void* p = lineFree_) {
        ARENA_UNPOISON(p, kLineSlotBytes);
        std::memcpy(&lineFree_, p, sizeof(void*));
        std::memset(p, 0, kLineSlotBytes);
        return p;
    }
    if (lines_.left < kLineSlotBytes) {
        // Small chunks first, for the many small files; then huge-page chunks, as for slabs.
        const size_t size = lineChunks_.size() < 2 ? kLineChunkBytes : kLineBigChunkBytes;
        unsigned char* mem = LineChunkTake(size);
        if (!mem) return nullptr;
        if (size == kLineBigChunkBytes) OsMemHugePages(mem, size);
        lineChunks_.push_back(LineChunk{mem, size});
        lineBytes_ += size;
        ARENA_POISON(mem, size);
        lines_.cur = mem;
        lines_.left = size;
    }
    void* p = lines_.cur;
    lines_.cur += kLineSlotBytes;
    lines_.left -= kLineSlotBytes;
    ARENA_UNPOISON(p, kLineSlotBytes);
    return p;  // fresh pages read as zero
}

void TaskArena::LineSlotFree(void* p) {
    if (!p) return;
    std::memcpy(p, &lineFree_, sizeof(void*));
    ARENA_POISON(p, kLineSlotBytes);
    lineFree_ = p;
}
