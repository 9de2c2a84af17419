// The toolbar's image set: small 16 x 16 pictures in XPM form, by name.
#pragma once

#include <string_view>

// The picture named name, as XPM rows; null for a name the set does not hold.
const char* const* FltkToolImage(std::string_view name);
