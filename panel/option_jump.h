// Option jumps of the Tolmar edition: a command "=<target>" (such as =3.4) goes straight to the
// numbered option of that name in the legacy menus, from wherever the user is.
#pragma once

#include <string_view>

struct Session;

// With ZMENUSTYLE "Legacy" only (else JUMP327005 and -1): the target, upper-cased, looked up in
// the fixed table; none JUMP327010 and -1; a row not supported JUMP327010 and 0; otherwise
// "return", then the row's command, and 0. The session's menu-jump call point.
int OptionJump(Session* s, std::string_view target);
