// Folders of the user the setup tools propose and write to, the folder answers they take, and
// folders made with the mode the tools mean whatever the umask says.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share; "" when no home is known.
std::string SetupUserDataFolder();

// Why a typed folder cannot be taken ("" when it can): too long, not absolute, holding a control
// character (a NUL would cut the path short), or a "." or ".." part (which would hide the folder
// it really names, the root among them).
std::string SetupFolderAnswerRefusal(std::string_view line);
// A taken answer with runs of '/' made one and no trailing '/' ("/" stays "/").
std::string SetupFolderAnswerNormal(std::string_view line);

// Makes every missing folder of path from the root down with exactly mode (the umask does not
// narrow it: other users must reach what is installed); each made folder is appended to *made
// when given. 0, or -1 with errno set (the folders made so far stay, and are in *made).
int SetupMakeFolders(const std::string& path, unsigned mode, std::vector<std::string>* made);

// Whether every user may reach path: each folder from the root down to it may be searched by
// others. When not, *blocking names the first folder that keeps them out.
bool SetupOpenToAll(const std::string& path, std::string* blocking);
