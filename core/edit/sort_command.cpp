#include "core/edit/sort_command.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/edit/cmdwords.h"
#include "core/edit/color_task.h"
#include "core/edit/labels.h"
#include "core/edit/line.h"
#include "core/edit/linelist.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/edit/undo.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/title.h"
#include "platform/ui/ui.h"

namespace {

constexpr long kProgressRecords = 5000;  // the title counts, and ESC is looked for, this often
constexpr size_t kSortKeyMax = 256;      // keys up to this width are built on the stack
constexpr int kWriteAhead = 8;           // lines prefetched ahead along a cycle of the order

enum SortScope { SCOPE_ALL = 1, SCOPE_EXCLUDED = 2, SCOPE_SHOWN = 3 };

struct SortField {
    int start = 0;
    int end = 0;
    bool ascending = true;
};

// One key of a run being ordered: its first 8 bytes as a number compare as unsigned bytes do;
// the rest of a longer key sits in the run's key buffer at local * (width - 8). The record goes
// with it; local, its place in the run, breaks ties, which keeps equal keys in their order.
struct SortItem {
    uint64_t prefix;
    uint32_t record;
    uint32_t local;
};

// The sort works on positions and records (a record is named by the position it started at)
// and touches the lines only once the order is final, so a cancelled sort leaves every line as
// it was.
struct SortJob {
    Task* task = nullptr;
    Session* s = nullptr;
    int left = 0, right = 0;  // the profile's bounds, each lowered to the longest data line
    int longest = 0;          // the longest data line of the file
    int scope = SCOPE_ALL;
    unsigned char blank = ' ';
    std::vector<SortField> fields;
    // The DATA lines of the range in file order (their texts are the records until the order is
    // written back): the task's DATA index for the whole file, else held here; the record each
    // position holds.
    std::span<const LineLink> lines;
    std::vector<LineLink> rangeLines;
    std::vector<uint32_t> order;
    // Reused by every run: the qualifying positions of the run, its keys.
    std::vector<uint32_t> positions;
    std::unique_ptr<SortItem[]> items;  // written before read: not cleared first
    size_t itemsSize = 0;
    std::vector<unsigned char> keys;
    std::vector<unsigned char> wide;  // a key longer than kSortKeyMax
    long counted = 0;
    bool cancelled = false;
};

bool AllDigits(const std::string& w) {
    return !w.empty() &&
           std::all_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A column word. A number too large for an int is held as INT_MAX, which the field checks refuse
// as a start column and lower to the longest line as an end column: it never wraps.
int Column(const std::string& w) {
    long long n = 0;
    for (char c : w) {
        n = n * 10 + (c - '0');
        if (n > INT_MAX) return INT_MAX;
    }
    return static_cast<int>(n);
}

// SortFieldAdd: checks a field and appends it; 0, or -1 after its message.
int SortFieldAdd(SortJob& j, int start, int end, char letter) {
    if (start > j.longest) {
        ShowMsg(j.s, "SORT110", "there is no non-blank text to right of start column.");
        return -1;
    }
    end = std::min(end, j.longest);
    const char* id = nullptr;
    const char* text = nullptr;
    if (end < start) {
        id = "SORT120", text = "end column is left of start column.";
    } else if (start < j.left) {
        id = "SORT130", text = "start column is left of left bound.";
    } else if (start > j.right) {
        id = "SORT140", text = "start column is right of right bound.";
    } else if (end > j.right) {
        id = "SORT150", text = "end column is right of right bound.";
    }
    if (id) {
        ShowMsgText(j.s, id, text);
        return -1;
    }
    j.fields.push_back({start, end, letter != 'D'});
    return 0;
}

// SORT70: the fields given so far, then the dangling letter.
void FieldSpecError(SortJob& j, char letter) {
    std::string text = "Sort field specification error:\n\n";
    char line[32];
    for (const SortField& f : j.fields) {
        std::snprintf(line, sizeof line, "%c %05d %05d\n", f.ascending ? 'A' : 'D', f.start, f.end);
        text += line;
    }
    std::snprintf(line, sizeof line, "%c ????? ?????", letter);
    text += line;
    ShowMsgText(j.s, "SORT70", text);
}

// The operands: fields, scope and labels. 0, or -1 after the message.
int ParseOperands(SortJob& j, std::string_view operands, LineRecord** first, LineRecord** last) {
    int held = -1;    // a start column waiting for its end
    char letter = 0;  // 'A' or 'D' for the next field
    int labels = 0;
    for (const std::string& w : EditCmdWords(operands)) {
        if (AllDigits(w)) {
            if (held < 0) {
                held = Column(w);
                continue;
            }
            if (SortFieldAdd(j, held, Column(w), letter) != 0) return -1;
            held = -1;
            letter = 0;
        } else if (w == "A" || w == "D") {
            if (held >= 0) {
                ShowMsgText(j.s, w == "A" ? "SORT10" : "SORT20",
                            w == "A" ? "'A' must preceed column start/end parameters for field."
                                     : "'D' must preceed column start/end parameters for field.");
                return -1;
            }
            letter = w[0];
        } else if (w == "X" || w == "EX") {
            j.scope = SCOPE_EXCLUDED;
        } else if (w == "NX") {
            j.scope = SCOPE_SHOWN;
        } else if (w[0] == '.') {
            if (++labels > 2) {
                ShowMsg(j.s, "SORT50", "Too many labels.");
                return -1;
            }
            LineRecord* l = LabelResolve(j.task, w);
            if (!l) {
                ShowMsg(j.s, labels == 1 ? "SORT30" : "SORT40", "Label '%s' not found", w.c_str());
                return -1;
            }
            (labels == 1 ? *first : *last) = l;
        } else {
            ShowMsg(j.s, "SORT60", "'%s' is not a valid parameter", w.c_str());
            return -1;
        }
    }
    if (held >= 0) {
        if (SortFieldAdd(j, held, TaskGetBoundsRight(j.task), letter) != 0) return -1;
        letter = 0;
    }
    if (letter) {
        FieldSpecError(j, letter);
        return -1;
    }
    return 0;
}

// The fields against each other: each starts within the text, and no column is in two.
int FieldsCheck(SortJob& j) {
    std::vector<unsigned char> map(static_cast<size_t>(j.right) + 1, 0);
    for (const SortField& f : j.fields) {
        if (f.start > j.longest) {
            ShowMsg(j.s, "SORT75", "no text between %d and %d", f.start, f.end);
            return -1;
        }
        for (int c = f.start; c <= f.end; ++c) {
            if (map[static_cast<size_t>(c)]) {
                ShowMsg(j.s, "SORT80", "fields overlap");
                return -1;
            }
            map[static_cast<size_t>(c)] = 1;
        }
    }
    return 0;
}

bool Qualifies(const SortJob& j, const LineRecord* l) {
    if (j.scope == SCOPE_EXCLUDED) return !l->visible;
    if (j.scope == SCOPE_SHOWN) return l->visible;
    return true;
}

// The key of a record for a field, padded with the file's blank past the record's end.
void KeyCopy(const SortJob& j, uint32_t rec, const SortField& f, unsigned char* out) {
    const LineRecord* r = j.lines[rec];
    const int width = f.end - f.start + 1;
    const int have = std::clamp(r->length - (f.start - 1), 0, width);
    if (have > 0) std::memcpy(out, r->text + f.start - 1, static_cast<size_t>(have));
    if (have < width) std::memset(out + have, j.blank, static_cast<size_t>(width - have));
}

bool SameKey(const SortJob& j, uint32_t a, uint32_t b, const SortField& f) {
    const LineRecord* ra = j.lines[a];
    const LineRecord* rb = j.lines[b];
    for (int c = f.start - 1; c < f.end; ++c) {
        unsigned char x = c < ra->length ? ra->text[c] : j.blank;
        unsigned char y = c < rb->length ? rb->text[c] : j.blank;
        if (x != y) return false;
    }
    return true;
}

// One more record keyed: every 5000 the title shows the count and ESC is looked for. True once
// ESC cancelled the sort.
bool Count(SortJob& j) {
    if (++j.counted % kProgressRecords != 0) return false;
    char title[48];
    std::snprintf(title, sizeof title, "Records sorted:  %ld", j.counted);
    MainTitleUpdate(j.s, title);
    if (UiEscapePoll()) {
        ShowMsg(j.s, "SORT160",
                "Sort cancelled via ESC key, cancel out of edit to restore original file order.");
        j.cancelled = true;
    }
    return j.cancelled;
}

// Orders the records at the run's positions (all n from first when every line of the range is
// in one run and qualifies) by the field: equal keys keep their order, and a descending field
// takes the ascending order from its end. False when ESC cancelled.
bool RunSort(SortJob& j, const SortField& f, bool whole, size_t first, size_t n) {
    auto pos = [&](size_t i) { return whole ? first + i : j.positions[i]; };
    const size_t width = static_cast<size_t>(f.end - f.start + 1);
    const size_t rest = width > 8 ? width - 8 : 0;
    if (j.itemsSize < n) {
        j.items = std::make_unique_for_overwrite<SortItem[]>(n);
        j.itemsSize = n;
    }
    SortItem* items = j.items.get();
    j.keys.resize(n * rest);
    unsigned char key[kSortKeyMax];
    for (size_t i = 0; i < n; ++i) {
        const uint32_t rec = j.order[pos(i)];
        const unsigned char* k = key;
        if (width <= sizeof key) {
            KeyCopy(j, rec, f, key);
        } else {
            j.wide.resize(width);
            KeyCopy(j, rec, f, j.wide.data());
            k = j.wide.data();
        }
        uint64_t prefix = 0;
        for (size_t b = 0; b < 8; ++b) prefix = prefix << 8 | (b < width ? k[b] : 0);
        if (rest) std::memcpy(j.keys.data() + i * rest, k + 8, rest);
        items[i] = {prefix, rec, static_cast<uint32_t>(i)};
        if (Count(j)) return false;
    }
    const unsigned char* keys = j.keys.data();
    std::sort(items, items + n, [&](const SortItem& a, const SortItem& b) {
        if (a.prefix != b.prefix) return a.prefix < b.prefix;
        if (rest) {
            int c = std::memcmp(keys + a.local * rest, keys + b.local * rest, rest);
            if (c != 0) return c < 0;
        }
        return a.local < b.local;
    });
    for (size_t i = 0; i < n; ++i) j.order[pos(i)] = items[f.ascending ? i : n - 1 - i].record;
    return true;
}

// LinesSort: the qualifying lines ordered by field k, in runs of lines equal in every earlier
// field. 0 when done, 1 when fewer than two lines qualify or ESC cancelled.
int LinesSort(SortJob& j, size_t k) {
    const SortField& f = j.fields[k];
    const size_t n = j.lines.size();
    size_t qualifying = 0;
    for (LineRecord* l : j.lines) qualifying += Qualifies(j, l) ? 1 : 0;
    if (qualifying < 2) return 1;
    if (k == 0 && qualifying == n) return RunSort(j, f, true, 0, n) ? 0 : 1;
    size_t p = 0;
    while (p < n) {
        size_t q = n;
        if (k > 0) {
            q = p + 1;
            while (q < n && std::all_of(j.fields.begin(), j.fields.begin() + static_cast<long>(k),
                                        [&](const SortField& e) {
                                            return SameKey(j, j.order[p], j.order[q], e);
                                        }))
                ++q;
        }
        j.positions.clear();
        for (size_t i = p; i < q; ++i)
            if (Qualifies(j, j.lines[i])) j.positions.push_back(static_cast<uint32_t>(i));
        if (j.positions.size() > 1 && !RunSort(j, f, false, 0, j.positions.size())) return 1;
        p = q;
    }
    return 0;
}

// The final order into the lines. With the left bound at 1 and no line longer than the right
// bound each line takes its new record whole (the text buffers change hands, nothing is copied);
// otherwise only the columns within the bounds move and the rest stays with its line. A record
// keeps its own length: the blanks that stood in for a short record's missing columns are not
// added, and its own trailing blanks stay.
void WriteBack(SortJob& j) {
    Task* t = j.task;
    const size_t n = j.lines.size();
    struct Buffer {
        unsigned char* text;
        int32_t capacity, length;
        bool colorMem;
    };
    if (j.left == 1 && j.longest <= j.right) {
        // Each cycle of the permutation in turn: the first line's buffer is held while every
        // other line of the cycle takes the buffer of the record it gets. Lines already in place
        // cost nothing, so sorted and reversed input are cheap.
        std::vector<bool> done(n);
        for (size_t i = 0; i < n; ++i) {
            if (done[i] || j.order[i] == i) continue;
            const LineRecord* start = j.lines[i];
            const Buffer held{start->text, start->capacity, start->length, start->colorMem};
            size_t at = i;
            // The lines further along the cycle are fetched while this one is written: each
            // record may be anywhere in memory.
            size_t ahead = i;
            for (int d = 0; d < kWriteAhead; ++d) {
                ahead = j.order[ahead];
                __builtin_prefetch(j.lines[ahead], 1);
            }
            while (j.order[at] != i) {
                ahead = j.order[ahead];
                __builtin_prefetch(j.lines[ahead], 1);
                LineRecord* to = j.lines[at];
                const LineRecord* from = j.lines[j.order[at]];
                to->text = from->text;
                to->capacity = from->capacity;
                to->length = from->length;
                to->colorMem = from->colorMem;
                done[at] = true;
                at = j.order[at];
            }
            LineRecord* to = j.lines[at];
            to->text = held.text;
            to->capacity = held.capacity;
            to->length = held.length;
            to->colorMem = held.colorMem;
            done[at] = true;
        }
    } else {
        // The bounded columns of every record that moves, taken before any line changes.
        const int width = j.right - j.left + 1;
        const SortField bounded{j.left, j.right, true};
        std::vector<uint32_t> moving;
        for (size_t i = 0; i < n; ++i)
            if (j.order[i] != i) moving.push_back(static_cast<uint32_t>(i));
        std::vector<unsigned char> segs(moving.size() * static_cast<size_t>(width));
        std::vector<int> lengths(moving.size());
        for (size_t m = 0; m < moving.size(); ++m) {
            KeyCopy(j, j.order[moving[m]], bounded, segs.data() + m * static_cast<size_t>(width));
            lengths[m] = j.lines[j.order[moving[m]]]->length;
        }
        for (size_t m = 0; m < moving.size(); ++m) {
            LineRecord* l = j.lines[moving[m]];
            const int own = l->length;
            const int moved = lengths[m];
            int length =
                own > j.right ? own : std::max(std::min(own, j.left - 1), std::min(moved, j.right));
            if (LinePad(t, l, length) != 0) continue;
            const int upto = std::min(j.right, length);
            if (upto >= j.left)
                std::memcpy(l->text + j.left - 1, segs.data() + m * static_cast<size_t>(width),
                            static_cast<size_t>(upto - j.left + 1));
            l->length = length;
        }
    }
    // Fixed-length and length-prefixed records keep the padding to the longest line.
    if (TaskGetRecfm(t) != 'V')
        for (LineRecord* l : j.lines) LinePad(t, l, j.longest);
}

// Steps 3 to 9 of the command: 0 sorted, 1 nothing reordered, -1 after a message.
int SortLines(SortJob& j, std::string_view operands) {
    Task* t = j.task;
    // The task's DATA index (built when it is not current) holds the lines of the whole file.
    TaskGetDataLineCount(t);
    std::vector<LineLink> all;
    all.reserve(t->dataIndex.size());
    for (size_t i = 0; i < t->dataIndex.size(); ++i) all.push_back(t->dataIndex[i]);
    for (const LineRecord* l : all) j.longest = std::max(j.longest, l->length);
    j.left = std::max(1, std::min(TaskGetBoundsLeft(t), j.longest));
    j.right = std::max(0, std::min(TaskGetBoundsRight(t), j.longest));
    j.blank = TaskCharBlank(t);
    LineRecord* first = nullptr;
    LineRecord* last = nullptr;
    if (ParseOperands(j, operands, &first, &last) != 0) return -1;
    if (!first) first = t->first;
    if (!last) last = t->last;
    if (!LineIsAtOrBefore(first, last)) std::swap(first, last);
    if (first == t->first && last == t->last) {
        j.rangeLines = std::move(all);
        j.lines = j.rangeLines;
    } else {
        for (LineRecord* l = first;; l = l->next) {
            if (l->kind == LineKind::DATA) j.rangeLines.push_back(l);
            if (l == last || !l->next) break;
        }
        j.lines = j.rangeLines;
    }
    const bool text = std::any_of(j.lines.begin(), j.lines.end(),
                                  [](const LineRecord* l) { return l->length > 0; });
    // Lines without any text leave no column to sort by.
    if (!text) {
        ShowMsg(j.s, "SORT110", "there is no non-blank text to right of start column.");
        return -1;
    }
    if (j.fields.empty()) j.fields.push_back({j.left, j.right, true});
    if (FieldsCheck(j) != 0) return -1;
    const size_t n = j.lines.size();
    j.order.resize(n);
    for (size_t i = 0; i < n; ++i) j.order[i] = static_cast<uint32_t>(i);
    for (size_t k = 0; k < j.fields.size(); ++k)
        if (LinesSort(j, k) != 0) return 1;
    WriteBack(j);
    for (LineRecord* l : j.lines) LineColorize(t, l);
    TaskRenumber(t);  // last: it rebuilds the index the lines may be
    t->modified = true;
    t->repaintNeeded = true;
    return 0;
}

}  // namespace

int TaskSort(Task* task, std::string_view operands) {
    Session* s = task->session;
    const std::string title = UiGetTitle();
    const bool hex = task->hexView;
    if (hex) TaskHexRowsRemove(task);
    const bool undoOn = SessionGetUndoOn(s);
    if (undoOn) UndoCommand(s, task, "OFF");
    s->edit.files.loadRest(task);
    int rc = -1;
    SortJob job;
    job.task = task;
    job.s = s;
    if (task->sorting) {
        ShowMsg(s, "SORT90", "already active, try again later.");
    } else {
        task->sorting = true;
        rc = SortLines(job, operands);
        task->sorting = false;
    }
    // The lines are as they were after a cancel too, so the HEX view is rebuilt either way.
    if (hex && TaskHexRowsBuild(task) != 0) {
        TaskHexRowsRemove(task);
        task->hexView = false;
    }
    FrameRebuild(task);
    task->repaintNeeded = true;
    if (undoOn) UndoCommand(s, task, "ON");
    if (rc == 0) ShowMsg(s, "SORT100", "Sort complete.");
    if (job.counted >= kProgressRecords) MainTitleUpdate(s, title);
    return rc;
}

int SortCommand(Session*, Task* task, std::string_view operands) {
    return TaskSort(task, operands);
}
