// Hints to the system about memory the program manages itself. Silent.
#pragma once

#include <cstddef>

// Asks the system to back [p, p + size) with huge pages where it can (p aligned to 2 MiB).
void OsMemHugePages(void* p, size_t size);
