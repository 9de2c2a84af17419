// The FIND/CHANGE/EXCLUDE parameter block of a task, rewritten by every parse of FIND, CHANGE,
// EXCLUDE, RFIND and RCHANGE operands and read by the search engine and the FIND/CHANGE dialogs.
#pragma once

enum FindDirection { FIND_FIRST = 0, FIND_LAST = 1, FIND_PREV = 2, FIND_NEXT = 3, FIND_ALL = 4 };
enum FindScope { FIND_SCOPE_ANY = 0, FIND_SCOPE_X = 1, FIND_SCOPE_NX = 2 };
enum FindMatchKind {
    FIND_MATCH_CHARS = 0, FIND_MATCH_DUPLINES = 1, FIND_MATCH_EOL = 2,
    FIND_MATCH_PREFIX = 3, FIND_MATCH_SUFFIX = 4, FIND_MATCH_WORD = 5
};

constexpr int kFindStringMax = 255;

struct FindParms {
    void* changePool = nullptr;  // pending change positions of a CHANGE; null between commands
    int direction = FIND_FIRST;
    int scope = FIND_SCOPE_ANY;
    int matchKind = FIND_MATCH_CHARS;
    int colStart = 0;  // first column of the search range, 1-based
    int colEnd = 0;
    int len1 = 0;      // bytes of string1 (a hex string may hold any byte)
    int len2 = 0;
    int error = 0;     // the parse failed (its message was shown)
    int quiet = 0;
    int exact1 = 0, exact2 = 0;      // C'..' or X'..'
    int hex1 = 0, hex2 = 0;          // X'..'
    int picture1 = 0, picture2 = 0;  // P'..'
    int blank1 = 0, blank2 = 0;      // not empty and blanks only
    int quoted2 = 0;                 // string 2 was quoted: it may be empty
    char string1[kFindStringMax + 1] = {};
    char string2[kFindStringMax + 1] = {};
    char string1Lower[kFindStringMax + 1] = {};
    char string1Upper[kFindStringMax + 1] = {};
    char label1[8] = {};
    char label2[8] = {};
};
