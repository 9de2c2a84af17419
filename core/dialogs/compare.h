// The file compare dialog COMPARE, shared by both editions: the eleven Compare.* fields kept in
// the ZCOMP.* options, the checks of the two files and the column range, the compare itself
// (core/files/filecompare) and its result: a Quick compare closes the dialog, any other mode
// opens the report VEKcompare.txt in browse mode over it. Also where a file chooser starts for a
// file name.
#pragma once

#include <string>
#include <string_view>

struct Session;

// Copies the eleven options into the dialog's fields; an empty mode shows as modeWhenEmpty.
void CompareFieldsLoad(Session* s, std::string_view modeWhenEmpty);
// Copies the fields into the options; a Quick compare ignores neither white space, empty lines
// nor case.
void CompareFieldsStore(Session* s);
// The checks of the stored options (DLGCMPF5 to DLGCMPF30), then the compare. 0 compared, -1
// refused before comparing, 1 when the compare failed; each after its message.
int CompareChecksAndRun(Session* s);
// After a compare: Quick closes the dialog; any other mode opens the report in browse mode over
// it (DLGCMPF35 and the dialog again when there is none).
void CompareResultShow(Session* s);

// The Lumira edition's opener and apply step: the fields loaded as they are and "compare" shown;
// the buttons "Old  ...  Old" and "New  ...  New" (Compare.BtnPushed) choose a file into the
// option and show the dialog again, any other stores, checks, compares and shows the result.
void CompareShow(Session* s);
void CompareApply(Session* s);

// Where a file chooser starts for a file name: its folder and a filter of its
// extension ("*.*" without one); the root folder for an empty name or one without '/'.
void BrowseDefaults(Session* s, std::string* folder, std::string* filter, std::string_view named);
