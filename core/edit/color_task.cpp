#include "core/edit/color_task.h"

#include <span>
#include <string_view>

#include "core/edit/line.h"
#include "core/edit/task.h"
#include "core/edit/taskprofile.h"
#include "core/session/color_selectors.h"
#include "core/session/editstate.h"
#include "core/session/session.h"

namespace {

// EDIT TEXT, or BROWSE TEXT for a browse task.
uint8_t DefaultColor(const Task* task) {
    int fg = 0, bg = 0;
    ColorSelectorGet(task->session, task->mode == 'B' ? CLR_BROWSE_TEXT : CLR_EDIT_TEXT, &fg, &bg);
    return static_cast<uint8_t>((fg & 15) * 16 + (bg & 15));
}

void ColorOne(Task* task, const ColorizationDef& def, ClrLineState& state, LineRecord* line,
              uint8_t defaultColor) {
    if (line->kind != LineKind::DATA || line->length < 1) {
        LineColorBufFree(task, line);
        return;
    }
    if (LineColorBufAlloc(task, line) != 0) return;
    const unsigned char* text = LineDisplayText(task, line);
    ClrLineColorize(
        task->session, def, state, line,
        std::string_view(reinterpret_cast<const char*>(text), static_cast<size_t>(line->length)),
        std::span<uint8_t>(LineColorBuf(line), static_cast<size_t>(line->capacity)), defaultColor);
}

// The carry-over back into the task's fields (the line is one of the task's own).
void KeepCarry(Task* task, const ClrLineState& state) {
    task->clrCarryLine = static_cast<LineRecord*>(const_cast<void*>(state.carryLine));
    task->clrInComment = state.inSpan;
}

}  // namespace

void LineColorize(Task* task, LineRecord* line) {
    if (!task || !line) return;
    const ColorizationDef* def = TaskClrDef(task);
    if (!def || task->session->batch) {
        LineColorBufFree(task, line);
        return;
    }
    // The task's fields lead: a line deleted lets go of clrCarryLine there.
    ClrLineState& state = TaskClrState(task);
    state.carryLine = task->clrCarryLine;
    state.inSpan = task->clrInComment;
    ColorOne(task, *def, state, line, DefaultColor(task));
    KeepCarry(task, state);
}

void TaskRecolor(Task* task) {
    if (!task) return;
    ClrLineState& state = TaskClrState(task);
    bool warned = state.nulWarned;
    state = ClrLineState();
    state.nulWarned = warned;
    const ColorizationDef* def = TaskClrDef(task);
    bool batch = task->session->batch;
    uint8_t color = DefaultColor(task);
    for (LineRecord* l = task->first; l; l = l->next) {
        if (def && !batch)
            ColorOne(task, *def, state, l, color);
        else
            LineColorBufFree(task, l);
    }
    KeepCarry(task, state);
    task->repaintNeeded = true;
}
