// What the help keeps in the session: the HELP command as the layer that owns it installs it
// (the edit and file-list commands reach it here), the table of contents' search, and the help
// key of the property sheet on the screen (its dialogs' context help).
#pragma once

#include <string>
#include <string_view>

struct Session;

struct HelpState {
    // HELP with its operand; null until the commands layer installs it.
    void (*command)(Session* s, std::string_view operand) = nullptr;
    // The table of contents' last search text (upper case) and the entry it found last; atEnd
    // once a search ran off the end of the table, so the next RFIND starts at the top.
    std::string tocFindText;
    int tocFoundIndex = 0;
    bool tocAtEnd = false;
    // The help key of the current property sheet ("FILEPROFILE", "EDITOR" ...); empty: none.
    std::string propertySheetKey;
};
