/*
 * Keeps a task's profile record and the task's own shortcut fields in step. TaskProfileAttach
 * hands a record over and TaskProfileApply copies it into task->prof; TaskProfile goes the other
 * way and writes the shared fields back before it returns the record. So a shared value changed
 * directly in the record needs TaskProfileApply before the next TaskProfile call, or the
 * shortcut's old value overwrites it.
 */
#include "core/edit/taskprofile.h"

#include <algorithm>

#include "core/edit/color_def.h"
#include "core/edit/task.h"
#include "core/profiles/profile.h"

// The state owns its record and is itself held by a shared_ptr, so the record goes with the last
// holder.
TaskProfileState::~TaskProfileState() {
    FileProfileFree(profile);
}

namespace {

TaskProfileState& StateOf(Task* task) {
    if (!task->profState) task->profState = std::make_shared<TaskProfileState>();
    return *task->profState;
}

// The numeric fields the task's shortcuts share with the profile record.
struct FieldPair {
    int TaskProfileFields::*task;
    int32_t FileProfile::*profile;
};
// Copied in both directions: a pair added here is covered by ShortcutsToRecord and
// TaskProfileApply alike. recfm and capsOn are copied separately there, capsOn because it is
// converted between a flag and 1 or 0.
constexpr FieldPair kFields[] = {
    {&TaskProfileFields::maxRecLen, &FileProfile::MaxRecLen},
    {&TaskProfileFields::offset, &FileProfile::Offset},
    {&TaskProfileFields::charsetFile, &FileProfile::CharsetFile},
    {&TaskProfileFields::charsetDisplay, &FileProfile::CharsetDisplay},
    {&TaskProfileFields::numberType, &FileProfile::NumberType},
    {&TaskProfileFields::numberAuto, &FileProfile::NumberAuto},
    {&TaskProfileFields::numberStart, &FileProfile::NumberStart},
    {&TaskProfileFields::numberIncrement, &FileProfile::NumberIncrement},
    {&TaskProfileFields::numberStepdown, &FileProfile::NumberStepdownIncrement},
    {&TaskProfileFields::numberColStart, &FileProfile::NumberColStart},
    {&TaskProfileFields::numberColEnd, &FileProfile::NumberColEnd},
    {&TaskProfileFields::boundsLeft, &FileProfile::BoundsLeft},
    {&TaskProfileFields::boundsRight, &FileProfile::BoundsRight},
};

// The task's shortcuts are what the engine changes as it runs (BOUNDS, the special lines ...):
// the record takes them over before anyone reads it.
void ShortcutsToRecord(const TaskProfileFields& f, FileProfile* p) {
    p->Recfm = f.recfm;
    p->CapsOn = f.capsOn ? 1 : 0;
    for (const FieldPair& fp : kFields) p->*fp.profile = f.*fp.task;
}

}  // namespace

FileProfile* TaskProfile(Task* task) {
    TaskProfileState& st = StateOf(task);
    if (!st.profile) {
        // A task built in memory: the built-in values under the name its shortcuts give.
        st.profile = new FileProfile();
        st.profile->ProfileName = task->prof.name;
        FileProfileBuiltin(st.profile);
        // CapsMode is derived only when the record is built here; later calls refresh CapsOn
        // alone.
        st.profile->CapsMode = task->prof.capsOn ? FP_CAPS_ON : FP_CAPS_OFF;
    }
    ShortcutsToRecord(task->prof, st.profile);
    return st.profile;
}

void TaskProfileAttach(Task* task, FileProfile* profile) {
    if (!profile) return;
    TaskProfileState& st = StateOf(task);
    // The task takes ownership of the record; attaching the one it already holds must not free it.
    if (st.profile != profile) FileProfileFree(st.profile);
    st.profile = profile;
    // Line state kept under the former record must not carry over to the new one.
    st.clr = ClrLineState();
    TaskProfileApply(task);
}

void TaskProfileApply(Task* task) {
    TaskProfileState& st = StateOf(task);
    if (!st.profile) return;
    const FileProfile* p = st.profile;
    TaskProfileFields& f = task->prof;
    f.name = p->ProfileName;
    f.recfm = p->Recfm;
    f.capsOn = p->CapsOn != 0;
    for (const FieldPair& fp : kFields) f.*fp.task = p->*fp.profile;
    f.hasColorization = p->ClrDef != nullptr;
    // Read only by the Tab keys and the SAVE reminder: the record stays their source.
    f.tabStops.clear();
    for (int32_t stop : p->Tabs) {
        // The first zero or negative entry ends the list: 10, 5, 0, 20 gives 5, 10 after the sort.
        if (stop <= 0) break;
        f.tabStops.push_back(stop);
    }
    std::sort(f.tabStops.begin(), f.tabStops.end());
    f.fieldStarts.clear();
    if (const ColorizationDef* def = FileProfileGetClrDef(st.profile))
        for (const ClrField& field : def->fields) f.fieldStarts.push_back(field.from);
    std::sort(f.fieldStarts.begin(), f.fieldStarts.end());
    f.promptKeystrokeLimit = p->PromptKeystrokeLimit;
}

// Unlike TaskClrState this creates no state: a task without one gives null.
ColorizationDef* TaskClrDef(Task* task) {
    return task->profState ? FileProfileGetClrDef(task->profState->profile) : nullptr;
}

ClrLineState& TaskClrState(Task* task) {
    return StateOf(task).clr;
}
