#include "panel/general_commands.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/commands/general_commands.h"
#include "core/commands/help_command.h"
#include "core/edit/print_command.h"
#include "core/edit/task.h"
#include "core/edit/tasklife.h"
#include "core/files/fileopen.h"
#include "core/files/filepartition.h"
#include "core/files/filescan.h"
#include "core/session/ask.h"
#include "core/session/command.h"
#include "core/session/extcmd.h"
#include "core/session/frame.h"
#include "core/session/frontend.h"
#include "core/session/history.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/split.h"
#include "core/session/tasklist.h"
#include "core/session/usercmd.h"
#include "core/session/var.h"
#include "core/session/winpos.h"
#include "panel/dialog_backup.h"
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
#include "panel/stand_ins.h"
#include "panel/tolmar.h"
#include "platform/os/files.h"

namespace {

// Numbers of the Tolmar general table (cmdtables.h).
enum : int {
    kBottom = 117,
    kBrowse = 118,
    kCancel = 119,
    kCodBackupFrom = 120,
    kCodBackupTo = 121,
    kCodCopy = 129,
    kCodCopyManyPath = 131,
    kCodFlistPxbPath = 136,
    kCodRegAppEdit = 139,
    kDialog = 147,
    kDown = 149,
    kEdit = 151,
    kEnd = 154,
    kExit = 156,
    kFileScan = 159,
    kFileHead = 157,
    kFileList = 158,
    kFilePartition = 160,
    kHelp = 165,
    kKey = 168,
    kLeft = 169,
    kMenu = 172,
    kOpen = 174,
    kPrint = 182,
    kRetrieve = 187,
    kReturn = 188,
    kRight = 189,
    kSplit = 192,
    kSwap = 194,
    kSwapBack = 195,
    kSystem = 197,
    kTop = 199,
    kUp = 200,
    kUserCmd = 201,
    kView = 203,
    kWindow = 204,
    kWindowSave = 205,
};

constexpr size_t kWordMax = 1024;

std::string_view FirstWord(std::string_view text) {
    size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return {};
    text.remove_prefix(start);
    return text.substr(0, std::min(text.find(' '), kWordMax));
}

// A dialog or menu name as the runtime looks it up.
std::string NameUpper(std::string_view text) {
    std::string word(text);
    for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return word;
}

std::string_view Trimmed(std::string_view text) {
    size_t a = text.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    size_t b = text.find_last_not_of(' ');
    return text.substr(a, b - a + 1);
}

std::string TopKind(Session* s) {
    const DisplayFrame* top = DisplayFrameTop(s);
    return top ? top->kind : std::string();
}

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

void MenuCommand(Session* s, std::string_view operands) {
    const DisplayFrame* top = DisplayFrameTop(s);
    if (NameUpper(FirstWord(operands)) == "END") {
        if (top && top->kind == "menu") PanelDisplayFramePop(s);
    } else {
        PanelStateGet(s)->calls.menuRead(s, Trimmed(operands));
    }
}

void Cancel(Session* s) {
    std::string kind = TopKind(s);
    if (kind == "menu" || kind == "dialog") {
        if (!PanelFileDialogResume(s)) PanelDisplayFramePop(s);
        return;
    }
    if (kind == "filelist") {
        PrimaryCommandRun(s, "END");
        return;
    }
    Task* t = s->currentTask;
    if (kind == "task" && t) TaskCancel(s, t);
}

// Ends every task, then drops every frame and file list and shows the primary option menu; a
// task that stays stops it there.
void Return(Session* s) {
    bool quiet = s->quietLoad;
    s->quietLoad = true;
    while (TaskCount(s) > 0) {
        Task* t = s->currentTask ? s->currentTask : TaskFirst(s);
        s->currentTask = t;
        int before = TaskCount(s);
        if (TaskEnd(t) == 0 || TaskCount(s) >= before) {
            s->quietLoad = quiet;
            if (DisplayFrameTop(s)) PanelFrameRedraw(s);
            return;
        }
    }
    s->quietLoad = quiet;
    DisplayFramePopAll(s);
    while (FlistWindow* list = FlistPop(s)) FlistRelease(s, list);
    PanelClearBody(SessionGetPanel(s));
    PanelPrimaryMenuShow(s);
}

void Swap(Session* s, bool back) {
    if (back)
        SwapPrev(s);
    else
        SwapNext(s);
    Task* t = s->currentTask;
    Panel* p = SessionGetPanel(s);
    if (!t || TopKind(s) != "task") return;
    EditViewRefresh(t);
    if (t->cursorRow >= 1)
        PanelTaskCursorMoved(t);
    else
        PanelCursorToCommandField(p);
}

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
    PanelKeyEnd(p);
}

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
        case kReturn:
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
            // NEWSTANDARD: a list over the path and mask bars with the ZFLOPTION.* options.
            if (NameUpper(FirstWord(operands)) == "NEWSTANDARD") {
                VarSet(s, "ZMULTILIST", "FALSE");
                s->flistCalls.open(s, VarGet(s, "ZFLISTPXBPATH"), VarGet(s, "ZFLISTPXBEXT"));
            } else {
                StandInGeneralCommand(s, verb);
            }
            return;
        case kEdit:
        case kBrowse:
        case kView:
            OpenByName(s, operands, number == kEdit ? 'E' : number == kBrowse ? 'B' : 'V');
            return;
        case kOpen: {
            // The open-with option's letter; the name is handed over as it is, never as a
            // command text.
            std::string with = VarGet(s, "ZFLOPTION.OPENWITH");
            char mode = with.empty() ? 'E' : static_cast<char>(std::toupper(with[0]));
            OpenByName(s, operands, mode == 'B' || mode == 'V' ? mode : 'E');
            return;
        }
        case kHelp:
            HelpCommand(s, operands);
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
            StandInGeneralCommand(s, verb);
            return;
    }
}
