// Colorization definitions: the rules of one file type (<TYPE>.clr), their reader and writer,
// the word sets, and the 16 palette entries ZCOLOR.PALETTE.00-15 that the colours index.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct Session;

constexpr int kClrMaxFields = 8;
constexpr int kClrMaxWordSets = 8;
constexpr size_t kClrMaxWordLen = 31;
constexpr size_t kClrMaxDelimiters = 30;
constexpr size_t kClrMaxText = 15;  // begin, end, to-end and column-to-end texts
constexpr size_t kClrMaxFieldName = 63;
constexpr size_t kClrMaxTypeName = 7;

// A colour pair of palette indexes 0..15; equal indexes mean "no colour" for integers, literals
// and word sets.
struct ClrColor {
    int fg = 0;
    int bg = 0;
    bool Set() const { return fg != bg; }
    uint8_t Byte() const { return static_cast<uint8_t>(fg * 16 + bg); }
};

struct ClrField {
    int from = 0, to = 0;  // columns, counted from 1
    ClrColor color;
    std::string name;  // "Undefined" is never coloured
};

struct ClrWord {
    uint8_t len = 0;
    char text[kClrMaxWordLen] = {};
};

// Words live in the bucket of their first byte, shortest first, equal lengths in the order added.
struct ClrWordSet {
    std::array<std::vector<ClrWord>, 256> buckets;
    ClrColor color;
    bool used = false;  // a word was added to it
};

// Lookup tables the line colouring derives from a definition (core/edit/color_line.cpp).
struct ClrTables {
    std::array<uint8_t, 256> cls{};      // character classes
    std::array<uint8_t, 256> oneChar{};  // colour of a one-character word token
    std::array<uint8_t, 256> setMask{};  // bit k: set k has words starting with the byte
    bool ready = false;
};

struct ColorizationDef {
    std::string typeName;          // upper-cased, 1 to 7 characters
    std::vector<ClrField> fields;  // at most 8; with fields nothing else colours
    std::array<ClrWordSet, kClrMaxWordSets> sets;
    ClrColor integers, literals;
    ClrColor begEnd;
    std::string beginText, endText;
    ClrColor toEnd;
    std::string toEndText;
    ClrColor colToEnd;
    std::string colToEndText;
    int colToEndColumn = 0;
    bool blankIsDelimiter = true;
    bool caseSense = false;
    bool oneLetterWord = false;  // some word is a single letter
    std::string delimiters;      // at most 30 characters
    // Rebuilt by the colouring when not ready; whoever changes the fields above directly calls
    // ClrDefChanged.
    mutable ClrTables tables;
};

struct ClrDefDeleter {
    void operator()(ColorizationDef* def) const;
};
using ClrDefPtr = std::unique_ptr<ColorizationDef, ClrDefDeleter>;

// 0 when name can name a colorization file (1 to 7 characters, no '/', no control character,
// not starting with '.'), else -1 after CLRSPEC55.
int ClrTypeNameCheck(Session* s, std::string_view name);
// A new empty definition (upper-cased name, blank is a delimiter); null after CLRSPEC55.
ColorizationDef* ClrDefNew(Session* s, std::string_view typeName);
// The definition read from <typeName>.clr along ZPATH.COLORIZATION; null for no name or a missing
// file (silently), a bad name (CLRSPEC55) or a file rejected by its CLRSPEC message.
ColorizationDef* ClrDefRead(Session* s, std::string_view typeName);
// The same from the text of a .clr file; fileName names it in messages.
ColorizationDef* ClrDefParse(Session* s, std::string_view typeName, std::string_view fileName,
                             std::string_view text);
// The .clr text of a definition, every used word set included; written words and delimiters
// escape blanks, control characters and a backslash before 'd', so reading it back loses nothing.
std::string ClrDefFormat(const ColorizationDef& def);
// Writes <TYPE>.clr into the first folder of ZPATH.COLORIZATION through a temporary file, so a
// failed write leaves the old file whole. 0, or -1 after CLRSPEC35/55/60 (-1 silently for null).
int ClrDefWrite(Session* s, const ColorizationDef* def);
// Frees a definition; null is ignored.
void ClrDefFree(ColorizationDef* def);
// Marks the derived colouring tables stale after a direct change of a definition.
void ClrDefChanged(const ColorizationDef* def);
// Puts ClrDefRead and ClrDefFree into the session, through which file profiles load the
// definition their Color key names.
void ClrDefInstall(Session* s);

// One delimiter or word character of in at pos, resolving "\dNNN" (1..255, at most three digits);
// pos moves past what was read.
char ClrDelimiterChar(std::string_view in, size_t* pos);
// Adds the blank-separated words of one COLOR_WORD line to word set setIndex (0..7; -1 for none:
// CLRSPEC50 once per run). Reports CLRSPEC40 and CLRSPEC45 for the words it drops.
void ClrWordsAdd(Session* s, ColorizationDef* def, int setIndex, std::string_view text,
                 bool caseSense);
// Removes one word (as stored) from a set; 0, or -1 when the set does not hold it. Silent.
int ClrWordDelete(ColorizationDef* def, int setIndex, std::string_view word);
// The words of a set, bucket 0 to 255, each bucket in its order.
std::vector<std::string> ClrWordSetList(const ColorizationDef& def, int setIndex);
// -1 after reporting the first one-character word equal to a delimiter, else 0.
int ClrWordDelimiterCheck(Session* s, const ColorizationDef* def);

// The built-in palette as the ZCOLOR.PALETTE variables keep it: Windows colour values 0x00BBGGRR.
extern const std::array<uint32_t, 16> kPaletteDefaults;
// Loads palette entry n (0..15) from ZCOLOR.PALETTE.nn into the session palette (as 0xRRGGBB),
// first storing value as the persistent variable when it is unset. 0, or -1 for n out of range.
// Silent.
int PaletteEntryGet(Session* s, uint32_t value, int n);
// Loads all 16 entries with the built-in defaults.
void PaletteDefaults(Session* s);
