// TAGFIND: from the name under the cursor to its definition through a ctags tag file
// (ZCTAGSFILE), picked by the kind letter; the current file is searched in place, another one is
// shown by a second instance (ZCTAGSACTION: browse or edit).
#pragma once

#include <string>
#include <string_view>

struct Session;
struct Task;

// The edit primary command TAGFIND <selector>. 0, or -1 after its message.
int TagFindCommand(Session* s, Task* task, std::string_view ops);

// What a tag file holds for a key and a kind letter (compared without regard to case).
struct TagLookup {
    bool keyFound = false;      // a line began with the key and a blank
    bool patternFound = false;  // ... and held a whole pattern
    bool found = false;         // ... and the kind matched: file and pattern are the tag's
    std::string file;
    std::string pattern;  // ctags' \/ and \\ undone
};
// Reads the tag file text line by line (tabs taken as blanks).
TagLookup TagLookupLine(std::string_view line, std::string_view key, char selector);
