// How a key (PF, ALT, CTRL) runs its command: the command field it may take parameters from, the
// session's call points it goes through (callpoints.h: commandRun, lineCommandsProcess), and the
// verb of a mapping.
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
// Clears a short message that stands in the status area (StatusRefresh).
void KeyClearShortMsg(Session* s);
// Appends the field's text to command (one blank between) when it is not empty, and clears it.
void KeyTakeField(std::string* command, CommandField* field);
