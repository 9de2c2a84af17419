#include "core/files/charset.h"

#include <cctype>
#include <string>

#include "core/edit/task.h"
#include "core/edit/tasklife.h"
#include "core/edit/taskprofile.h"
#include "core/files/fileload.h"
#include "core/files/fileopen.h"
#include "core/profiles/profile.h"
#include "core/session/command.h"
#include "core/session/frame.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/title.h"
#include "core/session/var.h"

namespace {

// The first word of the operands, upper-cased; "" when there is none.
std::string FirstWordUpper(std::string_view ops) {
    size_t b = ops.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    size_t e = ops.find(' ', b);
    std::string w(ops.substr(b, e == std::string_view::npos ? std::string_view::npos : e - b));
    for (char& c : w) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return w;
}

// Ends the task (the program stays open even when it was the last) and opens its file again in
// the same mode; `between` runs after the end and before the open. The path goes to the open as
// a path, never through a command text. 0, or -1 when the task stayed or the open failed.
template <typename Between>
int Reopen(Session* s, Task* task, Between between) {
    const std::string path = TaskGetFileSpec(task);
    const char mode = TaskGetMode(task);
    const bool hex = task->hexView;
    const bool startedWithArgs = SessionGetStartedWithArgs(s);
    const bool keepOpen = SessionGetKeepOpen(s);
    SessionSetKeepOpen(s, true);
    const int gone = TaskEnd(task);
    SessionSetKeepOpen(s, keepOpen);
    SessionSetStartedWithArgs(s, startedWithArgs);
    if (!gone) return -1;
    between();
    const bool outer = s->edit.reopening;
    s->edit.reopening = true;
    int rc = FileOpenInEditor(s, path, mode);
    s->edit.reopening = outer;
    s->edit.reopened = rc == 0 ? SessionGetCurrentTask(s) : nullptr;
    if (rc == 0 && hex) PrimaryCommandRun(s, "hex on");
    return rc;
}

}  // namespace

int CharsetCommand(Session* s, Task* task, std::string_view operands) {
    const bool tolmar = EditIsTolmar(s);
    const std::string word = FirstWordUpper(operands);
    const std::string& path = TaskGetFileSpec(task);
    if (word.empty()) {
        ShowMsg(s, "CHARSET25", "command requires one parameter:  P1 = [ebcdic | ascii]");
        return -1;
    }
    if (task->modified) {
        ShowMsg(s, tolmar ? "CHARSET5" : "CHARSET10",
                "'%s' modified, can not change charset.\n\nInvoke CANCEL, then reload.",
                path.c_str());
        return -1;
    }
    FileProfile* p = TaskProfile(task);
    // The change lives only in the profile file; one that cannot be written changes nothing.
    if (!p->BOOLlock && !FileProfileWritable(s, p)) return -1;
    if (word == "EBCDIC") {
        if (p->CharsetFile == FP_CHARSET_EBCDIC) {
            ShowMsg(s, tolmar ? "CHARSET10" : "CHARSET12",
                    "'%s' already loaded as EBCDIC, command ignored", path.c_str());
            return -1;
        }
        p->CharsetFile = FP_CHARSET_EBCDIC;
    } else if (word == "ASCII") {
        if (p->CharsetFile == FP_CHARSET_ISO8859 || p->CharsetFile == FP_CHARSET_IBMPC) {
            ShowMsg(s, "CHARSET15", "'%s' already loaded as ASCII, command ignored", path.c_str());
            return -1;
        }
        p->CharsetFile = p->CharsetDisplay;
    } else {
        ShowMsg(s, "CHARSET20", "parameter must be one of:  ebcdic | ascii");
        return -1;
    }
    TaskProfileApply(task);
    FileProfileWrite(s, p, true);
    const std::string profile = p->ProfileName;
    // Ending the task must not go back to the open-file dialog it came from.
    const DisplayFrame* under = DisplayFrameUnderTop(s);
    if (!tolmar && under && under->kind == "dialog" && under->name == "COD")
        DisplayFrameDropUnderTop(s);
    if (Reopen(s, task, [] {}) != 0) return -1;
    ShowMsg(s, "CHARSET22", "Character set for all files of type %s is now %s.", profile.c_str(),
            word.c_str());
    MainTitleUpdate(s);
    return 0;
}

int ChangeFpCommand(Session* s, Task* task, std::string_view operands) {
    const std::string name = FirstWordUpper(operands);
    if (name.empty()) {
        ShowMsg(s, "CHANGEFP10", "command requires one parameter:  P1 = file-profile-name");
        return -1;
    }
    if (task->modified) {
        ShowMsg(s, "CHANGEFP5", "'%s' modified, can not change File Profile.",
                TaskGetFileSpec(task).c_str());
        return -1;
    }
    bool set = false;
    int rc = Reopen(s, task, [&] { set = VarSet(s, "ZPROFILE", name) == 0; });
    if (set) VarSet(s, "ZPROFILE", "");
    return rc;
}
