/*
 * Splits command operands into capitalised words, checks numbers against a limit and picks a
 * message ID by edition; only blanks separate words, so a tab stays inside one.
 */
#include "core/edit/cmdwords.h"

#include <cctype>

#include "core/edit/task.h"
#include "core/session/msg.h"

std::string EditCmdKeyword(std::string_view ops) {
    size_t a = ops.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    size_t b = ops.find_last_not_of(' ');
    std::string k(ops.substr(a, b - a + 1));
    for (char& c : k) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return k;
}

std::vector<std::string> EditCmdWords(std::string_view ops) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < ops.size()) {
        while (i < ops.size() && ops[i] == ' ') ++i;
        size_t b = i;
        while (i < ops.size() && ops[i] != ' ') ++i;
        // Blanks at the end leave i equal to b, so no empty word is added.
        if (i > b) words.push_back(EditCmdKeyword(ops.substr(b, i - b)));
    }
    return words;
}

void EditCmdMsg(Session* s, const char* lumiraId, const char* tolmarId, const char* text) {
    ShowMsgText(s, EditIsTolmar(s) ? tolmarId : lumiraId, text);
}

bool EditCmdNumber(std::string_view word, int max, int* out) {
    if (word.empty() || !std::isdigit(static_cast<unsigned char>(word[0]))) return false;
    long long value = 0;
    for (char c : word) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        value = value * 10 + (c - '0');
        // Checked after each digit, so value cannot overflow: with max 99, 1000 is refused at 100.
        // On a refusal *out keeps its old value.
        if (value > max) return false;
    }
    *out = static_cast<int>(value);
    return true;
}
