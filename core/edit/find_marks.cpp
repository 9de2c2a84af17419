/*
 * Keeps the column ranges to highlight on a line in one of three places: beside the record for a
 * single mark, in a hash slot for a lone empty mark, or as a run in the shared ranges vector for
 * several. Adding moves a line on from one place to the next, and dropping empties whichever holds
 * it. Adding, dropping and reading all test the line's marked flag first, so it must be set
 * exactly while the line has a mark. The counters in FoundMarkSet decide when the table grows,
 * when ranges are compacted and when the table is released.
 */
#include "core/edit/find_marks.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "core/edit/line.h"
#include "core/edit/task.h"
#include "core/session/color_selectors.h"
#include "core/session/editstate.h"

namespace {

// The slot count must be a power of two and not zero, as the mask stands in for a remainder.
size_t SlotOf(const FoundMarkSet& set, const LineRecord* line) {
    const auto key = reinterpret_cast<uintptr_t>(line) >> 3;
    return static_cast<size_t>(key * 0x9E3779B97F4A7C15ull) & (set.slots.size() - 1);
}

// The line's slot, or null.
FoundMarkSlot* Find(FoundMarkSet& set, const LineRecord* line) {
    // With no lines the table may have no slots at all, and the mask would wrap. The probe ends
    // because Insert leaves at least half the slots empty, and it walks over erased slots since
    // those are not null.
    if (set.lines == 0) return nullptr;
    const size_t mask = set.slots.size() - 1;
    for (size_t i = SlotOf(set, line);; i = (i + 1) & mask) {
        FoundMarkSlot& slot = set.slots[i];
        if (slot.line == line) return &slot;
        if (!slot.line) return nullptr;
    }
}

void Rehash(FoundMarkSet& set, size_t size) {
    std::vector<FoundMarkSlot> old(size);
    old.swap(set.slots);
    // Erased slots are not carried over, so used falls to the live count. The ranges stay put, as
    // slots refer to them by index.
    set.used = set.lines;
    for (const FoundMarkSlot& s : old) {
        if (!s.line || s.line == FoundMarkSet::Gone()) continue;
        size_t i = SlotOf(set, s.line);
        while (set.slots[i].line) i = (i + 1) & (size - 1);
        set.slots[i] = s;
    }
}

// A new slot for a line that has none.
FoundMarkSlot* Insert(FoundMarkSet& set, const LineRecord* line) {
    // Erased slots count too, since they lengthen the probes. With 16 slots and 8 used, (8 + 1) *
    // 2 = 18 forces a rehash: 8 live lines need 20 and get 32 slots, while 3 live lines get 16
    // again, cleared of the erased ones.
    if ((set.used + 1) * 2 > set.slots.size()) {
        // At most half full after the lines that are there now: the table doubles.
        size_t size = 16;
        while (size < (set.lines + 1) * 2 + 2) size *= 2;
        Rehash(set, size);
    }
    const size_t mask = set.slots.size() - 1;
    size_t i = SlotOf(set, line);
    while (set.slots[i].line && set.slots[i].line != FoundMarkSet::Gone()) i = (i + 1) & mask;
    if (!set.slots[i].line) ++set.used;
    ++set.lines;
    set.slots[i].line = line;
    return &set.slots[i];
}

// Drops the lingering ranges once they outnumber the live ones.
void Compact(FoundMarkSet& set) {
    if (set.ranges.size() < 4096 || set.ranges.size() < 2 * set.live) return;
    std::vector<FoundMark> kept;
    kept.reserve(set.live);
    for (FoundMarkSlot& s : set.slots) {
        if (!s.line || s.line == FoundMarkSet::Gone() || s.mark.len >= 0) continue;
        const auto first = static_cast<std::ptrdiff_t>(s.mark.col);
        // len is -count, so the run's end is first - len. The slot is pointed at the run's new
        // start before the copy makes kept longer.
        s.mark.col = static_cast<int32_t>(kept.size());
        kept.insert(kept.end(), set.ranges.begin() + first,
                    set.ranges.begin() + first - s.mark.len);
    }
    set.ranges = std::move(kept);
}

// The line's one found mark, beside its record in the slot range.
FoundMark& RecordMark(const LineRecord* line) {
    return *LineSlotMark(line);
}

uint8_t ColorByte(const Task* task, int selector) {
    int fg = 0, bg = 0;
    ColorSelectorGet(task->session, selector, &fg, &bg);
    return static_cast<uint8_t>((fg & 15) * 16 + (bg & 15));
}

}  // namespace

void FoundMarkAdd(Task* task, LineRecord* line, int col, int len) {
    FoundMarkSet& set = task->foundMarks;
    if (!line->marked && len > 0) {  // the first mark stays beside the record
        line->marked = true;
        RecordMark(line) = FoundMark{col, len};
        ++set.inRecord;
        return;
    }
    FoundMarkSlot* slot = line->marked && RecordMark(line).len <= 0 ? Find(set, line) : nullptr;
    if (!slot) {
        slot = Insert(set, line);
        if (!line->marked) {  // an empty mark, which the record cannot tell from none
            slot->mark = FoundMark{col, len};
            RecordMark(line) = FoundMark{};
            line->marked = true;
            return;
        }
        // A second mark: the record's one moves to the table, where both go on.
        slot->mark = RecordMark(line);
        RecordMark(line) = FoundMark{};
        --set.inRecord;
    }
    if (slot->mark.len >= 0) {  // a second mark: the line's run of ranges starts
        const auto first = static_cast<int32_t>(set.ranges.size());
        set.ranges.push_back(slot->mark);
        set.ranges.push_back(FoundMark{col, len});
        slot->mark = FoundMark{first, -2};
        set.live += 2;
        return;
    }
    auto first = static_cast<size_t>(slot->mark.col);
    const auto count = static_cast<size_t>(-slot->mark.len);
    // A run must stay contiguous to be read as one span. With 20 ranges held, a run of 2 at index
    // 10 is copied to 20 and 21, the new range goes to 22 and the slot becomes {20, -3}; 10 and 11
    // linger until Compact.
    if (first + count != set.ranges.size()) {
        // Not the newest run: it moves to the end, where the new range joins it.
        const size_t moved = set.ranges.size();
        for (size_t i = 0; i < count; ++i) set.ranges.push_back(set.ranges[first + i]);
        first = moved;
    }
    set.ranges.push_back(FoundMark{col, len});
    slot->mark = FoundMark{static_cast<int32_t>(first), -static_cast<int32_t>(count + 1)};
    ++set.live;
}

void FoundMarksDrop(Task* task, LineRecord* line) {
    if (!line->marked) return;  // most lines: no look-up at all
    line->marked = false;
    FoundMarkSet& set = task->foundMarks;
    if (RecordMark(line).len > 0) {
        RecordMark(line) = FoundMark{};
        --set.inRecord;
        return;
    }
    FoundMarkSlot* slot = Find(set, line);
    if (!slot) return;
    if (slot->mark.len < 0) set.live -= static_cast<size_t>(-slot->mark.len);
    // Not null, or probes for lines placed beyond this slot would stop here.
    slot->line = FoundMarkSet::Gone();
    slot->mark = FoundMark{};
    // With the last table line gone, its slots and ranges are released at once; only the count of
    // marks in records outlives the reset.
    if (--set.lines == 0) {
        const size_t inRecord = set.inRecord;
        set = FoundMarkSet();
        set.inRecord = inRecord;
        return;
    }
    Compact(set);
}

bool FoundMarksAny(const Task* task) {
    return task->foundMarks.lines > 0 || task->foundMarks.inRecord > 0;
}

// The span points into the record, the slot or the ranges, so it holds only until marks are next
// added or dropped.
std::span<const FoundMark> FoundMarksOf(const Task* task, const LineRecord* line) {
    if (!line->marked) return {};
    if (RecordMark(line).len > 0) return std::span<const FoundMark>(&RecordMark(line), 1);
    FoundMarkSet& set = const_cast<Task*>(task)->foundMarks;
    const FoundMarkSlot* slot = Find(set, line);
    if (!slot) return {};
    if (slot->mark.len >= 0) return std::span<const FoundMark>(&slot->mark, 1);
    return std::span<const FoundMark>(set.ranges)
        .subspan(static_cast<size_t>(slot->mark.col), static_cast<size_t>(-slot->mark.len));
}

void FoundMarksCopy(Task* task, const LineRecord* from, LineRecord* to) {
    const std::span<const FoundMark> marks = FoundMarksOf(task, from);
    if (marks.empty()) return;
    const std::vector<FoundMark> copy(marks.begin(), marks.end());  // adding may move them
    for (const FoundMark& m : copy) FoundMarkAdd(task, to, m.col, m.len);
}

const unsigned char* LineColorsShown(Task* task, const LineRecord* line,
                                     std::vector<unsigned char>* scratch) {
    if (const unsigned char* colors = LineColorBuf(line)) return colors;
    const std::span<const FoundMark> marks = FoundMarksOf(task, line);
    if (marks.empty() || line->capacity <= 0) return nullptr;
    const size_t cap = static_cast<size_t>(line->capacity);
    scratch->assign(cap, ColorByte(task, task->mode == 'B' ? CLR_BROWSE_TEXT : CLR_EDIT_TEXT));
    const uint8_t found = ColorByte(task, CLR_FOUND_TEXT);
    // Columns are 1-based: a mark at column 5 of length 3 fills bytes 4 to 6, and end is 7. A mark
    // reaching past the capacity is cut there.
    for (const FoundMark& m : marks) {
        if (m.col < 1 || static_cast<size_t>(m.col) > cap) continue;
        const size_t end =
            std::min(cap, static_cast<size_t>(m.col) - 1 + static_cast<size_t>(m.len));
        std::fill(scratch->begin() + m.col - 1, scratch->begin() + static_cast<std::ptrdiff_t>(end),
                  found);
    }
    return scratch->data();
}
