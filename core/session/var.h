// The variable store: named text variables (options, dialog fields, histories).
// Names are upper-cased, 3 to 63 characters, a letter first, then letters, digits, '.' and '_'.
#pragma once

#include <string>
#include <string_view>

struct Session;
struct Var;

// The value, copied: a later VarSet never changes what the caller holds. An unset variable and
// an invalid name (after its message) read as "".
std::string VarGet(Session* s, std::string_view name);
// 0, or -1 for an invalid name (after its message).
int VarSet(Session* s, std::string_view name, std::string_view value);
// Finds or makes the variable; null after a message for an invalid name.
Var* VarLocate(Session* s, std::string_view name);
// Finds or makes the variable and sets its persist flag; null for an invalid name.
Var* VarDeclare(Session* s, std::string_view name, bool persist);
// Empties the value and clears the persist flag; the variable stays.
void VarClear(Session* s, std::string_view name);
// Puts value on top of the history array NAME.1..NAME.n (NAME.0 = n, bounded by NAME.SIZE).
void VarPushValue(Session* s, std::string_view name, std::string_view value, bool exact);
// Frees the store of a session.
void VarStoreFree(Session* s);
