// The remover: deletes an installation as the uninstall list beside it names it. Relative lines
// are taken against the install root (the folder above the remover's bin), absolute lines must
// lie inside it or be a desktop entry our installer wrote; links are removed as links.
#pragma once

#include <string>

// Exit statuses of the program.
inline constexpr int kRemoverOk = 0;
inline constexpr int kRemoverFailed = 1;  // a line refused or something not deleted
inline constexpr int kRemoverUsage = 2;

struct Remover {
    bool dryRun = false;  // -n: what would be deleted is shown, nothing is deleted
    std::string root;     // the install root
    bool failed = false;  // a line was refused or a deletion failed (each reported)
};

// The whole run, with the program's arguments. The exit status.
int RemoverMain(int argc, char** argv);
