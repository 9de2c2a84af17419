/*
 * Runs the dialogs for mounted file systems and for network addresses mapped to the letters D to
 * Z. The mount list goes from the mount table through a time-limited space query into numbered
 * DriveList variables; its apply step turns a selected row into a file list on that mount. The
 * mapping list is built from the ZMAPNETWORKDRIVE variables, and a selected row is taken apart
 * again for a second dialog that stores the new address. Row numbers tie each list to its
 * ZLISTLCMD commands, so a show function has to fill the rows before its apply function reads
 * them.
 */
#include "panel/dialog_drives.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/session/command.h"
#include "core/session/frame.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/var.h"
#include "panel/dialog_run.h"
#include "panel/frames.h"
#include "platform/os/files.h"

namespace {

constexpr std::uint64_t kK = 1024, kM = kK * 1024;
// A mount that has not answered in this time is listed without figures.
constexpr auto kQueryLimit = std::chrono::milliseconds(1500);

// Returns a reference so that DriveMountTableSet can replace the path in place; the string is
// built at the first call.
std::string& MountTable() {
    static std::string path = "/proc/self/mounts";
    return path;
}

// A field of the mount table with its octal escapes (\040 for a blank) undone.
std::string Unescape(const std::string& field) {
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        // Three octal digits must follow the backslash. In "/mnt/my\040disk" the backslash is at 7
        // and the first non-octal character at 11, so "040" becomes a blank and the loop goes on
        // at 11. When only octal digits follow, the search gives npos, which also passes.
        if (field[i] == '\\' && i + 3 < field.size() &&
            field.find_first_not_of("01234567", i + 1) >= i + 4) {
            out += static_cast<char>(std::strtol(field.substr(i + 1, 3).c_str(), nullptr, 8));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

std::vector<DriveMount> Mounts() {
    std::vector<std::string> lines;
    if (OsReadTextLines(MountTable(), &lines) != 0) return {};
    return DriveMountsParse(lines);
}

// The flag tells a mount that gave no figures from one that reported a size of zero; the row
// builder treats the two differently.
struct Space {
    bool answered = false;
    std::uint64_t total = 0, free = 0;
};

// statvfs in a thread of its own: a hung network mount leaves that thread waiting, not the panel.
Space Query(const std::string& point) {
    // Held through a shared_ptr because the detached thread may outlive Query after a timeout;
    // locals captured by reference would then be gone. The path is captured by value for the same
    // reason.
    struct Shared {
        std::mutex m;
        std::condition_variable done;
        bool ready = false;
        Space space;
    };
    auto shared = std::make_shared<Shared>();
    std::thread([shared, point] {
        struct statvfs v {};
        Space got;
        if (statvfs(point.c_str(), &v) == 0) {
            got.answered = true;
            // Block counts are in units of f_frsize and are widened before multiplying, so that
            // large volumes do not overflow. Free space comes from f_bavail, so blocks reserved
            // for root count as allocated.
            got.total = static_cast<std::uint64_t>(v.f_blocks) * v.f_frsize;
            got.free = static_cast<std::uint64_t>(v.f_bavail) * v.f_frsize;
        }
        // Locked only after statvfs has returned: wait_for must take the mutex again before it can
        // return, so holding it during a hung call would defeat the time limit.
        std::lock_guard<std::mutex> lock(shared->m);
        shared->space = got;
        shared->ready = true;
        shared->done.notify_one();
    }).detach();
    std::unique_lock<std::mutex> lock(shared->m);
    // The predicate covers an answer that came before the wait began as well as spurious wakeups.
    shared->done.wait_for(lock, kQueryLimit, [&] { return shared->ready; });
    return shared->ready ? shared->space : Space{};
}

std::string Padded(std::string text, size_t width) {
    text.resize(std::max(text.size(), width), ' ');
    return text;
}

bool ListOnTop(Session* s, const char* name) {
    const DisplayFrame* top = DisplayFrameTop(s);
    return top && top->kind == "dialog" && top->name == name;
}

void RunAgain(Session* s, const char* name) {
    if (ListOnTop(s, name)) DisplayFrameDrop(s);
    PrimaryCommandRun(s, std::string("DIALOG ") + name);
}

int Count(Session* s, const std::string& var) {
    return std::clamp(std::atoi(VarGet(s, var).c_str()), 0, 1 << 20);
}

// Mounts are queried one after another, so each one that hangs adds up to 1.5 seconds: three of
// them take 4.5. Rows are collected first because the width of the type column is known only after
// the last mount.
void BuildDriveRows(Session* s) {
    struct Row {
        DriveMount mount;
        Space space;
    };
    std::vector<Row> rows;
    size_t typeWidth = 4;
    for (const DriveMount& m : Mounts()) {
        Space space = Query(m.point);
        // The kernel's own file systems (proc, sysfs, cgroup ...) hold no space: not drives.
        if (space.answered && space.total == 0) continue;
        typeWidth = std::max(typeWidth, m.type.size());
        rows.push_back({m, space});
    }
    // The pieces are 7, 8 and 9 characters wide, 24 together, matching the three 8-character
    // columns of DriveFigures; change both together.
    VarSet(s, "DriveList.Header",
           std::string("Total  ") + " Alloc  " + "  Free   " + Padded("Type", typeWidth) +
               "  Mounted on");
    int n = 0;
    for (const Row& r : rows) {
        ++n;
        std::string figures = r.space.answered ? DriveFigures(r.space.total, r.space.free)
                                               : "drive allocation information not available  ";
        VarSet(s, "DriveList.List." + std::to_string(n),
               figures + Padded(r.mount.type, typeWidth) + "  " + r.mount.point);
        // The bare mount point is kept beside the display text under the same number, so that
        // applying need not cut it out of the padded row.
        VarSet(s, "DriveList.Mount." + std::to_string(n), r.mount.point);
    }
    VarSet(s, "DriveList.List.0", std::to_string(n));
}

}  // namespace

// One unit serves all three figures, chosen by the total: up to 9999K stays in K, then M while
// below 9999M, then G. A total of 8 GiB with 2 GiB free gives 8192M, 6144M and 2048M; a total of
// 20 GiB is 20480M and so shows as 20G.
std::string DriveFigures(std::uint64_t totalBytes, std::uint64_t freeBytes) {
    std::uint64_t unit = kK;
    char letter = 'K';
    if (totalBytes / kK > 9999) {
        unit = totalBytes / kM < 9999 ? kM : kM * 1024;
        letter = unit == kM ? 'M' : 'G';
    }
    const std::uint64_t total = totalBytes / unit, free = freeBytes / unit;
    char text[64];
    std::snprintf(text, sizeof text, "%5llu%c  %5llu%c  %5llu%c  ",
                  static_cast<unsigned long long>(total), letter,
                  static_cast<unsigned long long>(total - std::min(free, total)), letter,
                  static_cast<unsigned long long>(free), letter);
    return text;
}

std::vector<DriveMount> DriveMountsParse(const std::vector<std::string>& lines) {
    std::vector<DriveMount> mounts;
    for (const std::string& line : lines) {
        char point[4096], type[256];
        // Skips the device and reads mount point and type; the skipped field is not counted, so a
        // complete line gives 2. The widths leave room for the terminating null.
        if (std::sscanf(line.c_str(), "%*s %4095s %255s", point, type) != 2) continue;
        DriveMount m{Unescape(point), type};
        // A point mounted over again shows only the last mount.
        std::erase_if(mounts, [&](const DriveMount& o) { return o.point == m.point; });
        mounts.push_back(m);
    }
    return mounts;
}

// Takes effect when the rows are next built; rows already in the session variables stay as they
// are.
void DriveMountTableSet(const std::string& path) {
    MountTable() = path;
}

void PanelDriveListShow(Session* s) {
    // While the list is on top its rows are reused, which spares the mount queries; an empty count
    // means they were never built.
    if (!ListOnTop(s, "DRIVELIST") || VarGet(s, "DriveList.List.0").empty()) BuildDriveRows(s);
    VarSet(s, "DriveList.List.TOP", "0");
    PanelDialogRun(s, "DriveList");
}

void PanelDriveListApply(Session* s) {
    std::string chosen;
    const int n = Count(s, "DriveList.List.0");
    for (int i = 1; i <= n; ++i) {
        const std::string var = "ZLISTLCMD." + std::to_string(i);
        const std::string command = AsciiUpper(VarGet(s, var));
        if (command.empty()) continue;
        if (command != "S") {
            ShowMsg(s, "DLGDRIVELIST20", "'%s' line command not supported in this list",
                    command.c_str());
            RunAgain(s, "DRIVELIST");
            return;
        }
        VarSet(s, var, "");
        // The loop runs on, so with S on rows 2 and 5 the mount of row 5 is opened.
        chosen = VarGet(s, "DriveList.Mount." + std::to_string(i));
    }
    if (chosen.empty()) return;
    VarSet(s, "ZFLOPTION.SHOW.FILES", "TRUE");
    VarSet(s, "ZFLOPTION.SHOW.DIRS", "TRUE");
    VarSet(s, "ZFLOPTION.RECURS", "FALSE");
    VarSet(s, "ZFLISTPXBPATH", chosen);
    VarSet(s, "ZFLISTPXBEXT", "*.*");
    PrimaryCommandRun(s, "FILELIST NEWSTANDARD");
}

void PanelDriveToURLShow(Session* s) {
    int n = 0;
    // Gives 23 rows, D as row 1 and Z as row 23. PanelDriveToURLApply depends on the layout of
    // letter, colon, blanks and address.
    for (char letter = 'D'; letter <= 'Z'; ++letter) {
        std::string url = VarGet(s, std::string("ZMAPNETWORKDRIVE.") + letter);
        VarSet(s, "DriveToURL.List." + std::to_string(++n),
               std::string(1, letter) + ":  " + (url.empty() ? "not mapped" : url));
    }
    VarSet(s, "DriveToURL.List.0", std::to_string(n));
    VarSet(s, "DriveToURL.List.TOP", "0");
    PanelDialogRun(s, "DriveToURL");
}

void PanelDriveToURLApply(Session* s) {
    const int n = Count(s, "DriveToURL.List.0");
    bool any = false;
    for (int i = 1; i <= n; ++i) {
        const std::string var = "ZLISTLCMD." + std::to_string(i);
        const std::string command = AsciiUpper(VarGet(s, var));
        if (command.empty()) continue;
        any = true;
        VarSet(s, var, "");
        if (command != "S") {
            ShowMsgText(s, "DLGDRIVETOURL05", "Only line command allowed is S(select).");
            RunAgain(s, "DRIVETOURL");
            return;
        }
        const std::string row = VarGet(s, "DriveToURL.List." + std::to_string(i));
        if (row.empty() || row[0] < 'D' || row[0] > 'Z') continue;
        VarSet(s, "DriveToURL2.Drive", row.substr(0, 1) + ":");
        // Starts behind the letter and colon and skips the blanks: in "E:  \\srv\pub" the address
        // begins at 4. An unmapped row hands on the words "not mapped" as its address.
        const size_t url = row.find_first_not_of(' ', std::min<size_t>(2, row.size()));
        VarSet(s, "DriveToURL2.URL", url == std::string::npos ? "" : row.substr(url));
        // One mapping is edited at a time: the first row chosen.
        PrimaryCommandRun(s, "DIALOG DRIVETOURL2");
        return;
    }
    // Stays silent when a command was given but its row held no drive letter.
    if (!any) {
        ShowMsgText(s, "DLGDRIVETOURL10", "Select one entry, then apply action.");
        RunAgain(s, "DRIVETOURL");
    }
}

void PanelDriveToURL2Show(Session* s) {
    PanelDialogRun(s, "DriveToURL2");
}

void PanelDriveToURL2Apply(Session* s) {
    const std::string drive = VarGet(s, "DriveToURL2.Drive");
    // The letter becomes part of a variable name below, so anything outside D to Z ends the dialog
    // with nothing stored.
    if (drive.empty() || drive[0] < 'D' || drive[0] > 'Z') {
        PanelDisplayFramePop(s);
        return;
    }
    std::string url = VarGet(s, "DriveToURL2.URL");
    // For an all-blank address the search gives npos, which min turns into the full length; the
    // text becomes empty and fails the prefix test below.
    url.erase(0, std::min(url.find_first_not_of(' '), url.size()));
    if (url.rfind("\\\\", 0) != 0) {
        url = "not mapped";
        ShowMsg(s, "DLGDRIVETOURL10",
                "Server not in form:  \\\\server-name\n\nServer reset to '%s'", url.c_str());
    }
    const std::string var = std::string("ZMAPNETWORKDRIVE.") + drive[0];
    VarSet(s, var, url);
    VarDeclare(s, var, true);
    PanelDisplayFramePop(s);
}
