// Call points of the command runner: the dispatchers of the command tables, the macro runner, the
// line-command entry, the panel menu jump, and what a key hands its command line to. Each session
// holds a set, filled from the defaults below when it is made; a module that is not built yet has
// a stand-in default, and a front end or test may put its own functions in.
#pragma once

#include <string_view>

struct Session;

// A dispatcher: the verb upper-cased and alias-replaced, the operands as typed, the row's number.
using CommandDispatchFn = void (*)(Session* s, std::string_view verb, std::string_view operands,
                                   int number);
// Runs a command whose verb is in no table, under the text as it was queued. Result ignored.
using MacroRunFn = int (*)(Session* s, std::string_view text);
// A line command typed on the command line of the current task (leading ':' removed).
using LineCommandEnterFn = void (*)(Session* s, std::string_view text);
// The Tolmar edition's "=" jump: 0 when taken, -1 after a message.
using MenuJumpFn = int (*)(Session* s, std::string_view name);
// Runs a command line that a key (PF, ALT, CTRL) gives (KeyRun).
using CommandRunFn = void (*)(Session* s, std::string_view text);
// Processes the current task's typed line commands that are not processed yet, before a key's
// command runs for the task (KeyRunForTask).
using LineCommandsProcessFn = void (*)(Session* s);
// Runs the user command of that name (USERCMD, FOREACH).
using UserCmdRunFn = void (*)(Session* s, std::string_view name);

struct CallPoints {
    CommandDispatchFn editDispatch;      // edit table
    CommandDispatchFn generalDispatch;   // general table
    CommandDispatchFn fileListDispatch;  // file-list table
    CommandDispatchFn dialogDispatch;    // the Tolmar edition's dialog table
    MacroRunFn macroRun;
    LineCommandEnterFn lineCommandEnter;
    MenuJumpFn menuJump;
    CommandRunFn commandRun;
    LineCommandsProcessFn lineCommandsProcess;
    UserCmdRunFn userCmdRun;
};

// The defaults a new session starts with: the stand-ins of stand_ins.h, and PrimaryCommandRun as
// the runner of a key's command line.
CallPoints CallPointDefaults();
