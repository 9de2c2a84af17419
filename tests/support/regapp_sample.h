// A registered-applications file for the registration dialogs' tests: three applications, the
// third started with an argument of its own.
#pragma once

#include <string>

inline const char* const kRegAppSample =
    "Name=VI\nDescription=the visual editor\nOpenWith=/usr/bin/vi\nInterpret=FALSE\n\n"
    "Name=NANO\nDescription=a small editor\nOpenWith=/usr/bin/nano\nInterpret=FALSE\n\n"
    "Name=CALC\nDescription=spreadsheet\nOpenWith=\"/usr/bin/sc\" -q\nInterpret=FALSE\n\n";

// One application's group as the file holds it.
inline std::string RegAppGroup(const std::string& name, const std::string& description,
                               const std::string& openWith,
                               const std::string& interpret = "FALSE") {
    return "Name=" + name + "\nDescription=" + description + "\nOpenWith=" + openWith +
           "\nInterpret=" + interpret + "\n\n";
}
