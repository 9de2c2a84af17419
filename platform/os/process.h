// Starting other programs with an argument vector (posix_spawn; never a shell line).
// Functions report nothing.
#pragma once

#include <string>
#include <vector>

// Starts argv[0] (searched along PATH when it holds no '/') in a process group of its own, with
// default signal handling, standard input and output on /dev/null and no other descriptors of
// this program. Returns the process id once the program has started, or -1 with errno set when
// it could not be started. The process is reaped later by OsProcessReap or OsProcessWait.
int OsProcessStart(const std::vector<std::string>& argv);
// Waits for the end of a started process: its exit status (0..255), 128 + signal, or -1.
int OsProcessWait(int pid);
// Reaps every started process that has ended, so that none stays a zombie.
void OsProcessReap();
