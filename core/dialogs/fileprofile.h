// The file-profile editor both editions share: the profile list of every folder of
// ZPATH.FILEPROFILES (an earlier folder hides a later one's profile of the same name), a new
// profile made from a type name and a record format, the profile being edited, and its "File
// Profile Options" rows: built from the profile, stored back row by row, and checked across
// fields (numbering, tab stops, bounds) before the profile is written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/profiles/pathobj.h"

struct Session;
struct FileProfile;
struct PropSheet;

// True when other is a listing other than listing and holds a file named entry (without case).
bool ObjectFolderLookup(const std::vector<std::string>* listing,
                        const std::vector<std::string>* other, std::string_view entry);

// The profiles of one folder of ZPATH.FILEPROFILES: the folder (ending in '/') and its rows, the
// file names up to their first '.', upper-cased, sorted, less those of earlier folders.
using FileProfileFolder = PObjFolderRows;
std::vector<FileProfileFolder> FileProfileListRows(Session* s);
// The same for the files ending in ext (".cs", without regard to case) of each folder of the
// list in variable listVar.
std::vector<FileProfileFolder> ObjectFolderRows(Session* s, std::string_view listVar,
                                                std::string_view ext);

// The profile being edited, or null; forgetting it frees it.
FileProfile* FileProfileEditing(Session* s);
void FileProfileEditForget(Session* s);
// Reads the profile of that name and makes it the one being edited (a name that is not plain is
// ignored); then runs "DIALOG FPRECFM<F|R|V>" at once, which shows its sheet.
void FileProfileEditRun(Session* s, std::string_view name);

// The new-profile step over FPNew.Type and FPNew.Recfm: the name checked (DLGFILEPROF40, 28, 30:
// then "DIALOG FPNEW" is run again), read (or the defaults), given the record format's presets,
// written to the first profile folder and edited. 0 when written, else -1.
int FileProfileNewApply(Session* s);

// Adds the rows of the record format (F 22, R 26, V 32) to the sheet; -1 when one was refused.
int FileProfileSheetFill(Session* s, PropSheet* sheet, const FileProfile* p, char recfm);
// Stores one row "Name=value" into the profile. -1 when the text has no "=", names no row or its
// value does not fit (after a message); a hex value that fails FileProfileHexCheck or a value
// that is no choice leaves the field and gives 0.
int FileProfileFieldStore(Session* s, FileProfile* p, std::string_view row);
// An even number of hex digits: true; else false after DLGFILEPROF77/78 (Tolmar) or 82/83.
bool FileProfileHexCheck(Session* s, std::string_view text);
// The numbering rules and the offset and bounds they give; 0, or 1 after a message (the
// numbering then NONE).
int FileProfileNumberingCheck(Session* s, FileProfile* p);
// The cross-field rules on the whole profile; true when none failed (messages shown either way).
bool FileProfileCrossCheck(Session* s, FileProfile* p, bool numberingChanged);

// One changed row of the sheet, applied to the profile being edited at once: refused
// (DLGFILEPROF45) while a task uses the profile; stored into a copy, checked, and written when no
// rule failed, else the profile stays as it was in memory and on disk. 0 when written, else -1.
int FileProfileFieldSet(Session* s, std::string_view row);
