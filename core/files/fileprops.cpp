/*
 * Shows the properties of a file or folder and writes back what can be changed. FileProperties
 * reads the file's status into Property.* variables and runs the dialog, handing it
 * FilePropertiesApply as the callback. The two share no arguments beyond the session: the
 * variables carry the flags, and ZFILEPROPSPEC carries the path, so both must be set before the
 * dialog runs. The apply step reads the status anew and compares the flags with it.
 */
#include "core/files/fileprops.h"

#include <cstdio>
#include <ctime>

#include "core/edit/task.h"
#include "core/files/dirlist.h"
#include "core/files/flist.h"
#include "core/files/flist_report.h"
#include "core/files/verbdialog.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/files.h"

namespace {

// The date part of a date text: what stands before the two blanks that part it from the time.
std::string DatePart(const std::string& text) {
    // Text without two blanks comes back whole. A one-digit EUR day starts with a single blank, so
    // it is not taken for the gap.
    return text.substr(0, text.find("  "));
}

bool HiddenName(const std::string& path) {
    // Trailing slashes go first so that /home/u/.cfg/ is judged by .cfg; the size test keeps the
    // root path / from becoming empty.
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return OsBaseName(p).starts_with('.');
}

}  // namespace

void PropertyDateText(Session* s, int64_t time, std::string* out) {
    const std::string form = VarGet(s, "ZDATEFORMAT");
    std::tm tm{};
    const std::time_t t = static_cast<std::time_t>(time);
    // A time that cannot be converted leaves all fields zero, which print as day 0 of month 1 in
    // 1900.
    if (!localtime_r(&t, &tm)) tm = std::tm{};
    const int year = tm.tm_year + 1900, month = tm.tm_mon + 1, day = tm.tm_mday;
    const int hour = tm.tm_hour, minute = tm.tm_min, second = tm.tm_sec;
    char text[64];
    // Only hours above 12 are reduced: 13:05 prints as 01:05PM and 12:05 as 12:05PM.
    if (form == "USA") {
        // Noon and after are PM; midnight keeps its hour 00.
        std::snprintf(text, sizeof text, "%02d/%02d/%d  %02d:%02d%s ", month, day, year,
                      hour > 12 ? hour - 12 : hour, minute, hour >= 12 ? "PM" : "AM");
    } else if (form == "EUR") {
        std::snprintf(text, sizeof text, "%2d.%02d.%04d  %2d.%02d.%02d", day, month, year, hour,
                      minute, second);
    } else if (form == "ISO" || form == "JIS") {
        std::snprintf(
            text, sizeof text,
            form == "ISO" ? "%04d-%02d-%02d  %02d.%02d.%02d" : "%04d-%02d-%02d  %02d:%02d:%02d",
            year, month, day, hour, minute, second);
    } else if (EditIsTolmar(s)) {
        *out = "xx-xx-xxxx  xx:xx:xx";
        ShowMsg(s, "FILESERV40", "Unknown date form.");
        return;
    } else {
        *out = "\\????  ??:??:??";
        ShowMsg(s, "FILESERV130", "Unknown date form.");
        return;
    }
    *out = text;
}

int FileProperties(Session* s, const std::string& path) {
    // No network drives here: the path is its own mapping.
    if (!OsExists(path)) {
        ShowMsg(s, "FILESERV25", "%s does not exist.", path.c_str());
        return -1;
    }
    OsFileInfo info;
    if (OsFileInfoGet(path, true, &info) != 0) {
        ShowMsg(s, "FILESERV30", "Unable to get status for '%s'.", path.c_str());
        return -1;
    }
    // All four start at FALSE so that no flag stays set from a file shown earlier. Only Hidden and
    // ReadOnly can be raised below, so a TRUE in Archive or System at apply time was set
    // afterwards.
    for (const char* name :
         {"Property.Archive", "Property.Hidden", "Property.ReadOnly", "Property.System"})
        VarSet(s, name, "FALSE");
    const bool dir = info.type == OS_TYPE_DIR;
    VarSet(s, "Property.Type", dir ? "Directory" : "File");
    VarSet(s, "Property.Size", dir ? "0" : FormatCommaNumber(info.size));
    std::string created, modified, accessed;
    PropertyDateText(s, info.created, &created);
    if (dir) {
        // A folder shows its creation time in all three date fields.
        modified = accessed = created;
    } else {
        PropertyDateText(s, info.modified, &modified);
        PropertyDateText(s, info.accessed, &accessed);
    }
    VarSet(s, "Property.DateCreated", created);
    VarSet(s, "Property.DateModified", modified);
    VarSet(s, "Property.DateAccessed", DatePart(accessed));
    if (HiddenName(path)) VarSet(s, "Property.Hidden", "TRUE");
    if (!(info.mode & 0200)) VarSet(s, "Property.ReadOnly", "TRUE");
    VarSet(s, "Property.FileSpec", path);
    // A second copy of the path, because Property.FileSpec can be edited in the dialog; the apply
    // step acts on this one and uses the other only to notice an edit.
    VarSet(s, "ZFILEPROPSPEC", path);
    return FileVerbDialogRun(s, "Property", FilePropertiesApply, true);
}

int FilePropertiesApply(Session* s) {
    const std::string path = VarGet(s, "ZFILEPROPSPEC");
    // An edited name only brings up the message; the attributes are still applied to the original
    // path, and the result is not affected.
    if (VarGet(s, "Property.FileSpec") != path)
        ShowMsg(s, "FILESERV115",
                "'Name' field is presented non-static to provide horizontal scroll and name copy "
                "capability only, use RENAME to rename file.");
    OsFileInfo info;
    if (OsFileInfoGet(path, true, &info) != 0) {
        ShowMsg(s, "FILESERV120", "Error setting file attributes.");
        return 1;
    }
    const bool readOnly = VarGet(s, "Property.ReadOnly") == "TRUE";
    // Read-only takes every write bit away; writable gives the owner's back.
    const unsigned mode = readOnly ? info.mode & ~0222u : info.mode | 0200u;
    // An unchanged mode skips the call, so leaving the flag alone cannot fail for want of
    // permission to change it.
    if (mode != info.mode && OsChmod(path, mode) != 0) {
        ShowMsg(s, "FILESERV120", "Error setting file attributes.");
        return 1;
    }
    int rc = 0;
    // By now the mode is already written. A refused flag makes the result 1 but does not undo
    // that, and the list below is still updated.
    if ((VarGet(s, "Property.Hidden") == "TRUE") != HiddenName(path)) {
        ShowMsg(s, "FILESERV121",
                "The Hidden attribute is a name starting with '.' here; use RENAME to change it.");
        rc = 1;
    }
    if (VarGet(s, "Property.Archive") == "TRUE" || VarGet(s, "Property.System") == "TRUE") {
        ShowMsg(s, "FILESERV122",
                "The Archive and System attributes do not exist here and were not set.");
        rc = 1;
    }
    if (FlistWindow* list = FlistCurrent(s)) {
        if (DirEntry* e = FlistEntryFind(s, path)) e->action = DIRACT_INFO;
        // A locked list gets the entry's action but is not flagged as changed.
        if (!list->locked) list->changed = true;
    }
    return rc;
}
