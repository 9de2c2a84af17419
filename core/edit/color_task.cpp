/*
 * Applies a task's colorization definition to its lines and keeps their colour buffers in step. A
 * full pass and the single-line pass that follows on from it carry an open span in the task, so
 * they rely on lines being coloured in order. A line recoloured in place instead works out its
 * starting state by looking back through the text, and leaves the carried span untouched. Without
 * a definition, or in a batch session, colour buffers are freed rather than filled.
 */
#include "core/edit/color_task.h"

#include <cctype>
#include <span>
#include <string_view>

#include "core/edit/color_def.h"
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
    // Same layout as ClrColor::Byte: foreground 1 on background 7 gives 0x17. The masks keep each
    // half within its four bits.
    return static_cast<uint8_t>((fg & 15) * 16 + (bg & 15));
}

void ColorOne(Task* task, const ColorizationDef& def, ClrLineState& state, LineRecord* line,
              uint8_t defaultColor) {
    // Only data lines with text own colours; a line that no longer qualifies gives its buffer
    // back.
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
    // Only these two fields are copied in; the span's colour and the warning flag stay in the
    // state between calls.
    state.carryLine = task->clrCarryLine;
    state.inSpan = task->clrInComment;
    ColorOne(task, *def, state, line, DefaultColor(task));
    KeepCarry(task, state);
}

namespace {

// The lines looked back over for the span a changed line may sit in.
constexpr int kSpanLookBack = 2000;

// Whether the text's last mark of a span is its opening one (the span runs on past the line):
// +1 opened, -1 closed, 0 neither mark is in it.
int SpanMarkLast(std::string_view text, const ColorizationDef& def) {
    auto last = [&](const std::string& mark) {
        if (mark.empty() || text.size() < mark.size()) return std::string_view::npos;
        // Runs from the last possible offset down to 0, so the first match is the last occurrence:
        // 10 bytes of text and a 2-byte mark start at offset 8.
        for (size_t at = text.size() - mark.size() + 1; at-- > 0;) {
            bool same = true;
            for (size_t i = 0; i < mark.size() && same; ++i) {
                const auto a = static_cast<unsigned char>(text[at + i]);
                const auto b = static_cast<unsigned char>(mark[i]);
                same = def.caseSense ? a == b : std::toupper(a) == std::toupper(b);
            }
            if (same) return at;
        }
        return std::string_view::npos;
    };
    const size_t open = last(def.beginText), close = last(def.endText);
    if (open == std::string_view::npos && close == std::string_view::npos) return 0;
    if (close == std::string_view::npos) return 1;
    if (open == std::string_view::npos) return -1;
    return open > close ? 1 : -1;
}

// The nearest earlier data line with a mark decides. The look-back also counts lines it skips, and
// if it finds no mark the line is taken to start outside a span.
bool StartsInSpan(Task* task, const ColorizationDef& def, LineRecord* line) {
    if (def.beginText.empty()) return false;
    int looked = 0;
    for (LineRecord* l = line->prev; l && looked < kSpanLookBack; l = l->prev, ++looked) {
        if (l->kind != LineKind::DATA || l->length < 1) continue;
        const unsigned char* text = LineDisplayText(task, l);
        const int mark = SpanMarkLast(
            std::string_view(reinterpret_cast<const char*>(text), static_cast<size_t>(l->length)),
            def);
        // With an empty end text a span does not outlast its line, so an opening mark above does
        // not reach this one.
        if (mark != 0) return mark > 0 && !def.endText.empty();
    }
    return false;
}

}  // namespace

void LineRecolorInPlace(Task* task, LineRecord* line) {
    if (!task || !line) return;
    const ColorizationDef* def = TaskClrDef(task);
    if (!def || task->session->batch) {
        LineColorBufFree(task, line);
        return;
    }
    // A copy, so that the span carried by the ordered pass survives; only the warning flag is
    // written back below.
    ClrLineState state = TaskClrState(task);
    // Null keeps ClrLineColorize from taking this for the line that opened the span and clearing
    // the inSpan set next.
    state.carryLine = nullptr;
    state.inSpan = StartsInSpan(task, *def, line);
    // The begin text may be on an earlier line that is not coloured here, so the span's colour has
    // to be supplied.
    state.spanColor = def->begEnd.Byte();
    ColorOne(task, *def, state, line, DefaultColor(task));
    TaskClrState(task).nulWarned = state.nulWarned;
}

void TaskRecolor(Task* task) {
    if (!task) return;
    ClrLineState& state = TaskClrState(task);
    // The flag outlives the reset, or each recolouring would show the LINECLR5 message again.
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
    // Stores the state reached after the last line, replacing whatever carry the task held before.
    KeepCarry(task, state);
    task->repaintNeeded = true;
}
