// The status row's clock of the Tolmar edition: the weekday (ZTEXT.SUNDAY .. ZTEXT.SATURDAY),
// date and time in the ZDATEFORMAT style, shown on the STATUS row unless a short message is up.
#pragma once

#include <string>
#include <string_view>

struct Session;

// Shows the clock for now; nothing when the local time cannot be had.
void StatusClockShow(Session* s);
// The clock's text: weekday 0 (Sunday) .. 6, day 1..31, month 1..12, four-digit year, hour 0..23,
// minute; USA, EUR, ISO or JIS (exactly so), else "Unknown date/time format: '<format>'".
std::string StatusClockText(Session* s, int weekday, int day, int month, int year, int hour,
                            int minute, std::string_view format);
