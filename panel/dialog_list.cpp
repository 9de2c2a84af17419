/*
 * Draws, scrolls and sorts the LIST object of a dialog and collects the line commands typed beside
 * its rows. Entries, their count and the scroll position live in session variables named after the
 * list, <list>.<i>, .0 and .TOP, while typed commands live in ZLISTLCMD.<i>. The screen fields are
 * rebuilt from these at each redraw, so typed letters must be harvested into the variables before
 * a scroll. ListSetTop is the common end of the scrolling calls: it stores the new top and
 * redraws. The command functions add parameter parsing and messages, and the key functions move by
 * one row.
 */
#include "panel/dialog_list.h"

#include <algorithm>
#include <cctype>
#include <numeric>
#include <string>
#include <vector>

#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/var.h"
#include "panel/colorscheme.h"
#include "panel/dialog_def.h"
#include "panel/dialog_run.h"
#include "panel/fieldedit.h"
#include "panel/panel.h"
#include "panel/panelstate.h"

namespace {

// ListObjectRender names its input fields with this prefix and the entry number, and
// ListLcmdHarvest recovers the number from it.
constexpr std::string_view kLcmdField = "LISTLCMD.";

std::string Trimmed(std::string_view text) {
    size_t a = text.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    size_t b = text.find_last_not_of(' ');
    return std::string(text.substr(a, b - a + 1));
}

std::string LcmdVar(int i) {
    return "ZLISTLCMD." + std::to_string(i);
}

std::string EntryVar(const PanelDialogObject* list, int i) {
    return list->var + "." + std::to_string(i);
}

// Held to 0 to 2^30, so a wild value in the variable still fits an int.
int Count(Session* s, const PanelDialogObject* list) {
    return static_cast<int>(
        std::clamp<long long>(DialogNumber(VarGet(s, list->var + ".0")), 0, 1 << 30));
}

// TOP is the number of entries above the first one shown: 0 shows entry 1 first, 32 shows entry
// 33.
int Top(Session* s, const PanelDialogObject* list) {
    return static_cast<int>(
        std::clamp<long long>(DialogNumber(VarGet(s, list->var + ".TOP")), 0, 1 << 30));
}

// The list's rows on the current Panel: the first, the last (the last body row) and the page.
struct Geometry {
    int first = 0, last = 0, page = 0;
};

// The list's row counts from 1 within the body. With the body on screen rows 3 to 22 (20 rows) and
// the list at row 3, first is 5, last is 22 and page is 18.
Geometry ListGeometry(Panel* p, const PanelDialogObject* list) {
    Geometry g;
    g.first = p->firstBodyRow - 1 + list->row;
    g.last = p->lastBodyRow;
    g.page = std::max(0, p->bodyRows + 1 - list->row);
    return g;
}

// A colour that cannot be looked up falls back to 0 on 0, so the caller always has values to draw
// with.
void ElementColors(Session* s, int element, int* fg, int* bg) {
    if (PanelColorSelectorGet(s, element, fg, bg) != 0) *fg = *bg = 0;
}

// The dialog's LIST and its Panel, or false.
bool Current(Session* s, Panel** p, PanelDialogObject** list) {
    *p = SessionGetPanel(s);
    *list = PanelDialogGetList(s);
    return *p && *list;
}

// The list rows cleared and drawn again from the stored top.
void Redraw(Session* s, Panel* p, PanelDialogObject* list) {
    Geometry g = ListGeometry(p, list);
    // The rows are cleared down to the end of the body, because a list scrolled near its end fills
    // fewer rows than before.
    for (int row = g.first; row <= g.last; ++row) PanelRowClear(p, row);
    ListObjectRender(s, list);
    PanelInvalidateRows(p, g.first, g.last - g.first + 1);
}

void AfterCommand(Panel* p) {
    PanelInvalidateAll(p);
    PanelCursorToCommandField(p);
}

// The amount of UP and DOWN by its parameter; -1 after the parameter's message.
int Amount(Session* s, Panel* p, const PanelDialogObject* list, std::string_view parameter, bool up,
           bool* toEdge) {
    *toEdge = false;
    std::string word = Trimmed(parameter);
    int page = ListGeometry(p, list).page;
    // No parameter means a full page. Otherwise the first letter decides, so "P" and "PAGE" are
    // the same.
    if (word.empty()) return page;
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    if (c == 'P') return page;
    // Capped at 2^30, so the result fits an int. An amount of 0 is valid and scrolls nothing.
    if (c >= '0' && c <= '9')
        return static_cast<int>(std::min<long long>(DialogNumber(word), 1 << 30));
    if (c == 'H') return page / 2;
    // The edge is reported by flag and not as a number, so the caller can go through ListTop or
    // ListBottom.
    if (c == 'M') {
        *toEdge = true;
        return 0;
    }
    if (c == 'C') {
        // The cursor's row counted within the body, as the list's ROW is.
        int at = PanelStateGet(s)->enterCursorRow;
        // The row saved at Enter is preferred, and 0 there means none was saved, so the panel's
        // present cursor row is used.
        int r = (at ? at : p->cursorRow) - p->firstBodyRow + 1;
        // Outside the list the cursor gives no amount, so a full page is taken. With the list at
        // row 3, a page of 18 and the cursor at body row 8, DOWN gives 5, which brings that entry
        // to the top, and UP gives 13. On the list's first row both give a full page.
        if (r < list->row || r > p->bodyRows) return page;
        if (up) return page - (r - list->row);
        return r > list->row ? r - list->row : page;
    }
    ShowMsg(s, up ? "DLG330" : "DLG340",
            up ? "UP, invalid parameter '%s'." : "DOWN, invalid parameter '%s'.", word.c_str());
    return -1;
}

}  // namespace

// Adds up to three objects a row: the command field in column 2, a gutter in column 3 and the
// entry from column 4. Returns 0, or the first nonzero code from DLMAddObj, which leaves the
// remaining rows undrawn; -1 means there is no panel or list.
int ListObjectRender(Session* s, PanelDialogObject* list) {
    Panel* p = SessionGetPanel(s);
    if (!p || !list) return -1;
    int n = Count(s, list);
    Geometry g = ListGeometry(p, list);
    int width = p->columns - 6;
    // The bar is drawn only when the entries exceed the page, counted as at least 3. It costs the
    // entries two more columns: on 80 columns they get 72 instead of 74.
    if (VarGet(s, "ZSCROLLBAR.V") == "TRUE" && n > std::max(g.page, 3)) {
        if (int rc = DLMAddObj(p, "LISTSCROLLV", "", "", POBJ_SCROLLV, g.first, p->columns - 2, 1,
                               std::max(g.page, 3), 0, 0))
            return rc;
        width = p->columns - 8;
    }
    int inFg, inBg, labelFg, labelBg;
    ElementColors(s, PE_DIALOGINPUT, &inFg, &inBg);
    ElementColors(s, PE_DIALOGLABEL, &labelFg, &labelBg);
    // TOP counts from 0 and entries from 1. The loop ends at the last body row or the last entry,
    // whichever comes first.
    int i = Top(s, list) + 1;
    for (int row = g.first; row <= g.last && i <= n; ++row, ++i) {
        // The command is taken from its variable, which is how a harvested letter survives a
        // scroll. The field holds one character, so a longer command shows only its first.
        std::string lcmd = VarGet(s, LcmdVar(i)).substr(0, 1);
        std::string entry = VarGet(s, EntryVar(list, i));
        if (entry.size() > static_cast<size_t>(std::max(width, 1)))
            entry.resize(static_cast<size_t>(std::max(width, 1)));
        if (entry.empty()) entry = " ";  // an empty entry still holds its row
        int entryWidth = static_cast<int>(entry.size());
        if (int rc = DLMAddObj(p, std::string(kLcmdField) + std::to_string(i), lcmd, "", POBJ_INPUT,
                               row, 2, 1, 1, inFg, inBg))
            return rc;
        if (int rc =
                DLMAddObj(p, "LISTGUTTER", " ", "", POBJ_STATIC, row, 3, 1, 1, labelFg, labelBg))
            return rc;
        if (int rc = DLMAddObj(p, "LISTENTRY", entry, "", POBJ_STATIC, row, 4, entryWidth,
                               entryWidth, labelFg, labelBg))
            return rc;
    }
    if (n == 0) ShowMsg(s, "DLG315", "List is empty.");
    return 0;
}

// Entries of a longer earlier list are left in their variables; the new count keeps them out of
// sight. TOP is not touched here.
void ListEntriesSet(Session* s, std::string_view listVar, const std::vector<std::string>& rows) {
    const std::string prefix = std::string(listVar) + ".";
    for (size_t i = 0; i < rows.size(); ++i) VarSet(s, prefix + std::to_string(i + 1), rows[i]);
    VarSet(s, prefix + "0", std::to_string(rows.size()));
}

// Sorts by upper-cased text but writes back the text as typed: "b", "A", "a" becomes "A", "a",
// "b". Line commands are not moved along, since they belong to row numbers.
void ListSortEntries(Session* s, PanelDialogObject* list) {
    int n = Count(s, list);
    // All texts are copied first, because the write-back below overwrites entries that later
    // positions still need.
    std::vector<std::string> texts(static_cast<size_t>(n));
    std::vector<std::string> keys(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        texts[static_cast<size_t>(i)] = VarGet(s, EntryVar(list, i + 1));
        keys[static_cast<size_t>(i)] = AsciiUpper(texts[static_cast<size_t>(i)]);
    }
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // Stable: entries equal when upper-cased keep their order, so a show does not swap them.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return keys[static_cast<size_t>(a)] < keys[static_cast<size_t>(b)];
    });
    for (int i = 0; i < n; ++i) {
        int from = order[static_cast<size_t>(i)];
        // Entries already in place are not written again.
        if (from != i) VarSet(s, EntryVar(list, i + 1), texts[static_cast<size_t>(from)]);
    }
}

void ListLcmdClear(Session* s) {
    // Only harvesting sets these: emptying the ones it set empties them all, without making a
    // variable for every entry of a long list.
    std::vector<int>& set = PanelStateGet(s)->listLcmdSet;
    for (int i : set) VarSet(s, LcmdVar(i), "");
    set.clear();
}

// Has to run before the rows are cleared, as the typed letters exist only in the screen fields
// until then. Only the rows on screen are read; those scrolled away were harvested earlier.
void ListLcmdHarvest(Session* s) {
    Panel* p;
    PanelDialogObject* list;
    if (!Current(s, &p, &list)) return;
    Geometry g = ListGeometry(p, list);
    std::vector<int>& set = PanelStateGet(s)->listLcmdSet;
    for (int row = g.first; row <= g.last; ++row) {
        PanelObject* f = PanelObjectAt(p, row, 2);
        if (!f) continue;
        std::string_view name = f->name;
        // Column 2 may hold an object that is no line command field, so the name is checked.
        if (name.substr(0, kLcmdField.size()) != kLcmdField) continue;
        int i = static_cast<int>(DialogNumber(name.substr(kLcmdField.size())));
        if (i < 1) continue;
        std::string value = Trimmed(f->value);
        // An empty value is stored too, so a letter the user blanked out does not come back.
        VarSet(s, LcmdVar(i), value);
        // Each entry number is noted once, for ListLcmdClear.
        if (!value.empty() && std::find(set.begin(), set.end(), i) == set.end()) set.push_back(i);
    }
}

// Gives the commands in row order, trimmed and upper-cased, and empties each as it is taken: a
// second call finds nothing unless something was entered in between.
std::vector<ListLcmd> ListLcmdTake(Session* s, int rows) {
    // Every row is looked at, not only the harvested ones: a macro may set ZLISTLCMD.<i> itself
    // (and give a command longer than the field holds).
    std::vector<ListLcmd> out;
    for (int i = 1; i <= rows; ++i) {
        std::string command = AsciiUpper(Trimmed(VarGet(s, LcmdVar(i))));
        if (command.empty()) continue;
        VarSet(s, LcmdVar(i), "");
        out.push_back({i, std::move(command)});
    }
    PanelStateGet(s)->listLcmdSet.clear();
    return out;
}

// Pairs each command with the text of its row instead of the row number, for callers that act on
// the entry itself.
std::vector<ListLcmdEntry> ListLcmdTakeEntries(Session* s, std::string_view listVar, int rows) {
    std::vector<ListLcmdEntry> out;
    const std::string prefix = std::string(listVar) + ".";
    for (ListLcmd& lc : ListLcmdTake(s, rows))
        out.push_back({std::move(lc.command), VarGet(s, prefix + std::to_string(lc.row))});
    return out;
}

// Takes the entry to show first, counted from 1: 33 stores a TOP of 32, and anything below 1
// stores 0. There is no upper limit and no harvest here, so callers see to both.
void ListSetTop(Session* s, int first) {
    Panel* p;
    PanelDialogObject* list;
    if (!Current(s, &p, &list)) return;
    VarSet(s, list->var + ".TOP", std::to_string(std::max(first - 1, 0)));
    Redraw(s, p, list);
}

void ListTop(Session* s) {
    ListLcmdHarvest(s);
    ListSetTop(s, 1);
}

void ListBottom(Session* s) {
    Panel* p;
    PanelDialogObject* list;
    if (!Current(s, &p, &list)) return;
    ListLcmdHarvest(s);
    int n = Count(s, list), page = ListGeometry(p, list).page;
    // With 50 entries and a page of 18 the first one shown is 33, so the last page is full. A list
    // that fits on one page is left where it is.
    if (n > page)
        ListSetTop(s, n - page + 1);
    else
        ShowMsg(s, "DLG320", "All list entries are displayed, BOTTOM ignored.");
}

void ListScrollUp(Session* s, int count) {
    Panel* p;
    PanelDialogObject* list;
    if (!Current(s, &p, &list)) return;
    ListLcmdHarvest(s);
    // Stops at the start: a TOP of 5 less 18 becomes 0, which shows entry 1 first.
    ListSetTop(s, std::max(Top(s, list) - count, 0) + 1);
}

void ListScrollDown(Session* s, int count) {
    Panel* p;
    PanelDialogObject* list;
    if (!Current(s, &p, &list)) return;
    ListLcmdHarvest(s);
    int n = Count(s, list);
    // Added as long long because two values of 2^30 make 2^31, one more than an int holds. The
    // limit n - 1 keeps the last entry in view: with 10 entries, a TOP of 4 plus 18 becomes 9. An
    // empty list gives -1 here, raised to 0 below.
    long long top = std::min<long long>(static_cast<long long>(Top(s, list)) + count, n - 1);
    ListSetTop(s, static_cast<int>(std::max<long long>(top, 0)) + 1);
}

void ListTopCommand(Session* s) {
    Panel* p;
    PanelDialogObject* list;
    if (!Current(s, &p, &list)) {
        ShowMsg(s, "DLG360", "TOP only valid with LIST dialog object.");
        return;
    }
    ListTop(s);
    AfterCommand(p);
}

void ListBottomCommand(Session* s) {
    Panel* p;
    PanelDialogObject* list;
    if (!Current(s, &p, &list)) {
        ShowMsg(s, "DLG365", "BOTTOM only valid with LIST dialog object.");
        return;
    }
    ListBottom(s);
    AfterCommand(p);
}

void ListUpCommand(Session* s, std::string_view parameter) {
    Panel* p;
    PanelDialogObject* list;
    if (!Current(s, &p, &list)) {
        ShowMsg(s, "DLG335", "UP only valid with LIST dialog object.");
        return;
    }
    bool toTop = false;
    int amount = Amount(s, p, list, parameter, true, &toTop);
    // Amount has already shown its message, so the list and the cursor stay as they are.
    if (amount < 0) return;
    if (toTop)
        ListTop(s);
    else if (amount > 0)
        ListScrollUp(s, amount);
    AfterCommand(p);
}

void ListDownCommand(Session* s, std::string_view parameter) {
    Panel* p;
    PanelDialogObject* list;
    if (!Current(s, &p, &list)) {
        ShowMsg(s, "DLG345", "DOWN only valid with LIST dialog object.");
        return;
    }
    bool toBottom = false;
    int amount = Amount(s, p, list, parameter, false, &toBottom);
    if (amount < 0) return;
    if (toBottom)
        ListBottom(s);
    else if (amount > 0)
        ListScrollDown(s, amount);
    AfterCommand(p);
}

void ListResetCommand(Session* s) {
    Panel* p;
    PanelDialogObject* list;
    if (!Current(s, &p, &list)) {
        ShowMsg(s, "DLG325", "RESET only valid with LIST dialog object.");
        return;
    }
    // Cleared before the redraw, which fills the fields from these variables. A harvest in between
    // would bring the typed letters back.
    ListLcmdClear(s);
    Redraw(s, p, list);
    AfterCommand(p);
}

// Silent without a list, unlike the up and down commands, which give a message then.
void ListLeftCommand(Session* s) {
    if (PanelDialogGetList(s)) ShowMsg(s, "DLG350", "LEFT not supported in LIST dialog object.");
}

void ListRightCommand(Session* s) {
    if (PanelDialogGetList(s)) ShowMsg(s, "DLG355", "RIGHT not supported in LIST dialog object.");
}

// The number alone selects the command and the name is ignored; a number outside 1 to 7 does
// nothing. Only DOWN and UP take operands.
void PanelDialogCommandDispatch(Session* s, std::string_view, std::string_view operands,
                                int number) {
    if (!s) return;
    switch (number) {
        case 1:
            ListBottomCommand(s);
            return;
        case 2:
            ListDownCommand(s, operands);
            return;
        case 3:
            ListLeftCommand(s);
            return;
        case 4:
            ListResetCommand(s);
            return;
        case 5:
            ListRightCommand(s);
            return;
        case 6:
            ListTopCommand(s);
            return;
        case 7:
            ListUpCommand(s, operands);
            return;
    }
}

// The row is a screen row and is turned into a body row to compare with the list's. Rows below the
// last entry count as well, and column 1 does not.
bool ListCellIsEntry(Session* s, int row, int column) {
    Panel* p;
    PanelDialogObject* list;
    if (!Current(s, &p, &list)) return false;
    int dialogRow = row - p->firstBodyRow + 1;
    // A scroll bar narrows the area by two columns.
    int lastColumn = p->scrollBar ? p->columns - 3 : p->columns - 1;
    return dialogRow >= list->row && dialogRow <= p->bodyRows && column >= 2 &&
           column <= lastColumn;
}

// True means the key was used up by scrolling. Anywhere but on the list's first row, or with
// nothing above it, false leaves the key to the caller.
bool ListKeyUp(Session* s) {
    Panel* p;
    PanelDialogObject* list;
    if (!Current(s, &p, &list)) return false;
    if (p->cursorRow != ListGeometry(p, list).first || Top(s, list) <= 0) return false;
    ListScrollUp(s, 1);
    return true;
}

bool ListKeyDown(Session* s) {
    Panel* p;
    PanelDialogObject* list;
    if (!Current(s, &p, &list)) return false;
    // Scrolls only from the last body row, and only while TOP is below the last entry's index:
    // with 10 entries it stops at 9, where entry 10 is shown first.
    if (p->cursorRow != p->lastBodyRow || Top(s, list) >= Count(s, list) - 1) return false;
    ListScrollDown(s, 1);
    return true;
}
