/*
 * Screens SAVE and SAVEAS before any writing starts: the first refusal that applies shows its
 * message and ends the command, otherwise the task goes on to the save code.
 */
#include "core/files/save_commands.h"

#include "core/edit/cmdwords.h"
#include "core/edit/task.h"
#include "core/files/filesave.h"
#include "core/files/saveas.h"
#include "core/session/cryptkey.h"
#include "core/session/msg.h"

int SaveCommand(Session* s, Task* task, std::string_view ops) {
    if (!ops.empty()) {
        EditCmdMsg(s, "EPCMD100", "EPCMD90",
                   "SAVE does not take parameters. Use SAVEAS to save under new name.");
        return -1;
    }
    // Tested before the key, so an unchanged encrypted file gets FILE91 rather than the encryption
    // message.
    if (!task->modified) {
        ShowMsg(s, "FILE91", "File not modified since last SAVE, command ignored.");
        return -1;
    }
    if (!EditIsTolmar(s) && CryptKeyFind(s, task->fileSpec)) {
        ShowMsg(s, "",
                "Not allowed to SAVE encrypted file.\n\nModified file is saved on exit from Edit.");
        return -1;
    }
    return FileSave(task, 0) == 0 ? 0 : -1;
}

int SaveAsEntry(Session* s, Task* task, std::string_view ops) {
    if (!EditIsTolmar(s) && CryptKeyFind(s, task->fileSpec)) {
        ShowMsg(
            s, "",
            "Not allowed to SAVEAS encrypted file.\n\nModified file is saved on exit from Edit.");
        return -1;
    }
    // SaveAsCommand returns nothing, so 0 means the request was handed on, even if the user then
    // cancelled.
    SaveAsCommand(s, task, ops);
    return 0;
}
