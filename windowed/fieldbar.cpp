/*
 * Draws one line of text over the data columns: the ruler when it is on, else the colorization's
 * field names. Both start after the line-command area and follow the horizontal scroll. The window
 * procedure and the frame's painter both reach the drawing through the Session overload.
 */
#include "windowed/fieldbar.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/edit/color_def.h"
#include "core/edit/rowtext.h"
#include "core/edit/task.h"
#include "core/edit/taskprofile.h"
#include "core/session/session.h"
#include "platform/ui/draw.h"
#include "platform/ui/window.h"

namespace {

constexpr int kBarBackground = 2;  // palette: light grey, RGB(192,192,192)
constexpr int kBarText = 0;        // palette: black

}  // namespace

void FieldBarPaint(Task* t, UiWindow bar, const DataPaintView& v) {
    int w = 0, h = 0;
    UiClientSize(bar, &w, &h);
    // Cleared first, so that a return without text still leaves a blank bar.
    UiFill(bar, {0, 0, w, h}, kBarBackground);
    const int prefix = std::clamp(t->lcmdWidth, 0, 9);
    const int cols = std::max(v.cols - prefix, 0);
    const int cw = std::max(v.charWidth, 1);
    if (t->rulerOn) {
        // Stops at the data area's edge or the longest record's end: length 80, offset 70 and 60
        // columns give 10, starting at column 71.
        const int count = std::min(cols, std::max(TaskGetMaxRecLen(t) - t->horzOffset, 0));
        UiTextRun(bar, prefix * cw + 2, 1, FieldRulerText(t->horzOffset + 1, count), v.font,
                  kBarText, kBarBackground);
        return;
    }
    const ColorizationDef* def = TaskClrDef(t);
    if (!def) return;
    for (const ClrField& f : def->fields) {
        if (f.name.empty() || f.name == "Undefined" || f.from == 0 || f.from > f.to) continue;
        // Screen column of the name's first character; what falls left of the data area or past
        // its right edge is not drawn (it would cover the line-command area).
        const int col = f.from - t->horzOffset - 1;
        // Characters scrolled off to the left: from 10 at offset 12 gives col -3, so the name is
        // drawn from its fourth character at data column 0.
        const int skip = std::max(-col, 0);
        const int room = cols - std::max(col, 0);
        if (skip >= static_cast<int>(f.name.size()) || room <= 0) continue;
        std::string_view name = std::string_view(f.name).substr(static_cast<size_t>(skip));
        name = name.substr(0, static_cast<size_t>(room));
        UiTextRun(bar, (std::max(col, 0) + prefix) * cw + 2, 1, name, v.font, kBarText,
                  kBarBackground);
    }
}

// The dirty rectangle is ignored; the whole bar is drawn again.
void FieldBarPaint(Session* s, UiWindow bar, const UiRect&) {
    Task* t = s ? s->currentTask : nullptr;
    if (t && t->fieldbarShown) FieldBarPaint(t, bar, DataPaintViewOf(s, bar));
}

int FieldBarProc(UiWindow window, const UiMsg& msg, void* data) {
    auto* s = static_cast<Session*>(data);
    if (msg.code != UI_PAINT || !s || !s->currentTask || !s->currentTask->fieldbarShown) return 1;
    FieldBarPaint(s, window, {msg.x, msg.y, msg.w, msg.h});
    return 0;
}
