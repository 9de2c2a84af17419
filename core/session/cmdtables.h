// The primary-command tables of both editions and verb lookup. Command numbers are unique across
// an edition's tables (rows that are the same command share one); each dispatcher switches on them.
// Lumira: general 1-53, edit 54-126, file list 127-161. Tolmar: dialog 1-7, edit 8-77,
// file list 78-113, general 114-205.
#pragma once

#include <cstdint>
#include <string_view>

struct Session;

struct PrimaryCommandEntry {
    const char* verb;  // upper case; "" ends the table
    int32_t number;
    int32_t quickRef;  // nonzero: listed in the quick reference of its table
};

enum CommandTableKind { CMDTABLE_GENERAL, CMDTABLE_EDIT, CMDTABLE_FILELIST, CMDTABLE_DIALOG };

// The Lumira edition's tables.
extern const PrimaryCommandEntry GeneralCommandTable[];
extern const PrimaryCommandEntry EditCommandTable[];
extern const PrimaryCommandEntry FileListCommandTable[];
// The Tolmar edition's tables.
extern const PrimaryCommandEntry DialogCommandTable[];
extern const PrimaryCommandEntry PanelEditCommandTable[];
extern const PrimaryCommandEntry PanelFileListCommandTable[];
extern const PrimaryCommandEntry PanelGeneralCommandTable[];

// True for the Tolmar edition (Session::edition "Tolmar", any case); else the Lumira tables apply.
bool SessionIsTolmar(const Session* s);
// The table of that kind in the session's edition; null for the dialog table of the Lumira edition.
const PrimaryCommandEntry* CommandTableGet(const Session* s, CommandTableKind kind);
// Rows before the end row.
int CommandTableRows(const PrimaryCommandEntry* table);
// Position of the first row whose verb equals verb exactly (case-sensitive), or -1; a verb of
// more than 31 characters is -1.
int PrimaryCommandFind(const PrimaryCommandEntry* table, std::string_view verb);
// The number of verb in that table of the session's edition, or -1.
int PrimaryCommandNumber(const Session* s, CommandTableKind kind, std::string_view verb);
// 1 when word is a verb of the general, edit or file-list table of the session's edition, else 0.
int IsPrimaryCommand(const Session* s, std::string_view word);
