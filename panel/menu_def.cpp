/*
 * Turns the text of a menu into a title and a list of options, stopping at the first line it
 * cannot use. MenuDefParse pulls lines through NextLine, gives the first to TitleOf and the later
 * non-blank ones to EntryParse, which takes them apart with a Cursor. The flag allSingle carries
 * over from line to line and decides whether a line has a verb field, so lines must be parsed in
 * file order. EntryParse only returns a Fault; MenuDefParse adds the record number and has
 * FaultShow give the message.
 */
#include "panel/menu_def.h"

#include <algorithm>
#include <cctype>

#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/var.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// One line being taken apart field by field.
struct Cursor {
    std::string_view line;
    size_t at = 0;

    void SkipBlanks() {
        while (at < line.size() && IsBlank(line[at])) ++at;
    }
    bool AtEnd() {
        SkipBlanks();
        return at >= line.size();
    }
    // Moves past blanks even when no comma follows, so the caller can then ask AtEnd whether the
    // line ended or other text stands there.
    bool Comma() {
        SkipBlanks();
        if (at >= line.size() || line[at] != ',') return false;
        ++at;
        return true;
    }
    // A quoted field up to its closing quote, or an unquoted one up to the next comma (its
    // trailing blanks dropped); false for a quote that is never closed.
    bool Field(std::string* out) {
        SkipBlanks();
        if (at < line.size() && line[at] == '"') {
            size_t close = line.find('"', at + 1);
            if (close == std::string_view::npos) {
                // An unclosed quote takes the rest of the line, so a caller that ignores the
                // result still fails at its next Comma.
                out->assign(line.substr(at + 1));
                at = line.size();
                return false;
            }
            out->assign(line.substr(at + 1, close - at - 1));
            at = close + 1;
            return true;
        }
        // Stops on the comma and leaves it for Comma to take; two commas in a row give an empty
        // field.
        size_t comma = std::min(line.find(',', at), line.size());
        std::string_view text = line.substr(at, comma - at);
        while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
        out->assign(text);
        at = comma;
        return true;
    }
};

std::string Cut(std::string text, size_t max) {
    if (text.size() > max) text.resize(max);
    return text;
}

bool Blank(std::string_view line) {
    for (char c : line)
        if (!IsBlank(c)) return false;
    return true;
}

std::string TitleOf(Session* s, std::string_view rest) {
    if (!rest.empty() && rest[0] == '&') {
        // In "&ABC x" the blank is at 4, so the name is the 3 characters ABC. With no blank or
        // comma the count stays huge and substr takes all that is left.
        std::string_view name = rest.substr(1, rest.find_first_of(" ,", 1) - 1);
        std::string value = VarGet(s, name);
        return value.empty() ? "?" : value;
    }
    if (!rest.empty() && rest[0] == '"') return std::string(rest.substr(1, rest.find('"', 1) - 1));
    return std::string(rest.substr(0, rest.find_first_of(" ,")));
}

enum Fault { kNone, kAnnotationRequired, kAnnotationBad, kCommandBad, kCommandRequired };

Fault EntryParse(std::string_view line, bool* allSingle, MenuDefEntry* e) {
    Cursor c{line};
    c.Field(&e->option);
    e->option = Cut(e->option, kMenuOptionMax);
    // As the first option, "E,Edit,Change a file,edit" has the verb Edit. After a line with a
    // longer option, "S,Sort lines,sort" has no verb field and its second field is the annotation.
    bool verbField = *allSingle && e->option.size() == 1;
    if (!c.Comma()) return kAnnotationRequired;
    if (verbField) {
        e->option = AsciiUpper(e->option);
        c.Field(&e->verb);
        e->verb = Cut(e->verb, kMenuVerbMax);
        e->hasVerb = true;
        if (!c.Comma()) return kAnnotationRequired;
    } else {
        *allSingle = false;
    }
    if (c.AtEnd()) return kAnnotationRequired;
    if (!c.Field(&e->annotation) || e->annotation.size() > kMenuAnnotationMax)
        return kAnnotationBad;
    // Text between a closing quote and the comma counts as an annotation fault; a line that ends
    // here lacks its command.
    if (!c.Comma()) return c.AtEnd() ? kCommandRequired : kAnnotationBad;
    if (e->annotation == "NULL") e->annotation.clear();
    c.SkipBlanks();
    if (c.AtEnd()) return kCommandRequired;
    if (line[c.at] == '"') {
        if (!c.Field(&e->command)) return kCommandBad;
    } else {
        // An unquoted command runs to the line's end and may hold commas; after a quoted one the
        // rest of the line is ignored.
        std::string_view rest = line.substr(c.at);
        while (!rest.empty() && IsBlank(rest.back())) rest.remove_suffix(1);
        e->command.assign(rest);
    }
    if (e->command.size() > kMenuCommandMax) return kCommandBad;
    if (e->command.empty()) return kCommandRequired;
    return kNone;
}

void FaultShow(Session* s, Fault fault, const std::string& menu, int record) {
    const char* name = menu.c_str();
    switch (fault) {
        case kAnnotationRequired:
            ShowMsg(s, "MENU30", "Menu %s, record %d, annotation required.", name, record);
            break;
        case kAnnotationBad:
            ShowMsg(s, "MENU35", "Menu %s, record %d, annotation too long or missing comma.", name,
                    record);
            break;
        case kCommandBad:
            ShowMsg(s, "MENU40", "Menu %s, record %d, primary command too long or missing comma.",
                    name, record);
            break;
        case kCommandRequired:
            ShowMsg(s, "MENU45", "Menu %s, record %d, primary command required.", name, record);
            break;
        case kNone:
            break;
    }
}

// The next line cut to the longest a menu line may be, its CR removed.
bool NextLine(const MenuLineSource& next, std::string* line) {
    if (!next(line)) return false;
    if (line->size() > kMenuLineMax) line->resize(kMenuLineMax);
    std::erase(*line, '\r');
    return true;
}

}  // namespace

bool MenuDefParse(Session* s, const MenuLineSource& next, MenuDef* def) {
    std::string line;
    if (!NextLine(next, &line) || AsciiUpper(std::string_view(line).substr(0, 6)) != "TITLE=") {
        ShowMsg(s, "MENU5", "Menu %s, first record must be 'Title=...title...'", def->name.c_str());
        return false;
    }
    def->title = Cut(TitleOf(s, std::string_view(line).substr(6)), kMenuTitleMax);
    bool allSingle = true;
    while (NextLine(next, &line)) {
        if (Blank(line)) continue;
        // Tested before parsing, so a fault in the 33rd option is not reported and the menu is
        // still accepted.
        if (def->entries.size() == kMenuEntriesMax) {
            def->cut = true;
            break;
        }
        MenuDefEntry e;
        Fault fault = EntryParse(line, &allSingle, &e);
        if (fault != kNone) {
            // Records count options only, without the title and blank lines: with two options
            // stored, the next is record 3.
            FaultShow(s, fault, def->name, static_cast<int>(def->entries.size()) + 1);
            return false;
        }
        def->entries.push_back(std::move(e));
    }
    return true;
}

MenuLineSource MenuTextLines(std::string_view text) {
    return [text, at = size_t{0}](std::string* line) mutable {
        if (at >= text.size()) return false;
        size_t end = std::min(text.find('\n', at), text.size());
        line->assign(text.substr(at, end - at));
        // Without a further LF this ends one past the text's size, which the >= test above allows
        // for. A final LF gives no extra empty line.
        at = end + 1;
        return true;
    };
}
