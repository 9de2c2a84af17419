// A started program's report that it is ready for input: a pipe whose write end it inherits,
// named by VEK_READY_FD, written once its first screen is up. Functions report nothing.
#pragma once

#include <string>
#include <vector>

inline constexpr const char kReadyFdVar[] = "VEK_READY_FD";

// Starts argv as OsProcessStart does, holding the write end of a new pipe named by VEK_READY_FD;
// *readyFd gets the read end. The process id, or -1 with errno set (nothing left open).
int OsProcessStartReporting(const std::vector<std::string>& argv, int* readyFd);
// Waits up to waitMs for the program on readyFd's other end. 0: it reported; 1: it ended (or
// closed the pipe) without a report; 2: the time passed with neither. readyFd is closed unless
// the result is 2.
int OsReadyWait(int readyFd, int waitMs);
// Stops waiting: closes readyFd (the program's report then goes nowhere, harmlessly).
void OsReadyClose(int readyFd);
// In a started program: the report on the descriptor VEK_READY_FD names (when it is a pipe),
// the descriptor closed and the variable removed, so that it is made once and never passed on.
void OsReadyReport();
