/*
 * Carries out the general commands: the command number picks a case in one switch, which calls a
 * helper here or in another module, and numbers without a case are looked up in a table of dialog
 * names. What ending, cancelling or printing means depends on the kind of the top display frame,
 * and the session's current task or file list is what gets acted on. Operands arrive as raw text,
 * so a helper that needs one word cuts it out itself. Several commands finish by running another
 * primary command, so the dispatcher can be entered again before it returns. Settings live in
 * named session variables, written before the dialog or layout that follows.
 */
#include "panel/general_commands.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/commands/general_commands.h"
#include "core/commands/help_command.h"
#include "core/dialogs/font.h"
#include "core/edit/print_command.h"
#include "core/edit/task.h"
#include "core/edit/tasklife.h"
#include "core/files/dirlist.h"
#include "core/files/fileopen.h"
#include "core/files/filepartition.h"
#include "core/files/filescan.h"
#include "core/files/flist.h"
#include "core/session/ask.h"
#include "core/session/command.h"
#include "core/session/dsnvars.h"
#include "core/session/extcmd.h"
#include "core/session/frame.h"
#include "core/session/frontend.h"
#include "core/session/history.h"
#include "core/session/keycmd.h"
#include "core/session/mem.h"
#include "core/session/msg.h"
#include "core/session/options.h"
#include "core/session/session.h"
#include "core/session/split.h"
#include "core/session/tasklist.h"
#include "core/session/title.h"
#include "core/session/usercmd.h"
#include "core/session/var.h"
#include "core/session/views.h"
#include "core/session/winpos.h"
#include "panel/dialog_backup.h"
#include "panel/dialog_compare.h"
#include "panel/dialog_convert.h"
#include "panel/dialog_dynlist.h"
#include "panel/dialog_editfiles.h"
#include "panel/dialog_edopt.h"
#include "panel/dialog_flistopts.h"
#include "panel/dialog_help.h"
#include "panel/dialog_recover.h"
#include "panel/dialog_regapp.h"
#include "panel/editview.h"
#include "panel/fieldedit.h"
#include "panel/fixedrows.h"
#include "panel/flist.h"
#include "panel/flist_copy.h"
#include "panel/flist_services.h"
#include "panel/frames.h"
#include "panel/panel.h"
#include "panel/panelstate.h"
#include "panel/popup.h"
#include "panel/primary_menu.h"
#include "panel/stand_ins.h"
#include "panel/tolmar.h"
#include "panel/winproc.h"
#include "platform/os/files.h"

namespace {

// Numbers of the Tolmar general table (cmdtables.h).
enum : int {
    kAliasCmd = 114,
    kAliasPrf = 115,
    kBackup = 116,
    kBottom = 117,
    kBrowse = 118,
    kCancel = 119,
    kCodCmpFNew = 122,
    kCodCmpFOld = 123,
    kCodCnvChar = 124,
    kCodCnvFtoF = 125,
    kCodCnvFtoV = 126,
    kCodCnvTerm = 127,
    kCodCnvVtoF = 128,
    // Each value is written out because the list does not run in numeric order: this 120 comes
    // after 128. Dropping the explicit values would renumber the entries and send commands to the
    // wrong case.
    kCodBackupFrom = 120,
    kCodBackupTo = 121,
    kCodCopy = 129,
    kCodCopyL = 130,
    kCodCopyManyPath = 131,
    kCodCreate = 132,
    kCodDynListNew = 133,
    kCodFileOpen = 134,
    kCodFlistPxbPath = 136,
    kCodMListPath = 137,
    kCodRecoverPath = 138,
    kCodReplace = 140,
    kCompare = 142,
    kCompareDir = 143,
    kColors = 141,
    kConvert = 144,
    kDelEol = 145,
    kDiagnose = 146,
    kCodRegAppEdit = 139,
    kDialog = 147,
    kDialogTest = 148,
    kDown = 149,
    kDynListNew = 150,
    kEdit = 151,
    kEditClrWords = 152,
    kEditOptions = 153,
    kEnd = 154,
    kEpCmd = 155,
    kExit = 156,
    kFileHead = 157,
    kFunction = 163,
    kFileList = 158,
    kFileScan = 159,
    kFilePartition = 160,
    kFontList = 161,
    kFontSet = 162,
    kGenOptions = 164,
    kHelp = 165,
    kHelpTocRfind = 166,
    kKeys = 167,
    kKey = 168,
    kLeft = 169,
    kMapNetworkDrive = 171,
    kMainMenu = 170,
    kMenu = 172,
    kMultiList = 173,
    kOpen = 174,
    kOptionsRestore = 175,
    kPanelId = 176,
    kPaths = 177,
    kPcmdEdit = 178,
    kPcmdFileList = 179,
    kPfShow = 180,
    kPopupMenu = 181,
    kPrint = 182,
    kPrintSetup = 183,
    kPrintStyle = 184,
    kProfiles = 185,
    kRedit = 186,
    kRetrieve = 187,
    kReturn = 188,
    kRight = 189,
    kRpcmd = 190,
    kSetName = 191,
    kSplit = 192,
    kSplitObsolete = 193,  // SPLITF, SPLITH, SPLITV
    kSwap = 194,
    kSwapBack = 195,
    kSwapDirect = 196,
    kSystem = 197,
    kTaskList = 198,
    kTop = 199,
    kUp = 200,
    kUserCmd = 201,
    kVarSet = 202,
    kView = 203,
    kWindow = 204,
    kWindowSave = 205,
};

// Longest word FirstWord returns; the rest of a longer word is cut off, not reported.
constexpr size_t kWordMax = 1024;
// SetName cuts a longer name to this length before it checks the characters.
constexpr size_t kSessionNameMax = 31;

// Skips leading blanks and returns the text up to the next blank, or an empty view when there are
// only blanks. The result points into the caller's text, so it must not outlive it. With no blank
// after the word, find gives npos, the minimum becomes kWordMax, and substr stops at the end of
// the text.
std::string_view FirstWord(std::string_view text) {
    size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return {};
    text.remove_prefix(start);
    return text.substr(0, std::min(text.find(' '), kWordMax));
}

// A dialog or menu name as the runtime looks it up.
std::string NameUpper(std::string_view text) {
    std::string word(text);
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char above 127 may have.
    for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return word;
}

// Takes blanks off both ends, keeps inner ones and leaves tabs alone. For "  ab " the first
// non-blank is at 2 and the last at 3, so 3 - 2 + 1 = 2 characters are returned. The view shares
// the caller's storage.
std::string_view Trimmed(std::string_view text) {
    size_t a = text.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    size_t b = text.find_last_not_of(' ');
    return text.substr(a, b - a + 1);
}

// Returns a copy, so the kind stays usable after the frame it came from is popped. With no frame
// it is empty, which matches none of the kinds the callers test for.
std::string TopKind(Session* s) {
    const DisplayFrame* top = DisplayFrameTop(s);
    return top ? top->kind : std::string();
}

// Ends whatever is on top, from the outside in: with no frame left the whole window closes. A menu
// or dialog is popped only if PanelFileDialogResume did not take over, as in Cancel.
void EndCommand(Session* s) {
    const DisplayFrame* top = DisplayFrameTop(s);
    if (!top) {
        MainWindowClose(s);
        return;
    }
    if (top->kind == "filelist") {
        PanelStateGet(s)->calls.flistEnd(s);
    } else if (top->kind == "task" && s->currentTask) {
        TaskEnd(s->currentTask);
    } else if (!PanelFileDialogResume(s)) {
        // A menu or dialog, or a frame that shows nothing (a task frame whose task is gone).
        PanelDisplayFramePop(s);
    }
}

// Only the first word is tested for END, in either case, so a menu of that name cannot be reached
// from here. END does nothing unless a menu is on top; any other operand text goes to menuRead as
// a name, inner blanks included.
void MenuCommand(Session* s, std::string_view operands) {
    const DisplayFrame* top = DisplayFrameTop(s);
    if (NameUpper(FirstWord(operands)) == "END") {
        if (top && top->kind == "menu") PanelDisplayFramePop(s);
    } else {
        PanelStateGet(s)->calls.menuRead(s, Trimmed(operands));
    }
}

// Unlike EndCommand, this does nothing when there is no frame, so cancelling cannot close the main
// window. A task frame without a current task is left alone as well.
void Cancel(Session* s) {
    std::string kind = TopKind(s);
    if (kind == "menu" || kind == "dialog") {
        if (!PanelFileDialogResume(s)) PanelDisplayFramePop(s);
        return;
    }
    if (kind == "filelist") {
        // Goes through the command runner instead of calling flistEnd directly, so the list ends
        // in the same way as when END is typed.
        PrimaryCommandRun(s, "END");
        return;
    }
    Task* t = s->currentTask;
    if (kind == "task" && t) TaskCancel(s, t);
}

// Ends every task, then drops every frame and file list and shows the primary option menu; a
// task that stays stops it there.
void Return(Session* s) {
    // The flag is raised while tasks are being ended, and its former value is put back on both
    // ways out of the loop. A new exit from the loop must restore it too, or the session stays
    // quiet.
    bool quiet = s->quietLoad;
    s->quietLoad = true;
    while (TaskCount(s) > 0) {
        // Tasks can remain while none is current, so the first one is taken then and made current
        // before it is ended.
        Task* t = s->currentTask ? s->currentTask : TaskFirst(s);
        s->currentTask = t;
        int before = TaskCount(s);
        // A result of 0 means the task stays. The count is compared as well, so that a call which
        // reports success without removing a task cannot keep the loop running forever.
        if (TaskEnd(t) == 0 || TaskCount(s) >= before) {
            s->quietLoad = quiet;
            if (DisplayFrameTop(s)) PanelFrameRedraw(s);
            return;
        }
    }
    s->quietLoad = quiet;
    // Reached only with no tasks left. The frames are dropped before the file lists are released,
    // so no frame is left showing a list that is gone, and the panel is cleared before the menu is
    // drawn on it.
    DisplayFramePopAll(s);
    while (FlistWindow* list = FlistPop(s)) FlistRelease(s, list);
    PanelClearBody(SessionGetPanel(s));
    PanelPrimaryMenuShow(s);
}

// Moves to the neighbouring task and then brings the screen in line with it. If the top frame is
// not a task frame, for example a dialog over the editor, nothing is refreshed.
void Swap(Session* s, bool back) {
    if (back)
        SwapPrev(s);
    else
        SwapNext(s);
    // Read after the swap, because the swap is what changes the current task.
    Task* t = s->currentTask;
    Panel* p = SessionGetPanel(s);
    if (!t || TopKind(s) != "task") return;
    EditViewRefresh(t);
    // A row of 1 or more means the task has a cursor place of its own to go back to; otherwise the
    // cursor goes to the command field.
    if (t->cursorRow >= 1)
        PanelTaskCursorMoved(t);
    else
        PanelCursorToCommandField(p);
}

// Puts an earlier command into the command field without running it, so the user can change it
// first. Only the word BACK selects RetrievePrev; any other operand, or none, selects
// RetrieveNext. When the history variable is exactly TRUE, the dialog takes over and the field is
// not touched.
void Retrieve(Session* s, std::string_view operands) {
    if (VarGet(s, "ZRETRIEVEPCMDHISTORY") == "TRUE") {
        PrimaryCommandRun(s, "DIALOG RPCMD");
        return;
    }
    Panel* p = SessionGetPanel(s);
    if (!p) return;
    bool back = AsciiUpper(FirstWord(operands)) == "BACK";
    const std::string& text = back ? RetrievePrev(s) : RetrieveNext(s);
    PanelSetCommandField(p, text);
    PanelCursorToCommandField(p);
    // Comes last, once the text is in the field and the cursor is on it, so that typing goes on
    // behind the retrieved command.
    PanelKeyEnd(p);
}

// The flag is flipped before the caret is created again, so that the new caret can reflect the new
// mode.
void InsertToggle(Session* s) {
    s->insertMode = !s->insertMode;
    PanelCaretCreate(SessionGetPanel(s));
}

// The scrolling verbs reach the general table only when no table of the top frame holds them.
void NoMeaning(Session* s, const char* id, const char* verb) {
    ShowMsg(s, id, "%s command has no meaning in current context.", verb);
}

// PRINT: a menu or dialog on top prints the panel as a screen copy; an edit task prints its
// file through its own PRINT; a file list's PRINT comes with its file verbs.
void PrintGeneral(Session* s) {
    const DisplayFrame* top = DisplayFrameTop(s);
    if (top && (top->kind == "menu" || top->kind == "dialog")) {
        PanelPrintScreen(SessionGetPanel(s));
    } else if (top && top->kind == "task" && s->currentTask) {
        PrintCommand(s, s->currentTask, "");
    } else {
        // Also reached when there is no frame at all, or a task frame without a current task.
        StandInPrint(s);
    }
}

// EDIT, BROWSE, VIEW and OPEN: an existing folder becomes the path bar's folder first.
void OpenByName(Session* s, std::string_view operands, char mode) {
    std::string name(operands);
    size_t a = name.find_first_not_of(' ');
    size_t b = name.find_last_not_of(' ');
    if (a != std::string::npos) {
        std::string full = FileFullPathOfTyped(s, name.substr(a, b - a + 1));
        if (OsIsDir(full)) VarSet(s, "ZFLISTPXBPATH", full);
    }
    PanelOpenPath(s, operands, mode);
}

// The verbs that only open a dialog, and the dialog each opens.
struct DialogVerb {
    int number;
    const char* dialog;
};
constexpr DialogVerb kDialogVerbs[] = {
    {kAliasCmd, "ALIASCMD"},   {kAliasPrf, "ALIASPRF"},  {kColors, "CLRLIST"},
    {kCompare, "COMPARE"},     {kCompareDir, "COMPDIR"}, {kDialogTest, "DLGTEST"},
    {kGenOptions, "GENOPT"},   {kPaths, "PATHS"},        {kTaskList, "TASKLIST"},
    {kRpcmd, "RPCMD"},         {kRedit, "RECENT"},       {kProfiles, "FPTYPE"},
    {kPrintStyle, "PSTLLIST"}, {kMultiList, "MULTOPEN"}, {kMapNetworkDrive, "DRIVETOURL"},
};

// Called from the dispatcher's default case, so a number that has a case of its own never gets
// here and an entry for it would have no effect. A null result tells the dispatcher that no dialog
// belongs to the number.
const char* DialogOfVerb(int number) {
    for (const DialogVerb& v : kDialogVerbs)
        if (v.number == number) return v.dialog;
    return nullptr;
}

// The name is passed as it stands. The callers here hand over upper-case literals, while the
// DIALOG command upper-cases its operand before it makes the same call.
void StartDialog(Session* s, std::string_view name) {
    PanelStateGet(s)->calls.dialogStart(s, name);
}

// The mode is stored upper-cased, so "never" is kept as NEVER. Words after the first are ignored,
// and on either message ZBACKUP keeps its former value.
void Backup(Session* s, std::string_view operands) {
    std::string word = NameUpper(FirstWord(operands));
    if (word.empty()) {
        ShowMsg(s, "GPCMD45",
                "BACKUP command requires 1 parameter: P1=[ ALWAYS | NEVER | FILEPROF ]");
    } else if (word == "ALWAYS" || word == "NEVER" || word == "FILEPROF") {
        VarSet(s, "ZBACKUP", word);
    } else {
        ShowMsg(s, "GPCMD40", "BACKUP mode must be one of: ALWAYS, NEVER, FILEPROF");
    }
}

// A missing operand takes the message path too, with an empty name between the quotes.
void Diagnose(Session* s, std::string_view operands) {
    std::string word = NameUpper(FirstWord(operands));
    if (word == "RAM")
        RamReport(s);
    else
        ShowMsg(s, "GPCMD47", "DIAGNOSE:  diagnostic '%s' not found.", word.c_str());
}

// A new dynamic list starts from the root folder and every file.
void DynListNew(Session* s) {
    // Every field is written before the dialog starts, so nothing left over from an earlier use of
    // the DynListNew variables shows up in a new list.
    VarSet(s, "ZDYNLISTCOMPILED", "FALSE");
    for (const char* field : {"Name", "Description", "QueueCmd", "Profile", "Imacro", "Xmacro"})
        VarSet(s, std::string("DynListNew.") + field, "");
    VarSet(s, "DynListNew.Path", "/");
    VarSet(s, "DynListNew.Type", "*.*");
    for (const char* field : {"Size", "Date", "Attr", "Action"})
        VarSet(s, std::string("DynListNew.Show.Field.") + field, "TRUE");
    VarSet(s, "DynListNew.Show.Dirs", "FALSE");
    VarSet(s, "DynListNew.Show.Files", "TRUE");
    VarSet(s, "DynListNew.Browse", "FALSE");
    for (const char* attr : {"Archive", "ReadOnly", "System", "Hidden"})
        VarSet(s, std::string("DynListNew.Attr.") + attr, "Ignore");
    VarSet(s, "DynListNew.Mode", "New");
    // Must stay last: the variables above are the starting values for the dialog.
    StartDialog(s, "DYNLISTNEW");
}

// FILELIST SHOW: every entry the user excluded shows again (a filter level keeps what it hid, a
// list whose Show configuration is locked keeps its hidden folders), from the top.
void FileListShow(Session* s) {
    FlistWindow* list = FlistCurrent(s);
    // Besides the frame kind, the list and its listing are tested, since the loops below follow
    // both pointers.
    if (TopKind(s) != "filelist" || !list || !list->listing) return;
    // Files come back only when the list shows files at all, and folders likewise. Marker entries
    // are passed over, so their hidden flag stays as it was.
    for (DirEntry* e : list->listing->files)
        if (list->showFiles && e->filterLevel == 0 && !e->isMarker) e->hidden = false;
    if (!list->locked)
        for (DirEntry* e : list->listing->dirs)
            if (list->showDirs && e->filterLevel == 0 && !e->isMarker) e->hidden = false;
    // The order matters: the hidden flags are settled first, then the shown entries are counted
    // again, and only then is the list painted.
    list->topRow = 0;
    FlistCountShown(s);
    PanelFlistPaint(s);
}

// A word other than these three, or none at all, does nothing and gives no message.
void FileList(Session* s, std::string_view operands) {
    std::string word = NameUpper(FirstWord(operands));
    if (word == "NEWSTANDARD") {
        // A list over the path and mask bars with the ZFLOPTION.* options.
        VarSet(s, "ZMULTILIST", "FALSE");
        s->flistCalls.open(s, VarGet(s, "ZFLISTPXBPATH"), VarGet(s, "ZFLISTPXBEXT"));
    } else if (word == "RESIZE") {
        // The list is not read again; it is painted anew, and only if it is the frame on top.
        if (TopKind(s) == "filelist" && FlistCurrent(s)) PanelFlistPaint(s);
    } else if (word == "SHOW") {
        FileListShow(s);
    }
}

// DISPLAY or PRINT is remembered in ZFONTCONTEXT for the dialog. With any other word the variable
// keeps its former value and the dialog still opens.
void FontList(Session* s, std::string_view operands) {
    std::string word = NameUpper(FirstWord(operands));
    if (word == "DISPLAY" || word == "PRINT") VarSet(s, "ZFONTCONTEXT", word);
    PrimaryCommandRun(s, "DIALOG FONTLIST");
}

// The style is compared exactly, letter case included. With ModernH the user gets the message and
// no menu is read.
void Keys(Session* s) {
    if (VarGet(s, "ZMENUSTYLE") == "ModernH") {
        ShowMsg(s, "",
                "KEYS command is not operational when menu style = 'ModernH'.\n\nUse menu OPTIONS, "
                "item KEYS to access all key mappings.");
        return;
    }
    PanelStateGet(s)->calls.menuRead(s, "keys");
}

// Pairs each group word with the function that restores it, so a new group needs just one more
// row. The whole word must match, in either case; an unknown or missing word restores nothing and
// gives no message.
void OptionsRestore(Session* s, std::string_view operands) {
    struct Group {
        const char* word;
        void (*restore)(Session*);
    };
    static constexpr Group kGroups[] = {
        {"ALIASCMD", OptionsAliasCmdsRestore},      {"ALIASPROF", OptionsAliasProfsRestore},
        {"BACKUPPATHS", OptionsBackupPathsRestore}, {"COLORSPALETTE", OptionsPaletteRestore},
        {"EDITOR", OptionsEditorRestore},           {"FILELIST", OptionsFileListRestore},
        {"FILTERS", OptionsFiltersRestore},         {"GENERAL", OptionsGeneralRestore},
        {"KEYSFUNCTION", OptionsPFKeysRestore},     {"KEYSALT", OptionsAltKeysRestore},
        {"KEYSCTRL", OptionsCtrlKeysRestore},
    };
    std::string word = NameUpper(FirstWord(operands));
    for (const Group& g : kGroups)
        if (word == g.word) {
            g.restore(s);
            return;
        }
}

// The title as it is, without the panel identifier a previous PANELID put at its end.
std::string TitleWithoutPanelId(Session* s) {
    std::string title = MainWindowGetTitle(s);
    // Searches from the end, so if the title itself holds the same text, only the last one is
    // taken as the identifier. "NOTES.TXT  PanelID=EDIT" becomes "NOTES.TXT"; the two blanks
    // belong to the mark and go with it.
    size_t at = title.rfind("  PanelID=");
    if (at != std::string::npos) title.erase(at);
    return title;
}

// The flag is switched before the title is updated, so the update works with the new state. The
// old identifier is stripped first; otherwise switching on repeatedly could add one behind
// another.
void PanelId(Session* s) {
    s->views.showPanelId = !s->views.showPanelId;
    ShowMsg(s, "GPCMD50", "%s",
            s->views.showPanelId ? "Panel ID is now ON" : "Panel ID is now OFF");
    MainTitleUpdate(s, TitleWithoutPanelId(s));
}

void SetName(Session* s, std::string_view operands) {
    // The cut to 31 characters comes before the check, so a character beyond that is dropped and
    // cannot cause the message.
    std::string_view name = Trimmed(operands).substr(0, kSessionNameMax);
    // An empty name is let through on purpose of the test: SETNAME without an operand passes an
    // empty name to the session.
    if (!name.empty() && !NameIsAlphanumeric(name)) {
        ShowMsg(s, "GPCMD63", "Session name must be alphanumeric (from set:  A to Z,  0 to 9)");
        return;
    }
    // Taken without the panel identifier, for the same reason as in PanelId, and handed back once
    // the new name is set.
    std::string title = TitleWithoutPanelId(s);
    SessionSetName(s, name);
    MainTitleUpdate(s, title);
}

// SWAPDIRECT: the task list's choice of a task by its full file name.
void SwapDirect(Session* s, std::string_view operands) {
    // The task list hands the path quoted (CommandQuote): a ';' or blank in it stays in it.
    std::string name = CommandUnquote(Trimmed(operands));
    if (name.empty()) {
        ShowMsg(s, "SESSION45", "SWAPDIRECT requires one parameter:  P1 = file name");
        return;
    }
    if (TaskCount(s) < 2) {
        ShowMsg(s, "SESSION40", "To SWAP you must have two or more Edit tasks");
        return;
    }
    // The frame's name is tested as well as its kind, so another dialog on top is refused. The
    // tests before this one come first, so a missing file name is reported even outside the task
    // list.
    const DisplayFrame* top = DisplayFrameTop(s);
    if (!top || top->kind != "dialog" || top->name != "TASKLIST") {
        ShowMsg(s, "SESSION35", "SWAPDIRECT only allowed from Task List.");
        return;
    }
    for (Task* t : TaskList(s)) {
        // The comparison is exact, letter case included, and the first task with that file wins.
        if (TaskGetFileSpec(t) != name) continue;
        // The chosen task is made current, and the file variables set, before the dialog is
        // popped, so that whatever the pop uncovers already finds the new task. If no task
        // matches, the dialog stays up.
        s->currentTask = t;
        SetDsnVars(s, name);
        PanelDisplayFramePop(s);
        return;
    }
    ShowMsg(s, "SESSION30", "SWAPDIRECT task not found");
}

// VARSET <name> <value>: the value is the rest after the blanks behind the name, inner blanks
// kept.
void VarSetCommand(Session* s, std::string_view operands) {
    std::string_view text =
        operands.substr(std::min(operands.find_first_not_of(' '), operands.size()));
    size_t blank = text.find(' ');
    std::string_view name = text.substr(0, blank);
    std::string_view value;
    if (blank != std::string_view::npos) {
        value = text.substr(blank);
        value.remove_prefix(std::min(value.find_first_not_of(' '), value.size()));
    }
    if (!name.empty()) VarSet(s, name, value);
}

// EDIT, BROWSE, VIEW and OPEN: commands that followed on the same line act on the task opened.
void OpenThenQueue(Session* s, std::string_view operands, char mode) {
    OpenByName(s, operands, mode);
    // If no task frame is on top after the open, for instance because the name was a folder or the
    // open failed, the queued commands are left in the queue and not run here.
    if (CommandQueueCount(s) == 0 || TopKind(s) != "task") return;
    // An empty string from the pop ends the loop. Each command is taken off before it runs, so a
    // command that works on the queue itself does not meet its own text there.
    for (std::string cmd = CommandQueuePop(s); !cmd.empty(); cmd = CommandQueuePop(s))
        PrimaryCommandRun(s, cmd);
}

}  // namespace

void PanelGeneralCommandDispatch(Session* s, std::string_view verb, std::string_view operands,
                                 int number) {
    if (!s) return;
    switch (number) {
        case kEnd:
            EndCommand(s);
            return;
        case kExit:
            MainWindowClose(s);
            return;
        case kPrint:
            PrintGeneral(s);
            return;
        case kEditOptions:
            PanelEdOptGeneral(s);
            return;
        case kFileScan:
            FileScanCommand(s, operands);
            return;
        case kDialog:
            PanelStateGet(s)->calls.dialogStart(s, NameUpper(FirstWord(operands)));
            return;
        case kMenu:
            MenuCommand(s, operands);
            return;
        case kCancel:
            Cancel(s);
            return;
        case kCodCmpFNew:
            PanelCompareBrowseNew(s);
            return;
        case kCodCmpFOld:
            PanelCompareBrowseOld(s);
            return;
        case kCodCnvChar:
        case kCodCnvFtoF:
        case kCodCnvFtoV:
        case kCodCnvTerm:
        // Five numbers share one call because the conversion dialogs use the same browse step.
        case kCodCnvVtoF:
            ConvertFileBrowse(s);
            return;
        case kCodBackupFrom:
            PanelBackupBrowseFrom(s);
            return;
        case kCodBackupTo:
            PanelBackupBrowseTo(s);
            return;
        case kCodRegAppEdit:
            PanelRegAppBrowse(s);
            return;
        case kCodCopy:
            CopyToBrowse(s);
            return;
        case kCodCopyManyPath:
            CopyManyToBrowse(s);
            return;
        case kCodFlistPxbPath:
            FlistPathBrowse(s);
            return;
        case kCodMListPath:
            PanelMultOpenBrowse(s, operands);
            return;
        case kCodDynListNew:
            PanelDynListPathBrowse(s);
            return;
        case kCodFileOpen:
            PanelFileOpenBrowse(s);
            return;
        case kCodCreate:
            PanelCreateBrowse(s);
            return;
        case kCodReplace:
            PanelReplaceBrowse(s);
            return;
        case kCodCopyL:
            PanelCopyLBrowse(s);
            return;
        case kCodRecoverPath:
            PanelRecoverPathBrowse(s);
            return;
        case kReturn:
        case kMainMenu:
            Return(s);
            return;
        case kSwap:
            Swap(s, false);
            return;
        case kSwapBack:
            Swap(s, true);
            return;
        case kRetrieve:
            Retrieve(s, operands);
            return;
        case kKey:
            if (AsciiUpper(FirstWord(operands)) == "INSERT") InsertToggle(s);
            return;
        case kFileList:
            FileList(s, operands);
            return;
        case kEdit:
        case kBrowse:
        case kView:
            // One letter carries the mode onward: E for edit, B for browse and V for view.
            OpenThenQueue(s, operands, number == kEdit ? 'E' : number == kBrowse ? 'B' : 'V');
            return;
        case kOpen: {
            // The open-with option's letter (any other letter edits); the name is handed over as
            // it is, never as a command text.
            std::string with = VarGet(s, "ZFLOPTION.OPENWITH");
            // Just the first letter counts, in either case: "browse" gives B, while an empty
            // option or a word such as "show" gives E.
            char mode = with.empty() ? 'E' : static_cast<char>(std::toupper(with[0]));
            OpenThenQueue(s, operands, mode == 'B' || mode == 'V' ? mode : 'E');
            return;
        }
        case kBackup:
            Backup(s, operands);
            return;
        case kDiagnose:
            Diagnose(s, operands);
            return;
        case kDynListNew:
            DynListNew(s);
            return;
        case kEditClrWords:
            // The operands are stored whole, blanks and letter case included, before the dialog is
            // started.
            VarSet(s, "ZWORDSET", operands);
            StartDialog(s, "CLRWORDS");
            return;
        case kEpCmd:
        case kPcmdEdit:
        case kPcmdFileList:
            // The operands are themselves a complete command line, so they go back to the runner
            // unchanged.
            PrimaryCommandRun(s, operands);
            return;
        case kFontList:
            FontList(s, operands);
            return;
        case kFontSet:
            FontSet(s, operands);
            // The redraw lets the new font take effect on what is shown; with no frame there is
            // nothing to draw.
            if (DisplayFrameTop(s)) PanelFrameRedraw(s);
            return;
        case kKeys:
            Keys(s);
            return;
        case kOptionsRestore:
            OptionsRestore(s, operands);
            return;
        case kPanelId:
            PanelId(s);
            return;
        case kPfShow:
            PanelPfShowCommand(s, operands);
            return;
        case kPopupMenu:
            PopupMenuBuild(s, Trimmed(operands));
            return;
        case kPrintSetup:
            PrimaryCommandRun(s, "DIALOG PRINTSETUP");
            return;
        case kSetName:
            SetName(s, operands);
            return;
        case kSplitObsolete:
            // Three old verbs share this number, so the message names the one typed. A string view
            // need not end in a null character, hence the explicit length.
            ShowMsg(s, "", "%.*s command is obsolete, use new command SPLIT",
                    static_cast<int>(verb.size()), verb.data());
            return;
        case kSwapDirect:
            SwapDirect(s, operands);
            return;
        case kVarSet:
            VarSetCommand(s, operands);
            return;
        case kConvert:
        case kDelEol:
            // DELEOL acts as a key function; the conversion dialogs open by their names.
        case kFunction:
            LegacyOptionRun(s, NameUpper(FirstWord(operands)));
            return;
        case kHelp:
            HelpCommand(s, operands);
            return;
        case kHelpTocRfind:
            TocRfind(s);
            return;
        case kFileHead:
            FileHeadCommand(s, operands);
            return;
        case kFilePartition:
            FilePartitionCommand(s, operands);
            return;
        case kWindow:
            WindowCommand(s, operands);
            return;
        case kWindowSave:
            WindowSaveCommand(s, operands, TolmarWindowPlace(s));
            return;
        case kSplit:
            SplitCommand(s, operands, TolmarWindowPlace(s));
            return;
        case kSystem:
            XcmdCommand(s, operands);
            return;
        case kUserCmd:
            UserCmdRun(s, NameUpper(FirstWord(operands)));
            return;
        case kUp:
            NoMeaning(s, "GPCMD10", "UP");
            return;
        case kDown:
            NoMeaning(s, "GPCMD15", "DOWN");
            return;
        case kLeft:
            NoMeaning(s, "GPCMD20", "LEFT");
            return;
        case kRight:
            NoMeaning(s, "GPCMD25", "RIGHT");
            return;
        case kTop:
            NoMeaning(s, "GPCMD30", "TOP");
            return;
        case kBottom:
            NoMeaning(s, "GPCMD35", "BOTTOM");
            return;
        default:
            if (const char* dialog = DialogOfVerb(number)) {
                StartDialog(s, dialog);
                return;
            }
            StandInGeneralCommand(s, verb);
            return;
    }
}

void PanelPfShowCommand(Session* s, std::string_view operands) {
    std::string word = NameUpper(FirstWord(operands));
    // Stays empty for an unknown word, which is how the error branch below recognises one.
    std::string value;
    if (word == "ON")
        value = "TRUE";
    else if (word == "OFF")
        value = "FALSE";
    else if (word.empty())
        value = VarGet(s, "ZPFSHOW") == "TRUE" ? "FALSE" : "TRUE";
    if (value.empty()) {
        // The message shows the operands as typed, not the upper-cased first word.
        std::string shown(Trimmed(operands));
        ShowMsg(s, "PCMDGEN15", "PFSHOW: '%s' is not a valid parameter.", shown.c_str());
        if (DisplayFrameTop(s)) PanelFrameRedraw(s);
        return;
    }
    // Set before the resize, which is called with the panel's present columns and rows: the size
    // does not change, but the layout is worked out again with the new setting.
    VarSet(s, "ZPFSHOW", value);
    // The legend's rows come and go: the fixed rows and the body are laid out again, and the
    // shown task's rows rebuilt for the body's new height.
    if (Panel* p = SessionGetPanel(s)) PanelResize(s, p->columns, p->rows);
}
