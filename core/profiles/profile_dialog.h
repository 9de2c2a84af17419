// The file-profile dialogs' opener until those dialogs are built: it reads the profile to open
// the page of its record format, so it lives here, above the session, and is put in as the
// session's stand-in by whoever installs the profiles layer.
#pragma once

#include <string_view>

struct Session;

// Runs FPRECFMF, FPRECFMR or FPRECFMV with DialogRun by the profile's record format; a name that
// is not plain runs nothing.
void FileProfileEditBeginBox(Session* s, std::string_view profileName);
// Makes FileProfileEditBeginBox the session's stand-in for FileProfileEditBegin.
void FileProfileDialogInstall(Session* s);
