/*
 * Moves a print style between three forms: a record of texts, the rows of a property sheet, and
 * the keyword lines of a control file. One table drives all of it, and position i in the table is
 * also position i in the record. Reading starts from the defaults, so a style file may leave
 * settings out, while writing puts out the whole record.
 */
#include "core/dialogs/printstyle.h"

#include "core/profiles/pathobj.h"
#include "core/session/propsheet.h"
#include "core/session/session.h"
#include "core/session/var.h"

namespace {

constexpr const char* kMargin = "number,0,8";
constexpr const char* kAlign = "choice,LEFT,CENTER,RIGHT,SPREAD";

// The row name and the file key often differ (MarginTop and TopMarg): PrintStyleSetField matches
// the first, PrintStyleRead the second. kPrintStyleFields has to equal the number of entries,
// because a larger count would leave null texts for PrintStyleDefaults to copy.
constexpr PrintStyleField kFields[kPrintStyleFields] = {
    {"Description", "Describe", 95, "string", "?"},
    {"MarginTop", "TopMarg", 3, kMargin, "2"},
    {"MarginBottom", "BotMarg", 3, kMargin, "2"},
    {"MarginLeft", "LeftMarg", 3, kMargin, "2"},
    {"MarginRight", "RightMarg", 3, kMargin, "2"},
    {"HeaderShow", "HdrShow", 7, "bool", "TRUE"},
    {"HeaderRuler", "RulerInHdr", 7, "bool", "FALSE"},
    {"HeaderText", "HdrText", 95, "string", "&f||&d &t"},
    {"HeaderAlign", "HdrAlign", 7, kAlign, "SPREAD"},
    {"HeaderSpace", "HdrSpace", 3, kMargin, "1"},
    {"FooterShow", "FtrShow", 7, "bool", "TRUE"},
    {"FooterRuler", "RulerInFtr", 7, "bool", "FALSE"},
    {"FooterText", "FtrText", 95, "string", "Page &p"},
    {"FooterAlign", "FtrAlign", 7, kAlign, "CENTER"},
    {"FooterSpace", "FtrSpace", 3, kMargin, "1"},
    {"FoldAtColumn", "FoldAtColumn", 7, "number,0,999", "0"},
    {"FoldLongLines", "Fold", 7, "bool", "FALSE"},
    {"ColOneFormFeed", "FormFeed", 7, "bool", "TRUE"},
    {"ColorPrint", "Color", 7, "bool", "FALSE"},
    {"LineNumbersLeft", "LineNumbers", 7, "bool", "FALSE"},
};

constexpr const char* kListVar = "ZPATH.PRINTSTYLES";
constexpr const char* kExt = ".pstl";
}  // namespace

std::span<const PrintStyleField> PrintStyleFieldTable() {
    return kFields;
}

PrintStyleRecord PrintStyleDefaults() {
    PrintStyleRecord r;
    for (size_t i = 0; i < kPrintStyleFields; ++i) r[i] = kFields[i].defaultValue;
    return r;
}

// The record is reset before the file is read, so after -1 it holds the defaults and not its
// former contents.
int PrintStyleRead(Session* s, std::string_view name, PrintStyleRecord* record) {
    *record = PrintStyleDefaults();
    std::vector<PObjKeyValue> pairs(kPrintStyleFields);
    if (PObjRead(s, kListVar, name, kExt, &pairs) != 0) return -1;
    // Keys are compared exactly and unknown ones are ignored. If a key occurs twice the later
    // value wins, and a TopMarg of "1234" is cut to "123".
    for (const PObjKeyValue& p : pairs)
        for (size_t i = 0; i < kPrintStyleFields; ++i)
            if (p.keyword == kFields[i].key) (*record)[i] = p.value.substr(0, kFields[i].width);
    return 0;
}

// A refused row does not stop the loop; the remaining rows are still added and -1 is returned at
// the end.
int PrintStyleSheetFill(Session* s, const PrintStyleRecord& record) {
    int rc = 0;
    for (size_t i = 0; i < kPrintStyleFields; ++i)
        if (PropertyAdd(s, kFields[i].row, kFields[i].type, record[i]) != 0) rc = -1;
    return rc;
}

int PrintStyleSetField(PrintStyleRecord* record, std::string_view row) {
    // The first "=" splits the text, so the value may hold more of them: "HeaderText=a=b" stores
    // "a=b". "MarginTop=" stores an empty value. The value is not checked against the field's
    // type.
    const size_t eq = row.find('=');
    if (eq == std::string_view::npos) return -1;
    const std::string_view name = row.substr(0, eq);
    for (size_t i = 0; i < kPrintStyleFields; ++i) {
        if (name != kFields[i].row) continue;
        (*record)[i] = std::string(row.substr(eq + 1, kFields[i].width));
        return 0;
    }
    return -1;
}

int PrintStyleWrite(Session* s, const PrintStyleRecord& record, std::string_view name) {
    std::vector<PObjKeyValue> pairs;
    for (size_t i = 0; i < kPrintStyleFields; ++i) pairs.push_back({kFields[i].key, record[i]});
    const int rc = PObjWrite(s, kListVar, name, kExt, pairs);
    // The current style changes after a successful write only, so a failed one leaves printing
    // with the style it had.
    if (rc == 0) VarSet(s, "ZPRNSTYLE", name);
    return rc;
}

std::vector<PrintStyleFolder> PrintStyleListRows(Session* s) {
    // "Describe" has to match the key of the Description field in kFields, under which
    // PrintStyleWrite stores the text.
    return PObjListRows(s, kListVar, kExt, "Describe");
}
