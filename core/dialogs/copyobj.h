// Copying and renaming one named object file (a file profile, print style, user command, named
// list, colorization definition or colour scheme) from the list dialog of its kind: the title the
// list sets names the kind, which gives the file's extension and the ZPATH.* list it is found
// along. Names are lower-cased; nothing is ever overwritten.
#pragma once

#include <string_view>

struct Session;

// The fields COPYOBJ or RENAMEOBJ (dialog) starts from: the title naming the kind, the object's
// name, no new name.
void ObjectDialogFields(Session* s, std::string_view dialog, std::string_view title,
                        std::string_view from);
// Those fields set, then the dialog run.
void ObjectDialogRun(Session* s, std::string_view dialog, std::string_view title,
                     std::string_view from);

// COPYOBJ's apply step over ZCOPYOBJ.TITLE, CopyObj.From and CopyObj.To: a new name of other
// characters than letters, digits and '-' (or none) is refused (DLGCOPYOBJ5) and the dialog shown
// again; else the source found along the kind's folders is copied into their first folder
// (DLGCOPYOBJ10, 15, 20 on failure) and the dialog closed.
void CopyObjApply(Session* s);
// RENAMEOBJ's apply step over ZRENAMEOBJ.TITLE, RenameObj.From and RenameObj.To: the same name
// rule (DLGRENOBJ5); the first file found is renamed in its own folder (DLGRENOBJ10, 15, 20).
void RenameObjApply(Session* s);
