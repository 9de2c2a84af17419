// Menu definitions of the Tolmar edition: the text of a menu file (<name>.mnu) or of an in-memory
// menu turned into a MenuDef. Line 1 is "Title=" and the title (a "&name" variable, a quoted text,
// or a word); every further non-blank line is one option: option, [verb,] annotation, command.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct Session;

inline constexpr size_t kMenuEntriesMax = 32;
inline constexpr size_t kMenuLineMax = 255;
inline constexpr size_t kMenuNameMax = 30;
inline constexpr size_t kMenuTitleMax = 95;
inline constexpr size_t kMenuOptionMax = 31;
inline constexpr size_t kMenuVerbMax = 31;
inline constexpr size_t kMenuAnnotationMax = 63;
inline constexpr size_t kMenuCommandMax = 79;

struct MenuDefEntry {
    std::string option;      // upper-cased in a single-letter menu
    std::string verb;        // only while every option so far is one character
    bool hasVerb = false;    // the line had a verb field
    std::string annotation;  // empty for "NULL"
    std::string command;     // the primary command the option runs
};

struct MenuDef {
    std::string name;  // upper-cased
    std::string title;
    std::vector<MenuDefEntry> entries;  // at most 32, in file order
    bool cut = false;                   // the source held more entries than the menu keeps
};

// Gives the next line of a menu source (its line end removed); false at the end.
using MenuLineSource = std::function<bool(std::string* line)>;

// Parses a menu source into def (its name set by the caller). Lines are cut at 255 characters
// and their CR removed. The first fault (MENU5, MENU30, MENU35, MENU40, MENU45) is shown and
// parsing stops: false. More than 32 entries: the first 32 are kept and def->cut is set.
bool MenuDefParse(Session* s, const MenuLineSource& next, MenuDef* def);

// A line source over a whole text (LF line ends, CR dropped); the text must outlive it.
MenuLineSource MenuTextLines(std::string_view text);
