// Stand-in until the loader lands: readers kept beside their tasks.
#include "core/files/fileload.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <memory>

#include "core/edit/task.h"
#include "core/edit/taskprofile.h"
#include "core/files/profile.h"

namespace {

// Keyed by task address; lookups go through find, so asking about an unknown task adds no entry.
std::map<const Task*, std::unique_ptr<FileReader>>& Readers() {
    static auto* readers = new std::map<const Task*, std::unique_ptr<FileReader>>();  // for the run
    return *readers;
}

// Can be called repeatedly: fd becomes -1, so a second call closes nothing. The lock goes with the
// descriptor, hence locked is cleared too.
void CloseFd(FileReader* r) {
    if (r->fd >= 0) ::close(r->fd);
    r->fd = -1;
    r->locked = false;
}

}  // namespace

FileReader* TaskGetFileReader(const Task* task) {
    auto it = Readers().find(task);
    return it == Readers().end() ? nullptr : it->second.get();
}

FileReader* TaskFileReaderMake(Task* task) {
    // A new task gets a null entry here. An existing reader's fd must be closed first, since
    // FileReader has no destructor to do it; pointers to the old reader then dangle.
    auto& r = Readers()[task];
    if (r) CloseFd(r.get());
    r = std::make_unique<FileReader>();
    return r.get();
}

void FileLoadRest(Task*) {}

void FileReaderClose(Task* task) {
    if (FileReader* r = TaskGetFileReader(task)) CloseFd(r);
}

int FileReaderReopen(Task* task) {
    FileReader* r = TaskGetFileReader(task);
    if (!r) return -1;
    // The old descriptor's lock would conflict with the new one even within this process, so it
    // goes first; any later failure leaves the reader closed.
    CloseFd(r);
    int fd = ::open(task->fileSpec.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return -1;
    // Zero start and length cover the whole file, however far it grows.
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    // Does not wait: a conflicting lock fails at once.
    if (::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
        ::close(fd);
        return -1;
    }
    r->fd = fd;
    r->locked = true;
    r->savedTime = FileModTime(task->fileSpec);
    return 0;
}

int64_t FileModTime(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return 0;
    // For example, 5 s and 20 ns give 5000000020.
    return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

std::string FileTerminatorName(const Task* task) {
    const FileReader* r = TaskGetFileReader(task);
    if (r && !r->terminator.empty()) return r->terminator;
    return TaskProfile(const_cast<Task*>(task))->NewFileRecordTerminator;
}
