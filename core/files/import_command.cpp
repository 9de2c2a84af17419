/*
 * Copies a range of records from another file into the task's line list, in front of one fixed
 * line. TaskImport and CopylCommand differ in how they find that line, and both hand it to
 * ImportAt with the operands. ImportAt parses the operands, resolves and reads the file whole, and
 * lets RecordsRead cut the bytes into records by the imported file's profile. Each record comes
 * back through a callback that shapes it by the task's own profile and inserts it. A pending A or
 * B destination is let go only after a successful import, so it survives a failed one.
 */
#include "core/files/import_command.h"

#include <climits>
#include <string>
#include <vector>

#include "core/edit/cmdwords.h"
#include "core/edit/dataline.h"
#include "core/edit/line.h"
#include "core/edit/linecmd.h"
#include "core/edit/linelist.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/edit/taskprofile.h"
#include "core/profiles/path.h"
#include "core/profiles/profile.h"
#include "core/session/command.h"
#include "core/session/dialogs.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/files.h"

namespace {

// The defaults take the file from its first record and stop after record 9999999 unless an end is
// given.
struct ImportParms {
    bool asNotes = false;
    int first = 1;
    int last = 9999999;
    std::string name;
};

// The operands word by word: ASNOTES, up to two numbers, the rest the file name. False after
// TASK65 or TASK60.
bool ParmsRead(Session* s, std::string_view ops, ImportParms* p) {
    // Counts the numeric words taken so far. The first is the start and the second the end
    // wherever they stand among the operands; a third one becomes part of the name.
    int numbers = 0;
    size_t i = 0;
    while (i < ops.size()) {
        while (i < ops.size() && ops[i] == ' ') ++i;
        size_t j = i;
        if (j < ops.size() && (ops[j] == '\'' || ops[j] == '"')) {
            // A quoted name (CommandQuote: an inner quote doubled) is taken whole.
            const char q = ops[j++];
            // A doubled quote is stepped over as a pair, so 'a''b' ends at its last quote and not
            // at the second. Without a closing quote the name runs to the end of the operands.
            while (j < ops.size() && (ops[j] != q || (j + 1 < ops.size() && ops[j + 1] == q)))
                j += ops[j] == q ? 2 : 1;
            if (j < ops.size()) ++j;
            // Pieces of the name are joined by one blank, so a run of blanks inside an unquoted
            // name shrinks to one. A quoted piece keeps its blanks and is never tested as ASNOTES
            // or as a number.
            if (!p->name.empty()) p->name += ' ';
            p->name += CommandUnquote(ops.substr(i, j - i));
            i = j;
            continue;
        }
        while (j < ops.size() && ops[j] != ' ') ++j;
        std::string_view word = ops.substr(i, j - i);
        i = j;
        // Only trailing blanks lead to an empty word, so the operands are used up.
        if (word.empty()) break;
        if (EditCmdKeyword(word) == "ASNOTES") {
            p->asNotes = true;
            continue;
        }
        const bool digits = word.find_first_not_of("0123456789") == std::string_view::npos;
        if (digits && numbers < 2) {
            int n = 0;
            // A number too large for the count reads as the largest: the range is checked, never
            // wrapped.
            if (!EditCmdNumber(word, INT_MAX, &n)) n = INT_MAX;
            if (n < 1) {
                ShowMsg(s, "TASK65", "Start/end line number must be >= 1.");
                return false;
            }
            (numbers++ == 0 ? p->first : p->last) = n;
            continue;
        }
        if (!p->name.empty()) p->name += ' ';
        p->name += word;
    }
    // Checked after the loop because either number may still be at its default: a start of 10
    // alone leaves the end at 9999999 and passes.
    if (p->last < p->first) {
        ShowMsg(s, "TASK60", "End line number must be >= start line number.");
        return false;
    }
    return true;
}

// Tabs expanded to the next multiple of the width.
std::string TabsExpand(std::string_view rec, int width, char tab, char blank) {
    std::string out;
    out.reserve(rec.size() + 16);
    for (char c : rec) {
        if (c != tab) {
            out += c;
            continue;
        }
        // At least one blank is written even when the column is already a multiple. With width 8,
        // "ab" and a tab gives 6 blanks, and a tab at column 8 gives 8. The width must be above 0,
        // which RecordsRead checks before it calls.
        do out += blank;
        while (out.size() % static_cast<size_t>(width) != 0);
    }
    return out;
}

// The records of the file's bytes under its profile, each handed to put(text, recordNumber);
// put returns false to stop. -1 after TASK79 (RDP) with nothing handed on.
template <typename Put>
int RecordsRead(Session* s, const FileProfile& fp, std::string_view bytes, Put put) {
    const bool ebcdic = fp.CharsetFile == kCharsetEbcdic;
    // Blank, line feed and tab are compared as raw bytes, so they have to be those of the file's
    // own character set.
    const char blank = static_cast<char>(ebcdic ? 0x40 : 0x20);
    const char lf = static_cast<char>(ebcdic ? 0x25 : 0x0A);
    const char tab = static_cast<char>(ebcdic ? 0x05 : 0x09);
    const size_t maxLen = static_cast<size_t>(fp.MaxRecLen > 0 ? fp.MaxRecLen : 255);
    if (fp.Recfm == 'R') {
        ShowMsg(s, "TASK79", "Not allowed to import RECFM=RDW file.");
        return -1;
    }
    int number = 0;
    if (fp.Recfm == 'F') {
        // Fixed records have no terminators: the bytes are cut every maxLen. A short last piece is
        // filled with blanks, so 200 bytes at length 80 give three records, the third with 40
        // bytes of data.
        for (size_t at = 0; at < bytes.size(); at += maxLen) {
            std::string rec(bytes.substr(at, maxLen));
            rec.resize(maxLen, blank);
            if (!put(rec, ++number)) return 0;
        }
        return 0;
    }
    size_t at = 0;
    while (at < bytes.size()) {
        size_t end = at;
        while (end < bytes.size() && bytes[end] != lf && bytes[end] != '\r') ++end;
        std::string_view raw = bytes.substr(at, end - at);
        at = end;
        if (at < bytes.size()) {
            // CR followed by LF ends one record, not two; a lone CR or LF ends one as well. A
            // terminator at the very end of the file adds no empty record, and a last record
            // without one is still handed on.
            if (bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == lf) ++at;
            ++at;
        }
        // Must outlive the folding loop below, because raw becomes a view into it.
        std::string expanded;
        if (fp.TabsIn > 0 && raw.find(tab) != std::string_view::npos) {
            expanded = TabsExpand(raw, fp.TabsIn, tab, blank);
            raw = expanded;
        }
        // A record longer than the record length is folded, never cut: the rest starts the next.
        bool folded = false;
        // The body runs once even for an empty record, so empty lines are kept. Each folded piece
        // takes a number of its own: 600 characters at length 255 give pieces of 255, 255 and 90,
        // counted as three records by the start and end operands. TASK80 comes once per record,
        // with the number of its first piece.
        do {
            std::string_view piece = raw.substr(0, maxLen);
            raw.remove_prefix(piece.size());
            if (!put(piece, ++number)) return 0;
            if (!raw.empty() && !folded) {
                ShowMsg(s, "TASK80", "Import record %d folded at max max record length.", number);
                folded = true;
            }
        } while (!raw.empty());
    }
    return 0;
}

// The insertion line of IMPORT (null after TASK95).
LineRecord* InsertionLine(Task* task) {
    Session* s = task->session;
    // In a Tolmar session only an A or B line command sets the place, and A wins if both are
    // pending. Otherwise the cursor line decides, and a task with nothing between its first and
    // last line needs no cursor.
    if (EditIsTolmar(s)) {
        if (task->destA || task->destB) return task->destA ? LineNext(task->destA) : task->destB;
        ShowMsg(s, "TASK95", "A or B line command is required to set destination for import.");
        return nullptr;
    }
    if (TaskGetCursorLine(task)) return DataLineBase(task);
    if (task->first && task->first->next == task->last) return task->last;
    ShowMsg(s, "TASK95", "Put cursor on data line where lines are to be inserted.");
    return nullptr;
}

// Lets go of a pending A or B destination, its field blanked.
void DestinationsClear(Task* task) {
    for (LineRecord* d : {task->destA, task->destB})
        if (d) LineCmdFieldSet(task, d, "");
    // Pointers and counts are reset together, so that no later command finds half a destination.
    task->destA = task->destB = nullptr;
    task->destACount = task->destBCount = 0;
}

int ImportAt(Task* task, LineRecord* before, std::string_view operands) {
    Session* s = task->session;
    // The dialog left nothing to import.
    if (operands.find_first_not_of(' ') == std::string_view::npos) return 0;
    ImportParms p;
    if (!ParmsRead(s, operands, &p)) return -1;
    // A name without a full path is resolved against ZDSNPATH when that is set, else against the
    // task's folder.
    std::string folder = VarGet(s, "ZDSNPATH");
    if (folder.empty()) folder = TaskGetFolder(task);
    const std::string path = PathMakeFull(s, folder, p.name);
    if (!OsExists(path)) {
        ShowMsg(s, "TASK75", "'%s' does not exist or is not accessible.", path.c_str());
        return -1;
    }
    if (OsIsDir(path)) {
        ShowMsg(s, "TASK65", "Not allowed to specify directory only.");
        return -1;
    }
    std::string bytes;
    if (OsFileReadAll(path, &bytes) != 0) {
        ShowMsg(s, "TASK90", "Unable to open for read '%s'", path.c_str());
        return -1;
    }
    // This is the profile of the imported file, chosen by its path. It governs how the bytes are
    // split; padding and stripping below follow the task's profile instead.
    FileProfile* fp = FileProfileRead(s, FileProfileSelect(s, path));
    // Has to be noted before the inserts: new lines go in above this line, so if it is the top
    // line they would stay out of view.
    const bool wasTop = before == TaskGetTopLine(task);
    const FileProfile* own = TaskProfile(task);
    // Only a task with RECFM V uses the option. The ' ' fallback matches neither P (pad to the
    // record length) nor S (strip trailing blanks), so the text stays as it was read.
    const char trailing = TaskGetRecfm(task) == 'V' && own && !own->TrailingBlanksOption.empty()
                              ? own->TrailingBlanksOption[0]
                              : ' ';
    const int maxLen = TaskGetMaxRecLen(task);
    const unsigned char blank = TaskCharBlank(task);
    LineRecord* firstNew = nullptr;
    int read = 0;
    // Returning false ends the reading without an error. With start 3 and end 5, records 1 and 2
    // are passed over, 3 to 5 are inserted, and the false after 5 stops it. Since each line goes
    // in before the same fixed line, file order is kept.
    const int rc = RecordsRead(s, *fp, bytes, [&](std::string_view rec, int number) {
        read = number;
        if (number < p.first) return true;
        std::string text(rec);
        if (!p.asNotes && (trailing == 'P' || trailing == 'p') &&
            static_cast<int>(text.size()) < maxLen)
            text.resize(static_cast<size_t>(maxLen), static_cast<char>(blank));
        else if (!p.asNotes && (trailing == 'S' || trailing == 's'))
            while (!text.empty() && static_cast<unsigned char>(text.back()) == blank)
                text.pop_back();
        // Note lines skip the padding and stripping above and are never marked EBCDIC.
        LineRecord* line = LineNew(task, p.asNotes ? LineKind::NOTE : LineKind::DATA, text);
        if (!line) return false;
        line->ebcdic = !p.asNotes && TaskIsEbcdic(task);
        TaskLineInsert(task, before, line);
        if (task->hexView) TaskHexRowsInsert(task, before, true);
        if (!firstNew) firstNew = line;
        return number < p.last;
    });
    FileProfileFree(fp);
    if (rc != 0) return -1;
    // The number of the last record seen is still below the start, so nothing was inserted. An
    // empty file ends here too, with read at 0 and the start at least 1.
    if (read < p.first) {
        ShowMsg(s, "TASK85", "Start line number is not in file.");
        return -1;
    }
    if (wasTop && firstNew)
        TaskSetTopLine(task, firstNew);
    else
        FrameRebuild(task);
    task->repaintNeeded = true;
    task->cursorRow = 0;
    task->cursorMoved = true;
    DestinationsClear(task);
    return 0;
}

// Both commands call this first, before they load lines or look for a destination, so browsing
// changes nothing.
bool BrowseRefused(Task* task) {
    if (task->mode != 'B') return false;
    Session* s = task->session;
    ShowMsg(s, EditIsTolmar(s) ? "TASK55" : "TASK50", "In BROWSE, no modify allowed");
    return true;
}

}  // namespace

int TaskImport(Task* task, std::string_view operands) {
    Session* s = task->session;
    if (BrowseRefused(task)) return -1;
    s->edit.files.loadRest(task);
    LineRecord* before = InsertionLine(task);
    if (!before) return -1;
    // Declared outside the block because operands becomes a view into it and is used after the
    // block ends.
    std::string parms;
    if (operands.empty() && !EditIsTolmar(s)) {
        // The IMPORT dialog runs before the command goes on; what it leaves is the operands. A
        // value of an earlier import never stands in for a dialog that left none.
        VarSet(s, "ZIMPORTPARMS", "");
        DialogOpen(s, "IMPORT");
        parms = VarGet(s, "ZIMPORTPARMS");
        operands = parms;
    }
    return ImportAt(task, before, operands);
}

int CopylCommand(Task* task, std::string_view operands) {
    Session* s = task->session;
    if (BrowseRefused(task)) return -1;
    LineRecord* dest = nullptr;
    if (task->destA) {
        // New lines go before the line after the A line. Hex rows that follow it are passed over,
        // as are the lines that are not visible after an EXCLUDED line, so the insert does not
        // land among them.
        dest = task->destA->next;
        while (dest && (dest->kind == LineKind::HEXROW1 || dest->kind == LineKind::HEXROW2 ||
                        dest->kind == LineKind::HEXSEP))
            dest = dest->next;
        if (task->destA->kind == LineKind::EXCLUDED)
            while (dest && !dest->visible) dest = dest->next;
        if (!dest) dest = task->last;
    } else if (task->destB) {
        dest = task->destB;
    } else if (task->first && task->first->next == task->last) {
        dest = task->last;
    }
    if (!dest) {
        ShowMsg(s, "TASK45", "A or B line command is required to set destination for COPYL.");
        return -1;
    }
    s->edit.files.loadRest(task);
    // A destination outside the frame is made the top line first; ImportAt then finds it at the
    // top and moves the top to the first new line.
    if (!FrameHasLine(task, dest)) {
        TaskSetTopLine(task, dest);
        FrameRebuild(task);
    }
    return ImportAt(task, dest, operands);
}

int ImportEntry(Session*, Task* task, std::string_view ops) {
    return TaskImport(task, ops);
}

int CopylEntry(Session*, Task* task, std::string_view ops) {
    return CopylCommand(task, ops);
}
