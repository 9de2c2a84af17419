#include "core/profiles/profile_dialog.h"

#include "core/profiles/profile.h"
#include "core/session/dialogs.h"
#include "core/session/session.h"

void FileProfileEditBeginBox(Session* s, std::string_view profileName) {
    if (!FileProfileNameIsPlain(profileName)) return;
    FileProfile* p = FileProfileRead(s, profileName);
    char recfm = FileProfileGetRecfm(p);
    FileProfileFree(p);
    // Any format other than F or R opens FPRECFMV.
    DialogRun(s, recfm == 'F' ? "FPRECFMF" : recfm == 'R' ? "FPRECFMR" : "FPRECFMV");
}

void FileProfileDialogInstall(Session* s) {
    s->dialogs.standIns.fileProfileEditBegin = FileProfileEditBeginBox;
}
