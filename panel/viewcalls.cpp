/*
 * Keeps one process-wide table of function pointers for front-end actions, with a fallback behind
 * each. Setting the table replaces null members by their fallbacks, so code calling through the
 * table needs no null test.
 */
#include "panel/viewcalls.h"

#include <string>

#include "core/session/command.h"
#include "core/session/session.h"
#include "panel/fixedrows.h"
#include "panel/panel.h"
#include "panel/panelstate.h"

namespace {

void SelectWordNone(Task*) {}

// The command field's text run as a primary command, the field emptied and the cursor in it.
void FieldRun(Session* s) {
    Panel* p = SessionGetPanel(s);
    // The text is taken before the field is emptied, and the command runs last, so neither p nor
    // field is used after it. An empty field runs nothing.
    std::string text = PanelGetCommandField(p);
    PanelSetCommandField(p, "");
    PanelObject* field = PanelFindObject(p, "PCMDINFIELD");
    if (field) PanelSetCursor(p, field->row, field->column);
    if (!text.empty()) PrimaryCommandRun(s, text);
}

bool FlistTypedNone(Session*) { return false; }

PanelViewCalls g_calls = PanelViewCallDefaults();

template <typename Fn>
void Keep(Fn* into, Fn given, Fn fallback) {
    *into = given ? given : fallback;
}

}  // namespace

PanelViewCalls PanelViewCallDefaults() {
    return PanelViewCalls{SelectWordNone, FieldRun, FieldRun, FieldRun, FlistTypedNone};
}

const PanelViewCalls& PanelViewCallsGet() { return g_calls; }

// Null members go back to the defaults, not to what is in force: a second call with a null
// menuEnter undoes the one set before.
void PanelViewCallsSet(const PanelViewCalls& c) {
    const PanelViewCalls d = PanelViewCallDefaults();
    Keep(&g_calls.selectWord, c.selectWord, d.selectWord);
    Keep(&g_calls.menuEnter, c.menuEnter, d.menuEnter);
    Keep(&g_calls.dialogEnter, c.dialogEnter, d.dialogEnter);
    Keep(&g_calls.flistEnter, c.flistEnter, d.flistEnter);
    Keep(&g_calls.flistLineCmdTyped, c.flistLineCmdTyped, d.flistLineCmdTyped);
}
