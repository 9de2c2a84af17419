// What the cursor moves keep in a task between keys: the scroll-bar positions last set, the place
// of the top line among the shown lines (so that the caret update does not count lines on every
// key) and the guard of a word wrap under way.
#pragma once

#include <cstdint>

struct LineRecord;

struct CursorState {
    int vScrollPos = 0;                   // 0..100, as last set on the vertical bar
    int hScrollPos = 0;                   // 0..100, horizontal
    const LineRecord* topSeen = nullptr;  // the top line whose place is known ...
    uint64_t topStamp = 0;                // ... while the task's stamp is still this
    bool topHideX = false;                // ... and HIDE X as then
    int topOrdinal = 0;                   // 1-based place of topSeen among the shown lines
    bool wrapping = false;                // a word wrap is typing its carried word
};
