/*
 * Chooses the colours of a screen row and prepares the characters to be drawn in it. Colour
 * selection looks only at the line's kind, flags and the task's mode, while the text copy cuts out
 * the visible columns, translates them and then substitutes display codes. The caller supplies the
 * output buffers, and neither the banner nor the row copy ends its output with a NUL, so the count
 * has to travel with the text.
 */
#include "core/edit/rowtext.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "core/edit/task.h"
#include "core/session/codepage.h"
#include "core/session/editstate.h"
#include "core/session/optstate.h"
#include "core/session/session.h"
#include "core/session/var.h"

int LinePrefixElement(const LineRecord* line) {
    if (!line) return CLR_LINE_NUMBER;
    // The order of these tests is the priority: a typed command hides the colour of a label on the
    // same line, and a label or a change is tested before the kind.
    if (LineIsHexRow(line) || LineHasLineCmd(line)) return CLR_LINE_COMMAND;
    if (LineHasLabel(line) || line->changed) return CLR_LINE_LABEL;
    switch (line->kind) {
        case LineKind::TOF:
        case LineKind::BOF:
        case LineKind::BNDS:
        case LineKind::COLS:
        case LineKind::MASK:
        case LineKind::NOTE:
        case LineKind::TABS:
            return CLR_LINE_LABEL;
        default:
            break;
    }
    return line->errorFlag ? CLR_LINE_LABEL : CLR_LINE_NUMBER;
}

int LineTextElement(const Task* task, const LineRecord* line) {
    const int text = task->mode == 'B' ? CLR_BROWSE_TEXT : CLR_EDIT_TEXT;
    if (!line) return text;
    switch (line->kind) {
        case LineKind::TOF:
        case LineKind::BOF:
            return CLR_TOF_LINE;
        case LineKind::BNDS:
            return CLR_BNDS_LINE;
        case LineKind::COLS:
            return CLR_COLS_LINE;
        case LineKind::EXCLUDED:
            return CLR_EXCLUDE_LINE;
        case LineKind::HEXROW1:
        case LineKind::HEXROW2:
        case LineKind::HEXSEP:
            return CLR_HEX_LINE;
        case LineKind::MASK:
            return CLR_MASK_LINE;
        case LineKind::NOTE:
            // A NOTE line with either hex flag set takes the hex colour, so it looks like a real
            // hex row.
            return line->hexHigh || line->hexLow ? CLR_HEX_LINE : CLR_NOTE_LINE;
        case LineKind::TABS:
            return CLR_TABS_LINE;
        case LineKind::DATA:
            return line->inserted ? CLR_INSERT_LINE : text;
        default:
            return text;
    }
}

bool LineTextUnshifted(LineKind k) {
    return k == LineKind::TOF || k == LineKind::BOF || k == LineKind::EXCLUDED ||
           k == LineKind::HEXSEP || k == LineKind::NOTE;
}

void DataBannerFill(LineKind kind, char* out, int count) {
    if (count <= 0) return;
    std::memset(out, '*', static_cast<size_t>(count));
    const std::string_view title = kind == LineKind::TOF ? " Top of Data " : " Bottom of Data ";
    const int len = static_cast<int>(title.size());
    // In 80 columns the 13-character top title starts after 33 asterisks and leaves 34 behind it.
    // A count equal to the title's length gives asterisks alone.
    if (count > len) std::memcpy(out + (count - len) / 2, title.data(), title.size());
}

bool DisplayCodesInEffect(Session* s) {
    const std::string font = VarGet(s, "ZFONT.DISPLAY");
    // Only the part before the first comma is compared; without a comma the whole value is the
    // face name.
    return std::string_view(font).substr(0, font.find(',')) != "Terminal";
}

int RowTextCopy(Task* task, LineRecord* line, int first, int count, bool codes, char* out) {
    // An index past the line's end makes the difference negative, and the clamp turns it into 0.
    // The index itself must not be negative, as it is added to the text pointer unchecked.
    const int n = std::clamp(line->length - first, 0, std::max(count, 0));
    if (n == 0 || !line->text) return 0;
    const char* src = reinterpret_cast<const char*>(line->text) + first;
    // Other kinds are copied as they stand, even in an EBCDIC file.
    const bool translate =
        (line->kind == LineKind::DATA || line->kind == LineKind::MASK) && TaskIsEbcdic(task);
    if (!translate)
        std::memcpy(out, src, static_cast<size_t>(n));
    else if (TaskGetCharsetDisplay(task) == 1)
        XlateEbcdicToIbmpc(task->session, src, out, n);
    else
        XlateEbcdicToIso8859(task->session, src, out, n);
    const auto& table = SessionGetDisplayCodes(task->session);
    for (int i = 0; i < n; ++i) {
        // The unsigned type keeps bytes above 127 from becoming negative table indexes. The lookup
        // comes after the translation, so the table is indexed by the displayed character set, and
        // a NUL that has a code of its own shows that code instead of a blank.
        auto ch = static_cast<unsigned char>(out[i]);
        if (codes && table[ch] != 0) ch = table[ch];
        out[i] = ch == 0 ? ' ' : static_cast<char>(ch);
    }
    return n;
}

std::string FieldRulerText(int first, int count) {
    std::string out;
    out.reserve(static_cast<size_t>(std::max(count, 0)));
    // From column 8 for 5 columns the result is "--1--", because column 10 gives 1. Column 15
    // gives a plus sign and column 100 gives 0.
    for (int c = first; c < first + count; ++c)
        out += c % 10 == 0 ? static_cast<char>('0' + c / 10 % 10) : c % 5 == 0 ? '+' : '-';
    return out;
}
