// Keys typed into a task of 1,000,000 lines: each key runs the character edit, the cursor move and
// the caret and scroll-bar update, and must cost the same deep in a big file as in a small one
// (well under a millisecond).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/commands/edit_commands.h"
#include "core/edit/editkeys.h"
#include "core/edit/linelist.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/session/session.h"
#include "core/session/var.h"

namespace {

Session* KeySession() {
    static Session* s = [] {
        Session* session = SessionCreate();
        EditCommandsInstall(session);
        session->edition = "Tolmar";
        session->edit.rows = 50;
        session->edit.columns = 88;
        VarSet(session, "ZBACKSPACE", "DESTRUCTIVE");
        return session;
    }();
    return s;
}

// A task of n lines, the cursor in the data area of a line in the middle of the file.
Task* KeyTask(int n) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        std::string text = "       MOVE WS-FIELD-" + std::to_string(i) + " TO OUT-RECORD.";
        text.resize(72, ' ');
        lines.push_back(std::move(text));
    }
    Task* t = TaskNewFromLines(KeySession(), lines);
    TaskSetTopLine(t, TaskGetDataLine(t, n / 2));
    TaskSetCursorRow(t, 10);
    t->cursorCol = t->lcmdWidth + 10;
    t->focusArea = 3;
    return t;
}

UiKey Char(char c) {
    UiKey k;
    k.ch = static_cast<unsigned char>(c);
    return k;
}

UiKey Code(int code) {
    UiKey k;
    k.code = code;
    return k;
}

void BM_TypeOvertype(benchmark::State& state) {
    Task* t = KeyTask(static_cast<int>(state.range(0)));
    Session* s = KeySession();
    s->insertMode = false;
    EditKeyPress(s, Char('x'));  // the first caret update indexes the shown lines once
    int typed = 0;
    for (auto _ : state) {
        EditKeyPress(s, Char('x'));
        if (++typed % 50 == 0) t->cursorCol = t->lcmdWidth + 10;
    }
    state.SetItemsProcessed(state.iterations());
    TaskRecordFree(t);
}
BENCHMARK(BM_TypeOvertype)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void BM_TypeInsertAndBackspace(benchmark::State& state) {
    Task* t = KeyTask(static_cast<int>(state.range(0)));
    Session* s = KeySession();
    s->insertMode = true;
    EditKeyPress(s, Char('x'));
    for (auto _ : state) {
        EditKeyPress(s, Char('y'));
        EditKeyPress(s, Code(UIK_BACKSPACE));
    }
    state.SetItemsProcessed(state.iterations() * 2);
    s->insertMode = false;
    TaskRecordFree(t);
}
BENCHMARK(BM_TypeInsertAndBackspace)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// Down at the last row with edge scrolling: the view moves one line per key.
void BM_ArrowDownScrolling(benchmark::State& state) {
    Task* t = KeyTask(static_cast<int>(state.range(0)));
    Session* s = KeySession();
    t->vScrollAtEdge = true;
    TaskSetTopLine(t, TaskGetDataLine(t, 10));
    TaskSetCursorRow(t, 50);
    EditKeyPress(s, Code(UIK_DOWN));
    int moves = 0;
    for (auto _ : state) {
        EditKeyPress(s, Code(UIK_DOWN));
        if (++moves % 1000 == 0) TaskSetTopLine(t, TaskGetDataLine(t, 10));
    }
    state.SetItemsProcessed(state.iterations());
    TaskRecordFree(t);
}
BENCHMARK(BM_ArrowDownScrolling)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace
