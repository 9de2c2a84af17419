/*
 * Turns the text of a dialog definition into a PanelDialogDef. PanelDialogDefParse reads the file
 * and hands its text to PanelDialogDefParseText, which runs a Parser made for that one text. Run
 * cuts the text into lines, Line follows the sections by a state kept from line to line, and
 * Property splits each KEYWORD=value for DialogProperty or ObjectProperty to store. CloseObject
 * completes an object at its '}' and adds the labels and separators that belong to it; Validate
 * checks the finished list. The first refusal ends the parse with a null result.
 */
#include "panel/dialog_def.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>

#include "core/profiles/pathsearch.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/var.h"

namespace {

constexpr size_t kLineMax = 255;  // a longer line goes on as the next line

// Both keyword enums start at 1, because Property uses 0 for a word not in its table. Their
// numbers overlap, so a code means something only together with the table it came from.
enum DialogKeyword { DK_COMMIT_MACRO = 1, DK_TITLE };
enum ObjectKeyword {
    OK_ANNOTATE = 1,
    OK_CHOICES,
    OK_COL,
    OK_COLOR,
    OK_COMMAND,
    OK_HSCROLL,
    OK_LABEL,
    OK_LOWCASE,
    OK_NAME,
    OK_PASSWORD,
    OK_POPUP,
    OK_RANGE,
    OK_REQUIRED,
    OK_ROW,
    OK_SORT,
    OK_TEXT,
    OK_TYPE,
    OK_UPCASE,
    OK_VAR,
    OK_WIDTH,
};

// The words must be in upper case, as Property upper-cases the text before it compares. Their
// order does not matter.
struct Keyword {
    std::string_view word;
    int code;
};

constexpr Keyword kDialogKeywords[] = {{"COMMIT_MACRO", DK_COMMIT_MACRO}, {"TITLE", DK_TITLE}};

constexpr Keyword kObjectKeywords[] = {
    {"ANNOTATE", OK_ANNOTATE}, {"CHOICES", OK_CHOICES}, {"COL", OK_COL},
    {"COLOR", OK_COLOR},       {"COMMAND", OK_COMMAND}, {"HSCROLL", OK_HSCROLL},
    {"LABEL", OK_LABEL},       {"LOWCASE", OK_LOWCASE}, {"NAME", OK_NAME},
    {"PASSWORD", OK_PASSWORD}, {"POPUP", OK_POPUP},     {"RANGE", OK_RANGE},
    {"REQUIRED", OK_REQUIRED}, {"ROW", OK_ROW},         {"SORT", OK_SORT},
    {"TEXT", OK_TEXT},         {"TYPE", OK_TYPE},       {"UPCASE", OK_UPCASE},
    {"VAR", OK_VAR},           {"WIDTH", OK_WIDTH},
};

// The place in this table plus 1 is the PDO_ number of the type: BUTTON is 1, LIST 6 and STATIC 9.
// A name added or moved here needs the same change in those constants.
constexpr std::string_view kTypeNames[] = {"BUTTON",       "INPUT_BOOL", "INPUT_CHOICE",
                                           "INPUT_NUMBER", "INPUT_TEXT", "LIST",
                                           "OUTPUT",       "SEPARATOR",  "STATIC"};

std::string Lower(std::string_view text) {
    std::string out(text);
    // tolower is undefined for negative values other than EOF, so each character goes through
    // unsigned char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

int IntOf(std::string_view text) {
    // DialogNumber can return more than an int holds; clamped before the cast, "99999999999" gives
    // INT_MAX. Text without digits gives 0.
    return static_cast<int>(std::clamp<long long>(DialogNumber(text), INT_MIN, INT_MAX));
}

// A place or size far beyond any screen is held there: it is clipped all the same, and the
// objects generated beside it (labels, legends, separators) cannot count past the int range.
constexpr int kPlaceMax = 1 << 20;
int PlaceOf(std::string_view text) {
    // Only the upper end is held. Zero and negative values pass through, so that Validate can
    // refuse them.
    return std::min(IntOf(text), kPlaceMax);
}

// The text after the first comma; "" when there is none.
std::string_view AfterComma(std::string_view text) {
    // "1,7" gives "7". For "5" the result is empty, which IntOf then reads as 0.
    size_t comma = text.find(',');
    return comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
}

// One parse: the dialog being built, the object open, and where the text stands.
class Parser {
   public:
    Parser(Session* s, std::string_view name) : s_(s), shownName_(name) {}

    std::unique_ptr<PanelDialogDef> Run(std::string_view text);

   private:
    // BEFORE and BETWEEN wait for the word that opens a section; IN_DIALOG and IN_OBJECT take
    // settings until '}'.
    enum State { BEFORE, IN_DIALOG, BETWEEN, IN_OBJECT };

    // False from one of these ends the parse; the message has been shown by then.
    bool Line(std::string_view line);
    bool Property(std::string_view line, size_t* pos, const Keyword* table, size_t count, int* code,
                  std::string* value);
    bool DialogProperty(int code, const std::string& value);
    bool ObjectProperty(int code, const std::string& value);
    bool YesNo(const std::string& value, bool* flag, const char* id, const char* keyword);
    bool Reference(const std::string& value, std::string* target);
    bool OnlyOn(std::initializer_list<int> types, const char* id, const char* text);
    bool CloseObject();
    bool Validate();
    void Msg(const char* id, const char* fmt, const std::string& a = {}, const std::string& b = {});

    Session* s_;
    std::string shownName_;  // as passed, for the messages
    // Stays null until the word DIALOG is read, which tells Run a text without a dialog from a
    // dialog without objects.
    std::unique_ptr<PanelDialogDef> def_;
    // Belongs to the list only after CloseObject has moved it there.
    PanelDialogObject obj_;
    State state_ = BEFORE;
    // Input objects counted so far, raised when a TYPE is read; the first one gets number 1.
    int inputs_ = 0;
};

void Parser::Msg(const char* id, const char* fmt, const std::string& a, const std::string& b) {
    // The dialog name always goes in first, so a format used here begins with a %s for it; a and b
    // fill the places after it.
    ShowMsg(s_, id, fmt, shownName_.c_str(), a.c_str(), b.c_str());
}

std::unique_ptr<PanelDialogDef> Parser::Run(std::string_view text) {
    // Tested before the text is looked at, so PanelDialogDefParse can get this message by passing
    // an empty text.
    if (shownName_.size() > kDialogNameMax) {
        ShowMsg(s_, "DLG385", "Dialog name '%s' longer than %zu characters.", shownName_.c_str(),
                kDialogNameMax);
        return nullptr;
    }
    size_t at = 0;
    while (at < text.size()) {
        size_t nl = text.find('\n', at);
        size_t end = nl == std::string_view::npos ? text.size() : nl;
        // A line longer than the reader takes goes on as the next line.
        size_t take = std::min(end - at, kLineMax);
        std::string_view line = text.substr(at, take);
        at += take;
        // The newline is passed only when the whole line has been taken. A line of 300 characters
        // gives pieces of 255 and 45, and the newline goes with the second; one of exactly 255
        // leaves no empty piece behind.
        if (at == end && nl != std::string_view::npos) at = nl + 1;
        // Everything from the first carriage return on is dropped, so files with CR/LF line ends
        // read the same as those with LF.
        line = line.substr(0, line.find('\r'));
        while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
        if (!Line(line)) return nullptr;
    }
    if (!def_) return nullptr;  // no dialog section: nothing to say
    // An object section still open at the end is dropped.
    if (!Validate()) return nullptr;
    // Ownership passes to the caller and def_ is left null, while state_ stays where it ended; a
    // Parser therefore serves for one text only.
    return std::move(def_);
}

bool Parser::Line(std::string_view line) {
    size_t pos = 0;
    // One line may hold several items: DIALOG { TITLE="A" } goes from BEFORE through IN_DIALOG to
    // BETWEEN in one call. Opening braces are skipped like blanks, so they may stand on the
    // keyword's line or on the next.
    for (;;) {
        while (pos < line.size() && line[pos] == ' ') ++pos;
        while (pos < line.size() && line[pos] == '{') ++pos;
        while (pos < line.size() && line[pos] == ' ') ++pos;
        // A comment is recognised only where an item would begin; two slashes inside a value
        // belong to the value.
        if (pos >= line.size() || line.substr(pos, 2) == "//") return true;
        std::string_view rest = line.substr(pos);
        switch (state_) {
            case BEFORE: {
                // Six characters are compared, all in upper or all in lower case; "Dialog" is
                // refused.
                std::string_view word = rest.substr(0, 6);
                if (word != "DIALOG" && word != "dialog") {
                    Msg("DLG220", "Dialog %s: expected DIALOG, got %s", std::string(line));
                    return false;
                }
                pos += 6;
                def_ = std::make_unique<PanelDialogDef>();
                def_->name = AsciiUpper(shownName_);
                state_ = IN_DIALOG;
                break;
            }
            case IN_DIALOG: {
                if (rest[0] == '}') {
                    ++pos;
                    state_ = BETWEEN;
                    break;
                }
                int code = 0;
                std::string value;
                // Property gets the whole line and the position, not just the rest, so that it can
                // move pos past the value for the next round.
                if (!Property(line, &pos, kDialogKeywords, std::size(kDialogKeywords), &code,
                              &value) ||
                    !DialogProperty(code, value))
                    return false;
                break;
            }
            case BETWEEN: {
                std::string_view word = rest.substr(0, 3);
                if (word != "OBJ" && word != "obj") {
                    Msg("DLG215", "Dialog %s: expected OBJECT, got:\n\n%s", std::string(line));
                    return false;
                }
                pos += 3;
                // Starts from the defaults, so nothing set for the object before is carried over.
                obj_ = PanelDialogObject{};
                state_ = IN_OBJECT;
                break;
            }
            case IN_OBJECT: {
                if (rest[0] == '}') {
                    ++pos;
                    // This is the only place an object enters the list, which is why one without
                    // its '}' is lost.
                    if (!CloseObject()) return false;
                    state_ = BETWEEN;
                    break;
                }
                int code = 0;
                std::string value;
                if (!Property(line, &pos, kObjectKeywords, std::size(kObjectKeywords), &code,
                              &value) ||
                    !ObjectProperty(code, value))
                    return false;
                break;
            }
        }
    }
}

// KEYWORD=value at *pos: the keyword up to a blank or '=', upper-cased and looked up; '=';
// blanks; the value in quotes up to the matching quote, else up to a blank or '}'.
bool Parser::Property(std::string_view line, size_t* pos, const Keyword* table, size_t count,
                      int* code, std::string* value) {
    // Works on a copy of the position; the caller's is moved only once a whole setting has been
    // read.
    size_t p = *pos;
    size_t start = p;
    while (p < line.size() && line[p] != ' ' && line[p] != '=') ++p;
    std::string word = AsciiUpper(line.substr(start, p - start));
    *code = 0;
    for (size_t i = 0; i < count; ++i)
        if (table[i].word == word) *code = table[i].code;
    if (*code == 0) {
        Msg("DLG310", "Dialog %s: unknown property %s", word);
        return false;
    }
    while (p < line.size() && line[p] == ' ') ++p;
    // With nothing after the keyword p equals the line's length, where substr still gives an empty
    // text for the message.
    if (p >= line.size() || line[p] != '=') {
        Msg("DLG305", "Dialog %s: expected equal sign after %s, got %s", word,
            std::string(line.substr(p)));
        return false;
    }
    ++p;
    while (p < line.size() && line[p] == ' ') ++p;
    value->clear();
    if (p < line.size() && (line[p] == '"' || line[p] == '\'')) {
        char quote = line[p++];
        // Only the same kind of quote ends the value, so the other kind may stand inside it.
        size_t close = line.find(quote, p);
        // Without a closing quote the value runs to the end of the line, and the min below keeps p
        // from going past it.
        if (close == std::string_view::npos) close = line.size();
        value->assign(line.substr(p, close - p));
        p = std::min(close + 1, line.size());
    } else {
        // The '}' is left for Line to see, so ROW=2} sets the row and still closes the section.
        size_t v = p;
        while (p < line.size() && line[p] != ' ' && line[p] != '}') ++p;
        value->assign(line.substr(v, p - v));
    }
    *pos = p;
    return true;
}

bool Parser::DialogProperty(int code, const std::string& value) {
    // There are two dialog keywords, so what is not TITLE is COMMIT_MACRO below; a third would
    // need a test of its own.
    if (code == DK_TITLE) {
        def_->title = value;
        if (value.size() > kDialogTitleMax) {
            // A longer title would not fit the record: it is cut, and said so.
            def_->title.resize(kDialogTitleMax);
            ShowMsg(s_, "DLG375", "Dialog %s: TITLE longer than %zu characters, cut to:\n\n%s",
                    shownName_.c_str(), kDialogTitleMax, def_->title.c_str());
        }
        return true;
    }
    // A command cut short would run something else: a longer one is refused.
    if (value.size() > kDialogCommitMax) {
        ShowMsg(s_, "DLG380", "Dialog %s: COMMIT_MACRO longer than %zu characters:\n\n%s",
                shownName_.c_str(), kDialogCommitMax, value.c_str());
        return false;
    }
    def_->commitMacro = value;
    return true;
}

bool Parser::YesNo(const std::string& value, bool* flag, const char* id, const char* keyword) {
    // Any mix of upper and lower case is taken. A refused value leaves the flag as it was, and the
    // message shows it as written.
    std::string v = AsciiUpper(value);
    if (v != "YES" && v != "NO") {
        ShowMsg(s_, id, "Dialog %s: invalid value, %s=%s", shownName_.c_str(), keyword,
                value.c_str());
        return false;
    }
    *flag = v == "YES";
    return true;
}

bool Parser::Reference(const std::string& value, std::string* target) {
    // DialogVarName returns 0 for success, which becomes true here.
    return DialogVarName(s_, shownName_, target, value) == 0;
}

bool Parser::OnlyOn(std::initializer_list<int> types, const char* id, const char* text) {
    // Looks at the type set so far, so TYPE has to come before such a keyword in its section:
    // until then the type is 0, which is in none of the lists.
    if (std::find(types.begin(), types.end(), obj_.type) != types.end()) return true;
    ShowMsg(s_, id, "Dialog %s: %s", shownName_.c_str(), text);
    return false;
}

bool Parser::ObjectProperty(int code, const std::string& value) {
    // A leading '&' makes the value a variable reference, for the keywords that test this. LABEL
    // and RANGE read the variable at once; the others store only its name.
    bool ref = !value.empty() && value[0] == '&';
    // Returns false, so that a case can show the message and refuse in one statement.
    auto noValue = [&](const char* id, const char* keyword) {
        ShowMsg(s_, id, "Dialog %s: %s specified with no value", shownName_.c_str(), keyword);
        return false;
    };
    switch (code) {
        case OK_ANNOTATE:
            if (!OnlyOn({PDO_INPUT_NUMBER}, "DLG95",
                        "ANNOTATE only allowed on object type INPUT_NUMBER"))
                return false;
            return YesNo(value, &obj_.annotate, "DLG90", "ANNOTATE");
        case OK_CHOICES:
            if (!OnlyOn({PDO_INPUT_CHOICE}, "DLG105",
                        "CHOICES only allowed on object type INPUT_CHOICE"))
                return false;
            if (value.empty()) return noValue("DLG100", "CHOICES keyword");
            if (ref) return Reference(value, &obj_.choicesVar);
            obj_.choices = value;
            return true;
        case OK_COL:
            if (obj_.type == PDO_LIST) {
                ShowMsg(s_, "", "Dialog %s: COL keyword not allowed on object type LIST",
                        shownName_.c_str());
                return false;
            }
            if (value.empty()) return noValue("DLG110", "COL keyword");
            if (ref) {
                // Validate refuses a column below 1, so a valid one is set beside the variable's
                // name.
                obj_.col = 1;
                return Reference(value, &obj_.colVar);
            }
            obj_.col = PlaceOf(value);
            return true;
        case OK_COLOR: {
            if (value.empty()) return noValue("DLG130", "COLOR keyword");
            if (ref) return Reference(value, &obj_.colorVar);
            // "14,1" gives foreground 14 and background 1. "14" alone has background 0, so "0"
            // alone is refused for two equal colours.
            int fg = IntOf(value), bg = IntOf(AfterComma(value));
            // All three tests are made before the refusal, so one pass shows every message that
            // applies.
            bool bad = false;
            if (fg < 0 || fg > 15) {
                Msg("DLG115", "Dialog %s: COLOR, foreground must be in range 0..15");
                bad = true;
            }
            if (bg < 0 || bg > 15) {
                Msg("DLG120", "Dialog %s: COLOR, backgroung must be in range 0..15");
                bad = true;
            }
            if (fg == bg) {
                Msg("DLG125", "Dialog %s: COLOR, FG must be different than BG");
                bad = true;
            }
            if (bad) return false;
            obj_.fg = fg;
            obj_.bg = bg;
            // Lets Validate refuse COLOR on types that cannot have it; 0 is a valid colour, so the
            // numbers alone would not show that one was given.
            obj_.colorGiven = true;
            return true;
        }
        case OK_COMMAND:
            if (!OnlyOn({PDO_BUTTON}, "DLG140", "COMMAND only allowed on object type BUTTON"))
                return false;
            if (value.empty()) return noValue("DLG135", "COMMAND");
            obj_.command = value;
            return true;
        case OK_HSCROLL:
            return YesNo(value, &obj_.hscroll, "DLG175", "HSCROLL");
        case OK_LABEL: {
            if (!OnlyOn({PDO_OUTPUT, PDO_INPUT_BOOL, PDO_INPUT_CHOICE, PDO_INPUT_NUMBER,
                         PDO_INPUT_TEXT},
                        "DLG85",
                        "LABEL only allowed on object types:\n\nOUTPUT\nINPUT_BOOL\nINPUT_CHOICE\n"
                        "INPUT_NUMBER\nINPUT_TEXT"))
                return false;
            std::string label = value;
            if (ref) {
                if (!Reference(value, &obj_.labelVar)) return false;
                // The text is needed now, because CloseObject places the field by the label's
                // length.
                label = VarGet(s_, obj_.labelVar);
            }
            if (label.empty()) return noValue("DLG80", "LABEL keyword");
            obj_.label = label;
            return true;
        }
        case OK_LOWCASE:
            return YesNo(value, &obj_.lowcase, "DLG185", "LOWCASE");
        case OK_NAME:
            if (value.empty()) return noValue("DLG60", "NAME keyword");
            if (ref) return Reference(value, &obj_.nameVar);
            obj_.name = value;
            // The name is for diagnosis only, so a long one is reported and cut while the parse
            // goes on.
            if (value.size() > kDialogDiagNameMax) {
                Msg("DLG55", "Dialog %s: diagnostic name too long:\n\n%s", value);
                obj_.name.resize(kDialogDiagNameMax);
            }
            return true;
        case OK_PASSWORD:
            return YesNo(value, &obj_.password, "DLG160", "PASSWORD");
        case OK_POPUP:
            if (!OnlyOn({PDO_LIST}, "DLG170", "POPUP only allowed on object type LIST"))
                return false;
            if (value.empty()) return noValue("DLG165", "POPUP keyword");
            if (ref) return Reference(value, &obj_.popupVar);
            obj_.popup = value;
            return true;
        case OK_RANGE: {
            if (!OnlyOn({PDO_INPUT_NUMBER}, "DLG205",
                        "RANGE only allowed on object type INPUT_NUMBER"))
                return false;
            std::string range = value;
            if (ref) {
                if (!Reference(value, &obj_.rangeVar)) return false;
                range = VarGet(s_, obj_.rangeVar);
            }
            if (range.empty()) return noValue("DLG200", "RANGE keyword");
            // "1,99" gives 1 to 99. "5" has no maximum, which reads as 0 and is refused below as
            // less than 5.
            int low = IntOf(range);
            if (low < 0) {
                Msg("DLG195",
                    "Dialog %s: RANGE, MIN value must be equal or greater than 0 (no negative "
                    "numbers)");
                return false;
            }
            int high = IntOf(AfterComma(range));
            if (high < low) {
                Msg("DLG190", "Dialog %s: RANGE, MIN value must be less or equal to MAX value");
                return false;
            }
            obj_.rangeMin = low;
            obj_.rangeMax = high;
            return true;
        }
        case OK_REQUIRED:
            if (!OnlyOn({PDO_INPUT_NUMBER, PDO_INPUT_TEXT}, "DLG70",
                        "REQUIRED only allowed on object types INPUT_NUMBER, INPUT_TEXT"))
                return false;
            return YesNo(value, &obj_.required, "DLG65", "REQUIRED");
        case OK_ROW:
            if (value.empty()) return noValue("DLG75", "ROW keyword");
            if (ref) {
                // A valid row for Validate, as with COL.
                obj_.row = 1;
                return Reference(value, &obj_.rowVar);
            }
            obj_.row = PlaceOf(value);
            return true;
        case OK_SORT:
            // Taken on any type here; Validate refuses YES on anything but a LIST.
            return YesNo(value, &obj_.sort, "DLG210", "SORT");
        case OK_TEXT:
            if (value.empty()) return noValue("DLG155", "TEXT keyword");
            // Stored as written, even with a leading '&'.
            obj_.text = value;
            return true;
        case OK_TYPE: {
            std::string upper = AsciiUpper(value);
            auto it = std::find(std::begin(kTypeNames), std::end(kTypeNames), upper);
            if (it == std::end(kTypeNames)) {
                Msg("DLG40", "Dialog %s: invalid value, TYPE=%s", value);
                return false;
            }
            obj_.type = static_cast<int>(it - std::begin(kTypeNames)) + 1;
            // These defaults are set when TYPE is read and replace what came earlier: WIDTH=5
            // before TYPE=INPUT_CHOICE ends as 1, while after it the 5 stays.
            switch (obj_.type) {
                case PDO_INPUT_CHOICE:
                    obj_.width = 1;
                    break;
                case PDO_INPUT_NUMBER:
                    obj_.annotate = true;
                    break;
                case PDO_LIST:
                case PDO_SEPARATOR:
                    obj_.col = 2;
                    break;
            }
            // The four input types have consecutive numbers, so a range test finds them. An
            // INPUT_BOOL keeps its number even when CloseObject turns it into a button.
            if (obj_.type >= PDO_INPUT_BOOL && obj_.type <= PDO_INPUT_TEXT)
                obj_.inputNumber = ++inputs_;
            return true;
        }
        case OK_UPCASE:
            return YesNo(value, &obj_.upcase, "DLG180", "UPCASE");
        case OK_VAR:
            if (value.empty()) return noValue("DLG50", "VAR keyword");
            if (!ref) {
                Msg("DLG45", "Dialog %s: VAR keyword value must be in form '&varname'");
                return false;
            }
            return Reference(value, &obj_.var);
        case OK_WIDTH:
            // This names the types that are refused, unlike OnlyOn, so a WIDTH given before TYPE
            // passes.
            if (obj_.type == PDO_STATIC || obj_.type == PDO_INPUT_BOOL || obj_.type == PDO_LIST ||
                obj_.type == PDO_SEPARATOR) {
                Msg("DLG150",
                    "Dialog %s: WIDTH keyword not allowed on object type:\n\nSTATIC\nCHECKBOX\n"
                    "LIST\nSEPARATOR");
                return false;
            }
            if (value.empty()) return noValue("DLG145", "WIDTH keyword");
            if (ref) {
                // A valid width for Validate. Being above 0, it also keeps CloseObject from
                // putting the text's length in its place.
                obj_.width = 1;
                return Reference(value, &obj_.widthVar);
            }
            obj_.width = PlaceOf(value);
            return true;
    }
    return false;
}

PanelDialogObject GeneratedAt(int type, int row, int col) {
    // The other fields keep their defaults. A STATIC still needs text and width from the caller, a
    // SEPARATOR neither.
    PanelDialogObject g;
    g.type = type;
    g.row = row;
    g.col = col;
    return g;
}

// "LineCommands:  S-select, E-edit" from the POPUP "Select,Edit".
std::string ListLegend(std::string_view popup) {
    std::string legend = "LineCommands:  ";
    bool first = true;
    size_t at = 0;
    while (at < popup.size()) {
        while (at < popup.size() && (popup[at] == ',' || popup[at] == ' ')) ++at;
        // A popup that ends in commas or blanks has no entry left here; without this stop entry[0]
        // would read from an empty view.
        if (at >= popup.size()) break;
        size_t end = popup.find(',', at);
        if (end == std::string_view::npos) end = popup.size();
        std::string_view entry = popup.substr(at, end - at);
        if (!first) legend += ", ";
        first = false;
        legend += static_cast<char>(std::toupper(static_cast<unsigned char>(entry[0])));
        legend += '-';
        legend += Lower(entry);
        // This leaves at on the comma, which the next round skips together with any blanks after
        // it.
        at = end;
    }
    return legend;
}

// Completes the open object and appends it behind the entries generated for it. The object numbers
// in Validate's messages therefore count the generated entries too.
bool Parser::CloseObject() {
    std::vector<PanelDialogObject>& list = def_->objects;
    // A width of 0 means none was given, and the text's own length is used.
    if (obj_.width == 0 && !obj_.text.empty()) obj_.width = static_cast<int>(obj_.text.size());
    if (!obj_.label.empty()) {
        // The label pushes its field to the right, which can be worked out only when the column is
        // known now.
        if (!obj_.colVar.empty()) {
            Msg("DLG30",
                "Dialog %s: Label '%s', label not allowed when COL value is a runtime var.",
                obj_.label);
            return false;
        }
        if (!obj_.widthVar.empty()) {
            Msg("DLG35",
                "Dialog %s: Label '%s', label not allowed when WIDTH value is a runtime var.",
                obj_.label);
            return false;
        }
        // Taken before the text is moved into the label object, as the old string can no longer be
        // relied on afterwards.
        int length = static_cast<int>(obj_.label.size());
        PanelDialogObject label = GeneratedAt(PDO_STATIC, obj_.row, obj_.col);
        label.rowVar = obj_.rowVar;  // the label stays beside its field
        label.text = std::move(obj_.label);
        label.width = length;
        obj_.label.clear();
        obj_.labelVar.clear();
        // A labelled INPUT_BOOL becomes a button one column wide that shows "x" or a blank, with
        // its label two columns on: column 10 puts the label at 12. The variable's name is used
        // for the command and the text first and then cleared, since Validate allows no VAR on a
        // button.
        if (obj_.type == PDO_INPUT_BOOL) {
            label.col = obj_.col + 2;
            obj_.type = PDO_BUTTON;
            obj_.width = 1;
            obj_.command = "BOOLTOGGLE " + obj_.var;
            obj_.text = VarGet(s_, obj_.var) == "TRUE" ? "x" : " ";
            obj_.var.clear();
        } else {
            // One blank column stays between the two: the label "Name" at column 4 puts its field
            // at 9.
            obj_.col += length + 1;
        }
        list.push_back(std::move(label));
    }
    // Each generated line takes the list's row and moves the list down by one. ROW=3 with a legend
    // and TEXT gives the legend at 3, separators at 4 and 6, the heading at 5 and the list at 7;
    // with neither, one separator at 3 and the list at 4.
    if (obj_.type == PDO_LIST) {
        // A popup given as a variable leaves popup empty here, so it gets no legend.
        if (!obj_.popup.empty() && VarGet(s_, "ZLISTLCMDSHOW") == "TRUE") {
            PanelDialogObject legend = GeneratedAt(PDO_STATIC, obj_.row++, 2);
            legend.text = ListLegend(obj_.popup);
            legend.width = static_cast<int>(legend.text.size()) + 1;
            list.push_back(std::move(legend));
        }
        list.push_back(GeneratedAt(PDO_SEPARATOR, obj_.row++, 2));
        if (!obj_.text.empty()) {
            PanelDialogObject heading = GeneratedAt(PDO_STATIC, obj_.row++, 2);
            // Copied, not moved: the list object keeps its text as well.
            heading.text = obj_.text;
            heading.width = static_cast<int>(heading.text.size()) + 1;
            list.push_back(std::move(heading));
            list.push_back(GeneratedAt(PDO_SEPARATOR, obj_.row++, 2));
        }
    }
    list.push_back(std::move(obj_));
    // What a move leaves behind is unspecified, so the member is set back to the defaults.
    obj_ = PanelDialogObject{};
    return true;
}

// Checks the list as CloseObject left it: a labelled INPUT_BOOL is seen as a button, and the
// generated labels and separators are held to the same rules as written objects.
bool Parser::Validate() {
    const std::vector<PanelDialogObject>& list = def_->objects;
    if (list.empty()) {
        Msg("DLG225", "Dialog %s: has no OBJECTS");
        return false;
    }
    const char* n = shownName_.c_str();
    for (size_t i = 0; i < list.size(); ++i) {
        const PanelDialogObject& o = list[i];
        int k = static_cast<int>(i) + 1;
        bool bad = false;
        // The third value is always passed, though only the row, column and width formats have a
        // place for it.
        auto fail = [&](const char* id, const char* fmt, int extra = 0) {
            ShowMsg(s_, id, fmt, n, k, extra);
            bad = true;
        };
        if (o.type == 0) fail("DLG230", "Dialog %s: OBJECT %d has no TYPE");
        bool mustHaveVar = o.type == PDO_INPUT_BOOL || o.type == PDO_INPUT_CHOICE ||
                           o.type == PDO_INPUT_NUMBER || o.type == PDO_INPUT_TEXT ||
                           o.type == PDO_LIST || o.type == PDO_OUTPUT;
        bool mustNotHaveVar =
            o.type == PDO_STATIC || o.type == PDO_BUTTON || o.type == PDO_SEPARATOR;
        if (mustHaveVar && o.var.empty()) fail("DLG240", "Dialog %s: OBJECT %d must have VAR");
        if (mustNotHaveVar && !o.var.empty())
            fail("DLG235", "Dialog %s: OBJECT %d must not have VAR");
        // Rows and columns count from 1: a row or column below that has no place on the panel.
        if (o.row < 1) fail("DLG245", "Dialog %s: OBJECT %d row invalid, %d", o.row);
        if (o.col < 1) fail("DLG250", "Dialog %s: OBJECT %d column invalid, %d", o.col);
        // LIST and SEPARATOR are left out because WIDTH is refused on them, so their width is not
        // set by the definition.
        if (o.width < 1 && o.type != PDO_LIST && o.type != PDO_SEPARATOR)
            fail("DLG255", "Dialog %s: OBJECT %d width invalid, %d", o.width);
        if (o.type == PDO_INPUT_CHOICE && o.choices.empty() && o.choicesVar.empty())
            fail("DLG260", "Dialog %s: OBJECT %d must have CHOICES");
        // A maximum of 0 counts as no RANGE, so RANGE=0,0 passes the parser but is refused here.
        // One given by a variable has been read already and needs no exception.
        if (o.type == PDO_INPUT_NUMBER && o.rangeMax == 0)
            fail("DLG265", "Dialog %s: OBJECT %d must have RANGE");
        if (o.type == PDO_STATIC && o.text.empty())
            fail("DLG270", "Dialog %s: OBJECT %d must have TEXT");
        // The unticked button made from an INPUT_BOOL holds one blank, which is not empty and so
        // passes.
        if (o.type == PDO_BUTTON && o.text.empty())
            fail("DLG275", "Dialog %s: OBJECT %d must have TEXT or ZVAR");
        if (o.type == PDO_BUTTON && o.command.empty())
            fail("DLG280", "Dialog %s: OBJECT %d must have COMMAND");
        if (o.sort && o.type != PDO_LIST) fail("DLG285", "Dialog %s: OBJECT %d can not have SORT");
        if ((o.colorGiven || !o.colorVar.empty()) && o.type != PDO_STATIC && o.type != PDO_OUTPUT)
            fail("DLG290", "Dialog %s: OBJECT %d can not have COLOR");
        // This also limits a dialog to one LIST, as of two the first could not be last. The
        // legend, heading and separators of a list are put before it and do not break the rule.
        if (o.type == PDO_LIST && i + 1 != list.size()) {
            ShowMsg(s_, "DLG295", "Dialog %s: LIST must be last object in dialog definition.", n);
            bad = true;
        }
        // All messages for one object are shown before the refusal; the objects after it are not
        // looked at.
        if (bad) return false;
    }
    return true;
}

}  // namespace

// Reads an optional sign and the digits behind it and stops at the first other character: "12,5"
// gives 12, while "" and "abc" give 0. COLOR and RANGE rely on this when they pass their whole
// value for the first number. Leading blanks are not skipped.
long long DialogNumber(std::string_view text) {
    constexpr long long kLimit = 1000000000000000000LL;  // far beyond any int the dialogs use
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long n = 0;
    // From a tenth of the limit on, a further digit sets the number to the limit, where it stays;
    // the multiplication can therefore never overflow, however many digits follow.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        n = n >= kLimit / 10 ? kLimit : std::min(kLimit, n * 10 + (text[i] - '0'));
    return negative ? -n : n;
}

int DialogVarName(Session* s, std::string_view dialogName, std::string* target,
                  std::string_view reference) {
    // Drops the first character, the '&', without looking at it. The min is for an empty
    // reference, on which substr(1) would throw.
    std::string_view rest = reference.substr(std::min<size_t>(1, reference.size()));
    std::string name;
    // A name starting with Z is used as it stands, so "&ZDSNPATH" gives "ZDSNPATH". Others are put
    // under the dialog's name: "&Old" in the dialog "copy" gives "COPY.Old", with only the
    // dialog's part upper-cased.
    if (!rest.empty() && (rest[0] == 'Z' || rest[0] == 'z'))
        name.assign(rest);
    else
        name = AsciiUpper(dialogName) + "." + std::string(rest);
    if (name.size() > kDialogVarNameMax) {
        ShowMsg(s, "DLG370", "Dialog %.*s: varname '%s' too long",
                static_cast<int>(dialogName.size()), dialogName.data(), name.c_str());
        // The target gets the cut name even though 1 is returned, so a caller that goes on still
        // has one within the limit.
        name.resize(kDialogVarNameMax);
        *target = name;
        return 1;
    }
    *target = name;
    return 0;
}

std::unique_ptr<PanelDialogDef> PanelDialogDefParseText(Session* s, std::string_view name,
                                                        std::string_view text) {
    return Parser(s, name).Run(text);
}

std::unique_ptr<PanelDialogDef> PanelDialogDefParse(Session* s, std::string_view name) {
    // Run reports the long name and returns before it needs any text, so no file is searched for.
    if (name.size() > kDialogNameMax) return PanelDialogDefParseText(s, name, {});
    // Definition files have lower-case names: the dialog "COPYOBJ" is read from "copyobj.dlg".
    std::string file = Lower(name) + ".dlg";
    std::unique_ptr<PathFile> f = FileOpenByPath(s, "ZPATH.DIALOGS", file, "r");
    if (!f || !f->stream) {
        ShowMsg(s, "DLG300", "Dialog definition '%s' not found.", file.c_str());
        return nullptr;
    }
    std::string text;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, f->stream)) > 0) text.append(buffer, got);
    f.reset();  // closed before any message of the parse
    return PanelDialogDefParseText(s, name, text);
}
