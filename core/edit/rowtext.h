// The text and colours of a data-window row as both editions' painters show it: the display
// element of a row's prefix and of its text, the Top and Bottom of Data banners, the kinds drawn
// from their first character, and the copy of a row's visible columns (translated for display,
// display codes applied, NUL shown as a blank).
#pragma once

#include <string>

#include "core/edit/line.h"

struct Session;
struct Task;

// The element (ColorElement) of a row's line-command area: LINE COMMAND for hex rows and typed
// commands, LINE LABEL for labels, changed lines, marker prefixes and error lines, else LINE
// NUMBER (also for no line).
int LinePrefixElement(const LineRecord* line);
// The element of a line's text by its kind: TOF/BOF, BNDS, COLS, EXCLUDE, HEX (hex rows and NOTE
// lines flagged as hex rows), MASK, NOTE, TABS, INSERT (a freshly inserted DATA line), else EDIT
// TEXT, or BROWSE TEXT in browse mode (also for no line).
int LineTextElement(const Task* task, const LineRecord* line);
// Top and bottom banners, NOTE lines, excluded markers and hex separators are shown from their
// first character whatever the horizontal offset.
bool LineTextUnshifted(LineKind kind);
// Writes `count` asterisks with " Top of Data " (TOF) or " Bottom of Data " centred in them when
// more than the title's length is available.
void DataBannerFill(LineKind kind, char* out, int count);
// Display codes apply unless the display font's face is "Terminal".
bool DisplayCodesInEffect(Session* session);
// Copies at most `count` characters of the line from index `first` into out, translated for
// display (EBCDIC lines, only the columns copied), each byte replaced by its display code when
// `codes` and the code is not 0, NUL shown as a blank. Returns the number copied.
int RowTextCopy(Task* task, LineRecord* line, int first, int count, bool codes, char* out);
// The field bar's column ruler from data column `first` (1-based) for `count` columns: dashes, a
// '+' every fifth column and the last digit of the tens count every tenth.
std::string FieldRulerText(int first, int count);
