#include "core/session/var.h"

#include <cctype>
#include <string>
#include <unordered_map>

#include "core/session/msg.h"
#include "core/session/session.h"

struct Var {
    std::string name;
    std::string value;
    bool persist = false;
};

struct VarStore {
    std::unordered_map<std::string, Var> vars;
};

namespace {

bool NameValid(Session* s, std::string_view name, std::string* upper) {
    if (name.size() < 3 || name.size() > 63) {
        ShowMsg(s, "VAR15", "Varname must be between %d and %d characters long:\n\n%.*s", 3, 63,
                static_cast<int>(name.size()), name.data());
        return false;
    }
    upper->clear();
    for (size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        bool ok = std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '.' || c == '_'));
        if (!ok) {
            ShowMsg(s, "VAR15",
                    "Varname contains invalid characters:\n\n%.*s\n\n"
                    "First char of name must be 'a..z', or 'A..Z'.\n\n"
                    "Subsequent chars must be one of:\n\n"
                    "      Dot '.'\n      Underscore '_'\n"
                    "      Alphanumeric 'a..z', 'A..Z', '1..9'",
                    static_cast<int>(name.size()), name.data());
            return false;
        }
        *upper += static_cast<char>(std::toupper(c));
    }
    return true;
}

}  // namespace

Var* VarLocate(Session* s, std::string_view name) {
    std::string upper;
    if (!NameValid(s, name, &upper)) return nullptr;
    if (!s->vars) s->vars = new VarStore();
    auto [it, inserted] = s->vars->vars.try_emplace(upper);
    if (inserted) it->second.name = upper;
    return &it->second;
}

std::string VarGet(Session* s, std::string_view name) {
    Var* v = VarLocate(s, name);
    return v ? v->value : std::string();
}

int VarSet(Session* s, std::string_view name, std::string_view value) {
    Var* v = VarLocate(s, name);
    if (!v) return -1;
    v->value.assign(value);
    return 0;
}

Var* VarDeclare(Session* s, std::string_view name, bool persist) {
    Var* v = VarLocate(s, name);
    if (v) v->persist = persist;
    return v;
}

void VarClear(Session* s, std::string_view name) {
    Var* v = VarLocate(s, name);
    if (!v) return;
    v->persist = false;
    v->value.clear();
}

void VarPushValue(Session*, std::string_view, std::string_view, bool) {}

void VarStoreFree(Session* s) {
    delete s->vars;
    s->vars = nullptr;
}
