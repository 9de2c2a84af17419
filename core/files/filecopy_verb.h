// COPY... and MOVE... of one listed file or folder: the Copy dialog (its target typed, picked
// from the last eight targets, or browsed for), the target rules (a folder, a new name, a name
// relative to the source's folder, ".." for the parent), the overwrite mode of an existing
// target, folders merged into matching ones, and the file list marked afterwards. A move is the
// copy followed by the source's DELETE, only once everything was copied.
#pragma once

#include <string>
#include <string_view>

struct Session;

inline constexpr int kCopyHistoryMax = 8;

// Copies path after the dialog (or at once when ZCOPY.TODONE is "TRUE"). Always 0.
int FileCopyVerb(Session* s, const std::string& path);
// The copy, then the source's deletion when all was copied: -1 when path does not exist, the
// deletion's result after a complete copy, else 0.
int FileMoveVerb(Session* s, const std::string& path);
// Shows the Copy dialog (ZCOPY.TO.CHOICES built from the history) and acts on its end; again
// after every error the user can correct.
void CopyDialogRun(Session* s);
// The copy the Copy.* and ZCOPY.* variables describe; ends by dropping the copy's frame.
void CopyExecute(Session* s);
// Puts text first in the target history ZCOPY.TO.CHOICE.1..8 (persistent), without a second
// copy of it; nothing for an empty text.
void CopyToHistoryAdd(Session* s, std::string_view text);
// True when inner is outer or lies inside it (both full paths; "/" holds everything).
bool CopyPathInside(const std::string& inner, const std::string& outer);
// The name a copy onto itself gets: "x.txt" -> "x-Copy.txt", "x" -> "x-Copy" (a leading dot
// hides a name, it starts no extension).
std::string CopySelfName(const std::string& path);
