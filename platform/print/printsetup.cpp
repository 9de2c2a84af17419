#include "platform/print/printsetup.h"

#include <strings.h>

#include <cctype>
#include <cstring>
#include <string_view>

#include "platform/os/env.h"
#include "platform/os/files.h"
#include "platform/os/process.h"

namespace {

struct Paper {
    const char* name;
    double width, height;  // points
};

// libpaper's names for the sizes in common use.
constexpr Paper kPapers[] = {
    {"a3", 841.89, 1190.55}, {"a4", 595.28, 841.89},  {"a5", 419.53, 595.28},
    {"b4", 708.66, 1000.63}, {"b5", 498.90, 708.66},  {"letter", 612, 792},
    {"legal", 612, 1008},    {"executive", 522, 756}, {"tabloid", 792, 1224},
    {"ledger", 1224, 792},   {"statement", 396, 612}, {"folio", 612, 936},
};

std::string_view Trim(std::string_view text) {
    const char* blanks = " \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The first line of text that is neither blank nor a comment, trimmed.
std::string FirstSetting(std::string_view text) {
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        if (!line.empty() && line[0] != '#') return std::string(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return "";
}

// lp's default destination: the one its environment names, else the one lpstat reports.
std::string DefaultDestination() {
    if (OsFindProgram("lp").empty()) return "";
    for (const char* var : {"LPDEST", "PRINTER"}) {
        std::string named(Trim(OsGetEnv(var)));
        if (!named.empty()) return named;
    }
    std::string lpstat = OsFindProgram("lpstat");
    std::string out;
    if (lpstat.empty() || OsProcessRunCapture({lpstat, "-d"}, &out) != 0) return "";
    // "system default destination: NAME" (worded in the user's language); without a default
    // the line has no colon.
    std::string line = FirstSetting(out);
    size_t colon = line.rfind(':');
    if (colon == std::string::npos) return "";
    std::string_view name = Trim(std::string_view(line).substr(colon + 1));
    return name.find_first_of(" \t") == std::string_view::npos ? std::string(name) : "";
}

// The system's paper: $PAPERSIZE, /etc/papersize, paperconf's answer; "" when none says.
std::string SystemPaper() {
    std::string named(Trim(OsGetEnv("PAPERSIZE")));
    if (!named.empty()) return named;
    std::string text;
    if (OsFileReadAll("/etc/papersize", &text) == 0) {
        named = FirstSetting(text);
        if (!named.empty()) return named;
    }
    std::string paperconf = OsFindProgram("paperconf");
    if (!paperconf.empty() && OsProcessRunCapture({paperconf}, &text, 256) == 0)
        return FirstSetting(text);
    return "";
}

}  // namespace

bool PrintPaperSize(std::string_view name, double* width, double* height) {
    for (const Paper& p : kPapers) {
        if (name.size() == std::strlen(p.name) &&
            strncasecmp(name.data(), p.name, name.size()) == 0) {
            *width = p.width;
            *height = p.height;
            return true;
        }
    }
    return false;
}

PrintSetup PrintSetupDefault() {
    PrintSetup setup;
    setup.destination = DefaultDestination();
    setup.copies = 1;
    std::string paper = SystemPaper();
    if (!PrintPaperSize(paper, &setup.paperWidth, &setup.paperHeight)) paper = "a4";
    PrintPaperSize(paper, &setup.paperWidth, &setup.paperHeight);
    for (char& c : paper) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    setup.paperName = paper;
    return setup;
}

std::vector<std::string> PrintDestinations() {
    std::vector<std::string> out;
    std::string lpstat = OsFindProgram("lpstat");
    std::string text;
    if (lpstat.empty() || OsProcessRunCapture({lpstat, "-e"}, &text, 1 << 16) != 0) return out;
    // One name a line; a line with a blank is a message, not a destination.
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = Trim(std::string_view(text).substr(0, end));
        if (!line.empty() && line.find_first_of(" \t") == std::string_view::npos)
            out.emplace_back(line);
        if (end == std::string::npos) break;
        text.erase(0, end + 1);
    }
    return out;
}
