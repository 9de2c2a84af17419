/*
 * Shows the folders of deleted files as a list dialog and carries out one line command on it. The
 * two public functions meet only in session variables: showing fills DelPaths.List.1 onwards with
 * the count in DelPaths.List.0, and applying reads ZLISTLCMD.<n> and takes the path from the row
 * of the same number. The list must therefore have been filled before a command is applied.
 */
#include "panel/dialog_delpaths.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/files/filedelete.h"
#include "core/files/filerecycle.h"
#include "core/session/command.h"
#include "core/session/dialogs.h"
#include "core/session/frame.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/options.h"
#include "core/session/var.h"
#include "panel/dialog_run.h"
#include "panel/flist.h"
#include "panel/frames.h"
#include "platform/os/files.h"

namespace {

constexpr const char* kPathsFile = "PathsDeletedFiles.txt";
constexpr size_t kPathMax = 299;

std::string Row(int i) {
    return "DelPaths.List." + std::to_string(i);
}

bool DelPathsOnTop(Session* s) {
    const DisplayFrame* top = DisplayFrameTop(s);
    return top && top->kind == "dialog" && top->name == "DELPATHS";
}

// Drops the list's own frame before running the command, so that a repeat does not stack a second
// list on the first.
void ShowAgain(Session* s) {
    if (DelPathsOnTop(s)) DisplayFrameDrop(s);
    PrimaryCommandRun(s, "DIALOG DELPATHS");
}

}  // namespace

void PanelDelPathsShow(Session* s) {
    std::vector<OptionsLine> lines;
    std::string from;
    std::vector<std::string> kept;
    bool dropped = false;
    // A result other than 1 leaves the list empty and so ends in the DelPaths05 message.
    if (OptionsFileLines(s, kPathsFile, kPathMax, &lines, &from) == 1) {
        for (const OptionsLine& line : lines) {
            if (line.text.empty()) continue;
            if (OsExists(line.text))
                kept.push_back(line.text);
            else
                dropped = true;
        }
    }
    // Compares upper-cased copies; being stable, the sort keeps paths that differ only in case in
    // file order.
    std::stable_sort(kept.begin(), kept.end(), [](const std::string& a, const std::string& b) {
        return AsciiUpper(a) < AsciiUpper(b);
    });
    // A shared copy is the administrator's: only the user's own list is cleaned.
    if (dropped && from == OptionsUserFilePath(s, kPathsFile)) {
        // The file takes over the sorted order and loses its blank lines, but only when a path has
        // vanished.
        std::string text;
        for (const std::string& path : kept) text += path + "\n";
        OptionsFileWrite(s, kPathsFile, text, "DelPaths20");
    }
    if (kept.empty()) {
        std::string text =
            "There are no paths available for restore of deleted files at this time.";
        if (VarGet(s, "ZRECYCLE") != "TRUE")
            text +=
                "\n\nTo save deleted files, set OPTIONS, item GENERAL, checkbox 'Save deleted "
                "files ...' = ON.";
        ShowMsgText(s, "DelPaths05", text);
        // Shown again after its last folder was deleted: the list ends.
        if (DelPathsOnTop(s)) PanelDisplayFramePop(s);
        return;
    }
    // Rows count from 1 because row 0 holds the count.
    for (size_t i = 0; i < kept.size(); ++i) VarSet(s, Row(static_cast<int>(i) + 1), kept[i]);
    VarSet(s, "DelPaths.List.0", std::to_string(kept.size()));
    VarSet(s, "DelPaths.List.TOP", "0");
    PanelDialogRun(s, "DelPaths");
}

void PanelDelPathsApply(Session* s) {
    // An empty or non-numeric count gives 0; the loop is then skipped and the list shown again.
    const int n = std::clamp(std::atoi(VarGet(s, "DelPaths.List.0").c_str()), 0, 1 << 20);
    int row = 0;
    std::string command;
    for (int i = 1; i <= n && !row; ++i) {
        const std::string var = "ZLISTLCMD." + std::to_string(i);
        command = AsciiUpper(VarGet(s, var));
        if (command.empty()) continue;
        // Cleared so that the next ENTER does not act on it again.
        VarSet(s, var, "");
        row = i;
    }
    if (!row) {
        ShowAgain(s);
        return;
    }
    const std::string path = VarGet(s, Row(row));
    if (command == "D") {
        // The list file is outside text: only a recycle folder is ever deleted from it.
        if (OsBaseName(path) != kRecycleFolder) {
            ShowMsg(s, "DelPaths15", "Only a '%s' folder is deleted from this list:  %s",
                    kRecycleFolder, path.c_str());
        } else {
            FileDelete(s, path);
        }
        ShowAgain(s);
    } else if (command == "L" || command == "S") {
        PanelFlistCreate(s, path, "*.*");
    } else {
        ShowMsg(s, "DelPaths10", "Unknown line command:  %s", command.c_str());
        ShowAgain(s);
    }
}
