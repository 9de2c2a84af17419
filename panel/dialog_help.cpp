#include "panel/dialog_help.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/commands/help_command.h"
#include "core/dialogs/helptoc.h"
#include "core/edit/find_operand.h"
#include "core/files/flist_multi.h"
#include "core/session/command.h"
#include "core/session/dialogs.h"
#include "core/session/flistcalls.h"
#include "core/session/frame.h"
#include "core/session/helptoc.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/dialog_run.h"
#include "panel/frames.h"
#include "platform/os/files.h"

namespace {

std::string_view Trim(std::string_view text) {
    const size_t a = text.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    return text.substr(a, text.find_last_not_of(' ') - a + 1);
}

// Walks the line commands typed beside the rows of the list <stem>.List: each S row's text goes
// to open; any other letter is refused with the message id and ends the walk. The list is shown
// again afterwards.
template <typename Open>
void WalkLineCommands(Session* s, const std::string& stem, const char* refusedId, Open open) {
    const int n = std::atoi(VarGet(s, stem + ".List.0").c_str());
    for (int i = 1; i <= n; ++i) {
        const std::string var = "ZLISTLCMD." + std::to_string(i);
        const std::string command = AsciiUpper(Trim(VarGet(s, var)));
        if (command.empty()) continue;
        VarSet(s, var, "");
        if (command[0] != 'S') {
            ShowMsg(s, refusedId, "'%s' line command not supported in this list", command.c_str());
            break;
        }
        open(VarGet(s, stem + ".List." + std::to_string(i)));
    }
    PanelFrameRedraw(s);
}

// The heading of a row of the table of contents: its kind by the row's indentation.
std::string TocHeading(const std::string& row) {
    const size_t blanks = std::min(row.find_first_not_of(' '), row.size());
    const char* kind = blanks == 0   ? "CHAPTER: "
                       : blanks == 3 ? "TOPIC: "
                       : blanks == 6 ? "SUBTOPIC: "
                                     : "";
    return kind + std::string(Trim(row));
}

// The entry of the table whose title (after its kind word) is the text; -1 when none is.
int TocIndex(std::string_view title) {
    for (int i = 0; i < kHelpTocEntries; ++i) {
        std::string_view entry = HelpTocTable[i];
        const size_t blank = entry.find(' ');
        if (blank != std::string_view::npos && Trim(entry.substr(blank)) == title) return i;
    }
    return -1;
}

void QrfWalk(Session* s, const char* stem, const char* document) {
    WalkLineCommands(s, stem, "HELP40",
                     [&](const std::string& row) { QrfHelpOpen(s, document, Trim(row)); });
}

}  // namespace

void PanelHelpTocApply(Session* s) {
    bool placed = false;
    WalkLineCommands(s, "HelpTOC", "HELP15", [&](const std::string& row) {
        // The first row found goes to the top of the list shown again.
        if (!placed) {
            const int index = TocIndex(Trim(row));
            VarSet(s, "HelpTOC.List.Top", std::to_string(std::max(index, 0)));
            placed = index >= 0;
        }
        HelpOpenDoc(s, HelpDocPath(s, "general.help"),
                    HelpHeadingCommands(s, TocHeading(row), false));
    });
}

void PanelQrfGPcmdApply(Session* s) {
    QrfWalk(s, "QrfGPcmd", "PcmdGen");
}
void PanelQrfFPcmdApply(Session* s) {
    QrfWalk(s, "QrfFPcmd", "PcmdFlist");
}
void PanelQrfEPcmdApply(Session* s) {
    QrfWalk(s, "QrfEPcmd", "PcmdEdit");
}
void PanelQrfELcmdApply(Session* s) {
    QrfWalk(s, "QrfELcmd", "LcmdEdit");
}
void PanelQrfFLcmdApply(Session* s) {
    WalkLineCommands(s, "QrfFLcmd", "HELP40", [&](const std::string& row) {
        const std::string topic = QrfFlistTopic(Trim(row));
        if (!topic.empty()) QrfHelpOpen(s, "LcmdFlist", topic);
    });
}

void TocFindShow(Session* s) {
    PanelDialogRun(s, "tocfind");
}

void TocFindApply(Session* s) {
    HelpTocSearch(s, AsciiUpper(VarGet(s, "TocFind.Find")), false);
}

void TocRfind(Session* s) {
    HelpTocSearch(s, s->help.tocFindText, true);
}

void PanelHelpEditShow(Session* s) {
    PanelDialogRun(s, "HelpEdit");
}

void PanelHelpFlistShow(Session* s) {
    PanelDialogRun(s, "HelpFlist");
}

void PanelHelpIxShow(Session* s) {
    PanelDialogRun(s, "HelpIx");
}

void PanelHelpIxApply(Session* s) {
    const std::string text = std::string(Trim(VarGet(s, "HelpIx.Text")));
    if (text.empty()) {
        ShowMsg(s, "DLGHELPIX10", "Specify text to look for.");
        DialogShowAgain(s, "HELPIX");
        return;
    }
    // A text in its own quotes is the user's string as typed; any other is quoted so that
    // nothing in it ends the string.
    std::string find = text[0] == '\'' || text[0] == '"' ? text : FindStringOperand(text);
    if (VarGet(s, "HelpIx.Exact") == "TRUE" && find[0] != 'x') find = "c" + find;
    for (const char* var : {"ZPROFILE", "ZIMACRO", "ZXMACRO", "ZMAXRECLEN"}) VarSet(s, var, "");
    VarSet(s, "ZFLOPTION.SHOW.FILES", "TRUE");
    VarSet(s, "ZFLOPTION.RECURS", "FALSE");
    // The dialog's frame stays under the list: ending the list shows it again.
    std::string folder = SessionGetInstallFolder(s) + "/Help";
    for (const char* name : {"Help", "HELP", "help"})
        if (OsIsDir(SessionGetInstallFolder(s) + "/" + name)) {
            folder = SessionGetInstallFolder(s) + "/" + name;
            break;
        }
    if (!s->flistCalls.open) return;
    s->flistCalls.open(s, folder, "*.help");
    const DisplayFrame* top = DisplayFrameTop(s);
    if (!top || top->kind != "filelist") return;
    if (PcmdFlistFind(s, find) == 0) {
        PrimaryCommandRun(s, "END");
        return;
    }
    ShowMsg(s, "DLGHELPIX5", "%s",
            "\n\n1) Use 'B' line command to browse HELP file.\n\n"
            "2) Use F5 to position to found text.\n\n"
            "3) Use F3 to exit HELP file or File List.\n");
}
