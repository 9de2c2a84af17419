#include "core/session/dsnvars.h"

#include <cctype>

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
    std::string_view ext = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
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

std::string CommandQuote(std::string_view text) {
    if (!text.empty() && text.find_first_of(" ;'\"") == std::string_view::npos)
        return std::string(text);
    std::string out = "'";
    for (char c : text) {
        out += c;
        if (c == '\'') out += '\'';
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
        allUpper = allUpper && c == static_cast<char>(std::toupper(static_cast<unsigned char>(lower[i])));
    }
    return allLower || allUpper;
}

std::string Quoted(std::string_view value, SymbolQuote quote) {
    switch (quote) {
        case SymbolQuote::Shell: return ShellQuote(value);
        case SymbolQuote::Command: return value.empty() ? std::string() : CommandQuote(value);
        case SymbolQuote::None: break;
    }
    return std::string(value);
}

}  // namespace

std::string SymbolSubstitute(Session* s, std::string_view text, SymbolQuote quote) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '&') {
            out += text[i++];
            continue;
        }
        std::string_view rest = text.substr(i);
        bool done = false;
        for (const Symbol& sym : kSymbols) {
            std::string_view lower = sym.lower;
            if (!StartsWithSymbol(rest, lower)) continue;
            if (sym.var)
                out += Quoted(VarGet(s, sym.var), quote);
            else
                out += ';';
            i += lower.size();
            done = true;
            break;
        }
        if (!done && StartsWithSymbol(rest, "&zuser")) {
            size_t end = 6;
            while (end < rest.size() && std::isalnum(static_cast<unsigned char>(rest[end]))) ++end;
            std::string name = "ZUSER" + std::string(rest.substr(6, end - 6));
            out += Quoted(VarGet(s, name), quote);
            i += end;
            done = true;
        }
        if (!done) out += text[i++];
    }
    return out;
}
