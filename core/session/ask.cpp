/*
 * Sounds the message signal, asks a question in a box and gives the focus back to the main window
 * if there is one. The Yes/No questions leave their answer in a variable for later reading, while
 * the OK question returns it directly.
 */
#include "core/session/ask.h"

#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/ui/ui.h"

void AskYesNo(Session* s, std::string_view question) {
    MsgSound(s);
    int a = UiMessageBox(question, "VEK Message", UI_BOX_YESNO, UI_ANSWER_YES);
    // Any result other than Yes is stored as NO.
    VarSet(s, "ZYESNOANSWER", a == UI_ANSWER_YES ? "YES" : "NO");
    if (s->mainWindow) UiSetFocus(s->mainWindow);
}

void AskYesNoCancel(Session* s, std::string_view question) {
    MsgSound(s);
    int a = UiMessageBox(question, "VEK Message", UI_BOX_YESNOCANCEL, UI_ANSWER_YES);
    // Any result other than Yes or No is stored as CANCEL.
    VarSet(s, "ZYESNOCANCELANSWER",
           a == UI_ANSWER_YES  ? "YES"
           : a == UI_ANSWER_NO ? "NO"
                               : "CANCEL");
    if (s->mainWindow) UiSetFocus(s->mainWindow);
}

bool AskOkCancel(Session* s, std::string_view question) {
    MsgSound(s);
    const int a = UiMessageBox(question, "VEK Message", UI_BOX_OKCANCEL, UI_ANSWER_OK);
    if (s->mainWindow) UiSetFocus(s->mainWindow);
    return a == UI_ANSWER_OK;
}
