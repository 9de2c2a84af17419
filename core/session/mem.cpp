/*
 * Hands out zeroed, 16-byte aligned blocks framed by a header and a trailer, and writes a usage
 * report. A live block is on one owner list, global or a pool's, and in the live registry; frees
 * look there before reading a header, so an address that is not live is ignored. Released blocks
 * of the small size classes wait on free lists for reuse, while larger ones return to the system.
 * Pool records are themselves blocks of the global list.
 */
#include "core/session/mem.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <unordered_map>
#include <unordered_set>

#include "core/session/command.h"
#include "core/session/dlist.h"
#include "core/session/session.h"

namespace {

// The header in front of each block's data; the trailer "MEND" follows the data. 32 bytes keep
// the data 16-aligned.
struct alignas(16) MemBlock : DLink {
    // The data size after rounding up to 16, not the size asked for; TrailerOf finds the trailer
    // through it.
    uint32_t size = 0;
    char tag[4] = {'M', 'B', 'L', 'K'};
};
// The raw memory is 16-aligned, so the data behind the header is aligned only if the header's size
// is a multiple of 16.
static_assert(sizeof(MemBlock) % 16 == 0);

constexpr char kTrailer[4] = {'M', 'E', 'N', 'D'};
constexpr char kPoolTag[8] = "MEMPOOL";

struct MemState {
    DList global;                  // blocks of no pool
    DList pools;                   // live pools
    DList freeLists[kMemClasses];  // returned blocks by class, oldest first
    int32_t reused[kMemClasses] = {};
    int reportNumber = 1;
    // Live data addresses and the pool each belongs to (null: the global list). Frees and pool
    // operations ask here before they touch anything.
    std::unordered_map<const void*, MemPool*> live;
    std::unordered_set<const MemPool*> livePools;
};

// Never destroyed: blocks on the free lists stay reachable for the life of the program.
MemState& M() {
    static MemState* m = new MemState();
    return *m;
}

// Plain pointer arithmetic with no check. Callers must already know that the address is live.
MemBlock* HeaderOf(const void* data) {
    return reinterpret_cast<MemBlock*>(const_cast<char*>(static_cast<const char*>(data)) -
                                       sizeof(MemBlock));
}
void* DataOf(MemBlock* b) {
    return reinterpret_cast<char*>(b) + sizeof(MemBlock);
}
char* TrailerOf(MemBlock* b) {
    return static_cast<char*>(DataOf(b)) + b->size;
}

bool TagsHold(MemBlock* b) {
    return std::memcmp(b->tag, "MBLK", 4) == 0 && std::memcmp(TrailerOf(b), kTrailer, 4) == 0;
}

// Declared ahead because AllocInto and Release need it while MemPool is still an incomplete type.
DList* OwnerList(MemPool* pool);

void* AllocInto(MemPool* pool, size_t size) {
    if (size == 0 || size > kMemMaxBlock) return nullptr;
    MemState& m = M();
    // A request for 20 bytes becomes 32 and falls in class 1; requests of 1 to 16 bytes share
    // class 0.
    uint32_t rounded = static_cast<uint32_t>((size + 15) / 16 * 16);
    int cls = static_cast<int>(rounded / 16) - 1;
    MemBlock* b = nullptr;
    if (cls < kMemClasses && m.freeLists[cls].first) {
        b = static_cast<MemBlock*>(DListPopFront(&m.freeLists[cls]));
        // The counter starts again at 0 after INT32_MAX, since signed overflow would be undefined.
        m.reused[cls] = m.reused[cls] == INT32_MAX ? 0 : m.reused[cls] + 1;
    } else {
        // aligned_alloc wants a size that is a multiple of the alignment. With the 32-byte header,
        // 32 data bytes and the trailer make 68, which is rounded up to 80.
        void* raw = std::aligned_alloc(16, (sizeof(MemBlock) + rounded + 4 + 15) / 16 * 16);
        if (!raw) return nullptr;
        b = static_cast<MemBlock*>(raw);
    }
    // Sets fresh links and the header tag, which Release spoiled if the block came from a free
    // list. The size must follow before TrailerOf is used.
    new (b) MemBlock();
    b->size = rounded;
    std::memcpy(TrailerOf(b), kTrailer, 4);
    void* data = DataOf(b);
    // Reused blocks still hold old data, so the whole rounded size is cleared, not just the part
    // requested.
    std::memset(data, 0, rounded);
    m.live.emplace(data, pool);
    DListAppend(OwnerList(pool), b);
    return data;
}

// Takes a live block back: off its list and the registry, onto a free list or to the system.
void Release(void* data, MemPool* owner) {
    MemState& m = M();
    MemBlock* b = HeaderOf(data);
    DListRemove(OwnerList(owner), b);
    m.live.erase(data);
    // Spoils the tag so that TagsHold fails for a returned block until AllocInto builds its header
    // again.
    b->tag[0] = 0;
    // The same formula as in AllocInto, applied to the rounded size, so the block goes to the list
    // its next request will look in.
    int cls = static_cast<int>(b->size / 16) - 1;
    if (cls < kMemClasses)
        DListAppend(&m.freeLists[cls], b);
    else
        std::free(b);
}

}  // namespace

struct MemPool : DLink {
    DList blocks;
    char tag[8] = {};
    char name[32] = {};
};

namespace {
DList* OwnerList(MemPool* pool) {
    return pool ? &pool->blocks : &M().global;
}
}  // namespace

void* MemAlloc(size_t size) {
    return AllocInto(nullptr, size);
}

void MemFree(void* block) {
    if (!block) return;
    auto it = M().live.find(block);
    if (it == M().live.end()) return;
    // A pool record goes only through MemPoolDestroy, which also takes its blocks.
    if (M().livePools.count(static_cast<const MemPool*>(block))) return;
    // A live block whose tags are spoiled was overrun: leave it alone rather than reuse it.
    if (!TagsHold(HeaderOf(block))) return;
    Release(block, it->second);
}

MemPool* MemPoolCreate(std::string_view name) {
    if (name.empty()) return nullptr;
    MemPool* pool = MemNew<MemPool>();
    if (!pool) return nullptr;
    std::memcpy(pool->tag, kPoolTag, sizeof(kPoolTag));
    // Cuts the name to 31 characters; the last byte stays zero, which lets the name be read as a C
    // string.
    std::string_view cut = name.substr(0, sizeof(pool->name) - 1);
    std::memcpy(pool->name, cut.data(), cut.size());
    // The pool record itself stays on the global list; its membership in the list of pools
    // uses its own links.
    DListAppend(&M().pools, pool);
    M().livePools.insert(pool);
    return pool;
}

void* MemPoolAlloc(MemPool* pool, size_t size) {
    if (!pool || !M().livePools.count(pool)) return nullptr;
    return AllocInto(pool, size);
}

void MemPoolFree(MemPool* pool, void* block) {
    if (!pool || !block || !M().livePools.count(pool)) return;
    auto it = M().live.find(block);
    // A block of another pool or of the global list is refused, because Release would take it off
    // the wrong list.
    if (it == M().live.end() || it->second != pool) return;
    if (!TagsHold(HeaderOf(block))) return;
    Release(block, pool);
}

void MemPoolDestroy(MemPool* pool) {
    MemState& m = M();
    if (!pool || !m.livePools.count(pool)) return;
    // Release unlinks the block, so the first link moves on each time until the list is empty.
    while (pool->blocks.first) {
        MemBlock* b = static_cast<MemBlock*>(pool->blocks.first);
        Release(DataOf(b), pool);
    }
    DListRemove(&m.pools, pool);
    // MemFree turns away an address still in livePools, so the pool must leave the set before its
    // record is deleted.
    m.livePools.erase(pool);
    std::memset(pool->tag, 0, sizeof(pool->tag));
    MemDelete(pool);
}

std::string MemPoolName(const MemPool* pool) {
    if (!pool || !M().livePools.count(pool)) return std::string();
    return std::string(pool->name);
}

size_t MemBlockSize(const void* block) {
    if (!block || !M().live.count(block)) return 0;
    // Gives the rounded size: a block allocated with 20 bytes answers 32.
    return HeaderOf(block)->size;
}

int32_t MemPoolBlockCount(const MemPool* pool) {
    // Null stands for the global list, whose count includes the pool records.
    if (!pool) return M().global.count;
    return M().livePools.count(pool) ? pool->blocks.count : 0;
}

int32_t MemFreeListCount(int sizeClass) {
    if (sizeClass < 0 || sizeClass >= kMemClasses) return 0;
    return M().freeLists[sizeClass].count;
}

int32_t MemReuseCount(int sizeClass) {
    if (sizeClass < 0 || sizeClass >= kMemClasses) return 0;
    return M().reused[sizeClass];
}

int MemBlockOverhead() {
    // Header and trailer, 36 bytes with a 32-byte header. The 12 bytes that pad each allocation to
    // a multiple of 16 are not counted.
    return static_cast<int>(sizeof(MemBlock) + sizeof(kTrailer));
}

std::string FormatGroupedNumber(uint64_t number, int width) {
    std::string digits = std::to_string(number);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: 1234567 gets
        // them before the 2 and the 5. The resulting 9 characters gain one blank at width 10; a
        // longer number is never cut.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    if (width > 0 && out.size() < static_cast<size_t>(width))
        out.insert(0, static_cast<size_t>(width) - out.size(), ' ');
    return out;
}

namespace {

struct ReportSums {
    uint64_t blocks = 0, user = 0, overhead = 0, reused = 0;
};

std::string Field(const char* label, uint64_t n, int width) {
    return std::string(label) + "(" + FormatGroupedNumber(n, width) + ")  ";
}

// Adds the list's totals to sums but leaves reused to the caller. The cast requires a list of
// MemBlock links, so the list of pools must not be passed.
std::string ListLine(const DList& list, ReportSums* sums) {
    uint64_t blocks = 0, user = 0;
    for (const DLink* p = list.first; p; p = p->next) {
        ++blocks;
        user += static_cast<const MemBlock*>(p)->size;
    }
    uint64_t overhead = blocks * static_cast<uint64_t>(MemBlockOverhead());
    sums->blocks += blocks;
    sums->user += user;
    sums->overhead += overhead;
    return Field("Blocks", blocks, 10) + Field("User", user, 11) + Field("Overhead", overhead, 10);
}

}  // namespace

void RamReport(Session* s) {
    MemState& m = M();
    char id[16];
    std::snprintf(id, sizeof id, "%03d", m.reportNumber);
    // Advances even if writing fails later. Numbering begins at 001 in each run, so a report of
    // that name from an earlier run is replaced.
    ++m.reportNumber;
    std::string name = std::string("RamReport") + id + ".txt";
    std::string path = UserFolderPath(s, "Temp") + "/" + name;

    const std::string pad = "   ";
    // The width of a full Free Lists row: fields of 14, 20, 19, 22 and 20 characters make 95, less
    // the two trailing blanks.
    const std::string rule(93, '-');
    std::string text;
    auto line = [&](const std::string& l) { text += l.empty() ? "\n" : pad + l + "\n"; };
    // A title between rules of its own length, and a blank line.
    auto heading = [&](const std::string& title) {
        line(std::string(title.size(), '-'));
        line(title);
        line(std::string(title.size(), '-'));
        line("");
    };
    line("");
    heading(std::string("Ram Report ID=") + id);
    heading("Allocated Pools");
    ReportSums pools;
    line(ListLine(m.global, &pools) + "Caller 'Global'");
    for (const DLink* p = m.pools.first; p; p = p->next) {
        const MemPool* pool = static_cast<const MemPool*>(p);
        line(ListLine(pool->blocks, &pools) + "Caller '" + pool->name + "'");
    }
    line(rule);
    line(Field("Blocks", pools.blocks, 10) + Field("User", pools.user, 11) +
         Field("Overhead", pools.overhead, 10));
    line("");
    line("");
    heading("Free Lists");
    ReportSums free;
    for (int c = 0; c < kMemClasses; ++c) {
        // A class with nothing waiting gets no row, and its reuse count does not enter the total.
        if (!m.freeLists[c].first) continue;
        ReportSums one;
        std::string l =
            Field("Size", static_cast<uint64_t>((c + 1) * 16), 6) + ListLine(m.freeLists[c], &one);
        uint64_t reused = static_cast<uint64_t>(m.reused[c]);
        line(l + Field("Reused", reused, 10));
        free.blocks += one.blocks;
        free.user += one.user;
        free.overhead += one.overhead;
        free.reused += reused;
    }
    line(rule);
    // The 14 blanks stand in for the Size field, "Size(", six digits and ")" with two blanks, to
    // keep the totals under their columns.
    line(std::string(14, ' ') + Field("Blocks", free.blocks, 10) + Field("User", free.user, 11) +
         Field("Overhead", free.overhead, 10) + Field("Reused", free.reused, 10));
    line("");

    // Written beside the report and renamed over it, so a failed write leaves no half file.
    std::string tmp = path + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) return;
        f << text;
        // Pushes buffered text out now, so that a full disk shows in the stream state before the
        // rename.
        f.flush();
        if (!f) {
            f.close();
            std::remove(tmp.c_str());
            return;
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return;
    }
    // Reached only once the report is in place under its final name; the failures above return
    // without a message.
    PrimaryCommandRun(s, "browse " + CommandQuote(path));
}
