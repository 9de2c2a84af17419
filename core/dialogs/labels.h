// The LABELS dialog shared by both editions: one row per labelled line of the current task
// (the label, its line number, the start of its text); the chosen row's label is located.
#pragma once

#include <string>

struct Session;

// DIALOG LABELS: the rows and the dialog "Labels"; LABELS05 when the task has no labelled line.
void LabelsShow(Session* s);
// Its OK in the Lumira edition: L (from the popup or the button) locates the selected row's
// label; no row gives LABELS15, another action LABELS10, and the dialog is posted again.
void LabelsApply(Session* s);
// The label of a row of the list (its first word, at most 8 characters) as one LOCATE command.
std::string LabelsLocateCommand(const std::string& row);
// The opener of DIALOG LABELS.
void LabelsDialogsInstall(Session* s);
