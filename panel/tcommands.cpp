/*
 * Carries out general commands by number: END, EXIT, PRINT, DIALOG and MENU have their own
 * branches, and every other number goes to the generalOther call. Work that belongs elsewhere is
 * reached through g_calls, one table of function pointers shared by all sessions. TolmarCallsSet
 * fills each null member with its default, so the dispatcher calls through the table without
 * testing for null. END depends on the top display frame, which decides whether a window, file
 * list, task or plain frame is closed.
 */
#include "panel/tcommands.h"

#include <algorithm>
#include <cctype>

#include "core/edit/tasklife.h"
#include "core/files/fileopen.h"
#include "core/session/frame.h"
#include "core/session/frontend.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "panel/fixedrows.h"
#include "panel/panelstate.h"
#include "panel/frames.h"

namespace {

// Numbers of the general table (cmdtables.h).
constexpr int kCmdDialog = 147;
constexpr int kCmdEnd = 154;
constexpr int kCmdExit = 156;
constexpr int kCmdMenu = 172;
constexpr int kCmdPrint = 182;
constexpr size_t kWordMax = 1024;

void NotAvailable(Session* s, std::string_view what) {
    ShowMsg(s, "GPCMD5", "The %.*s command is not available yet.", static_cast<int>(what.size()),
            what.data());
}

void FlistEndNone(Session* s) { NotAvailable(s, "END of a file list"); }
void DialogStartNone(Session*, std::string_view) {}
void MenuReadNone(Session*, std::string_view) {}
bool CheckpointReadNone(Session*, std::string*, long*, char*) { return false; }
void CheckpointWriteNone(Session*, Task*) {}
void GeneralOtherNone(Session* s, std::string_view verb, std::string_view, int) {
    NotAvailable(s, verb);
}

TolmarCalls g_calls = TolmarCallDefaults();

// Only spaces separate words, so a tab stays part of one. "  abc def" gives "ABC"; blank text
// gives "".
std::string FirstWordUpper(std::string_view text) {
    size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return "";
    text.remove_prefix(start);
    // When no space follows, find returns npos and the minimum becomes kWordMax, which substr cuts
    // to the text's length.
    std::string word(text.substr(0, std::min(text.find(' '), kWordMax)));
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF.
    for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return word;
}

std::string_view Trimmed(std::string_view text) {
    size_t a = text.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    size_t b = text.find_last_not_of(' ');
    return text.substr(a, b - a + 1);
}

// With no frame left there is nothing to go back to, so END closes the main window just as EXIT
// does.
void EndCommand(Session* s) {
    const DisplayFrame* top = DisplayFrameTop(s);
    if (!top) {
        MainWindowClose(s);
        return;
    }
    if (top->kind == "filelist") {
        g_calls.flistEnd(s);
    } else if (top->kind == "task" && s->currentTask) {
        g_calls.taskEnd(s->currentTask);
    } else {
        // A menu or dialog, or a frame that shows nothing (a task frame whose task is gone).
        PanelDisplayFramePop(s);
    }
}

}  // namespace

TolmarCalls TolmarCallDefaults() {
    return TolmarCalls{FileOpenInEditor,   TaskEnd,             FlistEndNone,
                       DialogStartNone,    MenuReadNone,        CheckpointReadNone,
                       CheckpointWriteNone, GeneralOtherNone};
}

const TolmarCalls& TolmarCallsGet() { return g_calls; }

void TolmarCallsSet(const TolmarCalls& calls) {
    // A null member falls back to the default, not to the function now in force. To replace one
    // call and keep the rest, copy TolmarCallsGet(), change that member and set the copy.
    TolmarCalls d = TolmarCallDefaults();
    g_calls.fileOpen = calls.fileOpen ? calls.fileOpen : d.fileOpen;
    g_calls.taskEnd = calls.taskEnd ? calls.taskEnd : d.taskEnd;
    g_calls.flistEnd = calls.flistEnd ? calls.flistEnd : d.flistEnd;
    g_calls.dialogStart = calls.dialogStart ? calls.dialogStart : d.dialogStart;
    g_calls.menuRead = calls.menuRead ? calls.menuRead : d.menuRead;
    g_calls.checkpointRead = calls.checkpointRead ? calls.checkpointRead : d.checkpointRead;
    g_calls.checkpointWrite = calls.checkpointWrite ? calls.checkpointWrite : d.checkpointWrite;
    g_calls.generalOther = calls.generalOther ? calls.generalOther : d.generalOther;
}

// The number alone chooses the branch; verb is only passed on to generalOther.
void PanelGeneralCommandDispatch(Session* s, std::string_view verb, std::string_view operands,
                                 int number) {
    if (!s) return;
    switch (number) {
        case kCmdEnd: EndCommand(s); break;
        case kCmdExit: MainWindowClose(s); break;
        case kCmdPrint: PanelPrintScreen(SessionGetPanel(s)); break;
        case kCmdDialog: g_calls.dialogStart(s, FirstWordUpper(operands)); break;
        case kCmdMenu: {
            const DisplayFrame* top = DisplayFrameTop(s);
            if (FirstWordUpper(operands) == "END") {
                // MENU END with something other than a menu on top does nothing, and END is not
                // taken for a menu name.
                if (top && top->kind == "menu") PanelDisplayFramePop(s);
            } else {
                // The operands keep their case and inner spaces here, while DIALOG passes only its
                // first word, in upper case.
                g_calls.menuRead(s, Trimmed(operands));
            }
            break;
        }
        default: g_calls.generalOther(s, verb, operands, number); break;
    }
}
