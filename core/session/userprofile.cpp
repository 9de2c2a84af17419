#include "core/session/userprofile.h"

#include <cstdio>
#include <memory>

#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/tempfile.h"

namespace {

bool IsSep(char c) {
    return c == ' ' || c == ',' || c == '=';
}
bool IsNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.';
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// One line without its line end; false at the end of the file. Lines are read whole, so a long
// value never turns into a line of its own.
bool ReadLine(std::FILE* f, std::string* line) {
    line->clear();
    int c;
    while ((c = std::fgetc(f)) != EOF) {
        if (c == '\n') return true;
        line->push_back(static_cast<char>(c));
    }
    return !line->empty();
}

}  // namespace

std::string_view ProfileValueText(std::string_view value) {
    size_t end = value.find_first_of(std::string_view("\r\n\0", 3));
    return end == std::string_view::npos ? value : value.substr(0, end);
}

bool ProfileLineSplit(std::string_view line, std::string* name, std::string* value) {
    line = ProfileValueText(line);
    if (line.empty()) return false;
    bool zLine = line.front() == 'Z';
    size_t i = 0;
    while (i < line.size() && line[i] == ' ') ++i;
    size_t start = i;
    while (i < line.size() && !IsSep(line[i])) ++i;
    std::string_view key = line.substr(start, i - start);
    if (key.empty()) return false;
    if (!zLine) {
        if (i >= line.size()) return false;
        for (char c : key)
            if (!IsNameChar(c)) return false;
    }
    while (i < line.size() && IsSep(line[i])) ++i;
    name->assign(key);
    value->assign(line.substr(i));
    return true;
}

int ProfileFileRead(Session* s, const std::string& path, ProfileLineFn special) {
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "rb"));
    if (!f) return -1;
    std::string line, name, value;
    while (ReadLine(f.get(), &line)) {
        if (!ProfileLineSplit(line, &name, &value)) continue;
        if (special && special(s, name, value)) continue;
        if (VarSet(s, name, value) == 0) VarDeclare(s, name, true);
    }
    return 0;
}

void ProfileSetExtraLines(Session* s, ProfileExtraLinesFn fn) {
    s->profileExtraLines = fn;
}

std::string ProfileText(Session* s) {
    std::string text;
    for (const Var* v : VarList(s, true)) {
        std::string_view value = ProfileValueText(v->value);
        if (value.empty()) continue;
        text += v->name;
        text += '=';
        text += value;
        text += '\n';
    }
    if (s->profileExtraLines) text += s->profileExtraLines(s);
    return text;
}

int ProfileWrite(Session* s) {
    if (!s->profileLoaded) return 0;
    std::string path = UserFolderPath(s, "System") + "/" + kProfileName;
    if (OsWriteFileWhole(path, ProfileText(s)) != 0) {
        ShowMsg(s, s->edition == "Tolmar" ? "PROFILE10" : "PROFILE5",
                "Unable to open file profile '%s' for WRITE.", path.c_str());
        return -1;
    }
    return 0;
}

void HistoryVarInit(Session* s, std::string_view name, std::string_view first) {
    std::string base(name);
    VarSet(s, base + ".SIZE", "10");
    VarDeclare(s, base + ".SIZE", true);
    if (VarGet(s, base + ".1").empty()) {
        VarSet(s, base + ".0", "1");
        VarSet(s, base + ".1", first);
    }
    VarDeclare(s, base + ".0", true);
    for (int i = 1; i <= 10; ++i) VarDeclare(s, base + "." + std::to_string(i), true);
}
