#include "core/edit/charcalls.h"

#include "core/edit/cursor.h"
#include "core/edit/linecmd.h"
#include "core/edit/line.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/files/fileload.h"
#include "core/files/enterlines.h"

namespace {

void SelectionDeletePlain(Task* task) { SelectionClear(task); }

}  // namespace

CharEditCalls CharCallDefaults() {
    return CharEditCalls{EnterCommand, SelectionDeletePlain, ScrollTop, ScrollBottom};
}

CharEditCalls& CharCalls() {
    static CharEditCalls calls = CharCallDefaults();
    return calls;
}
