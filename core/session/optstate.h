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

inline constexpr int kColorSelectorCount = 22;

struct OptionsState {
    std::array<unsigned char, 256> displayCodes{};  // byte painted for each code, 0 = none
    bool pathAssociations = false;                  // some ZPATH.ASSOCIATE.PATHn is defined
    bool showLineNum = false;                       // ZEDIT.SHOWLINENUM is "TRUE"
    bool colorCursorLcmd = false;                   // ZEDIT.COLORCURSORLCMD is "TRUE"
    bool colorCursorLine = false;                   // ZEDIT.COLORCURSORLINE is "TRUE"
    std::vector<BackupPathEntry> backupPaths;
    bool backupPathsLoaded = false;  // the backup-paths file was read once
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
