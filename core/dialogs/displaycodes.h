// The display-codes dialog shared by both editions: for each byte code without a printable
// character of its own, the character painted in its place; a quick character fills the usual
// control codes at once.
#pragma once

struct Session;

// DIALOG DISPLAYCODES: DisplayCodes.Code000..Code255 from the session's table (empty for none),
// DisplayCodes.QuickChar emptied, the dialog "DisplayCodes" shown.
void DisplayCodesShow(Session* s);
// Its OK: every code outside 32..126 takes the first character of its field (none when empty),
// a quick character then goes into codes 0..31, 127, 129, 141, 143, 144, 157, 160 and 255, and
// the table is written to OptionsDisplayCodes.txt. With a quick character the dialog shows again
// with the new table; without one it closes.
void DisplayCodesApply(Session* s);
