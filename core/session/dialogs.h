// Dialog call points: the dialogs that the session core and the edit commands open (run a dialog
// by name, the edit-help chooser, the file-profile dialogs, the open-file dialog, LOCATE). Each
// session starts with stand-ins (stand_ins.h) that put the dialog to the user interface as an
// OK/Cancel box, so the headless backend answers it from its scripted answers; a layer above the
// session may put in the stand-in of a dialog that needs its data (the file-profile dialogs'
// opener reads the profile), and the dialog controllers of a front end install the real openers
// (DialogCallsSet).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
    // The open-file dialog under a title of the caller's (the Tolmar edition's file panels);
    // null: the plain open-file dialog.
    void (*fileBrowseTitled)(Session* s, std::string* out, std::string_view title,
                             std::string_view startFolder, std::string_view proposed) = nullptr;
    // The screen of the shared dialog controllers (core/dialogs): shows the definition <name>
    // (0 shown, -1 not), closes the dialog shown (its frame popped, the frame below shown again),
    // drops its frame (nothing shown again).
    int (*show)(Session* s, std::string_view definition) = nullptr;
    void (*close)(Session* s) = nullptr;
    void (*drop)(Session* s) = nullptr;
    // File lists: the help topic chooser (HELP without operands) and the Attributes dialog.
    void (*helpFlistShow)(Session* s) = nullptr;
    void (*attributesShow)(Session* s) = nullptr;
    // The open-file-list dialog's apply from the ZOPEN.* variables, the Quick List dialog from
    // the ZQL.* variables, and the folder chooser (*out the folder, empty when cancelled).
    void (*flistOpenApply)(Session* s) = nullptr;
    void (*quickListOpen)(Session* s) = nullptr;
    void (*folderBrowse)(Session* s, std::string* out) = nullptr;
};

// The stand-ins a new session starts with; the file-profile and LOCATE openers are null (nothing
// is shown).
DialogCalls DialogStandIns();

// The opener of one named dialog (DIALOG <NAME> and the commands that show that dialog): fills
// its variables, runs it and acts on the button that closed it.
using DialogOpenFn = void (*)(Session* s);

// The session's dialog call points (one member of Session).
struct DialogState {
    DialogCalls calls;                        // the front end's openers
    DialogCalls standIns = DialogStandIns();  // what an opener the front end leaves null does
    std::vector<std::pair<std::string, DialogOpenFn>> openers;  // by upper-case dialog name
};

// Installs a front end's openers; a null entry (or a null table) keeps the stand-in.
void DialogCallsSet(Session* s, const DialogCalls* calls);

// Installs the opener of the dialog of that name (upper case); null puts the stand-in back.
void DialogOpenerSet(Session* s, std::string_view name, DialogOpenFn fn);
// Runs the opener of the dialog of that name (upper case); without one, the dialog is run by
// name (DialogRun), which before a front end is the "DIALOG <NAME>" box.
void DialogOpen(Session* s, std::string_view name);

// The call points. None reports anything of its own beyond what the dialog shows.
int DialogRun(Session* s, std::string_view name);
void HelpEditShow(Session* s);
void FileProfileEditBegin(Session* s, std::string_view profileName);
void FileBrowse(Session* s, std::string* out, std::string_view startFolder,
                std::string_view proposed);
void LocateDialogShow(Session* s);
void FileBrowseTitled(Session* s, std::string* out, std::string_view title,
                      std::string_view startFolder, std::string_view proposed);
// The shared controllers' screen (the stand-ins: DialogRun's box, DisplayFramePop,
// DisplayFrameDrop); DialogShowAgain drops the dialog's frame and runs "DIALOG <name>".
int DialogShow(Session* s, std::string_view definition);
void DialogClose(Session* s);
void DialogDrop(Session* s);
void DialogShowAgain(Session* s, std::string_view name);
// Runs the definition modally (DialogRun) and acts on how it ended: OK calls apply, Help posts
// "HELP", anything else closes the dialog.
void DialogRunApplying(Session* s, std::string_view definition, void (*apply)(Session*));
// The same through the main window: the frame dropped now, "DIALOG <name>" posted.
void DialogPostAgain(Session* s, std::string_view name);
void HelpFlistShow(Session* s);
void AttributesShow(Session* s);
void FlistOpenVEKApply(Session* s);
void QuickListOpen(Session* s);
void FolderBrowse(Session* s, std::string* out);
