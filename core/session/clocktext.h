// The clock text both editions show in their status area: the weekday (ZTEXT.SUNDAY ..
// ZTEXT.SATURDAY), date and time in the ZDATEFORMAT style.
#pragma once

#include <string>
#include <string_view>

struct Session;

// The hour on a 12-hour clock: midnight and noon are 12.
inline int ClockHour12(int hour) {
    return hour % 12 == 0 ? 12 : hour % 12;
}

// weekday 0 (Sunday) .. 6, day 1..31, month 1..12, four-digit year, hour 0..23, minute; format
// USA, EUR, ISO or JIS (exactly so), else "Unknown date/time format: '<format>'".
std::string StatusClockText(Session* s, int weekday, int day, int month, int year, int hour,
                            int minute, std::string_view format);
// The clock text for now, by ZDATEFORMAT; "" when the local time cannot be had.
std::string StatusClockNow(Session* s);
