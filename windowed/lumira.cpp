#include "windowed/lumira.h"

#include <algorithm>

#include "core/commands/edit_commands.h"
#include "core/session/command.h"
#include "core/session/history.h"
#include "core/session/session.h"
#include "core/session/title.h"
#include "core/session/userprofile.h"
#include "core/session/var.h"
#include "core/session/winpos.h"
#include "platform/ui/draw.h"
#include "platform/ui/window.h"
#include "windowed/profile.h"

namespace {

constexpr int kMinWidth = 200, kMinHeight = 150;  // the main window's smallest client area
constexpr int kLightGrey = 2;                     // palette index of the window background

// The placement "current" keeps at exit.
WindowPlace& Kept(Session* s) {
    return LumiraProfileState(s)->mainPlace;
}

void KeepPlacement(Session* s) {
    UiPlacement p = UiWindowGetPlacement(s->mainWindow);
    Kept(s) = {p.left, p.top, p.width, p.height, p.maximized};
}

int MainWindowProc(UiWindow window, const UiMsg& msg, void* data) {
    Session* s = static_cast<Session*>(data);
    switch (msg.code) {
        case UI_COMMAND:
            if (msg.id == 0) PrimaryCommandRun(s, msg.text);
            return 0;
        case UI_PAINT:
            UiFill(window, {msg.x, msg.y, msg.w, msg.h}, kLightGrey);
            return 0;
        case UI_MOVE:
        case UI_RESIZE:
            KeepPlacement(s);
            return 0;
        case UI_CLOSE:
            if (s->closing) return 0;
            s->closing = true;
            KeepPlacement(s);
            UiQuit(0);
            return 0;
    }
    return 0;
}

}  // namespace

int LumiraStartup(Session* s, const StartupEnv& env, const std::vector<std::string>&) {
    // 1-2. The session and the system variables.
    // The edition first: the install puts in the general commands of the edition it finds.
    EditionVarsSet(s, env, "Lumira");
    EditCommandsInstall(s);

    // 3-5. The user, the install folder and the read/write folders.
    bool newUser = false;
    if (EditionFoldersSetup(s, env, "Lumira", &newUser) != 0) return -1;

    // 7. The main window at the saved "current" placement.
    int workWidth = 0, workHeight = 0;
    UiWorkArea(&workWidth, &workHeight);
    WindowPlace place = SavedWindowRead(s, "current", workWidth, workHeight);
    UiWindowSpec request;
    request.className = "VEKMain";
    request.text = "VEK";
    request.rect = {place.x, place.y, std::max(place.width, kMinWidth),
                    std::max(place.height, kMinHeight)};
    s->mainWindow = UiWindowMake(request, MainWindowProc, s);
    if (!s->mainWindow) return -1;
    UiWindowSetMinSize(s->mainWindow, kMinWidth, kMinHeight);
    UiWindowAcceptFiles(s->mainWindow, true);
    UiSetTitle("VEK");

    // 8. The profile and option defaults, the caption, the attribute choices.
    ProfileLoad(s);
    VersionCaption(s);
    VarSet(s, "ZATTRCHOICE", "'Ignore','MustBeOn','MustBeOff'");

    UiWindowSetPlacement(s->mainWindow, {request.rect.x, request.rect.y, request.rect.w,
                                         request.rect.h, place.maximized});
    UiWindowShow(s->mainWindow, true);
    UiInvalidate(s->mainWindow);
    KeepPlacement(s);
    PcmdHistoryLoad(s);
    FileHistoryLoad(s);
    return 0;
}

void LumiraShutdown(Session* s) {
    PcmdHistorySave(s);
    FileHistorySave(s);
    ProfileWrite(s);
    SavedWindowWrite(s, "current", Kept(s));
}
