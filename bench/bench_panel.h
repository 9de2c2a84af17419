// What the benchmarks of the Tolmar panel share: a session on the headless screen with the
// panel's frames and main window.
#pragma once

struct Session;
struct FrontendHooks;

// A Tolmar session (the headless backend made current) with its display options, the frame
// hooks (and those moreHooks adds, when given), its main window and a panel of columns x rows.
Session* BenchPanelSession(int columns, int rows, void (*moreHooks)(FrontendHooks*) = nullptr);

// A Tolmar session for the file-list benchmarks: BenchPanelSession with the file list's hooks and
// calls and the edit commands, every column shown, room for 200,000 entries, sorted by name.
Session* BenchFlistSession(int columns, int rows);
