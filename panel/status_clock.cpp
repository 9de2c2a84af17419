/*
 * Writes the shared clock text to the status row, skipping an empty text.
 */
#include "panel/status_clock.h"

#include "core/session/clocktext.h"
#include "panel/fixedrows.h"
#include "panel/panelstate.h"

void StatusClockShow(Session* s) {
    std::string text = StatusClockNow(s);
    if (!text.empty()) PanelSetStatus(SessionGetPanel(s), text);
}
