/*
 * Fills the UserCmd2 dialog variables for a new or an existing command, and turns them back into a
 * control file when the dialog is confirmed. Those variables are the only state shared between
 * filling and applying, so one of the two fill functions has to run before the dialog is shown.
 * The apply step checks everything first and writes last, so a refused entry leaves the file
 * untouched and the typed values in place for another try.
 */
#include "core/dialogs/usercmd.h"

#include <cctype>
#include <string>
#include <vector>

#include "core/profiles/pathobj.h"
#include "core/session/cmdtables.h"
#include "core/session/dialogs.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/usercmd.h"
#include "core/session/var.h"
#include "core/session/zpath.h"

namespace {

constexpr const char* kDialog = "USERCMD2";
constexpr const char* kExt = ".ucmd";
constexpr size_t kNameMaxPanel = 15;
constexpr size_t kNameMaxWindow = 10;

// The seven keys in the order they are written, each with its dialog variable.
constexpr const char* kKeys[] = {"Name",      "Description", "Command", "Mode",
                                 "Interpret", "Stop",        "Batch"};

std::string Field(std::string_view key) {
    return "UserCmd2." + std::string(key);
}

// An empty name passes, so the caller has to rule that out first. The unsigned char matters:
// isalnum is undefined for negative values, which a plain char can give for bytes above 127.
bool NameCharsValid(const std::string& name) {
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '-') return false;
    return true;
}

// The name the command's file has in the first folder: a file there whose name differs only in
// case is written over, not doubled by a second file.
std::string FileStem(Session* s, const std::string& name) {
    const std::string list = VarGet(s, "ZPATH.USERCOMMANDS");
    const std::string first = list.substr(0, list.find(';'));
    if (first.empty()) return name;
    // For name "ABC" and a file "abc.ucmd" in the folder, the result is "abc": the path is cut
    // off, then the five characters of the extension. With no such file the name is returned as
    // given.
    const std::string found = FileFindInFolder(first, name + kExt);
    if (found.empty()) return name;
    const size_t slash = found.rfind('/');
    const std::string file = slash == std::string::npos ? found : found.substr(slash + 1);
    return file.substr(0, file.size() - std::string_view(kExt).size());
}

// The dialog shown again after a refusal.
void Again(Session* s) {
    if (SessionIsTolmar(s))
        DialogShowAgain(s, kDialog);
    else
        DialogPostAgain(s, kDialog);
}

}  // namespace

void UserCmdNewFields(Session* s, bool stop) {
    for (const char* key : {"Name", "Description", "Command"}) VarSet(s, Field(key), "");
    VarSet(s, Field("Mode"), "External");
    VarSet(s, Field("Interpret"), "TRUE");
    VarSet(s, Field("Stop"), stop ? "TRUE" : "FALSE");
    VarSet(s, Field("Batch"), "FALSE");
}

void UserCmdEditFields(Session* s, std::string_view name, const UserCmdFile& cmd) {
    VarSet(s, Field("Name"), name);
    VarSet(s, Field("Description"), cmd.description);
    VarSet(s, Field("Command"), cmd.command);
    VarSet(s, Field("Mode"), cmd.mode);
    VarSet(s, Field("Interpret"), cmd.interpret);
    VarSet(s, Field("Stop"), cmd.stop);
    VarSet(s, Field("Batch"), cmd.batch);
}

void UserCmd2Apply(Session* s) {
    const bool panel = SessionIsTolmar(s);
    const std::string name = AsciiUpper(VarGet(s, Field("Name")));
    // Stored back before the checks, because the loop below reads Name from the variable again and
    // a refused dialog then shows the upper-cased form.
    VarSet(s, Field("Name"), name);
    if (name.empty() || VarGet(s, Field("Description")).empty() ||
        VarGet(s, Field("Command")).empty()) {
        ShowMsgText(s, panel ? "DLGUSERCMD30" : "DLGUSERCMD25",
                    "NAME, DESCRIPTION, and COMMAND must be specified.");
        Again(s);
        return;
    }
    if (!NameCharsValid(name)) {
        ShowMsgText(s, panel ? "DLGUSERCMD20" : "DLGUSERCMD15",
                    "No blanks or punctuation allowed in User Command name.");
        Again(s);
        return;
    }
    // The limit itself is allowed: 15 characters pass on a panel, 16 are refused.
    if (name.size() > (panel ? kNameMaxPanel : kNameMaxWindow)) {
        ShowMsgText(s, panel ? "DLGUSERCMD25" : "DLGUSERCMD20", "NAME too long.");
        Again(s);
        return;
    }
    std::vector<PObjKeyValue> pairs;
    for (const char* key : kKeys) {
        pairs.push_back({key, VarGet(s, Field(key))});
        // A longer value would be written but refused by every later read of the file.
        if (pairs.back().value.size() > kPObjValueMax) {
            ShowMsg(s, "DLGUSERCMD35", "%s longer than %zu characters.", AsciiUpper(key).c_str(),
                    kPObjValueMax);
            Again(s);
            return;
        }
    }
    // Only the file name follows the case found on disk; the Name value inside stays upper-cased.
    if (PObjWrite(s, "ZPATH.USERCOMMANDS", FileStem(s, name), kExt, pairs) != 0) {
        Again(s);
        return;
    }
    DialogClose(s);
}
