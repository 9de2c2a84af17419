// The remover: deletes an installation as the uninstall list beside it names it. Relative lines
// are taken against the install root (the folder above the remover's bin), absolute lines must
// lie inside it or be a desktop entry that starts this installation's program; links are removed
// as links. When everything listed is gone, the list goes too, and with it the folders the
// installer made that are left empty.
#pragma once

#include <set>
#include <string>

// Exit statuses of the program (kSetupUsage after an argument it does not know).
inline constexpr int kRemoverOk = 0;
inline constexpr int kRemoverFailed = 1;  // a line refused or something not deleted

struct Remover {
    bool dryRun = false;  // -n: what would be deleted is shown, nothing is deleted
    std::string root;     // the install root
    bool failed = false;  // a line was refused or a deletion failed (each reported)
    // Every path deleted (in a dry run: that would be), so that a dry run tells which folders
    // would be left empty just as a real run finds them.
    std::set<std::string> gone;
};

// The whole run, with the program's arguments. The exit status.
int RemoverMain(int argc, char** argv);
