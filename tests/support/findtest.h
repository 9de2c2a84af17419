// Shared pieces of the FIND/CHANGE tests: a parse environment standing in for a task, and texts
// in the EBCDIC code page for the character-set cases.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "core/edit/find_parms.h"

struct Session;

// The parts of a task a parse reads and writes.
struct FindTaskStub {
    std::string lastFindParms, lastChangeParms, lastStr1, lastStr2;
    std::string selection;  // selected text; empty: no usable selection
    bool selectionCleared = false;
    std::map<std::string, long> labels = {
        {".ZF", 0}, {".ZFIRST", 0}, {".ZL", 1000}, {".ZLAST", 1000}};
    FindParseEnv env;

    explicit FindTaskStub(int boundsRight = 80, int maxRecLen = 80) {
        env.boundsLeft = 1;
        env.boundsRight = boundsRight;
        env.maxRecLen = maxRecLen;
        env.lastFindParms = &lastFindParms;
        env.lastChangeParms = &lastChangeParms;
        env.lastStr1 = &lastStr1;
        env.lastStr2 = &lastStr2;
        env.selectionText = [this](std::string* text) {
            if (selection.empty()) return -1;
            *text = selection;
            return 0;
        };
        env.selectionClear = [this] {
            selection.clear();
            selectionCleared = true;
        };
        env.labelFind = [this](std::string_view label) {
            auto it = labels.find(std::string(label));
            return it == labels.end() ? -1L : it->second;
        };
    }
    FindTaskStub(const FindTaskStub&) = delete;
    FindTaskStub& operator=(const FindTaskStub&) = delete;

    // A FIND as the command runs it: typed operands are remembered.
    int Find(Session* s, FindParms* p, std::string_view text);
    int Change(Session* s, FindParms* p, std::string_view text);
};

// The session's EBCDIC code page (IBM-1047) as the character-set tests see it.
struct TestCodepage {
    static std::string Ebcdic(std::string_view text);  // a display text in EBCDIC
};
