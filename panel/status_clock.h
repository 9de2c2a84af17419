// The status row's clock of the Tolmar edition, shown on the STATUS row unless a short message is
// up (the text is the one both editions share, core/session/clocktext.h).
#pragma once

struct Session;

// Shows the clock for now; nothing when the local time cannot be had.
void StatusClockShow(Session* s);
