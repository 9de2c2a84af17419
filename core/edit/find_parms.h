// The FIND/CHANGE/EXCLUDE parameter block of a task and the parser of the operand language that
// fills it (strings in their notations, keywords, columns, labels, the "*" and SELECTION forms),
// with the remembered texts and strings that RFIND, RCHANGE and "*" reuse.
#pragma once

#include <functional>
#include <string>
#include <string_view>

struct Session;

enum FindDirection { FIND_FIRST = 0, FIND_LAST = 1, FIND_PREV = 2, FIND_NEXT = 3, FIND_ALL = 4 };
enum FindScope { FIND_SCOPE_ANY = 0, FIND_SCOPE_X = 1, FIND_SCOPE_NX = 2 };
enum FindMatchKind {
    FIND_MATCH_CHARS = 0,
    FIND_MATCH_DUPLINES = 1,
    FIND_MATCH_EOL = 2,
    FIND_MATCH_PREFIX = 3,
    FIND_MATCH_SUFFIX = 4,
    FIND_MATCH_WORD = 5
};
// The search command that is running (one number for the whole program).
enum SearchCommandKind {
    SEARCH_NONE = 0,
    SEARCH_FIND = 1,
    SEARCH_RFIND = 2,
    SEARCH_CHANGE = 3,
    SEARCH_RCHANGE = 4,
    SEARCH_EXCLUDE = 5
};
// What a parse is for: a search (FIND form) or a change (CHANGE form, both strings remembered).
enum FindParseKind { FIND_PARSE_SEARCH = 1, FIND_PARSE_CHANGE = 2 };

constexpr int kFindStringMax = 255;  // longest operand text and longest string
constexpr int kFindLabelMax = 7;     // a label, its period included

struct FindParms {
    void* changePool = nullptr;  // pending change positions of a CHANGE; null between commands
    int direction = FIND_FIRST;
    int scope = FIND_SCOPE_ANY;
    int matchKind = FIND_MATCH_CHARS;
    int colStart = 0;  // first column of the search range, 1-based
    int colEnd = 0;
    int len1 = 0;  // bytes of string1 (a hex string may hold any byte)
    int len2 = 0;
    int error = 0;  // the parse failed (its message was shown)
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
    char label1[kFindLabelMax + 1] = {};
    char label2[kFindLabelMax + 1] = {};
};

// What the parser needs of the task it parses for. The task fills one per parse.
struct FindParseEnv {
    int boundsLeft = 1;
    int boundsRight = 255;
    int maxRecLen = 128;
    bool ebcdic = false;           // the file is EBCDIC: strings are translated to it
    int charsetDisplay = 0;        // 0 ISO 8859, 1 IBM PC code page 437
    bool caps = false;             // caps in effect: string 2 is upper-cased
    int searchKind = SEARCH_NONE;  // the SearchCommandKind that is running
    // The task's remembered texts (operand texts as typed, strings in their quoted form). Read for
    // "*", written by the parse; a null pointer neither recalls nor remembers.
    std::string* lastFindParms = nullptr;
    std::string* lastChangeParms = nullptr;
    std::string* lastStr1 = nullptr;
    std::string* lastStr2 = nullptr;
    // SELECTION: the selected text of a STREAM selection within one line covering at least one
    // column: 0; -1 when there is no such selection. Null: there is none. Then, once the text
    // was taken, the selection is cleared.
    std::function<int(std::string* text)> selectionText;
    std::function<void()> selectionClear;
    // A label (upper case): a number that orders the lines (the line's position), -1 when no
    // line has it. Null: no label names a line.
    std::function<long(std::string_view label)> labelFind;
};

// Parses an operand text into parms (cleared first). 0, or -1 when the operands are in error:
// parms->error is set and the message was shown. Reads "ZFIND.SAVE" ("TRUE": remember the text
// as typed) and always empties it; with "ZEDIT.FIND.GLOBAL" "TRUE" the remembered texts and
// strings also go to "ZFIND.LAST.FIND.PARMS", "ZFIND.LAST.CHANGE.PARMS", "ZFIND.LAST.STR1" and
// "ZFIND.LAST.STR2".
int FindParseParms(Session* s, FindParms* parms, std::string_view text, int expectedStrings,
                   int kind, bool string1Required, const FindParseEnv& env);

// The quoted form of string 1 (which = 1) or string 2 of parsed parms, as "*" reads it back: a
// prefix letter p, x or c for string 1, the string between apostrophes (double quotes when it
// holds an apostrophe); a string holding both quotes or bytes a quote cannot carry is written
// as x'..' (or, for a case-free word, as the bare word). Strings of an EBCDIC file are given
// back in the display character set. Reports nothing.
std::string FindQuotedForm(const FindParms& parms, int which, bool ebcdic, int charsetDisplay);

// A remembered operand text made fit for RFIND and RCHANGE: the words ALL and FIRST become
// "next", LAST becomes "prev" and QUIET is dropped (in any case, as the parser reads them);
// strings, quoted or in a notation, are copied whole. So a repeat searches on from the cursor,
// one occurrence at a time, and reports what it finds. Reports nothing.
std::string FindRepeatParmsRewrite(std::string_view text);

// Fills parms with an exact string (as C'..' would) searched NEXT in the given columns, without
// parsing a text: for searches the editor makes from file text. Reports nothing.
void FindParmsSetExact(FindParms* parms, std::string_view bytes, int colStart, int colEnd);

// Display bytes to the file's EBCDIC and back, in place, through the session's code pages.
void FindToEbcdic(Session* s, std::string& bytes, int charsetDisplay);
void FindFromEbcdic(Session* s, std::string& bytes, int charsetDisplay);
// Case of one byte in the file's character set.
unsigned char FindByteUpper(unsigned char b, bool ebcdic);
unsigned char FindByteLower(unsigned char b, bool ebcdic);
