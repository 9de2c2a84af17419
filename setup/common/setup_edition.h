// The editions the setup tools install, and the version they install.
#pragma once

inline constexpr const char* kInstallVersion = "7.0";

struct InstallEdition {
    char letter;             // 'T' or 'L', the archives' first letter
    const char* name;        // "Tolmar", "Lumira"
    const char* program;     // its program in bin/
    const char* installVar;  // the variable naming its install folder
    const char* rwVar;       // the variable naming its read/write root
    bool terminal;           // runs in a terminal
};

// The edition of an upper-case letter ('T', 'L'), or null.
const InstallEdition* InstallEditionOf(char letter);
