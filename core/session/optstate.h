// The session's share of the Options files and key maps: what the readers fill (display codes,
// editor flags, backup paths, path associations) and the number of colour selectors.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

struct Session;

// One backup rule: files of the source folder ("*": every folder) are backed up into the backup
// folder. Each at most 255 characters.
struct BackupPathEntry {
    std::string source;
    std::string backup;
};

// A registered application: a program of the workstation under a short name.
struct RegAppEntry {
    std::string name;         // at most 15 characters
    std::string description;  // at most 127
    std::string openWith;     // at most 255
    std::string interpret;    // at most 7
};

// A registered extension: files with it open with the application of that name.
struct RegExtEntry {
    std::string extension;    // at most 15 characters
    std::string application;  // at most 15
};

// The registration entries the edit dialogs edit, by name ("": a new entry). The lists
// themselves are read afresh by every step, so a step never writes back a stale copy.
struct RegDialogState {
    std::string appEditing;
    std::string extEditing;
};

inline constexpr int kColorSelectorCount = 22;

struct OptionsState {
    std::array<unsigned char, 256> displayCodes{};  // byte painted for each code, 0 = none
    bool pathAssociations = false;                  // some ZPATH.ASSOCIATE.PATHn is defined
    bool showLineNum = false;                       // ZEDIT.SHOWLINENUM is "TRUE"
    bool colorCursorLcmd = false;                   // ZEDIT.COLORCURSORLCMD is "TRUE"
    bool colorCursorLine = false;                   // ZEDIT.COLORCURSORLINE is "TRUE"
    std::vector<BackupPathEntry> backupPaths;
    bool backupPathsLoaded = false;  // the backup-paths file was read once
    std::string backupEditing;       // source of the rule the new-rule dialog edits ("": none)
    RegDialogState reg;
};

// The state of a session, made on first use.
OptionsState& OptionsStateGet(Session* s);

bool SessionGetShowLineNum(Session* s);
bool SessionGetColorCursorLcmd(Session* s);
bool SessionGetColorCursorLine(Session* s);
bool SessionGetPathAssociations(Session* s);
void SessionSetPathAssociations(Session* s, bool on);
// The 256-entry display-code table, changed in place by its dialog.
std::array<unsigned char, 256>& SessionGetDisplayCodes(Session* s);
