/*
 * Turns an Alt or Ctrl key press into the command line stored for it in a variable, and runs that.
 * The key is first reduced to a name or a code, which selects the variable; the command field's
 * text is then taken in where it applies, and the line goes to KeyRun or, for a task, to
 * KeyRunForTask. A command whose verb is KEY goes to KeyRun even in a task.
 */
#include "core/session/altctrl.h"

#include <cctype>

#include "core/session/frame.h"
#include "core/session/session.h"
#include "core/session/var.h"

namespace {

// Punctuation keys by their place on a US keyboard, unshifted and shifted. The names are those
// of the key-map files: the grave-accent key is "APOSTROPHE" and the quote key "QUOTESINGLE".
struct PunctKey {
    char plain;
    char shifted;
    const char* name;
};

constexpr PunctKey kPunctKeys[] = {
    {'-', '_', "HYPHEN"},       {'=', '+', "EQUAL"},       {';', ':', "SEMICOLON"},
    {'`', '~', "APOSTROPHE"},   {',', '<', "COMMA"},       {'.', '>', "PERIOD"},
    {'/', '?', "SLASH"},        {'[', '{', "BRACKETLEFT"}, {']', '}', "BRACKETRIGHT"},
    {'\'', '"', "QUOTESINGLE"}, {'\\', '|', "SLASHBACK"},
};

// The shifted digits of a US keyboard, from 0 to 9.
constexpr std::string_view kShiftedDigits = ")!@#$%^&*(";

}  // namespace

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const std::vector<std::string>& AltKeyNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (char c = 'A'; c <= 'Z'; ++c) v.emplace_back(1, c);
        for (char c = '0'; c <= '9'; ++c) v.emplace_back(1, c);
        for (const char* n : {"APOSTROPHE", "BRACKETLEFT", "BRACKETRIGHT", "COMMA", "EQUAL",
                              "HYPHEN", "PERIOD", "QUOTESINGLE", "SEMICOLON", "SLASH", "SLASHBACK"})
            v.emplace_back(n);
        return v;
    }();
    return names;
}

std::string AltKeyName(const UiKey& key) {
    if (key.code != UIK_CHAR || !(key.mods & UIM_ALT) || (key.mods & UIM_CTRL)) return "";
    // std::isalpha and its relatives are undefined for negative values other than EOF, hence the
    // unsigned type.
    unsigned char c = key.ch;
    if (std::isalpha(c)) return std::string(1, static_cast<char>(std::toupper(c)));
    if (std::isdigit(c)) return std::string(1, static_cast<char>(c));
    size_t digit = kShiftedDigits.find(static_cast<char>(c));
    // The position in the string is the digit: '@' is at index 2, so Alt with Shift and 2 is named
    // "2", just as without Shift.
    if (digit != std::string_view::npos) return std::string(1, static_cast<char>('0' + digit));
    for (const PunctKey& p : kPunctKeys)
        if (c == static_cast<unsigned char>(p.plain) || c == static_cast<unsigned char>(p.shifted))
            return p.name;
    return "";
}

std::string AltKeyLookup(Session* s, std::string_view name) {
    KeyClearShortMsg(s);
    if (name.empty()) return "";
    return VarGet(s, "ZALT." + AsciiUpper(name));
}

int AltKeyCommand(Session* s, const UiKey& key, CommandField* field) {
    std::string name = AltKeyName(key);
    if (name.empty()) return 1;
    std::string command = AltKeyLookup(s, name);
    if (command.empty()) return 1;
    // Tested before the field is touched, so text typed there stays in place for a KEY command.
    if (KeyVerb(command) == "KEY") {
        KeyRun(s, command);
        return 0;
    }
    const DisplayFrame* top = DisplayFrameTop(s);
    if (!top) {
        KeyRun(s, command);
        return 0;
    }
    std::string kind = top->kind;
    // A task frame without a current task does not count as a task: its field is left alone and
    // the command goes to KeyRun.
    bool task = kind == "task" && s->currentTask;
    if (task || kind == "filelist") KeyTakeField(&command, field);
    if (task)
        KeyRunForTask(s, command);
    else
        KeyRun(s, command);
    return 0;
}

int CtrlKeyCode(const UiKey& key) {
    // Either case gives the same code: 'c' becomes 'C', and 67 - 65 + 1 is 3.
    if (key.code == UIK_CHAR && (key.mods & UIM_CTRL) && !(key.mods & UIM_ALT) &&
        std::isalpha(key.ch))
        return std::toupper(key.ch) - 'A' + 1;
    // The raw control byte is already the code, so a bare tab byte (9) gives the same result as
    // Ctrl+I.
    if ((key.code == UIK_NONE || key.code == UIK_CHAR) && key.mods == 0 && key.ch >= 1 &&
        key.ch <= 26)
        return key.ch;
    return 0;
}

std::string CtrlKeyLookup(Session* s, CommandField* field, int code) {
    KeyClearShortMsg(s);
    if (code < 1 || code > 26) return "";
    // Code 3 plus 64 is 67, the letter C, so ZCTRL.C is read; the range check above keeps the
    // letter within A to Z.
    std::string command = VarGet(s, std::string("ZCTRL.") + static_cast<char>(code + 64));
    if (command.empty() || !field) return command;
    // For these four verbs the field keeps its text, which would otherwise be added to the command
    // and cleared.
    std::string verb = KeyVerb(command);
    if (verb != "COPY" && verb != "CUT" && verb != "PASTE" && verb != "DELETE")
        KeyTakeField(&command, field);
    return command;
}

void CtrlKeyRun(Session* s, int code, CommandField* field) {
    // Returning before the lookup also leaves a short message and the field untouched.
    if (!s->currentTask) return;
    std::string command = CtrlKeyLookup(s, field, code);
    if (command.empty()) return;
    if (KeyVerb(command) == "KEY")
        KeyRun(s, command);
    else
        KeyRunForTask(s, command);
}
