// Text from outside (a help heading, a search text typed into a dialog) made into one FIND
// string operand.
#pragma once

#include <string>
#include <string_view>

// Text from outside as one string operand of FIND that neither the command splitter nor FIND
// cuts short (a ';' inside quotes stays in the string): between double quotes, between
// apostrophes when it holds a double quote, in hex (x'..') when it holds both.
std::string FindStringOperand(std::string_view text);
