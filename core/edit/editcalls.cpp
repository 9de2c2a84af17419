/*
 * Gives the command handlers one function to call for work that belongs to another area. Several
 * entries only report through EditCmdUnavailable, and those returning an int hand its -1 to the
 * caller, which then takes its failure path. Saving goes on to the function held in the session's
 * edit files, while the encryption key is generated here.
 */
#include "core/edit/editcalls.h"

#include <random>
#include <string>

#include "core/edit/task.h"
#include "core/session/session.h"
#include "core/session/msg.h"

// The length is passed as the precision because a string_view need not end in a NUL.
int EditCmdUnavailable(Session* s, std::string_view verb) {
    ShowMsg(s, "EDITCMD5", "The %.*s command is not available yet.", static_cast<int>(verb.size()),
            verb.data());
    return -1;
}

int EditCmdCallCopy(Task* task) { return EditCmdUnavailable(task->session, "COPY"); }
int EditCmdCallCut(Task* task) { return EditCmdUnavailable(task->session, "CUT"); }
int EditCmdCallSelectionDelete(Task* task) { return EditCmdUnavailable(task->session, "DELETE"); }
int EditCmdCallColsCopy(Session* s, Task*, std::string_view) {
    return EditCmdUnavailable(s, "COLSCOPY");
}
void EditCmdCallClipboardPut(Task*, std::string_view) {}

int EditCmdCallDataLine(Session* s, Task*, std::string_view) {
    return EditCmdUnavailable(s, "DATALINE");
}
int EditCmdCallTaskReset(Session*, Task*, std::string_view) { return 0; }

int EditCmdCallHelp(Session* s, std::string_view) { return EditCmdUnavailable(s, "HELP"); }

int EditCmdCallLabelsSave(Task* task) { return EditCmdUnavailable(task->session, "LABELS SAVE"); }
int EditCmdCallLabelsRestore(Task* task) {
    return EditCmdUnavailable(task->session, "LABELS RESTORE");
}

// The save function's result and the closing value pass through unchanged, so zero keeps its
// meaning of written.
int EditCmdCallFileSave(Task* task, int closing) {
    return task->session->edit.files.save(task, closing);
}
void EditCmdCallSaveAs(Session* s, std::string_view) { EditCmdUnavailable(s, "SAVEAS"); }

int EditCmdCallFileDecrypt(Task* task) { return EditCmdUnavailable(task->session, "DECRYPT"); }

void EditCmdCallCryptKeyGenerate(Session*, std::array<char, 17>* key) {
    // 84 characters: the digits 1-9 four times, the letters without 0, I, O, l and o. The key's
    // 16 characters differ from one another; they come from the system's entropy source.
    static const std::string pool = std::string("123456789123456789123456789123456789") +
                                    "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz";
    std::random_device rd;
    std::uniform_int_distribution<size_t> pick(0, pool.size() - 1);
    size_t n = 0;
    // A repeated character is drawn again, and n advances only for a new one. The pool has 57
    // different characters for 16 places, so a new one can always be found. A digit is four times
    // as likely as a given letter on one draw, 4 in 84 against 1 in 84.
    while (n < 16) {
        char c = pool[pick(rd)];
        bool seen = false;
        for (size_t i = 0; i < n; ++i) seen = seen || (*key)[i] == c;
        if (!seen) (*key)[n++] = c;
    }
    (*key)[16] = 0;
}
