// The last-edit checkpoint (ZEDIT.STICKY.TOPEDIT "TRUE"): "LastEditCheckpoint.txt" in the user's
// System folder, holding the file, the data line on the first row and the mode of the task that
// was on top when the program closed, so that a start without files opens it there again.
#pragma once

#include <string>
#include <string_view>

struct Session;
struct Task;

std::string CheckpointPath(Session* s);
// Before an END of the closing sequence: records the task, or deletes the checkpoint when there
// is none. Nothing while the option is off; a file that cannot be written is not reported.
void CheckpointWrite(Session* s, Task* task);
// At a start without files: the recorded file, line and mode (true when a file was recorded);
// the checkpoint is deleted, as it is used once. With the option off it is neither read nor
// deleted (false).
bool CheckpointRead(Session* s, std::string* path, long* line, char* mode);
// The checkpoint's text read into the three values; true when it named a file.
bool CheckpointParse(std::string_view text, std::string* path, long* line, char* mode);
