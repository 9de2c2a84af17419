// The user profile VEKRQ.prf: one "NAME=value" line per persistent variable, read at start-up
// and written back at exit and whenever options are applied. The line grammar, the reader and
// the writer are shared by both editions; an edition adds its own lines after the variables.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

struct Session;

inline constexpr const char* kProfileName = "VEKRQ.prf";

// Splits one profile line (its line end already cut or not) into name and value: leading
// blanks, the name up to a blank, ',' or '=', every blank, ',' and '=' after it, then the rest
// (trailing blanks kept) up to a CR, LF or NUL. A line whose first character is not 'Z' is taken
// only when its name is letters, digits and '.' followed by a separator. False for a line to skip.
bool ProfileLineSplit(std::string_view line, std::string* name, std::string* value);

// Called for each name the reader takes; true when it took the line itself (the variable is then
// not set).
using ProfileLineFn = bool (*)(Session* s, const std::string& name, const std::string& value);

// Reads the profile at path: each line's variable is set and flagged persistent unless special
// takes it (special may be null); a name the variable store refuses is reported there and
// skipped. 0, or -1 when the file does not open (no message).
int ProfileFileRead(Session* s, const std::string& path, ProfileLineFn special);

// Reads a profile other users share (System/AllUsers) as ProfileFileRead, but only when it belongs
// to the user or to root and no one else may write it: a shared folder must not plant settings
// that run commands. Otherwise PROFILE7 names it and nothing is read. 0, or -1 (also for a
// missing file, silently).
int ProfileFileReadShared(Session* s, const std::string& path, ProfileLineFn special);

// Option defaults: the variable gets the value when it is empty, and is flagged persistent either
// way. Persist flags variables kept in the profile that have no default.
void ProfileDefault(Session* s, const char* name, std::string_view value);
void ProfileDefaults(Session* s, std::initializer_list<std::pair<const char*, const char*>> rows);
void ProfilePersist(Session* s, std::initializer_list<const char*> names);
// A search path: set at each start, never written to the profile.
void ProfileSearchPath(Session* s, const char* name, const std::string& value);
// The search paths both editions set: the named-object folders (the user's System folder, the
// AllUsers folder, the install folder's Profiles), the help folder, the saved windows and the
// user's temporary folder; the template folders, when none are set, the install folder's
// Templates.
void ProfileSearchPathsSet(Session* s, const std::string& userSystem, const std::string& allUsers,
                           const std::string& userTemp);
// The file-compare options' defaults (ZCOMP.*, ZCOMPDIR.*).
void ProfileCompareDefaults(Session* s);

// Lines an edition writes after the variables (each ending in '\n'); registered for the session
// when the edition loads the profile.
using ProfileExtraLinesFn = std::string (*)(Session* s);
void ProfileSetExtraLines(Session* s, ProfileExtraLinesFn fn);

// When the profile was loaded in this run, writes <user System folder>/VEKRQ.prf whole: every
// persistent variable with a value in name order, then the edition's lines. A value is cut at a
// line end, so no value can add lines of its own. 0 (also when nothing is written), or -1 after
// "Unable to open file profile" (PROFILE10 in the Tolmar edition, else PROFILE5); the old file
// stays whole.
int ProfileWrite(Session* s);
// The text ProfileWrite puts into the file.
std::string ProfileText(Session* s);
// A value as the profile keeps it: cut before the first CR, LF or NUL.
std::string_view ProfileValueText(std::string_view value);

// Shapes a history array: NAME.SIZE "10"; when NAME.1 is empty, NAME.0 "1" and NAME.1 the first
// value; NAME.2 .. NAME.10 made; all flagged persistent.
void HistoryVarInit(Session* s, std::string_view name, std::string_view first);
