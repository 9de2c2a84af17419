// Dialog call points: the dialogs that the session core and the edit commands open (run a dialog
// by name, the edit-help chooser, the file-profile dialogs, the open-file dialog). Each session
// starts with stand-ins that put the dialog to the user interface as an OK/Cancel box, so the
// headless backend answers it from its scripted answers; the dialog controllers of a front end
// install the real openers (DialogCallsSet).
#pragma once

#include <string>
#include <string_view>

struct Session;

// What DialogRun gives back.
enum DialogResult { DLG_OK = 0, DLG_HELP = 1, DLG_RETURN = 2, DLG_CANCEL = 3, DLG_ERROR = 4 };

struct DialogCalls {
    // Runs the dialog <name>.dlg modally; a DialogResult.
    int (*run)(Session* s, std::string_view name) = nullptr;
    // DIALOG HELPEDIT: the edit-help topic chooser.
    void (*helpEditShow)(Session* s) = nullptr;
    // Opens the named file profile in the file-profile dialogs at its record-format page.
    void (*fileProfileEditBegin)(Session* s, std::string_view profileName) = nullptr;
    // The open-file dialog in startFolder proposing a name; *out is the chosen full path, or
    // empty when cancelled.
    void (*fileBrowse)(Session* s, std::string* out, std::string_view startFolder,
                       std::string_view proposed) = nullptr;
    // LOCATE without operands: the LOCATE dialog (it locates through LocateApply).
    void (*locateShow)(Session* s) = nullptr;
};

// The session's dialog call points (one member of Session).
struct DialogState {
    DialogCalls calls;
};

// Installs a front end's openers; a null entry (or a null table) keeps the stand-in.
void DialogCallsSet(Session* s, const DialogCalls* calls);

// The call points. None reports anything of its own beyond what the dialog shows.
int DialogRun(Session* s, std::string_view name);
void HelpEditShow(Session* s);
void FileProfileEditBegin(Session* s, std::string_view profileName);
void FileBrowse(Session* s, std::string* out, std::string_view startFolder,
                std::string_view proposed);
// Until a front end installs it, nothing is shown.
void LocateDialogShow(Session* s);

// The stand-ins. DialogRunBox asks "DIALOG <NAME>" in an OK/Cancel box titled "VEK Dialog"
// (default Cancel): OK is DLG_OK, anything else DLG_CANCEL. The openers run their dialog with
// DialogRun: HELPEDIT; FPRECFMF, FPRECFMR or FPRECFMV by the profile's record format (a name
// that is not plain runs nothing); the file dialog gives startFolder/proposed on OK.
int DialogRunBox(Session* s, std::string_view name);
void HelpEditShowBox(Session* s);
void FileProfileEditBeginBox(Session* s, std::string_view profileName);
void FileBrowseBox(Session* s, std::string* out, std::string_view startFolder,
                   std::string_view proposed);
