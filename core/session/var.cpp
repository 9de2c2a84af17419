/*
 * Keeps a session's named texts in one hash map, made at the first lookup. Reads, writes and flag
 * changes go through VarLocate, which checks and upper-cases the name and adds a missing variable,
 * so even a read can grow the store. VarPushValue builds on VarGet and VarSet and uses the
 * VSTACKTEMP variables of the same store as scratch space. VarStoreFree ends the life of every Var
 * pointer handed out before.
 */
#include "core/session/var.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <unordered_map>

#include "core/session/msg.h"
#include "core/session/session.h"

namespace {

constexpr size_t kNameMin = 3;
constexpr size_t kNameMax = 63;
constexpr int kPushSizeMin = 4;
constexpr int kPushSizeMax = 32;
// Case-blind comparison of history entries looks no further than this.
constexpr size_t kPushCompareMax = 255;

// Heterogeneous hashing, so that a lookup of an existing name allocates nothing.
struct NameHash {
    using is_transparent = void;
    // Lookup by string_view needs both this transparent hash and equal_to<>; the standard
    // guarantees that a string and a view of the same characters hash alike.
    size_t operator()(std::string_view v) const { return std::hash<std::string_view>{}(v); }
};

}  // namespace

struct VarStore {
    // unordered_map keeps its elements in place when it rehashes, which is why callers may hold on
    // to a Var pointer while more variables are added.
    std::unordered_map<std::string, Var, NameHash, std::equal_to<>> vars;
    int longestName = 0;
};

namespace {

char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Checks a name and writes its upper-case form into buf (kNameMax + 1 bytes); false after VAR15.
bool NameCheck(Session* s, std::string_view name, char* buf) {
    // Must come before the loop, which writes buf[i] without a bound of its own. No terminator is
    // written; the caller takes the length from name.
    if (name.size() < kNameMin || name.size() > kNameMax) {
        ShowMsg(s, "VAR15", "Varname must be between %d and %d characters long:\n\n%.*s",
                static_cast<int>(kNameMin), static_cast<int>(kNameMax),
                static_cast<int>(name.size()), name.data());
        return false;
    }
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        bool ok = IsLetter(c) || (i > 0 && (IsDigit(c) || c == '.' || c == '_'));
        if (!ok) {
            ShowMsg(s, "VAR15",
                    "Varname contains invalid characters:\n\n%.*s\n\n"
                    "First char of name must be 'a..z', or 'A..Z'.\n\n"
                    "Subsequent chars must be one of:\n\n"
                    "      Dot '.'\n"
                    "      Underscore '_'\n"
                    "      Alphanumeric 'a..z', 'A..Z', '1..9'",
                    static_cast<int>(name.size()), name.data());
            return false;
        }
        buf[i] = Upper(c);
    }
    return true;
}

// A value read as a number the way the options are: leading blanks, an optional sign, digits.
long NumberOf(const std::string& text) {
    // Text without a leading number gives 0 and "12abc" gives 12. VarPushValue then refuses a
    // missing size and takes a missing count as an empty array.
    long n = std::strtol(text.c_str(), nullptr, 10);
    return n;
}

bool SameEntry(std::string_view a, std::string_view b, bool exact) {
    if (exact) return a == b;
    // With exact false, two entries over 255 characters count as different even when they are
    // identical.
    if (a.size() > kPushCompareMax || b.size() > kPushCompareMax) return false;
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != Upper(b[i])) return false;
    return true;
}

std::string Indexed(std::string_view name, std::string_view suffix) {
    std::string out(name);
    out += '.';
    out += suffix;
    return out;
}

std::string Indexed(std::string_view name, long n) {
    return Indexed(name, std::to_string(n));
}

}  // namespace

Var* VarLocate(Session* s, std::string_view name) {
    char buf[kNameMax + 1];
    if (!NameCheck(s, name, buf)) return nullptr;
    std::string_view upper(buf, name.size());
    if (!s->vars) s->vars = new VarStore();
    VarStore* store = s->vars;
    auto it = store->vars.find(upper);
    if (it != store->vars.end()) return &it->second;
    auto [made, inserted] = store->vars.try_emplace(std::string(upper));
    // The variable carries a copy of its key, so VarList can sort and return variables without the
    // map.
    made->second.name = made->first;
    store->longestName = std::max(store->longestName, static_cast<int>(upper.size()));
    return &made->second;
}

std::string VarGet(Session* s, std::string_view name) {
    Var* v = VarLocate(s, name);
    return v ? v->value : std::string();
}

int VarSet(Session* s, std::string_view name, std::string_view value) {
    Var* v = VarLocate(s, name);
    if (!v) return -1;
    // Checked before the assignment so that the old value survives. The variable itself already
    // exists by now, made by VarLocate if it was new.
    if (value.size() > kVarValueMax) {
        ShowMsg(s, "VAR20",
                "Value for variable %s is too long:  %zu characters.\n\n"
                "A variable holds at most %zu characters; the old value is kept.",
                v->name.c_str(), value.size(), kVarValueMax);
        return -1;
    }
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

void VarPushValue(Session* s, std::string_view name, std::string_view value, bool exact) {
    // ".SIZE" adds five characters, so a name over 58 fails the name check, reads as empty and
    // ends at the range test.
    long size = NumberOf(VarGet(s, Indexed(name, "SIZE")));
    if (size < kPushSizeMin || size > kPushSizeMax) {
        ShowMsg(s, "VAR10", "Var %.*s.SIZE must be set within range %d..%d, VarPushValue ignored",
                static_cast<int>(name.size()), name.data(), kPushSizeMin, kPushSizeMax);
        return;
    }
    // A count that does not fit is pulled into range: "50" with size 10 reads ten entries, a
    // negative one reads none.
    long count = std::clamp(NumberOf(VarGet(s, Indexed(name, "0"))), 0L, size);

    // An equal entry on top ends the push; an equal entry further down is dropped.
    std::vector<std::string> entries;
    entries.reserve(static_cast<size_t>(count));
    for (long i = 1; i <= count; ++i) {
        std::string key = Indexed(name, i);
        std::string entry = VarGet(s, key);
        if (SameEntry(entry, value, exact)) {
            if (i == 1) return;
            // The stored entry is emptied at once, before value is saved, so value must not be a
            // view of that entry's own text.
            VarSet(s, key, "");
            entry.clear();
        }
        entries.push_back(std::move(entry));
    }

    // Gather the new value and the remaining entries through VSTACKTEMP, newest first.
    long gathered = 1;
    // A value refused here is longer than any stored entry and so matched none above; the array is
    // still unchanged.
    if (VarSet(s, "VSTACKTEMP.1", value) != 0) return;
    // Pushing B onto A, B, C leaves A, "", C in entries; skipping the empty one gathers B, A, C
    // and the count stays 3.
    for (const std::string& e : entries) {
        if (e.empty()) continue;
        VarSet(s, Indexed("VSTACKTEMP", ++gathered), e);
    }
    // With size 10 and ten other entries gathered is 11, so the oldest is left behind in
    // VSTACKTEMP.
    long newCount = std::min(gathered, size);
    VarSet(s, Indexed(name, "0"), std::to_string(newCount));
    for (long i = 1; i <= newCount; ++i)
        VarSet(s, Indexed(name, i), VarGet(s, Indexed("VSTACKTEMP", i)));
    for (long i = newCount + 1; i <= size; ++i) VarClear(s, Indexed(name, i));
}

std::vector<const Var*> VarList(Session* s, bool persistentOnly) {
    std::vector<const Var*> out;
    if (!s->vars) return out;
    out.reserve(s->vars->vars.size());
    for (const auto& [key, v] : s->vars->vars)
        if (!persistentOnly || v.persist) out.push_back(&v);
    // The map has no order of its own; names are unique, so the result is the same on each call.
    std::sort(out.begin(), out.end(), [](const Var* a, const Var* b) { return a->name < b->name; });
    return out;
}

size_t VarCount(Session* s) {
    return s->vars ? s->vars->vars.size() : 0;
}

int VarLongestName(Session* s) {
    return s->vars ? s->vars->longestName : 0;
}

void VarStoreFree(Session* s) {
    delete s->vars;
    // The null lets a later VarLocate start a new store and makes a second call harmless.
    s->vars = nullptr;
}
