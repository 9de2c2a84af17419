/*
 * Draws both lines straight onto the main window, measuring the client area at each call so that a
 * new width is picked up.
 */
#include "windowed/separator.h"

#include "core/session/session.h"
#include "platform/ui/draw.h"
#include "platform/ui/window.h"

namespace {

constexpr int kDarkGrey = 1, kWhite = 3;  // palette indexes

}  // namespace

void MainSeparatorPaint(Session* s) {
    const auto main = static_cast<UiWindow>(s->mainWindow);
    int width = 0, height = 0;
    UiClientSize(main, &width, &height);
    UiLine(main, 0, 0, width, 0, kDarkGrey);
    UiLine(main, 0, 1, width, 1, kWhite);
}
