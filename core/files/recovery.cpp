/*
 * Keeps modified lines when nobody can answer a save prompt, and tells the user about them at a
 * later start. The two halves meet only through a text file in the recovery folder: the writer
 * adds one line per task, original path, tab, copy path, and the reporter reads those lines back
 * and deletes the file. A lone "-" in place of the copy path marks an encrypted file whose lines
 * were not kept.
 */
#include "core/files/recovery.h"

#include <ctime>
#include <string_view>
#include <vector>

#include "core/edit/task.h"
#include "core/files/filesave.h"
#include "core/session/cryptkey.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/tasklist.h"
#include "platform/os/files.h"
#include "platform/os/tempfile.h"

namespace {

// Access for the owner alone, since the copies hold the text of the user's files.
constexpr unsigned kOwnMode = 0700;
constexpr const char* kListName = "Recovered.txt";
constexpr size_t kListedMax = 20;  // a box names this many; the list file keeps them all

// "<name>.<yyyymmdd-hhmmss>", with "-2", "-3" ... when a copy of that name exists already.
std::string CopyName(const std::string& folder, const std::string& fileSpec) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    const std::string base = OsPathJoin(folder, OsBaseName(fileSpec) + "." + stamp);
    std::string name = base;
    // When the stamped name exists, the search tries base-2, base-3 and so on, so tasks with equal
    // base names saved within one second get separate copies.
    for (int n = 2; OsExists(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

}  // namespace

std::string RecoveryFolder(Session* s) {
    return UserFolderPath(s, "Temp") + "/Recovered";
}

int RecoveryCopiesWrite(Session* s) {
    const std::string folder = RecoveryFolder(s);
    std::string list;
    // Starting from the list already on disk keeps entries of an earlier loss that were not
    // reported yet.
    OsFileReadAll(OsPathJoin(folder, kListName), &list);
    int written = 0;
    // The list is copied: writing a copy loads the rest of a file, which touches no task list,
    // but a message box pumps the queue.
    const std::vector<Task*> tasks = TaskList(s);
    for (Task* task : tasks) {
        // Tested again for each task, because a message box during an earlier copy can let a task
        // close while its pointer is still in the copied vector.
        if (!TaskIsOpen(s, task) || !task->modified) continue;
        const std::string fileSpec = task->fileSpec;
        std::string copy;
        if (task->encryptedNoKey || CryptKeyFind(s, fileSpec)) {
            copy = "-";  // not written in the clear
        } else {
            if (!OsIsDir(folder) && OsMakeDirs(folder, kOwnMode) != 0) continue;
            copy = CopyName(folder, fileSpec);
            if (FileSaveCopy(task, copy) != 0) continue;
            ++written;
        }
        list += fileSpec + "\t" + copy + "\n";
    }
    if (!list.empty() && OsIsDir(folder)) OsWriteFileWhole(OsPathJoin(folder, kListName), list);
    return written;
}

void RecoveryCopiesReport(Session* s) {
    const std::string listPath = OsPathJoin(RecoveryFolder(s), kListName);
    std::vector<std::string> lines;
    if (!OsIsFile(listPath) || OsReadTextLines(listPath, &lines) != 0) return;
    std::string text;
    size_t named = 0, entries = 0;
    for (const std::string& line : lines) {
        size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        ++entries;
        // Entries past the limit are still counted: 23 entries name 20 and end with "... and 3
        // more."
        if (named == kListedMax) continue;
        ++named;
        const std::string_view original = std::string_view(line).substr(0, tab);
        const std::string_view copy = std::string_view(line).substr(tab + 1);
        text += "\n";
        text += original;
        text += copy == "-" ? std::string("\n    not kept: the file is encrypted")
                            : "\n    kept in:  " + std::string(copy);
    }
    // Removed before the box is shown, so the next start doesn't repeat the report; the copies
    // themselves stay.
    OsRemoveFile(listPath);
    if (!entries) return;
    if (entries > named) text += "\n\n... and " + std::to_string(entries - named) + " more.";
    ShowMsg(s, "RECOVER10",
            "VEK ended without a terminal while files had changes that were not saved.\nTheir "
            "lines were kept; the files themselves were not written:\n%s",
            text.c_str());
}
