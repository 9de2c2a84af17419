#include "core/edit/find_marks.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "core/edit/line.h"
#include "core/edit/task.h"
#include "core/session/color_selectors.h"
#include "core/session/editstate.h"

namespace {

uint64_t Packed(size_t first, size_t count) {
    return static_cast<uint64_t>(first) << 32 | static_cast<uint32_t>(count);
}

size_t FirstOf(uint64_t v) {
    return static_cast<size_t>(v >> 32);
}

size_t CountOf(uint64_t v) {
    return static_cast<size_t>(v & 0xFFFFFFFFu);
}

// Drops the lingering ranges once they outnumber the live ones.
void Compact(FoundMarkSet& set) {
    if (set.ranges.size() < 4096 || set.ranges.size() < 2 * set.live) return;
    std::vector<FoundMark> kept;
    kept.reserve(set.live);
    for (auto& [line, v] : set.lines) {
        const size_t first = FirstOf(v), count = CountOf(v);
        v = Packed(kept.size(), count);
        kept.insert(kept.end(), set.ranges.begin() + static_cast<std::ptrdiff_t>(first),
                    set.ranges.begin() + static_cast<std::ptrdiff_t>(first + count));
    }
    set.ranges = std::move(kept);
}

uint8_t ColorByte(const Task* task, int selector) {
    int fg = 0, bg = 0;
    ColorSelectorGet(task->session, selector, &fg, &bg);
    return static_cast<uint8_t>((fg & 15) * 16 + (bg & 15));
}

}  // namespace

void FoundMarkAdd(Task* task, const LineRecord* line, int col, int len) {
    FoundMarkSet& set = task->foundMarks;
    auto [it, fresh] = set.lines.try_emplace(line, Packed(set.ranges.size(), 0));
    size_t first = FirstOf(it->second), count = CountOf(it->second);
    if (!fresh && first + count != set.ranges.size()) {
        // Not the newest line's ranges: they move to the end, where the new one joins them.
        const size_t moved = set.ranges.size();
        for (size_t i = 0; i < count; ++i) set.ranges.push_back(set.ranges[first + i]);
        first = moved;
    }
    set.ranges.push_back(FoundMark{col, len});
    it->second = Packed(first, count + 1);
    ++set.live;
}

void FoundMarksDrop(Task* task, const LineRecord* line) {
    FoundMarkSet& set = task->foundMarks;
    if (set.lines.empty()) return;
    auto it = set.lines.find(line);
    if (it == set.lines.end()) return;
    set.live -= CountOf(it->second);
    set.lines.erase(it);
    if (set.lines.empty())
        std::vector<FoundMark>().swap(set.ranges);
    else
        Compact(set);
}

std::span<const FoundMark> FoundMarksOf(const Task* task, const LineRecord* line) {
    const FoundMarkSet& set = task->foundMarks;
    if (set.lines.empty()) return {};
    auto it = set.lines.find(line);
    if (it == set.lines.end()) return {};
    return std::span<const FoundMark>(set.ranges).subspan(FirstOf(it->second), CountOf(it->second));
}

void FoundMarksCopy(Task* task, const LineRecord* from, const LineRecord* to) {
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
    for (const FoundMark& m : marks) {
        if (m.col < 1 || static_cast<size_t>(m.col) > cap) continue;
        const size_t end =
            std::min(cap, static_cast<size_t>(m.col) - 1 + static_cast<size_t>(m.len));
        std::fill(scratch->begin() + m.col - 1, scratch->begin() + static_cast<std::ptrdiff_t>(end),
                  found);
    }
    return scratch->data();
}
