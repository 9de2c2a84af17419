// The command line shared by both editions: file names, and options that start with '-', each one
// argument whose value is the rest of it ("--" ends the options). Parsing only: what the options
// open and run is the start-up's work.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Session;

inline constexpr int kCmdLineFilesMax = 32;     // file names on one command line
inline constexpr size_t kCmdLineNameMax = 255;  // characters of one file name

struct CommandLine {
    std::vector<std::string> files;        // as given, in order
    char openMode = 'E';                   // 'E' edit, 'B' browse, 'V' view (the last -B or -V)
    std::string openWith;                  // "Browse" / "View" from a -B / -V given alone
    bool keepOpen = false;                 // -H: stay open after the last display ends
    std::optional<std::string> initMacro;  // -I, upper-cased
    std::optional<std::string> maxRecLen;  // -M, upper-cased
    std::optional<std::string> profile;    // -P, upper-cased
    std::optional<std::string> macro;      // -X, upper-cased
    std::string mergeFile;                 // -R, as typed
    int line = 0;                          // -L line; 0 when not given
    int column = 0;                        // -L column; 0 when not given
    std::string commands;                  // -S: run after the files are open
};

// Reads the arguments after the program name into out. 0, or -1 after a message for an unknown
// option letter, a 33rd file name or a name longer than 255 characters.
int CommandLineParse(Session* s, const std::vector<std::string>& args, CommandLine* out);
// Sets ZIMACRO, ZMAXRECLEN, ZPROFILE and ZXMACRO for the options given, openWithVar
// (ZOPEN.OPENWITH or ZFLOPTION.OPENWITH) from a lone -B or -V, and the keep-open flag from -H.
void CommandLineApply(Session* s, const CommandLine& cl, std::string_view openWithVar);
// The arguments that reopen a file recorded at the last close: its mode, kept open, at its line,
// with the cursor in the data.
std::vector<std::string> CommandLineForCheckpoint(std::string_view path, long line, char mode);
