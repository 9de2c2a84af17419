/*
 * Shows an operation's progress in one window that is made at the first showing and from then on
 * hidden and shown again. ProgressPaintHook keeps the current line of text in the session's
 * LumiraProfile and invalidates the window. ProgressWindowProc reads the line back from there when
 * the paint message comes.
 */
#include "windowed/progress.h"

#include <algorithm>
#include <string>

#include "core/session/frontend.h"
#include "core/session/session.h"
#include "platform/ui/draw.h"
#include "platform/ui/window.h"
#include "windowed/profile.h"

namespace {

constexpr int kBlack = 0, kLightGrey = 2;

// A close request is swallowed: the window lives as long as the work it shows.
int ProgressWindowProc(UiWindow window, const UiMsg& msg, void* data) {
    if (msg.code != UI_PAINT) return 0;
    Session* s = static_cast<Session*>(data);
    int width = 0, height = 0;
    UiClientSize(window, &width, &height);
    UiFill(window, {0, 0, width, height}, kLightGrey);
    const LumiraProfile* l = LumiraProfileState(s);
    UiTextRun(window, 8, 8, l->progressText, static_cast<UiFont>(l->dialogFont), kBlack,
              kLightGrey);
    return 0;
}

// Hiding keeps the window for the next operation, and a hide before the first showing makes none.
void ProgressPaintHook(Session* s, bool shown, std::string_view caption, std::string_view text) {
    LumiraProfile* l = LumiraProfileState(s);
    UiWindow window = static_cast<UiWindow>(l->progressWindow);
    if (!shown) {
        if (window) UiWindowShow(window, false);
        return;
    }
    if (!window) {
        // Centred over the main window, wide enough for a path.
        UiRect main = UiWindowRect(static_cast<UiWindow>(s->mainWindow));
        // A main window 1000 wide gives a width of 500, placed 250 in from its left edge; one 700
        // wide gives 400, as half of it would be less.
        const int width = std::max(400, main.w / 2), height = 60;
        UiWindowSpec request;
        request.className = "VEKProgress";
        request.text = std::string(caption);
        request.rect = {main.x + (main.w - width) / 2, main.y + (main.h - height) / 2, width,
                        height};
        window = UiWindowMake(request, ProgressWindowProc, s);
        l->progressWindow = window;
    }
    // Set at each showing, since a reused window still bears the last caption.
    UiWindowSetText(window, caption);
    l->progressText.assign(text);
    UiWindowShow(window, true);
    UiInvalidate(window);
}

}  // namespace

void ProgressHooksFill(FrontendHooks* hooks) {
    hooks->progressPaint = ProgressPaintHook;
}
