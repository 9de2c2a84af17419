#include "platform/print/cairoload.h"

#include "platform/os/sharedlib.h"

namespace {

// The libraries' ABI names: those a program linked with them at build time would ask for.
constexpr const char* kCairoLibrary = "libcairo.so.2";
constexpr const char* kFontconfigLibrary = "libfontconfig.so.1";

struct Loaded {
    CairoApi api;
    std::string error;  // empty when every function was found
};

// Sets fn to the library's function of that name; false with *error set when it has none.
template <typename Fn>
bool Find(void* library, const char* name, Fn* fn, std::string* error) {
    *fn = reinterpret_cast<Fn>(OsLibrarySymbol(library, name));
    if (!*fn) *error = std::string("no function ") + name + " in the cairo libraries";
    return *fn != nullptr;
}

Loaded Load() {
    Loaded out;
    // The libraries stay loaded for the run: the fonts and surfaces made point into them.
    void* cairo = OsLibraryLoad(kCairoLibrary);
    void* fontconfig = cairo ? OsLibraryLoad(kFontconfigLibrary) : nullptr;
    if (!cairo || !fontconfig) {
        out.error = std::string(cairo ? kFontconfigLibrary : kCairoLibrary) + " cannot be loaded";
        return out;
    }
    bool ok = true;
#define VEK_CAIRO_FIND(name) ok = ok && Find(cairo, #name, &out.api.name, &out.error);
    VEK_CAIRO_FUNCTIONS(VEK_CAIRO_FIND)
#undef VEK_CAIRO_FIND
#define VEK_FONTCONFIG_FIND(name) ok = ok && Find(fontconfig, #name, &out.api.name, &out.error);
    VEK_FONTCONFIG_FUNCTIONS(VEK_FONTCONFIG_FIND)
#undef VEK_FONTCONFIG_FIND
    return out;
}

}  // namespace

const CairoApi* CairoApiLoad(std::string* error) {
    static const Loaded loaded = Load();
    if (!loaded.error.empty()) {
        *error = loaded.error;
        return nullptr;
    }
    return &loaded.api;
}
