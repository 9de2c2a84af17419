/*
 * Turns one key press in the data window into a cursor move, a selection, typed text or a deletion
 * on the session's current task. EditKeyPress handles the plain keys itself and sends the arrows
 * through ArrowKey, which picks a selection mode from Shift, Ctrl, the arrow-key mode and whether
 * the cursor is in the data columns. Keys that would select, Shift+End included, first pass one
 * refusal check. A taken key ends with a caret update if the cursor moved and the same task is
 * still current.
 */
#include "core/edit/editkeys.h"

#include <string>

#include "core/edit/charedit.h"
#include "core/edit/cursor.h"
#include "core/edit/linecmd.h"
#include "core/edit/task.h"
#include "core/session/command.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"

namespace {

// The values index kArrowIds, so both must keep the same order. A_END is there only for the
// refusal messages of Shift+End.
enum Arrow { A_UP, A_DOWN, A_LEFT, A_RIGHT, A_END };

// Message IDs of the Tolmar edition per key: line commands pending, HEX view, Ctrl in VEK mode,
// Ctrl+Shift in WINDOWS mode.
struct ArrowIds {
    const char* name;
    const char* pending;
    const char* hex;
    const char* ctrl;
    const char* ctrlShift;
};
// A null marks a combination that NoMeaning is not called for: Ctrl+Shift is refused only for Up
// and Down, and End never gets there.
constexpr ArrowIds kArrowIds[] = {
    {"UpArrow", "DLM50", "DLM55", "DLM45", "DLM40"},
    {"DownArrow", "DLM70", "DLM75", "DLM65", "DLM60"},
    {"LeftArrow", "DLM85", "DLM90", "DLM80", nullptr},
    {"RightArrow", "DLM95", "DLM97", "DLM92", nullptr},
    {"End", "DLM100", "DLM105", nullptr, nullptr},
};

// Keyboard selection is refused while line commands wait or in HEX view. True when refused.
bool SelectionRefused(Task* t, Arrow a) {
    const bool tolmar = EditIsTolmar(t->session);
    const bool pending = TaskHasLineCmds(t);
    // The two checks are independent: with line commands pending in HEX view both messages are
    // issued, the HEX one last.
    if (pending)
        ShowMsgText(t->session, tolmar ? kArrowIds[a].pending : "WMCMD5",
                    "Selection is not allowed when unprocessed line commands are present.");
    if (t->hexView)
        ShowMsgText(t->session, tolmar ? kArrowIds[a].hex : "WMCMD10",
                    "Selection is not allowed in HEX view.");
    return pending || t->hexView;
}

// Ctrl+Up in VEK mode, for example, gives "CTRL+UpArrow has no meaning in ArrowKeyMode=VEK."
void NoMeaning(Task* t, Arrow a, bool shift, char keyMode) {
    const bool tolmar = EditIsTolmar(t->session);
    const char* id = tolmar ? (shift ? kArrowIds[a].ctrlShift : kArrowIds[a].ctrl) : "WMCMD15";
    const std::string text =
        std::string(shift ? "CTRL+Shift+" : "CTRL+") + kArrowIds[a].name +
        " has no meaning in ArrowKeyMode=" + (keyMode == 'W' ? "WINDOWS." : "VEK.");
    ShowMsgText(t->session, id ? id : "", text);
}

void Move(Task* t, Arrow a, int mode) {
    switch (a) {
        case A_UP:
            CursorUp(t, mode);
            break;
        case A_DOWN:
            CursorDown(t, mode);
            break;
        case A_LEFT:
            CursorLeft(t, mode);
            break;
        default:
            CursorRight(t, mode);
            break;
    }
}

void ArrowKey(Task* t, Arrow a, int mods) {
    const bool shift = mods & UIM_SHIFT, ctrl = mods & UIM_CTRL;
    const bool vertical = a == A_UP || a == A_DOWN;
    // The line-command area takes columns 1 to lcmdWidth: with a width of 8, column 9 is the first
    // data column.
    const bool inData = t->cursorCol > t->lcmdWidth;
    std::string modeText = VarGet(t->session, "ZEDIT.ARROWKEYMODE");
    // Only the first letter counts, in either case, and an empty variable means VEK. With any
    // letter but V or W, the Ctrl combinations do nothing and show no meaning message.
    const char keyMode =
        modeText.empty() ? 'V'
                         : static_cast<char>(std::toupper(static_cast<unsigned char>(modeText[0])));
    if (!shift && !ctrl) {
        Move(t, a, 0);
    } else if (shift && !ctrl) {
        if (SelectionRefused(t, a)) return;
        // Outside the data columns Up and Down select whole lines, while Left and Right just move.
        Move(t, a, inData ? SEL_STREAM : (vertical ? SEL_WHOLELINE : 0));
    } else if (!shift) {
        if (keyMode == 'W') {
            switch (a) {
                case A_UP:
                    CursorToTopRow(t);
                    break;
                case A_DOWN:
                    CursorToBottomRow(t);
                    break;
                case A_LEFT:
                    CursorWordLeft(t, 0);
                    break;
                default:
                    CursorWordRight(t, 0);
                    break;
            }
        } else if (keyMode == 'V') {
            NoMeaning(t, a, false, keyMode);
        }
    } else if (keyMode == 'W' && vertical) {
        // Tested before SelectionRefused, so this key shows only its own message even in HEX view.
        NoMeaning(t, a, true, keyMode);
    } else {
        if (SelectionRefused(t, a)) return;
        if (keyMode == 'V') {
            Move(t, a, inData ? SEL_BLOCK : 0);
        } else if (keyMode == 'W') {
            // Up and Down were answered above in this mode, so only Left and Right arrive here.
            const int mode = inData ? SEL_STREAM : SEL_WHOLELINE;
            if (a == A_LEFT)
                CursorWordLeft(t, mode);
            else
                CursorWordRight(t, mode);
        }
    }
}

}  // namespace

int EditKeyPress(Session* session, const UiKey& key) {
    Task* t = session ? session->currentTask : nullptr;
    if (!t) return 1;
    if (key.code == UIK_NONE && key.ch < 0x20) return 1;  // control bytes go to the CTRL key map
    t->focusArea = 3;                                     // the key came to the data window
    const bool shift = key.mods & UIM_SHIFT;
    switch (key.code) {
        case UIK_NONE:
            CharInXlate(t, key.ch);
            break;
        case UIK_UP:
            ArrowKey(t, A_UP, key.mods);
            break;
        case UIK_DOWN:
            ArrowKey(t, A_DOWN, key.mods);
            break;
        case UIK_LEFT:
            ArrowKey(t, A_LEFT, key.mods);
            break;
        case UIK_RIGHT:
            ArrowKey(t, A_RIGHT, key.mods);
            break;
        case UIK_TAB:
            if (shift)
                CursorBackTab(t);
            else
                CursorTab(t);
            break;
        case UIK_BACKTAB:
            CursorBackTab(t);
            break;
        case UIK_HOME:
            CursorHome(t);
            break;
        case UIK_END:
            if (shift) {
                // The selection is left to the SELECT command, so the refusal has to be checked
                // here first.
                if (!SelectionRefused(t, A_END)) PrimaryCommandRun(session, "SELECT EOL");
            } else {
                CursorEnd(t);
            }
            break;
        case UIK_DELETE:
            KeyDelete(t);
            break;
        case UIK_BACKSPACE:
            KeyBackspace(t);
            break;
        default:
            return 1;
    }
    // The command may have ended the task.
    if (session->currentTask == t && t->cursorMoved) CaretUpdate(session);
    return 0;
}
