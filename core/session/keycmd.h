// How a key (PF, ALT, CTRL) runs its command: the command field it may take parameters from, the
// call points the front ends and the edit engine fill, and the verb of a mapping.
#pragma once

#include <functional>
#include <string>
#include <string_view>

struct Session;

// A command field as the front end that owns it hands it to the core for one key press.
struct CommandField {
    std::string text;  // what the user typed; cleared when a key takes it as parameters
    // Runs a command as if submitted from this field (the task's Enter processing first).
    // Empty: the line commands call point, then the command runner.
    std::function<void(Session*, std::string_view)> submit;
};

// Call points of a session, filled by the front end and the edit engine; empty ones use defaults.
struct KeyCommandHooks {
    // Runs a command line; empty: PrimaryCommandRun.
    std::function<void(Session*, std::string_view)> run;
    // Processes the current task's typed line commands that are not processed yet; empty: none.
    std::function<void(Session*)> lineCmdsProcess;
    // Applies changed PF-legend settings: writes the profile, lays out the frame, shows the legend.
    std::function<void(Session*)> pfShowApply;
    // Gives every empty ZCOLOR.PALETTE.nn its built-in colour and applies the palette.
    std::function<void(Session*)> paletteDefaults;
    // Shows the status area's normal text again after a short message.
    std::function<void(Session*)> statusRefresh;
};

KeyCommandHooks& KeyHooks(Session* s);

// text with the letters a-z upper-cased (variable names, keywords, verbs).
std::string AsciiUpper(std::string_view text);
// The verb of a mapping: its text up to the first blank, upper-cased.
std::string KeyVerb(std::string_view command);
// Runs a command line through the runner call point. Reports nothing itself.
void KeyRun(Session* s, std::string_view command);
// Runs a command for the current task: its typed line commands first, then the runner.
void KeyRunForTask(Session* s, std::string_view command);
// Runs a command as if submitted from the field: its submit when it has one, else KeyRunForTask.
void KeyRunFromField(Session* s, std::string_view command, CommandField* field);
// Clears a short message that stands in the status area.
void KeyClearShortMsg(Session* s);
// Appends the field's text to command (one blank between) when it is not empty, and clears it.
void KeyTakeField(std::string* command, CommandField* field);
