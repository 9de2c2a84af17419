// Memory the program manages itself: hints to the system, and address ranges reserved first and
// given pages as they are needed. Silent.
#pragma once

#include <cstddef>

// Asks the system to back [p, p + size) with huge pages where it can (p aligned to 2 MiB).
void OsMemHugePages(void* p, size_t size);

// Reserves `size` bytes of address space with no memory behind them (page aligned); null when the
// system refuses.
void* OsMemReserve(size_t size);
// Makes [p, p + size) of a reserved range usable; its pages read as zero until written and take
// memory only then. False when the system refuses.
bool OsMemCommit(void* p, size_t size);
// Gives the pages of [p, p + size) back to the system; the range stays usable and reads as zero.
void OsMemDiscard(void* p, size_t size);
