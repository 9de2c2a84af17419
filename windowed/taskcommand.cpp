#include "windowed/taskcommand.h"

#include <cctype>
#include <string>
#include <vector>

#include "core/edit/charedit.h"
#include "core/edit/cursor.h"
#include "core/edit/editkeys.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/files/enterlines.h"
#include "core/session/command.h"
#include "core/session/history.h"
#include "core/session/session.h"
#include "platform/ui/caret.h"
#include "platform/ui/draw.h"
#include "platform/ui/window.h"
#include "windowed/editframe.h"
#include "windowed/menu.h"

namespace {

// The key an id stands for, handed to the edit engine's key handling with the event's modifiers.
void Key(Session* s, int code, int mods) {
    UiKey key;
    key.code = code;
    key.mods = mods;
    EditKeyPress(s, key);
}

// "DOWN 1" for a scroll bar's step; else the amount typed in the command field, which is emptied.
void Scroll(Session* s, const char* verb, int amount) {
    std::string command = verb;
    if (amount != 0) {
        command += " 1";
    } else if (UiWindow field = EditFrameGet(s)->commandField) {
        std::string typed = UiWindowText(field);
        if (!typed.empty()) {
            UiWindowSetText(field, "");
            command += " " + typed;
        }
    }
    PrimaryCommandRun(s, command);
}

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The command line with the typed line commands: CANCEL leaves them pending, RESET runs before
// the Enter processing, any other command after it.
void RunLine(Session* s, Task* t, std::string_view text) {
    const std::string verb = Upper(text);
    if (verb == "CAN" || verb == "CANCEL") {
        PrimaryCommandRun(s, text);
    } else if (verb == "RES" || verb == "RESET") {
        PrimaryCommandRun(s, text);
        if (s->currentTask == t) EnterCommand(t);
    } else {
        EnterCommand(t);
        if (s->currentTask == t) PrimaryCommandRun(s, text);
    }
}

// Id 82: the command field's text runs (and is kept for RETRIEVE), else Enter moves on.
void EnterNewLine(Session* s, Task* t) {
    UiWindow field = EditFrameGet(s)->commandField;
    const std::string typed = field ? UiWindowText(field) : std::string();
    if (typed.empty()) {
        CursorNewLine(t);
        return;
    }
    RetrieveAdd(s, typed);
    PrimaryCommandRun(s, typed);
    if (field) UiWindowSetText(field, "");
}

// Ids that run a primary-command text (menu items, toolbar buttons).
struct IdCommand {
    int id;
    const char* command;
};
constexpr IdCommand kIdCommands[] = {
    {10, "CANCEL"},       {12, "CHANGE"},     {22, "COLSPASTE"}, {30, "USERCMD COMPILE"},
    {32, "COPY"},         {34, "CUT"},        {38, "DELETE"},    {80, "END"},
    {84, "EXCLUDE"},      {90, "EXPORT"},     {92, "FILENEW"},   {94, "FILEOPENCOD"},
    {116, "FIND"},        {132, "HELP"},      {172, "IMPORT"},   {335, "LOCATE"},
    {337, "MATCH"},       {340, "PASTE"},     {362, "PRIMOPT"},  {364, "PRINT"},
    {374, "RCHANGE"},     {380, "REPEAT"},    {381, "RESET"},    {384, "RFIND"},
    {388, "USERCMD RUN"}, {390, "SAVE"},      {392, "SAVEAS"},   {394, "SELECT ALL"},
    {396, "SELECT EOL"},  {466, "SLOPTIONS"}, {468, "SPLIT"},    {480, "UNDO"},
    {486, "VARS"},
};

const char* IdCommandText(int id) {
    for (const IdCommand& c : kIdCommands)
        if (c.id == id) return c.command;
    return nullptr;
}

// The keys' edits and moves: they invalidate the rows they change themselves.
bool KeyId(int id) {
    switch (id) {
        case TWC_BACKSPACE:
        case TWC_BACKTAB:
        case TWC_TAB:
        case TWC_DELETE:
        case TWC_DELETE_EOL:
        case TWC_END:
        case TWC_ARROW_DOWN:
        case TWC_ARROW_UP:
        case TWC_ARROW_LEFT:
        case TWC_ARROW_RIGHT:
        case TWC_NEXT_ROW:
            return true;
    }
    return false;
}

}  // namespace

void PopupCommand(Session* s, int n) {
    const std::vector<std::string> items = EditPopupItemTexts(s);
    if (n < 1 || n > static_cast<int>(items.size())) return;
    const std::string& text = items[static_cast<size_t>(n - 1)];
    if (text != kEditPopupSeparator) PrimaryCommandRun(s, text);
}

void TaskWindowCommand(Session* s, int id, int amount, int mods, std::string_view text) {
    Task* t = s->currentTask;
    if (!t) return;
    switch (id) {
        case TWC_BOTTOM:
            PrimaryCommandRun(s, "BOTTOM");
            break;
        case TWC_TOP:
            PrimaryCommandRun(s, "TOP");
            break;
        case TWC_DBLCLICK:
            PrimaryCommandRun(s, "DBLCLICK");
            break;
        case TWC_DOWN:
            Scroll(s, "DOWN", amount);
            break;
        case TWC_UP:
            Scroll(s, "UP", amount);
            break;
        case TWC_LEFT:
            PrimaryCommandRun(s, amount != 0 ? "LEFT 1" : "LEFT");
            break;
        case TWC_RIGHT:
            PrimaryCommandRun(s, amount != 0 ? "RIGHT 1" : "RIGHT");
            break;
        case TWC_ENTER_NEWLINE:
            EnterNewLine(s, t);
            break;
        case TWC_RUN_LINE:
            RunLine(s, t, text);
            break;
        case TWC_BACKSPACE:
            Key(s, UIK_BACKSPACE, mods);
            break;
        case TWC_BACKTAB:
            Key(s, UIK_BACKTAB, mods);
            break;
        case TWC_TAB:
            Key(s, UIK_TAB, 0);
            break;
        case TWC_DELETE:
            Key(s, UIK_DELETE, mods);
            break;
        case TWC_DELETE_EOL:
            CharDeleteToEnd(t);
            break;
        case TWC_END:
            Key(s, UIK_END, mods);
            break;
        case TWC_ARROW_DOWN:
            Key(s, UIK_DOWN, mods);
            break;
        case TWC_ARROW_UP:
            Key(s, UIK_UP, mods);
            break;
        case TWC_ARROW_LEFT:
            Key(s, UIK_LEFT, mods);
            break;
        case TWC_ARROW_RIGHT:
            Key(s, UIK_RIGHT, mods);
            break;
        case TWC_NEXT_ROW:
            CursorNextRow(t);
            break;
        default:
            if (id >= TWC_POPUP_FIRST && id <= TWC_POPUP_LAST) {
                PopupCommand(s, id - TWC_POPUP_FIRST + 1);
            } else if (const char* command = IdCommandText(id)) {
                PrimaryCommandRun(s, command);
            } else {
                // Id 0 and the keys' moves change no more than the rows they invalidated.
                TaskWindowRefreshRows(s);
                return;
            }
            break;
    }
    if (KeyId(id))
        TaskWindowRefreshRows(s);
    else
        TaskWindowRefresh(s);
}

void TaskWindowRefresh(Session* s) {
    // Commands may change which line each row shows: the rows are refilled and all painted.
    if (Task* t = s->currentTask) t->repaintNeeded = true;
    TaskWindowRefreshRows(s);
}

void TaskWindowRefreshRows(Session* s) {
    // The command may have ended the task or put another frame on top.
    Task* t = s->currentTask;
    if (!t) return;
    EditFrame* f = EditFrameGet(s);
    if (t->repaintNeeded) {
        FrameRebuild(t);
        t->repaintNeeded = false;
        if (f->dataWindow) UiInvalidate(f->dataWindow);
    } else if (t->cursorRow != f->paintedCursorRow) {
        // The cursor's row has colours of its own.
        if (f->paintedCursorRow > 0)
            FrameInvalidateRows(t, f->paintedCursorRow, f->paintedCursorRow, false);
        if (t->cursorRow > 0) FrameInvalidateRows(t, t->cursorRow, t->cursorRow, false);
    }
    f->paintedCursorRow = t->cursorRow;
    if (t->cursorMoved) {
        t->cursorMoved = false;
        CaretUpdate(s);
        // The caret shows only while the data window has the focus.
        if (f->dataWindow && UiGetFocus() != f->dataWindow) UiCaretHide(f->dataWindow);
    }
}
