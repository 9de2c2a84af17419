/*
 * Builds the session's current property sheet and reads it back. A sheet is made first and becomes
 * current; PropertyAdd then checks an item's name, value and type text before appending it, and
 * the row and change-list functions read items by position, counted from 1. The session holds the
 * sheet through a shared pointer, and the raw pointers handed out do not keep it alive. Making or
 * freeing a sheet also updates the key in the help state, so the two stay in step.
 */
#include "core/session/propsheet.h"

#include <cctype>
#include <climits>
#include <memory>

#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/session.h"

namespace {

// Empty text passes, so PropertyAdd takes an empty NUMBER value; a minus sign fails, so negative
// numbers are refused.
bool AllDigits(std::string_view text) {
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// The words of a type's operands: each runs to the next blank or comma, then one comma and one
// blank are passed over.
std::vector<std::string_view> Words(std::string_view rest) {
    // Two commas in a row yield an empty word, but a trailing one does not: "1, 5" gives 1 and 5,
    // "1,,5" gives 1, an empty word and 5, and "1," gives just 1.
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < rest.size()) {
        size_t end = rest.find_first_of(" ,", i);
        if (end == std::string_view::npos) end = rest.size();
        words.push_back(rest.substr(i, end - i));
        i = end;
        if (i < rest.size() && rest[i] == ',') ++i;
        if (i < rest.size() && rest[i] == ' ') ++i;
    }
    return words;
}

// A limit word: digits only, at most INT_MAX (a longer number would wrap); an empty word is 0.
bool Limit(std::string_view word, long* out) {
    if (!AllDigits(word)) return false;
    long v = 0;
    for (char c : word) {
        v = v * 10 + (c - '0');
        // Tested after every digit, so v is at most INT_MAX before the next multiplication and a
        // 64-bit long cannot overflow, however long the word is.
        if (v > INT_MAX) return false;
    }
    *out = v;
    return true;
}

std::string Cut(std::string_view text, size_t max) {
    return std::string(text.substr(0, max));
}

}  // namespace

PropSheet* PropSheetMake(Session* s, std::string_view title, std::string_view helpKey) {
    auto sheet = std::make_shared<PropSheet>();
    sheet->title = Cut(title, kPropTitleMax);
    sheet->helpKey = Cut(helpKey, kPropHelpKeyMax);
    s->propSheet = sheet;
    s->help.propertySheetKey = sheet->helpKey;
    return sheet.get();
}

PropSheet* PropSheetNew(Session* s, std::string_view title, std::string_view helpKey) {
    // The added text is 31 characters and counts towards the 127 of kPropTitleMax, so a title
    // longer than 96 loses the end of it.
    return PropSheetMake(s, std::string(title) + " (dbl-click on item to edit it)", helpKey);
}

PropSheet* PropSheetCurrent(Session* s) {
    return s->propSheet.get();
}

int PropertyAdd(Session* s, PropSheet* sheet, std::string_view name, std::string_view type,
                std::string_view value) {
    if (!sheet) return -1;
    if (name.size() > kPropNameMax) {
        ShowMsg(s, "PROPSHEET5", "PropertyAdd: name too long: %.*s", static_cast<int>(name.size()),
                name.data());
        return -1;
    }
    if (value.size() > kPropValueMax) {
        ShowMsg(s, "PROPSHEET10", "PropertyAdd: value too long: %.*s",
                static_cast<int>(value.size()), value.data());
        return -1;
    }
    if (PropSheetFind(sheet, name)) {
        ShowMsg(s, "PROPSHEET15", "PropertyAdd: duplicate property: %.*s",
                static_cast<int>(name.size()), name.data());
        return -1;
    }
    // The item is built apart from the sheet and appended only after the last check, so a failure
    // at any step leaves the sheet as it was.
    PropItem item;
    item.name = std::string(name);
    const std::string upper = AsciiUpper(type);
    if (upper == "STRING") {
        item.kind = PROP_STRING;
    } else if (upper == "OUTPUT") {
        item.kind = PROP_OUTPUT;
    } else if (upper == "BOOL") {
        item.kind = PROP_BOOL;
    } else if (upper.rfind("NUMBER,", 0) == 0) {
        item.kind = PROP_NUMBER;
        // The words come from type, not from its upper-case copy; 7 is the length of "NUMBER," and
        // equally of "CHOICE,", where this keeps the case of the choices.
        std::vector<std::string_view> words = Words(type.substr(7));
        for (size_t i = 0; i < words.size(); ++i) {
            long v = 0;
            if (!Limit(words[i], &v)) {
                ShowMsgText(s, "PROPSHEET20",
                            "PropertyAdd: for NUMBER, min or max value is invalid.");
                return -1;
            }
            (i == 0 ? item.minimum : item.maximum) = v;
        }
        if (words.size() < 2) {
            ShowMsgText(s, "PROPSHEET25",
                        "PropertyAdd: for NUMBER, min and max values are required.");
            return -1;
        }
    } else if (upper.rfind("CHOICE,", 0) == 0) {
        item.kind = PROP_CHOICE;
        for (std::string_view word : Words(type.substr(7))) {
            if (word.size() > kPropChoiceMax) {
                ShowMsg(s, "PROPSHEET30", "PropertyAdd: choice too long: %.*s",
                        static_cast<int>(word.size()), word.data());
                return -1;
            }
            // Choices after the eighth are dropped without a message, though their length is still
            // checked.
            if (item.choices.size() < kPropChoices) item.choices.emplace_back(word);
        }
    } else {
        ShowMsg(s, "PROPSHEET35",
                "PropertyAdd: unknown property type or missing required parameters,\n\n'%.*s'",
                static_cast<int>(type.size()), type.data());
        return -1;
    }
    item.value = std::string(value);
    // A CHOICE value that matches no kept choice exactly is replaced, not refused: with
    // "CHOICE,Red,Blue" the value "red" is stored as "Red". With no choices at all it becomes
    // empty.
    if (item.kind == PROP_CHOICE) {
        bool listed = false;
        for (const std::string& c : item.choices) listed |= c == value;
        if (!listed) item.value = item.choices.empty() ? std::string() : item.choices.front();
    } else if (item.kind == PROP_NUMBER && !AllDigits(value)) {
        ShowMsg(s, "PROPSHEET45", "PropertyAdd: invalid NUMBER value, must be integer,\n\n'%.*s'",
                static_cast<int>(value.size()), value.data());
        return -1;
    } else if (item.kind == PROP_BOOL && value != "TRUE" && value != "FALSE") {
        // The type word may be in any case, but the value may not: "true" ends here.
        ShowMsg(s, "PROPSHEET40",
                "PropertyAdd: invalid BOOL value, must be TRUE or FALSE,\n\n'%.*s'",
                static_cast<int>(value.size()), value.data());
        return -1;
    }
    sheet->items.push_back(std::move(item));
    return 0;
}

int PropertyAdd(Session* s, std::string_view name, std::string_view type, std::string_view value) {
    PropSheet* sheet = PropSheetCurrent(s);
    if (!sheet) {
        ShowMsgText(s, "PROPSHEET50", "No property sheet active, can not add property.");
        return -1;
    }
    return PropertyAdd(s, sheet, name, type, value);
}

PropItem* PropSheetFind(PropSheet* sheet, std::string_view name) {
    if (!sheet) return nullptr;
    // The result points into the items vector, so a later PropertyAdd may move the items and leave
    // it dangling; look the item up again after adding.
    for (PropItem& item : sheet->items)
        if (item.name == name) return &item;
    return nullptr;
}

std::string PropSheetChangedList(const PropSheet* sheet) {
    std::string out;
    if (!sheet) return out;
    // With the first and third items changed the result is "1 3 ", trailing blank included.
    for (size_t i = 0; i < sheet->items.size(); ++i)
        if (sheet->items[i].changed) out += std::to_string(i + 1) + " ";
    return out;
}

std::string PropItemRowText(const PropItem& item) {
    return item.name + "=" + item.value;
}

std::string PropSheetItemText(const PropSheet* sheet, int position) {
    if (!sheet || position < 1 || static_cast<size_t>(position) > sheet->items.size()) return "";
    return PropItemRowText(sheet->items[static_cast<size_t>(position - 1)]);
}

void PropSheetFree(Session* s) {
    s->propSheet.reset();
    s->help.propertySheetKey.clear();
}
