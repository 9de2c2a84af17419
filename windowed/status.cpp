/*
 * Runs the status line and the PF-key legend, two child windows of the main window made once by
 * StatusWindowsCreate. Status texts end in Show, which keeps the text in the session's
 * LumiraProfile and invalidates the window for StatusProc to paint. The legend's buttons stay in
 * existence and are moved, labelled, shown or hidden at each layout. StatusBarLayout and
 * PfLegendShow move nothing until the windows exist.
 */
#include "windowed/status.h"

#include "core/edit/statusline.h"
#include "core/session/clocktext.h"
#include "core/session/frame.h"
#include "core/session/frontend.h"
#include "core/session/pfkeys.h"
#include "core/session/session.h"
#include "core/session/userprofile.h"
#include "platform/ui/draw.h"
#include "platform/ui/window.h"
#include "windowed/editframe.h"
#include "windowed/profile.h"

namespace {

constexpr int kLegendId = 4094;
constexpr int kBlack = 0, kLightGrey = 2;

LumiraProfile& L(Session* s) {
    return *LumiraProfileState(s);
}

int StatusProc(UiWindow window, const UiMsg& msg, void* data) {
    if (msg.code != UI_PAINT) return 0;
    Session* s = static_cast<Session*>(data);
    int width = 0, height = 0;
    UiClientSize(window, &width, &height);
    UiFill(window, {0, 0, width, height}, kLightGrey);
    const std::string& text = L(s).statusText;
    // Without an edit font only the background is painted; the text stays kept for a later paint.
    if (!text.empty() && L(s).editFont)
        UiTextRun(window, 2, 2, text, static_cast<UiFont>(L(s).editFont), kBlack, kLightGrey);
    return 0;
}

// The text is kept even when there is no status window yet, so the first paint can show it.
void Show(Session* s, std::string_view text) {
    L(s).statusText.assign(text);
    if (L(s).statusWindow) UiInvalidate(static_cast<UiWindow>(L(s).statusWindow));
}

// A click on a legend button runs its PF key; the focus goes back to the top frame.
int LegendProc(UiWindow, const UiMsg& msg, void* data) {
    // Button ids run from 0 and PF keys from 1: id 11 runs PF key 12.
    if (msg.code != UI_COMMAND || msg.x != UI_NOTIFY_CLICKED || msg.id < 0 || msg.id > 47) return 0;
    Session* s = static_cast<Session*>(data);
    PfKeyExecute(s, msg.id + 1, nullptr);
    // Asked after the key has run, because its command may have changed which frame is on top.
    if (DisplayFrameTop(s))
        DisplayFrameFocus(s);
    else
        UiWindowFocus(static_cast<UiWindow>(s->mainWindow));
    return 0;
}

// Calls Show directly, not StatusTextShow, so this text appears even while shortMsgShown is set.
// It is fitted to the edit columns, or to 80 when that count is not positive.
void StatusTextHook(Session* s, std::string_view text) {
    Show(s, StatusShortFit(std::string(text), s->edit.columns > 0 ? s->edit.columns : 80));
}

// After every cursor update: the status line, and the scroll bars' thumbs where the engine put
// the view (a scroll, FIND, BOTTOM, a page).
void CaretMovedHook(Session* s) {
    StatusLineUpdate(s);
    EditFrameThumbsShow(s);
}

void StatusRefreshHook(Session* s) {
    StatusClockShow(s);
}

void PfShowApplyHook(Session* s) {
    ProfileWrite(s);
    PfLegendShow(s);
    StatusBarLayout(s);
}

}  // namespace

void StatusWindowsCreate(Session* s) {
    UiWindowSpec status;
    status.className = "VEKStatus";
    status.parent = static_cast<UiWindow>(s->mainWindow);
    status.visible = true;
    L(s).statusWindow = UiWindowMake(status, StatusProc, s);

    UiWindowSpec legend;
    legend.className = "VEKPFShow";
    legend.parent = static_cast<UiWindow>(s->mainWindow);
    legend.id = kLegendId;
    legend.visible = true;
    UiWindow legendWindow = UiWindowMake(legend, LegendProc, s);
    L(s).legendWindow = legendWindow;
    // The number i is both the button's id and its slot in legendButtons; LegendProc and
    // PfLegendShow rely on the two agreeing.
    for (int i = 0; i < 48; ++i) {
        UiWindowSpec button;
        button.className = "button";
        button.kind = UI_KIND_BUTTON;
        button.parent = legendWindow;
        button.id = i;
        button.visible = false;
        L(s).legendButtons[static_cast<size_t>(i)] = UiWindowMake(button, nullptr, nullptr);
    }
}

// With a character height of 16 the bar is 22 high, and in a client area 600 high its top is at
// 577, leaving one pixel free below and at each side. The height is stored even when there is no
// window to move.
void StatusBarLayout(Session* s) {
    LumiraProfile& l = L(s);
    l.statusBarHeight = l.charHeight + 6;
    if (!l.statusWindow) return;
    int width = 0, height = 0;
    UiClientSize(static_cast<UiWindow>(s->mainWindow), &width, &height);
    UiWindowMove(static_cast<UiWindow>(l.statusWindow),
                 {1, height - l.statusBarHeight - 1, width - 2, l.statusBarHeight});
    UiInvalidate(static_cast<UiWindow>(l.statusWindow));
}

void StatusTextShow(Session* s, std::string_view text) {
    if (s->shortMsgShown) return;
    Show(s, text);
}

// An empty result leaves the text already shown in place.
void StatusLineUpdate(Session* s) {
    if (!s || !s->currentTask) return;
    std::string text = StatusLineText(s, s->currentTask, s->edit.columns, s->edit.rows, false);
    if (!text.empty()) StatusTextShow(s, text);
}

void StatusClockShow(Session* s) {
    std::string text = StatusClockNow(s);
    if (!text.empty()) StatusTextShow(s, text);
}

void PfLegendShow(Session* s) {
    LumiraProfile& l = L(s);
    if (!l.legendWindow) return;
    int width = 0, height = 0;
    UiClientSize(static_cast<UiWindow>(s->mainWindow), &width, &height);
    // The bar height is worked out here again, so the legend does not depend on StatusBarLayout
    // having run first; PfShowApplyHook calls it afterwards.
    PfLegendLayout place = PfLegendPlace(s, width, height, l.charHeight + 6);
    UiWindow legend = static_cast<UiWindow>(l.legendWindow);
    UiWindowMove(legend, place.shown ? UiRect{place.x, place.y, place.width, place.height}
                                     : UiRect{0, 0, 0, 0});
    // The layout lists just the buttons to show, so all are hidden first; otherwise one dropped
    // from the legend would stay visible. Keys must be 1 to 48: key 13 takes slot 12.
    for (int button : l.legendButtons) UiWindowShow(static_cast<UiWindow>(button), false);
    for (const PfLegendButton& b : place.buttons) {
        UiWindow button = static_cast<UiWindow>(l.legendButtons[static_cast<size_t>(b.key - 1)]);
        UiWindowMove(button, {b.x, b.y, b.width, b.height});
        UiWindowSetText(button, b.text);
        UiWindowShow(button, true);
    }
}

// The view points into statusText and must not be kept past the next change of text.
std::string_view StatusWindowText(Session* s) {
    return L(s).statusText;
}

void StatusHooksFill(FrontendHooks* hooks) {
    hooks->statusText = StatusTextHook;
    hooks->statusRefresh = StatusRefreshHook;
    hooks->statusUpdate = CaretMovedHook;
    hooks->pfShowApply = PfShowApplyHook;
}
