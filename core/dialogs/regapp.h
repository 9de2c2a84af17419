// The registration dialogs, shared by both editions: REGAPP lists the registered applications
// (the name padded to the longest, three blanks, the description), REGAPPEDIT edits one; REGEXT
// and REGEXTEDIT do the same for the registered extensions. Every step reads its list afresh
// from OptionsRegApp.txt / OptionsRegExt.txt, and every change is written at once.
#pragma once

#include <string>
#include <string_view>

struct Session;

// Fill RegApp.List.* and RegApp.FieldHeader (RegExt.*) and show "RegApp" ("RegExt"); nothing
// when the list cannot be read. The windowed edition's OK runs RegAppApply (RegExtApply).
void RegAppShow(Session* s);
void RegExtShow(Session* s);
// The windowed edition's list verbs (the popup reply, else the button): Delete, Edit, MoveToTop,
// New and, for applications, Open, on the selected row.
void RegAppApply(Session* s);
void RegExtApply(Session* s);
// Show "RegAppEdit" ("RegExtEdit") with the fields as the list's E or N left them.
void RegAppEditShow(Session* s);
void RegExtEditShow(Session* s);
// OK on the edit dialog: the name (extension and application) upper-cased, a field longer than
// the entry holds refused with a message and the dialog shown again; otherwise the entry edited
// (or the one of that name) replaced in place, or a new one appended, the file written and the
// dialog closed. The windowed edition's Browse button instead lets the user choose the program.
void RegAppEditApply(Session* s);
void RegExtEditApply(Session* s);

// Makes the four dialogs' openers those of DIALOG REGAPP, REGAPPEDIT, REGEXT and REGEXTEDIT
// (the windowed edition; the panel has its own table).
void RegDialogsInstall(Session* s);

// The name of a list row: its text up to the first blank.
std::string RegRowName(std::string_view row);
// The list operations on the entry of that name (exact); the file is written after a change.
// Delete and MoveToTop give false when no entry has the name.
bool RegAppDelete(Session* s, std::string_view name);
bool RegExtDelete(Session* s, std::string_view name);
bool RegAppMoveToTop(Session* s, std::string_view name);
bool RegExtMoveToTop(Session* s, std::string_view name);
// E: the named entry becomes the one edited, its fields go into the edit dialog, which runs at
// once; nothing when no entry has the name. N: a new entry, the fields emptied (Interpret
// "FALSE"), the edit dialog run at once.
void RegAppEdit(Session* s, std::string_view name);
void RegExtEdit(Session* s, std::string_view name);
void RegAppNew(Session* s);
void RegExtNew(Session* s);
// Opens ZREGAPPFILESPEC, as one argument, with the named application, empties ZREGAPPFILESPEC
// and closes the list.
void RegAppOpen(Session* s, std::string_view name);
