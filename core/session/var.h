// The variable store: named text variables (options, dialog fields, histories).
// Names are upper-cased, 3 to 63 characters, a letter first, then letters, digits, '.' and '_'.
// Every operation reports a bad name itself (VAR15); callers report nothing more.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct Session;

// One variable. Read its fields; change them only through VarSet, VarDeclare and VarClear.
// A variable, once made (also by a read), stays in the store; its address stays valid for the
// life of the session.
struct Var {
    std::string name;      // upper case
    std::string value;     // "" while unset or emptied
    bool persist = false;  // written to the user profile at exit
};

// The longest value one variable holds, in characters.
inline constexpr size_t kVarValueMax = 128095;

// The value, copied: a later VarSet never changes what the caller holds. An unset variable and
// an invalid name (after its message) read as "". Reading a valid name makes the variable.
std::string VarGet(Session* s, std::string_view name);
// 0, or -1 after a message for an invalid name or a value over kVarValueMax (the old value stays).
int VarSet(Session* s, std::string_view name, std::string_view value);
// Finds or makes the variable; null after a message for an invalid name.
Var* VarLocate(Session* s, std::string_view name);
// Finds or makes the variable and sets its persist flag; null for an invalid name.
Var* VarDeclare(Session* s, std::string_view name, bool persist);
// Empties the value and clears the persist flag; the variable stays.
void VarClear(Session* s, std::string_view name);
// Puts value on top of the history array NAME.1..NAME.n (NAME.0 = n, bounded by NAME.SIZE, 4..32);
// an equal older entry moves to the top. Reports VAR10 and changes nothing for a bad NAME.SIZE.
void VarPushValue(Session* s, std::string_view name, std::string_view value, bool exact);
// Every variable (persistentOnly: only those flagged persistent), in ascending name order.
std::vector<const Var*> VarList(Session* s, bool persistentOnly);
// The number of variables in the store.
size_t VarCount(Session* s);
// The length of the longest name ever made (listings align their columns by it); 0 when none.
int VarLongestName(Session* s);
// Frees the store of a session.
void VarStoreFree(Session* s);
