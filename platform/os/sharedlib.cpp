#include "platform/os/sharedlib.h"

#include <dlfcn.h>

void* OsLibraryLoad(const std::string& name) {
    if (name.empty()) return nullptr;
    // Bound at once, so a missing symbol fails here instead of at a later call.
    return dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
}

OsLibEntry OsLibrarySymbol(void* library, const std::string& name) {
    if (!library || name.empty()) return nullptr;
    void* address = dlsym(library, name.c_str());
    return reinterpret_cast<OsLibEntry>(address);
}
