#include "core/session/dialogs.h"

#include <cctype>

#include "core/profiles/profile.h"
#include "core/session/session.h"
#include "platform/ui/ui.h"

void DialogCallsSet(Session* s, const DialogCalls* calls) {
    s->dialogs.calls = calls ? *calls : DialogCalls{};
}

int DialogRun(Session* s, std::string_view name) {
    auto f = s->dialogs.calls.run;
    return f ? f(s, name) : DialogRunBox(s, name);
}

void HelpEditShow(Session* s) {
    auto f = s->dialogs.calls.helpEditShow;
    f ? f(s) : HelpEditShowBox(s);
}

void FileProfileEditBegin(Session* s, std::string_view profileName) {
    auto f = s->dialogs.calls.fileProfileEditBegin;
    f ? f(s, profileName) : FileProfileEditBeginBox(s, profileName);
}

void FileBrowse(Session* s, std::string* out, std::string_view startFolder,
                std::string_view proposed) {
    auto f = s->dialogs.calls.fileBrowse;
    f ? f(s, out, startFolder, proposed) : FileBrowseBox(s, out, startFolder, proposed);
}

void LocateDialogShow(Session* s) {
    if (auto f = s->dialogs.calls.locateShow) f(s);
}

int DialogRunBox(Session*, std::string_view name) {
    std::string text = "DIALOG ";
    for (char c : name) text += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    int a = UiMessageBox(text, "VEK Dialog", UI_BOX_OKCANCEL, UI_ANSWER_CANCEL);
    return a == UI_ANSWER_OK ? DLG_OK : DLG_CANCEL;
}

void HelpEditShowBox(Session* s) { DialogRun(s, "HELPEDIT"); }

void FileProfileEditBeginBox(Session* s, std::string_view profileName) {
    if (!FileProfileNameIsPlain(profileName)) return;
    FileProfile* p = FileProfileRead(s, profileName);
    char recfm = FileProfileGetRecfm(p);
    FileProfileFree(p);
    DialogRun(s, recfm == 'F' ? "FPRECFMF" : recfm == 'R' ? "FPRECFMR" : "FPRECFMV");
}

void FileBrowseBox(Session* s, std::string* out, std::string_view startFolder,
                   std::string_view proposed) {
    out->clear();
    if (DialogRun(s, "COD") != DLG_OK || proposed.empty()) return;
    out->assign(startFolder);
    if (!out->empty() && out->back() != '/') *out += '/';
    *out += proposed;
}
