// The client profile System/AllUsers/VEKRQ.prf: the line "ZCLIENT,TRUE" marks the installation
// as a client; the user's other lines in it are kept.
#pragma once

#include <string>
#include <string_view>

inline constexpr const char* kClientProfileLine = "ZCLIENT,TRUE";

// The profile's text with the client line, from its old text (empty for a new file): the other
// lines as they stand, an earlier ZCLIENT line of another value replaced. False when the old
// text marks the client already (nothing to write).
bool ClientProfileText(std::string_view old, std::string* text);
