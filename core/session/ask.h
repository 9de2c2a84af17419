// Questions to the user in a box titled "VEK Message"; a Yes/No answer is left in a variable.
#pragma once

#include <string_view>

struct Session;

// Sets ZYESNOANSWER to "YES" or "NO".
void AskYesNo(Session* s, std::string_view question);
// Sets ZYESNOCANCELANSWER to "YES", "NO" or "CANCEL".
void AskYesNoCancel(Session* s, std::string_view question);
// Beeps and asks with OK and Cancel buttons: true for OK.
bool AskOkCancel(Session* s, std::string_view question);
