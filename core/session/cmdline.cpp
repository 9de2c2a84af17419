#include "core/session/cmdline.h"

#include <climits>

#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"

namespace {

char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string UpperText(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = Upper(c);
    return out;
}

// One pair of quotes around a value, as a user writes -S'FIND x;RESET', is not part of it.
std::string_view Unquoted(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// A decimal number at the front of text, moved past; capped so that no digit run overflows.
int TakeNumber(std::string_view* text) {
    long n = 0;
    while (!text->empty() && IsDigit(text->front())) {
        n = n * 10 + (text->front() - '0');
        if (n > INT_MAX) n = INT_MAX;
        text->remove_prefix(1);
    }
    return static_cast<int>(n);
}

// "<line>,<col>" or "(<line>,<col>)"; either number may be missing.
void LineColumn(std::string_view v, CommandLine* out) {
    if (!v.empty() && v.front() == '(') v.remove_prefix(1);
    if (!v.empty() && IsDigit(v.front())) out->line = TakeNumber(&v);
    size_t comma = v.find(',');
    if (comma == std::string_view::npos) return;
    v.remove_prefix(comma + 1);
    if (!v.empty() && IsDigit(v.front())) out->column = TakeNumber(&v);
}

int AddFile(Session* s, std::string_view name, CommandLine* out) {
    if (out->files.size() >= static_cast<size_t>(kCmdLineFilesMax)) {
        ShowMsg(s, "", "Max number of file names is limited to %d'", kCmdLineFilesMax);
        return -1;
    }
    if (name.size() > kCmdLineNameMax) {
        ShowMsg(s, "", "Drive+Path+Filename too long '%.*s'", static_cast<int>(name.size()),
                name.data());
        return -1;
    }
    out->files.emplace_back(name);
    return 0;
}

}  // namespace

int CommandLineParse(Session* s, const std::vector<std::string>& args, CommandLine* out) {
    *out = CommandLine{};
    bool options = true;
    size_t filesBeforeEnd = 0;
    for (const std::string& arg : args) {
        if (options && arg == "--") {
            options = false;
            filesBeforeEnd = out->files.size();
            continue;
        }
        // A lone "-" names a file, as everything after "--" does.
        if (!options || arg.size() < 2 || arg[0] != '-') {
            if (AddFile(s, arg, out) != 0) return -1;
            continue;
        }
        char letter = Upper(arg[1]);
        std::string_view rest = std::string_view(arg).substr(2);
        std::string_view value = Unquoted(rest);
        switch (letter) {
            case 'B':
            case 'V':
            case 'E':
            case 'Z':
            case 'H':
                if (letter == 'B' || letter == 'V') {
                    out->openMode = letter;
                    if (rest.empty()) out->openWith = letter == 'B' ? "Browse" : "View";
                }
                if (letter == 'H') out->keepOpen = true;
                // Text attached to a flag is the next file name (-B<file>, as a second instance
                // is started).
                if (!rest.empty() && AddFile(s, rest, out) != 0) return -1;
                break;
            case 'I':
                out->initMacro = UpperText(value);
                break;
            case 'M':
                out->maxRecLen = UpperText(value);
                break;
            case 'P':
                out->profile = UpperText(value);
                break;
            case 'X':
                out->macro = UpperText(value);
                break;
            case 'R':
                out->mergeFile = std::string(value);
                break;
            case 'S':
                out->commands = std::string(value);
                break;
            case 'L':
                out->line = 0;
                out->column = 0;
                LineColumn(value, out);
                break;
            default:
                ShowMsg(s, "", "Invalid command option '%c'.", arg[1]);
                return -1;
        }
    }
    // A path after "--" is opened in the mode given, as one attached to the letter is (a second
    // instance's form): the open-with choice stays.
    if (!options && out->files.size() > filesBeforeEnd) out->openWith.clear();
    return 0;
}

void CommandLineApply(Session* s, const CommandLine& cl, std::string_view openWithVar) {
    if (cl.initMacro) VarSet(s, "ZIMACRO", *cl.initMacro);
    if (cl.maxRecLen) VarSet(s, "ZMAXRECLEN", *cl.maxRecLen);
    if (cl.profile) VarSet(s, "ZPROFILE", *cl.profile);
    if (cl.macro) VarSet(s, "ZXMACRO", *cl.macro);
    if (!cl.openWith.empty()) VarSet(s, openWithVar, cl.openWith);
    if (cl.keepOpen) s->keepOpen = true;
}

std::vector<std::string> CommandLineForCheckpoint(std::string_view path, long line, char mode) {
    return {std::string("-") + mode, "-H", "-L" + std::to_string(line) + ",1", "-SCURSOR", "--",
            std::string(path)};
}
