// The colorization forms both editions share: the definition being edited (a <TYPE>.clr of
// ZPATH.COLORIZATION) and the word set whose words are listed, the word colorization form
// (CLRWORD: delimiters, comments, literal, integer and word-set colours) and the column-field form
// (CLRFIELD: eight rows of colour, columns and name). A colour pair is the text "fg,bg" of two
// palette indexes 0..15; "0,2" (or nothing) means no colour. Both forms check everything they
// were given before the definition changes: a refused form keeps what the user typed and leaves
// the definition and its file as they were; an accepted one writes the file and shows the form
// again from the definition.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct Session;
struct ColorizationDef;

// The definition being edited, or null. Set takes the definition (null forgets it) and selects
// word set 0.
ColorizationDef* ClrEditing(Session* s);
void ClrEditSet(Session* s, ColorizationDef* def);
// The word set (0..7) of the definition being edited whose words are listed.
int ClrEditWordSet(Session* s);
void ClrEditWordSetSelect(Session* s, int setIndex);

// The pair text of a colour: "fg,bg", or "0,2" when it is unset.
std::string ClrPairText(int fg, int bg);
// True for a pair text that means no colour: empty, blanks, or "0,2".
bool ClrPairTextUnset(std::string_view text);
// Two numbers separated by a comma, blanks allowed before each. A missing or out-of-range
// foreground gives DLGCLRIZ14, background DLGCLRIZ13, equal values DLGCLRIZ60 (the label names the
// pair); then -1 and nothing stored. Otherwise 0 with *fg and *bg set.
int ClrColorPairParse(Session* s, std::string_view label, int* fg, int* bg, std::string_view text);

// CLRWORD: ClrWord.* from the definition being edited, then the form "clrword"; nothing when no
// definition is being edited.
void ClrWordShow(Session* s);
// The form's values checked into a copy of the definition (every colour, then the comment rules,
// each failing rule reported); all accepted: the copy becomes the definition, its file is written
// and "DIALOG CLRWORD" runs again. Refused: the form again as typed.
void ClrWordApply(Session* s);
// CLRFIELD: ClrField.* (rows past the field count: "0,2", 1, 80, "Undefined"), then "clrfield";
// nothing when no definition is being edited.
void ClrFieldShow(Session* s);
// Every row checked before any is stored (the first refused row reported; the form again as
// typed); then the rows with a colour, in order, become the fields, the file is written and
// "DIALOG CLRFIELD" runs again.
void ClrFieldApply(Session* s);

// The colorization types of every folder of ZPATH.COLORIZATION, as the type lists show them:
// "<In: FOLDER/>" before each folder's types when there are several folders, then the .clr file
// names up to their first '.', upper-cased, less those of an earlier folder.
std::vector<std::string> ClrTypeListRows(Session* s);
// Deletes the type's file when it is in the first folder of ZPATH.COLORIZATION; a copy only in a
// later (shared or installed) folder stays. 0, or -1 after DLGCLRIZ5 with the path; 0 silently
// when no folder holds the type.
int ClrTypeDelete(Session* s, std::string_view type);
