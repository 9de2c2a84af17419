/*
 * Brings the ZCOLOR variables into the session's palette and element colours, then recolours the
 * given task with them. The variables have to be read first, because recolouring takes its default
 * colour from the session. An unset variable leaves the session's present value as it is.
 */
#include "core/edit/color_table.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/edit/color_task.h"
#include "core/edit/task.h"
#include "core/session/session.h"
#include "core/session/var.h"

namespace {

// Ties a display element number to the variable that holds its colour pair.
struct ElementVar {
    int element;
    const char* var;
};

// Elements 13 and 17 have no variable of their own.
const ElementVar kElementVars[] = {
    {0, "ZCOLOR.EDIT.EDIT"},          {1, "ZCOLOR.EDIT.BROWSE"},
    {2, "ZCOLOR.EDIT.SELECT"},        {3, "ZCOLOR.EDIT.FIND"},
    {4, "ZCOLOR.EDIT.NUMBERS"},       {5, "ZCOLOR.EDIT.LCMDS"},
    {6, "ZCOLOR.EDIT.OTHER"},         {7, "ZCOLOR.EDIT.LINE.CURSOR"},
    {8, "ZCOLOR.EDIT.LINE.INSERT"},   {9, "ZCOLOR.EDIT.LINE.TOF"},
    {10, "ZCOLOR.EDIT.LINE.BNDS"},    {11, "ZCOLOR.EDIT.LINE.COLS"},
    {12, "ZCOLOR.EDIT.LINE.EXCLUDE"}, {14, "ZCOLOR.EDIT.LINE.HEX"},
    {15, "ZCOLOR.EDIT.LINE.MASK"},    {16, "ZCOLOR.EDIT.LINE.NOTE"},
    {18, "ZCOLOR.EDIT.LINE.TABS"},    {19, "ZCOLOR.FLIST.DIR"},
    {20, "ZCOLOR.FLIST.FILE"},        {21, "ZCOLOR.FLIST.SELECT"},
};

}  // namespace

void ColorTableLoad(Task* task) {
    Session* s = task->session;
    for (int i = 0; i < 16; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "ZCOLOR.PALETTE.%02d", i);
        std::string value = VarGet(s, name);
        // Base 0 lets the value be written in decimal or as 0x hex. The variable keeps red in the
        // low byte, so 0x000000FF is red and has to be converted to the session's 0xRRGGBB order.
        if (!value.empty())
            SessionSetPaletteColor(s, i,
                                   PaletteRgbFromColorRef(static_cast<uint32_t>(
                                       std::strtoul(value.c_str(), nullptr, 0))));
    }
    for (const ElementVar& ev : kElementVars) {
        std::string value = VarGet(s, ev.var);
        if (!value.empty()) ColorSelectorParse(s, ev.element, value);
    }
    task->clrCarryLine = nullptr;
    task->clrInComment = false;
    task->clrState = 0;
    TaskRecolor(task);
    task->repaintNeeded = true;
}
