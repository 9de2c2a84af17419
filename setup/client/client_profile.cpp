#include "setup/client/client_profile.h"

#include <cctype>

namespace {

// The name of a profile line and its value, as the editions' profile readers split it: leading
// blanks, the name up to a blank, ',' or '=', the separators, then the value up to a CR, LF or
// NUL without its trailing blanks.
void Split(std::string_view line, std::string_view* name, std::string_view* value) {
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string_view::npos) at = line.size();
    size_t end = line.find_first_of(" \t,=\r\n", at);
    if (end == std::string_view::npos) end = line.size();
    *name = line.substr(at, end - at);
    size_t from = line.find_first_not_of(" \t,=", end);
    if (from == std::string_view::npos) from = line.size();
    size_t to = line.find_first_of(std::string_view("\r\n\0", 3), from);
    if (to == std::string_view::npos) to = line.size();
    while (to > from && (line[to - 1] == ' ' || line[to - 1] == '\t')) to--;
    *value = line.substr(from, to - from);
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); i++) {
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

bool ClientProfileText(std::string_view old, std::string* text) {
    text->clear();
    // The readers set the lines in order: the last ZCLIENT line is the one that holds.
    bool marked = false;
    std::string kept;
    size_t pos = 0;
    while (pos < old.size()) {
        size_t end = old.find('\n', pos);
        size_t next = end == std::string_view::npos ? old.size() : end + 1;
        std::string_view line = old.substr(pos, next - pos);
        std::string_view name, value;
        Split(line, &name, &value);
        if (SameName(name, "ZCLIENT")) {
            marked = value == "TRUE";
        } else {
            kept += line;
            if (line.back() != '\n') kept += '\n';
        }
        pos = next;
    }
    if (marked) return false;
    *text = kept + kClientProfileLine + "\n";
    return true;
}
