// The general-options and paths dialogs, shared by both editions. GENOPTIONS (the Tolmar
// edition's GENOPT, eight fields) edits the options of OptionsGeneral.txt and writes the file;
// PATHS edits the folder lists searched for dialogs, macros, templates (and, on a character
// screen, menus), each list tested folder by folder.
#pragma once

#include <string_view>

struct Session;

// Copies the options into the dialog's fields and shows it ("genopt" / "genoptions").
void GenOptionsShow(Session* s);
// Its completion: the fields into the options, OptionsGeneral.txt written (the writer reports a
// failure; the options stay in force), the dialog closed.
void GenOptionsApply(Session* s);

// Copies ZPATH.DIALOGS, .MACROS, (.MENUS,) .TEMPLATES into Paths.* and shows "paths".
void PathsShow(Session* s);
// Stores each list that PathListCheck accepts (persistent); when one was refused the dialog is
// shown again (the accepted lists stay changed), else it closes.
void PathsApply(Session* s);
// True when every folder of the ';'-separated list exists (a ';' at the very end and an empty
// list are fine); else false after DLGPATHS5 naming the first that does not.
bool PathListCheck(Session* s, std::string_view list);
