/*
 * Shows and applies the two forms that edit one colorization definition, and lists or deletes the
 * definition files. The definition lives in the session, put there by ClrEditSet; without one the
 * form functions return at once. The Show functions spread it over dialog variables, and the Apply
 * functions read those back into a local copy or list that replaces the stored values only when
 * the checks have passed. ClrDefChanged and ClrDefWrite then run on the result. Colours travel as
 * "fg,bg" text, read by PairRead, where "0,2" stands for no colour.
 */
#include "core/dialogs/colorize.h"

#include <cstdio>
#include <string>
#include <utility>

#include "core/dialogs/fileprofile.h"
#include "core/edit/color_def.h"
#include "core/profiles/pathobj.h"
#include "core/session/dialogs.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/ossvc.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "core/session/zpath.h"

namespace {

constexpr const char* kPathVar = "ZPATH.COLORIZATION";
// Written for an unset colour and recognised by ClrPairTextUnset, so a colour left unset stays
// unset when the form is read back.
constexpr const char* kUnsetPair = "0,2";

std::string Num(int n) {
    return std::to_string(n);
}

std::string Get(Session* s, const std::string& name) {
    return VarGet(s, name);
}

std::string LeadTrimmed(std::string_view text) {
    // Only leading blanks go; trailing ones stay part of the text.
    const size_t a = text.find_first_not_of(' ');
    return a == std::string_view::npos ? std::string() : std::string(text.substr(a));
}

// A decimal number with blanks around it; false for anything else (or one past 99999).
bool NumberOf(std::string_view text, int* out) {
    size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos) return false;
    size_t digits = 0;
    int value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
        // A sixth digit is refused even after leading zeros, so "000012" fails. The limit also
        // keeps the value well inside an int.
        if (digits >= 5) return false;
        value = value * 10 + (text[i] - '0');
    }
    // No digits also covers a sign: "-3" stops the loop at once and is refused, so callers never
    // get a negative number.
    if (digits == 0 || text.find_first_not_of(' ', i) != std::string_view::npos) return false;
    *out = value;
    return true;
}

// The delimiters as the form shows them: a blank or control character as "\dNNN", which the
// reader of the field (ClrDelimiterChar) turns back.
std::string DelimitersShown(std::string_view delimiters) {
    std::string out;
    for (char c : delimiters) {
        // A plain char may be signed, which would make bytes from 0x80 up negative and put them
        // below 0x20.
        const unsigned char u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) {
            char esc[8];
            // A tab becomes "\d009" and a blank "\d032": five characters and the terminator, which
            // fit the buffer.
            std::snprintf(esc, sizeof esc, "\\d%03u", u);
            out += esc;
        } else {
            out += c;
        }
    }
    return out;
}

// The pair variables of one colour: <color> the pair text, <fg> and <bg> the numbers (empty when
// unset).
void PairShow(Session* s, const std::string& color, const std::string& fg, const std::string& bg,
              ClrColor c) {
    VarSet(s, color, c.Set() ? ClrPairText(c.fg, c.bg) : kUnsetPair);
    VarSet(s, fg, c.Set() ? Num(c.fg) : "");
    VarSet(s, bg, c.Set() ? Num(c.bg) : "");
}

// The pair typed into a Color variable; unset text gives no colour. -1 after the parse's message.
int PairRead(Session* s, const std::string& var, std::string_view label, ClrColor* out) {
    const std::string text = Get(s, var);
    // Must come before the parse, which would accept "0,2" as foreground 0 on background 2.
    if (ClrPairTextUnset(text)) {
        *out = ClrColor{};
        return 0;
    }
    // Parsed into a local colour, so a refused pair leaves *out as it was.
    ClrColor c;
    if (ClrColorPairParse(s, label, &c.fg, &c.bg, text) != 0) return -1;
    *out = c;
    return 0;
}

// The word-set, literal and comment pairs of the form into def; the first refused pair stops.
int ClrWordColorsStore(Session* s, ColorizationDef* def) {
    // The form numbers the word sets from 1 and the definition from 0: ClrWord.Color1 belongs to
    // sets[0].
    for (int k = 1; k <= kClrMaxWordSets; ++k) {
        const std::string label = "Wordset " + Num(k);
        if (PairRead(s, "ClrWord.Color" + Num(k), label, &def->sets[k - 1].color) != 0) return -1;
    }
    struct Pair {
        const char* var;
        const char* label;
        // A pointer to member, so that one loop can fill four different colours of the definition.
        ClrColor ColorizationDef::*color;
    };
    static constexpr Pair kPairs[] = {
        {"ClrWord.ColorLiteral", "Literal", &ColorizationDef::literals},
        {"ClrWord.ColorCommentBegEnd", "Comment begin/end", &ColorizationDef::begEnd},
        {"ClrWord.ColorCommentToEnd", "Comment to-end", &ColorizationDef::toEnd},
        {"ClrWord.ColorCommentColToEnd", "Comment col-to-end", &ColorizationDef::colToEnd},
    };
    for (const Pair& p : kPairs)
        if (PairRead(s, p.var, p.label, &(def->*p.color)) != 0) return -1;
    return 0;
}

// A comment text that another operand follows in the .clr line may not hold its separator.
bool NoComma(Session* s, const std::string& text, const char* label) {
    if (text.find(',') == std::string::npos) return true;
    ShowMsg(s, "DLGCLRIZ70", "'%s' may not hold a comma.", label);
    return false;
}

// The comment rules of the form (steps that all run and report); false when any failed.
bool CommentsStore(Session* s, ColorizationDef* def) {
    bool ok = true;
    const std::string begin = LeadTrimmed(Get(s, "ClrWord.CommentBegin"));
    // Without a begin text the whole rule is dropped: the end text typed is not read, and a colour
    // typed for it is discarded.
    if (begin.empty()) {
        def->beginText.clear();
        def->endText.clear();
        def->begEnd = ClrColor{};
    } else {
        def->beginText = begin;
        // The check stands before "&& ok" so that it runs, and reports, even when an earlier rule
        // has already failed.
        ok = NoComma(s, begin, "Comment begin") && ok;
        const std::string end = Get(s, "ClrWord.CommentEnd");
        if (end.empty()) {
            ShowMsgText(s, "DLGCLRIZ25", "Comment 'to chars' missing.");
            ok = false;
        } else {
            def->endText = end;
            // Tests the colour that ClrWordColorsStore has just read into the definition, so that
            // function has to run before this one.
            if (!def->begEnd.Set()) {
                ShowMsgText(s, "DLGCLRIZ20", "Comment 'begin/end' colors missing.");
                ok = false;
            }
        }
    }
    def->toEndText = Get(s, "ClrWord.CommentToEnd");
    if (!def->toEndText.empty() && !def->toEnd.Set()) {
        ShowMsgText(s, "DLGCLRIZ30", "Comment 'to end' colors missing.");
        ok = false;
    }
    def->colToEndText = Get(s, "ClrWord.CommentColToEnd");
    if (def->colToEndText.empty()) {
        def->colToEndColumn = 0;
    } else {
        ok = NoComma(s, def->colToEndText, "Comment col-to-end") && ok;
        if (!def->colToEnd.Set()) {
            ShowMsgText(s, "DLGCLRIZ35", "Comment col-to-end specified, but no colors specified.");
            ok = false;
        }
        int column = 0;
        // Zero, blanks, signs and text all end in the same message, and the column then keeps its
        // earlier value in the copy.
        if (!NumberOf(Get(s, "ClrWord.CommentColToEndCol"), &column) || column <= 0) {
            ShowMsgText(s, "DLGCLRIZ40", "Comment column must be greater than 0.");
            ok = false;
        } else {
            def->colToEndColumn = column;
        }
    }
    return ok;
}

// The delimiters typed ("\dNNN" for a character that cannot be typed); false after DLGCLRIZ75
// for more than the definition holds.
bool DelimitersStore(Session* s, ColorizationDef* def) {
    const std::string typed = Get(s, "ClrWord.Delimiters");
    std::string delimiters;
    for (size_t p = 0; p < typed.size();) {
        // Blanks only separate the characters typed. A blank meant as a delimiter is written
        // "\d032", as DelimitersShown shows it.
        if (typed[p] == ' ') {
            ++p;
            continue;
        }
        // The loop has no step of its own: this call moves p past the character or escape it
        // reads.
        const char c = ClrDelimiterChar(typed, &p);
        // Repeats are dropped here, so the limit below counts different characters only.
        if (delimiters.find(c) == std::string::npos) delimiters += c;
    }
    if (delimiters.size() > kClrMaxDelimiters) {
        ShowMsg(s, "DLGCLRIZ75", "At most %zu delimiters can be given.", kClrMaxDelimiters);
        return false;
    }
    def->delimiters = delimiters;
    return true;
}

// The form again as the user left it: its frame dropped and the definition shown without
// filling its variables.
void FormAgain(Session* s, const char* definition) {
    DialogDrop(s);
    DialogShow(s, definition);
}

// One row of the field form checked into *field; false after its message. An unset row is
// accepted with *kept false.
bool FieldRowRead(Session* s, int k, ClrField* field, bool* kept) {
    const std::string n = Num(k);
    *kept = false;
    ClrColor c;
    if (PairRead(s, "ClrField.Color" + n, "Field " + n, &c) != 0) return false;
    // The columns and name of a row without a colour are not checked, so leftovers in them cannot
    // refuse the form.
    if (!c.Set()) return true;
    int from = 0, to = 0;
    if (!NumberOf(Get(s, "ClrField.From" + n), &from) ||
        !NumberOf(Get(s, "ClrField.To" + n), &to) || from <= 0 || to <= 0) {
        ShowMsg(s, "DLGCLRIZ50", "Field %d, 'From' and 'To' columns must be greater than 0.", k);
        return false;
    }
    if (to < from) {
        ShowMsg(s, "DLGCLRIZ55", "Field %d, 'To' column must be greater or equal to 'From' column.",
                k);
        return false;
    }
    field->color = c;
    field->from = from;
    field->to = to;
    // A longer name is cut without a message.
    field->name = Get(s, "ClrField.Name" + n).substr(0, kClrMaxFieldName);
    *kept = true;
    return true;
}

}  // namespace

ColorizationDef* ClrEditing(Session* s) {
    return s->clrEditing.get();
}

void ClrEditSet(Session* s, ColorizationDef* def) {
    // The session owns the definition from here on and frees it with ClrDefFree. Pointers got
    // earlier from ClrEditing must not be used after this call.
    s->clrEditing.reset(def, ClrDefFree);
    s->clrWordSet = 0;
}

int ClrEditWordSet(Session* s) {
    return s->clrWordSet;
}

void ClrEditWordSetSelect(Session* s, int setIndex) {
    s->clrWordSet = setIndex;
}

std::string ClrPairText(int fg, int bg) {
    return Num(fg) + "," + Num(bg);
}

bool ClrPairTextUnset(std::string_view text) {
    std::string packed;
    // Blanks are dropped wherever they stand, so " 0 , 2 " counts as unset as well.
    for (char c : text)
        if (c != ' ') packed += c;
    return packed.empty() || packed == kUnsetPair;
}

int ClrColorPairParse(Session* s, std::string_view label, int* fg, int* bg, std::string_view text) {
    const std::string name(label);
    const size_t comma = text.find(',');
    int f = -1, b = -1;
    // Without a comma the whole text is taken as the foreground: "7" passes here and is refused
    // below for its missing background. Only the upper bound needs a test, since NumberOf accepts
    // no sign.
    if (!NumberOf(text.substr(0, comma), &f) || f > 15) {
        ShowMsg(s, "DLGCLRIZ14", "'%s' foreground color must be between 0 and 15.", name.c_str());
        return -1;
    }
    if (comma == std::string_view::npos || !NumberOf(text.substr(comma + 1), &b) || b > 15) {
        ShowMsg(s, "DLGCLRIZ13", "'%s' background color must be between 0 and 15.", name.c_str());
        return -1;
    }
    if (f == b) {
        ShowMsg(s, "DLGCLRIZ60", "'%s' foreground color must be different than background color.",
                name.c_str());
        return -1;
    }
    *fg = f;
    *bg = b;
    return 0;
}

void ClrWordShow(Session* s) {
    const ColorizationDef* def = ClrEditing(s);
    if (!def) return;
    VarSet(s, "ClrWord.Name", def->typeName);
    VarSet(s, "ClrWord.Delimiters", DelimitersShown(def->delimiters));
    VarSet(s, "ClrWord.BlankIsDelimiter", def->blankIsDelimiter ? "TRUE" : "FALSE");
    VarSet(s, "ClrWord.CaseSense", def->caseSense ? "TRUE" : "FALSE");
    PairShow(s, "ClrWord.ColorLiteral", "ClrWord.LiteralFG", "ClrWord.LiteralBG", def->literals);
    PairShow(s, "ClrWord.ColorCommentBegEnd", "ClrWord.BegEndFG", "ClrWord.BegEndBG", def->begEnd);
    // The comment texts are shown only together with their colour; a text whose colour is unset
    // appears as an empty field.
    VarSet(s, "ClrWord.CommentBegin", def->begEnd.Set() ? def->beginText : "");
    VarSet(s, "ClrWord.CommentEnd", def->begEnd.Set() ? def->endText : "");
    PairShow(s, "ClrWord.ColorCommentToEnd", "ClrWord.ToEndFG", "ClrWord.ToEndBG", def->toEnd);
    VarSet(s, "ClrWord.CommentToEnd", def->toEnd.Set() ? def->toEndText : "");
    PairShow(s, "ClrWord.ColorCommentColToEnd", "ClrWord.ColToEndFG", "ClrWord.ColToEndBG",
             def->colToEnd);
    VarSet(s, "ClrWord.CommentColToEnd", def->colToEnd.Set() ? def->colToEndText : "");
    VarSet(s, "ClrWord.CommentColToEndCol",
           def->colToEnd.Set() ? Num(def->colToEndColumn) : std::string());
    PairShow(s, "ClrWord.ColorIntegers", "ClrWord.ColorIntegersFG", "ClrWord.ColorIntegersBG",
             def->integers);
    for (int k = 1; k <= kClrMaxWordSets; ++k) {
        const ClrWordSet& set = def->sets[k - 1];
        // A set that holds words keeps its colour even before it has any.
        const ClrColor c = set.used || set.color.Set() ? set.color : ClrColor{};
        PairShow(s, "ClrWord.Color" + Num(k), "ClrWord.FG" + Num(k), "ClrWord.BG" + Num(k), c);
    }
    DialogShow(s, "clrword");
}

void ClrWordApply(Session* s) {
    ColorizationDef* editing = ClrEditing(s);
    if (!editing) return;
    // Starting from a copy keeps what this form does not show, such as the column fields, and lets
    // a refusal leave the definition untouched.
    ColorizationDef def = *editing;
    bool ok = DelimitersStore(s, &def);
    def.blankIsDelimiter = Get(s, "ClrWord.BlankIsDelimiter") == "TRUE";
    def.caseSense = Get(s, "ClrWord.CaseSense") == "TRUE";
    // A failure here returns before the comment rules are checked, as those test the colours read
    // in this step. After refused delimiters the colours are not read either.
    if (!ok || ClrWordColorsStore(s, &def) != 0) {
        FormAgain(s, "clrword");
        return;
    }
    ok = CommentsStore(s, &def);
    ClrColor integers;
    // Runs even when a comment rule has failed, so both are reported in one pass.
    if (PairRead(s, "ClrWord.ColorIntegers", "Integers", &integers) != 0) ok = false;
    def.integers = integers;
    // The delimiter check is reached only with a copy that has passed everything else.
    if (!ok || ClrWordDelimiterCheck(s, &def) != 0) {
        FormAgain(s, "clrword");
        return;
    }
    *editing = std::move(def);
    // The values were moved into the existing object, so the session's pointer to the definition
    // stays the same.
    ClrDefChanged(editing);
    ClrDefWrite(s, editing);
    DialogShowAgain(s, "CLRWORD");
}

void ClrFieldShow(Session* s) {
    const ColorizationDef* def = ClrEditing(s);
    if (!def) return;
    VarSet(s, "ClrField.Name", def->typeName);
    for (int k = 1; k <= kClrMaxFields; ++k) {
        const std::string n = Num(k);
        const bool used = k <= static_cast<int>(def->fields.size());
        const ClrField f = used ? def->fields[k - 1] : ClrField{0, 0, ClrColor{0, 2}, ""};
        VarSet(s, "ClrField.Color" + n, ClrPairText(f.color.fg, f.color.bg));
        VarSet(s, "ClrField.FG" + n, Num(f.color.fg));
        VarSet(s, "ClrField.BG" + n, Num(f.color.bg));
        VarSet(s, "ClrField.From" + n, used ? Num(f.from) : "1");
        VarSet(s, "ClrField.To" + n, used ? Num(f.to) : "80");
        VarSet(s, "ClrField.Name" + n, used ? f.name : "Undefined");
    }
    DialogShow(s, "clrfield");
}

void ClrFieldApply(Session* s) {
    ColorizationDef* def = ClrEditing(s);
    if (!def) return;
    std::vector<ClrField> fields;
    for (int k = 1; k <= kClrMaxFields; ++k) {
        ClrField field;
        bool kept = false;
        // The rows collected so far are local, so returning here leaves the fields of the
        // definition as they were.
        if (!FieldRowRead(s, k, &field, &kept)) {
            FormAgain(s, "clrfield");
            return;
        }
        // Gaps close up: with colours only in rows 1 and 3, the form shown again has them in rows
        // 1 and 2.
        if (kept) fields.push_back(std::move(field));
    }
    def->fields = std::move(fields);
    ClrDefChanged(def);
    ClrDefWrite(s, def);
    DialogShowAgain(s, "CLRFIELD");
}

std::vector<std::string> ClrTypeListRows(Session* s) {
    return PObjListFlatten(ObjectFolderRows(s, kPathVar, ".clr"), true);
}

int ClrTypeDelete(Session* s, std::string_view type) {
    const std::string fileName = std::string(type) + ".clr";
    // A name that FilePathNameIsSafe refuses ends here with 0 and no message, before it is used to
    // look for a file.
    if (!FilePathNameIsSafe(fileName)) return 0;
    const std::string list = VarGet(s, kPathVar);
    // "/a;/b" gives "/a"; without a ';' the whole list is the one folder.
    const std::string first = list.substr(0, list.find(';'));
    const std::string mine = first.empty() ? std::string() : FileFindInFolder(first, fileName);
    // The search through all the folders only tells a type found nowhere, which is no error, from
    // one in a later folder, whose path goes into the message.
    const std::string path = mine.empty() ? FilePathSearch(s, kPathVar, fileName) : mine;
    if (path.empty()) return 0;
    // With no file in the first folder the test stops before the delete, so a copy in a later
    // folder is reported but not touched.
    if (mine.empty() || OS_file_delete(s, path) != 0) {
        ShowMsg(s, "DLGCLRIZ5", "Unable to delete '%s'", path.c_str());
        return -1;
    }
    return 0;
}
