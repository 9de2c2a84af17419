// The file profile record of an edit task (with the colorization definition loaded for its Color
// key) and the colouring state carried from line to line; the copy of the profile's fields into
// the task's profile shortcuts.
#pragma once

#include "core/edit/color_line.h"

struct Task;
struct FileProfile;
struct ColorizationDef;

// Per task (one member of Task): the profile record, owned, and the colouring carry-over.
struct TaskProfileState {
    FileProfile* profile = nullptr;
    ClrLineState clr;

    TaskProfileState() = default;
    TaskProfileState(const TaskProfileState&) = delete;
    TaskProfileState& operator=(const TaskProfileState&) = delete;
    ~TaskProfileState();
};

// The task's profile record, having first taken over the task's profile shortcuts (the engine
// changes those as it runs). A task given none (a task built in memory) gets one over the
// built-in values, without reading a file. Never null.
FileProfile* TaskProfile(Task* task);
// Gives the task a profile read for it (FileProfileRead), freeing the one it had, and copies the
// profile's fields into the task's shortcuts. Null is ignored.
void TaskProfileAttach(Task* task, FileProfile* profile);
// Copies the profile's fields into the task's shortcuts after a command changed the record.
void TaskProfileApply(Task* task);
// The colorization definition of the task's profile, or null.
ColorizationDef* TaskClrDef(Task* task);
// The colouring state carried from line to line.
ClrLineState& TaskClrState(Task* task);
