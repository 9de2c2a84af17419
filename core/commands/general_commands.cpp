/*
 * Runs the commands that belong to the session as a whole rather than to the text of one edit
 * task. The dispatcher takes a command number, cuts and upper-cases the text it needs, and
 * switches to a small helper, a dialog or a function of another module. Several helpers choose by
 * the kind of the top display frame, so the same CANCEL or END acts on a task or on a file list.
 * Some commands go back through PrimaryCommandRun as a new command line. The dispatcher is hooked
 * into the session for the Lumira edition alone.
 */
#include "core/commands/general_commands.h"

#include <cctype>
#include <string>

#include "core/commands/help_command.h"
#include "core/commands/stand_ins.h"
#include "core/dialogs/dynlist.h"
#include "core/dialogs/font.h"
#include "core/dialogs/pathassociate.h"
#include "core/dialogs/regapp.h"
#include "core/edit/cursor.h"
#include "core/edit/task.h"
#include "core/edit/tasklife.h"
#include "core/files/convert.h"
#include "core/files/fileopen_command.h"
#include "core/files/filepartition.h"
#include "core/files/filescan.h"
#include "core/session/ask.h"
#include "core/session/cmdtables.h"
#include "core/session/command.h"
#include "core/session/dialogs.h"
#include "core/session/extcmd.h"
#include "core/session/frame.h"
#include "core/session/frontend.h"
#include "core/session/history.h"
#include "core/session/keycmd.h"
#include "core/session/mem.h"
#include "core/session/msg.h"
#include "core/session/pfkeys.h"
#include "core/session/session.h"
#include "core/session/split.h"
#include "core/session/tasklist.h"
#include "core/session/title.h"
#include "core/session/usercmd.h"
#include "core/session/var.h"
#include "core/session/winpos.h"

namespace {

// Numbers of the Lumira general table (cmdtables.cpp).
enum : int {
    // Values run on from 1 in the order written, up to 53 for kWindowSave. A constant put in or
    // moved shifts all those after it, so the order has to keep step with the table's numbers.
    kAliasCmd = 1,
    kAliasPrf,
    kBackup,
    kBrowse,
    kCancel,
    kCompare,
    kCompareDir,
    kConvert,
    kDiagnose,
    kDialog,
    kDialogTest,
    kEdit,
    kEnd,
    kExit,
    kFileHead,
    kFileList,
    kFileNew,
    kFileOpenCod,
    kFilePartition,
    kFileScan,
    kFlistOptions,
    kFontSet,
    kFunction,
    kHelp,
    kKey,
    kKeys,
    kListDrive,
    kListDynamic,
    kListFile,
    kListMulti,
    kListRecent,
    kMapNetworkDrive,
    kOpen,
    kPcmdEdit,
    kPcmdFileList,
    kPfShow,
    kProfiles,
    kRegApp,
    kRegExt,
    kRetrieve,
    kReturn,
    kRpcmd,
    kSetName,
    kSplit,
    kSplitObsolete,
    kSwap,
    kSwapBack,
    kSystem,
    kTaskList,
    kUserCmd,
    kView,
    kWindow,
    kWindowSave,
};

constexpr size_t kTextMax = 1023;  // the verb, the operands and P1 as the dispatcher keeps them
// A longer session name is cut to this length, not refused.
constexpr size_t kSessionNameMax = 31;

// The dialogs DIALOG <name> opens, in the order the name is compared with them.
constexpr std::string_view kDialogNames[] = {
    "ABOUT",
    "ALIASCMD",
    "AEDITCMD",
    "AEDITPRF",
    "ALIASPRF",
    "ATTRIBUTES",
    "BACKUP",
    "BACKUPNEW",
    "CHANGE",
    "CLRFIELD",
    "CLRMODE",
    "CLRNEW",
    "CLRPALETTE",
    "CLRTYPE",
    "CLRWORD",
    "COD",
    "COLORSDISPLAY",
    "COMPARE",
    "COMPDIR",
    "CONVERT1",
    "CONVERT2",
    "CONVERT3",
    "CONVERT4",
    "CONVV1",
    "CONVV2",
    "CONVF1",
    "CONVF2",
    "CONVF3",
    "CONVF4",
    "CONVC1",
    "COPY",
    "COPYOBJ",
    "DISPLAYCODES",
    "DELPATHS",
    "DLGTEST",
    "DRIVELIST",
    "DRIVETOURL",
    "DRIVETOURL2",
    "DYNLISTNEW",
    "DYNLISTOPEN",
    "EDOPT",
    "EDOPTGEN",
    "EXECMACRO",
    "FILTERS",
    "FILTERS2",
    "FIND",
    "FLISTQUICK",
    "FLISTOPENVEK",
    "FLISTOPTIONSVEK",
    "FONT1",
    "FONT2",
    "FPNEW",
    "FPTYPE",
    "FPRECFMF",
    "FPRECFMR",
    "FPRECFMV",
    "GENOPTIONS",
    "HELPEDIT",
    "HELPFLIST",
    "HELPIX",
    "HELPTOC",
    "HEXIN",
    "IMPORT",
    "KEYSALT",
    "KEYSCTRL",
    "KEYSENTER",
    "KEYSPFALT",
    "KEYSPFBASE",
    "KEYSPFCTRL",
    "KEYSPFSHIFT",
    "LABELS",
    "LOCATE",
    "MESSAGES",
    "MESSAGEEDIT",
    "MULTOPEN",
    "NOMATCHONFP",
    "PATHASSOCIATE",
    "PATHASSOCIATENEW",
    "PATHS",
    "PFSHOW",
    "PRNSETUP",
    "PRNSTYLE",
    "QRFELCMD",
    "QRFEPCMD",
    "QRFFLCMD",
    "QRFFPCMD",
    "QRFGPCMD",
    "RECENT",
    "RECOVEROPTIONS",
    "REGAPP",
    "REGAPPEDIT",
    "REGEXT",
    "REGEXTEDIT",
    "RENAMEOBJ",
    "RPCMD",
    "TASKLIST",
    "TEMPLATE",
    "USERCMD",
    "VARS",
    "VARS2",
    "USERCMD2",
    "WINSAVED",
    "WINPOSSIZE",
    "WORDNEW",
    "WORDS",
    "XCMD",
};
// Adding or removing a dialog name means changing this count too, or the build stops.
static_assert(std::size(kDialogNames) == 106);

// An empty string means no frame is displayed; End relies on that to tell when to close the main
// window.
std::string TopKind(Session* s) {
    const DisplayFrame* top = DisplayFrameTop(s);
    return top ? top->kind : std::string();
}

// DIALOG <name>: a name of the list runs its opener; any other name does nothing.
void DialogCommand(Session* s, const std::string& name) {
    // The comparison is exact and the dispatcher passes the name in upper case, so entries of the
    // list must be upper case to be found.
    for (std::string_view known : kDialogNames) {
        if (known != name) continue;
        if (name == "HELPEDIT") {
            HelpEditShow(s);
        } else if (name == "LOCATE") {
            LocateDialogShow(s);
        } else if (ConvertDialogName(name)) {
            // The conversion chosen on the dialog pages before.
            ConvertDialogCommand(s);
        } else {
            // Names without special treatment are opened under the very name typed, so a new plain
            // dialog needs only its entry in the list.
            DialogOpen(s, name);
        }
        return;
    }
}

// P1 arrives in upper case, so "backup never" stores NEVER. A missing or unknown mode shows its
// message and leaves ZBACKUP as it was.
void Backup(Session* s, const std::string& p1) {
    if (p1.empty()) {
        ShowMsg(s, "GPCMD15",
                "BACKUP command requires 1 parameter: P1=[ ALWAYS | NEVER | FILEPROF ]");
    } else if (p1 == "ALWAYS" || p1 == "NEVER" || p1 == "FILEPROF") {
        VarSet(s, "ZBACKUP", p1);
    } else {
        ShowMsg(s, "GPCMD10", "BACKUP mode must be one of: ALWAYS, NEVER, FILEPROF");
    }
}

// A file list on top is simply ended, while a task goes through TaskCancel and its question about
// unsaved changes. With any other frame on top, or none, nothing happens.
void Cancel(Session* s) {
    const std::string kind = TopKind(s);
    if (kind == "filelist") {
        s->flistCalls.end(s);
        return;
    }
    Task* t = SessionGetCurrentTask(s);
    // Both tests are needed: a current task may exist while another kind of frame lies over it,
    // and that task must not be cancelled from there.
    if (kind == "task" && t) TaskCancel(s, t);
}

// Acts on the top frame only. With no frame left, END closes the main window; a frame that is
// neither a task nor a file list is left alone.
void End(Session* s) {
    const std::string kind = TopKind(s);
    if (kind.empty()) {
        MainWindowClose(s);
    } else if (kind == "task") {
        if (Task* t = SessionGetCurrentTask(s)) TaskEnd(t);
    } else if (kind == "filelist") {
        s->flistCalls.end(s);
    }
}

// P1 only selects the call; the whole operands go along, with P1 still in front and in the case
// typed. For "new /tmp" the call is newList with "new /tmp". Another P1 does nothing.
void FileList(Session* s, const std::string& p1, std::string_view operands) {
    if (p1 == "NEW")
        s->flistCalls.newList(s, operands);
    else if (p1 == "OPEN")
        s->flistCalls.lineCmds(s, operands);
    else if (p1 == "SHOW")
        s->flistCalls.show(s, operands);
    else if (p1 == "RESIZE")
        s->flistCalls.resize(s, operands);
}

void Key(Session* s, std::string_view operands) {
    // The whole operand text is compared, so "insert" is taken but "insert x" returns without a
    // message.
    if (AsciiUpper(operands) != "INSERT") return;
    Task* t = SessionGetCurrentTask(s);
    // Insert mode can be switched only with a task's frame on top, a current task and its
    // focusArea at 3.
    if (TopKind(s) != "task" || !t || t->focusArea != 3) {
        ShowMsg(s, "", "INSERT key is not operative in this field.");
        return;
    }
    // The session flag and ZINSERT hold the same state and must change together; the caret is
    // updated last, once both are new.
    s->insertMode = !s->insertMode;
    VarSet(s, "ZINSERT", s->insertMode ? "TRUE" : "FALSE");
    CaretUpdate(s);
}

void Open(Session* s, std::string_view operands) {
    // Only the first letter counts: "browse" and "B" both give BROWSE, V gives VIEW, and an empty
    // or other value leaves EDIT.
    const std::string with = AsciiUpper(VarGet(s, "ZOPEN.OPENWITH"));
    const char* verb = "EDIT";  // also for a choice of none of the three
    if (!with.empty() && with[0] == 'B') verb = "BROWSE";
    if (!with.empty() && with[0] == 'V') verb = "VIEW";
    // The operands follow the verb unchanged, so the file name keeps its case.
    PrimaryCommandRun(s, std::string(verb) + " " + std::string(operands));
}

void Retrieve(Session* s, std::string_view operands) {
    const std::string kind = TopKind(s);
    // A command field is there only when the top frame's kind and a live task or file list agree;
    // otherwise there is nowhere to put the retrieved text.
    bool field =
        (kind == "task" && SessionGetCurrentTask(s)) || (kind == "filelist" && FlistCurrent(s));
    if (!field) {
        ShowMsg(s, "GPCMD30", "No primary command field in current context, can not RETRIEVE.");
        return;
    }
    // With this option on, the RPCMD dialog takes the place of stepping, and the position in the
    // history is not moved.
    if (VarGet(s, "ZRETRIEVEPCMDHISTORY") == "TRUE") {
        DialogOpen(s, "RPCMD");
        return;
    }
    // BACK takes RetrievePrev; any other operand, or none, takes RetrieveNext.
    const std::string& text = AsciiUpper(operands) == "BACK" ? RetrievePrev(s) : RetrieveNext(s);
    // The hook is optional. The step through the history has been made even when the frontend has
    // no such hook.
    if (auto f = Frontend(s).commandFieldSet) f(s, text);
}

void SetName(Session* s, std::string_view operands) {
    // Cut first and checked after, so only the 31 characters that will be kept are judged.
    std::string_view name = operands.substr(0, kSessionNameMax);
    if (!NameIsAlphanumeric(name)) {
        ShowMsg(s, "GPCMD35", "session name must be alphanumeric (from set:  A to Z,  0 to 9)");
        return;
    }
    SessionSetName(s, name);
    std::string title = MainWindowGetTitle(s);
    // Without a title of its own the window gets one from ZVEKEDITION; the value Lumira would give
    // "Lumira Edition".
    if (title.empty()) title = VarGet(s, "ZVEKEDITION") + " Edition";
    MainTitleUpdate(s, title);
}

// The size is refused only while a file list is the top frame; one lying under a task does not
// stop the command.
void Window(Session* s, std::string_view operands) {
    if (TopKind(s) == "filelist") {
        ShowMsg(s, "", "Not allowed to resize VEK when File List is active.");
        return;
    }
    WindowCommand(s, operands);
}

}  // namespace

// The task given must be the current one: the "end" run below names no task, and End looks up the
// current task itself.
void TaskCancel(Session* s, Task* t) {
    if (t->modified) {
        if (VarGet(s, "ZEDIT.PROMPTONCANCEL") == "TRUE") {
            MsgSound(s);
            AskYesNo(s, "Do you really want to exit without saving changes?");
            // Any answer but YES, an empty one included, leaves the task open and still marked as
            // modified.
            if (VarGet(s, "ZYESNOANSWER") != "YES") return;
        }
        // Cleared before the end command, so the task is ended as one without changes. It is also
        // cleared without a question when ZEDIT.PROMPTONCANCEL is not TRUE.
        t->modified = false;
    }
    PrimaryCommandRun(s, "end");
}

// Ends the tasks one after another, then drops the frames and file lists. If one task stays, the
// rest is left standing and the edit frame comes back.
void ReturnCommand(Session* s) {
    // Quiet, not batch: a batch run would save modified files without the question the user
    // may answer Cancel to, which must stop RETURN there.
    const bool quiet = SessionGetQuietLoad(s);
    SessionSetQuietLoad(s, true);
    EditFrameHide(s);
    bool allEnded = true;
    // Each pass asks for the current task afresh, because ending one brings up another or none.
    // With no task at all the loop is skipped and allEnded stays true.
    while (Task* t = SessionGetCurrentTask(s)) {
        // A result of 0 stops the loop, and so does a task that is still current after TaskEnd;
        // without the second test such a task would be ended over and over.
        if (TaskEnd(t) == 0 || SessionGetCurrentTask(s) == t) {
            allEnded = false;
            break;
        }
    }
    // The caller's setting is put back on both ways out of the loop, not merely switched off, as
    // it may have been on before.
    SessionSetQuietLoad(s, quiet);
    if (allEnded) {
        DisplayFramePopAll(s);
        const FrontendHooks& fe = Frontend(s);
        // FlistPop takes a list off the session before the frontend destroys it, so the loop moves
        // on to the next list even when there is no flistDestroy hook.
        while (FlistWindow* list = FlistPop(s))
            if (fe.flistDestroy) fe.flistDestroy(s, list);
        MainWindowSetTitle(s, MainCaption(s));
    } else {
        // Some task refused to end: frames, file lists and the window title are kept, and the edit
        // frame hidden above is laid out again.
        EditFrameResize(s);
    }
    MenuEnable(s);
    MainWindowFocus(s);
}

void GeneralCommandDispatch(Session* s, std::string_view verb, std::string_view operands,
                            int number) {
    // Numbers outside 1 to 53 are dropped silently, so the default case below is met only by
    // numbers of the enum.
    if (!s || number < kAliasCmd || number > kWindowSave) return;
    const std::string v = AsciiUpper(verb.substr(0, kTextMax));
    // The operands stay a view of the caller's text, cut but in their own case; P1 is an
    // upper-case copy.
    operands = operands.substr(0, kTextMax);
    // P1 ends at the first blank, or is the whole text when there is none. "never now" gives
    // NEVER, but " never" gives an empty P1, because the blank comes first. A tab does not end it.
    const std::string p1 = AsciiUpper(operands.substr(0, operands.find(' ')));
    switch (number) {
        case kAliasCmd:
            DialogOpen(s, "ALIASCMD");
            return;
        case kAliasPrf:
            DialogOpen(s, "ALIASPRF");
            return;
        case kBackup:
            Backup(s, p1);
            return;
        case kBrowse:
            FileOpenCommand(s, operands, 'B');
            return;
        case kCancel:
            Cancel(s);
            return;
        case kDiagnose:
            if (p1 == "RAM")
                RamReport(s);
            else
                ShowMsg(s, "GPCMD17", "DIAGNOSE:  diagnostic '%s' not found.", p1.c_str());
            return;
        case kDialog:
            // Only P1 is passed, so words after the dialog name are ignored.
            DialogCommand(s, p1);
            return;
        case kDialogTest:
            DialogOpen(s, "DLGTEST");
            return;
        case kEdit:
            FileOpenCommand(s, operands, 'E');
            return;
        case kEnd:
            End(s);
            return;
        case kExit:
            // Unlike END, this closes the main window whatever frame is on top.
            MainWindowClose(s);
            return;
        case kFileHead:
            FileHeadCommand(s, operands);
            return;
        case kFileList:
            FileList(s, p1, operands);
            return;
        case kFileNew:
            // The path and name are reset before the dialog is opened, which is all that sets this
            // command apart from the one below: that one opens COD with the last values left in
            // place.
            VarSet(s, "ZLAST.COD.PATH", "/");
            VarSet(s, "ZLAST.COD.NAME", "*.*");
            DialogOpen(s, "COD");
            return;
        case kFileOpenCod:
            DialogOpen(s, "COD");
            return;
        case kFilePartition:
            FilePartitionCommand(s, operands);
            return;
        case kFlistOptions:
            DialogOpen(s, "FLISTOPTIONSVEK");
            return;
        case kFunction:
            return;
        case kKey:
            Key(s, operands);
            return;
        case kKeys:
            ShowMsg(s, "",
                    "KEYS command is obsolete.\n\nUse menu OPTIONS, item KEYS to access all key "
                    "mappings.");
            return;
        case kListDrive:
            DialogOpen(s, "DRIVELIST");
            return;
        case kListDynamic:
            DialogOpen(s, "DYNLISTOPEN");
            return;
        case kListFile:
            DialogOpen(s, "FLISTOPENVEK");
            return;
        case kListMulti:
            DialogOpen(s, "MULTOPEN");
            return;
        case kListRecent:
            DialogOpen(s, "RECENT");
            return;
        case kMapNetworkDrive:
            DialogOpen(s, "DRIVETOURL");
            return;
        case kOpen:
            Open(s, operands);
            return;
        case kPcmdEdit:
        case kPcmdFileList:
            // The operands are themselves a command line and run as typed, for both numbers alike.
            PrimaryCommandRun(s, operands);
            return;
        case kPfShow:
            PfShowCommand(s);
            return;
        case kProfiles:
            DialogOpen(s, "FPTYPE");
            return;
        case kRegApp:
            DialogOpen(s, "REGAPP");
            return;
        case kRegExt:
            DialogOpen(s, "REGEXT");
            return;
        case kRetrieve:
            Retrieve(s, operands);
            return;
        case kReturn:
            ReturnCommand(s);
            return;
        case kRpcmd:
            DialogOpen(s, "RPCMD");
            return;
        case kSetName:
            SetName(s, operands);
            return;
        case kSplit:
            SplitCommand(s, operands, s->mainPlace);
            return;
        case kSystem:
            XcmdCommand(s, operands);
            return;
        case kUserCmd:
            // Only the first word reaches the user command, in upper case; further operands are
            // not passed.
            UserCmdRun(s, p1);
            return;
        case kSplitObsolete:
            // The verb's text is needed only for messages such as this one; the choice of command
            // rests on the number.
            ShowMsg(s, "", "%s command is obsolete, use new command SPLIT", v.c_str());
            return;
        case kSwap:
            SwapNext(s);
            return;
        case kSwapBack:
            SwapPrev(s);
            return;
        case kTaskList:
            DialogOpen(s, "TASKLIST");
            return;
        case kView:
            FileOpenCommand(s, operands, 'V');
            return;
        case kWindow:
            Window(s, operands);
            return;
        case kWindowSave:
            WindowSaveCommand(s, operands, s->mainPlace);
            return;
        case kConvert:
            ConvertCommand(s, operands);
            return;
        case kFileScan:
            FileScanCommand(s, operands);
            return;
        case kHelp:
            HelpCommand(s, operands);
            return;
        case kFontSet:
            FontSet(s, operands);
            return;
        // An enum constant added without a case of its own also ends up here and is reported as
        // unavailable.
        default:
            // COMPARE, COMPAREDIR.
            GeneralCommandUnavailable(s, v);
            return;
    }
}

// Edition names are compared without regard to case. For any edition but Lumira the call changes
// nothing, so a general dispatcher set by another edition stays in place.
void GeneralCommandsInstall(Session* s) {
    std::string edition = AsciiUpper(s->edition);
    // The edition is read now, not when a command runs; setting it afterwards does not bring these
    // hooks in.
    if (edition != "LUMIRA") return;
    s->hooks.generalDispatch = GeneralCommandDispatch;
    DynListDialogsInstall(s);
    PathAssociateDialogsInstall(s);
    RegDialogsInstall(s);
}
