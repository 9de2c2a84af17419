/*
 * Wraps a text in the first notation it does not break: double quotes, then apostrophes, then hex,
 * where byte 0x41 is written as 41.
 */
#include "core/edit/find_operand.h"

#include <string>

std::string FindStringOperand(std::string_view text) {
    if (text.find('"') == std::string_view::npos) return "\"" + std::string(text) + "\"";
    if (text.find('\'') == std::string_view::npos) return "'" + std::string(text) + "'";
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex = "x'";
    for (unsigned char c : text) {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 15];
    }
    return hex + "'";
}
