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
