#include "panel/general_commands.h"

#include <algorithm>
#include <string>

#include "core/edit/task.h"
#include "core/edit/tasklife.h"
#include "core/files/fileopen.h"
#include "core/session/ask.h"
#include "core/session/command.h"
#include "core/session/frame.h"
#include "core/session/frontend.h"
#include "core/session/history.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/tasklist.h"
#include "core/session/var.h"
#include "panel/editview.h"
#include "panel/fieldedit.h"
#include "panel/fixedrows.h"
#include "panel/frames.h"
#include "panel/panel.h"
#include "panel/panelstate.h"

namespace {

// Numbers of the Tolmar general table (cmdtables.h).
enum : int {
    kBottom = 117, kCancel = 119, kDialog = 147, kDown = 149, kEnd = 154, kExit = 156, kKey = 168,
    kLeft = 169, kMenu = 172, kPrint = 182, kRetrieve = 187, kReturn = 188, kRight = 189,
    kSwap = 194, kSwapBack = 195, kTop = 199, kUp = 200,
};

void NotAvailable(Session* s, std::string_view what) {
    ShowMsg(s, "GPCMD5", "The %.*s command is not available yet.", static_cast<int>(what.size()),
            what.data());
}

void FlistEndNone(Session* s) { NotAvailable(s, "END of a file list"); }
void DialogStartNone(Session*, std::string_view) {}
void MenuReadNone(Session*, std::string_view) {}
bool CheckpointReadNone(Session*, std::string*, long*, char*) { return false; }
void CheckpointWriteNone(Session*, Task*) {}
void GeneralOtherNone(Session* s, std::string_view verb, std::string_view, int) {
    NotAvailable(s, verb);
}

TolmarCalls g_calls = TolmarCallDefaults();

std::string FirstWordUpper(std::string_view text) {
    size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return "";
    text.remove_prefix(start);
    return AsciiUpper(text.substr(0, std::min<size_t>(text.find(' '), 1024)));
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
        g_calls.flistEnd(s);
    } else if (top->kind == "task" && s->currentTask) {
        g_calls.taskEnd(s->currentTask);
    } else {
        // A menu or dialog, or a frame that shows nothing (a task frame whose task is gone).
        PanelDisplayFramePop(s);
    }
}

void MenuCommand(Session* s, std::string_view operands) {
    const DisplayFrame* top = DisplayFrameTop(s);
    if (FirstWordUpper(operands) == "END") {
        if (top && top->kind == "menu") PanelDisplayFramePop(s);
    } else {
        g_calls.menuRead(s, Trimmed(operands));
    }
}

void Cancel(Session* s) {
    std::string kind = TopKind(s);
    if (kind == "menu" || kind == "dialog") {
        PanelDisplayFramePop(s);
        return;
    }
    if (kind == "filelist") {
        PrimaryCommandRun(s, "END");
        return;
    }
    Task* t = s->currentTask;
    if (kind != "task" || !t) return;
    if (t->modified) {
        if (VarGet(s, "ZEDIT.PROMPTONCANCEL") == "TRUE") {
            MsgSound(s);
            AskYesNo(s, "Do you really want to exit without saving changes?");
            if (VarGet(s, "ZYESNOANSWER") != "YES") return;
        }
        t->modified = false;
    }
    PrimaryCommandRun(s, "end");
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
        if (TolmarCallsGet().taskEnd(t) == 0 || TaskCount(s) >= before) {
            s->quietLoad = quiet;
            if (DisplayFrameTop(s)) PanelFrameRedraw(s);
            return;
        }
    }
    s->quietLoad = quiet;
    DisplayFramePopAll(s);
    const FrontendHooks& fe = Frontend(s);
    while (FlistWindow* list = FlistPop(s))
        if (fe.flistDestroy) fe.flistDestroy(s, list);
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
    const std::string& text = FirstWordUpper(operands) == "BACK" ? RetrievePrev(s) : RetrieveNext(s);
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

}  // namespace

TolmarCalls TolmarCallDefaults() {
    return TolmarCalls{FileOpenInEditor,   TaskEnd,             FlistEndNone,
                       DialogStartNone,    MenuReadNone,        CheckpointReadNone,
                       CheckpointWriteNone, GeneralOtherNone};
}

const TolmarCalls& TolmarCallsGet() { return g_calls; }

void TolmarCallsSet(const TolmarCalls& calls) {
    TolmarCalls d = TolmarCallDefaults();
    g_calls.fileOpen = calls.fileOpen ? calls.fileOpen : d.fileOpen;
    g_calls.taskEnd = calls.taskEnd ? calls.taskEnd : d.taskEnd;
    g_calls.flistEnd = calls.flistEnd ? calls.flistEnd : d.flistEnd;
    g_calls.dialogStart = calls.dialogStart ? calls.dialogStart : d.dialogStart;
    g_calls.menuRead = calls.menuRead ? calls.menuRead : d.menuRead;
    g_calls.checkpointRead = calls.checkpointRead ? calls.checkpointRead : d.checkpointRead;
    g_calls.checkpointWrite = calls.checkpointWrite ? calls.checkpointWrite : d.checkpointWrite;
    g_calls.generalOther = calls.generalOther ? calls.generalOther : d.generalOther;
}

void PanelGeneralCommandDispatch(Session* s, std::string_view verb, std::string_view operands,
                                 int number) {
    if (!s) return;
    switch (number) {
        case kEnd: EndCommand(s); break;
        case kExit: MainWindowClose(s); break;
        case kPrint: PanelPrintScreen(SessionGetPanel(s)); break;
        case kDialog: g_calls.dialogStart(s, FirstWordUpper(operands)); break;
        case kMenu: MenuCommand(s, operands); break;
        default: g_calls.generalOther(s, verb, operands, number); break;
    }
}

void PanelGeneralCommands(Session* s, std::string_view verb, std::string_view operands, int number) {
    if (!s) return;
    switch (number) {
        case kCancel: Cancel(s); return;
        case kReturn: Return(s); return;
        case kSwap: Swap(s, false); return;
        case kSwapBack: Swap(s, true); return;
        case kRetrieve: Retrieve(s, operands); return;
        case kKey:
            if (FirstWordUpper(operands) == "INSERT") InsertToggle(s);
            return;
        case kUp: NoMeaning(s, "GPCMD10", "UP"); return;
        case kDown: NoMeaning(s, "GPCMD15", "DOWN"); return;
        case kLeft: NoMeaning(s, "GPCMD20", "LEFT"); return;
        case kRight: NoMeaning(s, "GPCMD25", "RIGHT"); return;
        case kTop: NoMeaning(s, "GPCMD30", "TOP"); return;
        case kBottom: NoMeaning(s, "GPCMD35", "BOTTOM"); return;
        default: TolmarCallDefaults().generalOther(s, verb, operands, number); return;
    }
}

void PanelGeneralInstall() {
    TolmarCalls calls = TolmarCallsGet();
    calls.generalOther = PanelGeneralCommands;
    TolmarCallsSet(calls);
}
