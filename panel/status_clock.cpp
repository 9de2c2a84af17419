#include "panel/status_clock.h"

#include <cstdio>
#include <ctime>

#include "core/session/var.h"
#include "panel/fixedrows.h"
#include "panel/panelstate.h"

namespace {

constexpr const char* kDayVars[] = {"ZTEXT.SUNDAY",    "ZTEXT.MONDAY",   "ZTEXT.TUESDAY",
                                    "ZTEXT.WEDNESDAY", "ZTEXT.THURSDAY", "ZTEXT.FRIDAY",
                                    "ZTEXT.SATURDAY"};

}  // namespace

std::string StatusClockText(Session* s, int weekday, int day, int month, int year, int hour,
                            int minute, std::string_view format) {
    std::string dayName = weekday >= 0 && weekday <= 6 ? VarGet(s, kDayVars[weekday]) : "";
    const char* d = dayName.c_str();
    char text[160];
    if (format == "USA") {
        int h12 = hour > 12 ? hour - 12 : hour;
        std::snprintf(text, sizeof text, " %s  %d/%d/%d  %d:%02d%s", d, month, day, year, h12,
                      minute, hour >= 12 ? "PM" : "AM");
    } else if (format == "EUR") {
        std::snprintf(text, sizeof text, " %s  %02d.%02d.%04d  %02d.%02d", d, day, month, year,
                      hour, minute);
    } else if (format == "ISO") {
        std::snprintf(text, sizeof text, " %s  %04d-%02d-%02d  %02d.%02d", d, year, month, day,
                      hour, minute);
    } else if (format == "JIS") {
        std::snprintf(text, sizeof text, " %s  %04d-%02d-%02d  %02d:%02d", d, year, month, day,
                      hour, minute);
    } else {
        return "Unknown date/time format: '" + std::string(format) + "'";
    }
    return text;
}

void StatusClockShow(Session* s) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now == static_cast<std::time_t>(-1) || !localtime_r(&now, &local)) return;
    PanelSetStatus(
        SessionGetPanel(s),
        StatusClockText(s, local.tm_wday, local.tm_mday, local.tm_mon + 1, local.tm_year + 1900,
                        local.tm_hour, local.tm_min, VarGet(s, "ZDATEFORMAT")));
}
