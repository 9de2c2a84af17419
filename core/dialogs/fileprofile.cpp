/*
 * Lists the file profiles found along a folder path, creates new ones and edits one profile row by
 * row. The session holds the single profile being edited: FileProfileEditRun loads it and opens
 * its dialog, FileProfileSheetFill turns a profile's fields into typed rows, and
 * FileProfileFieldSet takes one changed row back. That row passes through FileProfileFieldStore,
 * FileProfileCrossCheck and FileProfileWrite on a copy, which replaces the session's profile once
 * all three succeed. The cross check may correct other fields than the one changed, so rows filled
 * earlier can differ from the profile afterwards.
 */
#include "core/dialogs/fileprofile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>

#include "core/edit/color_def.h"
#include "core/profiles/path.h"
#include "core/profiles/pathobj.h"
#include "core/profiles/profile.h"
#include "core/session/cmdtables.h"
#include "core/session/command.h"
#include "core/session/frame.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/propsheet.h"
#include "core/session/session.h"
#include "core/session/tasklist.h"
#include "core/session/var.h"

namespace {

constexpr const char* kListVar = "ZPATH.FILEPROFILES";
constexpr size_t kListingsKept = 4;  // listings that hide the names of later folders
constexpr int32_t kRecLenMax = 128000;
// A tab list ends at its first zero or after this many stops, whichever comes first, so every loop
// over Tabs tests both.
constexpr size_t kTabStopsMax = 31;

// The editions number some of the same messages differently, so the caller passes both ids and the
// edition decides.
const char* Id(Session* s, const char* lumira, const char* tolmar) {
    return SessionIsTolmar(s) ? tolmar : lumira;
}

std::string Decimal(long n) {
    return std::to_string(n);
}

// Any letter but F and R is shown as VARIABLE, which matches FileProfileSheetFill giving such a
// profile the V rows.
const char* RecfmName(char recfm) {
    return recfm == 'F' ? "FIXED" : recfm == 'R' ? "RDP" : "VARIABLE";
}

const char* CharsetName(int32_t code) {
    return code == FP_CHARSET_IBMPC    ? "ASCII-IBMPC"
           : code == FP_CHARSET_EBCDIC ? "EBCDIC"
                                       : "ASCII-ISO8859";
}

// The position of a word in these three tables is the number kept in the profile, in both
// directions: RowOf indexes them and FileProfileFieldStore stores what IndexOf finds. "COB+STD" is
// 3 here although the sheet's choice text lists it third, so reordering a table would change the
// meaning of stored profiles.
constexpr const char* kNumberTypes[] = {"NONE", "COBOL", "STANDARD", "COB+STD", "OTHER"};
constexpr const char* kNumberAutos[] = {"NONE", "FULL", "INCR"};
constexpr const char* kCaps[] = {"OFF", "ON", "AUTO"};

// The match is exact. The -1 for an unknown word lets the caller leave the field as it was, since
// 0 is a valid position.
template <size_t N>
int IndexOf(const char* const (&names)[N], std::string_view value) {
    for (size_t i = 0; i < N; ++i)
        if (value == names[i]) return static_cast<int>(i);
    return -1;
}

// Stops 9, 17, 0 give "9,17", and an empty list gives "0". StoreTabs reads that "0" back as a zero
// first stop, which again means no stops, so the text survives a round trip.
std::string TabsText(const FileProfile* p) {
    std::string out;
    for (size_t i = 0; i < kTabStopsMax && p->Tabs[i] != 0; ++i)
        out += (out.empty() ? "" : ",") + Decimal(p->Tabs[i]);
    return out.empty() ? "0" : out;
}

const char* Bool(int32_t v) {
    return v ? "TRUE" : "FALSE";
}

// One row as the sheet shows it: its type text and value.
struct Row {
    std::string type;
    std::string value;
};

// Builds the type text and the value for one row name; an unknown name returns false and leaves
// the row untouched. The coded fields are clamped before they index their word tables, so a number
// out of range in a profile shows the nearest word instead of reading past the table: a NumberType
// of 9 shows as OTHER.
bool RowOf(const FileProfile* p, std::string_view name, Row* r) {
    const std::string len = Decimal(p->MaxRecLen);
    // The number columns can't lie past the record, so their range follows the record length: a
    // length of 80 gives "number,0,80".
    const std::string cols = "number,0," + len;
    if (name == "FileType")
        *r = {"output", p->ProfileName};
    else if (name == "RecordFormat")
        *r = {"output", RecfmName(p->Recfm)};
    else if (name == "RecordLength" || name == "MaxRecordLength")
        // The reader refuses a length below 8, so the sheet never offers one.
        *r = {"number,8," + Decimal(kRecLenMax), len};
    else if (name == "RDPAddToReclen")
        *r = {"number,0,8", Decimal(p->RDPAddToReclen)};
    else if (name == "RDPReclenByteOrder")
        *r = {"choice,Intel,IBM", p->RDPReclenByteOrder};
    else if (name == "RDPStaticBefore")
        *r = {"string", p->RDPStaticBefore};
    else if (name == "RDPStaticAfter")
        *r = {"string", p->RDPStaticAfter};
    else if (name == "LongRecordOption")
        *r = {"choice,AutoIncrease,Notify", p->LongRecordOption};
    else if (name == "MaxRecordOption")
        *r = {"choice,Fold,Notify", p->MaxRecordOption};
    else if (name == "TrailingBlanksOption")
        *r = {"choice,StripBlanksOnWrite,PadBlanksOnWrite,LeaveBlanksAsIs",
              p->TrailingBlanksOption};
    else if (name == "NewFileRecordTerminator")
        *r = {"choice,CR+LF,LF,CR", p->NewFileRecordTerminator};
    else if (name == "Bounds")
        *r = {"output", Decimal(p->BoundsLeft) + "," + Decimal(p->BoundsRight)};
    else if (name == "CharsetFile")
        *r = {"choice,ASCII-ISO8859,ASCII-IBMPC,EBCDIC", CharsetName(p->CharsetFile)};
    else if (name == "CharsetDisplay")
        *r = {"choice,ASCII-ISO8859,ASCII-IBMPC",
              p->CharsetDisplay == FP_CHARSET_IBMPC ? "ASCII-IBMPC" : "ASCII-ISO8859"};
    else if (name == "Caps")
        *r = {"choice,AUTO,ON,OFF", kCaps[std::clamp(p->CapsMode, 0, 2)]};
    else if (name == "ColorType")
        *r = {"string", p->Color};
    else if (name == "LanguageTemplate")
        *r = {"string", p->Template};
    else if (name == "Imacro")
        *r = {"string", p->Imacro};
    else if (name == "Xmacro")
        *r = {"string", p->Xmacro};
    else if (name == "NumberType")
        *r = {"choice,COBOL,STANDARD,COB+STD,OTHER,NONE",
              kNumberTypes[std::clamp(p->NumberType, 0, 4)]};
    else if (name == "NumberAuto")
        *r = {"choice,FULL,INCR,NONE", kNumberAutos[std::clamp(p->NumberAuto, 0, 2)]};
    else if (name == "NumberStart")
        *r = {"number,0,1000", Decimal(p->NumberStart)};
    else if (name == "NumberIncrement")
        *r = {"number,0,10000", Decimal(p->NumberIncrement)};
    else if (name == "NumberStepdownIncrement")
        *r = {"number,0,1000", Decimal(p->NumberStepdownIncrement)};
    else if (name == "NumberColumnStart")
        *r = {cols, Decimal(p->NumberColStart)};
    else if (name == "NumberColumnEnd")
        *r = {cols, Decimal(p->NumberColEnd)};
    else if (name == "PromptAfterKeystrokes")
        *r = {"number,0,999999", Decimal(p->PromptKeystrokeLimit)};
    else if (name == "TabsExpandOnRead")
        *r = {"number,0,8", Decimal(p->TabsIn)};
    else if (name == "TabsInsertOnWrite")
        *r = {"number,0,8", Decimal(p->TabsOut)};
    else if (name == "TabKeyStopsAt")
        *r = {"string", TabsText(p)};
    else if (name == "Backup")
        *r = {"BOOL", Bool(p->BOOLbackup)};
    else if (name == "Lock")
        *r = {"BOOL", Bool(p->BOOLlock)};
    else if (name == "EndOfFileCharRead")
        *r = {"BOOL", Bool(p->BOOLeofread)};
    else if (name == "EndOfFileCharWrite")
        *r = {"BOOL", Bool(p->BOOLeofwrite)};
    else if (name == "ReadEORStrict")
        *r = {"BOOL", Bool(p->BOOLreadeorstrict)};
    else if (name == "NewFileUTF16")
        *r = {"BOOL", Bool(p->BOOLnewfileUTF16)};
    else
        return false;
    return true;
}

// The rows are added to the sheet in this order. Fixed records use the name RecordLength where the
// other two lists use MaxRecordLength, and FileProfileFieldStore treats the two differently. Each
// name here needs a branch in RowOf, and an editable one needs a branch in FileProfileFieldStore
// too.
constexpr const char* kRowsF[] = {"FileType",
                                  "RecordFormat",
                                  "RecordLength",
                                  "Bounds",
                                  "CharsetFile",
                                  "CharsetDisplay",
                                  "Caps",
                                  "ColorType",
                                  "LanguageTemplate",
                                  "Imacro",
                                  "Xmacro",
                                  "NumberType",
                                  "NumberAuto",
                                  "NumberStart",
                                  "NumberIncrement",
                                  "NumberStepdownIncrement",
                                  "NumberColumnStart",
                                  "NumberColumnEnd",
                                  "PromptAfterKeystrokes",
                                  "TabKeyStopsAt",
                                  "Backup",
                                  "Lock"};
// The RDP rows appear in this list alone, and the rows about terminators, trailing blanks and long
// records are left out.
constexpr const char* kRowsR[] = {"FileType",
                                  "RecordFormat",
                                  "MaxRecordLength",
                                  "RDPAddToReclen",
                                  "RDPReclenByteOrder",
                                  "RDPStaticBefore",
                                  "RDPStaticAfter",
                                  "Bounds",
                                  "CharsetFile",
                                  "CharsetDisplay",
                                  "Caps",
                                  "ColorType",
                                  "LanguageTemplate",
                                  "Imacro",
                                  "Xmacro",
                                  "NumberType",
                                  "NumberAuto",
                                  "NumberStart",
                                  "NumberIncrement",
                                  "NumberStepdownIncrement",
                                  "NumberColumnStart",
                                  "NumberColumnEnd",
                                  "PromptAfterKeystrokes",
                                  "TabKeyStopsAt",
                                  "Backup",
                                  "Lock"};
// This is the one list with TabsExpandOnRead and TabsInsertOnWrite, which is why
// FileProfileNewApply zeroes both fields for F and R profiles.
constexpr const char* kRowsV[] = {"FileType",
                                  "RecordFormat",
                                  "MaxRecordLength",
                                  "LongRecordOption",
                                  "MaxRecordOption",
                                  "TrailingBlanksOption",
                                  "NewFileRecordTerminator",
                                  "Bounds",
                                  "CharsetFile",
                                  "CharsetDisplay",
                                  "Caps",
                                  "ColorType",
                                  "LanguageTemplate",
                                  "Imacro",
                                  "Xmacro",
                                  "NumberType",
                                  "NumberAuto",
                                  "NumberStart",
                                  "NumberIncrement",
                                  "NumberStepdownIncrement",
                                  "NumberColumnStart",
                                  "NumberColumnEnd",
                                  "PromptAfterKeystrokes",
                                  "TabsExpandOnRead",
                                  "TabsInsertOnWrite",
                                  "TabKeyStopsAt",
                                  "Backup",
                                  "Lock",
                                  "EndOfFileCharRead",
                                  "EndOfFileCharWrite",
                                  "ReadEORStrict",
                                  "NewFileUTF16"};

// Searching backwards from position 0 can match at the very start alone, so this is a prefix test.
// A new row whose name starts with "Number" would bring on the numbering check, which also resets
// the bounds.
bool NumberingRow(std::string_view name) {
    return name.rfind("Number", 0) == 0;
}

// A whole decimal number, capped far above every limit so that it never overflows.
long Number(std::string_view text) {
    // Leading blanks are skipped and reading stops at the first character that is no digit: " 80x"
    // gives 80, while "-5" and an empty text give 0. With the cap at 100000000, the next step
    // reaches 1000000009 at most, which still fits a 32-bit long.
    long n = 0;
    size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos) return 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        n = std::min(n * 10 + (text[i] - '0'), 100000000L);
    return n;
}

// A text field: refused (with its message) when longer than the field holds.
bool Fits(Session* s, std::string_view name, std::string_view value, size_t width) {
    // A value of exactly the width passes. The name is a view without a terminating zero, so the
    // message prints it by its length.
    if (value.size() <= width) return true;
    ShowMsg(s, "DLGFILEPROF120", "'%.*s' value is longer than %zu characters.",
            static_cast<int>(name.size()), name.data(), width);
    return false;
}

// TabKeyStopsAt: numbers separated by commas then blanks, up to the first other character.
int StoreTabs(Session* s, FileProfile* p, std::string_view v) {
    // The stops are gathered aside first, so that a list that is too long leaves the profile's own
    // stops alone. "9,17, 25" gives three stops and "9 17" gives two, but "9 ,17" ends after 9,
    // because a comma behind a blank is no separator. A text that starts with anything but a digit
    // gives no stops and clears the list.
    std::vector<int32_t> stops;
    size_t i = 0;
    while (i < v.size() && std::isdigit(static_cast<unsigned char>(v[i]))) {
        long n = 0;
        for (; i < v.size() && std::isdigit(static_cast<unsigned char>(v[i])); ++i)
            n = std::min(n * 10 + (v[i] - '0'), 100000000L);
        stops.push_back(static_cast<int32_t>(n));
        while (i < v.size() && v[i] == ',') ++i;
        while (i < v.size() && v[i] == ' ') ++i;
    }
    // This has to come before the copy below, which writes as many stops as were read. Order and
    // size of the stops are left to FileProfileCrossCheck, which knows the record length.
    if (stops.size() > kTabStopsMax) {
        ShowMsg(s, "DLGFILEPROF125", "'TabKeyStopsAt' holds more than %zu stops.", kTabStopsMax);
        return -1;
    }
    // Clearing first gives a shorter list its ending zero; otherwise old stops would follow the
    // new ones.
    p->Tabs.fill(0);
    std::copy(stops.begin(), stops.end(), p->Tabs.begin());
    return 0;
}

void StoreColor(Session* s, FileProfile* p, const std::string& value) {
    if (p->Color.empty()) {
        p->Color = value;
        return;
    }
    // The same name keeps the loaded definition, so FileProfileFieldSet sees equal pointers and
    // frees nothing.
    if (value == p->Color) return;
    p->Color = value;
    // The old definition is not freed here: the caller owns it until the row is kept.
    p->ClrDef = nullptr;
    // An empty name leaves the profile without a definition.
    if (!value.empty()) {
        p->ClrDef = ClrDefRead(s, value);
        p->ClrDefFree = ClrDefFree;
    }
}

// Sets the columns that belong to a numbering type. Offset is the last column of a number field
// that starts in column 1, and 0 when the numbers stand elsewhere. The bounds are not touched
// here: they follow from these columns in FileProfileNumberingCheck, which has to run afterwards.
void StoreNumberType(FileProfile* p, int type) {
    p->NumberType = type;
    switch (type) {
        case FP_NUMBER_NONE:
            p->NumberColStart = p->NumberColEnd = p->Offset = 0;
            break;
        case FP_NUMBER_COBOL:
            // Numbers in columns 1 to 6 push the data six columns to the right, hence the Offset
            // of 6.
            p->NumberColStart = 1, p->NumberColEnd = 6, p->Offset = 6;
            break;
        case FP_NUMBER_STANDARD:
            // This type fixes the record length at 80 as well, so the numbers in 73 to 80 fill the
            // last eight columns and the check can tell that they close the record.
            p->NumberColStart = 73, p->NumberColEnd = 80, p->MaxRecLen = 80, p->Offset = 0;
            break;
        case FP_NUMBER_COBSTD:
            // The columns kept are those of the front number field. The one at the end of the 80
            // columns shows up later as the right bound of 72.
            p->NumberColStart = 1, p->NumberColEnd = 6, p->MaxRecLen = 80, p->Offset = 6;
            break;
        // OTHER keeps the columns as they are, for the user to set through their own rows.
        default:
            break;
    }
}

}  // namespace

bool ObjectFolderLookup(const std::vector<std::string>* listing,
                        const std::vector<std::string>* other, std::string_view entry) {
    // The first argument serves to recognise the same listing by its address, so a folder never
    // hides its own names. A null second listing hides nothing.
    if (!other || other == listing) return false;
    // Both sides are upper-cased, so "Cob.fp" in one folder hides "COB.FP" in another.
    const std::string upper = AsciiUpper(entry);
    return std::any_of(other->begin(), other->end(),
                       [&](const std::string& name) { return AsciiUpper(name) == upper; });
}

// Makes one block of names for each folder that can be listed, in path order, leaving out the
// names an earlier folder already has. A folder whose names are all hidden still gets its block,
// with no rows.
std::vector<FileProfileFolder> ObjectFolderRows(Session* s, std::string_view listVar,
                                                std::string_view ext) {
    std::vector<FileProfileFolder> out;
    std::vector<std::vector<std::string>> kept;  // the first listings, for the hiding rule
    kept.reserve(kListingsKept);
    for (const PObjFolderFiles& walked : PObjFolderWalk(s, listVar, ext, 0)) {
        if (!walked.listed) continue;  // a folder that cannot be listed gives no rows and no marker
        const std::vector<std::string>& names = walked.files;
        FileProfileFolder f;
        f.folder = PathAddSlash(walked.folder);
        // The hiding test compares whole file names, extension included, while the row shown is
        // cut at the first dot and upper-cased: "c.old.fp" shows as "C".
        for (const std::string& name : names) {
            bool hidden = false;
            for (const std::vector<std::string>& earlier : kept)
                hidden = hidden || ObjectFolderLookup(&names, &earlier, name);
            if (!hidden) f.rows.push_back(AsciiUpper(name.substr(0, name.find('.'))));
        }
        // The whole listing is kept, hidden names included. From the fifth listed folder on, names
        // are still tested against the first four, but they no longer hide anything in later
        // folders.
        if (kept.size() < kListingsKept) kept.push_back(names);
        out.push_back(std::move(f));
    }
    return out;
}

std::vector<FileProfileFolder> FileProfileListRows(Session* s) {
    return ObjectFolderRows(s, kListVar, ".fp");
}

// The pointer is borrowed from the session and is null when no profile is being edited. It stops
// being valid after FileProfileEditForget or the next FileProfileEditRun, unless something else
// shares the profile.
FileProfile* FileProfileEditing(Session* s) {
    return s->profileEditing.get();
}

void FileProfileEditForget(Session* s) {
    s->profileEditing.reset();
    s->profileNumberingChanged = false;
}

// Replaces the profile being edited, if there is one, and opens the dialog for its record format.
// A name that is not plain is ignored without a message, and the profile already being edited
// stays.
void FileProfileEditRun(Session* s, std::string_view name) {
    if (!FileProfileNameIsPlain(name)) return;
    // The deleter goes along with the pointer, so that the profile is released through
    // FileProfileFree instead of a plain delete.
    s->profileEditing.reset(FileProfileRead(s, name), FileProfileFree);
    s->profileNumberingChanged = false;
    const char recfm = s->profileEditing->Recfm;
    std::string command = "DIALOG FPRECFM";
    // The letter becomes part of the dialog's name, as in "DIALOG FPRECFMF". Any other letter
    // leaves the plain name.
    if (recfm == 'F' || recfm == 'R' || recfm == 'V') command += recfm;
    PrimaryCommandRun(s, command);
}

// Creates a profile from the two FPNew variables and goes straight on to editing it. A type that
// is refused brings its message and the same dialog again.
int FileProfileNewApply(Session* s) {
    const std::string type = VarGet(s, "FPNew.Type");
    const char* id = nullptr;
    if (type.empty()) {
        id = "DLGFILEPROF40";
        ShowMsgText(s, id, "Specify file type for new file profile.");
    } else if (!std::all_of(type.begin(), type.end(),
                            [](char c) { return std::isalnum(static_cast<unsigned char>(c)); })) {
        id = "DLGFILEPROF28";
        ShowMsgText(s, id,
                    "'Type' field has illegal character(s).\nCharacters in 'Type' field must be "
                    "alphanumeric only:\n\n    A to Z\n    0 to 9");
    } else if (AsciiUpper(type) == "PRN") {
        id = "DLGFILEPROF30";
        ShowMsgText(s, id,
                    "Not allowed to create profile PRN.\n\nClick on menu OPTIONS, item ALIAS "
                    "PROFILES, alias to any other name.");
    }
    // The id doubles as the sign that a message was shown. The old frame is dropped before the
    // dialog is run again.
    if (id) {
        DisplayFrameDrop(s);
        PrimaryCommandRun(s, "DIALOG FPNEW");
        return -1;
    }
    const std::string name = AsciiUpper(type);
    // The profile is held with its own deleter, so that it is released on every way out of this
    // function.
    std::unique_ptr<FileProfile, void (*)(FileProfile*)> p(FileProfileRead(s, name),
                                                           FileProfileFree);
    // The name is set again so that the profile is written under the typed type, whatever name the
    // read left in it.
    p->ProfileName = name;
    const std::string recfm = VarGet(s, "FPNew.Recfm");
    // The first letter decides, in either case: "Fixed" and "f" both give F. With anything but F
    // or R, an empty text included, the profile keeps the format and lengths it was read with.
    const char letter = recfm.empty() ? 0 : static_cast<char>(std::toupper(recfm[0]));
    if (letter == 'F' || letter == 'R') {
        p->Recfm = letter;
        p->MaxRecLen = letter == 'F' ? 80 : 4096;
        if (letter == 'R') {
            // The right bound equals the record length set above, so the whole record is editable
            // from the start.
            p->BoundsLeft = 1, p->BoundsRight = 4096;
            p->RDPAddToReclen = 0;
            p->RDPReclenByteOrder = "Intel";
            p->RDPStaticBefore = p->RDPStaticAfter = "NONE";
        }
        // F and R sheets have no rows for tab expansion, so values left from the read could not be
        // changed there.
        p->TabsIn = p->TabsOut = 0;
        p->Tabs.fill(0);
    }
    const int rc = FileProfileWrite(s, p.get(), false);
    // FileProfileEditRun reads the profile afresh by name, so this copy is finished with. The
    // write has to come first, or the editor would load the state before these changes.
    p.reset();
    DisplayFrameDrop(s);
    if (rc != 0) return -1;
    FileProfileEditRun(s, name);
    return 0;
}

// The record format is a separate argument and is not checked against the profile's own; anything
// but F and R gets the V rows. The first row that can't be added ends the filling with -1, and the
// rows added before it stay in the sheet.
int FileProfileSheetFill(Session* s, PropSheet* sheet, const FileProfile* p, char recfm) {
    // The three tables differ in length and so in type, which is why the lambda takes them as a
    // generic reference.
    auto fill = [&](const auto& rows) {
        for (const char* name : rows) {
            Row r;
            // The result can be ignored because every name in the three tables has its branch in
            // RowOf. A name without one would be added with an empty type and value.
            RowOf(p, name, &r);
            if (PropertyAdd(s, sheet, name, r.type, r.value) != 0) return -1;
        }
        return 0;
    };
    if (recfm == 'F') return fill(kRowsF);
    if (recfm == 'R') return fill(kRowsR);
    return fill(kRowsV);
}

// Pairs are checked before digits, so one message at most appears: "0D0A" passes, "0D0" fails on
// the pairs, "0G" on the digits, and "0G1" again on the pairs. An empty text passes both tests
// without a message.
bool FileProfileHexCheck(Session* s, std::string_view text) {
    // The messages print the text as a C string, and a view need not end in a zero.
    const std::string shown(text);
    if (text.size() % 2 != 0) {
        ShowMsg(s, Id(s, "DLGFILEPROF82", "DLGFILEPROF77"),
                "Hex string '%s' has a syntax error.\n\nError:  hex digits must be specified in "
                "pairs.",
                shown.c_str());
        return false;
    }
    if (!std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
        ShowMsg(s, Id(s, "DLGFILEPROF83", "DLGFILEPROF78"),
                "Hex string '%s' has a syntax error.\n\nError:  hex digits must be in set 0..9, "
                "A..F",
                shown.c_str());
        return false;
    }
    return true;
}

// Puts one "name=value" into the profile without looking at how it fits the other fields; that is
// left to FileProfileCrossCheck. The result is -1 for a text without "=", an unknown name, a text
// too long for its field or too many tab stops. An unknown choice word keeps the old value and
// still returns 0. The output rows, such as Bounds, have no branch and are refused.
int FileProfileFieldStore(Session* s, FileProfile* p, std::string_view row) {
    const size_t eq = row.find('=');
    if (eq == std::string_view::npos) return -1;
    const std::string_view name = row.substr(0, eq);
    const std::string value(row.substr(eq + 1));
    // Worked out for each row, but read by the number rows alone; for a text row it is simply
    // unused.
    const int32_t n = static_cast<int32_t>(Number(value));
    // For text fields kept in the case they were typed in. A value that is too long leaves the
    // field as it was.
    auto text = [&](std::string* field, size_t width) {
        if (!Fits(s, name, value, width)) return -1;
        *field = value;
        return 0;
    };
    // A word outside the list changes nothing, so a field can't take a value the sheet does not
    // offer.
    auto choice = [&](std::string* field, std::initializer_list<const char*> words) {
        for (const char* w : words)
            if (value == w) *field = value;
        return 0;
    };
    if (name == "RecordLength") {
        // The bounds stay as they are here. If the length drops from 80 to 60,
        // FileProfileCrossCheck pulls a right bound of 80 in to 60.
        p->MaxRecLen = n;
    } else if (name == "MaxRecordLength") {
        // A right bound that stood at the end of the record moves with it: length and bound 255
        // become 500 together, while a bound of 72 stays. The test needs the old length, so it has
        // to come before the next line.
        if (p->BoundsRight == p->MaxRecLen) p->BoundsRight = n;
        p->MaxRecLen = n;
    } else if (name == "RDPAddToReclen") {
        p->RDPAddToReclen = n;
    } else if (name == "RDPReclenByteOrder") {
        return choice(&p->RDPReclenByteOrder, {"Intel", "IBM"});
    } else if (name == "RDPStaticBefore" || name == "RDPStaticAfter") {
        std::string* field = name == "RDPStaticBefore" ? &p->RDPStaticBefore : &p->RDPStaticAfter;
        // An empty field is stored as the word NONE, which stands for no static bytes.
        if (value.empty()) {
            *field = "NONE";
            return 0;
        }
        // Hex digits come in pairs, so the longest string that passes within 15 characters has 14
        // digits, or seven bytes.
        if (!Fits(s, name, value, 15)) return -1;
        // NONE is tested first, since it would fail as hex. After a bad hex string the user has
        // had the message, the field keeps its old value and the row goes on as stored.
        if (AsciiUpper(value) == "NONE" || FileProfileHexCheck(s, value)) *field = value;
    } else if (name == "LongRecordOption") {
        return choice(&p->LongRecordOption, {"AutoIncrease", "Notify"});
    } else if (name == "MaxRecordOption") {
        return choice(&p->MaxRecordOption, {"Fold", "Notify"});
    } else if (name == "TrailingBlanksOption") {
        return choice(&p->TrailingBlanksOption,
                      {"StripBlanksOnWrite", "PadBlanksOnWrite", "LeaveBlanksAsIs"});
    } else if (name == "NewFileRecordTerminator") {
        return choice(&p->NewFileRecordTerminator, {"CR+LF", "LF", "CR"});
    } else if (name == "CharsetFile") {
        if (value == "ASCII-ISO8859") p->CharsetFile = FP_CHARSET_ISO8859;
        if (value == "ASCII-IBMPC") p->CharsetFile = FP_CHARSET_IBMPC;
        // EBCDIC carries two other fields with it. Choosing an ASCII set later does not put them
        // back.
        if (value == "EBCDIC") {
            p->CharsetFile = FP_CHARSET_EBCDIC;
            p->BOOLreadeorstrict = 1;
            p->NewFileRecordTerminator = "LF";
        }
    } else if (name == "CharsetDisplay") {
        // EBCDIC is no display choice, so that word leaves the field alone.
        if (value == "ASCII-ISO8859") p->CharsetDisplay = FP_CHARSET_ISO8859;
        if (value == "ASCII-IBMPC") p->CharsetDisplay = FP_CHARSET_IBMPC;
    } else if (name == "Caps") {
        if (int i = IndexOf(kCaps, value); i >= 0) p->CapsMode = i;
    } else if (name == "ColorType") {
        // The length is checked before the definition is looked up, so a refused name reads
        // nothing.
        if (!Fits(s, name, value, 7)) return -1;
        StoreColor(s, p, AsciiUpper(value));
    } else if (name == "LanguageTemplate") {
        if (!Fits(s, name, value, 7)) return -1;
        p->Template = AsciiUpper(value);
    } else if (name == "Imacro") {
        return text(&p->Imacro, 15);
    } else if (name == "Xmacro") {
        return text(&p->Xmacro, 15);
    } else if (name == "NumberType") {
        // This may change the columns, Offset and the record length as well as the type. The
        // bounds follow in the numbering check that a "Number" row brings on.
        if (int i = IndexOf(kNumberTypes, value); i >= 0) StoreNumberType(p, i);
    } else if (name == "NumberAuto") {
        if (int i = IndexOf(kNumberAutos, value); i >= 0) p->NumberAuto = i;
    } else if (name == "NumberStart") {
        p->NumberStart = n;
    } else if (name == "NumberIncrement") {
        p->NumberIncrement = n;
    } else if (name == "NumberStepdownIncrement") {
        p->NumberStepdownIncrement = n;
    } else if (name == "NumberColumnStart") {
        p->NumberColStart = n;
    } else if (name == "NumberColumnEnd") {
        p->NumberColEnd = n;
    } else if (name == "PromptAfterKeystrokes") {
        p->PromptKeystrokeLimit = n;
    } else if (name == "TabsExpandOnRead") {
        p->TabsIn = n;
    } else if (name == "TabsInsertOnWrite") {
        p->TabsOut = n;
    } else if (name == "TabKeyStopsAt") {
        return StoreTabs(s, p, value);
    } else if (name == "Backup") {
        // The exact word "TRUE" sets a flag and anything else clears it, for this and the flags
        // below.
        p->BOOLbackup = value == "TRUE";
    } else if (name == "Lock") {
        p->BOOLlock = value == "TRUE";
    } else if (name == "EndOfFileCharRead") {
        p->BOOLeofread = value == "TRUE";
    } else if (name == "EndOfFileCharWrite") {
        p->BOOLeofwrite = value == "TRUE";
    } else if (name == "ReadEORStrict") {
        p->BOOLreadeorstrict = value == "TRUE";
    } else if (name == "NewFileUTF16") {
        p->BOOLnewfileUTF16 = value == "TRUE";
    } else {
        return -1;
    }
    return 0;
}

// Completes the numbering fields, checks them and derives the bounds from them. It returns 0 when
// they hold and 1 after showing a message. It overwrites the bounds, so it should run for
// numbering changes alone.
int FileProfileNumberingCheck(Session* s, FileProfile* p) {
    // Without numbering the whole record is data, so the bounds span it from column 1 to its
    // length.
    if (p->NumberType == FP_NUMBER_NONE) {
        p->NumberAuto = p->NumberStart = p->NumberIncrement = 0;
        p->NumberColStart = p->NumberColEnd = p->Offset = 0;
        p->BoundsLeft = 1;
        p->BoundsRight = p->MaxRecLen;
        return 0;
    }
    // The increment is filled in first because the start borrows it: 0 and 0 become 100 and 100,
    // while an increment of 10 with a start of 0 gives a start of 10.
    if (p->NumberIncrement == 0) p->NumberIncrement = 100;
    if (p->NumberStart == 0) p->NumberStart = p->NumberIncrement;
    // Columns 1 to 6 give an Offset of 6, columns 73 to 80 give 0. It is worked out again here
    // because the column rows change the columns without it.
    p->Offset = p->NumberColStart == 1 ? p->NumberColEnd : 0;
    const bool t = SessionIsTolmar(s);
    // Both end columns count, so 73 to 80 is 8 wide, the widest that passes.
    const int width = p->NumberColEnd - p->NumberColStart + 1;
    struct Check {
        bool failed;
        const char *lumira, *tolmar, *text;
    };
    // All conditions are worked out as the table is built, and the loop below reports the first
    // that failed, so the order decides which message is seen. The same id can mean different
    // things in the two editions: DLGFILEPROF85 is about the start in one and the increment in the
    // other, so the ids of a row belong together.
    const Check checks[] = {
        {p->NumberStart < 1, "DLGFILEPROF85", "DLGFILEPROF80",
         "Line number start must be 1 or greater."},
        {p->NumberIncrement < 1 || p->NumberIncrement > 10000, "DLGFILEPROF90", "DLGFILEPROF85",
         "Line number increment must be between 1 and 10000."},
        {p->NumberColStart < 1, "DLGFILEPROF95", "DLGFILEPROF90",
         "Line number column start must be 1 or greater."},
        {p->NumberColEnd < 4, "DLGFILEPROF100", "DLGFILEPROF95",
         "Line number column end must be 4 or greater."},
        {p->NumberColStart >= p->MaxRecLen, "DLGFILEPROF105", "DLGFILEPROF100",
         "Line number column start equal or greater than max record length."},
        {p->NumberColEnd > p->MaxRecLen, "DLGFILEPROF110", "DLGFILEPROF105",
         "Line number column end equal or greater than max record length."},
        {width < 4 || width > 8, "DLGFILEPROF115", "DLGFILEPROF110",
         "Line number field width must be between 4 and 8."},
    };
    for (const Check& c : checks) {
        if (!c.failed) continue;
        ShowMsgText(s, t ? c.tolmar : c.lumira, c.text);
        // This switches numbering off in the profile passed in. FileProfileFieldSet passes its
        // copy and throws it away on failure, so the profile being edited keeps its type.
        p->NumberType = FP_NUMBER_NONE;
        return 1;
    }
    if (p->NumberType == FP_NUMBER_COBSTD) {
        // The data lies between the two number fields, after column 6 and before column 73.
        p->BoundsLeft = 7, p->BoundsRight = 72;
    } else if (p->NumberColStart != 1 && p->NumberColEnd == p->MaxRecLen) {
        // The numbers close the record, so the data ends just before them: columns 73 to 80 of 80
        // give bounds 1 to 72.
        p->BoundsLeft = 1, p->BoundsRight = p->NumberColStart - 1;
    } else {
        // Otherwise the data starts behind the numbers: columns 1 to 6 of 80 give bounds 7 to 80.
        p->BoundsLeft = p->NumberColEnd + 1, p->BoundsRight = p->MaxRecLen;
    }
    return 0;
}

// Brings the fields into agreement after one was changed. The padding, numbering and tab checks
// refuse the row by returning false; the bounds, end-of-file and stepdown steps correct the
// profile and let it pass. The profile may be altered even when the result is false, so the caller
// needs to pass a copy.
bool FileProfileCrossCheck(Session* s, FileProfile* p, bool numberingChanged) {
    bool error = false;
    // The first letter is enough, as one choice word starts with P. A length of 1000 still passes,
    // and 1001 is refused, whether the option or the length was the row that changed.
    if (!p->TrailingBlanksOption.empty() && p->TrailingBlanksOption[0] == 'P' &&
        p->MaxRecLen > 1000) {
        p->TrailingBlanksOption = "StripBlanksOnWrite";
        ShowMsgText(s, "DLGFILEPROF55",
                    "Field 'TrailingBlanksOption' value 'PadBlanksOnWrite' not valid when record "
                    "length exceeds 1000.");
        error = true;
    }
    // The check resets the bounds from the number columns, so it is skipped for rows that have
    // nothing to do with numbering.
    if (numberingChanged && FileProfileNumberingCheck(s, p) != 0) error = true;
    // The tabs are looked at only when nothing failed before, so that one change does not bring a
    // second error message on top of the first.
    if (!error && p->Tabs[0] != 0) {
        for (size_t i = 0; i < kTabStopsMax && p->Tabs[i] != 0; ++i) {
            // A stop on the last column is allowed.
            if (p->Tabs[i] > p->MaxRecLen) {
                ShowMsgText(s, "DLGFILEPROF60", "'TabKeyStopsAt' exceeds max reclen.");
                error = true;
                break;
            }
            // The stops have to rise strictly: 9,17,17 is refused as well as 17,9. The first stop
            // has none before it to compare with.
            if (i > 0 && p->Tabs[i] <= p->Tabs[i - 1]) {
                ShowMsgText(s, "DLGFILEPROF65", "'TabKeyStopsAt' not in ascending order.");
                error = true;
                break;
            }
        }
    }
    // The bounds are settled left side first, because the right side is measured against it. With
    // a length of 80 and an Offset of 6, bounds 1 and 0 become 7 and 80; with no Offset, 90 and
    // 100 become 80 and 80. As the left bound no longer exceeds the length, the last step can't
    // push the right bound below it.
    const int32_t len = p->MaxRecLen;
    if (p->BoundsLeft == 0) p->BoundsLeft = 1;
    if (p->BoundsLeft <= p->Offset) p->BoundsLeft = p->Offset + 1;
    if (p->BoundsLeft > len) p->BoundsLeft = len;
    if (p->BoundsRight == 0) p->BoundsRight = len;
    if (p->BoundsRight < p->BoundsLeft) p->BoundsRight = p->BoundsLeft;
    if (p->BoundsRight > len) p->BoundsRight = len;
    // Writing the character without reading it is corrected, not refused. Turning
    // EndOfFileCharRead off while the write flag is on therefore turns it straight back on, with
    // the message.
    if (p->BOOLeofwrite && !p->BOOLeofread) {
        p->BOOLeofread = 1;
        ShowMsgText(s, "DLGFILEPROF70",
                    "EOFCharWrite is TRUE, EOFCharRead automatically set to TRUE.");
    }
    // A stepdown equal to the increment is already too large: 100 and 100 gives 0, while 99 stays.
    // With no increment there is nothing to compare.
    if (p->NumberIncrement > 0 && p->NumberStepdownIncrement >= p->NumberIncrement) {
        p->NumberStepdownIncrement = 0;
        ShowMsgText(s, "DLGFILEPROF75",
                    "NumberStepdownIncrement must be less than NumberIncrement, set to 0 (AUTO).");
    }
    return !error;
}

// Returns 0 when the row was stored and written, and -1 when no profile is being edited, the
// profile is in use, or a step refused the row. The session's profile changes in the first case
// alone.
int FileProfileFieldSet(Session* s, std::string_view row) {
    FileProfile* p = FileProfileEditing(s);
    if (!p) return -1;
    // Tested for each row and not just when the dialog opens, since a task may start using the
    // profile while it is being edited.
    if (TaskProfileInUse(s, p->ProfileName)) {
        ShowMsgText(s, "DLGFILEPROF45", "Can not modify File Profile while it is in use.");
        return -1;
    }
    // The row works on a copy, so that a refused row leaves the profile as it was.
    FileProfile copy = *p;
    bool kept = false;
    // A flag already set counts as well as the row's own name. A text without "=" is taken as a
    // whole name here, and FileProfileFieldStore then refuses it.
    const bool numbering = s->profileNumberingChanged || NumberingRow(row.substr(0, row.find('=')));
    // The order matters: each step runs only if the one before succeeded, so a row that can't be
    // stored or fails the cross check never reaches the profile file.
    if (FileProfileFieldStore(s, &copy, row) == 0 && FileProfileCrossCheck(s, &copy, numbering) &&
        FileProfileWrite(s, &copy, false) == 0) {
        kept = true;
    }
    // The copy starts with the same definition pointer as the profile, so a difference means that
    // StoreColor replaced it. This has to be settled before the profile is overwritten below,
    // while both pointers are still at hand: a kept row drops the old definition, a refused row
    // the new one.
    if (copy.ClrDef != p->ClrDef) {
        // The row read a new colorization: the profile keeps one of the two definitions.
        ColorizationDef* dropped = kept ? p->ClrDef : copy.ClrDef;
        // Either side may have no definition, for instance after the color type was emptied and
        // the row was refused.
        if (dropped) ClrDefFree(dropped);
    }
    if (kept) {
        *p = copy;
        s->profileNumberingChanged = false;  // the numbering written is the numbering checked
    }
    return kept ? 0 : -1;
}
