// The user-command edit dialog both editions share (USERCMD2 over the UserCmd2.* variables): its
// fields for a new command or from a command's control file, and its apply step, which checks
// the name and writes "<NAME>.ucmd" into the first folder of ZPATH.USERCOMMANDS.
#pragma once

#include <string_view>

struct Session;
struct UserCmdFile;

// The fields of a new command: no name, description or command, mode External, Interpret TRUE,
// Batch FALSE, Stop as given (the character screen's new command stops, the window's does not).
void UserCmdNewFields(Session* s, bool stop);
// The fields of an edited command: the name as listed, the other six from its file.
void UserCmdEditFields(Session* s, std::string_view name, const UserCmdFile& cmd);
// OK on USERCMD2: Name, Description and Command must be given; the name, upper-cased in place,
// holds letters, digits and '-' only and at most 15 characters on a character screen (10 in a
// window); a value longer than a control file holds is refused (DLGUSERCMD35). A refusal shows
// the dialog again; the written command closes it (the list below comes back).
void UserCmd2Apply(Session* s);
