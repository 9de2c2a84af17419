// What the line-command area of a row shows (number, label, command, marks) and the text of HEX
// rows: shared by the painters of both editions and PRINT SCREEN.
#pragma once

#include <string>

struct Task;
struct LineRecord;

// The line's ordinal: width 1 to 3 gives blanks, 4 to 9 the last `width` characters of "%08d ".
std::string LineNumberFormat(const LineRecord* line, int width);
// As LineNumberFormat with the number held in the line's own number columns (3 to 7 of them,
// as shown) right-aligned in eight places of "0"; other widths give "0000" and blanks.
std::string LineSeqNumberFormat(Task* task, LineRecord* line, int width);
// The first `width` (at most 9) characters of the row's prefix: a hex row's blanks or dashes, the
// typed command, the label, "==CHG>", the kind's mark, "==ERR>", the number (line numbers shown,
// not freshly inserted), or blanks.
std::string LinePrefixText(Task* task, LineRecord* line, int width);
// Rebuilds a hex row's text from the data line above it: high or low digits per byte; the
// separator is 255 dashes; an empty or non-DATA line leaves the row empty. Marks hexPainted.
void HexRowFill(Task* task, const LineRecord* dataLine, LineRecord* hexRow);
// The DATA (or other) line a hex row belongs to: the nearest line above that is not a hex row.
LineRecord* HexRowOwner(const LineRecord* hexRow);
