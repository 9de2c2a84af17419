// Shared objects loaded at run time: a library by name and an entry point in it by name.
#pragma once

#include <string>

// Any function; cast to the entry point's real type before calling it.
using OsLibEntry = void (*)();

// Loads the shared object: a name holding '/' is that file, a bare name is found by the system's
// library search. Null when it cannot be loaded. A library stays loaded for the rest of the run.
void* OsLibraryLoad(const std::string& name);
// The entry point of that exact name in a loaded library, or null.
OsLibEntry OsLibrarySymbol(void* library, const std::string& name);
