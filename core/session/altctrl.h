// ALT and CTRL key maps: ZALT.<name> for Alt with a letter, digit or punctuation key,
// ZCTRL.<letter> for Ctrl with a letter. Naming the keys (by their place on a US keyboard), looking
// their commands up and running them with the command field's text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/session/keycmd.h"
#include "platform/ui/ui.h"

struct Session;

// The 47 Alt key names in the order the ALT-keys file is written: A..Z, 0..9, then APOSTROPHE,
// BRACKETLEFT, BRACKETRIGHT, COMMA, EQUAL, HYPHEN, PERIOD, QUOTESINGLE, SEMICOLON, SLASH,
// SLASHBACK.
const std::vector<std::string>& AltKeyNames();
// The name of Alt plus a key (Shift does not change it: the key's place counts), or "" for a key
// that cannot be mapped (Ctrl held, a function key, an unnamed character).
std::string AltKeyName(const UiKey& key);
// The command of ZALT.<name>, "" when there is none. Clears a short message first.
std::string AltKeyLookup(Session* s, std::string_view name);
// Alt plus a key: 0 when its mapping ran, 1 when the key has no mapping (the front end then
// gives it its ordinary meaning). field: the task's or file list's command field when the key was
// pressed in it, else null.
int AltKeyCommand(Session* s, const UiKey& key, CommandField* field);

// 1..26 for Ctrl plus a letter (Shift ignored), or for a control byte 1..26 in key.ch with no key
// code; 0 otherwise.
int CtrlKeyCode(const UiKey& key);
// The command of ZCTRL.<letter> for code 1..26 ("" for none); with a field and a verb other than
// COPY, CUT, PASTE and DELETE, the field's text is appended and the field cleared.
std::string CtrlKeyLookup(Session* s, CommandField* field, int code);
// Ctrl plus a letter typed in an edit task: runs its mapping (typed line commands first, except
// for the verb KEY). Nothing without a current task. The caller repaints afterwards.
void CtrlKeyRun(Session* s, int code, CommandField* field);
