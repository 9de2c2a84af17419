// The words of the edit primary commands: an operand taken as a keyword, and a message whose ID
// differs between the editions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct Session;

// The operand as a keyword: blanks around it dropped, in capitals.
std::string EditCmdKeyword(std::string_view ops);
// The operands as blank-separated words, each in capitals.
std::vector<std::string> EditCmdWords(std::string_view ops);
// A word of digits only whose value is at most max (no wrap-around), into *out.
bool EditCmdNumber(std::string_view word, int max, int* out);
// Shows text with the Lumira edition's or the Tolmar edition's message ID (the text is the same).
void EditCmdMsg(Session* s, const char* lumiraId, const char* tolmarId, const char* text);
