// The RETRIEVE stack of typed primary commands and the recent-file history, with their files
// VEKPcmdHistory.txt and VEKFileHistory.txt in the user's System folder. Nothing here reports:
// a history file that cannot be read or written is skipped and the lists stay as they are.
#pragma once

#include <array>
#include <string>
#include <string_view>

struct Session;

inline constexpr int kRetrieveEntries = 32;
inline constexpr int kRetrieveMaxLen = 255;
inline constexpr int kFileHistorySlots = 24;
inline constexpr const char* kFileHistoryPlaceholder = "no file history in this position yet";

// The session's histories (one member of Session).
struct HistoryState {
    std::array<std::string, kRetrieveEntries> retrieve;  // [0] is entry 1, the most recent
    int retrieveCount = 0;                               // filled entries, 0..32
    int retrieveCursor = 1;                              // the entry RETRIEVE shows next, 1..32
    std::array<std::string, kFileHistorySlots> files;    // [0] the most recent path
    HistoryState() { files.fill(kFileHistoryPlaceholder); }
};

// Keeps a command the user entered: not when shorter than 2 or longer than 255 characters, not a
// lone word of the skip list (UP, END, RFIND ...), and never when any ';' piece starts with
// ENCRYPT or DECRYPT, directly or through a command alias.
void RetrieveAdd(Session* s, std::string_view command);
// Stores a command already filtered: an equal entry is removed, the command becomes entry 1.
void RetrievePush(Session* s, std::string_view command);
// The entry RETRIEVE shows next (one older each time, back to the newest after the oldest).
const std::string& RetrieveNext(Session* s);
// With RETRIEVE BACK: one entry newer each time.
const std::string& RetrievePrev(Session* s);
// Removes entry i (1..32); the later entries move up. Out of range does nothing.
void RetrieveRemove(Session* s, int i);
// Opens an empty entry 1; the others move down and entry 32 drops off.
void RetrieveMakeRoom(Session* s);
// Text of entry i (1..32); empty for an unused or out-of-range entry.
const std::string& SessionGetRetrieve(Session* s, int i);
int RetrieveCount(Session* s);
// True when a command text hides a secret: ENCRYPT or DECRYPT, or a command alias (its verb
// upper-cased) that stands for one, in any ';' piece.
bool RetrieveIsSecret(Session* s, std::string_view command);

// Reads VEKPcmdHistory.txt into the RETRIEVE entries (a missing file changes nothing).
void PcmdHistoryLoad(Session* s);
// Writes the non-empty entries, newest first, one per line (replacing the file safely).
void PcmdHistorySave(Session* s);

// Puts a path opened by the user at the top of the recent files, reloading the file first (other
// instances may have added to it), has the front end rebuild its recent-files menu
// (FrontendHooks::fileHistoryMenu) and saves it afterwards; a path already at the top changes
// nothing. Paths compare exactly: names differing in letter case are different files here.
void FileHistoryAdd(Session* s, std::string_view path);
// Removes the slot holding exactly the path (a longer name that begins with it is another file);
// the later slots move up and the last holds the placeholder. Nothing is saved here.
void FileHistoryRemove(Session* s, std::string_view path);
// Reads VEKFileHistory.txt into slots 0..23; slots after the last line keep their text.
void FileHistoryLoad(Session* s);
// Writes every non-empty slot, placeholders included, one per line.
void FileHistorySave(Session* s);
// Text of slot 0..23; empty for an out-of-range slot.
const std::string& SessionGetFileHistory(Session* s, int slot);
// True for a slot that holds a path rather than the placeholder.
bool FileHistoryIsPath(std::string_view slotText);
