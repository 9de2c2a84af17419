// The file clipboard of the windowed edition: CUTX and COPYX add a file to VEKclipboard.txt in
// the user's System folder (shared by every instance the user runs), PASTEX copies every file it
// names into a folder (deleting the CUT ones after their copy) and empties it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct Session;

// Adds "<word> <path>" (word "CUT" or "COPY"). 0 added, -1 refused or not written (reported).
int FileClipboardAdd(Session* s, std::string_view word, const std::string& path);
// Pastes into the folder target. 0 when every file was pasted; -1 when target is no folder, the
// clipboard is empty, or a file was skipped or not copied.
int FileClipboardPaste(Session* s, const std::string& target);

// One line of the clipboard file: the word up to the first blank, the path after the blanks
// that follow it.
struct FileClipboardLine {
    std::string word;
    std::string path;
};
// The lines of the clipboard file's bytes (LF or CR LF ended), each read whole.
std::vector<FileClipboardLine> FileClipboardParse(std::string_view bytes);
