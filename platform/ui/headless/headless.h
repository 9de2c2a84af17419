// The headless backend: no input, message boxes answered from VEK_ANSWERS, everything shown
// recorded so tests (and the program at exit) can read it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/pixel.h"
#include "platform/ui/ui.h"

struct HeadlessShown {
    std::string kind;  // "box" or "status"
    std::string text;
    std::string title;
    int answer = 0;
};

const UiBackend* HeadlessBackend();
// Sets the scripted answers ("YES,NO,CANCEL,OK"); null reads VEK_ANSWERS again.
void HeadlessSetAnswers(const char* list);
const std::vector<HeadlessShown>& HeadlessShownList();
void HeadlessClearShown();
const UiGrid& HeadlessLastScreen();
std::string HeadlessScreenText();  // the last panel as lines of text
void HeadlessSetSize(int rows, int cols);
// Scripts an Escape for the ESC poll of long loops: the n-th poll from now finds one (0: none).
void HeadlessEscapeAfterPolls(int n);

// Pixel windows without a screen. Every font has 8 x 16 pixel cells, so what a window paints
// lands in a character grid of its client size: a run's bytes and colours (fg * 16 + bg), a
// fill's colour as both. An invalidated window is sent UI_PAINT through the queue.
// The grid a window last painted; null when it never painted.
const UiGrid* HeadlessWindowGrid(UiWindow window);
std::string HeadlessWindowText(UiWindow window);  // the grid as lines of text
// Input as a user gives it, queued for the window: a key down (and up), typed bytes, the mouse
// (code UI_LBUTTONDOWN ... UI_WHEEL; delta for the wheel), dropped files.
void HeadlessKey(UiWindow window, const UiKey& key, bool down = true);
void HeadlessType(UiWindow window, std::string_view bytes);
void HeadlessMouse(UiWindow window, int code, int x, int y, int mods = 0, int delta = 0);
void HeadlessDropFiles(UiWindow window, std::vector<std::string> paths);
// A control used: a button pressed (its parent told), a field's text typed over (UI_NOTIFY_CHANGE),
// a list or choice item chosen (UI_NOTIFY_SELCHANGE).
void HeadlessClick(UiWindow control);
void HeadlessTypeInto(UiWindow field, std::string_view text);
void HeadlessChoose(UiWindow list, int index);
// Called with each dialog once it is shown (tests): the script uses its controls, posts what it
// likes and ends it (UiDialogEnd) or leaves it to the next answer. Null: none.
void HeadlessOnDialog(std::function<void(UiWindow dialog)> script);
// The answers of dialogs, choosers and popup menus, in the order they are asked, separated by
// '|': a dialog's result number or CANCEL; a path; a colour #RRGGBB; a popup item's id. Null reads
// VEK_CHOICES again. When they run out a dialog ends with CANCEL and a chooser is cancelled.
void HeadlessSetChoices(const char* list);
// The title, folder and pattern the last file chooser was asked with.
const UiFileChoice& HeadlessLastFileChoice();
// The last screen, each painted window's grid, every message and the title, to standard output.
void HeadlessPrintReport();
