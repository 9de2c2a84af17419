// The files layer's stand-ins for work not built yet: each says so (or does nothing) as the
// command or the moment that needs it expects, until its area lands.
#pragma once

#include <string_view>

struct Session;
struct Task;

// The label file: LABELS SAVE and LABELS RESTORE (EDITCMD5, -1); the sticky labels
// (ZEDIT.STICKY.LABELS) kept at SAVE and put back as a file loads: nothing yet, no label set.
int LabelsSave(Task* task);
int LabelsRestore(Task* task);
void StickyLabelsSave(Task* task);
void StickyLabelsRestore(Task* task);

// SAVEAS (EDITCMD5).
void SaveAsCommand(Session* s, std::string_view ops);
