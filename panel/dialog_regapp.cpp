#include "panel/dialog_regapp.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/dialogs/regapp.h"
#include "core/session/dialogs.h"
#include "core/session/frame.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/dialog_run.h"
#include "panel/frames.h"

namespace {

// What tells the two lists apart.
struct RegList {
    const char* definition;  // the list's variable prefix
    const char* dialog;      // its DIALOG name
    bool (*remove)(Session*, std::string_view);
    bool (*moveToTop)(Session*, std::string_view);
    void (*edit)(Session*, std::string_view);
    void (*add)(Session*);
    bool opens;  // O and S open ZREGAPPFILESPEC
    bool tells;  // nothing to do is said
};

const RegList kApps{"RegApp",   "REGAPP",  RegAppDelete, RegAppMoveToTop,
                    RegAppEdit, RegAppNew, true,         true};
const RegList kExts{"RegExt",   "REGEXT",  RegExtDelete, RegExtMoveToTop,
                    RegExtEdit, RegExtNew, false,        false};

void NothingToDo(Session* s, const RegList& k) {
    if (k.tells) ShowMsg(s, "DLGREGAPP20", "No line commands found, nothing to do.");
}

void LineCommands(Session* s, const RegList& k) {
    const std::string list = std::string(k.definition) + ".List.";
    const int n = std::atoi(VarGet(s, list + "0").c_str());
    if (n < 1) {
        NothingToDo(s, k);
        return;
    }
    // Every command is taken before any acts: showing the list again empties the fields.
    std::vector<std::pair<char, std::string>> commands;
    for (int i = 1; i <= n; ++i) {
        const std::string var = "ZLISTLCMD." + std::to_string(i);
        const std::string command = AsciiUpper(VarGet(s, var));
        if (command.empty()) continue;
        VarSet(s, var, "");
        commands.emplace_back(command[0], RegRowName(VarGet(s, list + std::to_string(i))));
    }
    if (commands.empty()) {
        NothingToDo(s, k);
        return;
    }
    bool listChanged = false;  // the first D, E or M has acted
    bool showAgain = false;
    auto refresh = [&] {
        if (showAgain) DialogShowAgain(s, k.dialog);
        showAgain = false;
    };
    for (const auto& [letter, name] : commands) {
        if (letter == 'D' || letter == 'M') {
            if (!listChanged) (letter == 'D' ? k.remove : k.moveToTop)(s, name);
            listChanged = true;
            showAgain = true;
        } else if (letter == 'E' && !listChanged) {
            // The edit panel goes over the list, which is shown again first when it changed.
            refresh();
            k.edit(s, name);
            return;
        } else if (letter == 'N') {
            refresh();
            k.add(s);
            return;
        } else if (k.opens && (letter == 'O' || letter == 'S')) {
            RegAppOpen(s, name);
            return;
        }
    }
    refresh();
}

}  // namespace

void PanelRegAppApply(Session* s) {
    LineCommands(s, kApps);
}

void PanelRegExtApply(Session* s) {
    LineCommands(s, kExts);
}

void PanelRegAppBrowse(Session* s) {
    const DisplayFrame* top = DisplayFrameTop(s);
    if (!top || top->kind != "dialog" || top->name != "REGAPPEDIT") return;
    // What was typed into the panel so far is kept over the chooser.
    PanelDialogFieldsKeep(s);
    std::string program;
    FileBrowseTitled(s, &program, "Select Application to Register", SessionGetInstallRoot(s), "");
    VarSet(s, "RegAppEdit.OpenWith", program);
    PanelFrameRedraw(s);
}
