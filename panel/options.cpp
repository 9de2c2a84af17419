/*
 * Loads and saves the display and file-list options, and builds the menu bar from its own text
 * file. The two option groups are tables of rows that pair a session variable with a default:
 * reading fills the variables from the file, and those still empty then get the default. The menu
 * bar goes another way: NextToken splits each line into items, MenuBarApply adds them to a
 * MenuBarBuild, and the finished tree moves into the panel state, where PanelMenuBar finds it.
 * PanelOptionsRead runs all the reads in one go.
 */
#include "panel/options.h"

#include <cctype>

#include "core/session/msg.h"
#include "core/session/options.h"
#include "core/session/optkeys.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/chooser.h"
#include "panel/panelstate.h"
#include "platform/os/env.h"
#include "platform/ui/modal.h"
#include "platform/ui/pixel.h"
#include "platform/ui/window.h"

namespace {

constexpr size_t kLineMax = 254;
constexpr const char* kMenuBarFile = "OptionsMenuBar.txt";
constexpr const char* kMenuReadId = "OptMenuReadxx";

// The same rows serve reading, defaults and writing, so a new option kept in this file needs only
// a row here.
constexpr OptionsKeyMap kDisplayRows[] = {
    {"FieldEffect", "ZFIELDEFFECT", "3Dimensional"},
    {"OutlineColor", "ZOUTLINECOLOR", "Gray"},
    {"CursorInsert", "ZCURSOR.INSERT", "VerticalBar"},
    {"CursorOvertype", "ZCURSOR.OVERTYPE", "HorizBar"},
    {"PcmdLbl", "ZPCMDLBL", "COMMAND"},
    {"PcmdLblSuffix", "ZPCMDLBLSUFFIX", "TRUE"},
    {"HistoryBtn", "ZHISTORYBTN", "FALSE"},
    {"EnterBtn", "ZENTERBTN", "FALSE"},
    {"CloseBtn", "ZCLOSEBTN", "FALSE"},
    {"ScrollBarV", "ZSCROLLBAR.V", "TRUE"},
};
constexpr OptionsKeyGroup kDisplayGroup{"OptionsDisplay.txt", kDisplayRows, "OPTIONS25"};

constexpr OptionsKeyMap kFileListRows[] = {
    {"DirMask", "ZFLOPTION.DIRMASK", "*.*"},
    {"Vscroll", "ZFLOPTION.VSCROLL", "PAGE"},
    {"MaxEntries", "ZFLOPTION.MAXENTRIES", "30000"},
    {"ShowFiles", "ZFLOPTION.SHOW.FILES", "TRUE"},
    {"ShowDirs", "ZFLOPTION.SHOW.DIRS", "TRUE"},
    {"ShowFieldSize", "ZFLOPTION.SHOW.FIELD.SIZE", "TRUE"},
    {"ShowFieldDate", "ZFLOPTION.SHOW.FIELD.DATE", "TRUE"},
    {"ShowFieldAttr", "ZFLOPTION.SHOW.FIELD.ATTR", "TRUE"},
    {"ShowFieldAction", "ZFLOPTION.SHOW.FIELD.ACTION", "TRUE"},
    {"KeepVisible", "ZFLOPTION.KEEPVISIBLE", "FALSE"},
    {"Refresh", "ZFLOPTION.REFRESH", "TRUE"},
    {"ConfirmDelete", "ZFLOPTION.CONFIRMDELETE", "TRUE"},
    {"AttrArchive", "ZFLOPTION.ATTR.ARCHIVE", "Ignore"},
    {"AttrReadOnly", "ZFLOPTION.ATTR.READONLY", "Ignore"},
    {"AttrSystem", "ZFLOPTION.ATTR.SYSTEM", "Ignore"},
    {"AttrHidden", "ZFLOPTION.ATTR.HIDDEN", "Ignore"},
};
constexpr OptionsKeyGroup kFileListGroup{"OptionsFileList.txt", kFileListRows, "OPTIONS25"};

std::string Upper(std::string_view text) {
    std::string out(text);
    // toupper is undefined for negative values, which a plain char above 127 can have, hence the
    // cast.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Empty text is refused too, so an ID without a value is reported as not an integer.
bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// One item of a menu-bar line: the keyword (upper-cased), the value after '=', and where the
// item began (for messages).
struct MenuBarToken {
    std::string keyword;
    std::string value;
    bool hasValue = false;
    size_t start = 0;
};

// The next item of the line from *pos on; false at the line's end.
bool NextToken(std::string_view line, size_t* pos, MenuBarToken* out) {
    // Only spaces separate items, and none may stand before the '='. "NAME = x" gives NAME without
    // a value, then an item with an empty keyword, which MenuBarApply refuses.
    size_t i = *pos;
    while (i < line.size() && line[i] == ' ') ++i;
    if (i >= line.size()) return false;
    *out = MenuBarToken{};
    out->start = i;
    size_t k = i;
    while (k < line.size() && line[k] != ' ' && line[k] != '=') ++k;
    out->keyword = Upper(line.substr(i, k - i));
    if (k < line.size() && line[k] == '=') {
        out->hasValue = true;
        ++k;
        if (k < line.size() && line[k] == '"') {
            // In NAME="Open file" PCMD=open the quotes are at 5 and 15, so the value is the 9
            // characters from 6 and the next search starts at 16. An unclosed quote takes the rest
            // of the line.
            size_t close = line.find('"', k + 1);
            size_t end = close == std::string_view::npos ? line.size() : close;
            out->value.assign(line.substr(k + 1, end - k - 1));
            k = close == std::string_view::npos ? line.size() : close + 1;
        } else {
            size_t end = line.find(' ', k);
            if (end == std::string_view::npos) end = line.size();
            out->value.assign(line.substr(k, end - k));
            k = end;
        }
    }
    *pos = k;
    return true;
}

// The reader's state while it walks the file.
struct MenuBarBuild {
    std::unique_ptr<MenuBarMenu> root;
    // These pointers own nothing: a menu belongs to root, to an item or to loose. Each menu has
    // its own heap object, so its address holds when the list with its owning item grows.
    std::vector<MenuBarMenu*> open;                   // the innermost open menu last
    std::vector<std::unique_ptr<MenuBarMenu>> loose;  // menus opened where none belongs
    // Points into the item list of a menu and would dangle once that list grew; MENUITEM therefore
    // sets it anew right after adding an item.
    MenuBarItem* pending = nullptr;                   // the item waiting for its PCMD or pull-down
    int nextId = 1;
};

// Applies one item; "" when it was taken, else the start of the message that stops reading (the
// rest of the line follows it).
const char* MenuBarApply(MenuBarBuild* b, const MenuBarToken& t) {
    if (t.keyword == "MENU") {
        auto menu = std::make_unique<MenuBarMenu>();
        MenuBarMenu* raw = menu.get();
        if (!b->root) {
            b->root = std::move(menu);
        } else if (b->pending) {
            b->pending->submenu = std::move(menu);
            // The submenu completes the item, so the item's NAME has to come before the MENU.
            b->pending = nullptr;
        } else {
            b->loose.push_back(std::move(menu));  // reachable from nowhere: its items show nowhere
        }
        b->open.push_back(raw);
        return "";
    }
    if (t.keyword == "MENUEND") {
        // A MENUEND with no menu open is accepted without a message.
        if (!b->open.empty()) b->open.pop_back();
        b->pending = nullptr;
        return "";
    }
    if (t.keyword == "MENUITEM") {
        if (b->open.empty()) return "Menu definition, MENUITEM before MENU:\n\n";
        MenuBarMenu* menu = b->open.back();
        MenuBarItem item;
        // IDs run on through all levels, while positions start at 1 in each menu. If the first
        // item has a submenu of two, those get IDs 2 and 3, and the next top item has ID 4 and
        // position 2.
        item.id = b->nextId++;
        item.position = static_cast<int>(menu->items.size()) + 1;
        menu->items.push_back(std::move(item));
        b->pending = &menu->items.back();
        return "";
    }
    if (t.keyword == "NAME") {
        if (!b->pending) return "NAME specified before MENUITEM:\n\n";
        b->pending->name = t.value.substr(0, kMenuBarNameMax);
        return "";
    }
    if (t.keyword == "ID") {
        if (!b->pending) return "ID specified before MENUITEM:\n\n";
        if (!AllDigits(t.value)) return "ID is not integer:\n\n";
        return "";  // items are numbered in file order instead
    }
    if (t.keyword == "PCMD") {
        if (!b->pending) return "PCMD specified before MENUITEM:\n\n";
        b->pending->command = t.value.substr(0, kMenuBarCommandMax);
        // PCMD ends the item: a NAME after it is refused until the next MENUITEM.
        b->pending = nullptr;
        return "";
    }
    return "Menu definition, unknown keyword:\n\n";
}

// Works from the variables, so they must have their defaults before this is called.
void DisplayApply(Session* s) {
    PanelSessionFieldEffectSet(s, VarGet(s, "ZFIELDEFFECT"));
    PanelSessionSetCaretShapes(s, VarGet(s, "ZCURSOR.INSERT"), VarGet(s, "ZCURSOR.OVERTYPE"));
}

}  // namespace

void OptionsMenuBarRead(Session* s) {
    PanelState* st = PanelStateGet(s);
    // The old bar goes before the file is read, so a failed read leaves no bar at all, and
    // pointers obtained from PanelMenuBar end here.
    st->menuBar.reset();
    std::vector<OptionsLine> lines;
    if (OptionsFileLines(s, kMenuBarFile, kLineMax, &lines, nullptr) != 1) return;
    // Kept across lines, so one item's keywords may be spread over several lines.
    MenuBarBuild b;
    for (const OptionsLine& line : lines) {
        std::string_view text = line.text;
        size_t pos = 0;
        MenuBarToken t;
        while (NextToken(text, &pos, &t)) {
            const char* error = MenuBarApply(&b, t);
            if (*error == '\0') continue;
            // Shows the line from the refused item on. Returning here drops the half-built tree
            // with b.
            ShowMsgText(s, kMenuReadId, error + std::string(text.substr(t.start)));
            return;
        }
    }
    st->menuBar = std::move(b.root);
}

// Null when the file could not be read, was refused or opened no menu. The menu bar stays owned by
// the panel state.
const MenuBarMenu* PanelMenuBar(Session* s) {
    return PanelStateGet(s)->menuBar.get();
}

void OptionsDisplayRead(Session* s) {
    OptionsKeyFileRead(s, kDisplayGroup);
    PanelDisplayOptionsDefaults(s);
}

void OptionsDisplayWrite(Session* s) {
    OptionsKeyFileWrite(s, kDisplayGroup);
}

// An empty variable counts as not set, so an option left blank in the file comes back as its
// default.
void PanelDisplayOptionsDefaults(Session* s) {
    for (const OptionsKeyMap& row : kDisplayRows)
        if (VarGet(s, row.variable).empty()) VarSet(s, row.variable, row.defaultValue);
    DisplayApply(s);
}

void PanelOptionsFileListRead(Session* s) {
    OptionsKeyFileRead(s, kFileListGroup);
    for (const OptionsKeyMap& row : kFileListRows)
        if (VarGet(s, row.variable).empty()) VarSet(s, row.variable, row.defaultValue);
    // Neither is kept in the file: every start opens lists for editing, not recursive.
    VarSet(s, "ZFLOPTION.OPENWITH", "Edit");
    VarSet(s, "ZFLOPTION.RECURS", "FALSE");
}

void PanelOptionsFileListWrite(Session* s) {
    OptionsKeyFileWrite(s, kFileListGroup);
}

void PanelFileBrowse(Session* s, std::string_view title, std::string_view folder, int filterIndex,
                     std::string* out, int* outFilter) {
    int filter = filterIndex;
    if (PanelScreenHasChoosers()) {
        UiFileChoice request;
        request.title = std::string(title);
        request.folder = std::string(folder);
        if (!UiChooseFile(s->mainWindow, request, out)) out->clear();
    } else {
        PanelChooseFile(s, out, title, folder, "", &filter);
    }
    // An empty path means that nothing was chosen and makes the filter 0. After UiChooseFile the
    // filter is the index passed in, since the request does not carry it; only PanelChooseFile is
    // given it to change.
    if (outFilter) *outFilter = out->empty() ? 0 : filter;
}

std::string CurrentDirGet(Session*) {
    return OsCurrentFolder();
}

// No step's outcome is checked, so a menu bar file that is refused does not keep the shift-key
// options from being read.
void PanelOptionsRead(Session* s) {
    OptionsDisplayRead(s);
    PanelOptionsFileListRead(s);
    OptionsMenuBarRead(s);
    OptionsAltShiftKeysRead(s);
    OptionsCtrlShiftKeysRead(s);
}
