// The uninstall list's lines judged before anything of them is touched.
#pragma once

#include <string>
#include <string_view>

// The path a line names for the install root root (absolute, no trailing '/'): a relative line
// against root, an absolute one inside root or a desktop entry of ours (desktopEntry then set).
// "" for a line to skip silently (empty) or to refuse (*why then says why).
std::string RemoverLinePath(const std::string& root, std::string_view line, bool* desktopEntry,
                            std::string* why);
