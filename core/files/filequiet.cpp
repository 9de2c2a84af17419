#include "core/files/filequiet.h"

#include <string>

#include "core/edit/change_all.h"
#include "core/edit/find_walk.h"
#include "core/edit/task.h"
#include "core/edit/tasklife.h"
#include "core/files/eor_commands.h"
#include "core/files/fileload.h"
#include "core/files/filesave.h"
#include "core/session/session.h"
#include "core/session/tasklist.h"
#include "platform/os/files.h"

namespace {

constexpr char kModeSeteor = 0;
constexpr char kModeFind = 1;

// The hidden task's time: batch and quiet load on, the user's current task kept current.
class HiddenWork {
   public:
    explicit HiddenWork(Session* s) : s_(s), current_(SessionGetCurrentTask(s)) {
        SessionSetBatch(s, true);
        SessionSetQuietLoad(s, true);
    }
    ~HiddenWork() {
        SessionSetBatch(s_, false);
        SessionSetQuietLoad(s_, false);
        if (current_ && TaskIsOpen(s_, current_)) s_->currentTask = current_;
    }
    HiddenWork(const HiddenWork&) = delete;
    HiddenWork& operator=(const HiddenWork&) = delete;

    Task* Open(std::string_view path, char mode) {
        // TaskNew clears the batch flag when the open fails.
        Task* task = TaskNew(s_, path, mode);
        SessionSetBatch(s_, true);
        return task;
    }
    // Ends the task; one whose save failed is freed all the same, its old file left whole.
    void End(Task* task) {
        if (TaskEnd(task) == 0 && TaskIsOpen(s_, task)) TaskDestroy(task);
    }

   private:
    Session* s_;
    Task* current_;
};

}  // namespace

int FileFindQuiet(Session* s, std::string_view path, std::string_view parms) {
    OsFileInfo info;
    // An empty file holds no string; nothing is opened for it.
    if (OsFileInfoGet(std::string(path), true, &info) == 0 && info.type == OS_TYPE_FILE &&
        info.size == 0)
        return 0;
    HiddenWork work(s);
    Task* task = work.Open(path, kModeFind);
    if (!task) return 0;
    s->edit.files.loadRest(task);
    int result = 0;
    // Every hit of the file is counted: the search runs as FIND ALL.
    if (TextFindByParms(task, "all " + std::string(parms) + " quiet") != 0)
        result = -1;
    else if (TaskGetFindLineCount(task) > 0)
        result = TaskGetFindStringCount(task);
    work.End(task);
    return result;
}

int FileChangeQuiet(Session* s, std::string_view path, std::string_view parms) {
    HiddenWork work(s);
    Task* task = work.Open(path, 'E');
    if (!task) return 0;
    int result = 0;
    if (TaskGetMode(task) == 'E') {
        s->edit.files.loadRest(task);
        if (TextChangeByParms(task, "all quiet " + std::string(parms)) == 0 &&
            TaskGetFindLineCount(task) > 0)
            result = TaskGetFindStringCount(task);
        task->quietSave = true;
    }
    // A changed task is saved as it ends; when the save fails it stays modified.
    bool failed = TaskEnd(task) == 0;
    if (failed && TaskIsOpen(s, task)) TaskDestroy(task);
    return failed ? 0 : result;
}

int FileSeteorQuiet(Session* s, std::string_view path, std::string_view parms) {
    HiddenWork work(s);
    Task* task = work.Open(path, kModeSeteor);
    if (!task) return -1;
    s->edit.files.loadRest(task);
    int result = -1;
    if (SeteorCommand(task, parms) == 0) {
        task->quietSave = true;
        if (FileSave(task, 1) == 0) result = 0;
    }
    work.End(task);
    return result;
}
