/*
 * Builds and tears down the record of an edited file and keeps its pointers to lines valid.
 * TaskNewFromLines creates the record, appends marker and data lines, and hands it to the session
 * last. Blocks, selection and insert range point at lines, so a line is first cleared from them
 * with TaskBlockEndsForget, then unlinked, then freed, as TaskHexRowsRemove does. Scratch buffers
 * are lent out and taken back for reuse. Search texts are kept in the task and, when shared, in
 * session variables as well.
 */
#include "core/edit/task.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/edit/arena.h"
#include "core/edit/linecmd.h"
#include "core/edit/linelist.h"
#include "core/edit/rows.h"
#include "core/session/codepage.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/tasklist.h"
#include "core/session/var.h"

// A scratch buffer: the bytes handed out follow a guard word that a release checks.
struct ScratchBuf {
    std::unique_ptr<unsigned char[]> bytes;  // kScratchHeader bytes of guard, then the buffer
    int capacity = 0;
    bool inUse = false;
};

namespace {

// The guard takes the first 4 of these 8 bytes.
constexpr size_t kScratchHeader = 8;
constexpr int32_t kScratchGuard = -1;

int32_t ScratchGuard(const ScratchBuf* b) {
    int32_t g;
    std::memcpy(&g, b->bytes.get(), sizeof g);
    return g;
}

// Takes a value from 0 to 9: "7" gives 7, while "12", "-1", "7x" and an empty text give the
// fallback.
int NumberOr(const std::string& text, int fallback) {
    if (text.empty()) return fallback;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    return (end && *end == '\0' && v >= 0 && v <= 9) ? static_cast<int>(v) : fallback;
}

bool FindGlobal(Task* task) {
    return VarGet(task->session, "ZEDIT.FIND.GLOBAL") == "TRUE";
}

std::string Cut255(std::string_view text) {
    return std::string(text.substr(0, std::min(text.size(), static_cast<size_t>(kFindStringMax))));
}

}  // namespace

bool EditIsTolmar(const Session* session) {
    return session && session->edition == "Tolmar";
}

Task* TaskCreate(Session* session, char mode) {
    auto* task = new Task();
    task->session = session;
    task->mode = mode;
    task->pool = std::make_unique<TaskArena>();
    return task;
}

Task* TaskNewFromLines(Session* session, const std::vector<std::string>& lines, char mode,
                       std::string_view fileSpec) {
    Task* task = TaskCreate(session, mode);
    TaskSetFileSpec(task, fileSpec);
    TaskRenumber(task);  // an empty, valid index: the lines below are numbered as they come
    bool ok = true;
    auto add = [&](LineKind kind, std::string_view text) {
        // After one failure no further line is made, so the list does not continue past a gap, and
        // the task is dropped as a whole below.
        LineRecord* line = ok ? LineNew(task, kind, text) : nullptr;
        if (!line) {
            ok = false;
            return;
        }
        line->ebcdic = kind == LineKind::DATA && TaskIsEbcdic(task);
        TaskLineAppend(task, line);
    };
    add(LineKind::TOF, "*** Top of File ***");
    for (const std::string& text : lines) add(LineKind::DATA, text);
    add(LineKind::BOF, "*** Bottom of File ***");
    if (!ok) {
        TaskRecordFree(task);
        return nullptr;
    }
    // View mode shares the edit setting; just 'B' reads the browse one, with 0 in place of 7 when
    // the variable is unusable.
    task->lcmdWidth = mode == 'B' ? NumberOr(VarGet(session, "ZEDIT.LCMDCOLS.BROWSE"), 0)
                                  : NumberOr(VarGet(session, "ZEDIT.LCMDCOLS.EDIT"), 7);
    task->findFlag = true;
    TaskSetTopLine(task, task->first);
    TaskAdd(session, task);
    return task;
}

void TaskRecordFree(Task* task) {
    if (!task) return;
    // The pool takes the records and buffers with it; only what lives outside it is freed here.
    for (LineRecord* l = task->first; l; l = l->next) LineExtraDrop(task, l);
    for (ScratchBuf* b : task->scratchBufs) delete b;
    // The session must let go of the task before the record is gone. A task that failed while
    // being built comes through here too, before TaskAdd has run.
    if (task->session) TaskUnlink(task->session, task);
    delete task;
}

void TaskSetFileSpec(Task* task, std::string_view path) {
    task->fileSpec.assign(path);
    task->folder.clear();
    task->fileName.clear();
    task->extension.clear();
    size_t slash = path.rfind('/');
    // Without a slash just fileSpec is set, and folder, name and extension stay empty.
    if (slash == std::string_view::npos) return;
    task->folder.assign(path.substr(0, slash + 1));
    task->fileName.assign(path.substr(slash + 1));
    if (!task->fileName.empty() && task->fileName[0] != '.') {
        size_t dot = task->fileName.find('.');
        // The first period counts: /w/a.tar.gz has the extension tar.gz.
        if (dot != std::string::npos) task->extension = task->fileName.substr(dot + 1);
    }
}

int TaskGetFindOption(const Task* task, int index) {
    const FindParms& f = task->find;
    switch (index) {
        case 0:
            return f.direction;
        case 1:
            return f.scope;
        case 2:
            return f.matchKind;
        case 3:
            return f.colStart;
        case 4:
            return f.colEnd;
        default:
            return 0;
    }
}

// Call it while the line is still linked: the selection end and the insert range move to
// line->next or line->prev.
void TaskBlockEndsForget(Task* task, LineRecord* line) {
    LineCmdPendingForget(task, line);
    if (task->destA == line || task->destB == line) {
        task->destA = task->destB = nullptr;
        task->destACount = task->destBCount = 0;
    }
    for (size_t i = 0; i < task->blocks.size(); ++i) {
        BlockPair& p = task->blocks[i];
        if (p.first != line && p.second != line) continue;
        p.first = p.second = nullptr;
        // shiftAmount has entries for the first four pairs alone, so those must keep their places
        // at the head of BlockPairId.
        if (i < task->shiftAmount.size()) task->shiftAmount[i] = 0;
        if (i == BLK_RR) task->repeatCount = 0;
    }
    // Every other line the task holds on to lets go too, so nothing points at a freed record.
    TaskSelection& s = task->sel;
    if (s.startLine == line) {
        s = TaskSelection{};
    } else if (s.endLine == line) {
        // The end is exclusive, so the line after it takes over and the selected lines stay the
        // same.
        s.endLine = line->next;
    }
    if (task->insertFirst == line)
        task->insertFirst = line == task->insertLast ? nullptr : line->next;
    // Depends on the step above: for a range of this one line insertFirst is already null, so
    // insertLast becomes null too; otherwise the range ends one line earlier.
    if (task->insertLast == line) task->insertLast = task->insertFirst ? line->prev : nullptr;
    for (LineRecord** p : {&task->findLine, &task->clrCarryLine, &task->bndsLine, &task->maskLine,
                           &task->tabsLine, &task->repoTop, &task->repoCursor})
        if (*p == line) *p = nullptr;
}

// Unlike TaskBlockEndsForget this keeps the other end of a pair, the counts and the shift amounts.
void TaskBlockEndClear(Task* task, LineRecord* line) {
    if (task->destA == line) task->destA = nullptr;
    if (task->destB == line) task->destB = nullptr;
    for (BlockPair& p : task->blocks) {
        if (p.first == line) p.first = nullptr;
        if (p.second == line) p.second = nullptr;
    }
}

unsigned char* TaskScratchGet(Task* task) {
    const int need = TaskGetMaxRecLen(task) + 8;
    for (size_t i = 0; i < task->scratchBufs.size();) {
        ScratchBuf* b = task->scratchBufs[i];
        if (b->inUse) {
            ++i;
            continue;
        }
        if (b->capacity >= need) {
            b->inUse = true;
            return b->bytes.get() + kScratchHeader;
        }
        // When the record length rises from 128 to 256 the need grows from 136 to 264, and idle
        // buffers of 136 go as they are met. The index stays put because the erase moves the next
        // entry into its place.
        delete b;  // too small for the current record length
        task->scratchBufs.erase(task->scratchBufs.begin() + static_cast<std::ptrdiff_t>(i));
    }
    auto* b = new ScratchBuf();
    // Zeroed when new; a reused buffer still holds its former bytes.
    b->bytes.reset(new unsigned char[kScratchHeader + static_cast<size_t>(need)]());
    std::memcpy(b->bytes.get(), &kScratchGuard, sizeof kScratchGuard);
    b->capacity = need;
    b->inUse = true;
    task->scratchBufs.push_back(b);
    return b->bytes.get() + kScratchHeader;
}

void TaskScratchRelease(Task* task, unsigned char* buffer) {
    for (ScratchBuf* b : task->scratchBufs) {
        if (b->bytes.get() + kScratchHeader != buffer) continue;
        if (ScratchGuard(b) == kScratchGuard) {
            b->inUse = false;
            return;
        }
        // A damaged buffer stays marked in use, so TaskScratchGet does not lend it again; it ends
        // in the same message as an unknown pointer.
        break;
    }
    ShowMsg(task->session, "TASK105", "Tried to free corrupted record buffer, can't continue");
}

int TaskHexRowsInsert(Task* task, LineRecord* before, bool visible) {
    for (LineKind kind : {LineKind::HEXROW1, LineKind::HEXROW2, LineKind::HEXSEP}) {
        LineRecord* row = LineNew(task, nullptr, 0);
        if (!row) return -1;
        row->kind = kind;
        row->visible = visible;
        // Each row goes directly before the same line, so the three end up in the order of the
        // loop's list. Setting hexRowsPerLine is left to the caller.
        TaskLineLinkBefore(task, before, row);
    }
    return 0;
}

void TaskHexRowsRemove(Task* task) {
    // A hex row on the top gives way to the line it belongs to; rows showing hex rows empty.
    while (task->topLine && LineIsHexRow(task->topLine)) task->topLine = task->topLine->prev;
    // TaskBlockEndsForget does not touch topLine or rows, so both are cleared of hex rows before
    // the loop below frees them.
    for (LineRecord*& row : task->rows)
        if (row && LineIsHexRow(row)) row = nullptr;
    for (LineRecord* l = task->first; l;) {
        LineRecord* next = l->next;
        if (LineIsHexRow(l)) {
            TaskBlockEndsForget(task, l);
            TaskLineUnlink(task, l);
            LineFree(task, l);
        }
        l = next;
    }
    // Its entries may point at rows just freed.
    task->hexFilled.clear();
    task->hexRowsPerLine = 0;
}

// Marker lines count here: with the one data line "abc" the Bottom of File text makes it 22, where
// TaskMaxDataLineLength gives 3.
int TaskMaxLineLength(const Task* task) {
    int m = 0;
    for (const LineRecord* l = task->first; l; l = l->next) m = std::max(m, l->length);
    return m;
}

int TaskMaxDataLineLength(const Task* task) {
    int m = 0;
    for (const LineRecord* l = task->first; l; l = l->next)
        if (l->kind == LineKind::DATA) m = std::max(m, l->length);
    return m;
}

void TaskSetLastFindParms(Task* task, std::string_view text) {
    task->lastFindParms = Cut255(text);
    if (FindGlobal(task)) VarSet(task->session, "ZFIND.LAST.FIND.PARMS", task->lastFindParms);
}

// A CHANGE also replaces the shared FIND operands, yet lastFindParms in the task keeps its own
// text.
void TaskSetLastChangeParms(Task* task, std::string_view text) {
    task->lastChangeParms = Cut255(text);
    if (FindGlobal(task)) {
        VarSet(task->session, "ZFIND.LAST.FIND.PARMS", task->lastChangeParms);
        VarSet(task->session, "ZFIND.LAST.CHANGE.PARMS", task->lastChangeParms);
    }
}

void TaskSaveFindString(Task* task, int which) {
    const FindParms& f = task->find;
    const bool one = which != 2;
    const char* str = one ? f.string1 : f.string2;
    int len = std::clamp(one ? f.len1 : f.len2, 0, kFindStringMax);
    bool hex = one ? f.hex1 : f.hex2;
    std::string body;
    if (hex && one) {
        static const char kDigits[] = "0123456789ABCDEF";
        for (int i = 0; i < len; ++i) {
            // Unsigned, so that a byte such as 0xF0 shifts to index 15 rather than to a negative
            // one.
            auto b = static_cast<unsigned char>(str[i]);
            body += kDigits[b >> 4];
            body += kDigits[b & 15];
        }
    } else {
        body.assign(str, static_cast<size_t>(len));
        // The copy in body is turned from the file's EBCDIC into the display's characters for the
        // remembered text; the FIND block keeps its own bytes.
        if (TaskIsEbcdic(task) && !hex && len > 0) {
            char* p = body.data();
            if (TaskGetCharsetDisplay(task) == 1)
                XlateEbcdicToIbmpc(task->session, p, p, len);
            else
                XlateEbcdicToIso8859(task->session, p, p, len);
        }
    }
    std::string out;
    if (one) {
        if (f.picture1)
            out += 'p';
        else if (f.hex1)
            out += 'x';
        else if (f.exact1)
            out += 'c';
    }
    // The text it's holds a single quote, so it is stored as "it's"; the bytes 0D 0A of a hex
    // string 1 become x'0D0A'.
    char quote = body.find('\'') == std::string::npos ? '\'' : '"';
    out += quote;
    out += body;
    out += quote;
    (one ? task->lastStr1 : task->lastStr2) = out;
    if (FindGlobal(task)) VarSet(task->session, one ? "ZFIND.LAST.STR1" : "ZFIND.LAST.STR2", out);
}
