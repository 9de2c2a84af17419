// The clipboard's text as the edit commands make and read it: the lines of a task in the file's
// own character set, each ended by the file's carriage return and line feed, an EBCDIC file's text
// led by a header that marks it; the marked text of a range of lines, a block of columns, a text
// of the program's own; reading it back with its character set, and translating pasted bytes.
#pragma once

#include <string>
#include <string_view>

struct Task;
struct LineRecord;

// The header that leads an EBCDIC file's clipboard text.
constexpr std::string_view kClipEbcdicHeader =
    "***EBCDIC data, do not paste into ASCII field or file***";
// The largest text the clipboard takes (the estimate: 64, and each line's length plus 2).
constexpr long long kClipMaxBytes = 64000000;

// The marked text of the data lines first..last on the clipboard (hidden lines left out when
// ZEDIT.COPYCUTONLYVISIBLE is "TRUE"). 0 when everything went to the clipboard; 2 when hidden
// lines were left out; 1 when a x'00' byte ended the text early (SELECT231, a warning: the text up
// to it is on the clipboard); -1 when nothing was copied (SELECT250, SELECT245).
int ClipboardCopyStream(Task* task, LineRecord* first, LineRecord* last);
// Columns firstCol..lastCol of every data line first..last (hidden ones included), short lines
// taken with blanks to lastCol, each with a line end. The same results (SELECT255 for x'00';
// SELECT265, SELECT260 when nothing was copied).
int ClipboardCopyBlock(Task* task, LineRecord* first, LineRecord* last, int firstCol, int lastCol);
// A text of the program's own (ENCRYPT's file and key) on the clipboard as it stands; it is not
// handed to the terminal.
void ClipboardPut(Task* task, std::string_view text);

// The clipboard's text as paste reads it: up to its first x'00' byte, the EBCDIC header taken
// off (*ebcdic then true). False when it is empty.
bool ClipboardRead(std::string* text, bool* ebcdic);
// Translates pasted bytes in place: EBCDIC text into a file that is not EBCDIC goes to the
// display character set, other text into an EBCDIC file goes from it to EBCDIC.
void ClipboardTextXlate(Task* task, unsigned char* bytes, int count, bool ebcdic);
