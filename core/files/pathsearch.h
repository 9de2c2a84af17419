// Named objects (profiles, colorizations, dialogs, macros ...) found along a ZPATH.* folder list.
#pragma once

#include <string>
#include <string_view>

struct Session;

// The full path of the first folder of the list in variable listVar (then the install folder)
// that holds fileName, matched without regard to case inside each folder; "" when none does.
// Reports nothing.
std::string FilePathSearch(Session* s, std::string_view listVar, std::string_view fileName);
