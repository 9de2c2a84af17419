// CHARSET and CHANGEFP: an unmodified task's file is ended and opened again in the same mode,
// under its file type's other character set or under another file profile (HEX view kept).
#pragma once

#include <string_view>

struct Session;
struct Task;

// CHARSET EBCDIC | ASCII: sets the character set of every file of the task's type (the profile
// is rewritten) and reopens the file. 0, or -1 after CHARSET5..CHARSET25.
int CharsetCommand(Session* s, Task* task, std::string_view operands);
// CHANGEFP <profile>: reopens the file under that profile (ZPROFILE while it opens). 0, or -1
// after CHANGEFP5 or CHANGEFP10.
int ChangeFpCommand(Session* s, Task* task, std::string_view operands);
