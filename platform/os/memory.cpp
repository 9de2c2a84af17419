#include "platform/os/memory.h"

#include <sys/mman.h>

void OsMemHugePages(void* p, size_t size) {
#ifdef MADV_HUGEPAGE
    madvise(p, size, MADV_HUGEPAGE);
#else
    (void)p;
    (void)size;
#endif
}

void* OsMemReserve(size_t size) {
    // PROT_NONE costs no commit charge even where the system does not overcommit.
    void* p = mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}

bool OsMemCommit(void* p, size_t size) {
    return mprotect(p, size, PROT_READ | PROT_WRITE) == 0;
}

void OsMemDiscard(void* p, size_t size) {
    madvise(p, size, MADV_DONTNEED);
}
