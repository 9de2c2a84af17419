/*
 * Starts a workstation program for a file: an extension leads to an application name, the name to
 * an entry, and the entry's OpenWith and Interpret decide between an argument list and a shell
 * line. RegExtLaunch ends in RegAppLaunch, so both entry points share one launch path. In both
 * lists the first match wins.
 */
#include "core/profiles/regapp.h"

#include <vector>

#include "core/profiles/path.h"
#include "core/session/dsnvars.h"
#include "core/session/extcmd.h"
#include "core/session/msg.h"
#include "core/session/options.h"
#include "core/session/session.h"

namespace {

// The program and its arguments as OpenWith gives them.
std::vector<std::string> OpenWithWords(const std::string& openWith) {
    // Without a leading quote the text stays one word, so a program path with blanks in it is not
    // split.
    if (openWith.empty() || openWith[0] != '"') return {openWith};
    size_t close = openWith.find('"', 1);
    // With no closing quote, everything after the opening one is the program and there are no
    // arguments.
    if (close == std::string::npos) return {openWith.substr(1)};
    // For the text "/a b" -n the closing quote is at index 5, so the program is the four
    // characters /a b and the rest goes to CommandWords.
    std::vector<std::string> argv{openWith.substr(1, close - 1)};
    for (std::string& w : CommandWords(std::string_view(openWith).substr(close + 1)))
        argv.push_back(std::move(w));
    return argv;
}

}  // namespace

int RegAppLaunch(Session* s, std::string_view name, std::string_view file) {
    std::vector<RegAppEntry> apps;
    if (OptionsRegAppRead(s, &apps) != 0) return -1;
    const RegAppEntry* app = nullptr;
    for (const RegAppEntry& a : apps)
        if (a.name == name) {
            app = &a;
            break;
        }
    if (!app) return -1;
    bool interpret = app->interpret == "TRUE";
    if (app->openWith == "NONE") {
        if (file.empty()) {
            ShowMsg(s, "REGAPP5", "Application %s requires a fully qualified file name.",
                    app->name.c_str());
            return 0;
        }
        // The file opened by the desktop's association, or run itself; never through a shell.
        std::vector<std::string> argv;
        if (interpret) argv.push_back("xdg-open");
        // When xdg-open was not put in front, the file is argv[0] and so is itself the program
        // started.
        argv.emplace_back(file);
        ExternalStart(s, argv);
    } else if (interpret) {
        // The user's own shell text; the file joins it as one quoted word.
        std::string line = app->openWith[0] == '"' ? app->openWith : ShellQuote(app->openWith);
        if (!file.empty()) line += " " + ShellQuote(file);
        ExternalRun(s, line, true, false, false);
    } else {
        std::vector<std::string> argv = OpenWithWords(app->openWith);
        if (!file.empty()) argv.emplace_back(file);
        ExternalStart(s, argv);
    }
    return 0;
}

int RegExtLaunch(Session* s, std::string_view file) {
    std::string ext = PathExtUpper(s, file);
    if (ext.empty()) {
        ShowMsg(s, "REGEXT5", "File has no extension, can not associate with an application.");
        return -1;
    }
    std::vector<RegExtEntry> exts;
    if (OptionsRegExtRead(s, &exts) != 0) return -1;
    for (const RegExtEntry& e : exts)
        if (e.extension == ext) return RegAppLaunch(s, e.application, file);
    return -1;
}
