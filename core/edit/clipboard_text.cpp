/*
 * Builds clipboard text from edit lines and reads it back. Both copy functions refuse a missing
 * range, walk the lines once to estimate the size, walk them again to append the text, and hand
 * the buffer to Deliver. The walks follow next and stop at last, so last must be reachable from
 * first; otherwise the rest of the list is taken. ClipboardRead takes off the header the copies
 * put on, and its ebcdic flag tells ClipboardTextXlate which way to translate.
 */
#include "core/edit/clipboard_text.h"

#include <algorithm>
#include <string>

#include "core/edit/line.h"
#include "core/edit/task.h"
#include "core/session/codepage.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/ui/clipboard.h"

namespace {

void Msg(Task* t, const char* lumiraId, const char* tolmarId, const char* text) {
    ShowMsgText(t->session, EditIsTolmar(t->session) ? tolmarId : lumiraId, text);
}

const char* kTooBig = "Selection size exceeds available clipboard memory, can not copy.";

void PutLineEnd(Task* t, std::string& out) {
    out += static_cast<char>(TaskCharCR(t));
    out += static_cast<char>(TaskCharLF(t));
}

// The text goes to the clipboard, ended at a x'00' byte (with the warning). 0 or 1.
int Deliver(Task* t, std::string& text, bool stream) {
    int rc = 0;
    // ClipboardRead stops at the first zero byte too, so the text is cut there: AB, x'00', CD
    // leaves AB, without its line end.
    size_t nul = text.find('\0');
    if (nul != std::string::npos) {
        if (stream && EditIsTolmar(t->session))  // the Tolmar edition words it its own way
            ShowMsgText(t->session, "SELECT255",
                        "CUT/COPY data has x'00' will result in premature end at paste time, use "
                        "MM or CC.");
        else
            Msg(t, stream ? "SELECT231" : "SELECT255", stream ? "SELECT255" : "SELECT270",
                "CUT/COPY of data with x'00' will result in premature end at paste time, use MM "
                "or CC.");
        text.resize(nul);
        rc = 1;
    }
    // The buffer is moved away, so callers must not use it afterwards. The flag is false for an
    // EBCDIC file, as it is in ClipboardPut.
    UiClipboardTake(std::move(text), !TaskIsEbcdic(t));
    return rc;
}

// The start of a number field of 4 to 8 columns at column 1 becomes zeros; other columns before
// the marked start become blanks.
void FirstLinePrefix(Task* t, std::string& out, int markStart) {
    const int numStart = t->prof.numberColStart, numEnd = t->prof.numberColEnd;
    int col = 1;
    // With numbers in columns 1 to 6 and a mark from column 10, six zeros and three blanks are
    // written, so the marked text still starts at column 10.
    if (numStart == 1 && markStart > numEnd) {
        const int width = numEnd - numStart + 1;
        if (width >= 4 && width <= 8) {
            out.append(static_cast<size_t>(width), static_cast<char>(TaskCharDigit0(t)));
            col = numEnd + 1;
        }
    } else if (numStart == 1) {
        // The mark starts inside the number field, so nothing is put before it.
        return;
    }
    if (markStart > col)
        out.append(static_cast<size_t>(markStart - col), static_cast<char>(TaskCharBlank(t)));
}

}  // namespace

int ClipboardCopyStream(Task* task, LineRecord* first, LineRecord* last) {
    if (!first || !last) {
        Msg(task, "SELECT250", "SELECT265", "No selection.");
        return -1;
    }
    const bool onlyVisible = VarGet(task->session, "ZEDIT.COPYCUTONLYVISIBLE") == "TRUE";
    // The 64 leaves room for the EBCDIC header. Whole lines are counted, hidden ones included, so
    // the estimate can exceed the text really copied.
    long long estimate = 64;
    for (LineRecord* l = first; l; l = l->next) {
        estimate += l->length + 2;
        if (l == last) break;
    }
    if (estimate > kClipMaxBytes) {
        Msg(task, "SELECT245", "SELECT260", kTooBig);
        return -1;
    }
    const bool numbered = TaskGetNumberType(task) != 0;
    std::string out;
    out.reserve(static_cast<size_t>(estimate));
    if (TaskIsEbcdic(task)) out.append(kClipEbcdicHeader);
    bool leftOut = false;
    for (LineRecord* l = first; l; l = l->next) {
        const bool isLast = l == last;
        // Tested before the position in the range, so a hidden first or last line is left out as
        // well.
        if (l->kind == LineKind::DATA && onlyVisible && !l->visible) {
            leftOut = true;
        } else if (l->kind == LineKind::DATA && l != first && !isLast) {
            out.append(LineView(l));
            PutLineEnd(task, out);
        } else if (l->kind == LineKind::DATA) {
            std::string_view text = LineView(l);
            // Columns count from 1 and both ends are included. A mark past the end of the line is
            // cut to its length; the later test of to against from then keeps substr inside the
            // text.
            const int from = LineGetSelStart(l), to = std::min(LineGetSelEnd(l), l->length);
            if (l == first) {
                const bool whole = from <= 1 && to >= l->length;
                // A partly marked line copied alone gets no line end. A fully marked line, or a
                // first line without a mark, goes out whole with one.
                if (!whole && from > 0) {
                    if (first != last && numbered && from > 1) FirstLinePrefix(task, out, from);
                    if (to >= from)
                        out.append(text.substr(static_cast<size_t>(from - 1),
                                               static_cast<size_t>(to - from + 1)));
                    if (first != last) PutLineEnd(task, out);
                } else {
                    out.append(text);
                    PutLineEnd(task, out);
                }
            } else if (isLast) {
                // A last line without marked columns adds nothing, not even a line end.
                if (from > 0) {
                    if (to >= from)
                        out.append(text.substr(static_cast<size_t>(from - 1),
                                               static_cast<size_t>(to - from + 1)));
                    PutLineEnd(task, out);
                }
            } else {
                out.append(text);
                PutLineEnd(task, out);
            }
        }
        if (isLast) break;
    }
    int rc = Deliver(task, out, true);
    // The zero byte warning wins over the hidden lines: 2 is returned only when the text went out
    // uncut.
    return rc == 0 && leftOut ? 2 : rc;
}

int ClipboardCopyBlock(Task* task, LineRecord* first, LineRecord* last, int firstCol, int lastCol) {
    if (!first || !last || firstCol < 1 || lastCol < firstCol) {
        Msg(task, "SELECT265", "SELECT280", "No selection.");
        return -1;
    }
    const long long width = lastCol - firstCol + 1;
    long long estimate = 64;
    for (LineRecord* l = first; l; l = l->next) {
        if (l->kind == LineKind::DATA) estimate += width + 2;
        if (l == last) break;
    }
    if (estimate > kClipMaxBytes) {
        Msg(task, "SELECT260", "SELECT275", kTooBig);
        return -1;
    }
    std::string out;
    out.reserve(static_cast<size_t>(estimate));
    if (TaskIsEbcdic(task)) out.append(kClipEbcdicHeader);
    const char blank = static_cast<char>(TaskCharBlank(task));
    for (LineRecord* l = first; l; l = l->next) {
        if (l->kind == LineKind::DATA) {
            // Short lines are taken with blanks; the line itself stays as it is.
            std::string_view text = LineView(l);
            size_t from = static_cast<size_t>(firstCol - 1);
            // For columns 5 to 8 and a line of 6 characters, from is 4 and have is 2, so two
            // blanks follow. A line ending before firstCol gives 0, and substr is not called.
            size_t have = from < text.size() ? std::min(text.size() - from, size_t(width)) : 0;
            if (have) out.append(text.substr(from, have));
            out.append(static_cast<size_t>(width) - have, blank);
            PutLineEnd(task, out);
        }
        if (l == last) break;
    }
    return Deliver(task, out, false);
}

void ClipboardPut(Task*, std::string_view text) {
    UiClipboardSet(text, false);
}

bool ClipboardRead(std::string* text, bool* ebcdic) {
    const std::string& clip = UiClipboardGet();
    std::string_view view(clip);
    // Without a zero byte find gives npos, and substr then keeps the whole text.
    view = view.substr(0, view.find('\0'));
    *ebcdic = view.starts_with(kClipEbcdicHeader);
    if (*ebcdic) view.remove_prefix(kClipEbcdicHeader.size());
    text->assign(view);
    // A clipboard holding only the header returns false although *ebcdic is true.
    return !text->empty();
}

void ClipboardTextXlate(Task* task, unsigned char* bytes, int count, bool ebcdic) {
    if (count <= 0) return;
    Session* s = task->session;
    char* p = reinterpret_cast<char*>(bytes);
    const bool pc = TaskGetCharsetDisplay(task) == 1;
    // Bytes already in the file's kind of character set match neither case and stay untouched.
    // Source and target are the same buffer, so the length cannot change.
    if (!TaskIsEbcdic(task) && ebcdic) {
        if (pc)
            XlateEbcdicToIbmpc(s, p, p, count);
        else
            XlateEbcdicToIso8859(s, p, p, count);
    } else if (TaskIsEbcdic(task) && !ebcdic) {
        if (pc)
            XlateIbmpcToEbcdic(s, p, p, count);
        else
            XlateIso8859ToEbcdic(s, p, p, count);
    }
}
