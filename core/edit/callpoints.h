// Call points of the edit engine into areas that are built elsewhere: printing.
#pragma once

#include <string>

struct Session;

// Printing: print a text file with the title on its page headers. 0, or -1 after its message.
int EditCallFlatFilePrint(Session* session, const std::string& path, const std::string& title);
