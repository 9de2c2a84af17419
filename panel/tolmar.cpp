#include "panel/tolmar.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "core/commands/edit_commands.h"
#include "core/files/cmdline_open.h"
#include "core/files/fileopen.h"
#include "core/files/recovery.h"
#include "core/profiles/path.h"
#include "core/session/alias.h"
#include "core/session/cmdline.h"
#include "core/session/command.h"
#include "core/session/frame.h"
#include "core/session/frontend.h"
#include "core/session/history.h"
#include "core/session/session.h"
#include "core/session/tasklist.h"
#include "core/session/userprofile.h"
#include "core/session/var.h"
#include "core/session/winpos.h"
#include "panel/dialog_keys.h"
#include "panel/dialog_names.h"
#include "panel/editview.h"
#include "panel/fieldedit.h"
#include "panel/fixedrows.h"
#include "panel/flist.h"
#include "panel/flist_enter.h"
#include "panel/frames.h"
#include "panel/general_commands.h"
#include "panel/option_jump.h"
#include "panel/options.h"
#include "panel/painter.h"
#include "panel/panel.h"
#include "panel/panelstate.h"
#include "panel/primary_menu.h"
#include "panel/profile.h"
#include "panel/stand_ins.h"
#include "panel/startup.h"
#include "panel/winproc.h"
#include "platform/os/files.h"
#include "platform/ui/ui.h"

namespace {

// The short message of the status row comes through ShowMsg's short action. The core doubles
// '&' for windowed status controls; a panel shows text as it is.
void StatusText(Session* s, std::string_view text) {
    std::string shown(text);
    for (size_t at = shown.find("&&"); at != std::string::npos; at = shown.find("&&", at + 1))
        shown.erase(at, 1);
    PanelShowShortMsg(SessionGetPanel(s), shown);
}

void StatusRefreshed(Session* s) {
    PanelShowShortMsg(SessionGetPanel(s), "");
}

FrontendHooks MakeHooks() {
    FrontendHooks h;
    PanelFrameHooksFill(&h);
    h.statusText = StatusText;
    h.statusRefresh = StatusRefreshed;
    h.editFrameResize = EditViewFrameResize;
    EditViewHooksFill(&h);
    PanelFlistHooksFill(&h);
    PanelFlistEnterHooksFill(&h);
    h.enterKeysChanged = PanelEnterKeysChanged;
    return h;
}

const FrontendHooks kHooks = MakeHooks();

}  // namespace

WindowPlace TolmarWindowPlace(Session* s) {
    WindowPlace place;
    if (Panel* p = SessionGetPanel(s)) {
        place.width = p->columns;
        place.height = p->rows;
    }
    return place;
}

int TolmarStartup(Session* s, const StartupEnv& env, const std::vector<std::string>& args) {
    EditCommandsInstall(s);
    PanelStartupVarsSet(s, env);
    bool newUser = false;
    if (PanelFoldersSetup(s, env, &newUser) != 0) return -1;

    // The edition's own frames, status row, commands and dialogs.
    FrontendSet(s, &kHooks);
    s->hooks.generalDispatch = PanelGeneralCommandDispatch;
    s->hooks.menuJump = OptionJump;
    PanelDialogsInstall(s);
    PanelFlistInstall(s);
    PanelFlistEnterInstall(s);

    // The terminal decides the window's size: a saved place is written at exit, never applied.
    int rows = 24, cols = 80;
    UiGridSize(&rows, &cols);
    s->mainWindow = UiWindowCreate("VEK", PanelMainWindowProc, s);
    if (!s->mainWindow) return -1;
    UiSetTitle("VEK");

    PanelProfileLoad(s);
    PanelStateGet(s)->menuBarShown = VarGet(s, "ZMENUSTYLE") == "ModernH";
    PrimaryTitleBuild(s);
    VarSet(s, "ZATTRCHOICE", "'Ignore','MustBeOn','MustBeOff'");
    // Fonts belong to the terminal: ZFONT.DISPLAY is kept as a stored value only.
    PanelResize(s, cols, rows);
    PanelPaint(s);
    RecoveryCopiesReport(s);

    CommandLineOpenStyle style;
    style.openWithVar = "ZFLOPTION.OPENWITH";
    style.checkpointCountsAsArgs = true;
    style.checkpointRead = PanelStateGet(s)->calls.checkpointRead;
    CommandLineStart(s, args, style);
    if (!DisplayFrameTop(s)) PanelPrimaryMenuShow(s);
    PanelCaretCreate(SessionGetPanel(s));
    StartupMacroRun(s);
    PcmdHistoryLoad(s);
    FileHistoryLoad(s);
    // Over the primary menu and with the profile read: a new user's set-up dialogs, and over them
    // the offer to recover older options, which ends the program when taken.
    FirstInvocation(s);
    if (newUser) PrimaryCommandRun(s, "DIALOG RECOVEROPTIONS");
    return 0;
}

void TolmarShutdown(Session* s) {
    if (s->optionsRecovered) return;
    PcmdHistorySave(s);
    FileHistorySave(s);
    ProfileWrite(s);
    SavedWindowWrite(s, "current", TolmarWindowPlace(s));
}

void TolmarTerminalLost(Session* s) {
    s->closing = true;
    RecoveryCopiesWrite(s);
    UiQuit(1);
}

void TolmarCloseRequest(Session* s) {
    // A close asked for while one runs (a frame's END posting another, a box pumping the queue)
    // has nothing left to do.
    if (s->closing) return;
    s->closing = true;
    // Every frame is ended, however many there are: stopping early would lose unsaved edits.
    while (const DisplayFrame* top = DisplayFrameTop(s)) {
        if (top->kind == "task") {
            int tasks = TaskCount(s);
            if (tasks == 0 || !s->currentTask) {
                DisplayFrameDrop(s);  // a task frame whose task is gone shows nothing
                continue;
            }
            PanelStateGet(s)->calls.checkpointWrite(s, s->currentTask);
            PrimaryCommandRun(s, "END");
            if (TaskCount(s) == tasks) {
                // The task stays (the user answered Cancel): the program goes on, showing it.
                s->closing = false;
                PanelFrameRedraw(s);
                MainWindowFocus(s);
                return;
            }
            continue;
        }
        size_t height = s->frames.size();
        PrimaryCommandRun(s, "END");
        // A frame that END does not take away holds nothing to save: it goes all the same.
        if (s->frames.size() == height) DisplayFrameDrop(s);
    }
    UiQuit(0);
}
