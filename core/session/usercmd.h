// User commands: a named command text kept in <NAME>.ucmd along ZPATH.USERCOMMANDS (lines
// KEY=value: Name, Description, Command, Mode, Interpret, Stop, Batch), run by name through the
// session's call point: a command of mode exactly "Macro" as a primary command, any other as an
// external command (SystemCommandRun).
#pragma once

#include <string>
#include <string_view>

struct Session;

inline constexpr size_t kUserCmdKeyMax = 15;
inline constexpr size_t kUserCmdValueMax = 199;

struct UserCmdFile {
    std::string name, description, command, mode, interpret, stop, batch;
};

// Reads the keys of a .ucmd text (the first seven lines; keys matched by name, case ignored).
// 0, or -1 with the faulty line's number in badLine (a key or value too long, no '=').
int UserCmdParse(std::string_view text, UserCmdFile* out, int* badLine);
// The full path of <name>.ucmd along ZPATH.USERCOMMANDS (then the install folder), or "" when
// the name is not a plain file name or no folder holds it.
std::string UserCmdFind(Session* s, std::string_view name);
// Runs the user command by name through the session's call point.
void UserCmdRun(Session* s, std::string_view name);
// Runs a command read from a .ucmd by its Mode.
void UserCmdExecute(Session* s, const UserCmdFile& cmd);
// After a user command could not be read: a dummy frame pushed and popped, so the frame that was
// on top is shown again.
void UserCmdShowTopAgain(Session* s);
// The call point's default until the files layer installs the control-file reader
// (core/profiles/usercmd_run.h): without a name the list (DIALOG USERCMD); else the command read
// and run, or POBJMGR25 (no such file) or USERCMD10 (a line not valid), the top frame shown again.
void UserCmdRunBasic(Session* s, std::string_view name);
