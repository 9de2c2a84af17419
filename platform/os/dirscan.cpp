/*
 * Turns lstat records into listing items, for one path or for the names in a folder. Both entry
 * points look at the name itself first and, only for a link, at its target to learn whether that
 * is a folder; ItemFromStat then fills the item. The scan hands one item to the callback before it
 * reads the next name.
 */
#include "platform/os/dirscan.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include <memory>

namespace {

struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
};

void LocalTime(int64_t t, OsDirItem* item) {
    time_t tt = static_cast<time_t>(t);
    struct tm tmv {};
    // The six fields stay 0 here because both callers pass a fresh item.
    if (!localtime_r(&tt, &tmv)) return;
    // struct tm counts years from 1900 and months from 0: tm_year 126 with tm_mon 0 becomes year
    // 2026, month 1.
    item->year = tmv.tm_year + 1900;
    item->month = tmv.tm_mon + 1;
    item->day = tmv.tm_mday;
    item->hour = tmv.tm_hour;
    item->minute = tmv.tm_min;
    item->second = tmv.tm_sec;
}

// The item's facts from its lstat record; target is the stat of what a link leads to.
void ItemFromStat(const struct stat& st, bool targetIsDir, OsDirItem* item) {
    item->isLink = S_ISLNK(st.st_mode);
    item->isDir = item->isLink ? targetIsDir : S_ISDIR(st.st_mode);
    item->readOnly = (st.st_mode & S_IWUSR) == 0;
    item->size = static_cast<uint64_t>(st.st_size);
    item->modified = st.st_mtim.tv_sec;
    LocalTime(item->modified, item);
}

}  // namespace

int OsDirItemGet(const std::string& path, OsDirItem* item) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return -1;
    struct stat target {};
    bool targetIsDir =
        S_ISLNK(st.st_mode) && stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode);
    *item = OsDirItem{};
    ItemFromStat(st, targetIsDir, item);
    return 0;
}

int OsDirScan(const std::string& folder, const std::function<bool(const OsDirItem&)>& each) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    std::unique_ptr<DIR, DirCloser> dir(fdopendir(fd));
    // fdopendir takes over the descriptor only when it succeeds, and closedir then closes it;
    // after a failure it must be closed by hand.
    if (!dir) {
        close(fd);
        return -1;
    }
    int dfd = dirfd(dir.get());
    while (struct dirent* d = readdir(dir.get())) {
        const char* n = d->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
        struct stat st {};
        if (fstatat(dfd, n, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        OsDirItem item;
        item.name = n;
        // A link to a folder is listed as a folder; its target's facts are not used.
        struct stat target {};
        bool targetIsDir =
            S_ISLNK(st.st_mode) && fstatat(dfd, n, &target, 0) == 0 && S_ISDIR(target.st_mode);
        ItemFromStat(st, targetIsDir, &item);
        if (!each(item)) break;
    }
    return 0;
}
