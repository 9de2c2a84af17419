// What the program's command line opens at start-up, the same in both editions: each name in
// order until one fails (a folder or a wildcard name as a file list, any other name as an edit
// task), then -R, -L and -S after the first file that opened; without names, the file the
// last-edit checkpoint recorded; and the start-up macro.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct Session;
struct CommandLine;

struct CommandLineOpenStyle {
    std::string_view openWithVar;  // ZOPEN.OPENWITH (windowed) or ZFLOPTION.OPENWITH (Tolmar)
    bool openVars = false;         // the windowed edition also keeps ZOPEN.PATH and ZOPEN.TYPE
    // The Tolmar edition counts a reopened checkpoint as a start with arguments.
    bool checkpointCountsAsArgs = false;
    bool (*checkpointRead)(Session* s, std::string* path, long* line, char* mode) = nullptr;
};

void CommandLineOpen(Session* s, const CommandLine& cl, const CommandLineOpenStyle& style);
// The arguments, else the checkpoint's file: parsed, their options applied, opened.
void CommandLineStart(Session* s, const std::vector<std::string>& args,
                      const CommandLineOpenStyle& style);
// Runs the start-up macro VEKINIT.C when there is one, through the macro call point.
void StartupMacroRun(Session* s);
