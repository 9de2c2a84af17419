/*
 * Each parse first sets its search kind in env and ZFIND.SAVE to TRUE, so neither depends on what
 * an earlier call left behind.
 */
#include "tests/support/findtest.h"

#include "core/session/codepage.h"
#include "core/session/var.h"

int FindTaskStub::Find(Session* s, FindParms* p, std::string_view text) {
    env.searchKind = SEARCH_FIND;
    VarSet(s, "ZFIND.SAVE", "TRUE");
    return FindParseParms(s, p, text, 1, FIND_PARSE_SEARCH, true, env);
}

int FindTaskStub::Change(Session* s, FindParms* p, std::string_view text) {
    env.searchKind = SEARCH_CHANGE;
    VarSet(s, "ZFIND.SAVE", "TRUE");
    return FindParseParms(s, p, text, 2, FIND_PARSE_CHANGE, true, env);
}

std::string TestCodepage::Ebcdic(std::string_view text) {
    std::string out(text);
    // Translated in place, one byte for one, so the length stays.
    XlateIso8859ToEbcdic(nullptr, out.data(), out.data(), static_cast<long>(out.size()));
    return out;
}
