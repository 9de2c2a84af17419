/*
 * Deletes files and folder trees depth first and notes every deleted path in r.gone, which
 * FolderLeftEmpty reads later to judge the folders above. A dry run takes the same path through
 * the code and skips just the system calls that delete. A name kept on purpose makes the result
 * false without setting r.failed; a real failure is printed and sets it, and the run goes on.
 */
#include "setup/remover/remover_tree.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/os/files.h"
#include "setup/common/setup_console.h"

namespace {

const std::string kRule(79, '-');

bool Kept(const std::string& path) {
    std::string name = OsBaseName(path);
    constexpr std::string_view kProtected = "UNINSTALL";
    // Keeps the loop below from reading past a short name. "Uninstall.log" matches, "UNINST" does
    // not.
    if (name.size() < kProtected.size()) return false;
    for (size_t i = 0; i < kProtected.size(); i++) {
        if (std::toupper(static_cast<unsigned char>(name[i])) != kProtected[i]) return false;
    }
    return true;
}

void Failed(Remover& r, const char* what, const std::string& path, int err) {
    InstallPrintError(InstallFormat("\nUnable to delete %s:  %s\n%s\n\n", what, path.c_str(),
                                    std::strerror(err)));
    r.failed = true;
}

}  // namespace

bool RemoveFile(Remover& r, const std::string& path, bool evenKept) {
    if (Kept(path) && !evenKept) return false;
    InstallPrint(InstallFormat("Deleting file:  %s\n", path.c_str()));
    // A file already gone counts as deleted, so it still enters r.gone.
    if (!r.dryRun && OsRemoveFile(path) != 0 && errno != ENOENT) {
        Failed(r, "file", path, errno);
        return false;
    }
    r.gone.insert(path);
    return true;
}

bool RemoveFolder(Remover& r, const std::string& path) {
    std::vector<std::string> names;
    if (OsDirNames(path, false, &names) != 0) {
        InstallPrintError(
            InstallFormat("\nUnable to read dir:  %s\n%s\n\n", path.c_str(), std::strerror(errno)));
        r.failed = true;
        return false;
    }
    bool kept = false;
    for (const std::string& name : names) {
        if (name.front() == '.') {
            kept = true;  // stays, and keeps its folder
            continue;
        }
        std::string child = path + "/" + name;
        OsFileInfo info;
        if (OsFileInfoGet(child, false, &info) != 0) continue;  // gone meanwhile
        bool gone = info.type == OS_TYPE_DIR ? RemoveFolder(r, child) : RemoveFile(r, child);
        // One child that stays, at whatever depth, keeps the whole chain of folders up to the
        // first call.
        if (!gone) kept = true;
    }
    // A folder that keeps a name on purpose, or a file already reported, stays without a word.
    if (kept) return false;
    return RemoveEmptyFolder(r, path);
}

bool RemoveEmptyFolder(Remover& r, const std::string& path) {
    InstallPrint(kRule + "\n" + InstallFormat("Deleting dir:   %s\n", path.c_str()) + kRule + "\n");
    // Unlike a file, a folder that is already missing is reported as a failure here.
    if (!r.dryRun && OsRemoveDir(path) != 0) {
        Failed(r, "dir", path, errno);
        return false;
    }
    r.gone.insert(path);
    return true;
}

bool FolderLeftEmpty(const Remover& r, const std::string& path) {
    std::vector<std::string> names;
    // A folder that cannot be read counts as not empty, and nothing is reported.
    if (OsDirNames(path, false, &names) != 0) return false;
    for (const std::string& name : names) {
        // A dry run still finds the deleted names on disk, so they are looked up in gone; one name
        // not in it is enough for false.
        if (r.gone.count(path + "/" + name) == 0) return false;
    }
    return true;
}

bool RemoverPathPlain(const std::string& root, const std::string& path, bool* missing) {
    *missing = false;
    // A path outside the root, such as a desktop entry, passes unchecked.
    if (path.compare(0, root.size() + 1, root + "/") != 0) return true;
    size_t pos = root.size() + 1;
    for (;;) {
        size_t slash = path.find('/', pos);
        // The last part is not judged, since a link there is deleted as itself. With root /opt/v
        // and path /opt/v/a/b, /opt/v/a is looked at and b is not.
        if (slash == std::string::npos) return true;
        OsFileInfo info;
        if (OsFileInfoGet(path.substr(0, slash), false, &info) != 0) {
            *missing = true;
            return true;
        }
        if (info.type != OS_TYPE_DIR) return false;
        pos = slash + 1;
    }
}
