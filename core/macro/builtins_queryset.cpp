/*
 * Answers a macro's queries about the session and its current task, and carries out its settings.
 * ServiceQuery finds the upper-cased selector in kQueryTable, settles a missing task from the row,
 * and otherwise lets Answer work out the text, partly through helpers. ServiceSet compares the
 * selector itself and changes the title, the cursor position or the current line. Many cases in
 * Answer use the task without a test and rely on ServiceQuery having turned away a null one, so a
 * row's NoTask value and its case must agree. Refusals are told through ShowMsg.
 */
#include "core/macro/builtins_queryset.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <iterator>

#include "core/edit/color_task.h"
#include "core/edit/line.h"
#include "core/edit/linelist.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/edit/undo.h"
#include "core/files/fileload.h"
#include "core/macro/builtins.h"
#include "core/macro/macro_var.h"
#include "core/session/codepage.h"
#include "core/session/frame.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/tasklist.h"
#include "core/session/title.h"
#include "core/session/var.h"
#include "platform/os/env.h"

namespace {

constexpr const char* kNoTask = "NO TASK ACTIVE";

// One value per answer, not per name: CHARSET and CHARSET_FILE share a value, as do DATE and
// DATE_USA. Answer has a case for each value, and a new one needs both a table row and a case.
enum Query {
    Q_BOUNDS_LEFT,
    Q_BOUNDS_RIGHT,
    Q_CAPS,
    Q_CHARSET,
    Q_CHARSET_DISPLAY,
    Q_COL_NUMBER,
    Q_COLS,
    Q_CONTEXT,
    Q_CURSOR_ROW,
    Q_DATE_USA,
    Q_DATE_EUR,
    Q_DATE_ISO,
    Q_DATE_JIS,
    Q_ENVVAR,
    Q_FILEMODIFIED,
    Q_FILESPEC,
    Q_FIND_STRING_COUNT,
    Q_FIND_LINE_COUNT,
    Q_FONT_FACE,
    Q_FONT_SIZE,
    Q_HEX_CODE,
    Q_LAST_LINE_NUMBER,
    Q_LAST_COL_NUMBER,
    Q_LINE_DATA,
    Q_LINE_DATA_RAW,
    Q_LINE_COUNT,
    Q_LINE_LABEL,
    Q_LINE_LENGTH,
    Q_LINE_NUMBER,
    Q_LINE_NUMBER_TOP,
    Q_ROWS,
    Q_SELECT_MODE,
    Q_SELECT_START_COL,
    Q_SELECT_END_COL,
    Q_SELECT_START_LINE,
    Q_SELECT_END_LINE,
    Q_INSTALL_DIR,
    Q_TASK_COUNT,
    Q_XSTATUS,
};

// What a selector answers without a current task.
enum NoTask { NT_WORDS, NT_NONE, NT_FALSE, NT_CHARSET, NT_HEX };

// The name must be in capitals, because it is compared with the upper-cased selector. NT_NONE and
// NT_CHARSET let the query go on to Answer with a null task, so the case behind such a row has to
// cope with null.
struct QueryRow {
    const char* name;
    Query query;
    NoTask noTask;
};

// Searched from the top for an exact match, so the order does not matter as long as no name occurs
// twice.
const QueryRow kQueryTable[] = {
    {"BOUNDS_LEFT", Q_BOUNDS_LEFT, NT_WORDS},
    {"BOUNDS_RIGHT", Q_BOUNDS_RIGHT, NT_WORDS},
    {"CAPS", Q_CAPS, NT_WORDS},
    {"CHARSET", Q_CHARSET, NT_CHARSET},
    {"CHARSET_FILE", Q_CHARSET, NT_CHARSET},
    {"CHARSET_DISPLAY", Q_CHARSET_DISPLAY, NT_CHARSET},
    {"COL_NUMBER", Q_COL_NUMBER, NT_WORDS},
    {"COLS", Q_COLS, NT_WORDS},
    {"CONTEXT", Q_CONTEXT, NT_NONE},
    {"CURSOR_ROW", Q_CURSOR_ROW, NT_WORDS},
    {"DATE", Q_DATE_USA, NT_NONE},
    {"DATE_EUR", Q_DATE_EUR, NT_NONE},
    {"DATE_ISO", Q_DATE_ISO, NT_NONE},
    {"DATE_JIS", Q_DATE_JIS, NT_NONE},
    {"DATE_USA", Q_DATE_USA, NT_NONE},
    {"ENVVAR", Q_ENVVAR, NT_NONE},
    {"FILEMODIFIED", Q_FILEMODIFIED, NT_FALSE},
    {"FILESPEC", Q_FILESPEC, NT_WORDS},
    {"FIND_STRING_COUNT", Q_FIND_STRING_COUNT, NT_WORDS},
    {"FIND_LINE_COUNT", Q_FIND_LINE_COUNT, NT_WORDS},
    {"FONT_FACE", Q_FONT_FACE, NT_NONE},
    {"FONT_SIZE", Q_FONT_SIZE, NT_NONE},
    {"HEX_CODE", Q_HEX_CODE, NT_HEX},
    {"LAST_LINE_NUMBER", Q_LAST_LINE_NUMBER, NT_WORDS},
    {"LAST_COL_NUMBER", Q_LAST_COL_NUMBER, NT_WORDS},
    {"LINE_DATA", Q_LINE_DATA, NT_WORDS},
    {"LINE_DATA_RAW", Q_LINE_DATA_RAW, NT_WORDS},
    {"LINE_COUNT", Q_LINE_COUNT, NT_WORDS},
    {"LINE_LABEL", Q_LINE_LABEL, NT_WORDS},
    {"LINE_LENGTH", Q_LINE_LENGTH, NT_WORDS},
    {"LINE_NUMBER", Q_LINE_NUMBER, NT_WORDS},
    {"LINE_NUMBER_TOP", Q_LINE_NUMBER_TOP, NT_WORDS},
    {"ROWS", Q_ROWS, NT_WORDS},
    {"SELECT_MODE", Q_SELECT_MODE, NT_WORDS},
    {"SELECT_START_COL", Q_SELECT_START_COL, NT_WORDS},
    {"SELECT_END_COL", Q_SELECT_END_COL, NT_WORDS},
    {"SELECT_START_LINE", Q_SELECT_START_LINE, NT_WORDS},
    {"SELECT_END_LINE", Q_SELECT_END_LINE, NT_WORDS},
    {"VEK_INSTALL_DIR", Q_INSTALL_DIR, NT_NONE},
    {"TASK_COUNT", Q_TASK_COUNT, NT_NONE},
    {"XSTATUS", Q_XSTATUS, NT_FALSE},
};

bool IsTolmar(const Session* s) {
    return s->edition != "Lumira";
}

// Null means not supported, and ServiceQuery then shows its message; ROWS ends that way in each
// edition but Lumira.
const QueryRow* QueryFind(const Session* s, std::string_view upper) {
    for (const QueryRow& row : kQueryTable) {
        if (upper != row.name) continue;
        // The character panel has no window rows to tell.
        if (row.query == Q_ROWS && IsTolmar(s)) return nullptr;
        return &row;
    }
    return nullptr;
}

std::string Num(long n) {
    return std::to_string(n);
}

// Any other code, 0 included, reads as ISO8859. Answer passes 0 when there is no task.
const char* CharsetWord(int code) {
    if (code == 1) return "ASCII-IBMPC";
    if (code == kCharsetEbcdic) return "EBCDIC";
    return "ASCII-ISO8859";
}

// The line in the cursor row, else the line in the first data row.
LineRecord* CurrentLine(const Task* task) {
    // The result may still be null or a line that holds no data, so callers test it before they
    // use it.
    LineRecord* l = TaskGetCursorLine(task);
    return l ? l : TaskGetTopLine(task);
}

// A missing parameter counts as 0, which lies below the first column and the first line and so is
// refused by the callers.
int Number(std::optional<std::string_view> p) {
    return p ? MacroTextNumber(*p) : 0;
}

// The line's number, with the numbers brought up to date first.
long LineNumberOf(Task* task, const LineRecord* l) {
    if (!l) return 0;
    // The count is called for its effect on the line numbers, and its result is dropped.
    if (task->renumberNeeded || !task->dataIndexValid) TaskGetDataLineCount(task);
    return LineGetNumber(l);
}

// Works on a copy, so neither trimming nor translation touches the line in the file.
std::string LineData(Session* s, Task* task, bool translate) {
    const LineRecord* l = CurrentLine(task);
    if (!l || !l->text) return "";
    // Trimming compares bytes as the file holds them, before any translation, so it needs the
    // blank of the task's own character set.
    const unsigned char blank = TaskCharBlank(task);
    size_t n = static_cast<size_t>(std::max(LineGetLength(l), 0));
    while (n > 0 && l->text[n - 1] == blank) --n;
    if (n == 0) return "";
    // Measured after trimming, so a long tail of blanks alone does not bring up the message.
    if (n > kBuiltinTextMax) {
        n = kBuiltinTextMax;
        ShowMsg(s, "XMAC-ENVQRY10",
                "VEKservice: max length allowed for QUERY result is %d characters",
                static_cast<int>(kBuiltinTextMax));
    }
    std::string out(reinterpret_cast<const char*>(l->text), n);
    // Only an EBCDIC file is translated, to the display's character set: 0 is ISO8859 and 1 is
    // IBMPC. With any other display value the bytes stay as they are. The length does not change.
    if (translate && TaskGetCharsetFile(task) == kCharsetEbcdic) {
        const long count = static_cast<long>(n);
        if (TaskGetCharsetDisplay(task) == 0)
            XlateEbcdicToIso8859(s, out.data(), out.data(), count);
        else if (TaskGetCharsetDisplay(task) == 1)
            XlateEbcdicToIbmpc(s, out.data(), out.data(), count);
    }
    return out;
}

std::string Context(Session* s, Task* task) {
    const DisplayFrame* top = DisplayFrameTop(s);
    if (!top) return "IDLE";
    std::string kind = AsciiUpper(top->kind);
    // A task frame tells the mode of its task; each other kind of frame answers with its own name
    // in capitals.
    if (kind == "TASK" && task) return TaskGetMode(task) == 'B' ? "BROWSE" : "EDIT";
    return kind;
}

std::string Cols(Session* s, Task* task) {
    const int maxRec = TaskGetMaxRecLen(task);
    const int first = TaskGetHorzOffset(task) + 1;
    // The line command area takes its width from the window. With offset 20, 80 columns and a
    // width of 8 the answer is "21,92"; with a maximum record length of 60 both ends are held to
    // it, giving "21,60".
    const int last = first + s->edit.columns - TaskGetLcmdWidth(task) - 1;
    return Num(std::min(first, maxRec)) + "," + Num(std::min(last, maxRec));
}

std::string HexCode(Task* task, std::optional<std::string_view> p3) {
    const LineRecord* l = task ? TaskGetCursorLine(task) : nullptr;
    const int col = Number(p3);
    if (!l || !l->text || col < 1 || col > LineGetLength(l)) return "??";
    char hex[2];
    HexFromByte(hex, l->text[col - 1]);
    return std::string(hex, 2);
}

std::string LineLabel(Session* s, Task* task, std::optional<std::string_view> p3) {
    if (!p3 || p3->empty()) {
        ShowMsg(s, "XMAC-ENVQRY15", "VEKservice, QUERY, LINE_LABEL, requires line number.");
        return kNoTask;
    }
    const LineRecord* l = TaskGetDataLine(task, MacroTextNumber(*p3));
    if (!l) return "";
    const char* field = LineGetLabel(l);
    // The label field has a fixed width and may fill it without a closing null, so the width is
    // tested before each character is read.
    size_t n = 0;
    while (n < static_cast<size_t>(kLineFieldWidth) && field[n] && field[n] != ' ') ++n;
    return std::string(field, n);
}

// Trailing blanks are left out as in LineData, so a line of blanks only gives 0. The length is not
// cut at kBuiltinTextMax, so it can be larger than the text LINE_DATA returns.
std::string LineLength(Task* task) {
    const LineRecord* l = CurrentLine(task);
    if (!l || !l->text) return "0";
    const unsigned char blank = TaskCharBlank(task);
    int n = LineGetLength(l);
    while (n > 0 && l->text[n - 1] == blank) --n;
    return Num(n);
}

// The stored selection is half open: endLine and endCol lie one past the last selected line and
// column.
std::string Selection(Task* task, Query q) {
    const bool has = TaskSelectionHasData(task);
    const TaskSelection& sel = task->sel;
    switch (q) {
        case Q_SELECT_MODE:
            if (!has) return "NONE";
            if (sel.mode == SEL_BLOCK) return "BLOCK";
            if (sel.mode == SEL_STREAM) return "STREAM";
            if (sel.mode == SEL_WHOLELINE) return "WHOLELINE";
            return "NONE";
        case Q_SELECT_START_COL:
            if (!has) return "0";
            // Unless it is a block, a selection that begins on the top marker takes in the first
            // data line from its start, whatever column was stored.
            if (sel.startLine->kind == LineKind::TOF && sel.mode != SEL_BLOCK) return "1";
            return Num(sel.startCol);
        case Q_SELECT_END_COL:
            // Columns 3 to 7 are stored as 3 and 8, and 7 is answered.
            return has ? Num(sel.endCol - 1) : "0";
        case Q_SELECT_START_LINE: {
            if (!has) return "0";
            // The selection may begin on a line without data, so the first data line is looked
            // for. The check above made sure that there is one before endLine.
            const LineRecord* l = sel.startLine;
            while (l && l->kind != LineKind::DATA) l = l->next;
            return Num(LineNumberOf(task, l));
        }
        case Q_SELECT_END_LINE:
            if (!has) return "0";
            // The last selected line is the one before endLine; a null endLine means that the
            // selection runs to the end of the list.
            return Num(LineNumberOf(task, sel.endLine ? LinePrev(sel.endLine) : task->last));
        default:
            return "0";
    }
}

// TRUE means the data line with that number exists and is hidden. A missing number, one below 1 or
// one past the end answers FALSE.
std::string XStatus(Task* task, std::optional<std::string_view> p3) {
    const int n = Number(p3);
    if (!task || n < 1) return "FALSE";
    const LineRecord* l = TaskGetDataLine(task, n);
    return l && !LineIsVisible(l) ? "TRUE" : "FALSE";
}

std::string FontPart(Session* s, bool face) {
    // The variable holds the face and the size around a comma: "Mono,12" gives "Mono" and "12".
    // Without a comma all of it is the face and the size is empty.
    const std::string font = VarGet(s, "ZFONT.DISPLAY");
    const size_t comma = font.find(',');
    if (face) return comma == std::string::npos ? font : font.substr(0, comma);
    return comma == std::string::npos ? "" : font.substr(comma + 1);
}

// A null task reaches only the rows marked NT_CHARSET or NT_NONE, and their cases either test it
// or do not use it.
std::string Answer(Session* s, Task* task, Query q, std::optional<std::string_view> p3) {
    switch (q) {
        case Q_BOUNDS_LEFT:
            return Num(TaskGetBoundsLeft(task));
        case Q_BOUNDS_RIGHT:
            return Num(TaskGetBoundsRight(task));
        case Q_CAPS:
            return task->prof.capsOn ? "TRUE" : "FALSE";
        case Q_CHARSET:
            return task ? CharsetWord(TaskGetCharsetFile(task)) : CharsetWord(0);
        case Q_CHARSET_DISPLAY:
            return task ? CharsetWord(TaskGetCharsetDisplay(task)) : CharsetWord(0);
        case Q_COL_NUMBER: {
            const int w = TaskGetLcmdWidth(task), col = TaskGetCursorCol(task);
            // The cursor column counts from the left of the window, line command area included.
            // With a width of 8, column 11 and offset 20 the data column is 23; inside the area
            // the answer is 0.
            return col <= w ? "0" : Num(col - w + TaskGetHorzOffset(task));
        }
        case Q_COLS:
            return Cols(s, task);
        case Q_CONTEXT:
            return Context(s, task);
        case Q_CURSOR_ROW:
            return Num(TaskGetCursorRow(task));
        case Q_DATE_USA:
            return QueryDateTime(s, "USA");
        case Q_DATE_EUR:
            return QueryDateTime(s, "EUR");
        case Q_DATE_ISO:
            return QueryDateTime(s, "ISO");
        case Q_DATE_JIS:
            return QueryDateTime(s, "JIS");
        case Q_ENVVAR:
            if (!p3 || p3->empty()) {
                ShowMsg(s, "XMAC-ENVQRY5", "VEKservice, QUERY, ENVVAR, requires var name.");
                return "";
            }
            // Copied into a string first, because a string_view need not end with the null that a
            // C string needs.
            return OsGetEnv(std::string(*p3).c_str());
        case Q_FILEMODIFIED:
            return task && task->modified ? "TRUE" : "FALSE";
        case Q_FILESPEC:
            return TaskGetFileSpec(task);
        case Q_FIND_STRING_COUNT:
            return Num(TaskGetFindStringCount(task));
        case Q_FIND_LINE_COUNT:
            return Num(TaskGetFindLineCount(task));
        case Q_FONT_FACE:
            return FontPart(s, true);
        case Q_FONT_SIZE:
            return FontPart(s, false);
        case Q_HEX_CODE:
            return HexCode(task, p3);
        case Q_LAST_LINE_NUMBER: {
            // Each of the two is read once; the other stays for its own reader.
            const int n = task->savedCursorLine;
            task->savedCursorLine = 0;
            return Num(n);
        }
        case Q_LAST_COL_NUMBER: {
            const int n = task->savedCursorCol;
            task->savedCursorCol = 0;
            return Num(n);
        }
        case Q_LINE_DATA:
            return LineData(s, task, true);
        case Q_LINE_DATA_RAW:
            return LineData(s, task, false);
        case Q_LINE_COUNT:
            // The rest of the file is loaded first, otherwise the count would cover only the lines
            // read so far.
            FileLoadRest(task);
            return Num(TaskGetDataLineCount(task));
        case Q_LINE_LABEL:
            return LineLabel(s, task, p3);
        case Q_LINE_LENGTH:
            return LineLength(task);
        case Q_LINE_NUMBER:
            return Num(LineNumberOf(task, CurrentLine(task)));
        case Q_LINE_NUMBER_TOP:
            return Num(LineNumberOf(task, TaskGetTopLine(task)));
        case Q_ROWS:
            return Num(s->edit.rows);
        case Q_SELECT_MODE:
        case Q_SELECT_START_COL:
        case Q_SELECT_END_COL:
        case Q_SELECT_START_LINE:
        case Q_SELECT_END_LINE:
            return Selection(task, q);
        case Q_INSTALL_DIR:
            return SessionGetInstallFolder(s);
        case Q_TASK_COUNT:
            return Num(TaskCount(s));
        case Q_XSTATUS:
            return XStatus(task, p3);
    }
    return "";
}

bool ClockNow(Session* s, std::tm* out) {
    // A clock set in the session takes the place of the system time, so that the dates can be
    // controlled. A false result leaves QueryDateTime with its zero texts.
    if (s->edit.print.clock) return s->edit.print.clock(out);
    const std::time_t now = std::time(nullptr);
    return now != static_cast<std::time_t>(-1) && localtime_r(&now, out) != nullptr;
}

// Sets the cursor to data column n, scrolling the view where needed. 0 is refused with a message,
// while a negative number is raised to 1.
void ColNumberSet(Session* s, Task* task, std::string_view value) {
    if (!TaskGetCursorLine(task)) {
        ShowMsg(s, "XMAC-ENVSET5",
                "VEKSERVICE, SET, COL_NUMBER, must be on data line when setting data column.");
        return;
    }
    int n = MacroTextNumber(value);
    if (n == 0) {
        ShowMsg(s, "XMAC-ENVSET10", "VEKSERVICE, SET, COL_NUMBER, can not set data column to 0");
        return;
    }
    // Where n cursor steps to the right from the first data column would end: the view scrolls
    // one column a step once the cursor meets the right edge, up to the record length.
    const int w = TaskGetLcmdWidth(task);
    // Kept at 1 or more, so that a narrow window cannot give clamp an upper bound below its lower
    // one.
    const int visible = std::max(s->edit.columns - w, 1);
    n = std::clamp(n, 1, std::max(visible, TaskGetMaxRecLen(task)));
    // With 80 columns and a width of 8, 72 data columns are visible. Column 100 gives offset 28
    // and cursor column 8 + 100 - 28 = 80, the right edge; column 50 gives offset 0 and cursor
    // column 58.
    const int offset = n > visible ? n - visible : 0;
    // A repaint is asked for only when the view really moves; otherwise moving the cursor is
    // enough.
    if (offset != task->horzOffset) {
        TaskSetHorzOffset(task, offset);
        task->repaintNeeded = true;
        FieldbarRepaint(task);
    }
    TaskSetCursorCol(task, w + n - offset);
    task->cursorMoved = true;
}

void CursorRowSet(Session* s, Task* task, std::string_view value) {
    TaskSetFocusArea(task, 3);
    int n = MacroTextNumber(value);
    if (n == 0) {
        ShowMsg(s, "XMAC-ENVSET15", "VEKSERVICE, SET, CURSOR_ROW, can not set cursor row to 0");
        return;
    }
    // A row past the end lands on the last usable row and a negative one on row 1: 500 in a frame
    // of 40 rows gives 40. The inner max keeps the bounds in order when no row is usable.
    n = std::clamp(n, 1, std::max(FrameUsableRows(task), 1));
    TaskSetCursorRow(task, n);
    task->cursorMoved = true;
}

}  // namespace

// Walks from startLine up to, but not including, endLine and stops at the first data line. No
// start line gives false, and a null endLine lets the walk run to the end of the list.
bool TaskSelectionHasData(const Task* task) {
    if (!task) return false;
    for (const LineRecord* l = task->sel.startLine; l && l != task->sel.endLine; l = l->next)
        if (l->kind == LineKind::DATA) return true;
    return false;
}

std::string QueryDateTime(Session* s, std::string_view form) {
    std::tm t{};
    const bool had = ClockNow(s, &t);
    // These texts stay in place and are returned when the clock cannot be read.
    char date[32] = "00/00/0000";
    char time[32] = "00:00:00";
    if (had) {
        const int year = t.tm_year + 1900, month = t.tm_mon + 1, day = t.tm_mday;
        const int hour = t.tm_hour, minute = t.tm_min, second = t.tm_sec;
        // A form that is none of EUR, ISO or JIS is written as USA. The "%2d" fields pad with a
        // blank and not a zero, so the text may begin with a blank.
        if (form == "EUR") {
            std::snprintf(date, sizeof date, "%2d.%02d.%04d", day, month, year);
            std::snprintf(time, sizeof time, "%2d.%02d.%02d", hour, minute, second);
        } else if (form == "ISO") {
            std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month, day);
            std::snprintf(time, sizeof time, "%02d.%02d.%02d", hour, minute, second);
        } else if (form == "JIS") {
            std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month, day);
            std::snprintf(time, sizeof time, "%02d:%02d:%02d", hour, minute, second);
        } else {
            // Midnight shows 0 on this dial, noon 12.
            std::snprintf(date, sizeof date, "%2d/%02d/%04d", month, day, year);
            // 13:05 becomes "1:05PM", 12:05 becomes "12:05PM" and 00:05 becomes "0:05AM".
            std::snprintf(time, sizeof time, "%d:%02d%s", hour > 12 ? hour - 12 : hour, minute,
                          hour >= 12 ? "PM" : "AM");
        }
    }
    return std::string(date) + " " + time;
}

std::string ServiceQuery(Session* s, std::optional<std::string_view> selector,
                         std::optional<std::string_view> p3) {
    if (!selector || selector->empty()) {
        ShowMsg(s, "XMAC-ENVQRY30", "VEKService, QUERY, requires selector.");
        return "";
    }
    Task* task = SessionGetCurrentTask(s);
    // Looked up before the task is tested, so an unknown selector gets its message even when no
    // task is active.
    const QueryRow* row = QueryFind(s, AsciiUpper(*selector));
    if (!row) {
        ShowMsg(s, "XMAC-ENVQRY25", "VEKService, QUERY, '%s', is not supported.",
                std::string(*selector).c_str());
        return "";
    }
    if (!task) {
        switch (row->noTask) {
            case NT_WORDS:
                return kNoTask;
            case NT_FALSE:
                return "FALSE";
            case NT_HEX:
                return "??";
            case NT_CHARSET:
            case NT_NONE:
                break;
        }
    }
    std::string out = Answer(s, task, row->query, p3);
    // Catches long answers such as a path or an environment value, which are cut without a
    // message. Line data was already cut in LineData, with one.
    if (out.size() > kBuiltinTextMax) out.resize(kBuiltinTextMax);
    return out;
}

void ServiceSet(Session* s, std::optional<std::string_view> selector,
                std::optional<std::string_view> value) {
    if (!selector || selector->empty()) {
        ShowMsg(s, "XMAC-ENVSET40", "VEKservice, SET, requires selector");
        return;
    }
    const std::string sel = AsciiUpper(*selector);
    // The selector as the macro wrote it, kept for the messages; as a string it also has the
    // closing null that "%s" needs.
    const std::string given(*selector);
    if (!value || value->empty()) {
        ShowMsg(s, "XMAC-ENVSET35", "VEKservice, SET, '%s', requires value", given.c_str());
        return;
    }
    // May be null. TITLE needs no task, LineDataSet tells the user itself, and the two cursor
    // settings then do nothing.
    Task* task = SessionGetCurrentTask(s);
    if (sel == "TITLE") {
        MainTitleUpdate(s, *value);
    } else if (sel == "LINE_DATA" || sel == "LINE_DATA_RAW") {
        LineDataSet(s, *value, sel == "LINE_DATA");
    } else if (sel == "COL_NUMBER") {
        if (task) ColNumberSet(s, task, *value);
    } else if (sel == "CURSOR_ROW") {
        if (task) CursorRowSet(s, task, *value);
    } else {
        ShowMsg(s, "XMAC-ENVSET30", "VEKservice, SET, '%s' not supported.", given.c_str());
    }
}

// Replaces the whole text of the current line. The refusals all come before the first change, so a
// refused call leaves the line, the undo journal and the modified flag alone.
void LineDataSet(Session* s, std::string_view text, bool translate) {
    Task* task = SessionGetCurrentTask(s);
    if (!task) {
        ShowMsg(s, "XMAC-ENVSET50",
                "VEKSERVICE, SET, LINE_DATA, can not set line contents when no task active.");
        return;
    }
    LineRecord* line = CurrentLine(task);
    if (!line || line->kind != LineKind::DATA) {
        ShowMsg(s, "XMAC-ENVSET45",
                "VEKSERVICE, SET, LINE_DATA, can not set contents of non-data line.");
        return;
    }
    if (TaskGetMode(task) == 'B' || TaskGetMode(task) == 'V') {
        ShowMsg(s, "XMAC-ENVSET55", "In BROWSE, no modify allowed");
        return;
    }
    const int length = static_cast<int>(text.size());
    // Only record format 'F' is held to the maximum length here; with the others the line grows as
    // needed.
    if (TaskGetRecfm(task) == 'F' && length > TaskGetMaxRecLen(task)) {
        ShowMsg(s, "XMAC-ENVSET60",
                "VEKSERVICE, SET, LINE_DATA, %d characters exceed the maximum record length %d.",
                length, TaskGetMaxRecLen(task));
        return;
    }
    // Room is made before the undo step is opened, so a failure here leaves no empty step behind.
    if (length > line->capacity && LineIncreaseLength(task, line, length) < 0) return;
    // One step for UNDO of its own: what the user did before is a step apart, and so is what
    // the macro does next.
    if (task->undo) {
        // An entry already made in the current interaction would be undone together with this
        // change, so that interaction is ended first.
        if (UndoHasEntries(task) && task->undo->first->interaction == task->interaction)
            UndoInteractionEnd(task);
        // Journaled before the copy below, while the line still holds its old text.
        UndoJournalChanged(task, line);
    }
    std::copy(text.begin(), text.end(), line->text);
    // The reverse of the translation in LineData, done in place on the line, so text read with
    // LINE_DATA can be set again. LINE_DATA_RAW passes false and stores the bytes as given.
    if (translate && TaskGetCharsetFile(task) == kCharsetEbcdic) {
        char* bytes = reinterpret_cast<char*>(line->text);
        if (TaskGetCharsetDisplay(task) == 0)
            XlateIso8859ToEbcdic(s, bytes, bytes, length);
        else if (TaskGetCharsetDisplay(task) == 1)
            XlateIbmpcToEbcdic(s, bytes, bytes, length);
    }
    // A shorter text shortens the line; what is left of the old text lies past the new length and
    // no longer counts.
    LineSetLength(line, length);
    if (task->undo) UndoInteractionEnd(task);
    LineColorize(task, line);
    task->modified = true;
    task->repaintNeeded = true;
}
