#include "core/session/callpoints.h"

#include "core/session/msg.h"

void CommandDispatchNone(Session*, std::string_view, std::string_view, int) {}

int MacroRunNone(Session* s, std::string_view text) {
    std::string_view name = text.substr(0, text.find(' '));
    ShowMsg(s, "XMAC10", "Unable to find macro source file:\n\n%.*s", static_cast<int>(name.size()),
            name.data());
    return -1;
}

void LineCommandEnterNone(Session*, std::string_view) {}

int MenuJumpNone(Session* s, std::string_view name) {
    ShowMsg(s, "JUMP327010", "Jump to '%.*s' is not supported.", static_cast<int>(name.size()),
            name.data());
    return -1;
}

CallPoints CallPointDefaults() {
    CallPoints c;
    c.editDispatch = CommandDispatchNone;
    c.generalDispatch = CommandDispatchNone;
    c.fileListDispatch = CommandDispatchNone;
    c.dialogDispatch = CommandDispatchNone;
    c.macroRun = MacroRunNone;
    c.lineCommandEnter = LineCommandEnterNone;
    c.menuJump = MenuJumpNone;
    return c;
}
