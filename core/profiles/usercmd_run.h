// USERCMD <name> as the programs run it: <name>.ucmd read as a control file (PObjRead, seven
// pairs) along ZPATH.USERCOMMANDS and run by its Mode. Installed as the session's call point.
#pragma once

#include <string_view>

struct Session;
struct UserCmdFile;

// Without a name the list (DIALOG USERCMD). A name that is not a plain file name is not looked
// up (POBJMGR25 as for a missing file); after a failed read the top frame is shown again.
void UserCmdRunControl(Session* s, std::string_view name);
// Reads <name>.ucmd along ZPATH.USERCOMMANDS (seven lines, keys matched by name). 0, or -1 after
// the control file's message (a name that is not a plain file name is reported as missing).
int UserCmdReadControl(Session* s, std::string_view name, UserCmdFile* out);
