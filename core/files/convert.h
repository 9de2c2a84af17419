// CONVERT: a converted copy of a file, written only once complete: other record terminators,
// EBCDIC to or from ISO 8859-1 or code page 437, fixed-length records of another length,
// variable-length lines to fixed-length records and back. Each mode first runs its dialog
// (CONVERT1 to CONVERT4) for the names and lengths, kept in the ZCONVERT.* variables.
#pragma once

#include <string>
#include <string_view>

struct Session;

// The longest record a conversion takes (the largest memory block).
inline constexpr long kConvertLreclMax = 128096;

// The general command CONVERT <mode>.
int ConvertCommand(Session* s, std::string_view operands);
// DIALOG CONVERT1 .. CONVERT4: CONVERT again with the mode of the last one (nothing without).
bool ConvertDialogName(std::string_view name);
int ConvertDialogCommand(Session* s);

// Runs the mode's dialog, then its conversion with the variables. 0 when converted (or nothing
// was to do), nonzero when the dialog was left or the conversion failed; an unknown mode does
// nothing.
int ConvertFile(Session* s, std::string_view mode);
// Runs the dialog and checks the names (FILESERV160 to FILESERV175, the overwrite question).
// 0 to go on, -1 to stop.
int ConvertDialogRun(Session* s, std::string_view mode, std::string_view dialog,
                     std::string_view title);

// The conversions; each reports its own result. 0 converted, -1 failed (nothing replaced the
// new file, except FILESERV180: its unchanged copy is the new file).
// from and to are "\r\n", "\n" or "\r".
int ConvertTerminators(Session* s, const std::string& oldPath, const std::string& newPath,
                       std::string_view from, std::string_view to);
// mode: CS_EBC_TO_IBMPC, CS_EBC_TO_ISO8859, CS_IBMPC_TO_EBCDIC or CS_ISO8859_TO_EBCDIC.
int ConvertCharset(Session* s, const std::string& oldPath, const std::string& newPath,
                   std::string_view mode);
// oldEbcdic: the pad byte is the EBCDIC blank. Lengths outside 1..kConvertLreclMax are refused
// (FILESERV330).
int ConvertFixedLength(Session* s, const std::string& oldPath, bool oldEbcdic,
                       const std::string& newPath, long oldLength, long newLength);
int ConvertVToF(Session* s, const std::string& oldPath, bool oldEbcdic, const std::string& newPath,
                long newLength);
int ConvertFToV(Session* s, const std::string& oldPath, bool oldEbcdic, long oldLength,
                const std::string& newPath);
