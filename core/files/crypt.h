// The cipher of ENCRYPT and DECRYPT: from a 16-character key and the data lines of a file it makes
// the encrypted lines and back. Short words, doubled letters and runs of blanks are coded behind an
// escape character the text does not use; every letter and digit passes a fixed table, then a
// table picked by a key-driven sequence; the characters of a line are split into even and odd
// halves and the lines dealt into odd and even halves. The tables and codes are part of the file
// format: a file encrypted by one copy of the program decrypts in another.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

struct Session;

inline constexpr std::string_view kCryptTag = "Encrypted<V7.";
inline constexpr int kCryptTables = 11;  // 0..9 keyed, 10 the fixed table

// The translate tables in use: the program's own, or (tests) a set put in their place.
using CryptTableSet = std::array<std::string_view, kCryptTables>;
const CryptTableSet& CryptTablesBuiltIn();

// The alphanumeric of an index 0..61 ('0'-'9', 'A'-'Z', 'a'-'z'); a larger number unchanged.
int CryptIndexToChar(int index);

// The table sequence of a key: 10 to 40 table numbers, every one of 0..9 at least once.
std::vector<int> CryptKeySchedule(std::string_view key);

// Whether table t is a permutation of the 62 alphanumerics: 0, or -1 after one message for each
// character that stands more than once or not at all.
int CryptTableCheck(Session* s, const CryptTableSet& tables, int t);

// A line of even length (at least 2) with at least 10 alphanumerics: the characters at even
// positions first, then those at odd ones; Merge undoes it. Other lines stay as they are.
void CryptCharsSplit(std::string* line);
void CryptCharsMerge(std::string* line);

// Deals the lines alternately into two halves, the first half first: 1 when their number is odd.
int CryptLinesShuffle(std::vector<std::string>* lines);
void CryptLinesUnshuffle(std::vector<std::string>* lines, int odd);

// The coding of one line behind the escape character (doubled letters, the three word passes,
// runs of blanks) and its expansion; false at a sequence that does not decode.
void CryptCodeLine(std::string* line, char escape);
bool CryptExpandLine(std::string* line, char escape);

// A new key of 16 different characters, none of 0, I, O, l and o, from the system's entropy.
std::array<char, 17> CryptKeyGenerate();

// Encrypts the lines in place; the header line ("Encrypted<V7.", the odd-lines digit, the coded
// escape list, '>') goes to *header.
void CryptEncryptLines(const CryptTableSet& tables, std::string_view key,
                       std::vector<std::string>* lines, std::string* header);

// Decrypts lines encrypted under header. 0; -1 when the header is not one this cipher writes
// (nothing changed); -2 when an escape sequence does not decode (a wrong key: the lines are left
// as far as they were decoded).
int CryptDecryptLines(const CryptTableSet& tables, std::string_view key, std::string_view header,
                      std::vector<std::string>* lines);

// Zero-fills text that held a plain line before it goes.
void CryptWipe(std::string* text);
