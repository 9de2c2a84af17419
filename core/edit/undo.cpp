#include "core/edit/undo.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "core/edit/arena.h"
#include "core/edit/color_task.h"
#include "core/edit/exclude.h"
#include "core/edit/line.h"
#include "core/edit/linelist.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/edit/taskprofile.h"
#include "core/profiles/profile.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"

namespace {

UndoEntry* EntryNew(Task* task, int kind, LineRecord* line, LineRecord* saved) {
    void* mem = task->pool->RecordAlloc(sizeof(UndoEntry));
    auto* e = new (mem) UndoEntry();
    e->kind = kind;
    e->line = line;
    e->saved = saved;
    e->interaction = task->interaction;
    e->next = task->undo->first;
    task->undo->first = e;
    ++task->undo->count;
    return e;
}

}  // namespace

// A block of before-images: records of an ImageHead and its bytes (rounded to 4), `used` bytes of
// `size` after the block's own head.
struct UndoImages {
    UndoImages* next = nullptr;  // the older block of the same entry
    uint32_t used = 0;
    uint32_t size = 0;
};

namespace {

// 12 bytes: a CHANGE ALL of a million lines journals a million of them.
struct ImageHead {
    LineLink line;   // null once the line is forgotten
    int32_t column;  // data column of the cursor at the change
    int32_t length;
};
static_assert(sizeof(ImageHead) == 12);

constexpr size_t kImageAlign = alignof(ImageHead);
constexpr uint32_t kFirstBlock = 256;         // an interaction of typing costs little
constexpr uint32_t kLargestBlock = 1u << 20;  // a large change grows in blocks of 1 MiB

size_t ImageBytes(int length) {
    return sizeof(ImageHead) +
           (static_cast<size_t>(length) + kImageAlign - 1) / kImageAlign * kImageAlign;
}

unsigned char* BlockData(UndoImages* b) {
    return reinterpret_cast<unsigned char*>(b + 1);
}

void BlocksFree(Task* task, UndoImages* b) {
    while (b) {
        UndoImages* next = b->next;
        const size_t bytes = sizeof(UndoImages) + b->size;
        if (task->wipeFreed) {
            volatile unsigned char* p = BlockData(b);
            for (uint32_t i = 0; i < b->used; ++i) p[i] = 0;
        }
        task->pool->RecordFree(b, bytes);
        b = next;
    }
}

// Calls fn(head, bytes) for each image of the block, oldest first.
template <typename Fn>
void ImagesEach(UndoImages* b, Fn fn) {
    for (uint32_t at = 0; at < b->used;) {
        auto* head = reinterpret_cast<ImageHead*>(BlockData(b) + at);
        fn(head, BlockData(b) + at + sizeof(ImageHead));
        at += static_cast<uint32_t>(ImageBytes(head->length));
    }
}

// Room for an image of `length` bytes in the entry's newest block (a new block when full).
ImageHead* ImageAdd(Task* task, UndoEntry* e, int length) {
    const size_t need = ImageBytes(length);
    UndoImages* b = e->images;
    if (!b || b->size - b->used < need) {
        uint32_t size = b ? std::min<uint32_t>(b->size * 2, kLargestBlock) : kFirstBlock;
        size = std::max<uint32_t>(size, static_cast<uint32_t>(need));
        // A large block comes uncleared: its images are written before they are read.
        const size_t bytes = sizeof(UndoImages) + size;
        void* mem = bytes > 1024 ? static_cast<void*>(task->pool->BufAlloc(bytes))
                                 : task->pool->RecordAlloc(bytes);
        auto* fresh = new (mem) UndoImages();
        fresh->size = size;
        fresh->next = b;
        e->images = b = fresh;
    }
    auto* head = reinterpret_cast<ImageHead*>(BlockData(b) + b->used);
    b->used += static_cast<uint32_t>(need);
    head->length = length;
    return head;
}

void EntryFree(Task* task, UndoEntry* e) {
    if (e->kind == UNDO_CHANGED) BlocksFree(task, e->images);
    e->~UndoEntry();
    task->pool->RecordFree(e, sizeof(UndoEntry));
}

bool OffList(const Task* task, const LineRecord* line) {
    return !line->prev && !line->next && task->first != line;
}

// A file of record format V whose profile strips trailing blanks on writing keeps journaled texts
// stripped. Padding ("PadBlanksOnWrite") is left to SAVE: a journaled line padded to the maximum
// record length would cost up to 128,000 bytes for every line of a large block.
bool TrailingBlanksStripped(Task* task, const LineRecord* line) {
    if (TaskGetRecfm(task) != 'V' || line->kind != LineKind::DATA) return false;
    const std::string& opt = TaskProfile(task)->TrailingBlanksOption;
    return !opt.empty() && std::toupper(static_cast<unsigned char>(opt[0])) == 'S';
}

void TrailingBlanksApply(Task* task, LineRecord* line) {
    if (TrailingBlanksStripped(task, line)) LineStripTrailingBlanks(task, line);
}

void ShowEmpty(Session* s) {
    ShowMsg(s, "UNDO10",
            EditIsTolmar(s) ? "journal empty or UNDO is disabled."
                            : "Journal empty or UNDO is disabled.");
}

// Every hidden line is shown again (RESET EXCLUDED).
void ShowAllLines(Task* task) {
    for (LineRecord* l = task->first; l; l = l->next)
        if (!l->visible && l->kind != LineKind::EXCLUDED) LineUnexclude(task, l);
}

std::string UpperTrim(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    std::string out(text.substr(b, e - b));
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

void UndoSwitch(Session* s, Task* task, bool on) {
    SessionSetUndoOn(s, on);
    VarSet(s, "ZEDIT.UNDO", on ? "TRUE" : "FALSE");
    if (!task) return;
    if (on)
        UndoNew(task);
    else
        UndoFree(task);
}

}  // namespace

void UndoNew(Task* task) {
    if (!task || task->undo) return;
    void* mem = task->pool->RecordAlloc(sizeof(UndoJournal));
    task->undo = new (mem) UndoJournal();
}

void UndoFree(Task* task) {
    if (!task || !task->undo) return;
    for (UndoEntry* e = task->undo->first; e;) {
        UndoEntry* next = e->next;
        if (e->kind == UNDO_DELETED && OffList(task, e->line)) LineFree(task, e->line);
        EntryFree(task, e);
        e = next;
    }
    task->undo->~UndoJournal();
    task->pool->RecordFree(task->undo, sizeof(UndoJournal));
    task->undo = nullptr;
}

void UndoClear(Task* task) {
    if (!task) return;
    UndoFree(task);
    UndoNew(task);
}

bool UndoHasEntries(const Task* task) {
    return task && task->undo && task->undo->first;
}

void UndoJournalChanged(Task* task, LineRecord* line) {
    if (!task || !task->undo || !line) return;
    int length = line->text ? line->length : 0;
    if (TrailingBlanksStripped(task, line)) {
        const unsigned char blank = TaskCharBlank(task);
        while (length > 0 && line->text[length - 1] == blank) --length;
    }
    // Changes one after another in an interaction go into the same entry.
    UndoEntry* e = task->undo->first;
    if (!e || e->kind != UNDO_CHANGED || e->interaction != task->interaction)
        e = EntryNew(task, UNDO_CHANGED, nullptr, nullptr);
    ImageHead* head = ImageAdd(task, e, length);
    head->line = line;
    const int w = task->lcmdWidth;
    head->column =
        task->cursorCol > w ? task->horzOffset + task->cursorCol - w : task->horzOffset + 1;
    if (length > 0)
        std::memcpy(reinterpret_cast<unsigned char*>(head) + sizeof(ImageHead), line->text,
                    static_cast<size_t>(length));
}

bool UndoJournalDeleted(Task* task, LineRecord* line, LineRecord* position) {
    if (!task || !task->undo || !line) return false;
    TrailingBlanksApply(task, line);
    // The line's extra fields (command, label, selected columns, display text) go: a held line
    // comes back without them, and nothing of it lives outside the task's pool while it is held.
    LineExtraDrop(task, line);
    line->errorFlag = false;
    line->found = false;
    line->inserted = false;
    line->undoSaved = false;
    line->changed = false;
    line->keep = false;
    line->visible = true;
    EntryNew(task, UNDO_DELETED, line, position);
    return true;
}

void UndoJournalInserted(Task* task, LineRecord* line) {
    if (!task || !task->undo || !line) return;
    EntryNew(task, UNDO_INSERTED, line, nullptr);
}

void UndoForgetLine(Task* task, LineRecord* line) {
    if (!task || !task->undo || !line) return;
    LineRecord* position = nullptr;  // where the line stood when it was deleted
    bool held = false;
    for (UndoEntry** link = &task->undo->first; UndoEntry* e = *link;) {
        if (e->kind == UNDO_CHANGED) {
            // Its before-images are dropped; an entry left without one goes.
            bool live = false;
            for (UndoImages* b = e->images; b; b = b->next)
                ImagesEach(b, [&](ImageHead* head, const unsigned char*) {
                    if (head->line == line) head->line = nullptr;
                    live = live || head->line;
                });
            if (live) {
                link = &e->next;
                continue;
            }
            *link = e->next;
            --task->undo->count;
            EntryFree(task, e);
            continue;
        }
        if (e->line != line) {
            // A line deleted next to it goes back before the line that now takes its place.
            if (e->kind == UNDO_DELETED && e->saved == line && position) e->saved = position;
            link = &e->next;
            continue;
        }
        const int kind = e->kind;
        if (kind == UNDO_DELETED) {
            held = true;
            if (!position) position = e->saved;
        }
        *link = e->next;
        --task->undo->count;
        EntryFree(task, e);
        if (kind == UNDO_INSERTED) break;  // no older entry can name the line
    }
    if (held && OffList(task, line)) LineFree(task, line);
}

void UndoInteractionEnd(Task* task) {
    if (!task) return;
    if (task->undo) {
        for (UndoEntry* e = task->undo->first; e && e->interaction == task->interaction;
             e = e->next)
            if (e->kind == UNDO_CHANGED)
                for (UndoImages* b = e->images; b; b = b->next)
                    ImagesEach(b, [](ImageHead* head, const unsigned char*) {
                        if (head->line) head->line->undoSaved = false;
                    });
    }
    task->changedLineCount = 0;
    ++task->interaction;
}

namespace {

// Puts a before-image back into its line. True when the line was hidden and is shown again.
bool ImageRestore(Task* task, LineRecord* line, const unsigned char* bytes, int length, int column,
                  const LineRecord* cursorLine) {
    if (!line) return false;
    LineTextSet(task, line, bytes, length);
    if (task->prof.hasColorization) LineColorize(task, line);
    line->numberChecked = false;
    line->undoSaved = false;
    bool shown = false;
    if (!line->visible) {
        LineUnexclude(task, line);
        shown = true;
    }
    if (line == cursorLine) {
        if (task->horzOffset >= column) task->horzOffset = column - 1;
        task->cursorCol = column + task->lcmdWidth - task->horzOffset;
        task->cursorMoved = true;
    }
    return shown;
}

}  // namespace

int UndoExecute(Task* task) {
    if (!task) {
        Session* s = SessionGet();
        if (s) ShowMsg(s, "UNDO15", "Not in Edit, command ignored.");
        return -1;
    }
    if (task->insertFirst) task->session->edit.files.insertedLinesPurge(task);
    if (!UndoHasEntries(task)) {
        ShowEmpty(task->session);
        return -1;
    }
    UndoJournal* j = task->undo;
    const int number = j->first->interaction;
    LineRecord* const cursorLine = TaskGetCursorLine(task);
    bool listChanged = false, shown = false, removed = false;
    while (j->first && j->first->interaction == number) {
        UndoEntry* e = j->first;
        j->first = e->next;
        --j->count;
        LineRecord* line = e->line;
        switch (e->kind) {
            case UNDO_CHANGED: {
                // Taking back a change changes the file too: after a SAVE, END must still ask.
                task->modified = true;
                // Newest first: a line changed twice in the interaction ends with its oldest text.
                std::vector<std::pair<ImageHead*, const unsigned char*>> images;
                for (UndoImages* b = e->images; b; b = b->next) {
                    images.clear();
                    ImagesEach(b, [&](ImageHead* head, const unsigned char* bytes) {
                        images.emplace_back(head, bytes);
                    });
                    for (auto it = images.rbegin(); it != images.rend(); ++it)
                        if (ImageRestore(task, it->first->line, it->second, it->first->length,
                                         it->first->column, cursorLine))
                            shown = true;
                }
                break;
            }
            case UNDO_DELETED: {
                LineRecord* position = e->saved;
                task->modified = true;
                task->renumberNeeded = true;
                if (!position->visible) {
                    ShowMsg(task->session, "UNDO07", "Excluded lines reset by UNDO");
                    ShowAllLines(task);
                    shown = true;
                }
                TaskLineLinkBefore(task, position, line);
                line->numberChecked = false;
                if (position == task->topLine) task->topLine = line;
                listChanged = true;
                break;
            }
            case UNDO_INSERTED:
                task->modified = true;
                task->renumberNeeded = true;
                task->dataIndexValid = false;
                if (line->wasCols || line->wasNote) {
                    line->kind = line->wasCols ? LineKind::COLS : LineKind::NOTE;
                    line->wasCols = line->wasNote = false;
                    LineColorBufFree(task, line);
                } else if (!OffList(task, line)) {
                    TaskBlockEndsForget(task, line);
                    TaskLineUnlink(task, line);
                    LineFree(task, line);
                    removed = true;
                }
                listChanged = true;
                break;
            default:
                break;
        }
        EntryFree(task, e);
    }
    if (shown || listChanged)
        ExcludedMarkersRebuild(task);
    else
        FrameRebuild(task);
    if (removed) {
        if (task->cursorRow < 1) task->cursorRow = 1;
        while (task->cursorRow > 1 && !TaskGetFrameLine(task, task->cursorRow)) --task->cursorRow;
    }
    task->repaintNeeded = true;
    return 0;
}

int UndoCommand(Session* session, Task* task, std::string_view operands) {
    const std::string op = UpperTrim(operands);
    if (op.empty()) {
        if (!task) return 0;
        return UndoExecute(task);
    }
    if (op[0] >= '0' && op[0] <= '9') {
        long n = 0;
        for (size_t i = 0; i < op.size() && op[i] >= '0' && op[i] <= '9' && n < 1000000000; ++i)
            n = n * 10 + (op[i] - '0');
        if (UndoExecute(task) < 0) return -1;
        for (long i = 1; i < n && UndoHasEntries(task); ++i) UndoExecute(task);
        return 0;
    }
    if (op == "ALL") {
        if (UndoExecute(task) < 0) return -1;
        while (UndoHasEntries(task)) UndoExecute(task);
        return 0;
    }
    if (op == "CLEAR") {
        UndoClear(task);
        return 0;
    }
    if (op == "ON" || op == "OFF" || op == "TOGGLE") {
        bool on = op == "ON" || (op == "TOGGLE" && !SessionGetUndoOn(session));
        UndoSwitch(session, task, on);
        return 0;
    }
    ShowMsg(session, "UNDO5", EditIsTolmar(session) ? "invalid parameter" : "Invalid parameter");
    return -1;
}
