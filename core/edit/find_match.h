// Matching a parsed FIND string against the bytes of one line: the case rules, exact and hex
// strings, pictures, PREFIX/SUFFIX/WORD boundaries and end of line, forward and backward within
// a column range; and the texts of the not-found messages. The walk over a task's lines calls
// these once per line; nothing here allocates per line.
#pragma once

#include <array>
#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include "core/edit/find_parms.h"

struct Session;

// String 1 of a parse made ready for scanning; built once per search.
struct FindMatcher {
    enum Mode { EXACT, CASELESS, PICTURE };
    int mode = EXACT;
    int len = 0;  // bytes of string 1
    int matchKind = FIND_MATCH_CHARS;
    bool ebcdic = false;
    unsigned char blank = ' ';
    bool padding = false;      // short lines are searched padded with blanks to colEnd
    unsigned char firstA = 0;  // the first byte, in both cases (equal when one form)
    unsigned char firstB = 0;
    std::string exact;                      // EXACT: string 1
    std::string lower, upper;               // CASELESS: string 1 in both cases (file character set)
    std::vector<std::bitset<256>> picture;  // PICTURE: the bytes each position accepts
    std::bitset<256> delimiter;             // bytes that end a word
    std::array<bool, 256> oneByte{};        // a one-byte string 1: the bytes it matches
    mutable std::string padded;             // a short line padded with blanks (reused)
};

// Builds the matcher of parsed parms for a file of that character set (EBCDIC or not, and the
// display set its texts were typed in). padOption: ZEDIT.PADBLANKSINFIND is "TRUE" (it pads only
// when string 1 ends in a blank, or is a picture ending in "=" or "-").
void FindMatcherInit(FindMatcher* m, const FindParms& parms, bool ebcdic, int charsetDisplay,
                     bool padOption);

// 1 when the text byte matches the picture character (letters and digits of the file's
// character set), else 0.
int PictureCharMatch(bool ebcdic, unsigned char textByte, unsigned char pictureByte);

// The column range searched on this line: the parse's range, or for EOL (without padding) the
// len columns that end at the line's last non-blank. The caller keeps the EOL range in its parms.
void FindLineWindow(const FindMatcher& m, const FindParms& parms, const char* text, int len,
                    int* colStart, int* colEnd);

// The first match starting at or after column from whose columns lie within colStart..colEnd
// and the line, that passes the boundary test: its 1-based column, or 0 when there is none.
int FindLineNext(const FindMatcher& m, const char* text, int len, int from, int colStart,
                 int colEnd);
// The last match starting at or before column from, likewise (for PREV).
int FindLinePrev(const FindMatcher& m, const char* text, int len, int from, int colStart,
                 int colEnd);

// Every match of the line from column from on, without overlaps, appended to cols (1-based).
// The number appended.
int FindLineAll(const FindMatcher& m, const char* text, int len, int from, int colStart, int colEnd,
                std::vector<int>* cols);

// The repeat command that is running when a search finds nothing.
enum FindRepeatKind { FIND_REPEAT_NONE = 0, FIND_REPEAT_RFIND = 1, FIND_REPEAT_RCHANGE = 2 };

struct FindMessage {
    std::string id;
    std::string text;
};

// The string as a not-found message names it: the remembered string 1 in apostrophes unless its
// first or second character is a quote; "target string" when not verbose (ZEDIT.FIND.VERBOSE).
std::string FindNamedString(std::string_view lastStr1, bool verbose);
// The message of a search without a match (FIND40, FIND45 or FIND50).
FindMessage FindNotFoundText(const FindParms& parms, std::string_view lastStr1, bool verbose,
                             int repeatKind);
// Shows FindNotFoundText.
void FindNotFoundShow(Session* s, const FindParms& parms, std::string_view lastStr1, bool verbose,
                      int repeatKind);
