// The allocator: sizes, zero fill, reuse through the free lists, foreign and stale addresses,
// pools, grouped numbers and the memory report.
#include "core/session/mem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/session/command.h"
#include "core/session/session.h"
#include "tests/support/harness.h"

namespace {

// Empties a class's free list so the next free of that class is the next one reused.
std::vector<void*> DrainFreeList(int sizeClass) {
    // Class c holds blocks of (c + 1) * 16 bytes, so class 63 is 1024 bytes. Each allocation of
    // that size takes one block off the list, which ends the loop. The caller must give the blocks
    // back with FreeAll.
    std::vector<void*> held;
    while (MemFreeListCount(sizeClass) > 0)
        held.push_back(MemAlloc(static_cast<size_t>(sizeClass + 1) * 16));
    return held;
}

void FreeAll(const std::vector<void*>& blocks) {
    for (void* p : blocks) MemFree(p);
}

bool AllZero(const void* p, size_t n) {
    const unsigned char* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i)
        if (b[i]) return false;
    return true;
}

}  // namespace

TEST(MemAlloc, SizeLimitsAndRounding) {
    // The allocator takes no session; this one is here so that the last check can see whether a
    // refusal put up a message.
    TestSession t;
    EXPECT_EQ(MemAlloc(0), nullptr);
    EXPECT_EQ(MemAlloc(kMemMaxBlock + 1), nullptr);
    void* big = MemAlloc(128096);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(MemBlockSize(big), 128096u);
    EXPECT_TRUE(AllZero(big, 128096));
    void* one = MemAlloc(1);
    // Sizes are rounded up to a multiple of 16. 128096 is 8006 * 16 and so keeps its size.
    EXPECT_EQ(MemBlockSize(one), 16u);
    // A refused allocation can be passed straight on: the size of a null address is 0.
    EXPECT_EQ(MemBlockSize(MemAlloc(0)), 0u);
    MemFree(big);
    MemFree(one);
    // Refusals are plain null results: the caller words the failure.
    EXPECT_TRUE(t.Messages().empty());
}

TEST(MemAlloc, FreedSmallBlockIsReusedZeroFilled) {
    // The free lists outlive a single test, so blocks left by earlier ones are taken off first.
    // Otherwise the count of 1 and the reuse of the same address below would depend on the test
    // order.
    std::vector<void*> held = DrainFreeList(63);
    void* a = MemAlloc(1024);
    // Dirties the block; without this the zero check after reuse would prove nothing.
    std::memset(a, 0xAB, 1024);
    int32_t reused = MemReuseCount(63);
    MemFree(a);
    EXPECT_EQ(MemFreeListCount(63), 1);
    // 1009 is the smallest size that rounds up to 1024 and so belongs to class 63; 1008 would be
    // served by class 62.
    void* b = MemAlloc(1009);
    EXPECT_EQ(b, a);
    EXPECT_EQ(MemBlockSize(b), 1024u);
    EXPECT_TRUE(AllZero(b, 1024));
    EXPECT_EQ(MemReuseCount(63), reused + 1);
    MemFree(b);
    FreeAll(held);
}

TEST(MemAlloc, LargeBlockGoesBackToTheSystem) {
    std::vector<int32_t> before;
    for (int c = 0; c < kMemClasses; ++c) before.push_back(MemFreeListCount(c));
    // 1040 is the first rounded size above 1024. Such a block must not turn up on any free list
    // when it is freed.
    void* p = MemAlloc(1040);
    MemFree(p);
    // The address is stale by now, so the answer 0 has to come without reading the memory behind
    // it.
    EXPECT_EQ(MemBlockSize(p), 0u);
    for (int c = 0; c < kMemClasses; ++c) EXPECT_EQ(MemFreeListCount(c), before[c]) << c;
}

TEST(MemFree, SecondFreeOfTheSameAddressDoesNothing) {
    std::vector<void*> held = DrainFreeList(2);
    void* p = MemAlloc(48);
    MemFree(p);
    // If the block were listed twice, two later allocations would get the same address.
    MemFree(p);
    EXPECT_EQ(MemFreeListCount(2), 1);
    FreeAll(held);
}

TEST(MemFree, ForeignAddressIsIgnoredWithoutReadingIt) {
    // Under AddressSanitizer a look at the bytes in front of these addresses would stop the test.
    auto heap = std::make_unique<char[]>(64);
    // The mark fills bytes 12 to 15, right in front of heap + 16, so that address would pass for a
    // block if the allocator trusted the bytes before it.
    std::memcpy(heap.get() + 12, "MBLK", 4);  // a block header lookalike
    std::vector<int32_t> before;
    for (int c = 0; c < kMemClasses; ++c) before.push_back(MemFreeListCount(c));
    MemFree(heap.get());
    MemFree(heap.get() + 16);
    int onStack = 0;
    MemFree(&onStack);
    EXPECT_EQ(std::memcmp(heap.get() + 12, "MBLK", 4), 0);
    for (int c = 0; c < kMemClasses; ++c) EXPECT_EQ(MemFreeListCount(c), before[c]) << c;
}

TEST(MemPool, DestroyFreesEveryBlock) {
    // Null stands for the global pool. Its count is compared with this starting value, since
    // blocks from elsewhere may be alive.
    int32_t global = MemPoolBlockCount(nullptr);
    MemPool* pool = MemPoolCreate("TaskNew()");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(MemPoolName(pool), "TaskNew()");
    // The sizes cover both ways of freeing: 10 and 1000 belong to free list classes, while 5000
    // goes back to the system.
    std::vector<void*> blocks = {MemPoolAlloc(pool, 10), MemPoolAlloc(pool, 1000),
                                 MemPoolAlloc(pool, 5000)};
    for (void* b : blocks) ASSERT_NE(b, nullptr);
    EXPECT_EQ(MemPoolBlockCount(pool), 3);
    EXPECT_EQ(MemPoolBlockCount(nullptr), global + 1);  // the pool record only
    MemPoolDestroy(pool);
    EXPECT_EQ(MemPoolBlockCount(nullptr), global);
    for (void* b : blocks) EXPECT_EQ(MemBlockSize(b), 0u);
    // Stale addresses, one of them already back with the system, are ignored.
    for (void* b : blocks) MemFree(b);
    // A destroyed pool is recognized by its address: destroying it again does nothing and
    // allocating from it gives null.
    MemPoolDestroy(pool);
    EXPECT_EQ(MemPoolAlloc(pool, 16), nullptr);
}

TEST(MemPool, NamesAndRefusals) {
    EXPECT_EQ(MemPoolCreate(""), nullptr);
    // An overlong name is cut to 31 characters, while an empty one is refused.
    MemPool* pool = MemPoolCreate(std::string(40, 'N'));
    EXPECT_EQ(MemPoolName(pool), std::string(31, 'N'));
    EXPECT_EQ(MemPoolAlloc(nullptr, 16), nullptr);
    EXPECT_EQ(MemPoolAlloc(pool, 0), nullptr);
    EXPECT_EQ(MemPoolAlloc(pool, kMemMaxBlock + 1), nullptr);
    EXPECT_EQ(MemPoolName(nullptr), "");
    MemPoolDestroy(nullptr);
    MemPoolDestroy(pool);
}

TEST(MemPool, BlocksLeaveOnlyThroughTheirOwnPool) {
    MemPool* a = MemPoolCreate("LinesSort()");
    MemPool* b = MemPoolCreate("TaskSort()");
    void* pa = MemPoolAlloc(a, 32);
    void* pb = MemPoolAlloc(b, 32);
    // The mismatch is ignored and the block stays with b, so freeing through the wrong pool cannot
    // upset either count.
    MemPoolFree(a, pb);  // not a's block
    EXPECT_EQ(MemPoolBlockCount(b), 1);
    MemPoolFree(a, pa);
    EXPECT_EQ(MemPoolBlockCount(a), 0);
    MemFree(pb);  // a plain free takes the block off its pool
    EXPECT_EQ(MemPoolBlockCount(b), 0);
    void* plain = MemAlloc(16);
    MemPoolFree(a, plain);  // a block of no pool is not a's to free
    EXPECT_EQ(MemBlockSize(plain), 16u);
    MemFree(plain);
    // The pool record is itself a block of the global pool, so a plain free has to tell it from
    // ordinary blocks; freeing it would lose the pool's name and its blocks.
    MemFree(a);  // a pool record goes only through MemPoolDestroy
    EXPECT_EQ(MemPoolName(a), "LinesSort()");
    MemPoolDestroy(a);
    MemPoolDestroy(b);
}

TEST(MemNew, RecordsWithOwnMembersAreMadeAndEnded) {
    struct Rec {
        std::string text;
        int n = 7;
    };
    // The 7 shows that the constructor runs on top of the zero filled memory.
    Rec* r = MemNew<Rec>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->n, 7);
    // 200 characters are too long to be kept inside the string object, so the string owns heap
    // memory that only its destructor gives back. A leak checker would notice if MemDelete skipped
    // it.
    r->text.assign(200, 'x');
    MemDelete(r);
    MemDelete<Rec>(nullptr);
}

TEST(FormatGroupedNumber, GroupsAndPads) {
    // The width is a minimum: "1,234" gets five blanks to reach 10, but "1,234,567" is never cut
    // to 3.
    struct Case {
        uint64_t n;
        int width;
        const char* out;
    } cases[] = {
        {0, 0, "0"},
        {999, 0, "999"},
        {1234, 0, "1,234"},
        {123456, 0, "123,456"},
        {1234567, 0, "1,234,567"},
        {12345678, 0, "12,345,678"},
        {123456789012ULL, 0, "123,456,789,012"},
        {1234567890123ULL, 0, "1,234,567,890,123"},
        {1234, 10, "     1,234"},
        {1234567, 3, "1,234,567"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatGroupedNumber(c.n, c.width), c.out) << c.n;
}

TEST(RamReport, ListsPoolsInTheUsersTempFolderAndBrowsesIt) {
    TestSession t;
    t.RecordDispatch();
    MemPool* pool = MemPoolCreate("UndoNew()");
    MemPoolAlloc(pool, 16);
    // 20 rounds up to 32, so the pool's user bytes are 16 + 32 = 48, the figure expected in the
    // report.
    MemPoolAlloc(pool, 20);
    RamReport(t.session());
    ASSERT_EQ(t.Dispatched().size(), 1u);
    const DispatchRecord& browse = t.Dispatched()[0];
    EXPECT_EQ(browse.to, "general");
    EXPECT_EQ(browse.verb, "BROWSE");
    // The path is handed to BROWSE as a quoted operand and must be unquoted before it can be used
    // as a file name.
    std::string path = CommandUnquote(browse.operands);
    EXPECT_EQ(std::filesystem::path(path).parent_path(), UserFolderPath(t.session(), "Temp"));
    EXPECT_EQ(std::filesystem::path(path).filename().string().substr(0, 9), "RamReport");
    std::string report = t.ReadFile(path);
    // Asked of the allocator so that the expected line stays right if the block header changes;
    // two blocks cost twice this amount.
    int over = MemBlockOverhead();
    std::string poolLine = "   Blocks(" + FormatGroupedNumber(2, 10) + ")  User(" +
                           FormatGroupedNumber(48, 11) + ")  Overhead(" +
                           FormatGroupedNumber(2 * over, 10) + ")  Caller 'UndoNew()'\n";
    EXPECT_NE(report.find(poolLine), std::string::npos) << report;
    EXPECT_NE(report.find("Caller 'Global'"), std::string::npos);
    EXPECT_NE(report.find("   Ram Report ID="), std::string::npos);
    EXPECT_NE(report.find("   Free Lists\n"), std::string::npos);
    EXPECT_NE(report.find("   " + std::string(93, '-') + "\n"), std::string::npos);

    // The pool goes before the second report, which must be a new file without it.
    MemPoolDestroy(pool);
    t.ClearDispatched();
    RamReport(t.session());
    ASSERT_EQ(t.Dispatched().size(), 1u);
    std::string second = CommandUnquote(t.Dispatched()[0].operands);
    EXPECT_NE(second, path);  // the next report number
    EXPECT_EQ(t.ReadFile(second).find("UndoNew()"), std::string::npos);
}

TEST(RamReport, MissingTempFolderWritesNothingAndSaysNothing) {
    TestSession t;
    t.RecordDispatch();
    // The report does not create the folder again. It gives up before BROWSE is dispatched, so no
    // file is opened that was never written.
    std::filesystem::remove_all(UserFolderPath(t.session(), "Temp"));
    RamReport(t.session());
    EXPECT_TRUE(t.Dispatched().empty());
    EXPECT_TRUE(t.Messages().empty());
}
