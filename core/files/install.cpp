/*
 * Fills the session's tables of function pointers with the functions of this layer, so that code
 * holding only the session can call them. It has to run before anything calls through those slots,
 * as the import commands do with loadRest.
 */
#include "core/files/install.h"

#include "core/files/create_replace.h"
#include "core/files/enterlines.h"
#include "core/files/fileencrypt.h"
#include "core/files/fileload.h"
#include "core/files/fileopen.h"
#include "core/files/fileopen_instance.h"
#include "core/files/filesave.h"
#include "core/files/flatfileprint.h"
#include "core/files/flist.h"
#include "core/files/flist_commands.h"
#include "core/files/labelfile.h"
#include "core/files/numbering.h"
#include "core/profiles/usercmd_run.h"
#include "core/session/flistcalls.h"
#include "core/session/session.h"
#include "core/session/views.h"

namespace {

// The file's part of a task's description: what the loader found.
void Describe(Task* task, TaskView* out) {
    // A task may have no reader; utf16 is then false, while the terminator name is asked for
    // either way.
    const FileReader* r = TaskGetFileReader(task);
    out->utf16 = r && r->utf16;
    out->eor = FileTerminatorName(task);
}

}  // namespace

void FilesInstall(Session* s) {
    EditFileCalls& f = s->edit.files;
    f.open = TaskFileOpen;
    f.loadChunk = FileLoadChunk;
    f.loadRest = FileLoadRest;
    f.close = FileReaderClose;
    f.describe = Describe;
    f.save = FileSave;
    f.decrypt = FileDecrypt;
    f.encrypt = FileEncrypt;
    // The wrapper drops the count that LabelsRestore returns.
    f.labelsRestore = [](Task* task) { LabelsRestore(task); };
    f.labelFileDelete = LabelFileDelete;
    f.renumber = LineRenumber;
    f.enter = EnterCommand;
    f.insertedLinesPurge = InsertedLinesPurge;
    f.createResume = CreateReplaceResume;
    s->edit.print.flatFile = FlatFilePrint;
    FileOpenSetNewInstance(s, FileOpenInNewInstance);
    s->views.flistFree = FlistFree;
    s->hooks.fileListDispatch = FileListCommandDispatch;
    s->hooks.userCmdRun = UserCmdRunControl;
    // Zeroed first, so a slot not filled below is null and not garbage when the whole table is
    // handed over.
    FileListCalls lists{};
    lists.open = [](Session* session, std::string_view folder, std::string_view mask) {
        FlistOpen(session, folder, mask);
    };
    lists.end = FlistEnd;
    FileListCallsSet(s, lists);
}
