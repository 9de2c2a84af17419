// Stand-in until the loader lands: profiles and readers kept beside their tasks.
#include "core/files/fileload.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>

#include "core/edit/task.h"
#include "core/files/profile.h"

namespace {

std::map<const Task*, TaskFile>& Files() {
    static auto* files = new std::map<const Task*, TaskFile>();  // lives to the end of the run
    return *files;
}

TaskFile* Find(const Task* t) {
    auto it = Files().find(t);
    return it == Files().end() ? nullptr : &it->second;
}

void CloseFd(FileReader* r) {
    if (r->fd >= 0) ::close(r->fd);
    r->fd = -1;
    r->locked = false;
}

}  // namespace

FileProfile* TaskGetProfile(const Task* task) {
    TaskFile* f = Find(task);
    return f ? f->profile : nullptr;
}

FileReader* TaskGetFileReader(const Task* task) {
    TaskFile* f = Find(task);
    return f ? f->reader.get() : nullptr;
}

FileReader* TaskFileReaderMake(Task* task) {
    TaskFile& f = Files()[task];
    f.reader = std::make_unique<FileReader>();
    return f.reader.get();
}

void TaskProfileSync(Task* task) {
    const FileProfile* p = TaskGetProfile(task);
    if (!p) return;
    TaskProfileFields& f = task->prof;
    f.name = p->ProfileName;
    f.recfm = p->Recfm ? p->Recfm : 'V';
    f.maxRecLen = p->MaxRecLen;
    f.offset = p->Offset;
    f.charsetFile = p->CharsetFile;
    f.charsetDisplay = p->CharsetDisplay;
    f.capsOn = p->CapsOn != 0;
    f.numberType = p->NumberType;
    f.numberAuto = p->NumberAuto;
    f.numberStart = p->NumberStart;
    f.numberIncrement = p->NumberIncrement;
    f.numberStepdown = p->NumberStepdownIncrement;
    f.numberColStart = p->NumberColStart;
    f.numberColEnd = p->NumberColEnd;
    f.boundsLeft = p->BoundsLeft;
    f.boundsRight = p->BoundsRight;
}

void TaskSetProfile(Task* task, FileProfile* profile) {
    TaskFile& f = Files()[task];
    if (f.profile && f.profile != profile) FileProfileFree(f.profile);
    f.profile = profile;
    TaskProfileSync(task);
}

void FileLoadRest(Task*) {}

void FileReaderClose(Task* task) {
    if (FileReader* r = TaskGetFileReader(task)) CloseFd(r);
}

int FileReaderReopen(Task* task) {
    FileReader* r = TaskGetFileReader(task);
    if (!r) return -1;
    CloseFd(r);
    int fd = ::open(task->fileSpec.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return -1;
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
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
    return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

std::string FileTerminatorName(const Task* task) {
    const FileReader* r = TaskGetFileReader(task);
    if (r && !r->terminator.empty()) return r->terminator;
    const FileProfile* p = TaskGetProfile(task);
    return p ? p->NewFileRecordTerminator : std::string();
}
