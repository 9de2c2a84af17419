// The file list's own dialogs: FILTERS (the twelve mask and annotation pairs of
// OptionsFilters.txt), FLISTHISTORYPATH and FLISTHISTORYEXT (the path and type histories, S
// choosing one for a new list) and FLISTOPTIONS (the file-list options with the profile and
// macro overrides) and MULTOPEN (one file list over up to eight folders).
#pragma once

#include <string_view>

struct Session;

// FILTERS: the pairs into the fields. Enter: the rows with a mask stored from pair 1 on ('/' in
// an annotation as a blank), the rest emptied, OptionsFilters.txt written, the panel ended.
void PanelFiltersShow(Session* s);
void PanelFiltersApply(Session* s);
// The history lists; with no history, a message and no panel.
void PanelFlistHistoryPathShow(Session* s);
void PanelFlistHistoryExtShow(Session* s);
// The first line command decides: S ends the list and opens a file list on the row's folder (or
// with its mask); another letter "Unknown line command.", then "Double click on desired entry.".
void PanelFlistHistoryPathApply(Session* s);
void PanelFlistHistoryExtApply(Session* s);

// FLISTOPTIONS: the overrides copied into their fields, the panel shown. Enter: a DirMask that is
// empty or has no wildcard is refused and the old one kept; an override naming no file profile is
// refused and ZPROFILE kept; the options are written and the panel ends, and a file list under it
// is built again with them.
void PanelFlistOptionsShow(Session* s);
void PanelFlistOptionsApply(Session* s);

// MULTOPEN: the folders are the variables themselves. Enter: gaps closed, each folder checked
// ("Invalid path:\n\n<path>"), the ticked ones become ZMULT.PATH.<n> and one list is opened over
// them (narrowed by ZMULTOPEN.FIND.1 when set); a failure shows the panel again.
void PanelMultOpenShow(Session* s);
void PanelMultOpenApply(Session* s);
// CODMLISTPATH n: the folder chooser for MULTOPEN's folder n (1 to 8), what was typed kept; a
// chosen folder fills the field, the panel is drawn again. Away from MULTOPEN nothing happens.
void PanelMultOpenBrowse(Session* s, std::string_view number);
