/*
 * Turns a command line into a running process. XcmdCommand strips leading option keywords,
 * SystemCommandRun substitutes symbols and checks the length, and ExternalRun picks the route.
 * Shell routes go through the session's foreground call, either directly or by way of a temporary
 * pause script; the other route splits the text into words and starts them without a shell.
 * Failures are reported as messages, since none of the run functions returns a status.
 */
#include "core/session/extcmd.h"

#include <algorithm>

#include "core/session/cmdtables.h"
#include "core/session/command.h"
#include "core/session/dsnvars.h"
#include "core/session/frontend.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/files.h"
#include "platform/os/tempfile.h"

namespace {

constexpr size_t kExternalCommandMax = 511;  // characters of a command after substitution

// The first folder of ZPATH.TEMP.
std::string TempFolder(Session* s) {
    std::string list = VarGet(s, "ZPATH.TEMP");
    // Without a ';' find gives npos and substr keeps the whole list; "/a;/b" gives "/a".
    return list.substr(0, list.find(';'));
}

// The pause script: the command shown (never run to show it), run, then a wait for Enter.
std::string PauseScript(const std::string& command, bool batch) {
    // Quoting makes the command plain data for printf, so showing it expands nothing.
    std::string text = "printf '%s\\n' " + ShellQuote(command) + "\n";
    // Batch gets a shell of its own, so an exit inside that script ends only the inner shell and
    // the pause still follows.
    text += batch ? "/bin/sh " + command : command;
    // The wait is skipped when standard input is no terminal, as nobody could press Enter there.
    text += "\nif [ -t 0 ]; then printf '%s' 'Press Enter to continue . . . '; read _; fi\n";
    return text;
}

// Runs the command shown and paused through a script made in ZPATH.TEMP and removed after.
void RunPaused(Session* s, const std::string& command, bool batch) {
    std::string folder = TempFolder(s);
    if (!OsIsDir(folder)) {
        ShowMsg(s, "SYSCMD10", "Need directory '%s' for temporary work file, it does not exist.",
                folder.c_str());
        return;
    }
    std::string path;
    int fd = OsTempBeside(OsPathJoin(folder, "vektemp.sh"), &path);
    std::string script = PauseScript(command, batch);
    if (fd < 0 || OsWriteFull(fd, script.data(), script.size()) != 0) {
        // A failed write leaves a created file behind, which has to go; with a negative fd there
        // is none to remove.
        if (fd >= 0) OsTempAbandon(fd, path);
        ShowMsg(s, "SYSCMD5", "Unable to create VEKTEMP work file.");
        return;
    }
    s->processCalls.foreground({"/bin/sh", path});
    // The script may go only now: the shell reads it by path while the foreground call runs.
    OsTempAbandon(fd, path);
}

// Takes one keyword at the text's start when a blank follows it: its option set to on.
bool TakeKeyword(std::string_view* text, std::string_view lower, bool* option, bool on) {
    // First pass lower case, second upper; mixed case such as "Stop" matches neither and stays
    // part of the command.
    for (int upper = 0; upper < 2; ++upper) {
        std::string word(lower);
        if (upper) word = AsciiUpper(word);
        // The blank belongs to the match, so "stopwatch" is not taken for "stop".
        word += ' ';
        if (text->substr(0, word.size()) == word) {
            // Leaves the blank in the text for the caller to skip: "stop ls" becomes " ls".
            text->remove_prefix(word.size() - 1);
            *option = on;
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<std::string> CommandWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n') {
            if (inWord) words.push_back(std::move(word));
            // A moved-from string has no specified content, so it is cleared before the next word.
            word.clear();
            inWord = false;
            continue;
        }
        // Set before the quotes are looked at, so '' or "" yields an empty word instead of none.
        // Adjacent pieces join: a'b c'd is the one word "ab cd".
        inWord = true;
        if (c == '\'') {
            size_t end = text.find('\'', i + 1);
            // An unclosed quote takes everything up to the end of the text.
            if (end == std::string_view::npos) end = text.size();
            word.append(text.substr(i + 1, end - i - 1));
            // Stops on the closing quote, which the loop's own step then passes.
            i = end;
        } else if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                // Before other characters the backslash is kept: "a\b" stays a\b, while "a\"b"
                // gives a"b.
                if (text[i] == '\\' && i + 1 < text.size() &&
                    std::string_view("\"\\$`").find(text[i + 1]) != std::string_view::npos)
                    ++i;
                word += text[i];
            }
        } else if (c == '\\' && i + 1 < text.size()) {
            word += text[++i];
        } else {
            word += c;
        }
    }
    if (inWord) words.push_back(std::move(word));
    return words;
}

void ExternalRun(Session* s, const std::string& command, bool interpret, bool stop, bool batch) {
    if (interpret || batch) {
        if (stop)
            RunPaused(s, command, batch);
        else
            s->processCalls.foreground({"/bin/sh", "-c", command});
        return;
    }
    ExternalStart(s, CommandWords(command));
}

void ExternalStart(Session* s, const std::vector<std::string>& argv) {
    if (argv.empty() || s->processCalls.start(argv) != 0)
        ShowMsg(s, "SYSCMD15", "Unable to create process for external command.");
}

void SystemCommandRun(Session* s, std::string_view command, bool interpret, bool stop, bool batch) {
    // Measured after substitution because values and their quoting can lengthen the text; exactly
    // 511 characters still run.
    std::string text = SymbolSubstitute(s, command, SymbolQuote::Shell);
    // A command cut short could do something else than the one typed: it is refused whole.
    if (text.size() > kExternalCommandMax) {
        ShowMsg(s, "SYSCMD20", "External command is longer than %zu characters.",
                kExternalCommandMax);
        return;
    }
    ExternalRun(s, text, interpret, stop, batch);
}

// Later keywords override earlier ones. "NOSTOP batch ls -l" sets stop to false and batch to true
// and leaves "ls -l", which then runs by /bin/sh -c without a pause script.
void XcmdCommand(Session* s, std::string_view operand) {
    if (operand.find_first_not_of(' ') == std::string_view::npos) {
        if (SessionIsTolmar(s))
            PrimaryCommandRun(s, "DIALOG XCMD");
        else
            MainWindowPostCommand(s, "DIALOG XCMD");
        return;
    }
    bool interpret = true, stop = true, batch = false;
    std::string_view rest = operand;
    for (bool matched = true; matched && !rest.empty();) {
        // For a text of blanks only, find_first_not_of gives npos; min limits that to the size, so
        // the rest becomes empty.
        rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
        matched = TakeKeyword(&rest, "interp", &interpret, true) ||
                  TakeKeyword(&rest, "nointerp", &interpret, false) ||
                  TakeKeyword(&rest, "stop", &stop, true) ||
                  TakeKeyword(&rest, "nostop", &stop, false) ||
                  TakeKeyword(&rest, "batch", &batch, true) ||
                  TakeKeyword(&rest, "nobatch", &batch, false);
    }
    SystemCommandRun(s, rest, interpret, stop, batch);
}
