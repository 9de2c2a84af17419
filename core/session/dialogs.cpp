#include "core/session/dialogs.h"

#include "core/session/session.h"
#include "core/session/stand_ins.h"

namespace {

// The front end's opener where it installed one, else the stand-in.
template <typename Fn>
Fn Opener(Fn DialogCalls::*which, Session* s) {
    Fn f = s->dialogs.calls.*which;
    return f ? f : s->dialogs.standIns.*which;
}

}  // namespace

DialogCalls DialogStandIns() {
    DialogCalls c;
    c.run = DialogRunBox;
    c.helpEditShow = HelpEditShowBox;
    c.fileBrowse = FileBrowseBox;
    c.locateShow = LocateShowUnavailable;
    c.helpFlistShow = HelpFlistShowBox;
    c.attributesShow = AttributesShowBox;
    return c;
}

void DialogCallsSet(Session* s, const DialogCalls* calls) {
    s->dialogs.calls = calls ? *calls : DialogCalls{};
}

int DialogRun(Session* s, std::string_view name) {
    auto f = Opener(&DialogCalls::run, s);
    return f ? f(s, name) : DLG_CANCEL;
}

void HelpEditShow(Session* s) {
    if (auto f = Opener(&DialogCalls::helpEditShow, s)) f(s);
}

void FileProfileEditBegin(Session* s, std::string_view profileName) {
    if (auto f = Opener(&DialogCalls::fileProfileEditBegin, s)) f(s, profileName);
}

void FileBrowse(Session* s, std::string* out, std::string_view startFolder,
                std::string_view proposed) {
    if (auto f = Opener(&DialogCalls::fileBrowse, s))
        f(s, out, startFolder, proposed);
    else
        out->clear();
}

void LocateDialogShow(Session* s) {
    if (auto f = Opener(&DialogCalls::locateShow, s)) f(s);
}

void HelpFlistShow(Session* s) {
    if (auto f = Opener(&DialogCalls::helpFlistShow, s)) f(s);
}

void AttributesShow(Session* s) {
    if (auto f = Opener(&DialogCalls::attributesShow, s)) f(s);
}
