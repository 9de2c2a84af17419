// The FIND and CHANGE dialogs shared by both editions: the current task's last FIND/CHANGE
// parameters shown as fields, and the fields turned back into one FIND or CHANGE command that
// runs like a typed one (the search and its messages are the command's own).
#pragma once

#include <string>
#include <string_view>

struct Session;

// DIALOG FIND and FIND without operands; its OK.
void FindShow(Session* s);
void FindDialogApply(Session* s);
// DIALOG CHANGE and CHANGE without operands; its OK.
void ChangeShow(Session* s);
void ChangeApply(Session* s);

// A field's string as the command takes it: a picture or hex string, or one with both quote
// characters, unchanged; a string already in quotes unchanged; else between apostrophes, or
// between double quotes when it holds an apostrophe. With exact, "C" goes in front of the
// quoted forms.
std::string FindDialogQuoted(std::string_view text, bool exact);

// The openers of DIALOG FIND and DIALOG CHANGE.
void FindDialogsInstall(Session* s);
