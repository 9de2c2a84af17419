/*
 * Lists the files of the history and runs the line commands typed beside them. Showing the list
 * turns the history into numbered row variables, each with its full path in a second variable, and
 * ENTER reads rows and paths back from these, not from the history. File verbs run at once in row
 * order, while removals wait until the whole pass has succeeded and are then saved together. The
 * sort setting the list was built with is also kept, so that a change of it can be noticed.
 */
#include "panel/dialog_recent.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/session/frame.h"
#include "core/session/frontend.h"
#include "core/session/history.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/dialog_list.h"
#include "panel/dialog_run.h"
#include "panel/flist_verbs.h"
#include "panel/frames.h"

namespace {

constexpr size_t kNameColumn = 32;  // names longer than this are cut to 29 and "..."
constexpr const char* kSortSeen = "ZMRULIST.SORTSEEN";

struct RecentEntry {
    std::string folder;  // up to and including the last '/'
    std::string name;
    std::string path;
};

std::string Row(int i) {
    return "ZMRULIST." + std::to_string(i);
}

// Rows hold a cut name; the full path of each is kept beside it so that a long name still opens.
std::string RowPathVar(int i) {
    return "ZMRULIST.PATH." + std::to_string(i);
}

bool SortByName(Session* s) {
    return VarGet(s, "ZRECENT.SORTBYNAME") == "TRUE";
}

bool RecentOnTop(Session* s) {
    const DisplayFrame* top = DisplayFrameTop(s);
    return top && top->kind == "dialog" && top->name == "RECENT";
}

std::vector<RecentEntry> HistoryEntries(Session* s) {
    std::vector<RecentEntry> entries;
    for (int slot = 0; slot < kFileHistorySlots; ++slot) {
        const std::string& text = SessionGetFileHistory(s, slot);
        if (!FileHistoryIsPath(text)) continue;
        // rfind gives npos without a slash, and npos + 1 is 0, so the folder is then empty and the
        // whole text the name. "/src/lib/a.c" gives "/src/lib/" and "a.c".
        const size_t cut = text.rfind('/') + 1;
        entries.push_back({text.substr(0, cut), text.substr(cut), text});
    }
    return entries;
}

std::string RowText(const RecentEntry& e, size_t width) {
    std::string name = e.name.size() > kNameColumn ? e.name.substr(0, 29) + "..." : e.name;
    name.resize(std::max(name.size(), width), ' ');
    return name + "  In: " + e.folder;
}

int Count(Session* s) {
    // Text that is no number and negative counts become 0, and the upper bound of 1048576 limits
    // the loops that run on this count.
    return std::clamp(std::atoi(VarGet(s, "ZMRULIST.0").c_str()), 0, 1 << 20);
}

}  // namespace

void PanelRecentShow(Session* s) {
    FileHistoryLoad(s);
    std::vector<RecentEntry> entries = HistoryEntries(s);
    if (entries.empty()) {
        ShowMsgText(s, "DLGRECENT5", "Most recent edits list is empty.");
        // Shown again after its last row left the history: the list ends.
        if (RecentOnTop(s)) PanelDisplayFramePop(s);
        return;
    }
    size_t width = 0;
    for (const RecentEntry& e : entries) width = std::max(width, e.name.size());
    width = std::min(width, kNameColumn);
    VarSet(s, kSortSeen, VarGet(s, "ZRECENT.SORTBYNAME"));
    if (SortByName(s))
        std::stable_sort(entries.begin(), entries.end(),
                         [](const RecentEntry& a, const RecentEntry& b) {
                             // The names compare without case, so "A.C" and "a.c" are equal; the
                             // stable sort then leaves them in history order.
                             return AsciiUpper(a.name) < AsciiUpper(b.name);
                         });
    // Read before the new count replaces it: going from 5 rows to 3 empties the paths of rows 4
    // and 5, which would otherwise still name files.
    const int old = Count(s);
    int n = 0;
    for (const RecentEntry& e : entries) {
        ++n;
        VarSet(s, Row(n), RowText(e, width));
        VarSet(s, RowPathVar(n), e.path);
    }
    for (int i = n + 1; i <= old; ++i) VarSet(s, RowPathVar(i), "");
    VarSet(s, "ZMRULIST.0", std::to_string(n));
    VarSet(s, "ZMRULIST.TOP", "0");
    PanelDialogRun(s, "recent");
}

std::string PanelRecentRowPath(Session* s, int row) {
    std::string path = VarGet(s, RowPathVar(row));
    if (!path.empty()) return path;
    const std::string text = VarGet(s, Row(row));
    const size_t in = text.find("In: ");
    if (in == std::string::npos) return "";
    // Rebuilds the path from the row's text: "a.c  In: /src/" becomes "/src/a.c  ", and the next
    // line takes the trailing blanks off. A name cut to "..." can't be restored this way.
    path = text.substr(in + 4) + text.substr(0, in);
    path.erase(path.find_last_not_of(' ') + 1);
    return path;
}

void PanelRecentApply(Session* s) {
    std::vector<std::pair<int, std::string>> commands;
    const int n = Count(s);
    for (int i = 1; i <= n; ++i) {
        std::string command = AsciiUpper(VarGet(s, "ZLISTLCMD." + std::to_string(i)));
        if (!command.empty()) commands.emplace_back(i, std::move(command));
    }
    // Files opened from a list over a task come over that task, not over the list.
    const DisplayFrame* under = DisplayFrameUnderTop(s);
    const bool opens = std::any_of(commands.begin(), commands.end(), [](const auto& c) {
        return c.second == "B" || c.second == "E" || c.second == "V" || c.second == "S";
    });
    if (opens && under && under->kind == "task") PanelDisplayFramePop(s);

    std::vector<std::string> removals;
    int stoppedAt = 0;
    for (auto& [i, command] : commands) {
        // Cleared only when the row's turn comes, so a stop leaves the commands of the rows below
        // untouched.
        VarSet(s, "ZLISTLCMD." + std::to_string(i), "");
        const std::string path = PanelRecentRowPath(s, i);
        if (path.empty()) {
            ShowMsg(s, "DLGRECENT20", "No file name on '%s'", VarGet(s, Row(i)).c_str());
            stoppedAt = i;
            break;
        }
        if (command == "S") command = "E";
        if (command == "X") {
            removals.push_back(path);
        } else if (command.size() == 1 &&
                   std::string_view("BEVIP").find(command[0]) != std::string_view::npos) {
            if (PanelFileVerbDispatch(s, path, command) != 0) {
                ShowMsg(s, "DLGRECENT10", "Line command '%c' failed on file '%s'", command[0],
                        path.c_str());
                stoppedAt = i;
                break;
            }
            if (command == "P") PanelFrameRedraw(s);
        } else {
            ShowMsg(s, "DLGRECENT15", "'%s' line command not supported in this list.",
                    command.c_str());
            stoppedAt = i;
            break;
        }
    }
    // Rows count from 1, so 0 means that no row stopped the pass. The list may already have been
    // closed by the pop above, hence the check before its top row is set.
    if (stoppedAt) {
        if (RecentOnTop(s)) ListSetTop(s, stoppedAt);
        return;
    }
    if (!removals.empty()) {
        FileHistoryLoad(s);
        for (const std::string& path : removals) FileHistoryRemove(s, path);
        if (auto menu = Frontend(s).fileHistoryMenu) menu(s);
        FileHistorySave(s);
    }
    PanelFrameRedraw(s);
    // PanelRecentShow records the setting it sorted by; when this still differs after the redraw,
    // the list is drawn a second time.
    if (RecentOnTop(s) && VarGet(s, "ZRECENT.SORTBYNAME") != VarGet(s, kSortSeen))
        PanelFrameRedraw(s);
}
