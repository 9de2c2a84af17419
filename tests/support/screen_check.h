// Whole-screen checks: a painted grid as text, and a comparison that prints the screen ready to
// paste into the test when it differs.
#pragma once

#include <string>
#include <string_view>

struct UiGrid;

// The grid's characters: every row without its trailing blanks, each ended by '\n'.
std::string ScreenText(const UiGrid& grid);

// Expects `screen` (as ScreenText gives it) to be `expected`. A newline right after the opening
// quote of `expected` is skipped, so a raw string can start on the line below. Trailing blanks of
// a row are not compared, in either text; every row is, blank ones too. On a mismatch the failure,
// reported at the caller's file and line, lists the rows that differ and the screen as a literal to
// paste in.
// (__builtin_FILE and __builtin_LINE rather than std::source_location: clang 14 with this C++
// library has no source_location.)
void ExpectScreenText(std::string_view screen, std::string_view expected,
                      const char* file = __builtin_FILE(), int line = __builtin_LINE());
