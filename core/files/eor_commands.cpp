/*
 * Changes the line terminator held by a task's file reader after a chain of checks: the operand
 * words, the profile against the file's extension, the record format, then the reader itself. A
 * check that fails returns -1 before anything has been changed. Only past the last check are the
 * modified flag and the terminator set and the status display refreshed; no file is written here.
 */
#include "core/files/eor_commands.h"

#include <string>

#include "core/edit/cmdwords.h"
#include "core/edit/task.h"
#include "core/edit/taskprofile.h"
#include "core/files/fileload.h"
#include "core/profiles/profile.h"
#include "core/session/frontend.h"
#include "core/session/msg.h"

namespace {

// A refusal with the file named after it.
void NotChanged(Task* task, const std::string& why) {
    std::string text = why + "\n\nEOR type not changed for file:\n\n       " + task->fileSpec;
    ShowMsgText(task->session, EditIsTolmar(task->session) ? "TASK110" : "TASK135", text);
}

}  // namespace

int SeteorCommand(Task* task, std::string_view operands) {
    Session* s = task->session;
    std::string eor;
    bool mixOk = false, bad = false;
    // Words may come in any order, and of several terminators the last one wins: "LF CR" sets CR.
    // One unknown word refuses the whole command, even beside a valid terminator.
    for (const std::string& w : EditCmdWords(operands)) {
        if (w == "CR+LF" || w == "LF" || w == "CR")
            eor = w;
        else if (w == "MIXEXTOK")
            mixOk = true;
        else
            bad = true;
    }
    if (bad || eor.empty()) {
        const bool tolmar = EditIsTolmar(s);
        ShowMsgText(s, tolmar ? "TASK110" : "TASK135",
                    tolmar ? "Correct form:  SETEOR  CR | LF | CR+LF  [MIXEXTOK]"
                           : "Correct form: SETEOR  CR | LF | CR+LF  [MIXEXTOK]");
        return -1;
    }
    const FileProfile* p = TaskProfile(task);
    // Both sides go through EditCmdKeyword so that they are compared in the same form, while the
    // message shows them as stored.
    if (!mixOk && EditCmdKeyword(p->ProfileName) != EditCmdKeyword(task->extension)) {
        NotChanged(task, "Active File Profile '" + p->ProfileName +
                             "' does not match file extension '" + task->extension +
                             "', use parameter MIXEXTOK to override.");
        return -1;
    }
    const char recfm = TaskGetRecfm(task);
    if (recfm == 'F' || recfm == 'R') {
        NotChanged(task, recfm == 'F' ? "RECFM=F files do not have an EOR"
                                      : "RECFM=RDP files do not have an EOR");
        return -1;
    }
    if (recfm != 'V') return -1;
    FileReader* r = TaskGetFileReader(task);
    if (!r) {
        NotChanged(task, "File not active");
        return -1;
    }
    // Tested before modified is set, so asking for the terminator already in use does not mark the
    // task as changed.
    if (r->terminator == eor) return -1;
    task->modified = true;
    r->terminator = eor;
    FrontendStatusUpdate(s);
    return 0;
}

int SeteorEntry(Session*, Task* task, std::string_view operands) {
    return SeteorCommand(task, operands);
}
