// Whole-screen checks: a painted grid as text, and a comparison that prints the screen ready to
// paste into the test when it differs.
#pragma once

#include <source_location>
#include <string>
#include <string_view>

struct UiGrid;

// The grid's characters: every row without its trailing blanks, each ended by '\n'.
std::string ScreenText(const UiGrid& grid);

// Expects `screen` (as ScreenText gives it) to be `expected`. A newline right after the opening
// quote of `expected` is skipped, so a raw string can start on the line below. Trailing blanks of
// a row are not compared, in either text; every row is, blank ones too. On a mismatch the failure,
// reported at `where`, lists the rows that differ and the screen as a literal to paste in.
void ExpectScreenText(std::string_view screen, std::string_view expected,
                      std::source_location where = std::source_location::current());
