// The Lumira edition's status line and PF legend: the status window along the bottom of the main
// window (a task's status line, a file list's status, a short message or the clock, whichever
// came last; a short message stands until the status is refreshed) and the legend of up to four
// rows of 12 PF-key buttons above it.
#pragma once

#include <string_view>

struct Session;
struct FrontendHooks;

// Makes the status window and the legend with its 48 buttons (laid out later).
void StatusWindowsCreate(Session* s);
// The status bar's height (the edit font's character height + 6) and the status window's place.
void StatusBarLayout(Session* s);
// Shows text unless a short message stands.
void StatusTextShow(Session* s, std::string_view text);
// The current task's status line.
void StatusLineUpdate(Session* s);
// The weekday, date and time.
void StatusClockShow(Session* s);
// Lays out the legend for the rows ZPFSHOW asks for and labels its buttons.
void PfLegendShow(Session* s);
// The text the status window shows.
std::string_view StatusWindowText(Session* s);
// The status, short-message, status-update and legend hooks of this edition.
void StatusHooksFill(FrontendHooks* hooks);
