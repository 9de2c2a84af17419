/*
 * Runs the file compare dialog: its fields are loaded from the ZCOMP options, edited, stored back,
 * checked and handed to FileCompare. The checks and the compare read the options and not the
 * fields, so CompareFieldsStore has to come before CompareChecksAndRun. CompareApply drives this
 * path, or opens a file chooser when one of the two browse buttons was pushed. Afterwards
 * CompareResultShow closes the dialog in QUICK mode and opens the report file in the other modes.
 */
#include "core/dialogs/compare.h"

#include <algorithm>
#include <climits>

#include "core/files/filebytes.h"
#include "core/files/filecompare.h"
#include "core/files/fileopen.h"
#include "core/session/dialogs.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/var.h"
#include "platform/os/files.h"

namespace {

constexpr const char* kDialog = "COMPARE";

// The eleven fields and their options, in the dialog's order.
constexpr const char* kFields[][2] = {
    {"Compare.SpecOld", "ZCOMP.SPEC.OLD"},
    {"Compare.SpecNew", "ZCOMP.SPEC.NEW"},
    {"Compare.MaxReclen", "ZCOMP.MAXRECLEN"},
    {"Compare.ColStart", "ZCOMP.COL.START"},
    {"Compare.ColEnd", "ZCOMP.COL.END"},
    {"Compare.Mode", "ZCOMP.MODE"},
    {"Compare.Terminators", "ZCOMP.TERMINATORS"},
    {"Compare.EBCDIC", "ZCOMP.EBCDIC"},
    {"Compare.IgnoreWhitespace", "ZCOMP.IGNORE.WHITESPACE"},
    {"Compare.IgnoreEmptyLines", "ZCOMP.IGNORE.EMPTYLINES"},
    {"Compare.IgnoreCase", "ZCOMP.IGNORE.CASE"},
};

// A column as typed: its leading number (a sign allowed), 0 without one.
long long ColumnOf(std::string_view text) {
    // " 12ab" gives 12 and "-3" gives -3. Text without a leading number gives 0, which the check
    // of the 'From' column then refuses.
    size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos) return 0;
    const bool negative = text[i] == '-';
    if (text[i] == '-' || text[i] == '+') ++i;
    long long n = 0;
    // Capped at INT_MAX after each digit, so a long row of digits cannot overflow and the result
    // fits the int that FileCompare takes.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        n = std::min<long long>(n * 10 + (text[i] - '0'), INT_MAX);
    return negative ? -n : n;
}

// A file the compare can read: a regular file holding at least one byte.
bool FileWithBytes(const std::string& path) {
    OsFileInfo info;
    return OsFileInfoGet(path, true, &info) == 0 && info.type == OS_TYPE_FILE && info.size > 0;
}

void Again(Session* s) {
    DialogShowAgain(s, kDialog);
}

// A chooser for the field's option from the name given, then the dialog again with every field
// reloaded.
void BrowseInto(Session* s, const char* option, const std::string& named) {
    std::string folder, filter, pick;
    BrowseDefaults(s, &folder, &filter, named);
    FileBrowse(s, &pick, folder, filter);
    // The pick goes into the option and not the field, because the dialog reloads its fields from
    // the options.
    VarSet(s, option, pick);
    DialogPostAgain(s, kDialog);
}

}  // namespace

void CompareFieldsLoad(Session* s, std::string_view modeWhenEmpty) {
    for (const auto& f : kFields) VarSet(s, f[0], VarGet(s, f[1]));
    // Only the dialog field gets the default; the option stays empty until the fields are stored.
    if (VarGet(s, "Compare.Mode").empty()) VarSet(s, "Compare.Mode", modeWhenEmpty);
}

void CompareFieldsStore(Session* s) {
    for (const auto& f : kFields) VarSet(s, f[1], VarGet(s, f[0]));
    // Has to follow the copy above, which would otherwise put the typed values back. Only the
    // options are forced to FALSE, and the dialog fields keep what they show.
    if (AsciiUpper(VarGet(s, "ZCOMP.MODE")) == "QUICK")
        for (const char* name :
             {"ZCOMP.IGNORE.WHITESPACE", "ZCOMP.IGNORE.EMPTYLINES", "ZCOMP.IGNORE.CASE"})
            VarSet(s, name, "FALSE");
}

int CompareChecksAndRun(Session* s) {
    // The checks stop at the first failure, so one message appears at a time: the old file, the
    // new file, then the columns.
    const std::string oldFile = VarGet(s, "ZCOMP.SPEC.OLD");
    const std::string newFile = VarGet(s, "ZCOMP.SPEC.NEW");
    if (oldFile.find('/') == std::string::npos) {
        ShowMsg(s, "DLGCMPF10", "old file must be fully qualified name.");
        return -1;
    }
    if (!FileWithBytes(oldFile)) {
        ShowMsg(s, "DLGCMPF5", "old file does not exist or has size 0.");
        return -1;
    }
    if (newFile.find('/') == std::string::npos) {
        ShowMsg(s, "DLGCMPF20", "new file must be fully qualified name.");
        return -1;
    }
    if (!FileWithBytes(newFile)) {
        ShowMsg(s, "DLGCMPF15", "new file does not exist or has size 0.");
        return -1;
    }
    const long long start = ColumnOf(VarGet(s, "ZCOMP.COL.START"));
    const long long end = ColumnOf(VarGet(s, "ZCOMP.COL.END"));
    if (start < 1) {
        ShowMsg(s, "DLGCMPF30", "'From' column must be equal or grater than 1.");
        return -1;
    }
    // As the start is at least 1 by now, this also refuses a zero, negative or missing end column.
    if (end < start) {
        ShowMsg(s, "DLGCMPF25", "'To' column must be equal or grater than 'From' column.");
        return -1;
    }
    // A compare that fails returns 1, which lets a caller tell it from the -1 of a refused entry.
    // CompareApply treats both alike and shows the dialog again.
    return FileCompare(s, oldFile, newFile, static_cast<int>(start), static_cast<int>(end)) == 0
               ? 0
               : 1;
}

void CompareResultShow(Session* s) {
    // No report is looked for in this mode; the dialog just closes.
    if (AsciiUpper(VarGet(s, "ZCOMP.MODE")) == "QUICK") {
        DialogClose(s);
        return;
    }
    const std::string report = FileReportPath(s, "VEKcompare.txt");
    if (!OsIsFile(report)) {
        ShowMsg(s, "DLGCMPF35", "unable to find report file.");
        Again(s);
        return;
    }
    FileOpenInEditor(s, report, 'B');
}

void CompareShow(Session* s) {
    CompareFieldsLoad(s, "");
    DialogShow(s, "compare");
}

void CompareApply(Session* s) {
    const std::string button = VarGet(s, "Compare.BtnPushed");
    // The button is known by its caption, so this text must match the dialog's exactly, blanks
    // included. Any value other than the two captions runs the compare.
    if (button == "Old  ...  Old") {
        BrowseInto(s, "ZCOMP.SPEC.OLD", VarGet(s, "Compare.SpecOld"));
        return;
    }
    if (button == "New  ...  New") {
        std::string named = VarGet(s, "Compare.SpecNew");
        // With no new file named yet, the chooser starts from the folder and file type of the old
        // one.
        if (named.empty()) named = VarGet(s, "Compare.SpecOld");
        BrowseInto(s, "ZCOMP.SPEC.NEW", named);
        return;
    }
    CompareFieldsStore(s);
    if (CompareChecksAndRun(s) != 0) {
        Again(s);
        return;
    }
    CompareResultShow(s);
}

void BrowseDefaults(Session*, std::string* folder, std::string* filter, std::string_view named) {
    *filter = "*.*";
    const size_t slash = named.rfind('/');
    // A name without a '/' gives no folder to start from, so the chooser gets the root and all
    // files.
    if (named.empty() || slash == std::string_view::npos) {
        *folder = "/";
        return;
    }
    // "/home/u/a.txt" gives the folder "/home/u" and the filter "*.txt". In "/my.dir/file" the
    // last dot is before the slash and belongs to the folder, so the filter stays "*.*".
    const size_t dot = named.rfind('.');
    if (dot != std::string_view::npos && dot > slash)
        *filter = "*." + std::string(named.substr(dot + 1));
    // The root keeps its '/'; any other folder loses it.
    *folder = std::string(named.substr(0, slash == 0 ? 1 : slash));
}
