#include "core/session/dialogs.h"

#include "core/session/command.h"
#include "core/session/frame.h"
#include "core/session/frontend.h"
#include "core/session/session.h"
#include "core/session/stand_ins.h"

namespace {

// The front end's opener where it installed one, else the stand-in.
template <typename Fn>
Fn Opener(Fn DialogCalls::*which, Session* s) {
    // Chosen entry by entry at each call, so a front end may fill only part of its table. The
    // result is still null when both tables lack the entry, so callers test it.
    Fn f = s->dialogs.calls.*which;
    return f ? f : s->dialogs.standIns.*which;
}

}  // namespace

// fileProfileEditBegin and fileBrowseTitled stay null here; their callers then do nothing and use
// the untitled dialog, respectively.
DialogCalls DialogStandIns() {
    DialogCalls c;
    c.run = DialogRunBox;
    c.helpEditShow = HelpEditShowBox;
    c.fileBrowse = FileBrowseBox;
    c.locateShow = LocateShowUnavailable;
    c.show = DialogShowBox;
    c.close = DisplayFramePop;
    c.drop = DisplayFrameDrop;
    c.helpFlistShow = HelpFlistShowBox;
    c.attributesShow = AttributesShowBox;
    c.flistOpenApply = FlistOpenByOpenVars;
    c.quickListOpen = QuickListRunByName;
    c.folderBrowse = FolderBrowseChooser;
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

void FileBrowseTitled(Session* s, std::string* out, std::string_view title,
                      std::string_view startFolder, std::string_view proposed) {
    // The fallback goes through FileBrowse, so a front end that set only fileBrowse still gets the
    // request, without the title.
    if (auto f = Opener(&DialogCalls::fileBrowseTitled, s))
        f(s, out, title, startFolder, proposed);
    else
        FileBrowse(s, out, startFolder, proposed);
}

void DialogOpenerSet(Session* s, std::string_view name, DialogOpenFn fn) {
    auto& list = s->dialogs.openers;
    // Removing the old entry first keeps one opener per name; a null fn ends here, with the name
    // unregistered.
    std::erase_if(list, [&](const auto& entry) { return entry.first == name; });
    if (fn) list.emplace_back(std::string(name), fn);
}

void DialogOpen(Session* s, std::string_view name) {
    for (const auto& [opener, fn] : s->dialogs.openers)
        if (opener == name) {
            // The loop is left right after the call, so an opener may itself change the list.
            fn(s);
            return;
        }
    DialogRun(s, name);
}

int DialogShow(Session* s, std::string_view definition) {
    auto f = Opener(&DialogCalls::show, s);
    return f ? f(s, definition) : -1;
}

void DialogClose(Session* s) {
    if (auto f = Opener(&DialogCalls::close, s)) f(s);
}

void DialogDrop(Session* s) {
    if (auto f = Opener(&DialogCalls::drop, s)) f(s);
}

// Runs the command before returning, along with whatever is queued by then; DialogPostAgain leaves
// it to the main window instead.
void DialogShowAgain(Session* s, std::string_view name) {
    DialogDrop(s);
    std::string command = "DIALOG ";
    command.append(name);
    PrimaryCommandRun(s, command);
}

void DialogRunApplying(Session* s, std::string_view definition, void (*apply)(Session*)) {
    const int result = DialogRun(s, definition);
    // On OK nothing here closes the dialog, so that is up to apply; DLG_RETURN, DLG_CANCEL and
    // DLG_ERROR all end in DialogClose.
    if (result == DLG_OK)
        apply(s);
    else if (result == DLG_HELP)
        MainWindowPostCommand(s, "HELP");
    else
        DialogClose(s);
}

void DialogPostAgain(Session* s, std::string_view name) {
    DialogDrop(s);
    MainWindowPostCommand(s, "DIALOG " + std::string(name));
}

void HelpFlistShow(Session* s) {
    if (auto f = Opener(&DialogCalls::helpFlistShow, s)) f(s);
}

void AttributesShow(Session* s) {
    if (auto f = Opener(&DialogCalls::attributesShow, s)) f(s);
}

void FlistOpenVEKApply(Session* s) {
    if (auto f = Opener(&DialogCalls::flistOpenApply, s)) f(s);
}

void QuickListOpen(Session* s) {
    if (auto f = Opener(&DialogCalls::quickListOpen, s)) f(s);
}

void FolderBrowse(Session* s, std::string* out) {
    // Cleared before the call, so the caller reads an empty folder when no opener exists.
    out->clear();
    if (auto f = Opener(&DialogCalls::folderBrowse, s)) f(s, out);
}
