#include "windowed/lumira.h"

#include <algorithm>
#include <filesystem>

#include "core/commands/edit_commands.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/files/checkpoint.h"
#include "core/files/cmdline_open.h"
#include "core/files/fileopen.h"
#include "core/macro/macro_area.h"
#include "core/profiles/path.h"
#include "core/session/altctrl.h"
#include "core/session/cmdline.h"
#include "core/session/command.h"
#include "core/session/frame.h"
#include "core/session/frontend.h"
#include "core/session/history.h"
#include "core/session/msg.h"
#include "core/session/pfkeys.h"
#include "core/session/session.h"
#include "core/session/tasklist.h"
#include "core/session/title.h"
#include "core/session/userprofile.h"
#include "core/session/var.h"
#include "core/session/winpos.h"
#include "platform/os/files.h"
#include "platform/ui/draw.h"
#include "platform/ui/menu.h"
#include "platform/ui/modal.h"
#include "platform/ui/window.h"
#include "windowed/datapaint.h"
#include "windowed/editfont.h"
#include "windowed/editframe.h"
#include "windowed/fieldbar.h"
#include "windowed/macrofocus.h"
#include "windowed/menu.h"
#include "windowed/profile.h"
#include "windowed/progress.h"
#include "windowed/separator.h"
#include "windowed/status.h"
#include "windowed/taskcommand.h"

namespace {

constexpr int kMinColumns = 33, kMinRows = 16;  // the smallest window, in edit characters
constexpr int kLightGrey = 2;                   // palette index

LumiraProfile& L(Session* s) {
    return *LumiraProfileState(s);
}

UiWindow Main(Session* s) {
    return static_cast<UiWindow>(s->mainWindow);
}

FrontendHooks MakeHooks() {
    FrontendHooks h;
    StatusHooksFill(&h);
    EditFrameHooksFill(&h);
    MenuHooksFill(&h);
    ProgressHooksFill(&h);
    return h;
}

const FrontendHooks kHooks = MakeHooks();

// The fonts of step 9: controls, bold, dialogs and the edit font (ZFONT.DISPLAY: face, size,
// weight, charset).
void FontsMake(Session* s) {
    LumiraProfile& l = L(s);
    l.controlFont = UiFontCreate({"MS Sans Serif", 8, 400, UI_CHARSET_DEFAULT});
    s->edit.controlCharWidth = UiFontGetMetrics(l.controlFont).averageWidth + 1;
    l.boldFont = UiFontCreate({"MS Sans Serif", 10, 700, UI_CHARSET_DEFAULT});

    std::string display = VarGet(s, "ZFONT.DISPLAY");
    std::vector<std::string> fields = FontSpecSplit(display);
    std::string face = fields[0], size = fields.size() > 1 ? fields[1] : "";
    int points = 0;
    for (char c : size)
        points = c >= '0' && c <= '9' && points < 1000 ? points * 10 + (c - '0') : -1;
    int charset = fields.size() > 3 && fields[3] == "OEM" ? UI_CHARSET_OEM : UI_CHARSET_DEFAULT;
    if (face.empty() || points <= 0) {
        ShowMsg(s, "", "Unable to set dialog font, '%s, %s', using default font.", face.c_str(),
                size.c_str());
        face = "Fixedsys", points = 9, charset = UI_CHARSET_DEFAULT;
    }
    l.dialogFont = UiFontCreate({face, points, 400, charset});
    const UiFontMetrics& dm = UiFontGetMetrics(l.dialogFont);
    l.dialogCharWidth = std::max(dm.averageWidth, 1);
    l.dialogLineHeight = std::max(dm.height + dm.externalLeading, 1);
    EditFontSet(s);
    UiWindowSetMinSize(Main(s), kMinColumns * s->edit.charWidth, kMinRows * l.charHeight);
}

void KeepPlacement(Session* s) {
    UiPlacement p = UiWindowGetPlacement(Main(s));
    L(s).mainPlace = {p.left, p.top, p.width, p.height, p.maximized};
    s->mainPlace = L(s).mainPlace;
}

// A dialog on top moves along with the main window, keeping its place relative to it.
void MainMoved(Session* s, int x, int y) {
    LumiraProfile& l = L(s);
    const int dx = x - l.mainPlace.x, dy = y - l.mainPlace.y;
    l.mainPlace.x = x;
    l.mainPlace.y = y;
    s->mainPlace = l.mainPlace;
    const DisplayFrame* top = DisplayFrameTop(s);
    if (!top || top->kind != "dialog" || !UiDialogRunning() || (dx == 0 && dy == 0)) return;
    for (UiWindow child : UiWindowChildren(Main(s))) {
        const UiWindowInfo* info = UiWindowInfoGet(child);
        if (!info || info->kind != UI_KIND_DIALOG || !info->visible) continue;
        UiRect r = info->rect;
        UiWindowMove(child, {r.x + dx, r.y + dy, r.w, r.h});
    }
}

void MainResized(Session* s, int width, int height) {
    LumiraProfile& l = L(s);
    const bool wasMaximized = l.maximized;
    l.maximized = UiWindowGetPlacement(Main(s)).maximized;
    const DisplayFrame* top = DisplayFrameTop(s);
    if (!l.maximized && !wasMaximized && top && top->kind == "filelist" &&
        (width != l.mainPlace.width || height != l.mainPlace.height)) {
        ShowMsg(s, "", "Not allowed to resize VEK when File List is active.");
        return;
    }
    // A size below the smallest keeps the old one; the message once for each resize.
    bool refused = false;
    if (width < kMinColumns * s->edit.charWidth) {
        if (!l.resizeRefused) ShowMsg(s, "", "At minimum VEK width.");
        width = l.mainPlace.width, refused = true;
    }
    if (height < kMinRows * l.charHeight) {
        if (!l.resizeRefused) ShowMsg(s, "", "At minimum VEK depth.");
        height = l.mainPlace.height, refused = true;
    }
    l.resizeRefused = refused;
    l.mainPlace.width = width;
    l.mainPlace.height = height;
    l.mainPlace.maximized = l.maximized;
    s->mainPlace = l.mainPlace;
    EditFrameLayoutNow(s);
    for (Task* task : s->views.tasks) {
        task->cursorCol = std::min(task->cursorCol, s->edit.columns);
        task->cursorRow = std::min(task->cursorRow, s->edit.rows);
    }
    PfLegendShow(s);
    StatusBarLayout(s);
    if (top && top->kind == "task" && s->currentTask) {
        // The rows are filled for the new size and the status line counts its columns again.
        s->currentTask->repaintNeeded = true;
        s->currentTask->cursorMoved = true;
        EditFramePlace(s, true);
        TaskWindowRefresh(s);
    }
}

// Ends every frame from the top down; a task that stays (its user answered Cancel) cancels the
// whole close.
void MainClose(Session* s) {
    if (s->closing) return;
    s->closing = true;
    while (const DisplayFrame* top = DisplayFrameTop(s)) {
        if (top->kind == "task") {
            const int tasks = TaskCount(s);
            if (tasks == 0 || !s->currentTask) {
                DisplayFrameDrop(s);
                continue;
            }
            CheckpointWrite(s, s->currentTask);
            PrimaryCommandRun(s, "END");
            if (TaskCount(s) == tasks) {
                DisplayFramePush(s, "dialog", "dummy");
                DisplayFramePop(s);
                s->closing = false;
                MainWindowFocus(s);
                return;
            }
            continue;
        }
        const size_t height = s->frames.size();
        PrimaryCommandRun(s, "END");
        // A frame that END does not take away holds nothing to save: it goes all the same.
        if (s->frames.size() == height) DisplayFrameDrop(s);
    }
    KeepPlacement(s);
    UiQuit(0);
}

bool EnterRefreshes(Session* s, const UiKey& key) {
    const LumiraProfile& l = L(s);
    if (key.code != UIK_ENTER) return false;
    if (!l.enterStyle.empty() && l.enterStyle[0] == 'W') return true;
    return !l.enterKey3270.empty() && l.enterKey3270[0] == 'N' && key.keypad;
}

// The keys that move the cursor by rows or pages end a standing short message.
bool MovesByRows(const UiKey& key) {
    return key.code == UIK_UP || key.code == UIK_DOWN || key.code == UIK_LEFT ||
           key.code == UIK_RIGHT || key.code == UIK_PAGEUP || key.code == UIK_PAGEDOWN;
}

void MainKey(Session* s, const UiKey& key) {
    if (EnterRefreshes(s, key) || (s->shortMsgShown && MovesByRows(key))) StatusRefresh(s);
    if (key.code >= UIK_F1 && key.code <= UIK_F12) {
        PfKeyPress(s, key, nullptr);
        return;
    }
    // Alt and a key: its mapping, else (a letter) the menu with that mnemonic.
    if ((key.mods & UIM_ALT) && !(key.mods & UIM_CTRL) && AltKeyCommand(s, key, nullptr) != 0 &&
        key.code == UIK_CHAR)
        UiMenuOpen(Main(s), static_cast<char>(key.ch));
}

void MainChar(Session* s, unsigned char ch) {
    if (ch < 1 || ch > 31 || ch == 8 || ch == 9 || ch == 10 || ch == 13) return;
    UiKey key;
    key.ch = ch;
    std::string command = CtrlKeyLookup(s, nullptr, CtrlKeyCode(key));
    if (!command.empty()) PrimaryCommandRun(s, command);
}

int MainWindowProc(UiWindow window, const UiMsg& msg, void* data) {
    Session* s = static_cast<Session*>(data);
    switch (msg.code) {
        case UI_COMMAND:
            if (msg.id == 0)
                PrimaryCommandRun(s, msg.text);
            else
                MenuOrTaskCommand(s, msg.id);
            return 0;
        case UI_PAINT:
            UiFill(window, {msg.x, msg.y, msg.w, msg.h}, kLightGrey);
            MainSeparatorPaint(s);
            return 0;
        case UI_MOVE:
            MainMoved(s, msg.x, msg.y);
            return 0;
        case UI_RESIZE:
            MainResized(s, msg.x, msg.y);
            return 0;
        case UI_ACTIVATE:
            if (!s->currentTask) MainTitleUpdate(s, MainCaption(s));
            if (msg.id == 1) {
                // Another instance may have changed the recent files.
                FileHistoryLoad(s);
                if (auto f = Frontend(s).fileHistoryMenu) f(s);
            }
            return 0;
        case UI_FOCUS:
            if (msg.id == 1) DisplayFrameFocus(s);
            return 0;
        case UI_KEY:
            MainKey(s, msg.key);
            return 0;
        case UI_KEYUP:
            if (msg.key.code == UIK_CONTROL && msg.key.right && !L(s).enterKey3270.empty() &&
                L(s).enterKey3270[0] == 'R')
                StatusRefresh(s);
            return 0;
        case UI_CHAR:
            MainChar(s, msg.key.ch);
            return 0;
        case UI_DROPFILES:
            // Each path goes to the opener as it is, never into a command text.
            for (const std::string& path : msg.paths) FileOpenInEditor(s, path, 'E');
            return 0;
        case UI_CLOSE:
            MainClose(s);
            return 0;
    }
    return 0;
}

}  // namespace

int LumiraStartup(Session* s, const StartupEnv& env, const std::vector<std::string>& args) {
    // 1-2. The session and the system variables.
    // The edition first: the install puts in the general commands of the edition it finds.
    EditionVarsSet(s, env, "Lumira");
    EditCommandsInstall(s);

    // 3-5. The user, the install folder and the read/write folders.
    bool newUser = false;
    if (EditionFoldersSetup(s, env, "Lumira", &newUser) != 0) return -1;
    FrontendSet(s, &kHooks);
    MacroAreaGet(s)->focusRestore = MacroFocusRestore;
    s->views.taskHooks.focus = EditFrameFocus;

    // 7. The main window at the saved "current" placement.
    int workWidth = 0, workHeight = 0;
    UiWorkArea(&workWidth, &workHeight);
    WindowPlace place = SavedWindowRead(s, "current", workWidth, workHeight);
    UiWindowSpec request;
    request.className = "VEKMain";
    request.text = "VEK";
    request.rect = {place.x, place.y, place.width, place.height};
    s->mainWindow = UiWindowMake(request, MainWindowProc, s);
    if (!s->mainWindow) return -1;
    UiMenuBarSet(Main(s), MainMenuItems());
    UiSetTitle("VEK");

    // 8. The profile and option defaults, the caption, the attribute choices.
    ProfileLoad(s);
    VersionCaption(s);
    VarSet(s, "ZATTRCHOICE", "'Ignore','MustBeOn','MustBeOff'");

    // 9-11. Fonts; the edit popup menu; the PF legend and the status window.
    FontsMake(s);
    EditFrameGet(s)->dataPaint = DataWindowPaint;
    EditFrameGet(s)->fieldBarPaint = FieldBarPaint;
    L(s).editPopup = EditPopupMenuBuild(s);
    StatusWindowsCreate(s);

    // 12. Shown at its place, maximized when it was.
    UiWindowSetPlacement(Main(s), {request.rect.x, request.rect.y, std::max(request.rect.w, 1),
                                   std::max(request.rect.h, 1), place.maximized});
    UiWindowShow(Main(s), true);
    // Keys go to the main window until a frame takes them (the legend's buttons never keep them).
    UiWindowFocus(Main(s));
    KeepPlacement(s);
    L(s).maximized = place.maximized;
    EditFrameLayoutNow(s);
    StatusBarLayout(s);
    PfLegendShow(s);
    UiInvalidate(Main(s));

    // 13. The first start of this user: the Enter key's settings.
    if (VarGet(s, "ZENTERKEYFIRSTTIME").empty()) {
        ShowMsg(s, "", "In a moment you will set preferences for certain keyboard settings.");
        PrimaryCommandRun(s, "dialog keysenter");
        VarSet(s, "ZENTERKEYFIRSTTIME", "TRUE");
        VarDeclare(s, "ZENTERKEYFIRSTTIME", true);
    }

    // 14. The command line, else the last-edit checkpoint.
    CommandLineOpenStyle style;
    style.openWithVar = "ZOPEN.OPENWITH";
    style.openVars = true;
    style.checkpointRead = CheckpointRead;
    CommandLineStart(s, args, style);
    // The keys go to the frame on top (a task's command field).
    DisplayFrameFocus(s);

    // 15. Menus, title, legend and status.
    MenuEnable(s);
    if (!s->currentTask) MainTitleUpdate(s, MainCaption(s));
    PfLegendShow(s);
    StatusBarLayout(s);
    StatusRefresh(s);

    // 16-19. Dropped files, the start-up macro, the histories, a new user's options.
    UiWindowAcceptFiles(Main(s), true);
    StartupMacroRun(s);
    PcmdHistoryLoad(s);
    FileHistoryLoad(s);
    if (auto f = Frontend(s).fileHistoryMenu) f(s);
    if (newUser) PrimaryCommandRun(s, "DIALOG RECOVEROPTIONS");
    return 0;
}

void LumiraShutdown(Session* s) {
    if (s->optionsRecovered) return;
    PcmdHistorySave(s);
    FileHistorySave(s);
    ProfileWrite(s);
    SavedWindowWrite(s, "current", L(s).mainPlace);
}
