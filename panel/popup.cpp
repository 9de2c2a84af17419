/*
 * Fills, shows and acts on a popup menu drawn as a text box over the panel. The kind and items go
 * into the session's one PanelPopup, either from a builder chosen by PopupMenuBuild or ready-made
 * through PopupMenuItemsSet. PopupMenuTrack then runs a modal message loop: Layout places the box,
 * Input turns messages into bar moves or a choice, and Draw shows the result. The choice travels
 * as an index in a posted command, and PopupMenuCommand later looks it up in the same PanelPopup,
 * so kind and items have to stay as they were shown until that command arrives.
 */
#include "panel/popup.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

#include "core/files/dirlist.h"
#include "core/files/flist.h"
#include "core/session/command.h"
#include "core/session/frame.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/colorscheme.h"
#include "panel/dialog_def.h"
#include "panel/dialog_run.h"
#include "panel/fieldedit.h"
#include "panel/fixedrows.h"
#include "panel/flist.h"
#include "panel/flist_enter.h"
#include "panel/painter.h"
#include "panel/panel.h"
#include "panel/panelstate.h"
#include "panel/profile.h"
#include "platform/ui/ui.h"

namespace {

// Separators are recognised by this exact text wherever it comes from, so a configured item
// spelled this way also becomes a line that cannot be chosen.
constexpr const char* kSeparator = "SEPARATOR";
// These limits count the slots or pieces looked at, not the items kept: empty ones are skipped but
// still use up a turn.
constexpr int kEditPopupCommands = 24;
constexpr int kListPopupPieces = 24;
constexpr int kChoiceItems = 24;

PanelPopup& Popup(Session* s) {
    return PanelStateGet(s)->popup;
}

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Appends the item when it and the list's end still fit the buffer's bytes; false when left out.
bool ItemAdd(PanelPopup& pp, size_t* used, std::string_view text, int entry) {
    size_t need = text.size() + 1;
    // The extra 1 is the NUL that ends the list. An empty list therefore takes a text of up to
    // 1022 bytes: 1022 + 1 + 1 = 1024. Since used grows only for items kept, a shorter item can
    // still fit after a long one was left out.
    if (*used + need + 1 > kPopupItemsBytes) return false;
    *used += need;
    pp.items.emplace_back(text);
    pp.entries.push_back(entry);
    return true;
}

// Replaces both lists together so that items[n] and entries[n] belong to the same item even when
// an earlier one was left out. Items without an id get entry 0, which MenuBarPick takes as a
// request to look the id up.
int ItemsSet(PanelPopup& pp, const std::vector<std::string>& items, const std::vector<int>& ids) {
    pp.items.clear();
    pp.entries.clear();
    size_t used = 0;
    int kept = 0;
    for (size_t i = 0; i < items.size(); ++i)
        if (ItemAdd(pp, &used, items[i], i < ids.size() ? ids[i] : 0)) ++kept;
    return kept;
}

std::vector<std::string> HistoryItems(Session* s, bool paths) {
    std::vector<std::string> out;
    for (int i = 0; i < kPathHistoryEntries; ++i) {
        const std::string& entry = paths ? PathHistoryGet(s, i) : TypeHistoryGet(s, i);
        if (!entry.empty()) out.push_back(entry);
    }
    return out;
}

std::vector<std::string> ListItems(Session* s) {
    std::vector<std::string> out;
    const PanelDialogObject* list = PanelDialogGetList(s);
    if (!list || list->popup.empty()) return out;
    std::string_view text = list->popup;
    for (int piece = 0; piece < kListPopupPieces; ++piece) {
        size_t comma = text.find(',');
        // When no comma is left, comma is npos and substr takes the whole remainder, so the last
        // piece needs no case of its own. "A,,B" gives the two items A and B.
        std::string_view one = text.substr(0, comma);
        if (!one.empty()) out.emplace_back(one);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return out;
}

std::vector<std::string> FileListItems(Session* s) {
    std::vector<std::string> out = {"Edit",     "Browse", "View",  "Copy...", "Move...",
                                    "Delete",   "Rename", "Print", "Info",    "Xclude",
                                    kSeparator, "Open",   "With",  "Touch",   "UserCmd"};
    FlistWindow* list = FlistCurrent(s);
    // Restore is offered only in a recycle folder. It goes at the end so that the indexes of the
    // other items are the same in both forms of the menu.
    if (list && list->isRecycleFolder) {
        out.emplace_back(kSeparator);
        out.emplace_back("Restore");
    }
    return out;
}

std::vector<std::string> EditItems(Session* s) {
    std::vector<std::string> out;
    for (int n = 1; n <= kEditPopupCommands; ++n) {
        std::string command = VarGet(s, "ZEDIT.POPUP." + std::to_string(n));
        if (!command.empty()) out.push_back(command);
    }
    return out;
}

const PanelDialogObject* ChoiceUnderCursor(Session* s) {
    Panel* p = SessionGetPanel(s);
    if (!p) return nullptr;
    // Turns the panel row into a row counted from 1 within the body: with firstBodyRow 4, a cursor
    // on row 6 asks for row 3.
    return PanelDialogObjectAt(s, p->cursorRow - p->firstBodyRow + 1, p->cursorCol);
}

std::vector<std::string> ChoiceItems(Session* s) {
    std::vector<std::string> out;
    const PanelDialogObject* obj = ChoiceUnderCursor(s);
    if (!obj) return out;
    for (int n = 1; n <= kChoiceItems; ++n) {
        std::string item = PanelDialogChoiceItem(obj, n);
        if (!item.empty()) out.push_back(item);
    }
    return out;
}

// ---- the boxed list ----

bool OpensLeft(std::string_view kind) {
    return kind == "PCMDHISTORY" || kind == "PATHHISTORY" || kind == "TYPEHISTORY" ||
           kind == "CHOICE";
}

int NumberVar(Session* s, const char* name, int fallback) {
    std::string text = VarGet(s, name);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be a number. An empty, overflowing or partly numeric value such as
    // "12x" gives the fallback, while a negative number is accepted, so callers must cope with
    // positions off the panel.
    return ec == std::errc() && end == text.data() + text.size() ? value : fallback;
}

// Where the box stands on the panel (1-based rows and columns, borders included) and which
// items show.
struct Box {
    int top = 1, left = 1, height = 0, width = 0;
    int first = 0;    // the first item shown
    int visible = 0;  // item rows inside the borders
    int current = 0;  // the item under the bar
};

// Fixes the box's place and size once, before the loop starts; only first and current change
// afterwards. The positions asked for may lie outside the panel and are brought back to it here.
Box Layout(Session* s, const Panel* p, const PanelPopup& pp) {
    Box b;
    size_t longest = 1;
    for (const std::string& item : pp.items)
        if (item != kSeparator) longest = std::max(longest, item.size());
    // The 4 covers two borders and a blank on each side of the text: a longest item of 7
    // characters gives a width of 11. Separators are not measured because Draw stretches them to
    // the box.
    b.width = std::min(static_cast<int>(longest) + 4, p->columns);
    // Two rows are kept for the borders: 30 items on a 24-row panel show 22 at a time, and MoveTo
    // scrolls the rest.
    b.visible = std::min(static_cast<int>(pp.items.size()), std::max(p->rows - 2, 1));
    b.height = b.visible + 2;
    int row = NumberVar(s, "ZPOPUP.ROW", p->cursorRow);
    int col = NumberVar(s, "ZPOPUP.COL", p->cursorCol);
    // Below the row it was asked for; above it when it does not fit there; else as low as fits.
    b.top = row + 1;
    // With 24 rows, a height of 8 and row 20, the box would run from 21 to 28, so it moves to 12
    // and ends on 19, just above the row. When there is no room above either, it starts at row 1.
    if (b.top + b.height - 1 > p->rows) b.top = row - b.height >= 1 ? row - b.height : 1;
    // Still needed when the row asked for is itself past the bottom: row 40 with height 5 on 24
    // rows gives 35 from the step above, and 20 here.
    if (b.top + b.height - 1 > p->rows) b.top = std::max(1, p->rows - b.height + 1);
    // A kind that opens left has its right border on the column asked for: column 40 and width 11
    // put the left border on 30.
    b.left = OpensLeft(pp.kind) ? col - b.width + 1 : col;
    // The inner max keeps the upper bound from falling below 1, since std::clamp requires ordered
    // bounds.
    b.left = std::clamp(b.left, 1, std::max(1, p->columns - b.width + 1));
    return b;
}

bool Selectable(const PanelPopup& pp, int n) {
    return n >= 0 && n < static_cast<int>(pp.items.size()) && pp.items[n] != kSeparator;
}

// Scrolls no further than needed to keep the bar in view: with 5 rows showing from item 0, moving
// to item 7 makes first 3. The caller passes an item that can be chosen; nothing is checked here.
void MoveTo(Box* b, int n) {
    b->current = n;
    if (b->current < b->first) b->first = b->current;
    if (b->current >= b->first + b->visible) b->first = b->current - b->visible + 1;
}

// One step up or down to the next item that is not a separator; stays at the ends.
void Step(const PanelPopup& pp, Box* b, int delta) {
    // The scan begins one past current, so callers may park current at -1 or at the item count to
    // find the first or last item that can be chosen. If none is found the box is left untouched.
    for (int n = b->current + delta; n >= 0 && n < static_cast<int>(pp.items.size()); n += delta)
        if (Selectable(pp, n)) {
            MoveTo(b, n);
            return;
        }
}

void Put(UiGrid* g, int row, int col, std::string_view text, unsigned char color) {
    for (size_t i = 0; i < text.size(); ++i) {
        // Rows and columns come in counted from 1 and the grid counts from 0. Cells off the grid
        // are skipped one by one, so text that is partly outside is clipped rather than wrapped
        // into the next row.
        int r = row - 1, c = col - 1 + static_cast<int>(i);
        if (r < 0 || r >= g->rows || c < 0 || c >= g->cols) continue;
        UiCell& cell = g->cells[static_cast<size_t>(r) * g->cols + c];
        cell.ch = static_cast<unsigned char>(text[i]);
        cell.color = color;
    }
}

unsigned char ElementColor(Session* s, int element) {
    const auto& pair = ColorSchemeCurrent(s).elements[static_cast<size_t>(element)];
    // Packs the foreground into the high four bits and the background into the low four: the pair
    // 14, 1 becomes 0xE1.
    return static_cast<unsigned char>((pair[0] << 4) | (pair[1] & 0x0F));
}

void Draw(Session* s, const Panel* p, const PanelPopup& pp, const Box& b) {
    UiGrid g = p->grid;
    const unsigned char body = ElementColor(s, PE_DIALOGBUTTON);
    const unsigned char bar = ElementColor(s, PE_FILELISTSELECT);
    const int inner = b.width - 2;
    Put(&g, b.top, b.left, "+" + std::string(static_cast<size_t>(inner), '-') + "+", body);
    for (int i = 0; i < b.visible; ++i) {
        int n = b.first + i;
        int row = b.top + 1 + i;
        const std::string& item = pp.items[static_cast<size_t>(n)];
        std::string line;
        if (item == kSeparator) {
            line = "|" + std::string(static_cast<size_t>(inner), '-') + "|";
            Put(&g, row, b.left, line, body);
            continue;
        }
        // Long items are cut to leave a blank on both sides. In a box 40 wide, inner is 38 and 36
        // characters show. The max stops a negative length from turning into a huge size_t.
        std::string text = " " + item.substr(0, static_cast<size_t>(std::max(inner - 2, 0)));
        text.resize(static_cast<size_t>(inner), ' ');
        Put(&g, row, b.left, "|", body);
        Put(&g, row, b.left + 1, text, n == b.current ? bar : body);
        Put(&g, row, b.left + inner + 1, "|", body);
    }
    Put(&g, b.top + b.height - 1, b.left, "+" + std::string(static_cast<size_t>(inner), '-') + "+",
        body);
    // The bar's item is on panel row top + 1 + (current - first); taking off 1 for the zero-based
    // grid, as Put does, leaves this. The column is likewise the blank just inside the left
    // border.
    g.caretRow = b.top + (b.current - b.first);
    g.caretCol = b.left;
    UiPresent(g);
}

// The item on a panel cell, -1 for a border, a separator or a cell outside the box.
int ItemAt(const PanelPopup& pp, const Box& b, int row, int col) {
    // With left 10 and width 11, columns 11 to 19 count as item text and the borders at 10 and 20
    // do not.
    if (col <= b.left || col >= b.left + b.width - 1) return -1;
    int i = row - b.top - 1;
    if (i < 0 || i >= b.visible) return -1;
    int n = b.first + i;
    return Selectable(pp, n) ? n : -1;
}

// The next item after the current one whose text starts with the letter, wrapping; -1 for none.
int ByLetter(const PanelPopup& pp, const Box& b, unsigned char ch) {
    const int count = static_cast<int>(pp.items.size());
    const int want = std::toupper(ch);
    // Starting at 1 and running up to count tests the current item last, so repeating a letter
    // cycles through its matches. In a recycle folder's list, R goes from Rename to Restore and
    // then wraps back to Rename.
    for (int k = 1; k <= count; ++k) {
        int n = (b.current + k) % count;
        const std::string& item = pp.items[static_cast<size_t>(n)];
        if (Selectable(pp, n) && std::toupper(static_cast<unsigned char>(item[0])) == want)
            return n;
    }
    return -1;
}

// Both are negative so that they cannot clash with an item index, which starts at 0.
enum { kKeep = -1, kDismiss = -2 };

// One input message on the box: the chosen item, kKeep or kDismiss.
int Input(Session* s, const PanelPopup& pp, Box* b, const UiMsg& msg) {
    Panel* p = SessionGetPanel(s);
    if (msg.code == UI_CHAR) {
        int n = ByLetter(pp, *b, msg.key.ch);
        if (n >= 0) MoveTo(b, n);
        return kKeep;
    }
    if (msg.code == UI_MOUSE) {
        if (msg.key.code != 1 || msg.id != 1) return kKeep;  // a release, drag or other button
        // A press on an item chooses it at once, without moving the bar first.
        int n = ItemAt(pp, *b, PanelRowFromY(p, msg.y), PanelColumnFromX(p, msg.x));
        if (n >= 0) return n;
        int row = PanelRowFromY(p, msg.y), col = PanelColumnFromX(p, msg.x);
        bool inside =
            row >= b->top && row < b->top + b->height && col >= b->left && col < b->left + b->width;
        // A press on a border or separator gives no item but is still inside the box, so the popup
        // stays open.
        return inside ? kKeep : kDismiss;
    }
    switch (msg.key.code) {
        case UIK_ENTER:
            // Needs no check for a separator: Run starts the bar on an item that can be chosen,
            // and the moves only land on such items.
            return b->current;
        case UIK_ESCAPE:
            return kDismiss;
        case UIK_UP:
            Step(pp, b, -1);
            break;
        case UIK_DOWN:
            Step(pp, b, 1);
            break;
        case UIK_HOME:
        case UIK_PAGEUP: {
            int was = b->current;
            // Parks the bar before item 0 so that Step searches from the top and skips any leading
            // separators. Should nothing be found, the old position is put back, since -1 is no
            // valid index for Draw.
            b->current = -1;
            Step(pp, b, 1);
            if (b->current < 0) b->current = was;
            break;
        }
        case UIK_END:
        case UIK_PAGEDOWN: {
            int was = b->current;
            // The mirror image of Home: the bar is parked just past the last item and Step
            // searches upwards.
            b->current = static_cast<int>(pp.items.size());
            Step(pp, b, -1);
            if (b->current >= static_cast<int>(pp.items.size())) b->current = was;
            break;
        }
        case UIK_WHEELUP:
            Step(pp, b, -1);
            break;
        case UIK_WHEELDOWN:
            Step(pp, b, 1);
            break;
        case UIK_CHAR: {
            int n = ByLetter(pp, *b, msg.key.ch);
            if (n >= 0) MoveTo(b, n);
            break;
        }
        default:
            break;
    }
    return kKeep;
}

// Runs the box until a choice or a dismissal: the chosen item, or -1.
int Run(Session* s, const PanelPopup& pp) {
    Panel* p = SessionGetPanel(s);
    Box b = Layout(s, p, pp);
    b.current = -1;
    Step(pp, &b, 1);
    // Leaves before anything is drawn; the loop below relies on current being a valid item.
    if (b.current < 0) return -1;  // only separators
    PanelPaint(s);                 // the panel under the box as it is now
    Draw(s, p, pp, b);
    int result = kKeep;
    UiMsg msg;
    while (result == kKeep) {
        if (!UiPeekMessage(&msg)) {
            const UiBackend* backend = UiBackendGet();
            // With nothing queued, the loop blocks in waitInput rather than spinning. Quitting, or
            // having no way to wait for input, ends the popup with result still at kKeep, which is
            // returned as -1.
            if (UiQuitting() || !backend || !backend->waitInput || !backend->waitInput()) break;
            continue;
        }
        // A message that names no window is treated as meant for the main window.
        const bool mine = msg.window == s->mainWindow || !msg.window;
        if (mine && (msg.code == UI_KEY || msg.code == UI_CHAR || msg.code == UI_MOUSE)) {
            result = Input(s, pp, &b, msg);
        } else if (mine && msg.code == UI_PAINT) {
            // The panel is painted first and the Draw at the end of the loop puts the box back on
            // top; the other order would hide the popup.
            PanelPaint(s);
        } else if (mine &&
                   (msg.code == UI_COMMAND || msg.code == UI_RESIZE || msg.code == UI_CLOSE)) {
            // A command, a resize or the window closing: the popup goes first, the message then
            // has the window as the user left it.
            UiPost(msg);
            // Leaving the loop is essential here: staying would fetch the message just posted and
            // post it again without end.
            break;
        } else if (!mine) {
            // Messages for other windows are passed on, so those windows still get theirs while
            // this loop has control.
            UiDispatch(msg);
        }
        if (result == kKeep) Draw(s, p, pp, b);
    }
    // Marks all rows, not only those under the box, so that the repaint replaces whatever the
    // popup covered.
    PanelInvalidateRows(p, 1, p->rows);
    PanelPaint(s);
    // kKeep and kDismiss both become -1, so the caller sees a single value for no choice.
    return result >= 0 ? result : -1;
}

// ---- acting on the choice ----

void MenuBarPick(Session* s, const PanelPopup& pp, size_t n) {
    const std::string& item = pp.items[n];
    int entry = n < pp.entries.size() ? pp.entries[n] : 0;
    if (entry <= 0) {
        // The entry's variable: ZMB. and the item's letters.
        std::string name = "ZMB.";
        // Only letters are kept, so blanks, dots and digits drop out: "Save As..." looks up
        // ZMB.SaveAs.
        for (char c : item)
            if (std::isalpha(static_cast<unsigned char>(c))) name += c;
        std::string value = VarGet(s, name);
        int id = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), id);
        // Only a whole number above 0 counts as an entry id; an unset variable or stray text leads
        // to the message and no pull-down.
        if (value.empty() || ec != std::errc() || end != value.data() + value.size() || id <= 0) {
            ShowMsg(s, "VEKPOPUP05", "No primary command registered for menu item:  %s",
                    item.c_str());
            return;
        }
        entry = id;
    }
    PanelStateGet(s)->calls.menuBarPulldown(s, entry);
}

void FileListItem(Session* s, const std::string& item) {
    PanelFlist* pf = PanelFlistCurrent(s);
    Panel* p = SessionGetPanel(s);
    if (!pf || !p || !pf->list || !pf->list->listing) return;
    // The entry the popup was opened on is the one it acts on when nothing is selected.
    bool any = false;
    for (const std::vector<DirEntry*>* l : {&pf->list->listing->dirs, &pf->list->listing->files})
        for (const DirEntry* e : *l) any = any || (e->selected && !e->isMarker);
    // Markers were left out of the test above, so a list with only a marker selected counts as
    // having no selection.
    if (!any) {
        int row = NumberVar(s, "ZPOPUP.ROW", p->cursorRow);
        DirEntry* e = PanelFlistRowEntry(s, PanelFlistListRowOf(s, row));
        if (!e || e->isMarker) return;
        PanelFlistEntrySelect(s, e);
    }
    // The menu text itself becomes the command, dots included, as in "Copy...". Rewording an item
    // in FileListItems therefore changes what is passed on here. It has to be set before
    // PanelFlistEnter is called.
    pf->selectionCmd = item;
    PanelFlistEnter(s);
}

void EditItem(Session* s, const std::string& item) {
    // The match is exact, so a configured "cut" in lower case is not caught here and goes through
    // the command field below.
    if (item == "Cut" || item == "Copy" || item == "Paste" || item == "Delete") {
        PrimaryCommandRun(s, item);
        return;
    }
    // The cursor stays on the line the popup was opened on: a line command such as ":I" acts
    // there.
    Panel* p = SessionGetPanel(s);
    if (!p) return;
    PanelSetCommandField(p, item);
    PanelEnter(p);
}

}  // namespace

void PopupMenuBuild(Session* s, std::string_view kind) {
    if (!s) return;
    PanelPopup& pp = Popup(s);
    // The kind is recorded before a builder is found. With an unknown kind the function returns
    // early, leaving the previous items in place and showing nothing.
    pp.kind = Upper(kind);
    std::vector<std::string> items;
    bool built = true;
    if (pp.kind == "PATHHISTORY")
        items = HistoryItems(s, true);
    else if (pp.kind == "TYPEHISTORY")
        items = HistoryItems(s, false);
    else if (pp.kind == "DLGLIST")
        items = ListItems(s);
    else if (pp.kind == "FILELIST")
        items = FileListItems(s);
    else if (pp.kind == "INPUTFIELD")
        items = {"Cut", "Copy", "Paste", "Delete"};
    else if (pp.kind == "EDIT")
        items = EditItems(s);
    else if (pp.kind == "CHOICE")
        items = ChoiceItems(s);
    else
        built = false;
    if (!built) return;
    ItemsSet(pp, items, {});
    PopupMenuTrack(s);
}

int PopupMenuItemsSet(Session* s, std::string_view kind, const std::vector<std::string>& items,
                      const std::vector<int>& entries) {
    if (!s) return 0;
    PanelPopup& pp = Popup(s);
    pp.kind = Upper(kind);
    return ItemsSet(pp, items, entries);
}

void PopupMenuTrack(Session* s) {
    if (!s || !SessionGetPanel(s)) return;
    PanelPopup& pp = Popup(s);
    // Set even when the list is empty; PopupMenuCommand ignores item commands until this has
    // happened once.
    pp.made = true;
    if (pp.items.empty()) return;
    int n = Run(s, pp);
    if (n < 0) return;
    UiMsg msg;
    msg.code = UI_COMMAND;
    msg.window = s->mainWindow;
    // The fourth item, index 3, is posted as 103. Posting rather than acting here means the choice
    // is handled after Run has finished and the panel is repainted.
    msg.id = kPopupFirstId + n;
    UiPost(msg);
}

void PopupMenuShow(Session* s, std::string_view kind, const std::vector<std::string>& items,
                   const std::vector<int>& entries) {
    PopupMenuItemsSet(s, kind, items, entries);
    PopupMenuTrack(s);
}

void PopupMenuCommand(Session* s, int id) {
    if (!s) return;
    PanelPopup& pp = Popup(s);
    const int n = id - kPopupFirstId;
    if (!pp.made || n < 0 || n >= static_cast<int>(pp.items.size())) return;
    // Takes a copy so that the text stays valid if the action refills the popup's list.
    const std::string item = pp.items[static_cast<size_t>(n)];
    if (item == kSeparator) return;
    Panel* p = SessionGetPanel(s);
    if (pp.kind == "MENUBAR") {
        MenuBarPick(s, pp, static_cast<size_t>(n));
    } else if (pp.kind == "PCMDHISTORY") {
        if (!p) return;
        // The recalled command is only placed in the field, with no PanelEnter, so the user can
        // change it before running it.
        PanelSetCommandField(p, item);
        PanelCursorToCommandField(p);
        PanelKeyEnd(p);
        PanelInvalidateRow(p, 1);
    } else if (pp.kind == "DLGLIST") {
        if (!p) return;
        // Types just the item's first character into column 2 of the cursor's row and enters it,
        // so "Select" acts as S. Items of a dialog list must therefore begin with the letter of
        // their line command.
        PanelSetCursor(p, p->cursorRow, 2);
        PanelTypeChar(p, static_cast<unsigned char>(item[0]));
        PanelEnter(p);
    } else if (pp.kind == "FILELIST") {
        FileListItem(s, item);
    } else if (pp.kind == "INPUTFIELD") {
        if (!p) return;
        if (item == "Cut")
            PanelFieldCut(p);
        else if (item == "Copy")
            PanelFieldCopy(p);
        else if (item == "Paste")
            PanelPaste(p);
        else if (item == "Delete")
            PanelFieldClear(p);
    } else if (pp.kind == "EDIT") {
        EditItem(s, item);
    } else if (pp.kind == "CHOICE") {
        if (!p) return;
        // The object is looked up again from the cursor when the command arrives, so the value
        // goes to whatever object is under the cursor then, or nowhere if there is none.
        PanelObject* obj = PanelObjectAt(p, p->cursorRow, p->cursorCol);
        if (!obj) return;
        PanelObjectSetValue(p, obj, item);
        PanelInvalidateRow(p, p->cursorRow);
    }
}
