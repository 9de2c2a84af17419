// Data-set variables (ZDSN, ZDSNPATH, ZDSNNAME, ZDSNBASE, ZDSNEXT, ZDSNTYPE) describing the file
// of the current task, the &-symbols that stand for them in command texts, and the quoting that
// keeps an outside value whole when it becomes part of a shell line or a command text.
#pragma once

#include <string>
#include <string_view>

struct Session;

// Sets ZDSN to path and, when path holds a '/', the other five from its folder and name.
// Reports nothing.
void SetDsnVars(Session* s, std::string_view path);

// How the value of a symbol is written into the result.
enum class SymbolQuote {
    None,     // as it is (a file name, an operand read by its own parser)
    Shell,    // quoted for /bin/sh
    Command,  // a word holding a value with a blank, ';' or quote is quoted whole (CommandQuote)
};

// The text with every &-symbol (&zflistpath, &zdsnpath, &zdsnname, &zdsnbase, &zdsnext, &zdsn,
// &zhome, &zsemi, &zuser<letters and digits>; all lower or all upper case) replaced by its value,
// the value quoted as asked. &zsemi is the author's own separator and is never quoted.
// Reports nothing.
std::string SymbolSubstitute(Session* s, std::string_view text,
                             SymbolQuote quote = SymbolQuote::None);

// The text as one word for /bin/sh: in single quotes, each ' written as '\''.
std::string ShellQuote(std::string_view text);
