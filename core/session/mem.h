// The memory allocator: zero-filled blocks of 1 to 128096 bytes in 16-byte size classes, 64 free
// lists that recycle blocks up to 1,024 bytes, named pools whose blocks go in one walk, and the
// memory report. A registry of live blocks lets foreign or stale addresses be ignored without
// reading memory the allocator does not own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <utility>

struct Session;
struct MemPool;

constexpr size_t kMemMaxBlock = 128096;  // the largest request
constexpr int kMemClasses = 64;          // free-listed classes: 16 to 1,024 bytes

// The data of a zero-filled block of the size rounded up to 16; null for 0, more than 128096 or
// no memory. Reports nothing: callers word the failure.
void* MemAlloc(size_t size);
// Returns a block; null and any address this allocator did not hand out (or already took back)
// are ignored. A block of a pool leaves its pool.
void MemFree(void* block);

// A pool named by its creating operation (cut to 31 characters); null for an empty name or no
// memory. Reports nothing.
MemPool* MemPoolCreate(std::string_view name);
// A block as from MemAlloc, kept on the pool; null for a pool that is not live, a bad size or
// no memory.
void* MemPoolAlloc(MemPool* pool, size_t size);
// Returns a block of the pool; anything else is ignored.
void MemPoolFree(MemPool* pool, void* block);
// Returns every block of the pool and the pool itself; a pool that is not live is ignored.
void MemPoolDestroy(MemPool* pool);
std::string MemPoolName(const MemPool* pool);  // "" for a pool that is not live

// Figures for the memory report and tests.
size_t MemBlockSize(const void* block);          // the rounded size of a live block, else 0
int32_t MemPoolBlockCount(const MemPool* pool);  // blocks of a live pool; null: the global list
int32_t MemFreeListCount(int sizeClass);         // blocks waiting on a free list
int32_t MemReuseCount(int sizeClass);            // requests served from that free list
int MemBlockOverhead();                          // bytes a block costs beyond its data

// The number in decimal with its digits grouped by commas (1234567 -> "1,234,567"), put right
// in width with blanks in front when it is shorter.
std::string FormatGroupedNumber(uint64_t number, int width);

// Writes the memory report "RamReport%03d.txt" into the user's temp folder and browses it. A file
// that cannot be written is silently skipped; the report number rises either way.
void RamReport(Session* s);

// A record of type T made in a MemAlloc block; null for no memory. MemDelete ends and returns it.
template <class T, class... Args>
T* MemNew(Args&&... args) {
    static_assert(alignof(T) <= 16 && sizeof(T) <= kMemMaxBlock);
    void* p = MemAlloc(sizeof(T));
    return p ? new (p) T(std::forward<Args>(args)...) : nullptr;
}

template <class T>
void MemDelete(T* record) {
    if (!record) return;
    record->~T();
    MemFree(record);
}
