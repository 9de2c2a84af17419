/*
 * Walks folder trees by their name lists, with each function calling itself for sub-folders: one
 * walk deletes, one sets modes, one merges an old tree into a new one. Deleting and carrying go on
 * after a failure and hand back the first errno through Keep, while settling returns at the first
 * problem. Links are looked at as themselves, so no walk leaves its tree.
 */
#include "setup/installer/install_tree.h"

#include <cerrno>
#include <vector>

#include "platform/os/files.h"

namespace {

constexpr unsigned kFolderMode = 0755;
constexpr unsigned kProgramMode = 0755;
constexpr unsigned kFileMode = 0644;
constexpr unsigned kAnyExecute = 0111;

// Keeps the first failure's errno for the caller.
void Keep(int* firstErr) {
    if (*firstErr == 0) *firstErr = errno;
}

}  // namespace

int InstallTreeRemove(const std::string& path) {
    OsFileInfo info;
    // A path that does not exist counts as removed, so a caller need not check for it first.
    if (OsFileInfoGet(path, false, &info) != 0) return errno == ENOENT ? 0 : -1;
    int firstErr = 0;
    if (info.type == OS_TYPE_DIR) {
        std::vector<std::string> names;
        if (OsDirNames(path, false, &names) != 0) Keep(&firstErr);
        for (const std::string& name : names) {
            if (InstallTreeRemove(path + "/" + name) != 0) Keep(&firstErr);
        }
        // Must follow the children, as only an empty folder can be removed. After a child failed
        // this fails too, but Keep still holds the child's errno.
        if (OsRemoveDir(path) != 0) Keep(&firstErr);
    } else if (OsRemoveFile(path) != 0) {
        Keep(&firstErr);
    }
    if (firstErr == 0) return 0;
    errno = firstErr;
    return -1;
}

int InstallTreeSettle(const std::string& folder, std::string* found) {
    OsFileInfo info;
    if (OsFileInfoGet(folder, false, &info) != 0) return -1;
    if (info.type == OS_TYPE_FILE) {
        // One execute bit is enough: 0744 & 0111 is 0100, giving 0755, while 0600 gives 0644.
        unsigned mode = (info.mode & kAnyExecute) != 0 ? kProgramMode : kFileMode;
        return OsChmod(folder, mode);
    }
    if (info.type != OS_TYPE_DIR) {
        *found = folder;
        return -1;
    }
    // Before the listing, so that a folder unpacked without read or search permission can be
    // entered.
    if (OsChmod(folder, kFolderMode) != 0) return -1;
    std::vector<std::string> names;
    if (OsDirNames(folder, false, &names) != 0) return -1;
    for (const std::string& name : names) {
        if (InstallTreeSettle(folder + "/" + name, found) != 0) return -1;
    }
    return 0;
}

int InstallTreeCarry(const std::string& oldTree, const std::string& newTree,
                     const std::function<void(const std::string&, bool)>& carried) {
    std::vector<std::string> names;
    if (OsDirNames(oldTree, false, &names) != 0) return -1;
    int firstErr = 0;
    for (const std::string& name : names) {
        std::string from = oldTree + "/" + name, to = newTree + "/" + name;
        OsFileInfo old, now;
        if (OsFileInfoGet(from, false, &old) != 0) continue;  // gone meanwhile
        if (OsFileInfoGet(to, false, &now) == 0) {
            // Both have it: the new one holds, and a folder of both may lack some of the old.
            if (old.type == OS_TYPE_DIR && now.type == OS_TYPE_DIR &&
                InstallTreeCarry(from, to, carried) != 0)
                Keep(&firstErr);
            continue;
        }
        if (old.type != OS_TYPE_FILE && old.type != OS_TYPE_DIR) {
            carried(from, false);
            continue;
        }
        // NoReplace: a name that turned up in the new tree after the check above is not
        // overwritten.
        if (OsRenameNoReplace(from, to) != 0) {
            Keep(&firstErr);
            continue;
        }
        // A folder moved whole is told once, by its own path.
        carried(to, true);
    }
    if (firstErr == 0) return 0;
    errno = firstErr;
    return -1;
}
