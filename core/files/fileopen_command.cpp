/*
 * Sorts a command's operand into one of four outcomes: no name, a folder, a wildcard or a file.
 * The name is trimmed and made full first, because the folder test and the split at the last slash
 * both work on the full path.
 */
#include "core/files/fileopen_command.h"

#include <string>

#include "core/files/fileopen.h"
#include "core/session/frontend.h"
#include "core/session/session.h"
#include "core/session/userprofile.h"
#include "core/session/var.h"
#include "platform/os/files.h"

namespace {

// A history that no profile has set up yet gets its size before the first push.
void HistoryPush(Session* s, std::string_view name, std::string_view value) {
    if (VarGet(s, std::string(name) + ".SIZE").empty()) HistoryVarInit(s, name, value);
    VarPushValue(s, name, value, true);
}

}  // namespace

void FileOpenCommand(Session* s, std::string_view operands, char mode) {
    size_t a = operands.find_first_not_of(' ');
    if (a == std::string_view::npos) {
        HistoryPush(s, "ZOPEN.PATH", FileFolderOfTopFrame(s));
        HistoryPush(s, "ZOPEN.TYPE", "*.*");
        VarSet(s, "ZOPEN.DIRMASK", "*.*");
        MainWindowPostCommand(s, "DIALOG FLISTOPENVEK");
        return;
    }
    size_t b = operands.find_last_not_of(' ');
    const std::string path = FileFullPathOfTyped(s, operands.substr(a, b - a + 1));
    // Tested before the wildcards, so an existing folder with * or ? in its name opens as itself.
    if (OsIsDir(path)) {
        s->flistCalls.open(s, path, "*.*");
        return;
    }
    size_t slash = path.rfind('/');
    std::string_view name = std::string_view(path).substr(slash + 1);
    if (name.find_first_of("*?") != std::string_view::npos) {
        s->flistCalls.open(s, path.substr(0, slash == 0 ? 1 : slash), name);
        return;
    }
    FileOpenInEditor(s, path, mode);
}
