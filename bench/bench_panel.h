// What the benchmarks of the Tolmar panel share: a session on the headless screen with the
// panel's frames and main window.
#pragma once

struct Session;
struct FrontendHooks;

// A Tolmar session (the headless backend made current) with its display options, the frame
// hooks (and those moreHooks adds, when given), its main window and a panel of columns x rows.
Session* BenchPanelSession(int columns, int rows, void (*moreHooks)(FrontendHooks*) = nullptr);
