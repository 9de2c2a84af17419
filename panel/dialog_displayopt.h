// The Tolmar edition's display options: DISPLAYOPT shows and sets the field effect, the outline
// colour (kept for the windowed screens; a terminal draws no outline), the caret shapes, the
// command label, the History / Enter / Close buttons of the command row and the edit view's
// vertical scroll bar, and writes them to OptionsDisplay.txt.
#pragma once

struct Session;

// DisplayOpt.<Item> from each display option; "displayopt" shown.
void DisplayOptShow(Session* s);
// Stores the ten options and applies them: the field-effect margin and caret shapes, the fixed
// rows built again (a new Panel of the same size when the field effect changed), every task's
// rows rebuilt for the view's new size; OptionsDisplay.txt written; the dialog's frame popped,
// so that the frame below shows in the new look.
void DisplayOptApply(Session* s);
