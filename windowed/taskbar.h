// The edit frame's task bar: one button per open task, each tied to the task it shows, so that a
// click reaches that task even when another has a file of the same name.
#pragma once

#include "platform/ui/pixel.h"

struct Session;
struct EditFrame;

// Places the bar and its buttons as the session's task-bar layout gives them (hidden: size 0).
void TaskBarPlace(Session* s, EditFrame* frame);
// A press of button index (0 to 15): its task becomes current, its command field focused.
void TaskBarButtonPressed(Session* s, int index);
// The procedure of the task bar (VEKTaskBar); data is the session.
int TaskBarProc(UiWindow window, const UiMsg& msg, void* data);
