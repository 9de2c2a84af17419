// The user profile VEKRQ.prf: one "NAME=value" line per persistent variable, read at start-up
// and written back at exit and whenever options are applied. The line grammar, the reader and
// the writer are shared by both editions; an edition adds its own lines after the variables.
#pragma once

#include <string>
#include <string_view>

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
