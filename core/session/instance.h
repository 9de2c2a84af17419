// Second instances of the running edition (SPLIT, and help and TAGFIND later): the program with
// "-B<file>" when a file is to be browsed and "-S<commands>" to run after it starts, as an
// argument vector. Inside tmux the instance gets a pane or a window of its own, in a graphical
// session with x-terminal-emulator a terminal window, a windowed edition a window of its own;
// otherwise (and always with the headless UI) it runs as the foreground job, this one waiting.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct Session;

// Where the new instance goes: beside this one, over or under it, or in a window of its own.
enum class InstancePlace { SideBySide, OverUnder, Window };

// The new instance's arguments, the program first.
std::vector<std::string> InstanceArgs(Session* s, std::string_view browseFile,
                                      std::string_view commands);
// Starts the new instance. 0, or -1 after OS5 "Unable to create process for: <program>".
int InstanceStart(Session* s, InstancePlace place, std::string_view browseFile,
                  std::string_view commands);
// The same with the arguments made by the caller (InstanceArgs' form, the program first).
int InstanceStartArgs(Session* s, InstancePlace place, const std::vector<std::string>& args);
// InstanceStartArgs without a message of its own: 0, or -1 when nothing started. With
// waitReady, an instance given a window of its own is waited for until it is ready for input
// (ProcessWaitIdle: its report, its end, or the bound).
int InstanceLaunch(Session* s, InstancePlace place, const std::vector<std::string>& args,
                   bool waitReady = false);
