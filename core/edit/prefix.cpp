/*
 * Builds the text of the line-command area and of HEX rows. LinePrefixText goes through the
 * candidates in a fixed order and the first that yields text wins; only a data line gets as far as
 * a number, which comes from the line's own columns or from its ordinal. The texts are laid out
 * nine wide and cut to the width asked for, numbers from the right so that their last digits
 * remain. HexRowFill and HexRowOwner serve the hex rows below a line.
 */
#include "core/edit/prefix.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/edit/line.h"
#include "core/edit/rowtext.h"
#include "core/edit/seqnum.h"
#include "core/edit/task.h"
#include "core/session/session.h"

namespace {

// The string must hold at least nine characters, or the subtraction could wrap. "00000012 " at
// width 6 gives "00012 ".
std::string LastOf(const std::string& nine, int width) {
    if (width < 4) return std::string(static_cast<size_t>(std::max(width, 0)), ' ');
    width = std::min(width, 9);
    return nine.substr(nine.size() - static_cast<size_t>(width));
}

bool UsesOwnNumber(Task* task, LineRecord* line) {
    const TaskProfileFields& p = task->prof;
    if (p.numberType == 0 || p.numberAuto == 0 || p.numberColStart != 1) return false;
    // Only success is remembered; a line whose number cannot be read is tried again at each call.
    if (line->numberChecked) return true;
    if (LineSeqNumberRead(task, line, 0, p.numberColEnd) < 0) return false;
    line->numberChecked = true;
    return true;
}

}  // namespace

std::string LineNumberFormat(const LineRecord* line, int width) {
    // A number with as many digits as the area has columns (line 1,000,000 in seven) takes its
    // blank's place too: the last digits alone would name another line.
    const std::string digits = std::to_string(line->number);
    // Cut the usual way at width 7, 1000000 would be "01000000 " reduced to "000000 ".
    if (width >= 4 && width <= 9 && static_cast<int>(digits.size()) == width) return digits;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%08d ", line->number);
    return LastOf(buf, width);
}

std::string LineSeqNumberFormat(Task* task, LineRecord* line, int width) {
    const int from = task->prof.numberColStart, to = task->prof.numberColEnd;
    const int w = to - from + 1;
    std::string eight;
    // The limit of 7 is the size of the buffer below, and the line has to reach the last number
    // column. Columns 1 to 6 holding 000120 give "00000120 ", at width 7 "000120 ".
    if (w >= 3 && w <= 7 && from >= 1 && line->length >= to) {
        // Only the number columns are translated for display, not the whole line.
        char shown[7];
        const int n = RowTextCopy(task, line, from - 1, w, false, shown);
        eight.assign(static_cast<size_t>(8 - w), '0');
        eight.append(shown, static_cast<size_t>(n));
    } else {
        eight = "0000    ";
    }
    return LastOf(eight + " ", width);
}

std::string LinePrefixText(Task* task, LineRecord* line, int width) {
    width = std::clamp(width, 0, 9);
    std::string nine;
    switch (line->kind) {
        case LineKind::HEXROW1:
        case LineKind::HEXROW2:
            nine = "         ";
            break;
        case LineKind::HEXSEP:
            nine = "---------";
            break;
        default:
            break;
    }
    if (nine.empty()) {
        // A typed command hides a label, and either hides the change mark and the kind's own mark
        // below.
        if (LineHasLineCmd(line))
            nine = LineGetLineCmd(line);
        else if (LineHasLabel(line))
            nine = LineGetLabel(line);
        else if (line->changed)
            nine = "==CHG>   ";
    }
    if (nine.empty()) {
        switch (line->kind) {
            case LineKind::TOF:
            case LineKind::BOF:
                // One column stays blank: width 7 gives six asterisks and a blank.
                nine.assign(static_cast<size_t>(std::max(width - 1, 0)), '*');
                nine.resize(9, ' ');
                break;
            case LineKind::BNDS:
                nine = "<BNDS>   ";
                break;
            case LineKind::COLS:
                nine = "<COLS>   ";
                break;
            case LineKind::MASK:
                nine = "<MASK>   ";
                break;
            case LineKind::NOTE:
                nine = line->hexHigh || line->hexLow ? "<HEX>    " : "<NOTE>   ";
                break;
            case LineKind::TABS:
                nine = "<TABS>   ";
                break;
            default:
                break;
        }
    }
    if (nine.empty() && line->errorFlag) nine = "==ERR>   ";
    // Returned uncut, since both formatters already keep to the width.
    if (nine.empty() && line->kind == LineKind::DATA && task->session->edit.showLineNum &&
        !line->inserted)
        return UsesOwnNumber(task, line) ? LineSeqNumberFormat(task, line, width)
                                         : LineNumberFormat(line, width);
    if (nine.empty()) nine = "         ";
    return nine.substr(0, static_cast<size_t>(width));
}

void HexRowFill(Task* task, const LineRecord* dataLine, LineRecord* hexRow) {
    static const char kDigits[] = "0123456789ABCDEF";
    const bool high =
        hexRow->kind == LineKind::HEXROW1 || (hexRow->kind == LineKind::NOTE && hexRow->hexHigh);
    const bool sep = hexRow->kind == LineKind::HEXSEP;
    int need = sep ? 255 : (dataLine && dataLine->kind == LineKind::DATA ? dataLine->length : 0);
    // Noted while the row still has no text, so before the growth below.
    if (LineIsHexRow(hexRow) && !hexRow->text && need > 0) task->hexFilled.push_back(hexRow);
    task->hexPainted = true;
    if (need > hexRow->capacity) {
        // Zeroed first, so a failed growth leaves an empty row and not old digits.
        hexRow->length = 0;
        if (LineIncreaseLength(task, hexRow, need) < 0) return;
    }
    for (int i = 0; i < need; ++i) {
        unsigned char b = sep ? 0 : dataLine->text[i];
        // Byte C1 shows C in the high row and 1 in the low one.
        hexRow->text[i] = static_cast<unsigned char>(sep ? '-' : kDigits[high ? b >> 4 : b & 15]);
    }
    hexRow->length = need;
}

// Null when no other line stands above.
LineRecord* HexRowOwner(const LineRecord* hexRow) {
    LineRecord* l = hexRow->prev;
    while (l && LineIsHexRow(l)) l = l->prev;
    return l;
}
