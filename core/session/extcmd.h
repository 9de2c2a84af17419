// External commands: SYSTEM, and what the XCMD dialog, user commands of mode External and
// registered applications hand on. A command runs through /bin/sh as the user's foreground job
// (with stop: shown, run and paused in a script that is removed after), or, without the shell,
// split into words and started as a process of its own that nobody waits for.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct Session;

// Runs one external command: its &-symbols substituted, each value shell-quoted, then ExternalRun;
// more than 511 characters after that: SYSCMD20 and nothing runs.
void SystemCommandRun(Session* s, std::string_view command, bool interpret, bool stop, bool batch);
// Runs a command text as it stands (its symbols already substituted). Interpret or batch: through
// /bin/sh, waited for; with stop the folder ZPATH.TEMP must exist (SYSCMD10) and the pause script
// must be made there (SYSCMD5); batch runs the command's script by /bin/sh in the pause script.
// Neither: CommandWords of the text started without waiting (SYSCMD15 when it cannot start).
void ExternalRun(Session* s, const std::string& command, bool interpret, bool stop, bool batch);
// Starts argv as a process of its own, not waited for; SYSCMD15 when it cannot start.
void ExternalStart(Session* s, const std::vector<std::string>& argv);
// SYSTEM: the keywords interp, nointerp, stop, nostop, batch, nobatch (all lower or all upper
// case, each followed by a blank) before the command; none: the external-command dialog.
void XcmdCommand(Session* s, std::string_view operand);
// The words of a command text as /bin/sh would split it, without any expansion: blanks separate
// words; '...' keeps its text as it is, "..." too apart from \" \\ \$ and \`, and a backslash
// outside quotes keeps the next character.
std::vector<std::string> CommandWords(std::string_view text);
