// Code pages: the six translation tables between EBCDIC (IBM-1047), ISO 8859-1 and the IBM PC
// code page 437, the EBCDIC letter, case and digit helpers, and the hexadecimal helpers.
// Nothing here reports.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct Session;

// Translate count bytes from src to dst (they may be the same buffer); nothing happens for a
// null pointer or a count below 1. Bytes without a counterpart become 0x01 in the EBCDIC tables
// and '?' in the PC table.
void XlateEbcdicToIso8859(Session* s, const char* src, char* dst, long count);
void XlateIso8859ToEbcdic(Session* s, const char* src, char* dst, long count);
void XlateEbcdicToIbmpc(Session* s, const char* src, char* dst, long count);
void XlateIbmpcToEbcdic(Session* s, const char* src, char* dst, long count);
void XlateIso8859ToIbmpc(Session* s, const char* src, char* dst, long count);
void XlateIbmpcToIso8859(Session* s, const char* src, char* dst, long count);

// One byte through each table.
unsigned char EbcdicToIso8859(unsigned char b);
unsigned char Iso8859ToEbcdic(unsigned char b);
unsigned char EbcdicToIbmpc(unsigned char b);
unsigned char IbmpcToEbcdic(unsigned char b);
unsigned char Iso8859ToIbmpc(unsigned char b);
unsigned char IbmpcToIso8859(unsigned char b);

// The capital of an EBCDIC small letter (54 pairs, accented letters included); any other byte
// is returned unchanged. EbcdicToLower is the reverse.
unsigned char EbcdicToUpper(unsigned char b);
unsigned char EbcdicToLower(unsigned char b);
// EbcdicToUpper on every byte, in place.
void EbcdicStrUpper(char* text, size_t len);
// 1 for a letter of the 54 pairs in either case, else 0.
int EbcdicIsAlpha(unsigned char b);
// 1 for A..Z, a..z and the small accented letters (not the accented capitals), else 0.
int EbcdicIsAlphaSubset(unsigned char b);
// 1 for the EBCDIC digits 0xF0..0xF9.
int EbcdicIsDigit(unsigned char b);
// The value of the leading EBCDIC digits; 0 when there are none or the text holds 16 bytes or more.
long EbcdicToInt(std::string_view text);

// Writes two upper-case hex digits at target (no terminator).
void HexFromByte(char* target, unsigned char b);
// The byte as two upper-case hex digits.
std::string HexFromBytes(std::string_view bytes);
// 1 when c is 0..9, a..f or A..F.
int IsHexDigit(char c);
// The byte of two hex digits, either case (test them with IsHexDigit first).
unsigned char HexToByte(char high, char low);
// Appends the bytes of the pairs of hex digits in hex to out: 0 at the end of the text, -1 at the
// first pair holding a non-hex character or a lone last digit (the bytes before it stay in out).
int HexStringToBytes(std::string_view hex, std::string* out);
