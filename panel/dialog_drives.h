// The drive dialogs in their Linux form. DRIVELIST: one row per mounted file system (its size,
// the space allocated and free, its type and where it is mounted), S opening a file list on the
// mount point. DRIVETOURL: the letters D to Z with their ZMAPNETWORKDRIVE.<L> mapping (no drive
// letters exist here, so every one is free); DRIVETOURL2 stores one mapping.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Session;

// The three figures of a row: total, allocated and free, each right-aligned in 5 characters with
// its unit letter and two blanks; K while the total is at most 9999 KB, M below 9999 MB, else G.
std::string DriveFigures(std::uint64_t totalBytes, std::uint64_t freeBytes);
// One line of the mount table: where a file system is mounted (octal escapes such as \040 undone)
// and its type. A point mounted again keeps only its last mount; lines without both fields are
// skipped.
struct DriveMount {
    std::string point, type;
};
std::vector<DriveMount> DriveMountsParse(const std::vector<std::string>& lines);
// The mount table read (the system's own unless a test names another file).
void DriveMountTableSet(const std::string& path);

// DRIVELIST: the rows built from the mount table (each file system asked with a time limit, so a
// mount that does not answer shows no figures) unless the list is shown again over itself, when
// the rows already built are kept.
void PanelDriveListShow(Session* s);
// S on rows: a file list on the mount point of the last; another letter: DLGDRIVELIST20.
void PanelDriveListApply(Session* s);
// DRIVETOURL: a row per letter D to Z, "not mapped" when it has no mapping.
void PanelDriveToURLShow(Session* s);
// S on a row: DRIVETOURL2 on its letter; another letter DLGDRIVETOURL05; none DLGDRIVETOURL10.
void PanelDriveToURLApply(Session* s);
void PanelDriveToURL2Show(Session* s);
// Stores DriveToURL2.URL as ZMAPNETWORKDRIVE.<L> ("not mapped" with DLGDRIVETOURL10 when it is
// not a //server path) and shows the list again.
void PanelDriveToURL2Apply(Session* s);
