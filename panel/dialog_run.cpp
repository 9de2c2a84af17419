/*
 * Shows a dialog on the body rows of the session's one Panel and later takes back what was typed
 * there. PanelDialogRun parses the definition, resolves its references, places the objects one by
 * one and only then pushes the frame; PanelDialogValuesStore handles ENTER by storing the fields
 * or running a command. The two meet through the current dialog held in the panel state and
 * through field names built from each object's input number. ENTER and the lookups, except
 * SessionGetPanelDialog, use that dialog only while a frame of its name is on top.
 */
#include "panel/dialog_run.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "core/session/command.h"
#include "core/session/frame.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/title.h"
#include "core/session/var.h"
#include "panel/colorscheme.h"
#include "panel/dialog_def.h"
#include "panel/dialog_list.h"
#include "panel/dialog_names.h"
#include "panel/fieldedit.h"
#include "panel/fixedrows.h"
#include "panel/frames.h"
#include "panel/panel.h"
#include "panel/panelstate.h"
#include "panel/stand_ins.h"
#include "panel/status_clock.h"

namespace {

constexpr int kHscrollWidth = 255;

// Clamped to plus or minus 1073741824 before the cast, so a number too large for int becomes a
// limit and does not wrap.
int IntOf(std::string_view text) {
    return static_cast<int>(std::clamp<long long>(DialogNumber(text), -(1 << 30), 1 << 30));
}

void ElementColors(Session* s, int element, int* fg, int* bg) {
    if (PanelColorSelectorGet(s, element, fg, bg) != 0) *fg = *bg = 0;
}

// The name that ties an input object to its panel field: placing adds the field under it, and
// StoreField and PanelDialogFieldsKeep find it again by it.
std::string InField(const PanelDialogObject& o) {
    return "DLG_INFIELD_" + std::to_string(o.inputNumber);
}

// CHOICES items: leading commas and blanks skipped, an item in quotes up to its matching quote,
// else up to the next comma.
std::vector<std::string> ChoiceItems(std::string_view text) {
    // Example: A,"B,C" D gives the items A, then B,C, then D, as the blank after the closing quote
    // is skipped like a comma. An unquoted item keeps its inner and trailing blanks. A quote with
    // no partner takes the rest of the text, and "" gives an empty item.
    std::vector<std::string> items;
    size_t at = 0;
    for (;;) {
        while (at < text.size() && (text[at] == ',' || text[at] == ' ')) ++at;
        if (at >= text.size()) return items;
        if (text[at] == '"' || text[at] == '\'') {
            char quote = text[at++];
            size_t close = text.find(quote, at);
            if (close == std::string_view::npos) close = text.size();
            items.emplace_back(text.substr(at, close - at));
            at = close + 1;
        } else {
            size_t comma = text.find(',', at);
            if (comma == std::string_view::npos) comma = text.size();
            items.emplace_back(text.substr(at, comma - at));
            at = comma;
        }
    }
}

// A COLOR reference: a pair out of range or equal is reported and replaced by 0,3.
void ColorFromVar(Session* s, const std::string& dialog, PanelDialogObject* o) {
    std::string value = VarGet(s, o->colorVar);
    int fg = IntOf(value);
    size_t comma = value.find(',');
    // Without a comma the background is 0.
    int bg = comma == std::string::npos ? 0 : IntOf(std::string_view(value).substr(comma + 1));
    const char* fault = nullptr;
    if (fg < 0 || fg > 15) fault = "FG color must be in range 0..15.";
    if ((fg >= 0 && fg <= 15 && bg < 0) || bg > 15) fault = "BG color must be in range 0..15.";
    if (!fault && fg == bg) fault = "FG color must be different than BG color.";
    if (fault) {
        ShowMsg(s, "DLG10",
                "Dialog %s,  %s\n\nDefault color set to BLACK text on WHITE background.",
                dialog.c_str(), fault);
        // Written back to the variable too, so the next showing reads a valid pair and does not
        // repeat the message.
        VarSet(s, o->colorVar, "0,3");
        fg = 0;
        bg = 3;
    }
    o->fg = fg;
    o->bg = bg;
    o->colorGiven = true;
}

// Overwrites attributes of the parsed definition with the variables' current values. This must
// come before the overflow check and the placing, which read row, column and width. Each showing
// parses a new definition, so values resolved here do not carry over to the next one.
void ResolveReferences(Session* s, const std::string& dialog, PanelDialogObject* o) {
    if (!o->choicesVar.empty()) o->choices = VarGet(s, o->choicesVar);
    if (!o->colVar.empty()) o->col = IntOf(VarGet(s, o->colVar));
    if (!o->rowVar.empty()) o->row = IntOf(VarGet(s, o->rowVar));
    if (!o->widthVar.empty()) o->width = IntOf(VarGet(s, o->widthVar));
    if (!o->nameVar.empty()) {
        o->name = VarGet(s, o->nameVar);
        if (o->name.size() > kDialogDiagNameMax) {
            ShowMsg(s, "DLG20", "Dialog %s: diagnostic name too long:\n\n%s", dialog.c_str(),
                    o->name.c_str());
            o->name.resize(kDialogDiagNameMax);
        }
    }
    if (!o->popupVar.empty()) o->popup = VarGet(s, o->popupVar);
    if (!o->colorVar.empty()) ColorFromVar(s, dialog, o);
}

// A field's display width on the panel: what fits before the last column (0: nothing fits).
int FittingWidth(const Panel* p, int col, int width) {
    // With 80 columns, a field at column 70 asking for 20 gets 10 (columns 70 to 79), and one at
    // column 80 gets 0.
    return std::clamp(p->columns - col, 0, width);
}

int AddField(Panel* p, const std::string& name, const std::string& value, int type, int row,
             int col, int width, int content, int fg, int bg) {
    int shown = FittingWidth(p, col, width);
    // No room counts as success: no field is added and 0 is returned, so whoever looks the field
    // up later must expect null.
    if (shown < 1) return 0;
    return DLMAddObj(p, name, value, "", type, row, col, shown, std::max(content, shown), fg, bg);
}

// Whether an object lies (in part) beyond the panel: fields and lists then show what fits.
bool Overflows(const Panel* p, const PanelDialogObject& o) {
    // A list needs three rows below its own: with 20 body rows a list at row 17 fits and one at
    // row 18 overflows.
    int rowsNeeded = o.type == PDO_LIST ? o.row + 3 : o.row;
    return rowsNeeded > p->bodyRows || o.col + o.width > p->columns;
}

bool AlwaysPlaced(int type) {
    // For these types an overflow raises the "too small" notice in PanelDialogRun; other types are
    // cut or left out without it.
    return type == PDO_BUTTON || type == PDO_INPUT_CHOICE || type == PDO_INPUT_NUMBER ||
           type == PDO_INPUT_TEXT || type == PDO_LIST;
}

std::string Title(Session* s, const PanelDialogDef& def, int popupVerbs, const std::string& verb) {
    std::string title = def.title;
    // A title starting with '&' names a variable; when that variable is empty the title is shown
    // as written, '&' included.
    if (!title.empty() && title[0] == '&') {
        std::string value = VarGet(s, title.substr(1));
        if (!value.empty()) title = value;
    }
    if (popupVerbs == 1)
        title += "  (In List,  dbl-click to apply  " + verb + "  verb to an entry)";
    else if (popupVerbs > 1)
        title += "  (In List,  left-click to select,  right-click for popup menu)";
    return title;
}

// Checks and stores one input field; false after its DLG25 message.
bool StoreField(Session* s, Panel* p, const PanelDialogObject& o) {
    PanelObject* field = PanelFindObject(p, InField(o));
    // A field the panel had no room for was never shown: its variable keeps its value.
    if (!field) return true;
    std::string value = PanelObjectGetValue(p, field);
    std::string fault;
    char text[512];
    if (o.type == PDO_INPUT_CHOICE) {
        // Compared without regard to case, but the value is stored as it stands in the field. An
        // empty value is checked as well, so it passes only if the choices hold an empty item.
        // ZCOPY.TO accepts values outside its list.
        std::string upper = AsciiUpper(value);
        bool found = false;
        for (const std::string& item : ChoiceItems(o.choices)) found |= AsciiUpper(item) == upper;
        if (!found && o.var != "ZCOPY.TO") {
            std::snprintf(text, sizeof text, "'%s' is not a valid choice.", upper.c_str());
            fault = text;
        }
    } else if (value.empty()) {
        // An empty field that is not required skips the number checks and is stored as empty.
        if (o.required) {
            std::snprintf(text, sizeof text, "Required field '%s', must be specified.",
                          o.name.c_str());
            fault = text;
        }
    } else if (o.type == PDO_INPUT_NUMBER) {
        long long n = DialogNumber(value);
        // Digits only: a sign, a blank or a decimal point gives the "integer number" message
        // before the range is looked at.
        if (value.find_first_not_of("0123456789") != std::string::npos) {
            std::snprintf(text, sizeof text,
                          "Field '%s', invalid value '%s', must be integer number.", o.name.c_str(),
                          value.c_str());
            fault = text;
        } else if (n < o.rangeMin || n > o.rangeMax) {
            std::snprintf(text, sizeof text,
                          "Field '%s', invalid value '%s', must be integer between %d and %d.",
                          o.name.c_str(), value.c_str(), o.rangeMin, o.rangeMax);
            fault = text;
        }
    }
    if (!fault.empty()) {
        ShowMsgText(s, "DLG25", fault);
        // The cursor goes to the refused field, and its variable keeps the old value.
        PanelSetCursor(p, field->row, field->column);
        return false;
    }
    // A password is never kept in the profile.
    if (o.password) VarDeclare(s, o.var, false);
    VarSet(s, o.var, value);
    return true;
}

// ENTER with an empty command: every field checked and stored in order, then the commit.
void StoreAndComplete(Session* s, Panel* p, PanelDialogDef* def) {
    for (const PanelDialogObject& o : def->objects) {
        if (o.type == PDO_LIST)
            ListLcmdHarvest(s);
        else if (o.type == PDO_INPUT_CHOICE || o.type == PDO_INPUT_NUMBER ||
                 o.type == PDO_INPUT_TEXT) {
            // Stops at the first refused field with the dialog still up. Fields before it are
            // already stored, so a refused ENTER can leave some variables changed, but neither the
            // commit nor the completion has run.
            if (!StoreField(s, p, o)) return;
        }
    }
    // Copied because def belongs to the panel state: a commit or completion that shows another
    // dialog replaces the current one, and def would then point to freed memory.
    std::string name = def->name;
    std::string commit = def->commitMacro;
    if (!commit.empty()) {
        DisplayFrameDrop(s);
        PrimaryCommandRun(s, commit);
    } else {
        DialogComplete(s, name);
    }
}

// The current dialog when its frame is on top.
PanelDialogDef* ShownDialog(Session* s) {
    // The definition can stay current while another frame is on top, so the top frame's kind and
    // name are compared as well. Without this, ENTER or a lookup could act on fields that are not
    // on the panel.
    PanelDialogDef* def = PanelStateGet(s)->dialog.get();
    const DisplayFrame* top = DisplayFrameTop(s);
    return def && top && top->kind == "dialog" && top->name == def->name ? def : nullptr;
}

}  // namespace

// The panel state owns the definition: the pointer is good only until the next PanelDialogRun,
// which resets it even when that run fails.
PanelDialogDef* SessionGetPanelDialog(Session* s) {
    return PanelStateGet(s)->dialog.get();
}

int DialogPlaceObject(Session* s, PanelDialogObject* obj) {
    Panel* p = SessionGetPanel(s);
    if (!p || !obj) return -1;
    PanelDialogObject& o = *obj;
    // Dialog row 1 is the first body row.
    int row = p->firstBodyRow - 1 + o.row;
    int labelFg, labelBg, inFg, inBg;
    ElementColors(s, PE_DIALOGLABEL, &labelFg, &labelBg);
    ElementColors(s, PE_DIALOGINPUT, &inFg, &inBg);
    switch (o.type) {
        case PDO_BUTTON: {
            std::string caption = o.text;
            // The caption is centred, with an odd blank going to the right: "OK" in width 7 gets 2
            // blanks before and 3 after. A caption longer than the width is cut.
            int w = std::max(o.width, 1);
            if (static_cast<int>(caption.size()) < w) {
                int before = (w - static_cast<int>(caption.size())) / 2;
                caption = std::string(static_cast<size_t>(before), ' ') + caption;
                caption.resize(static_cast<size_t>(w), ' ');
            } else {
                caption.resize(static_cast<size_t>(w));
            }
            int shown = FittingWidth(p, o.col, w);
            if (shown < 1) return 0;
            int fg, bg;
            ElementColors(s, PE_DIALOGBUTTON, &fg, &bg);
            return DLMAddObj(p, "DLGBUTTON", caption, o.command, POBJ_BUTTON, row, o.col, shown, w,
                             fg, bg);
        }
        case PDO_INPUT_BOOL:
            return 0;
        case PDO_INPUT_CHOICE: {
            // The field is widened to its longest item plus 3, so YES and NO need at least 6. The
            // result is kept in the object, and PanelDialogObjectAt then covers the widened field.
            for (const std::string& item : ChoiceItems(o.choices))
                o.width = std::max(o.width, static_cast<int>(item.size()) + 3);
            return AddField(p, InField(o), VarGet(s, o.var), POBJ_CHOICE, row, o.col, o.width,
                            o.width, inFg, inBg);
        }
        case PDO_INPUT_NUMBER:
        case PDO_INPUT_TEXT: {
            // A scrolling field holds up to 255 characters while its shown width stays as defined.
            int content = o.hscroll ? kHscrollWidth : o.width;
            if (int rc = AddField(p, InField(o), VarGet(s, o.var), POBJ_INPUT, row, o.col, o.width,
                                  content, inFg, inBg))
                return rc;
            // Looked up again because AddField returns 0 even when there was no room and no field
            // was made.
            if (o.password)
                if (PanelObject* field = PanelFindObject(p, InField(o))) field->masked = true;
            // One blank separates field and note: a field at column 10 of width 5 with range 1 to
            // 99 gets "(1 to 99)" at column 16.
            if (o.type == PDO_INPUT_NUMBER && o.annotate) {
                std::string note =
                    "(" + std::to_string(o.rangeMin) + " to " + std::to_string(o.rangeMax) + ")";
                int len = static_cast<int>(note.size());
                return AddField(p, "DLGNUMBERANNOTATION", note, POBJ_STATIC, row,
                                o.col + o.width + 1, len, len, labelFg, labelBg);
            }
            return 0;
        }
        case PDO_LIST:
            // Sorted before it is drawn, so that the rows appear in their final order. The line
            // commands are cleared first as well, as rows may have moved since they were entered.
            if (o.sort) ListSortEntries(s, obj);
            ListLcmdClear(s);
            return ListObjectRender(s, obj);
        case PDO_OUTPUT: {
            std::string value = VarGet(s, o.var);
            if (value.empty()) return 0;
            int fg = labelFg, bg = labelBg;
            // The pair 0,0 counts as no colour given and leaves the label colours.
            if (o.colorGiven && (o.fg || o.bg)) fg = o.fg, bg = o.bg;
            int len = static_cast<int>(std::min<size_t>(value.size(), kPanelMaxCols));
            return AddField(p, "DLGOUTPUT", value, POBJ_STATIC, row, o.col, len, len, fg, bg);
        }
        case PDO_SEPARATOR: {
            // With 80 columns this is 78 dashes, which fit from column 1 or 2; further right
            // AddField shortens the line.
            int len = p->columns - 2;
            return AddField(p, "DLGSEPARATOR", std::string(static_cast<size_t>(len), '-'),
                            POBJ_STATIC, row, o.col, len, len, labelFg, labelBg);
        }
        case PDO_STATIC: {
            int fg = labelFg, bg = labelBg;
            if (o.colorGiven && (o.fg || o.bg)) fg = o.fg, bg = o.bg;
            std::string text = o.text;
            // Example: 80 columns, column 70, a text of 20 would end in column 89. It is cut to 7
            // characters plus "...", which fills columns 70 to 79.
            if (o.col - 1 + static_cast<int>(text.size()) >= p->columns) {
                // Cut with "..." so that it ends before the last column; a column near the edge
                // keeps no characters of the text.
                text.resize(static_cast<size_t>(std::max(p->columns - o.col - 3, 0)));
                text += "...";
            }
            int len = static_cast<int>(std::min<size_t>(text.size(), kPanelMaxCols));
            return AddField(p, "DLGSTATIC", text, POBJ_STATIC, row, o.col, len, len, fg, bg);
        }
    }
    return 0;
}

int PanelDialogRun(Session* s, std::string_view name) {
    std::string upper = AsciiUpper(name);
    PanelState* st = PanelStateGet(s);
    // Dropped before parsing, so that a failed parse leaves no current dialog and not the previous
    // one.
    st->dialog.reset();
    std::shared_ptr<PanelDialogDef> def = PanelDialogDefParse(s, upper);
    Panel* p = SessionGetPanel(s);
    if (!def || !p) {
        PanelFrameRedraw(s);
        return -1;
    }
    PanelSetCommandLabel(p, 'C');
    // Cleared only once the definition is known to be good; after a parse failure the frame on top
    // is simply drawn again.
    PanelClearBody(p);
    // The current dialog while its objects are placed: the LIST's steps look it up.
    st->dialog = def;
    int popupVerbs = 0;
    std::string verb;
    bool tooLarge = false;
    int failed = 0;
    for (PanelDialogObject& o : def->objects) {
        ResolveReferences(s, def->name, &o);
        if (!o.popup.empty()) {
            // A comma means several verbs, for which the title gives the general hint; a single
            // verb is named in it. If several objects have a popup, the last one decides.
            popupVerbs = o.popup.find(',') != std::string::npos ? 2 : 1;
            verb = o.popup;
        }
        bool overflows = Overflows(p, o);
        if (AlwaysPlaced(o.type)) {
            tooLarge |= overflows;
            // A terminal cannot grow: what lies below the body rows is left out.
            if (o.row > p->bodyRows) continue;
        } else if (o.row > p->bodyRows) {
            continue;
        }
        failed = DialogPlaceObject(s, &o);
        // The first failure gives up the whole dialog: the current dialog is dropped and the top
        // frame drawn over what was placed so far.
        if (failed) break;
    }
    if (failed) {
        st->dialog.reset();
        PanelFrameRedraw(s);
        return -1;
    }
    const DisplayFrame* top = DisplayFrameTop(s);
    // Taken before the push, since afterwards the top frame would match in either case. The push
    // waits until the objects are placed, so a failure above adds no frame.
    bool pushed = !(top && top->kind == "dialog" && top->name == def->name);
    if (pushed) PanelDisplayFramePush(s, "dialog", def->name);
    if (VarGet(s, "ZINMACRO") == "TRUE") VarSet(s, "ZMACDLGPENDING", "TRUE");
    MainTitleUpdate(s, Title(s, *def, popupVerbs, verb));
    StatusClockShow(s);
    PanelInvalidateAll(p);
    PanelCursorToCommandField(p);
    // Said once, when the dialog comes up: showing it again over its own frame stays quiet.
    if (tooLarge && pushed)
        ShowMsg(s, "", "The window is too small for dialog %s: it shows what fits.",
                def->name.c_str());
    return 0;
}

void PanelDialogValuesStore(Session* s) {
    const DisplayFrame* top = DisplayFrameTop(s);
    Panel* p = SessionGetPanel(s);
    if (!top || top->kind != "dialog" || !p) return;
    PanelDialogDef* def = ShownDialog(s);
    if (!def) {
        // A dialog frame whose panel is not shown (its screen is not built): the command typed
        // still runs.
        StandInFieldRun(s);
        return;
    }
    std::string command = PanelGetCommandField(p);
    // A leading '&' keeps the text in the command field after it runs: "&SORT" runs SORT and stays
    // there, while "SORT" is cleared. For a lone '&' the command is empty and ENTER stores the
    // fields.
    if (!command.empty() && command[0] == '&')
        command.erase(0, 1);
    else
        PanelSetCommandField(p, "");
    if (command == "ENTER") command.clear();
    // UP CURSOR and DOWN CURSOR scroll by the row the cursor was on when ENTER came.
    PanelStateGet(s)->enterCursorRow = p->cursorRow;
    // Must follow the saving of the cursor row above, which would otherwise hold the command
    // field's row.
    PanelCursorToCommandField(p);
    if (command.empty()) {
        StoreAndComplete(s, p, def);
        return;
    }
    std::string upper = AsciiUpper(command);
    for (const PanelDialogObject& o : def->objects) {
        // A button's caption can be typed as a command in either case, and the first match wins. A
        // button whose caption is empty or starts with a blank cannot be reached this way.
        if (o.type != PDO_BUTTON || o.text.empty() || o.text[0] == ' ' ||
            AsciiUpper(o.text) != upper)
            continue;
        if (AsciiUpper(o.command) == "ENTER") {
            StoreAndComplete(s, p, def);
            return;
        }
        // Copied because the command may show another dialog and so free the object it came from.
        // For the same reason def and o are not used after the run.
        std::string run = o.command;
        PrimaryCommandRun(s, run);
        // The saved row serves this one command; left set, it would still be there for a later
        // one.
        PanelStateGet(s)->enterCursorRow = 0;
        return;
    }
    // A dot in second place puts "=" in front: "3.4" runs as "=3.4", while "10.2" runs as typed.
    if (command.size() > 1 && command[1] == '.')
        PrimaryCommandRun(s, "=" + command);
    else
        PrimaryCommandRun(s, command);
    PanelStateGet(s)->enterCursorRow = 0;
}

// Unlike StoreField this checks nothing and gives no message, so an out-of-range number is stored
// as typed. It lets a command that shows the dialog again keep the other fields, since placing
// reads them from their variables.
void PanelDialogFieldsKeep(Session* s) {
    const DisplayFrame* top = DisplayFrameTop(s);
    Panel* p = SessionGetPanel(s);
    PanelDialogDef* def = top && top->kind == "dialog" && p ? ShownDialog(s) : nullptr;
    if (!def) return;
    for (const PanelDialogObject& o : def->objects) {
        if (o.type != PDO_INPUT_CHOICE && o.type != PDO_INPUT_NUMBER && o.type != PDO_INPUT_TEXT)
            continue;
        PanelObject* field = PanelFindObject(p, InField(o));
        if (!field) continue;
        // A password is never kept in the profile.
        if (o.password) VarDeclare(s, o.var, false);
        VarSet(s, o.var, PanelObjectGetValue(p, field));
    }
}

void DialogCloseComplete(Session* s) {
    PanelDisplayFramePop(s);
}

PanelDialogObject* PanelDialogGetList(Session* s) {
    PanelDialogDef* def = ShownDialog(s);
    // A LIST counts only as the last object; one placed earlier in the definition gives null.
    if (!def || def->objects.empty() || def->objects.back().type != PDO_LIST) return nullptr;
    return &def->objects.back();
}

PanelDialogObject* PanelDialogObjectAt(Session* s, int dialogRow, int column) {
    PanelDialogDef* def = ShownDialog(s);
    if (!def) return nullptr;
    // Both ends are included: column 10 with width 5 covers 10 to 14. Where objects overlap, the
    // earlier one in the definition is returned.
    for (PanelDialogObject& o : def->objects)
        if (o.row == dialogRow && column >= o.col && column <= o.col + o.width - 1) return &o;
    return nullptr;
}

std::string PanelDialogChoiceItem(const PanelDialogObject* obj, int n) {
    if (!obj || n < 1) return {};
    // Split by the same routine that sizes and checks the field, so the numbering agrees with the
    // choices accepted on ENTER.
    std::vector<std::string> items = ChoiceItems(obj->choices);
    return static_cast<size_t>(n) <= items.size() ? items[static_cast<size_t>(n) - 1]
                                                  : std::string();
}

int PanelDialogObjectGetRow(const PanelDialogObject* obj) {
    return obj ? obj->row : 0;
}

int PanelDialogObjectGetCol(const PanelDialogObject* obj) {
    return obj ? obj->col : 0;
}

std::string PanelDialogObjectGetVar(const PanelDialogObject* obj) {
    return obj ? obj->var : std::string();
}
