// PRINT: the whole file, the selection, or only the excluded or only the shown lines of either;
// PRINT SCREEN prints the rows as shown.
#pragma once

#include <string_view>

struct Session;
struct Task;

// The operand (upper-cased): SCREEN, PART (a hint how to print a part), X, NX, or anything else
// for every line. The selection is cleared afterwards. 0.
int PrintCommand(Session* s, Task* task, std::string_view ops);
