/*
 * Wraps the platform's file and process calls as session services and turns failures into messages
 * and small result codes. Single-file and tree copies both go through CopyEntry, which settles the
 * overwrite question before the platform copies anything. Tree copy and tree delete walk folders
 * recursively in sorted order and hand the first non-zero result up unchanged, leaving finished
 * work as it is. Questions to the user are answered through the variable ZYESNOANSWER, which is
 * read straight after AskYesNo.
 */
#include "core/session/ossvc.h"

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "core/session/ask.h"
#include "core/session/dsnvars.h"
#include "core/session/msg.h"
#include "core/session/var.h"
#include "platform/os/files.h"
#include "platform/os/process.h"
#include "platform/ui/ui.h"

namespace {

// Keeps at least one character, so "/" stays "/" while "/tmp//" becomes "/tmp".
std::string StripTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// Compares the paths as text, and a folder counts as inside itself. The character after the common
// part must be '/', so "/a/bc" is not inside "/a/b" although it begins with it; "/" needs its own
// test because its slash is already part of the prefix.
bool IsInside(const std::string& inner, const std::string& outer) {
    if (inner == outer) return true;
    if (outer == "/") return true;
    return inner.size() > outer.size() && inner.compare(0, outer.size(), outer) == 0 &&
           inner[outer.size()] == '/';
}

std::string TimeText(int64_t t) {
    time_t tt = static_cast<time_t>(t);
    struct tm tm;
    if (!localtime_r(&tt, &tm)) return "(0 0 0 0 0 0)";
    // struct tm counts years from 1900 and months from 0, hence the two additions: 107 and 4 give
    // 2007 and 5.
    return "(" + std::to_string(tm.tm_year + 1900) + " " + std::to_string(tm.tm_mon + 1) + " " +
           std::to_string(tm.tm_mday) + " " + std::to_string(tm.tm_hour) + " " +
           std::to_string(tm.tm_min) + " " + std::to_string(tm.tm_sec) + ")";
}

// Whether an existing target may be replaced under mode: 0 replace, -2 refused, -1 a mode that
// never replaces.
int OverwriteDecision(Session* s, const std::string& dst, std::string_view mode) {
    if (mode == "ALWAYS") return 0;
    if (mode == "NEVER") return -2;
    if (mode == "PROMPT") {
        AskYesNo(s, "OK to overwrite:\n\n" + dst);
        // An answer other than "YES" counts as a refusal.
        return VarGet(s, "ZYESNOANSWER") == "YES" ? 0 : -2;
    }
    return -1;
}

// One entry of a tree (a file or a symbolic link, by isLink) copied under the overwrite mode.
int CopyEntry(Session* s, const std::string& src, const std::string& dst, std::string_view mode,
              bool isLink) {
    bool replace = false;
    OsFileInfo info;
    // The name itself is examined, not what a link points to, so a link at the target counts as an
    // existing target even if it leads nowhere.
    if (OsFileInfoGet(dst, false, &info) == 0) {
        int decision = OverwriteDecision(s, dst, mode);
        if (decision == -2) return -2;
        // With a decision of -1 replace stays false and the copy call below is still made, so a
        // mode that never replaces ends as a reported failure and not as a silent -2.
        replace = decision == 0;
    }
    int rc = isLink ? OsLinkCopy(src, dst, replace) : OsFileCopy(src, dst, replace);
    if (rc != 0) {
        FileServiceFailMsg(s, src, "C");
        return -1;
    }
    return 0;
}

// Copies the entries of src into dst, which must already exist because only subfolders are made
// here. Each level returns the first non-zero result, so one refusal deep in the tree ends the
// whole copy.
int CopyTree(Session* s, const std::string& src, const std::string& dst, std::string_view mode,
             bool top) {
    std::vector<std::string> names;
    if (OsDirNames(src, top, &names) != 0) {
        FileServiceFailMsg(s, src, "C");
        return -1;
    }
    // Sorting makes the order, and so the point where a stopped copy ends, the same for the same
    // names.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        std::string from = OsPathJoin(src, name);
        std::string to = OsPathJoin(dst, name);
        // A long copy stops within one file of ESC; what was copied stays, a move deletes nothing.
        if (UiEscapePoll()) {
            ShowMsg(s, "OS25", "Directory copy cancelled via ESC key at file:  %s", from.c_str());
            return -2;
        }
        OsFileInfo info;
        // Links are not followed here; otherwise a link to a folder would be entered as a folder,
        // and one that points back up could make the walk endless.
        if (OsFileInfoGet(from, false, &info) != 0) {
            FileServiceFailMsg(s, from, "C");
            return -1;
        }
        int rc = 0;
        switch (info.type) {
            case OS_TYPE_DIR: {
                OsFileInfo there;
                // A folder already at the target is kept and filled, so two trees merge; the
                // overwrite mode is applied only to the files and links within.
                bool isDir = OsFileInfoGet(to, false, &there) == 0 && there.type == OS_TYPE_DIR;
                if (!isDir && OsMakeDir(to, 0777) != 0) {
                    FileServiceFailMsg(s, to, "MAKEDIR");
                    return -1;
                }
                rc = CopyTree(s, from, to, mode, false);
                break;
            }
            case OS_TYPE_FILE:
                rc = CopyEntry(s, from, to, mode, false);
                break;
            case OS_TYPE_LINK:
                rc = CopyEntry(s, from, to, mode, true);
                break;
            default:
                break;  // sockets, pipes and devices are not copied
        }
        if (rc != 0) return rc;
    }
    return 0;
}

// Works from the bottom up, as a folder must be empty before it can be removed. If the user
// declines to delete a read-only file, the -1 stops the walk and the folders above it remain.
int DeleteTree(Session* s, const std::string& path, bool top) {
    OsFileInfo info;
    // Tested before listing, so that a link to a folder loses only the link and not the content of
    // the folder behind it.
    if (OsFileInfoGet(path, false, &info) == 0 && info.type == OS_TYPE_LINK)
        return OS_file_delete(s, path);
    std::vector<std::string> names;
    // A folder that cannot be listed gets no message here; the removal below is still tried and
    // reports its own failure.
    if (OsDirNames(path, top, &names) == 0) {
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            std::string entry = OsPathJoin(path, name);
            OsFileInfo e;
            bool isDir = OsFileInfoGet(entry, false, &e) == 0 && e.type == OS_TYPE_DIR;
            int rc = isDir ? DeleteTree(s, entry, false) : OS_file_delete(s, entry);
            if (rc != 0) return rc;
        }
    }
    if (OsRemoveDir(path) != 0) {
        ShowMsg(s, "", "Directory not deleted:\n\n%s", path.c_str());
        return -1;
    }
    return 0;
}

}  // namespace

int OS_dir_create(Session*, const std::string& path) {
    return OsMakeDir(path, 0777) == 0 ? 0 : -1;
}

int OS_file_exists(Session*, const std::string& path) {
    OsFileInfo info;
    return OsFileInfoGet(path, false, &info) == 0 ? 1 : 0;
}

int OS_file_readable(Session*, const std::string& path) {
    return OsAccess(path, false);
}
int OS_file_writable(Session*, const std::string& path) {
    return OsAccess(path, true);
}

int OS_is_dir(Session*, const std::string& path) {
    OsFileInfo info;
    // Unlike OS_file_exists this follows links, which is why a link to a folder gives 1.
    return OsFileInfoGet(StripTrailingSlashes(path), true, &info) == 0 && info.type == OS_TYPE_DIR
               ? 1
               : 0;
}

int64_t OS_file_size(Session*, const std::string& path) {
    OsFileInfo info;
    if (OsFileInfoGet(path, true, &info) != 0) return 0;
    return info.type == OS_TYPE_DIR ? 0 : static_cast<int64_t>(info.size);
}

int64_t OS_file_mtime(Session*, const std::string& path) {
    OsFileInfo info;
    return OsFileInfoGet(path, true, &info) == 0 ? info.modified : 0;
}

int OS_file_touch(Session*, const std::string& path) {
    return OsTouch(path) == 0 ? 0 : -1;
}

std::string FileAttrText(Session*, const std::string& path) {
    OsFileInfo info;
    if (OsFileInfoGet(path, true, &info) != 0) return "....";
    std::string attrs = "....";
    // The positions follow the order A, H, R, S. Trailing slashes are cut first so that
    // "/home/.cfg/" is judged by ".cfg".
    if (OsBaseName(StripTrailingSlashes(path)).starts_with('.')) attrs[1] = 'H';
    // 0200 is the owner's write bit: mode 0444 gives R, mode 0644 does not. The bit is tested
    // whoever the user is, so the result can differ from OS_file_writable.
    if (!(info.mode & 0200)) attrs[2] = 'R';
    return attrs;
}

// A path that cannot be examined gives "....", and so 0, not an error.
int OS_file_readonly(Session* s, const std::string& path) {
    return FileAttrText(s, path)[2] == 'R' ? 1 : 0;
}

std::string FileStatusText(Session* s, const std::string& path) {
    OsFileInfo info;
    if (OsFileInfoGet(path, true, &info) != 0) return "";
    bool dir = info.type == OS_TYPE_DIR;
    return std::string("Type=") + (dir ? "Directory" : "File") +
           " Size=" + std::to_string(dir ? 0 : info.size) + " Attrs=" + FileAttrText(s, path) +
           " Created=" + TimeText(info.created) + " Accessed=" + TimeText(info.accessed) +
           " Modified=" + TimeText(info.modified);
}

int OS_file_copy(Session* s, const std::string& src, const std::string& dst,
                 std::string_view mode) {
    return CopyEntry(s, src, dst, mode, false);
}

int DirCopyTree(Session* s, const std::string& src, const std::string& dst, std::string_view mode) {
    std::string from = OsResolvePath(src);
    std::string to = OsResolvePath(dst);
    // The test uses the resolved paths, while the copy works on the paths as given. Equal folders
    // are refused too. Without it, copying "/a" to "/a/b" would meet its own output and go ever
    // deeper.
    if (!from.empty() && !to.empty() && IsInside(to, from)) {
        ShowMsg(s, "OS20", "Not allowed to copy a directory into itself:\n\n%s\n\n%s", src.c_str(),
                dst.c_str());
        return -1;
    }
    return CopyTree(s, src, dst, mode, true);
}

int OS_file_delete(Session* s, const std::string& path) {
    OsFileInfo info;
    if (OsFileInfoGet(path, false, &info) != 0) {
        ShowMsg(s, "", "Unable to get attributes for file:\n\n%s", path.c_str());
        return -1;
    }
    if (info.type == OS_TYPE_DIR) {
        ShowMsg(s, "OS15", "OS_file_delete: '%s' is a directory", path.c_str());
        return -1;
    }
    // A symbolic link skips the question, since removing the link leaves its target alone.
    if (info.type == OS_TYPE_FILE && !(info.mode & 0200)) {
        AskYesNo(s, "Trying to delete READ/ONLY file, continue with DELETE?\n\n" + path);
        if (VarGet(s, "ZYESNOANSWER") != "YES") return -1;
        // The owner's write bit is added and the other mode bits are kept, e.g. 0444 becomes 0644.
        if (OsChmod(path, info.mode | 0200) != 0) {
            FileServiceFailMsg(s, path, "D");
            return -1;
        }
    }
    if (OsRemoveFile(path) != 0) {
        FileServiceFailMsg(s, path, "D");
        return -1;
    }
    return 0;
}

int DirDeleteTree(Session* s, const std::string& path) {
    return DeleteTree(s, path, true);
}

void FileServiceFailMsg(Session* s, const std::string& path, std::string_view verb) {
    // Must come before the switch, where the first letter 'M' would turn it into "moved".
    if (verb == "MAKEDIR") {
        ShowMsg(s, "FILESERV150", "New directory not created:\n\n%s", path.c_str());
        return;
    }
    const char* what = "copied";
    // An empty verb is read as 'C'; this and any letter without a case give "copied".
    switch (verb.empty() ? 'C' : verb[0]) {
        case 'D':
            what = "deleted";
            break;
        case 'M':
            what = "moved";
            break;
        case 'R':
            what = "renamed";
            break;
        default:
            break;
    }
    ShowMsg(s, "FILESERV150", "File not %s:\n\n%s", what, path.c_str());
}

int ProcessRunWait(Session* s, const std::vector<std::string>& argv) {
    // An empty program name counts as nothing to do, like an empty vector.
    if (argv.empty() || argv[0].empty()) return 0;
    if (OsProcessStart(argv) >= 0) return 0;
    std::string line;
    for (const std::string& a : argv) {
        if (!line.empty()) line += ' ';
        // The line is built for the message alone; the program gets argv unquoted. Arguments that
        // are empty or hold a blank, quote or backslash are quoted so that their limits stay
        // visible.
        line += a.find_first_of(" '\"\\") == std::string::npos && !a.empty() ? a : ShellQuote(a);
    }
    ShowMsg(s, "OS5", "Unable to create process for:\n\n%s", line.c_str());
    return -1;
}

void PathTextNormalize(std::string* path) {
    size_t first = path->find_first_not_of(' ');
    // A text of blanks alone becomes empty; it has no first character to cut from, and substr
    // would throw.
    if (first == std::string::npos) {
        path->clear();
        return;
    }
    // Blanks inside the path stay: "  /tmp/a b " has first 2 and last 9, which leaves the 8
    // characters "/tmp/a b". Tabs are not removed.
    size_t last = path->find_last_not_of(' ');
    *path = path->substr(first, last - first + 1);
}
