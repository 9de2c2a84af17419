#include "core/edit/taskprofile.h"

#include "core/edit/task.h"
#include "core/files/profile.h"

TaskProfileState::~TaskProfileState() { FileProfileFree(profile); }

namespace {

TaskProfileState& StateOf(Task* task) {
    if (!task->profState) task->profState = std::make_shared<TaskProfileState>();
    return *task->profState;
}

// A record over the built-in values holding what the task's shortcuts say.
FileProfile* ProfileFromShortcuts(const TaskProfileFields& f) {
    auto* p = new FileProfile();
    p->ProfileName = f.name;
    FileProfileBuiltin(p);
    p->Recfm = f.recfm;
    p->MaxRecLen = f.maxRecLen;
    p->Offset = f.offset;
    p->CharsetFile = f.charsetFile;
    p->CharsetDisplay = f.charsetDisplay;
    p->CapsOn = f.capsOn ? 1 : 0;
    p->CapsMode = f.capsOn ? FP_CAPS_ON : FP_CAPS_OFF;
    p->NumberType = f.numberType;
    p->NumberAuto = f.numberAuto;
    p->NumberStart = f.numberStart;
    p->NumberIncrement = f.numberIncrement;
    p->NumberStepdownIncrement = f.numberStepdown;
    p->NumberColStart = f.numberColStart;
    p->NumberColEnd = f.numberColEnd;
    p->BoundsLeft = f.boundsLeft;
    p->BoundsRight = f.boundsRight;
    return p;
}

}  // namespace

FileProfile* TaskProfile(Task* task) {
    TaskProfileState& st = StateOf(task);
    if (!st.profile) st.profile = ProfileFromShortcuts(task->prof);
    return st.profile;
}

void TaskProfileAttach(Task* task, FileProfile* profile) {
    if (!profile) return;
    TaskProfileState& st = StateOf(task);
    if (st.profile != profile) FileProfileFree(st.profile);
    st.profile = profile;
    st.clr = ClrLineState();
    TaskProfileApply(task);
}

void TaskProfileApply(Task* task) {
    const FileProfile* p = TaskProfile(task);
    TaskProfileFields& f = task->prof;
    f.name = p->ProfileName;
    f.recfm = p->Recfm;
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
    f.hasColorization = p->ClrDef != nullptr;
}

ColorizationDef* TaskClrDef(Task* task) {
    return task->profState ? FileProfileGetClrDef(task->profState->profile) : nullptr;
}

ClrLineState& TaskClrState(Task* task) { return StateOf(task).clr; }
