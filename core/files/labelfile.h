// Sticky labels: the labels of an edited file kept in "<folder>/$LabelFiles/<name>.vekl" beside
// it, one "<label> = <ordinal>" line per labelled data line (ordinals count data lines only).
#pragma once

#include <string>
#include <string_view>

struct Task;

// The label file of the task's file; "" for a task without a file name.
std::string LabelFilePath(const Task* task);
// Writes the label file when it would change; with no label left on any line after labels were
// touched, deletes it so the old labels do not come back. Clears the labels-changed flag once
// the file is right. 0, or -1 after LABELS20 (the flag stays set).
int LabelsSave(Task* task);
// Puts the labels of the label file back (LABELS10 and the file deleted when the edited file is
// newer) and ends with the first one in view. The number of labels set.
int LabelsRestore(Task* task);
// Applies the "<label> = <ordinal>" pairs of a label file's text: a '.' and 1-8 letters, and a
// decimal ordinal of a data line; anything else is skipped. The labels set; *first the first.
int LabelsApply(Task* task, std::string_view text, std::string* first);
// RESET LABEL: deletes the label file when there is one.
void LabelFileDelete(Task* task);
