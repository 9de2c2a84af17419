#include "core/dialogs/recoveroptions.h"

#include <string>
#include <vector>

#include "core/session/cmdtables.h"
#include "core/session/command.h"
#include "core/session/dialogs.h"
#include "core/session/frame.h"
#include "core/session/msg.h"
#include "core/session/ossvc.h"
#include "core/session/session.h"
#include "core/session/userprofile.h"
#include "core/session/var.h"
#include "platform/os/files.h"

namespace {

// The dialog again, with what was typed: its frame dropped, the dialog shown anew.
void Again(Session* s) {
    DialogDrop(s);
    RecoverOptionsShow(s);
}

// Copies the regular files directly inside folder into the user's settings folder; a symbolic
// link or sub-folder is left where it is. Each failure is reported by the copy.
void CopyFiles(Session* s, const std::string& folder, const std::string& settings) {
    std::vector<std::string> names;
    if (OsDirNames(folder, true, &names) != 0) return;
    for (const std::string& name : names) {
        const std::string from = OsPathJoin(folder, name);
        OsFileInfo info;
        if (OsFileInfoGet(from, false, &info) != 0 || info.type != OS_TYPE_FILE) continue;
        const std::string to = OsPathJoin(settings, name);
        // Recovering from the settings folder itself: the file is already where it belongs.
        if (OsExists(to) && OsSameFile(from, to)) continue;
        OS_file_copy(s, from, to, "ALWAYS");
    }
}

}  // namespace

void RecoverOptionsShow(Session* s) {
    const std::string edition = VarGet(s, "ZVEKEDITION");
    // Examples of where options are kept: an install folder's, a user's read/write root, a
    // shared read/write root.
    VarSet(s, "RecoverOptions.SamplePath1", "/usr/share/vek/" + edition + "/User");
    VarSet(s, "RecoverOptions.SamplePath2",
           "~/.local/share/vek/" + edition + "/System/" + s->userName);
    VarSet(s, "RecoverOptions.SamplePath3", "/var/lib/vek/" + edition + "/System/" + s->userName);
    VarSet(s, "RecoverOptions.BtnPushed", "");
    if (SessionIsTolmar(s)) {
        DialogShow(s, "RecoverOptions");
        return;
    }
    DialogRunApplying(s, "RecoverOptions", RecoverOptionsApply);
}

bool RecoverOptionsRestore(Session* s) {
    if (VarGet(s, "RecoverOptions.BtnPushed") == "...") {
        std::string folder;
        FolderBrowse(s, &folder);
        if (!folder.empty()) VarSet(s, "RecoverOptions.Path", folder);
        Again(s);
        return false;
    }
    const std::string typed = VarGet(s, "RecoverOptions.Path");
    std::string folder = typed;
    PathTextNormalize(&folder);
    if (folder.empty()) {
        ShowMsgText(s, "", "Recovery path required.");
        Again(s);
        return false;
    }
    if (!OS_is_dir(s, folder)) {
        ShowMsg(s, "", "'%s' is not a valid path", typed.c_str());
        Again(s);
        return false;
    }
    const std::string settings = UserFolderPath(s, "System");
    CopyFiles(s, folder, settings);
    const std::string profile = settings + "/" + kProfileName;
    if (OS_file_exists(s, profile)) OS_file_delete(s, profile);
    ShowMsgText(s, "",
                "VEK will terminate now.\n\nWhen you restart VEK, you will pick up the recovered "
                "OPTIONS.");
    // What the exit would write (the profile, the histories, the window place) belongs to the
    // options just replaced.
    s->optionsRecovered = true;
    DialogDrop(s);
    return true;
}

void RecoverOptionsApply(Session* s) {
    if (RecoverOptionsRestore(s)) PrimaryCommandRun(s, "END");
}
