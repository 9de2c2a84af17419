// Options files: the lookup (the user's System folder, then System/AllUsers, then the install
// folder's Profiles), safe rewrites of the user's own copy, restore defaults, and the readers and
// writers of every file that holds a list or a key map. The four keyword files are in optkeys.h.
// Readers report bad lines and go on; writers report their own failure once.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/session/aliaslist.h"
#include "core/session/optstate.h"

struct Session;

// --- Lookup, reading and writing ------------------------------------------------------------

struct OptionsFileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using OptionsFilePtr = std::unique_ptr<std::FILE, OptionsFileCloser>;

// True in the Tolmar edition, whose files and message IDs differ in places.
bool OptionsIsTolmar(Session* s);
// "<user's System folder>/<name>": the only copy the program ever writes or deletes.
std::string OptionsUserFilePath(Session* s, std::string_view name);
// The first of the three folders that holds a readable file of that name; "" when none does.
std::string OptionsFilePath(Session* s, std::string_view name);
// Mode "r": the first of the three copies that opens. Mode "a": the user's own copy, created when
// missing. Any other mode gives null (files are rewritten whole with OptionsFileWrite). Silent.
OptionsFilePtr OptionsFileOpen(Session* s, std::string_view name, const char* mode);
struct OptionsLine {
    int number;        // 1-based line number in the file, for messages
    std::string text;  // without its line end
};

// The lines of the file found by OptionsFilePath (line ends LF or CR LF). A line longer than
// maxLine is left out after a message (OPTIONS96); a file holding NUL bytes is not read
// (OPTIONS93). 1 found and read, 0 in no folder (silent), -1 found but unreadable (reported). path
// gets the file's path.
int OptionsFileLines(Session* s, std::string_view name, size_t maxLine,
                     std::vector<OptionsLine>* lines, std::string* path);
// The same for a file at a known path; 1 read, -1 unreadable (reported).
int OptionsFileLinesAt(Session* s, const std::string& path, size_t maxLine,
                       std::vector<OptionsLine>* lines);
// "KEYWORD value": the keyword is the text up to the first blank; the value is the rest after
// the blanks that follow it.
void OptionsSplitLine(std::string_view line, std::string_view* keyword, std::string_view* value);
// Reports a refused line: "Line %d of option file '%s': <why>; the line was ignored." (OPTIONS97).
void OptionsLineRefused(Session* s, const std::string& path, int number, std::string_view why);
// True (after OptionsLineRefused) when value is longer than limit characters.
bool OptionsFieldTooLong(Session* s, const std::string& path, int number, std::string_view field,
                         std::string_view value, size_t limit);
// Replaces the user's own copy with text (temporary file, flush, rename). 0, or -1 after
// "Unable to write option file '%s'" under msgId; the old file is then left whole.
int OptionsFileWrite(Session* s, std::string_view name, std::string_view text,
                     std::string_view msgId);
// The same into an explicit path (the registered applications and extensions).
int OptionsFileWritePath(Session* s, const std::string& path, std::string_view name,
                         std::string_view text, std::string_view msgId);

// The readers in start-up order, run after the profile and the ZPATH lists: command and profile
// aliases, display codes, editor, file list, filters, general, messages, path associations, PF,
// CTRL and ALT keys. (The display colours are read later, after the palette defaults.)
void OptionsReadAtStart(Session* s, SList* commandAliases, SList* profileAliases);

// --- Restore defaults ------------------------------------------------------------------------

// Deletes the user's copy of one file and reports the outcome (or that there was none).
void OptionsRestoreDefaults(Session* s, std::string_view fileName, std::string_view label);
void OptionsAliasCmdsRestore(Session* s);
void OptionsAliasProfsRestore(Session* s);
void OptionsBackupPathsRestore(Session* s);
void OptionsDisplayColorsRestore(Session* s);
void OptionsEditorRestore(Session* s);
void OptionsFileListRestore(Session* s);
void OptionsFiltersRestore(Session* s);
void OptionsGeneralRestore(Session* s);
void OptionsMessagesRestore(Session* s);
void OptionsPFKeysRestore(Session* s);
void OptionsAltKeysRestore(Session* s);
void OptionsCtrlKeysRestore(Session* s);
void OptionsRegAppRestore(Session* s);
void OptionsRegExtRestore(Session* s);
// Empties ZCOLOR.PALETTE.00..15, gives them their defaults and shows the palette dialog.
void OptionsPaletteRestore(Session* s);

// --- Aliases ---------------------------------------------------------------------------------

// Every line goes to AliasAdd; a refused line makes the file be written back without it. With no
// file in any folder the built-in aliases of the edition are added (and not written).
void OptionsAliasCmdsRead(Session* s, SList* list);
void OptionsAliasProfsRead(Session* s, SList* list);
void OptionsAliasCmdsWrite(Session* s, const SList* list);
void OptionsAliasProfsWrite(Session* s, const SList* list);

// --- Backup paths ----------------------------------------------------------------------------

// The backup-path list, read from its file the first time the file is found; never null.
std::vector<BackupPathEntry>* OptionsBackupPathsRead(Session* s);
void OptionsBackupPathsWrite(Session* s);

// --- Display codes, filters, messages, path associations ---------------------------------------

void OptionsDisplayCodesRead(Session* s);
void OptionsDisplayCodesWrite(Session* s);
// Lumira: ZFILTERS.<n>, one filter per line. Tolmar: ZFILTERS.FILETYPE.<n> and
// ZFILTERS.ANNOTATE.<n>, "<masks> <annotation>" per line.
void OptionsFiltersRead(Session* s);
void OptionsFiltersWrite(Session* s);
void OptionsMessagesRead(Session* s);
void OptionsMessagesWrite(Session* s);
void OptionsPathAssociateRead(Session* s);
void OptionsPathAssociateWrite(Session* s);

// --- Key maps --------------------------------------------------------------------------------

// A line sets the variable its first word names, when that is one of the file's own keys; any
// other line is ignored after a message (OPTIONS98). With no file the PF and CTRL readers set
// their built-in maps on the variables that are still empty; the ALT reader sets nothing.
void OptionsPFKeysRead(Session* s);
void OptionsCtrlKeysRead(Session* s);
void OptionsAltKeysRead(Session* s);
// Every mapping that is not empty, "<variable> <value>" per line.
void OptionsPFKeysWrite(Session* s);
void OptionsCtrlKeysWrite(Session* s);
void OptionsAltKeysWrite(Session* s);
// The Tolmar edition's Alt+Shift and Ctrl+Shift maps (ZALTSHIFT.<key>, the 47 keys of the Alt
// map; ZCTRLSHIFT.<letter>): the same line form, no built-in maps, only their own variables read
// (any other line refused with OPTIONS97); written under OPTIONS55 and OPTIONS50.
void OptionsAltShiftKeysRead(Session* s);
void OptionsCtrlShiftKeysRead(Session* s);
void OptionsAltShiftKeysWrite(Session* s);
void OptionsCtrlShiftKeysWrite(Session* s);

// --- Registered applications and extensions ----------------------------------------------------

// RegAppEntry and RegExtEntry: optstate.h.
// Both are found along ZPATH.FILEPROFILES and written into its first folder. The readers empty
// the list first; 0, or -1 after "Unable to read option file '%s'" when no folder holds the file.
int OptionsRegAppRead(Session* s, std::vector<RegAppEntry>* list);
int OptionsRegExtRead(Session* s, std::vector<RegExtEntry>* list);
void OptionsRegAppWrite(Session* s, const std::vector<RegAppEntry>& list);
void OptionsRegExtWrite(Session* s, const std::vector<RegExtEntry>& list);
