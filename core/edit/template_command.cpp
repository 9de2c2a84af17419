/*
 * Turns a template file into data lines inserted at the cursor. TemplateCommand refuses browse
 * mode, then opens the dialog for a blank name or hands the name to TemplateInsert, which checks
 * the name, the profile's binding and the cursor, in that order, before the file is looked for.
 * TemplateTextRead splits the bytes read and LineMake shapes each line for the record format. The
 * insertion loop starts only once the file has been read. The undo interaction is then closed and
 * the frame rebuilt before the cursor walks to the mark.
 */
#include "core/edit/template_command.h"

#include <cstdio>
#include <string>

#include "core/edit/cursor.h"
#include "core/edit/dataline.h"
#include "core/edit/find_parms.h"
#include "core/edit/line.h"
#include "core/edit/linelist.h"
#include "core/edit/rows.h"
#include "core/edit/seqnum.h"
#include "core/edit/task.h"
#include "core/edit/taskprofile.h"
#include "core/edit/undo.h"
#include "core/profiles/profile.h"
#include "core/session/dialogs.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "core/session/zpath.h"
#include "platform/os/files.h"

namespace {

constexpr std::string_view kMark = "%cursor%";

// The message IDs of TemplateInsert: the Tolmar edition numbers them apart.
const char* Id(Session* s, const char* lumira, const char* tolmar) {
    return EditIsTolmar(s) ? tolmar : lumira;
}

std::string Trimmed(std::string_view text) {
    size_t a = text.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    size_t b = text.find_last_not_of(' ');
    return std::string(text.substr(a, b - a + 1));
}

// The screen column is right of the line-command area and the row is one of the data window.
bool CursorInTextArea(const Task* task) {
    // With lcmdWidth 8, column 9 is the first that passes, which gives an indent of 0 in
    // TemplateInsert when the view is not scrolled. Row 0, the command line, fails.
    return task->cursorCol > task->lcmdWidth && task->cursorRow >= 1 &&
           task->cursorRow <= FrameUsableRows(task);
}

// One template line as the file's line: the prefix, the text (an empty line one blank), cut at
// the record length (TEMPLATE40 each time) and padded as the record format asks.
std::string LineMake(Task* task, const std::string& prefix, const std::string& text) {
    Session* s = task->session;
    const char blank = static_cast<char>(TaskCharBlank(task));
    std::string out = prefix;
    if (text.empty()) {
        out += blank;
    } else if (TaskIsEbcdic(task)) {
        // Only the text is converted: the prefix was already built from the task's own blank.
        std::string bytes = text;
        FindToEbcdic(s, bytes, TaskGetCharsetDisplay(task));
        out += bytes;
    } else {
        out += text;
    }
    const size_t maxLen = static_cast<size_t>(TaskGetMaxRecLen(task));
    // The prefix counts toward the limit: an indent of 70 in an 80-byte record leaves room for 10
    // bytes of text.
    if (out.size() > maxLen) {
        out.resize(maxLen);
        ShowMsg(s, Id(s, "TEMPLATE40", "TEMPLATE10"),
                "Template line exceeds max record length, truncated.");
    }
    const int type = TaskGetNumberType(task);
    // Format F pads to the record length, and 80-byte records with number type 1 to 3 pad to 80.
    // Other lines keep their own length. The cut above has run, so these calls can only lengthen.
    if (TaskGetRecfm(task) == 'F')
        out.resize(maxLen, blank);
    else if (maxLen == 80 && type >= 1 && type <= 3)
        out.resize(80, blank);
    return out;
}

}  // namespace

TemplateText TemplateTextRead(std::string_view bytes) {
    TemplateText t;
    size_t at = 0;
    // A final line end adds no empty line: "a\n" gives one line and "a\n\n" two. Empty input gives
    // none.
    while (at < bytes.size()) {
        size_t end = bytes.find_first_of("\r\n", at);
        if (end == std::string_view::npos) end = bytes.size();
        std::string line(bytes.substr(at, end - at));
        at = end;
        // When CR is the last byte, compare sees one character, finds no match, and the step is 1,
        // so the loop ends exactly at the size.
        if (at < bytes.size()) at += bytes.compare(at, 2, "\r\n") == 0 ? 2 : 1;
        if (t.markLine < 0) {
            // The offset counts bytes before the mark: "ab%cursor%cd" becomes "abcd" with offset
            // 2. Later marks stay in the text.
            size_t mark = line.find(kMark);
            if (mark != std::string::npos) {
                line.erase(mark, kMark.size());
                t.markLine = static_cast<int>(t.lines.size());
                t.markOffset = static_cast<int>(mark);
            }
        }
        t.lines.push_back(std::move(line));
    }
    return t;
}

bool TemplateNameIsPlain(std::string_view name) {
    if (name.empty() || name.find('/') != std::string_view::npos ||
        name.find("..") != std::string_view::npos)
        return false;
    // Without the cast, bytes from 0x80 up would be negative where char is signed and count as
    // control characters.
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

// An empty result means the message has already been shown, so the caller just returns. The ID
// comes from the caller because it depends on the edition.
std::string TemplateBinding(Task* task, const char* missingId) {
    Session* s = task->session;
    const FileProfile* fp = TaskProfile(task);
    const std::string binding = fp ? fp->Template : std::string();
    const std::string type = fp ? fp->ProfileName : task->prof.name;
    if (binding.empty()) {
        ShowMsg(s, missingId, "No template binding specified for file type %s", type.c_str());
        return {};
    }
    if (!TemplateNameIsPlain(binding)) {
        ShowMsg(s, "TEMPLATE65", "Template binding '%s' of file type %s is not a plain name.",
                binding.c_str(), type.c_str());
        return {};
    }
    return binding;
}

int TemplateInsert(Task* task, std::string_view nameText) {
    Session* s = task->session;
    const std::string name = Trimmed(nameText);
    if (!TemplateNameIsPlain(name)) {
        ShowMsg(s, "TEMPLATE60", "Template name '%s' is not a plain name, command ignored.",
                name.c_str());
        return -1;
    }
    const std::string binding = TemplateBinding(task, Id(s, "TEMPLATE55", "TEMPLATE25"));
    if (binding.empty()) return -1;
    // The base is the line the template goes in front of. A null one is refused with the same
    // message as a cursor outside the data.
    LineRecord* before = CursorInTextArea(task) ? DataLineBase(task) : nullptr;
    if (!before) {
        ShowMsg(s, Id(s, "TEMPLATE50", "TEMPLATE20"), "Cursor must be in text area.");
        return -1;
    }
    // Both parts have passed TemplateNameIsPlain, so the only '/' is the one added here.
    const std::string relative = binding + "/" + name + ".tpl";
    const std::string path = FilePathSearch(s, "ZPATH.TEMPLATES", relative);
    std::string bytes;
    if (path.empty() || OsFileReadAll(path, &bytes) != 0) {
        ShowMsg(s, Id(s, "TEMPLATE45", "TEMPLATE15"), "Unable to load template '%s'",
                relative.c_str());
        return -1;
    }
    const TemplateText text = TemplateTextRead(bytes);
    bytes.clear();

    // The cursor's data column counted from 0: offset 10, cursorCol 15 and lcmdWidth 8 give 16
    // blanks.
    const int indent = TaskGetHorzOffset(task) + task->cursorCol - task->lcmdWidth - 1;
    const std::string prefix(static_cast<size_t>(indent < 0 ? 0 : indent),
                             static_cast<char>(TaskCharBlank(task)));
    const bool seqIncr = task->prof.numberAuto == FP_NUMAUTO_INCR && TaskGetNumberType(task) != 0;
    // The base line stays the same throughout, so each line lands after the one inserted before it
    // and the template's order is kept.
    for (const std::string& t : text.lines) {
        LineRecord* line = LineNew(task, LineKind::DATA, LineMake(task, prefix, t));
        if (!line) break;
        line->ebcdic = TaskIsEbcdic(task);
        TaskLineInsert(task, before, line);
        if (task->hexView) TaskHexRowsInsert(task, before, true);
        if (seqIncr) LineSeqNumberInserted(task, line);
    }
    UndoInteractionEnd(task);
    FrameRebuild(task);
    task->cursorMoved = true;
    task->repaintNeeded = true;
    if (text.markLine >= 0 && text.markLine < static_cast<int>(text.lines.size())) {
        for (int i = 0; i < text.markLine; ++i) CursorDown(task, 0);
        for (int i = 0; i < text.markOffset; ++i) CursorRight(task, 0);
    }
    return 0;
}

int TemplateCommand(Task* task, std::string_view name) {
    Session* s = task->session;
    if (task->mode == 'B') {
        ShowMsg(s, "TEMPLATE5", "In BROWSE, no modify allowed");
        return -1;
    }
    // A name of blanks alone counts as no name. TemplateInsert gets the untrimmed text and trims
    // it itself.
    if (!Trimmed(name).empty()) return TemplateInsert(task, name);
    if (EditIsTolmar(s)) {
        char pos[32];
        std::snprintf(pos, sizeof pos, "%d,%d", task->cursorCol, task->cursorRow);
        VarSet(s, "ZEDITPOS", pos);
    }
    DialogOpen(s, "TEMPLATE");
    return 0;
}

// The session argument is ignored, as TemplateCommand takes the session from the task.
int TemplateEntry(Session*, Task* task, std::string_view ops) {
    return TemplateCommand(task, ops);
}
