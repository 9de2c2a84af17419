#include "core/session/dsnvars.h"

#include <cctype>
#include <vector>

#include "core/session/command.h"
#include "core/session/var.h"

void SetDsnVars(Session* s, std::string_view path) {
    VarSet(s, "ZDSN", path);
    size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return;
    std::string_view name = path.substr(slash + 1);
    // The root keeps its separator: the folder of /PAY.CBL is "/".
    VarSet(s, "ZDSNPATH", path.substr(0, slash == 0 ? 1 : slash));
    VarSet(s, "ZDSNNAME", name);
    size_t dot = name.rfind('.');
    std::string_view base = dot == std::string_view::npos ? name : name.substr(0, dot);
    std::string_view ext =
        dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
    VarSet(s, "ZDSNBASE", base);
    VarSet(s, "ZDSNEXT", ext);
    VarSet(s, "ZDSNTYPE", ext.empty() ? std::string("*") : "*." + std::string(ext));
}

std::string ShellQuote(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    out += '\'';
    return out;
}

namespace {

struct Symbol {
    const char* lower;
    const char* var;  // null: a literal ';'
};

// Tried in this order, so the longer forms win over &zdsn.
constexpr Symbol kSymbols[] = {
    {"&zflistpath", "ZFLISTPATH"}, {"&zdsnpath", "ZDSNPATH"}, {"&zdsnname", "ZDSNNAME"},
    {"&zdsnbase", "ZDSNBASE"},     {"&zdsnext", "ZDSNEXT"},   {"&zdsn", "ZDSN"},
    {"&zhome", "ZHOME"},           {"&zsemi", nullptr},
};

// 1 when text starts with the symbol written all in lower case or all in upper case.
bool StartsWithSymbol(std::string_view text, std::string_view lower) {
    if (text.size() < lower.size()) return false;
    bool allLower = true, allUpper = true;
    for (size_t i = 0; i < lower.size(); ++i) {
        char c = text[i];
        allLower = allLower && c == lower[i];
        allUpper =
            allUpper && c == static_cast<char>(std::toupper(static_cast<unsigned char>(lower[i])));
    }
    return allLower || allUpper;
}

// A value needs quoting in a command text when it could end a command or an operand.
bool NeedsCommandQuote(std::string_view value) {
    return value.find_first_of(" ;'\"") != std::string_view::npos;
}

// One piece of the substituted text: the author's own text, or a variable's value.
struct Piece {
    std::string text;
    bool value = false;
};

// Joins the pieces for a command text: every blank-separated word that holds a value needing
// quotes is quoted whole, so that the operand stays one and reads back as it was built.
std::string JoinForCommand(const std::vector<Piece>& pieces) {
    std::string out, word;
    bool quoteWord = false;
    auto endWord = [&]() {
        out += quoteWord ? CommandQuote(word) : word;
        word.clear();
        quoteWord = false;
    };
    for (const Piece& p : pieces) {
        if (p.value) {
            word += p.text;
            quoteWord = quoteWord || NeedsCommandQuote(p.text);
            continue;
        }
        for (char c : p.text) {
            if (c == ' ' || c == ';') {
                endWord();
                out += c;
            } else {
                word += c;
            }
        }
    }
    endWord();
    return out;
}

}  // namespace

std::string SymbolSubstitute(Session* s, std::string_view text, SymbolQuote quote) {
    std::vector<Piece> pieces(1);
    auto addValue = [&](std::string value) {
        pieces.push_back(
            {quote == SymbolQuote::Shell ? ShellQuote(value) : std::move(value), true});
        pieces.push_back({});
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '&') {
            pieces.back().text += text[i++];
            continue;
        }
        std::string_view rest = text.substr(i);
        bool done = false;
        for (const Symbol& sym : kSymbols) {
            std::string_view lower = sym.lower;
            if (!StartsWithSymbol(rest, lower)) continue;
            if (sym.var)
                addValue(VarGet(s, sym.var));
            else
                pieces.back().text += ';';
            i += lower.size();
            done = true;
            break;
        }
        if (!done && StartsWithSymbol(rest, "&zuser")) {
            size_t end = 6;
            while (end < rest.size() && std::isalnum(static_cast<unsigned char>(rest[end]))) ++end;
            addValue(VarGet(s, "ZUSER" + std::string(rest.substr(6, end - 6))));
            i += end;
            done = true;
        }
        if (!done) pieces.back().text += text[i++];
    }
    if (quote == SymbolQuote::Command) return JoinForCommand(pieces);
    std::string out;
    for (const Piece& p : pieces) out += p.text;
    return out;
}
