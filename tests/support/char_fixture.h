// An edit task in memory driven by keys and command handlers as the front ends and the edit
// dispatcher drive it: places the cursor on a line and data column, presses keys, types text.
#pragma once

#include <string>
#include <string_view>

#include "core/edit/charedit.h"
#include "core/edit/cursor.h"
#include "core/edit/editkeys.h"
#include "core/edit/scroll.h"
#include "tests/support/edit_fixture.h"

class CharTest : public EditTest {
   protected:
    // The cursor on the n-th data line at data column col, the focus in the data window.
    void At(int n, int col) {
        LineRecord* l = DataLine(n);
        ASSERT_NE(l, nullptr);
        int row = FrameGetLineRow(task, l);
        if (row == 0) {
            TaskSetTopLine(task, l);
            row = 1;
        }
        TaskSetCursorRow(task, row);
        task->cursorCol = col - task->horzOffset + task->lcmdWidth;
        task->focusArea = 3;
    }

    void Key(int code, int mods = 0) {
        UiKey k;
        k.code = code;
        k.mods = mods;
        EditKeyPress(s(), k);
    }

    void Type(std::string_view text) {
        for (char c : text) {
            UiKey k;
            k.ch = static_cast<unsigned char>(c);
            EditKeyPress(s(), k);
        }
    }

    int Col() const { return TaskGetCursorDataCol(task); }
    int RowNow() const { return TaskGetCursorRow(task); }
    std::string Text(int n) { return std::string(LineView(DataLine(n))); }
    // The data line number under the cursor, 0 when none.
    int LineNow() const {
        LineRecord* l = TaskGetCursorLine(task);
        return l && l->kind == LineKind::DATA ? l->number : 0;
    }
    void Lumira() { s()->edition = "Lumira"; }
};
