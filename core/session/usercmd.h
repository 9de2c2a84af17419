// User commands: a named command text kept in <NAME>.ucmd along ZPATH.USERCOMMANDS (lines
// KEY=value: Name, Description, Command, Mode, Interpret, Stop, Batch), run by name through the
// session's call point. Until the user-command dialogs exist the call point runs a command of
// mode Macro as a primary command and says an External one is not available yet.
#pragma once

#include <string>
#include <string_view>

struct Session;

inline constexpr size_t kUserCmdKeyMax = 15;
inline constexpr size_t kUserCmdValueMax = 199;

struct UserCmdFile {
    std::string command, mode, interpret, stop, batch;
};

// Reads the keys of a .ucmd text (the first seven lines; keys matched by name, case ignored).
// 0, or -1 with the faulty line's number in badLine (a key or value too long, no '=').
int UserCmdParse(std::string_view text, UserCmdFile* out, int* badLine);
// The full path of <name>.ucmd along ZPATH.USERCOMMANDS (then the install folder), or "" when
// the name is not a plain file name or no folder holds it.
std::string UserCmdFind(Session* s, std::string_view name);
// Runs the user command by name through the session's call point.
void UserCmdRun(Session* s, std::string_view name);
// The call point's default: the command read and run (Macro), or a message.
void UserCmdRunBasic(Session* s, std::string_view name);
