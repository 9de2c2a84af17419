#include "core/dialogs/template.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "core/commands/edit_commands.h"
#include "core/edit/task.h"
#include "core/edit/template_command.h"
#include "core/files/dirlist.h"
#include "core/files/dirsort.h"
#include "core/session/cmdtables.h"
#include "core/session/dialogs.h"
#include "core/session/frame.h"
#include "core/session/frontend.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"

namespace {

// The list's message IDs: the Tolmar edition numbers them apart.
const char* Id(Session* s, const char* lumira, const char* tolmar) {
    return SessionIsTolmar(s) ? tolmar : lumira;
}

// The files of one folder's binding, sorted by name as the file list sorts (its last sort kept).
std::vector<std::string> FolderTemplates(Session* s, const std::string& dir) {
    DirListRoot* root = DirList(s, nullptr, dir, "*.TPL", "", false, true, false);
    const std::string lastSort = VarGet(s, "ZFLIST.LASTSORT");
    DirListSort(s, root, "NAME");
    VarSet(s, "ZFLIST.LASTSORT", lastSort);
    std::vector<std::string> names;
    for (const DirEntry* e : root->files)
        if (e && !e->isMarker && !e->isDir) names.push_back(e->name);
    DirListFree(root);
    return names;
}

// The dialog's own frame is on top: a stand-in that shows the dialog as a box pushes none, and
// the frame below (the task's) must stay.
bool DialogFrameOnTop(Session* s) {
    const DisplayFrame* top = DisplayFrameTop(s);
    return top && top->kind == "dialog" && top->name == "TEMPLATE";
}

}  // namespace

int TemplateListDialog(Session* s) {
    Task* task = SessionGetCurrentTask(s);
    if (!task) {
        if (SessionIsTolmar(s))
            ShowMsg(s, "DLGTEMPLATE20", "No task active, can not launch TEMPLATE dialog.");
        else
            ShowMsg(s, "TEMPLATE25", "No task active, command ignored.");
        return -1;
    }
    const std::string folders = VarGet(s, "ZPATH.TEMPLATES");
    if (folders.find_first_not_of("; ") == std::string::npos) {
        ShowMsg(s, Id(s, "TEMPLATE20", "DLGTEMPLATE15"),
                "No path set for templates, check menu OPTIONS, item PATHS.");
        return -1;
    }
    const std::string binding = TemplateBinding(task, Id(s, "TEMPLATE15", "DLGTEMPLATE10"));
    if (binding.empty()) return -1;

    // Folder by folder; a name listed from an earlier folder hides the same name (without case)
    // in a later one.
    std::vector<std::string> seen;  // upper-cased file names listed so far
    std::string lastDir;
    int count = 0;
    size_t pos = 0;
    while (pos <= folders.size()) {
        size_t semi = folders.find(';', pos);
        if (semi == std::string::npos) semi = folders.size();
        std::string folder = folders.substr(pos, semi - pos);
        pos = semi + 1;
        while (!folder.empty() && folder.back() == ' ') folder.pop_back();
        if (folder.empty()) continue;
        if (folder.back() != '/') folder += '/';
        lastDir = folder + binding + "/";
        const size_t before = seen.size();
        for (const std::string& name : FolderTemplates(s, lastDir)) {
            const std::string upper = AsciiUpper(name);
            bool hidden = false;
            for (size_t i = 0; i < before && !hidden; ++i) hidden = seen[i] == upper;
            if (hidden) continue;
            seen.push_back(upper);
            VarSet(s, "Template.List." + std::to_string(++count), upper.substr(0, upper.find('.')));
        }
    }
    if (count == 0) {
        ShowMsg(s, Id(s, "TEMPLATE10", "DLGTEMPLATE5"), "No '*.TPL' files found in path '%s'",
                lastDir.c_str());
        return -1;
    }
    VarSet(s, "Template.List.0", std::to_string(count));
    VarSet(s, "Template.List.Top", "0");
    VarSet(s, "Template.List.Reply.0", "0");
    VarSet(s, "Template.Popup.Reply", "");
    if (SessionIsTolmar(s)) {
        // The panel's ENTER completes it (the S line command of the list).
        DialogShow(s, "template");
        return 0;
    }
    const int result = DialogRun(s, "template");
    if (result == DLG_OK)
        TemplateDialogComplete(s);
    else if (result == DLG_HELP)
        MainWindowPostCommand(s, "HELP");
    else if ((result == DLG_CANCEL || result == DLG_ERROR) && DialogFrameOnTop(s))
        DialogClose(s);
    return 0;
}

void TemplateDialogComplete(Session* s) {
    const int selected = std::atoi(VarGet(s, "Template.List.Reply.0").c_str());
    if (selected == 1) {
        if (DialogFrameOnTop(s)) DialogClose(s);
        // The name goes to the insertion itself, never into a command text.
        if (Task* task = SessionGetCurrentTask(s)) {
            TemplateInsert(task, VarGet(s, "Template.List.Reply.1"));
            EditCommandTail(s);
        }
        return;
    }
    if (selected < 1)
        ShowMsg(s, "TEMPLATE35", "Must select one template.");
    else
        ShowMsg(s, "TEMPLATE30", "Only allowed to select one template.");
    if (DialogFrameOnTop(s))
        DialogPostAgain(s, "TEMPLATE");
    else
        MainWindowPostCommand(s, "DIALOG TEMPLATE");
}

void TemplateDialogsInstall(Session* s) {
    DialogOpenerSet(s, "TEMPLATE", [](Session* session) { TemplateListDialog(session); });
}
