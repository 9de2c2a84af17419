// The headless backend: no input, message boxes answered from VEK_ANSWERS, everything shown
// recorded so tests (and the program at exit) can read it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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
void HeadlessPrintReport();
// Scripts an Escape for the ESC poll of long loops: the n-th poll from now finds one (0: none).
void HeadlessEscapeAfterPolls(int n);  // the last screen and every message, to standard output
