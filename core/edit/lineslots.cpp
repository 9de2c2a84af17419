#include "core/edit/lineslots.h"

#include <new>
#include <vector>

#include "core/edit/line.h"
#include "platform/os/memory.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define SLOTS_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define SLOTS_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define SLOTS_POISON(p, n) ((void)(p), (void)(n))
#define SLOTS_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

static_assert(sizeof(LineRecord) == kLineSlotBytes, "a line record fills one slot");
static_assert(kLineBigChunkBytes % kLineChunkBytes == 0);

namespace {

// The range of slots and, beside it, one found mark per slot. Never destroyed: a task freed late
// in the program's exit still gives its chunks back.
struct SlotRange {
    size_t size = 0;  // bytes reserved for slots
    size_t used = 0;  // bytes handed out from the start (all of them usable)
    FoundMark* marks = nullptr;
    std::vector<unsigned char*> small;  // chunks of kLineChunkBytes given back
    std::vector<unsigned char*> big;    // chunks of kLineBigChunkBytes given back
    bool failed = false;
};

SlotRange& Range() {
    static auto* range = new SlotRange();
    return *range;
}

// Reserves the range at the first use: as much address space as the system gives, up to 32 GiB
// (a billion lines), and a quarter of that for the marks. Only what is used takes memory.
bool Reserve(SlotRange& r) {
    if (gLineSlotBase) return true;
    if (r.failed) return false;
    for (size_t size = size_t{32} << 30; size >= (size_t{64} << 20); size /= 4) {
        void* slots = OsMemReserve(size + kLineBigChunkBytes);
        if (!slots) continue;
        void* marks = OsMemReserve(size / kLineSlotBytes * sizeof(FoundMark));
        if (!marks) continue;  // the slots' reservation stays unused: address space only
        const auto at = reinterpret_cast<uintptr_t>(slots);
        const uintptr_t aligned = (at + kLineBigChunkBytes - 1) / kLineBigChunkBytes *
                                  kLineBigChunkBytes;  // big chunks on huge-page boundaries
        gLineSlotBase = reinterpret_cast<unsigned char*>(aligned);
        r.size = size;
        r.marks = static_cast<FoundMark*>(marks);
        return true;
    }
    r.failed = true;
    return false;
}

FoundMark* MarksOf(const SlotRange& r, const unsigned char* chunk) {
    return r.marks + static_cast<size_t>(chunk - gLineSlotBase) / kLineSlotBytes;
}

// `bytes` more of the range, from the end of what is in use.
unsigned char* Extend(SlotRange& r, size_t bytes) {
    if (r.size - r.used < bytes) return nullptr;
    unsigned char* p = gLineSlotBase + r.used;
    if (!OsMemCommit(p, bytes) ||
        !OsMemCommit(MarksOf(r, p), bytes / kLineSlotBytes * sizeof(FoundMark)))
        return nullptr;
    r.used += bytes;
    return p;
}

void GiveSmall(SlotRange& r, unsigned char* p, size_t bytes) {
    for (size_t at = 0; at < bytes; at += kLineChunkBytes) r.small.push_back(p + at);
}

}  // namespace

unsigned char* LineChunkTake(size_t bytes) {
    SlotRange& r = Range();
    if (!Reserve(r)) return nullptr;
    bytes = (bytes + kLineChunkBytes - 1) / kLineChunkBytes * kLineChunkBytes;
    unsigned char* p = nullptr;
    if (bytes == kLineChunkBytes && !r.small.empty()) {
        p = r.small.back();
        r.small.pop_back();
    } else if (bytes == kLineBigChunkBytes && !r.big.empty()) {
        p = r.big.back();
        r.big.pop_back();
    } else {
        if (bytes == kLineBigChunkBytes && r.used % kLineBigChunkBytes != 0) {
            // The way to the next huge-page boundary serves small chunks later.
            const size_t gap = kLineBigChunkBytes - r.used % kLineBigChunkBytes;
            if (unsigned char* skipped = Extend(r, gap)) GiveSmall(r, skipped, gap);
        }
        p = Extend(r, bytes);
        if (!p) return nullptr;
    }
    SLOTS_UNPOISON(p, bytes);
    return p;
}

void LineChunkGive(unsigned char* chunk, size_t bytes) {
    if (!chunk) return;
    SlotRange& r = Range();
    bytes = (bytes + kLineChunkBytes - 1) / kLineChunkBytes * kLineChunkBytes;
    SLOTS_UNPOISON(chunk, bytes);
    // The pages go back to the system and read as zero again: a slot taken later starts blank,
    // and so does its mark.
    OsMemDiscard(chunk, bytes);
    OsMemDiscard(MarksOf(r, chunk), bytes / kLineSlotBytes * sizeof(FoundMark));
    SLOTS_POISON(chunk, bytes);
    if (bytes == kLineBigChunkBytes &&
        static_cast<size_t>(chunk - gLineSlotBase) % kLineBigChunkBytes == 0)
        r.big.push_back(chunk);
    else
        GiveSmall(r, chunk, bytes);
}

bool LineSlotValid(const void* p) {
    const auto* b = static_cast<const unsigned char*>(p);
    if (!gLineSlotBase || b < gLineSlotBase) return false;
    const auto at = static_cast<size_t>(b - gLineSlotBase);
    return at < Range().used && at % kLineSlotBytes == 0;
}

FoundMark* LineSlotMark(const LineRecord* line) {
    return MarksOf(Range(), reinterpret_cast<const unsigned char*>(line));
}

LineSlotRun::LineSlotRun(size_t count) {
    if (count == 0) return;
    bytes_ = count * kLineSlotBytes;
    auto* mem = LineChunkTake(bytes_);
    if (!mem) return;
    bytes_ = (bytes_ + kLineChunkBytes - 1) / kLineChunkBytes * kLineChunkBytes;
    lines_ = reinterpret_cast<LineRecord*>(mem);
    for (size_t i = 0; i < count; ++i) new (lines_ + i) LineRecord();
}

LineSlotRun::~LineSlotRun() {
    LineChunkGive(reinterpret_cast<unsigned char*>(lines_), bytes_);
}
