/*
 * Builds the clock text from a weekday name held in a variable and a date and time laid out by the
 * format. StatusClockNow supplies the local time and the ZDATEFORMAT setting; StatusClockText
 * reads no clock itself, so it can be called with any chosen moment.
 */
#include "core/session/clocktext.h"

#include <cstdio>
#include <ctime>

#include "core/session/var.h"

namespace {

constexpr const char* kDayVars[] = {"ZTEXT.SUNDAY",    "ZTEXT.MONDAY",   "ZTEXT.TUESDAY",
                                    "ZTEXT.WEDNESDAY", "ZTEXT.THURSDAY", "ZTEXT.FRIDAY",
                                    "ZTEXT.SATURDAY"};

}  // namespace

std::string StatusClockText(Session* s, int weekday, int day, int month, int year, int hour,
                            int minute, std::string_view format) {
    std::string text = " ";
    // A weekday outside the table is left out of the text instead of being read past its ends.
    if (weekday >= 0 && weekday <= 6) text += VarGet(s, kDayVars[weekday]);
    char tail[64];
    if (format == "USA") {
        // Hour 0 shows as 12 with AM, and 13 with minute 5 as 1:05PM.
        int h12 = ClockHour12(hour);
        std::snprintf(tail, sizeof tail, "  %d/%d/%d  %d:%02d%s", month, day, year, h12, minute,
                      hour >= 12 ? "PM" : "AM");
    } else if (format == "EUR") {
        std::snprintf(tail, sizeof tail, "  %02d.%02d.%04d  %02d.%02d", day, month, year, hour,
                      minute);
    } else if (format == "ISO") {
        std::snprintf(tail, sizeof tail, "  %04d-%02d-%02d  %02d.%02d", year, month, day, hour,
                      minute);
    } else if (format == "JIS") {
        std::snprintf(tail, sizeof tail, "  %04d-%02d-%02d  %02d:%02d", year, month, day, hour,
                      minute);
    } else {
        // The error text replaces the whole line, weekday included.
        return "Unknown date/time format: '" + std::string(format) + "'";
    }
    return text + tail;
}

std::string StatusClockNow(Session* s) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now == static_cast<std::time_t>(-1) || !localtime_r(&now, &local)) return "";
    // The tm structure counts months from 0 and years from 1900, so month 2 and year 124 are
    // passed as 3 and 2024.
    return StatusClockText(s, local.tm_wday, local.tm_mday, local.tm_mon + 1, local.tm_year + 1900,
                           local.tm_hour, local.tm_min, VarGet(s, "ZDATEFORMAT"));
}
