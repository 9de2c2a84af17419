#include "panel/dialog_editfiles.h"

#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/files/flist.h"
#include "core/session/command.h"
#include "core/session/dialogs.h"
#include "core/session/frame.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/dialog_run.h"
#include "panel/flist.h"
#include "panel/frames.h"
#include "panel/options.h"

namespace {

std::string Trimmed(const std::string& text) {
    const size_t a = text.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return text.substr(a, text.find_last_not_of(' ') - a + 1);
}

// One of CREATE, REPLACE, EXPORT and COPYL: its dialog, the variable of its file and what
// DIALOG <name> calls it.
struct FileForm {
    const char* dialog;  // upper case
    const char* definition;
    const char* fileVar;
    const char* noTaskId;
    const char* verb;  // lower case, as the command text starts
};

constexpr FileForm kCreate = {"CREATE", "Create", "Create.Filespec", "DLGCREATE5", "create"};
constexpr FileForm kReplace = {"REPLACE", "Replace", "Replace.Filespec", "DLGREPLACE5", "replace"};
// EXPORT reports a missing task under COPYL's message ID.
constexpr FileForm kExport = {"EXPORT", "export", "ZEXPORT.FILESPEC", "DLGCOPYL5", "export"};
constexpr FileForm kCopyL = {"COPYL", "copyl", "ZIMPORT.FILESPEC", "DLGCOPYL5", "copyl"};

bool Show(Session* s, const FileForm& f) {
    if (!SessionGetCurrentTask(s)) {
        ShowMsg(s, f.noTaskId, "No task active, can not launch %s dialog", f.dialog);
        return false;
    }
    return true;
}

// The file typed, or empty after the dialog was shown again.
std::string FileOf(Session* s, const FileForm& f) {
    const std::string file = Trimmed(VarGet(s, f.fileVar));
    if (file.empty()) DialogShowAgain(s, f.dialog);
    return file;
}

// The command text: the verb and the file as one quoted operand.
std::string Command(const FileForm& f, const std::string& file) {
    return std::string(f.verb) + " " + CommandQuote(file);
}

void FileCommand(Session* s, const FileForm& f) {
    const std::string file = FileOf(s, f);
    if (file.empty()) return;
    if (f.fileVar[0] == 'Z') VarDeclare(s, f.fileVar, true);
    // The task below takes the command: an edit command is not known over a dialog.
    PanelDisplayFramePop(s);
    PrimaryCommandRun(s, Command(f, file));
}

// A browse button: the chosen file (empty when cancelled) in the variable, the dialog drawn
// again.
void Browse(Session* s, const char* title, const char* var) {
    std::string chosen;
    int filter = 0;
    PanelFileBrowse(s, title, VarGet(s, "ZDSNPATH"), 0, &chosen, &filter);
    VarSet(s, var, chosen);
    PanelFrameRedraw(s);
}

void FileOpenAgain(Session* s) {
    DialogShowAgain(s, "FILEOPEN");
}

// The folder a bare name of FILEOPEN is taken in: the file list's or the task's below the
// dialog; empty when neither lies there.
std::string FolderBelow(Session* s) {
    const DisplayFrame* below = DisplayFrameUnderTop(s);
    if (!below) return "";
    if (below->kind == "filelist") {
        std::string folder = VarGet(s, "ZFLISTPATH");
        // A list of several folders has no ZFLISTPATH: its first folder stands for it.
        if (folder.empty())
            if (const FlistWindow* list = FlistCurrent(s))
                if (const char* first = FlistFirstPath(list)) folder = first;
        return folder;
    }
    if (below->kind == "task") return VarGet(s, "ZDSNPATH");
    return "";
}

}  // namespace

void PanelFileOpenShow(Session* s) {
    VarSet(s, "FileOpen.OpenWith", "Edit");
    PanelDialogRun(s, "FileOpen");
}

void PanelFileOpenApply(Session* s) {
    std::string name = Trimmed(VarGet(s, "FileOpen.Filespec"));
    if (name.empty()) {
        ShowMsg(s, "DLGFILEOPEN10", "Fully qualified file name must be specified.");
        FileOpenAgain(s);
        return;
    }
    if (name.find('/') == std::string::npos) {
        std::string folder = FolderBelow(s);
        if (folder.empty()) {
            ShowMsgText(s, "",
                        "File name must be fully qualified.\n\nUse  [...]  browse button to get "
                        "fully qualified name.");
            FileOpenAgain(s);
            return;
        }
        if (folder.back() != '/') folder += '/';
        name = folder + name;
    }
    if (name.find_first_of("*?") != std::string::npos) {
        ShowMsg(s, "DLGFILEOPEN5",
                "File name may not have wildcard characters, use option FILE LIST");
        FileOpenAgain(s);
        return;
    }
    const std::string with = VarGet(s, "FileOpen.OpenWith");
    const char mode =
        with.empty() ? 'E' : static_cast<char>(std::toupper(static_cast<unsigned char>(with[0])));
    // The name is handed over as it is, never as a command text.
    PanelOpenPath(s, name, mode == 'B' || mode == 'V' ? mode : 'E');
}

void PanelFileOpenBrowse(Session* s) {
    std::string folder = VarGet(s, "ZLASTFILEOPENPATH");
    // Only an absolute folder is a place to start.
    if (folder.empty() || folder[0] != '/') {
        VarSet(s, "ZLASTFILEOPENPATH", "/");
        VarDeclare(s, "ZLASTFILEOPENPATH", true);
        folder = "/";
    }
    std::string index = VarGet(s, "ZLASTFILEOPENFILTERINDEX");
    if (index.empty()) {
        index = "0";
        VarSet(s, "ZLASTFILEOPENFILTERINDEX", index);
        VarDeclare(s, "ZLASTFILEOPENFILTERINDEX", true);
    }
    std::string chosen;
    int filter = 0;
    PanelFileBrowse(s, "File Open", folder, std::atoi(index.c_str()), &chosen, &filter);
    if (chosen.empty()) return;
    VarSet(s, "FileOpen.Filespec", chosen);
    PanelOpenPath(s, chosen, VarGet(s, "CODFileOpen.Browse") == "TRUE" ? 'B' : 'E');
    VarSet(s, "ZLASTFILEOPENPATH", VarGet(s, "ZDSNPATH"));
    VarSet(s, "ZLASTFILEOPENFILTERINDEX", std::to_string(filter));
}

void PanelCreateShow(Session* s) {
    if (Show(s, kCreate)) PanelDialogRun(s, kCreate.definition);
}
void PanelCreateApply(Session* s) {
    FileCommand(s, kCreate);
}
void PanelCreateBrowse(Session* s) {
    Browse(s, "File Replace", kCreate.fileVar);
}

void PanelReplaceShow(Session* s) {
    if (Show(s, kReplace)) PanelDialogRun(s, kReplace.definition);
}
void PanelReplaceApply(Session* s) {
    FileCommand(s, kReplace);
}
void PanelReplaceBrowse(Session* s) {
    Browse(s, "File Replace", kReplace.fileVar);
}

void PanelExportShow(Session* s) {
    if (Show(s, kExport)) PanelDialogRun(s, kExport.definition);
}
void PanelExportApply(Session* s) {
    FileCommand(s, kExport);
}

void PanelCopyLShow(Session* s) {
    if (!Show(s, kCopyL)) return;
    VarSet(s, "CopyL.FromLineNumber", "");
    VarSet(s, "CopyL.ToLineNumber", "");
    VarSet(s, "CopyL.AsNotes", "FALSE");
    PanelDialogRun(s, kCopyL.definition);
}

void PanelCopyLApply(Session* s) {
    const std::string file = FileOf(s, kCopyL);
    if (file.empty()) return;
    VarDeclare(s, kCopyL.fileVar, true);
    std::string command = Command(kCopyL, file);
    const std::string from = Trimmed(VarGet(s, "CopyL.FromLineNumber"));
    const std::string to = Trimmed(VarGet(s, "CopyL.ToLineNumber"));
    // Only line numbers follow the name: anything else in these fields is left out.
    auto number = [](const std::string& text) {
        return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    };
    if (number(from)) {
        command += " " + from;
        if (number(to)) command += " " + to;
    }
    if (VarGet(s, "CopyL.AsNotes") == "TRUE") command += " ASNOTES";
    PanelDisplayFramePop(s);
    PrimaryCommandRun(s, command);
}

void PanelCopyLBrowse(Session* s) {
    Browse(s, "File Import", kCopyL.fileVar);
}
