// Starting other programs with an argument vector (posix_spawn; never a shell line).
// Functions report nothing.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Starts argv[0] (searched along PATH when it holds no '/') in a process group of its own, with
// default signal handling, standard input and output on /dev/null and no other descriptors of
// this program. Returns the process id once the program has started, or -1 with errno set when
// it could not be started. The process is reaped later by OsProcessReap or OsProcessWait.
int OsProcessStart(const std::vector<std::string>& argv);
// OsProcessStart with keepFd (not 0..3) open in the program as descriptor 3 and envEntry
// ("NAME=value") added to its environment.
int OsProcessStartKeeping(const std::vector<std::string>& argv, int keepFd,
                          const std::string& envEntry);
// Waits for the end of a started process: its exit status (0..255), 128 + signal, or -1.
int OsProcessWait(int pid);
// Reaps every started process that has ended, so that none stays a zombie.
void OsProcessReap();
// Runs argv (searched along PATH when argv[0] holds no '/') with folder as its working folder
// ("": this one's) and standard input on /dev/null, and waits for its end. With out, its standard
// output is read into *out, at most outMax bytes kept (out->size() > outMax says more came and
// was dropped); without, it writes to this program's standard output. Its standard error is this
// program's. Stays in this program's process group, so an interrupt at the terminal ends both.
// The exit status (0..255), 128 + signal, or -1 with errno set when it could not be started
// (ENOENT: no such program; the folder's errno when it cannot be entered).
int OsProcessRun(const std::vector<std::string>& argv, const std::string& folder, std::string* out,
                 size_t outMax = size_t{1} << 24);
// OsProcessRun with the program's standard error going into *out with its standard output, so
// that nothing it says reaches this program's terminal (its messages become the caller's text).
int OsProcessRunCapture(const std::vector<std::string>& argv, std::string* out,
                        size_t outMax = size_t{1} << 16);
// Runs argv as OsProcessRun does, its standard output counted and dropped, its standard error
// on /dev/null: the bytes it wrote in *count. Once the count passes limit the program is killed
// (a stream that never ends is not read to its end). The exit status (0..255), 128 + signal, or
// -1 with errno set when it could not be started.
int OsProcessRunCounted(const std::vector<std::string>& argv, const std::string& folder,
                        unsigned long long limit, unsigned long long* count);
// The full path of the executable file name in the folders of $PATH (empty entries skipped), the
// first that holds one; "" when none does (or name holds a '/').
std::string OsFindProgram(const std::string& name);
// Runs argv as the foreground job of the terminal on ttyFd: in a process group of its own that is
// given the terminal, with this program's standard input, output and error; waits for its end,
// then takes the terminal back. A job stopped by the terminal is given it again and continued.
// The exit status (0..255), 128 + signal, or -1 with errno set when it could not be started.
int OsProcessRunForeground(const std::vector<std::string>& argv, int ttyFd);
// True when an executable file of that name is found along PATH (or at the path given).
bool OsProgramFound(const std::string& name);
