/*
 * Finds, reads and runs named commands kept in small text files. UserCmdRun merely forwards to the
 * session's hook, while UserCmdRunBasic does the work in order: find the path, read the file,
 * parse it, execute it. A failure before execution shows a message and then the former top frame
 * again, and no command is run. UserCmdExecute chooses between the primary command path and the
 * system by the mode.
 */
#include "core/session/usercmd.h"

#include <cctype>
#include <vector>

#include "core/session/command.h"
#include "core/session/dsnvars.h"
#include "core/session/extcmd.h"
#include "core/session/frame.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/zpath.h"
#include "platform/os/files.h"

namespace {

constexpr int kUserCmdLines = 7;

bool SameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The lengths are known to be equal here, so one index serves both views.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

// On -1, out may already hold values from the lines before the faulty one. badLine is written only
// in that case.
int UserCmdParse(std::string_view text, UserCmdFile* out, int* badLine) {
    *out = UserCmdFile{};
    int line = 0;
    // Text after the seventh line is not even checked, and an empty text is valid and leaves all
    // fields empty.
    while (!text.empty() && line < kUserCmdLines) {
        ++line;
        size_t end = text.find('\n');
        std::string_view row = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Removed before the lengths are measured, so a CRLF ending neither counts against the
        // value limit nor ends up in the value.
        if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
        size_t eq = row.find('=');
        // The first '=' splits the line, so "Command=SET A=1" gives the value "SET A=1". A blank
        // line has no '=' and is refused. The npos test must come first, since the value length is
        // meaningful only once an '=' is found.
        if (eq == std::string_view::npos || eq > kUserCmdKeyMax ||
            row.size() - eq - 1 > kUserCmdValueMax) {
            *badLine = line;
            return -1;
        }
        std::string_view key = row.substr(0, eq);
        std::string value(row.substr(eq + 1));
        // A key that matches none of these is skipped without an error, and a repeated key
        // overwrites the earlier value.
        if (SameKey(key, "Name"))
            out->name = value;
        else if (SameKey(key, "Description"))
            out->description = value;
        else if (SameKey(key, "Command"))
            out->command = value;
        else if (SameKey(key, "Mode"))
            out->mode = value;
        else if (SameKey(key, "Interpret"))
            out->interpret = value;
        else if (SameKey(key, "Stop"))
            out->stop = value;
        else if (SameKey(key, "Batch"))
            out->batch = value;
    }
    return 0;
}

std::string UserCmdFind(Session* s, std::string_view name) {
    std::string file = std::string(name) + ".ucmd";
    // A refused name gives the same empty result as a file that was not found, so callers handle
    // one kind of failure.
    if (name.empty() || !FilePathNameIsSafe(file) || file.find('/') != std::string::npos)
        return std::string();
    return FilePathSearch(s, "ZPATH.USERCOMMANDS", file);
}

void UserCmdRun(Session* s, std::string_view name) {
    if (s->hooks.userCmdRun) s->hooks.userCmdRun(s, name);
}

void UserCmdExecute(Session* s, const UserCmdFile& cmd) {
    if (cmd.mode == "Macro") {
        // The file's values stay whole words of the command text.
        PrimaryCommandRun(s, SymbolSubstitute(s, cmd.command, SymbolQuote::Command));
        return;
    }
    // Each flag is on only for exactly "TRUE"; "true" or a missing key leaves it off.
    SystemCommandRun(s, cmd.command, cmd.interpret == "TRUE", cmd.stop == "TRUE",
                     cmd.batch == "TRUE");
}

void UserCmdShowTopAgain(Session* s) {
    // The push and the pop must stay paired, or the dummy frame would remain on top.
    DisplayFramePush(s, "dialog", "dummy");
    DisplayFramePop(s);
}

void UserCmdRunBasic(Session* s, std::string_view name) {
    if (name.empty()) {
        PrimaryCommandRun(s, "DIALOG USERCMD");
        return;
    }
    std::string file = std::string(name) + ".ucmd";
    std::string path = UserCmdFind(s, name);
    std::string text;
    UserCmdFile cmd;
    int bad = 0;
    bool read = false;
    // The path is tested first, so no read is tried without one. Both failures share a message
    // that names the file, as there may be no path to show.
    if (path.empty() || OsFileReadAll(path, &text) != 0) {
        ShowMsg(s, "POBJMGR25", "PObjRead: unable to open control file '%s' for read.",
                file.c_str());
    } else if (UserCmdParse(text, &cmd, &bad) != 0) {
        ShowMsg(s, "USERCMD10", "User command file '%s' is not valid at line %d.", path.c_str(),
                bad);
    } else {
        read = true;
    }
    if (!read) {
        UserCmdShowTopAgain(s);
        return;
    }
    UserCmdExecute(s, cmd);
}
