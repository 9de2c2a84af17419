#include "core/session/msg.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/ui/ui.h"

void ShowMsgText(Session*, std::string_view id, std::string_view text) {
    std::string box;
    if (!id.empty()) {
        box.assign(id);
        box += ":  ";
    }
    box += text;
    UiMessageBox(box, "VEK Message", UI_BOX_OK, UI_ANSWER_OK);
}

void ShowMsg(Session* s, std::string_view id, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    va_list ap2;
    va_copy(ap2, ap);
    int n = std::vsnprintf(nullptr, 0, fmt, ap);
    va_end(ap);
    std::string text(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    if (n > 0) std::vsnprintf(text.data(), text.size() + 1, fmt, ap2);
    va_end(ap2);
    ShowMsgText(s, id, text);
}
