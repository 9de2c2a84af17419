#include "core/edit/color_table.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/edit/color_task.h"
#include "core/edit/task.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"

namespace {

const char* const kElementNames[CLR_ELEMENT_COUNT] = {
    "EDIT TEXT",   "BROWSE TEXT", "SELECT TEXT", "FOUND TEXT",   "LINE NUMBER", "LINE COMMAND",
    "LINE LABEL",  "CURSOR LINE", "INSERT LINE", "TOF/BOF LINE", "BNDS LINE",   "COLS LINE",
    "EXCLUDE LINE", "FIELD LINE", "HEX LINE",    "MASK LINE",    "NOTE LINE",   "RULER LINE",
    "TABS LINE",   "DIR ENTRY",   "FILE ENTRY",  "SELECT ENTRY"};

struct ElementVar {
    int element;
    const char* var;
};

// Elements 13 and 17 have no variable of their own.
const ElementVar kElementVars[] = {
    {0, "ZCOLOR.EDIT.EDIT"},         {1, "ZCOLOR.EDIT.BROWSE"},       {2, "ZCOLOR.EDIT.SELECT"},
    {3, "ZCOLOR.EDIT.FIND"},         {4, "ZCOLOR.EDIT.NUMBERS"},      {5, "ZCOLOR.EDIT.LCMDS"},
    {6, "ZCOLOR.EDIT.OTHER"},        {7, "ZCOLOR.EDIT.LINE.CURSOR"},  {8, "ZCOLOR.EDIT.LINE.INSERT"},
    {9, "ZCOLOR.EDIT.LINE.TOF"},     {10, "ZCOLOR.EDIT.LINE.BNDS"},   {11, "ZCOLOR.EDIT.LINE.COLS"},
    {12, "ZCOLOR.EDIT.LINE.EXCLUDE"}, {14, "ZCOLOR.EDIT.LINE.HEX"},   {15, "ZCOLOR.EDIT.LINE.MASK"},
    {16, "ZCOLOR.EDIT.LINE.NOTE"},   {18, "ZCOLOR.EDIT.LINE.TABS"},   {19, "ZCOLOR.FLIST.DIR"},
    {20, "ZCOLOR.FLIST.FILE"},       {21, "ZCOLOR.FLIST.SELECT"},
};

// A decimal number from text[*pos] on, leading blanks skipped; false when there is none.
bool ReadInt(std::string_view text, size_t* pos, int* value) {
    while (*pos < text.size() && text[*pos] == ' ') ++*pos;
    size_t start = *pos;
    long v = 0;
    while (*pos < text.size() && text[*pos] >= '0' && text[*pos] <= '9' && v < 100000)
        v = v * 10 + (text[(*pos)++] - '0');
    *value = static_cast<int>(v);
    return *pos > start;
}

}  // namespace

int ColorSelectorSet(Session* session, int element, int fg, int bg) {
    if (element < 0 || element >= CLR_ELEMENT_COUNT) return -1;
    const char* name = kElementNames[element];
    if (fg > 15 || fg < 0) {
        ShowMsg(session, "", "'%s' foreground color must be between 0 and 15.", name);
        return -1;
    }
    if (bg > 15 || bg < 0) {
        ShowMsg(session, "", "'%s' background color must be between 0 and 15.", name);
        return -1;
    }
    if (fg == bg) {
        ShowMsg(session, "", "'%s' foreground color must be different than background color.", name);
        return -1;
    }
    session->edit.selectors[static_cast<size_t>(element)] = ColorPair{fg, bg};
    return 0;
}

void ColorSelectorGet(const Session* session, int element, int* fg, int* bg) {
    ColorPair p = element >= 0 && element < CLR_ELEMENT_COUNT
                      ? session->edit.selectors[static_cast<size_t>(element)]
                      : ColorPair{};
    *fg = p.fg;
    *bg = p.bg;
}

int ColorSelectorParse(Session* session, int element, std::string_view text) {
    size_t pos = 0;
    int fg = 0, bg = 0;
    if (!ReadInt(text, &pos, &fg)) return -1;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    if (pos >= text.size() || text[pos] != ',') return -1;
    ++pos;
    if (!ReadInt(text, &pos, &bg)) return -1;
    if (fg == bg) {
        ShowMsg(session, "",
                "For color selector %d, FG = %d, BG = %d\n\nNot allowed to set 'Foreground' color "
                "equal to 'Background' color.\n\nDefault color set:  FG = 0(Black), BG = 3(White)",
                element, fg, bg);
        fg = 0;
        bg = 3;
    }
    return ColorSelectorSet(session, element, fg, bg);
}

uint32_t SessionGetPaletteColor(const Session* session, int index) {
    return index >= 0 && index < 16 ? session->edit.palette[static_cast<size_t>(index)] : 0;
}

void SessionSetPaletteColor(Session* session, int index, uint32_t color) {
    if (index >= 0 && index < 16) session->edit.palette[static_cast<size_t>(index)] = color;
}

uint32_t PaletteRgbFromColorRef(uint32_t colorRef) {
    return (colorRef & 0xFFu) << 16 | (colorRef & 0xFF00u) | (colorRef >> 16 & 0xFFu);
}

void ColorTableLoad(Task* task) {
    Session* s = task->session;
    for (int i = 0; i < 16; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "ZCOLOR.PALETTE.%02d", i);
        std::string value = VarGet(s, name);
        if (!value.empty())
            SessionSetPaletteColor(s, i, PaletteRgbFromColorRef(static_cast<uint32_t>(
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
