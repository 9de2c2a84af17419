/*
 * Sends a key's command to the session's runner hook, either directly, after the typed line
 * commands, or through the submit function of the command field.
 */
#include "core/session/keycmd.h"

#include "core/session/frontend.h"
#include "core/session/session.h"

std::string AsciiUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string KeyVerb(std::string_view command) {
    // A mapping without a blank is taken whole, since substr accepts npos as its length.
    return AsciiUpper(command.substr(0, command.find(' ')));
}

void KeyRun(Session* s, std::string_view command) {
    // A copy: the runner may change what the caller's view points into (the field, a variable).
    std::string text(command);
    s->hooks.commandRun(s, text);
}

void KeyRunForTask(Session* s, std::string_view command) {
    // Copied before the line commands run, because their processing may change the text behind the
    // view; the copy in KeyRun would come too late.
    std::string text(command);
    s->hooks.lineCommandsProcess(s);
    KeyRun(s, text);
}

void KeyRunFromField(Session* s, std::string_view command, CommandField* field) {
    if (field && field->submit)
        field->submit(s, std::string(command));
    else
        KeyRunForTask(s, command);
}

void KeyClearShortMsg(Session* s) {
    if (s->shortMsgShown) StatusRefresh(s);
}

void KeyTakeField(std::string* command, CommandField* field) {
    if (!field || field->text.empty()) return;
    *command += ' ';
    *command += field->text;
    field->text.clear();
}
