// PRINT SCREEN: the rows of a task as shown, written to a work file and printed.
#pragma once

#include <string>

struct Task;

// The text PRINT SCREEN prints: per filled row (up to the first empty one) the line-command area
// and up to (columns - width) characters of the line's display text, each ended by a line feed.
std::string PrintScreenText(Task* task);
// Clears the selection, writes the rows to "VEKPrntScr.txt" in ZPATH.TEMP, prints it with the
// file's path as title and deletes it. 0, or -1 after PrntScr (the file could not be written).
int PrintScreen(Task* task);
