// Named objects (profiles, colorizations, dialogs, macros, Options registration files ...) are
// found along the folder list of a ZPATH.* variable, then the install folder: the first folder
// that holds the name, matched without regard to case inside each folder.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct Session;

// The longest path a search tries: one folder, '/' and the name.
inline constexpr size_t kFilePathMax = 4095;

// True when name is one or more plain components (a sub-folder such as a template binding may
// lead), never absolute and never climbing out of the folder.
bool FilePathNameIsSafe(std::string_view name);

// The entry of folder whose name equals name: the exact name first, else, component by
// component, the first (in byte order) that differs only in case; "" when there is none.
std::string FileFindInFolder(const std::string& folder, std::string_view name);

// The full path of the first folder of the list in variable listVar (then the install folder, or
// its Dialogs, Macros or Menus folder for ZPATH.DIALOGS, ZPATH.MACROS and ZPATH.MENUS)
// that holds fileName, matched without regard to case inside each folder; "" when none does.
// Reports nothing.
std::string FilePathSearch(Session* s, std::string_view listVar, std::string_view fileName);
