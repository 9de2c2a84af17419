// The file converters of the Tolmar edition's conversion dialogs: a converted copy of a whole
// file, never loaded into an edit task: another record terminator (CR/LF and LF), variable-length
// lines to fixed-length records and back, fixed-length records of another length, and another
// character set (ASCII-ISO8859, ASCII-IBMPC, EBCDIC). Each reports its result under DLGCNVRT; the
// new file takes its name only once it is complete, so a failure leaves no partial file and an
// existing file of that name whole, and the old file is never changed.
#pragma once

#include <string>
#include <string_view>

struct Session;
struct FileBytesOut;

// Character-set codes between the CONVERT5 completion and FileConvertCharset.
enum ConvertCharsetCode { kConvertIso8859 = 0, kConvertIbmpc = 1, kConvertEbcdic = 2 };

// The longest record length a conversion takes.
inline constexpr long kFileConvertLreclMax = 128096;

// The terminator bytes of a dialog value: CR LF for "CR/LF", LF for any other.
std::string ConvertTerminatorBytes(std::string_view value);
// The code of a dialog value ("ASCII-IBMPC", "EBCDIC"; any other is ASCII-ISO8859) and back.
int ConvertCharsetCodeOf(std::string_view value);
const char* ConvertCharsetName(int code);
// A record length as typed: its value, or 0 (after DLGCNVRT180 naming what is wrong) when it is
// not a whole number from 1 to kFileConvertLreclMax.
long ConvertLengthParse(Session* s, std::string_view text);

// CONVERT1: oldTerminator and newTerminator are "\r\n" or "\n". 0 converted, -1 after the message.
int FileConvertTerminator(Session* s, std::string_view oldFile, std::string_view newFile,
                          std::string_view oldTerminator, std::string_view newTerminator);
// CONVERT2: lines (LF, or CR LF, or none at the end) to records of exactly length bytes.
int FileConvertVtoF(Session* s, std::string_view oldFile, std::string_view newFile, long length);
// CONVERT3: records of length bytes to lines ended by CR LF, their trailing blanks dropped.
int FileConvertFtoV(Session* s, std::string_view oldFile, std::string_view newFile, long length);
// CONVERT4: records of oldLength bytes to records of newLength (cut, or padded with blanks).
int FileConvertReclen(Session* s, std::string_view oldFile, std::string_view newFile,
                      long oldLength, long newLength);
// CONVERT5: every byte through the table of the pair of ConvertCharsetCode values.
int FileConvertCharset(Session* s, std::string_view oldFile, std::string_view newFile, int oldCode,
                       int newCode);

// Writes length bytes of record and then the terminator (which may be empty). False when a
// write of the new file has failed.
bool ConvertRecordWrite(std::string_view record, std::string_view terminator, FileBytesOut* out,
                        size_t length);
