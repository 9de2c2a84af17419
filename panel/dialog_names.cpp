/*
 * Ties dialog names to the routines that open and finish them, through one sorted table.
 * DialogStart and DialogComplete upper-case the name, find its row and call the start or
 * completion routine; a row that names a definition goes straight to PanelDialogRun instead.
 * PanelDialogOpen adds a check of the display stack, because the start routines return nothing
 * that tells whether a panel came up. PanelDialogsInstall hands these functions and other panel
 * routines to the session layer as callbacks.
 */
#include "panel/dialog_names.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>

#include "core/dialogs/about.h"
#include "core/dialogs/alias.h"
#include "core/dialogs/backup.h"
#include "core/dialogs/colorize.h"
#include "core/dialogs/compdir.h"
#include "core/dialogs/copyobj.h"
#include "core/dialogs/displaycodes.h"
#include "core/dialogs/fileprofile.h"
#include "core/dialogs/find.h"
#include "core/dialogs/genoptions.h"
#include "core/dialogs/helptoc.h"
#include "core/dialogs/keymaps.h"
#include "core/dialogs/labels.h"
#include "core/dialogs/messages.h"
#include "core/dialogs/pathassociate.h"
#include "core/dialogs/recoveroptions.h"
#include "core/dialogs/regapp.h"
#include "core/dialogs/usercmd.h"
#include "core/dialogs/vars.h"
#include "core/session/command.h"
#include "core/session/dialogs.h"
#include "core/session/frame.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/chooser.h"
#include "panel/dialog_alias.h"
#include "panel/dialog_attributes.h"
#include "panel/dialog_backspace.h"
#include "panel/dialog_backup.h"
#include "panel/dialog_colorize.h"
#include "panel/dialog_colors.h"
#include "panel/dialog_compare.h"
#include "panel/dialog_convert.h"
#include "panel/dialog_delpaths.h"
#include "panel/dialog_displayopt.h"
#include "panel/dialog_drives.h"
#include "panel/dialog_dynlist.h"
#include "panel/dialog_editaids.h"
#include "panel/dialog_editfiles.h"
#include "panel/dialog_fileprof.h"
#include "panel/dialog_flistopts.h"
#include "panel/dialog_font.h"
#include "panel/dialog_help.h"
#include "panel/dialog_keys.h"
#include "panel/dialog_list.h"
#include "panel/dialog_menustyle.h"
#include "panel/dialog_messages.h"
#include "panel/dialog_pathassoc.h"
#include "panel/dialog_printstyle.h"
#include "panel/dialog_propsheet.h"
#include "panel/dialog_recent.h"
#include "panel/dialog_recover.h"
#include "panel/dialog_regapp.h"
#include "panel/dialog_rpcmd.h"
#include "panel/dialog_run.h"
#include "panel/dialog_saveas.h"
#include "panel/dialog_tasklist.h"
#include "panel/dialog_template.h"
#include "panel/dialog_usercmd.h"
#include "panel/dialog_vars.h"
#include "panel/dialog_winpos.h"
#include "panel/dialog_xcmd.h"
#include "panel/flist_copy.h"
#include "panel/flist_services.h"
#include "panel/frames.h"
#include "panel/panelstate.h"
#include "panel/stand_ins.h"

namespace {

using Routine = void (*)(Session* s);

// A routine whose dialog is not built yet: DialogStart and DialogComplete say so by name.
void NotBuilt(Session*) {}
// The completion of the dialogs that are shown directly: nothing.
void Nothing(Session*) {}

// Hands the work to a primary command instead of running a definition. Its row has a null
// completion, so DialogComplete for JVCONNECTIONS ends in DIALOG10.
void JobViewConnections(Session* s) {
    PrimaryCommandRun(s, "JOBVIEW CONNECTIONS");
}

// A Routine takes only the session, so the definition name has to be bound in a small function
// like this one. The row keeps its own completion, CopyObjApply.
void CopyObjShow(Session* s) {
    PanelDialogRun(s, "copyobj");
}

void RenameObjShow(Session* s) {
    PanelDialogRun(s, "renameobj");
}

void PrimeOptMenuBarShow(Session* s) {
    // Set before the dialog runs, so that the text is for the style in force now: with ZMENUSTYLE
    // at ModernH it reads "Menu style is 'ModernH'."
    VarSet(s, "PrimeOptMenuBar.MsgLine", "Menu style is '" + VarGet(s, "ZMENUSTYLE") + "'.");
    PanelDialogRun(s, "PrimeOptMenuBar");
}

// One row of the table. The name must be in upper case, since lookups compare it byte for byte
// with upper-cased input. A null completion and Nothing differ: DialogComplete answers FSRESULT
// (null) with DIALOG10 and -1, but MODFONT (Nothing) with a silent 0. When shows is not empty it
// wins over start.
struct DialogEntry {
    std::string_view name;
    Routine start;           // null: DialogStart has no entry (unless shows names a definition)
    Routine complete;        // null: DialogComplete has no entry
    std::string_view shows;  // a definition shown directly by DialogStart
};

// In ascending order of name.
const DialogEntry kDialogs[] = {
    {"ABOUT", AboutShow, DialogCloseComplete, ""},
    {"AEDITCMD", AEditCmdShow, AEditCmdApply, ""},
    {"AEDITPRF", AEditPrfShow, AEditPrfApply, ""},
    {"ALIASCMD", AliasCmdShow, PanelAliasCmdApply, ""},
    {"ALIASPRF", AliasPrfShow, PanelAliasPrfApply, ""},
    {"ATTRIBUTES", PanelAttributesShow, PanelAttributesApply, ""},
    {"BACKSPACE", PanelBackspaceShow, PanelBackspaceApply, ""},
    {"BACKUP", BackupShow, PanelBackupApply, ""},
    {"BACKUPNEW", BackupNewShow, BackupNewApply, ""},
    {"CHANGE", ChangeShow, ChangeApply, ""},
    {"CLRFIELD", ClrFieldShow, ClrFieldApply, ""},
    {"CLRFIELDNEWNAME", PanelClrFieldNewNameShow, PanelClrFieldNewNameApply, ""},
    {"CLRLIST", PanelClrListShow, PanelClrListApply, ""},
    {"CLRPALETTE", PanelClrPaletteShow, PanelClrPaletteApply, ""},
    {"CLRWORD", ClrWordShow, ClrWordApply, ""},
    {"CLRWORDNEW", PanelClrWordNewShow, PanelClrWordNewApply, ""},
    {"CLRWORDNEWNAME", PanelClrWordNewNameShow, PanelClrWordNewNameApply, ""},
    {"CLRWORDS", PanelClrWordsShow, PanelClrWordsApply, ""},
    {"COLORLIST", PanelColorListShow, PanelColorListApply, ""},
    {"COLORS", PanelColorsShow, PanelColorsApply, ""},
    {"COMPARE", PanelCompareShow, PanelCompareApply, ""},
    {"COMPDIR", CompDirShow, DirCompareRun, ""},
    {"CONVERT1", PanelConvert1Show, PanelConvert1Apply, ""},
    {"CONVERT2", PanelConvert2Show, PanelConvert2Apply, ""},
    {"CONVERT3", PanelConvert3Show, PanelConvert3Apply, ""},
    {"CONVERT4", PanelConvert4Show, PanelConvert4Apply, ""},
    {"CONVERT5", PanelConvert5Show, PanelConvert5Apply, ""},
    {"COPY", PanelCopyShow, FileCopyMany, ""},
    {"COPYL", PanelCopyLShow, PanelCopyLApply, ""},
    {"COPYMANY", PanelCopyManyShow, PanelCopyManyApply, ""},
    {"COPYOBJ", CopyObjShow, CopyObjApply, ""},
    {"CREATE", PanelCreateShow, PanelCreateApply, ""},
    {"DELPATHS", PanelDelPathsShow, PanelDelPathsApply, ""},
    {"DISPLAYCODES", DisplayCodesShow, DisplayCodesApply, ""},
    {"DISPLAYOPT", DisplayOptShow, DisplayOptApply, ""},
    {"DLGTEST", PanelDlgTestShow, PanelDlgTestApply, ""},
    {"DRIVELIST", PanelDriveListShow, PanelDriveListApply, ""},
    {"DRIVETOURL", PanelDriveToURLShow, PanelDriveToURLApply, ""},
    {"DRIVETOURL2", PanelDriveToURL2Show, PanelDriveToURL2Apply, ""},
    {"DYNLISTNEW", PanelDynListNewShow, PanelDynListNewApply, ""},
    {"DYNLISTOPEN", PanelDynListOpenShow, PanelDynListOpenApply, ""},
    {"ENTERKEY", PanelEnterKeyShow, KeysEnterApply, ""},
    {"EXPORT", PanelExportShow, PanelExportApply, ""},
    {"FILEOPEN", PanelFileOpenShow, PanelFileOpenApply, ""},
    {"FILTERS", PanelFiltersShow, PanelFiltersApply, ""},
    {"FIND", FindShow, FindDialogApply, ""},
    {"FLISTHISTORYEXT", PanelFlistHistoryExtShow, PanelFlistHistoryExtApply, ""},
    {"FLISTHISTORYPATH", PanelFlistHistoryPathShow, PanelFlistHistoryPathApply, ""},
    {"FLISTOPTIONS", PanelFlistOptionsShow, PanelFlistOptionsApply, ""},
    {"FONT", PanelFontShow, PanelFontApply, ""},
    {"FONTLIST", PanelFontListShow, PanelFontListApply, ""},
    {"FPNEW", PanelFPNewShow, PanelFPNewApply, ""},
    {"FPRECFMF", PanelFileProfileSheetShow, nullptr, ""},
    {"FPRECFMR", PanelFileProfileSheetShow, nullptr, ""},
    {"FPRECFMV", PanelFileProfileSheetShow, nullptr, ""},
    {"FPTYPE", PanelFPTypeShow, PanelFPTypeApply, ""},
    {"FSRESULT", nullptr, nullptr, "fsresult"},
    {"GENOPT", GenOptionsShow, GenOptionsApply, ""},
    {"HELPEDIT", PanelHelpEditShow, DialogCloseComplete, ""},
    {"HELPFLIST", PanelHelpFlistShow, DialogCloseComplete, ""},
    {"HELPIX", PanelHelpIxShow, PanelHelpIxApply, ""},
    {"HELPTOC", HelpTocShow, PanelHelpTocApply, ""},
    {"HEXIN", PanelHexinShow, PanelHexinApply, ""},
    {"JVCONNECTIONS", JobViewConnections, nullptr, ""},
    {"KEYSALT", KeysAltShow, KeysAltApply, ""},
    {"KEYSALTSHIFT", PanelKeysAltShiftShow, PanelKeysAltShiftApply, ""},
    {"KEYSCTRL", KeysCtrlShow, KeysCtrlApply, ""},
    {"KEYSCTRLSHIFT", PanelKeysCtrlShiftShow, PanelKeysCtrlShiftApply, ""},
    {"LABELS", LabelsShow, PanelLabelsApply, ""},
    {"LOCATE", PanelLocateShow, PanelLocateApply, ""},
    {"MENUSTYLE", PanelMenuStyleShow, PanelMenuStyleApply, ""},
    {"MESSAGEEDIT", MessageEditShow, MessageEditApply, ""},
    {"MESSAGES", MessagesShow, PanelMessagesApply, ""},
    {"MODCOLOR", nullptr, Nothing, "modcolor"},
    {"MODCOLOR2", nullptr, Nothing, "modcolor2"},
    {"MODCOLOR3", nullptr, Nothing, "modcolor3"},
    {"MODCONVERT", nullptr, Nothing, "modconvert"},
    {"MODDLGTEST", nullptr, Nothing, "moddlgtest"},
    {"MODFILES", nullptr, Nothing, "modfiles"},
    {"MODFONT", nullptr, Nothing, "modfont"},
    {"MODHELP", nullptr, Nothing, "modhelp"},
    {"MODHELPCTAGS", nullptr, Nothing, "modhelpctags"},
    {"MODHELPQREF", nullptr, Nothing, "modhelpqref"},
    {"MODHELPREADME", nullptr, Nothing, "modhelpreadme"},
    {"MODKEYS", nullptr, Nothing, "modkeys"},
    {"MODOPTIONS", nullptr, Nothing, "modoptions"},
    {"MODPFKEYS", nullptr, Nothing, "modpfkeys"},
    {"MODUTILITIES", nullptr, Nothing, "modutilities"},
    {"MODWINDOW", nullptr, Nothing, "modwindow"},
    {"MULTOPEN", PanelMultOpenShow, PanelMultOpenApply, ""},
    {"NEWSCHEME", PanelNewSchemeShow, PanelNewSchemeApply, ""},
    {"PATHASSOCIATE", PathAssociateShow, PanelPathAssociateApply, ""},
    {"PATHASSOCIATENEW", PanelPathAssociateNewShow, PathAssociateNewApply, ""},
    {"PATHS", PathsShow, PathsApply, ""},
    {"PFKEYSALT", KeysPFAltShow, KeysPFAltApply, ""},
    {"PFKEYSBASE", KeysPFBaseShow, KeysPFBaseApply, ""},
    {"PFKEYSCTRL", KeysPFCtrlShow, KeysPFCtrlApply, ""},
    {"PFKEYSSHIFT", KeysPFShiftShow, KeysPFShiftApply, ""},
    {"PFKEYSSHOW", PanelPFKeysShowShow, PanelPFKeysShowApply, ""},
    {"PRIMEOPTMENUBAR", PrimeOptMenuBarShow, Nothing, ""},
    {"PRINTSETUP", PanelPrintSetupShow, nullptr, ""},
    {"PROPERTY", nullptr, PanelFilePropertyApply, "property"},
    {"PSBOOL", PsBoolShow, PsBoolApply, ""},
    {"PSCHOICE", PsChoiceShow, PsChoiceApply, ""},
    {"PSLIST", PsListShow, PsListApply, ""},
    {"PSNUMBER", PsNumberShow, PsNumberApply, ""},
    {"PSSTRING", PsStringShow, PsStringApply, ""},
    {"PSTLLIST", PanelPstlListShow, PanelPstlListApply, ""},
    {"PSTLNEW", PanelPstlNewShow, nullptr, ""},
    {"QRFELCMD", QrfELcmdOpen, PanelQrfELcmdApply, ""},
    {"QRFEPCMD", QrfEPcmdOpen, PanelQrfEPcmdApply, ""},
    {"QRFFLCMD", QrfFLcmdOpen, PanelQrfFLcmdApply, ""},
    {"QRFFPCMD", QrfFPcmdOpen, PanelQrfFPcmdApply, ""},
    {"QRFGPCMD", QrfGPcmdOpen, PanelQrfGPcmdApply, ""},
    {"RECENT", PanelRecentShow, PanelRecentApply, ""},
    {"RECOVEROPTIONS", RecoverOptionsShow, PanelRecoverOptionsApply, ""},
    {"REGAPP", RegAppShow, PanelRegAppApply, ""},
    {"REGAPPEDIT", RegAppEditShow, RegAppEditApply, ""},
    {"REGEXT", RegExtShow, PanelRegExtApply, ""},
    {"REGEXTEDIT", RegExtEditShow, RegExtEditApply, ""},
    {"RENAME", nullptr, PanelFileRenameApply, "rename"},
    {"RENAMEOBJ", RenameObjShow, RenameObjApply, ""},
    {"REPLACE", PanelReplaceShow, PanelReplaceApply, ""},
    {"RPCMD", RpcmdShow, PanelRpcmdApply, ""},
    {"SAVEAS", PanelSaveAsShow, PanelSaveAsApply, ""},
    {"TASKLIST", PanelTaskListShow, PanelTaskListApply, ""},
    {"TEMPLATE", PanelTemplateShow, PanelTemplateApply, ""},
    {"TOCFIND", TocFindShow, TocFindApply, ""},
    {"UCMDNEW", PanelUcmdNewShow, nullptr, ""},
    {"USERCMD", PanelUserCmdShow, PanelUserCmdApply, ""},
    {"USERCMD2", PanelUserCmd2Show, UserCmd2Apply, ""},
    {"VAREDIT", PanelVarEditShow, Vars2Apply, ""},
    {"VARFIND", PanelVarFindShow, PanelVarFindApply, ""},
    {"VARNEW", PanelVarNewShow, nullptr, ""},
    {"VARS", VarsShow, PanelVarsApply, ""},
    {"WINPOSSIZE", WinPosSizeShow, WinPosSizeApply, ""},
    {"WINSAVED", WinSavedShow, PanelWinSavedApply, ""},
    {"XCMD", XcmdShow, XcmdApply, ""},
};

// Binary search, so it depends on kDialogs staying in ascending byte order; a row inserted out of
// place can be reported as unknown although it is there. A name that begins another comes before
// it, and digits come before letters: CLRWORD, CLRWORDNEW, CLRWORDNEWNAME, CLRWORDS. The caller
// must pass the name already upper-cased.
const DialogEntry* Find(std::string_view upper) {
    auto it = std::lower_bound(std::begin(kDialogs), std::end(kDialogs), upper,
                               [](const DialogEntry& e, std::string_view n) { return e.name < n; });
    // The search gives the first row not below the name, which for a missing name is just a
    // neighbour: COPYX lands on CREATE, and ZZZ lands past the end. Hence the end test before the
    // row is read, and then the test for equality.
    return it != std::end(kDialogs) && it->name == upper ? it : nullptr;
}

}  // namespace

// Returns 0 when a row was found and its routine called, not when a panel is showing: the start
// routines return nothing, and the result of PanelDialogRun is dropped here. Use PanelDialogOpen
// where the caller must know that the dialog is up.
int DialogStart(Session* s, std::string_view name) {
    std::string upper = AsciiUpper(name);
    const DialogEntry* e = Find(upper);
    if (!e || (!e->start && e->shows.empty())) {
        // The message gives the name as the caller wrote it, not the upper-cased copy. The
        // explicit length is needed because a string_view need not end in a null character.
        ShowMsg(s, "DIALOG5", "DialogStart: dialog '%.*s' unknown", static_cast<int>(name.size()),
                name.data());
        return -1;
    }
    // Must be tested before start is used: rows such as FSRESULT and MODFONT have a null start and
    // pass the check above only because shows is filled. For MODFONT the definition "modfont" is
    // run.
    if (!e->shows.empty())
        PanelDialogRun(s, e->shows);
    else if (e->start == NotBuilt)
        StandInGeneralCommand(s, "DIALOG " + upper);
    else
        e->start(s);
    return 0;
}

// Runs the completion routine of the named dialog. It takes no frame off the stack itself; that is
// left to the routine. It does not look at shows either: RENAME is opened from a definition, yet
// finishes through PanelFileRenameApply.
int DialogComplete(Session* s, std::string_view name) {
    std::string upper = AsciiUpper(name);
    const DialogEntry* e = Find(upper);
    if (!e || !e->complete) {
        ShowMsg(s, "DIALOG10", "DialogComplete: dialog '%.*s' unknown",
                static_cast<int>(name.size()), name.data());
        return -1;
    }
    if (e->complete == NotBuilt)
        StandInGeneralCommand(s, "DIALOG " + upper);
    else
        e->complete(s);
    return 0;
}

// Drops the result, so an unknown name shows up only as the DIALOG5 message.
void DialogCommand(Session* s, std::string_view name) {
    DialogStart(s, name);
}

// Opens a dialog by its table name and judges success by the stack, not by a return code.
// PanelMenuStyleShow, for one, refuses while an edit task is current; DialogStart would still
// return 0, but here the top frame is not MENUSTYLE and the result is DLG_ERROR.
int PanelDialogOpen(Session* s, std::string_view name) {
    std::string upper = AsciiUpper(name);
    // The start goes through the function held in the panel state, not straight to DialogStart. It
    // gets the upper-cased name, the same text the top frame is compared with below.
    PanelStateGet(s)->calls.dialogStart(s, upper);
    const DisplayFrame* top = DisplayFrameTop(s);
    return top && top->kind == "dialog" && top->name == upper ? DLG_OK : DLG_ERROR;
}

// Takes the name of a definition, not of a table row: no upper-casing, no lookup and no start
// routine, so nothing that such a routine sets up beforehand happens.
int PanelDialogShow(Session* s, std::string_view definition) {
    return PanelDialogRun(s, definition);
}

// Fills in the session's dialog callbacks. The run and show members take functions with the same
// parameters and result, so swapping them would still compile: run expects a table name such as
// "FSRESULT" and checks the stack, while show expects a definition such as "fsresult".
void PanelDialogsInstall(Session* s) {
    s->hooks.dialogDispatch = PanelDialogCommandDispatch;
    DialogCalls calls;
    calls.run = PanelDialogOpen;
    calls.show = PanelDialogShow;
    calls.close = PanelDisplayFramePop;
    calls.drop = DisplayFrameDrop;
    calls.fileBrowse = PanelFileBrowseCall;
    calls.fileBrowseTitled = PanelFileBrowseTitledCall;
    calls.folderBrowse = PanelFolderBrowseCall;
    // This and the next three are the same functions the table holds as start routines, so a
    // dialog opened through them behaves as by name, but without the lookup and the check of the
    // top frame.
    calls.attributesShow = PanelAttributesShow;
    calls.helpEditShow = PanelHelpEditShow;
    calls.helpFlistShow = PanelHelpFlistShow;
    calls.locateShow = PanelLocateShow;
    calls.fileProfileEditBegin = FileProfileEditRun;
    DialogCallsSet(s, &calls);
}

// First half of a pair: the completion, PanelDlgTestApply, reads the name from DlgTest.Name.
void PanelDlgTestShow(Session* s) {
    PanelDialogRun(s, "dlgtest");
}

// Runs the definition named in DlgTest.Name, or closes the top frame when the name is blank. The
// name goes to PanelDialogRun in the case it was typed, without the table, so a definition needs
// no row to be tried here.
void PanelDlgTestApply(Session* s) {
    std::string name = VarGet(s, "DlgTest.Name");
    size_t a = name.find_first_not_of(' ');
    // Trims blanks at both ends and keeps those inside. For "  find  " the first non-blank is at 2
    // and the last at 5, so 5 - 2 + 1 = 4 characters are kept. An all-blank name needs its own
    // case, because substr throws when its start lies past the end.
    name =
        a == std::string::npos ? std::string() : name.substr(a, name.find_last_not_of(' ') - a + 1);
    if (name.empty())
        PanelDisplayFramePop(s);
    else
        PanelDialogRun(s, name);
}
