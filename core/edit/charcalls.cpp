/*
 * Keeps one table of call points for the process, filled from the defaults on first use and then
 * handed out by reference.
 */
#include "core/edit/charcalls.h"

#include "core/edit/cursor.h"
#include "core/edit/linecmd.h"
#include "core/edit/line.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"

namespace {

void SelectionDeletePlain(Task* task) { SelectionClear(task); }

}  // namespace

CharEditCalls CharCallDefaults() {
    return CharEditCalls{SelectionDeletePlain};
}

CharEditCalls& CharCalls() {
    static CharEditCalls calls = CharCallDefaults();
    return calls;
}
