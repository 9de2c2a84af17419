/*
 * Reads and writes the Options files made of "keyword value" lines, driven by tables that tie each
 * keyword to a session variable and a default. A read sets the variables named in the file and
 * then gives the default to those still empty; a write puts out every row of the table in its
 * order. The session's edition selects the editor and general tables, while the colour and
 * file-list tables are common to both. Rows with a colour selector also pass their value to
 * ColorSelectorParse, on reading, defaulting and writing alike. The Tolmar edition's popup
 * commands are additionally split into numbered variables.
 */
#include "core/session/optkeys.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "core/session/color_selectors.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/options.h"
#include "core/session/session.h"
#include "core/session/var.h"

namespace {

constexpr size_t kLineMax = 511;
// Serves as the row default in the Lumira edition and as the text to split in the Tolmar edition
// when the file has no PopupCommands line.
constexpr const char* kPopupDefault = "Cut,Copy,Paste,Delete,:I,:TS,:TJ";
constexpr size_t kPopupItemMax = 255;  // characters of one edit popup command

// The row order is the line order of the written file. TolmarEditorRows derives its table from
// this one, so a row added here appears in both editions unless it is listed there as absent.
constexpr OptionsKeyMap kEditorLumira[] = {
    {"NewEdits", "ZEDIT.NEWEDITS", "KeepInCurrentSession"},
    {"NoMatchOnFileProf", "ZEDIT.NOMATCHONFILEPROF", "SYSTEM"},
    {"PopupCommands", "ZEDIT.POPUP", kPopupDefault},
    {"ScrollModeVertical", "ZEDIT.SCROLL.V.MODE", "PAGE"},
    {"ScrollModeHorizontal", "ZEDIT.SCROLL.H.MODE", "PAGE"},
    {"ScrollSpeedExtendedSelect", "ZEDIT.SCROLL.SPEED", "5"},
    {"LineCmdFieldWidthEdit", "ZEDIT.LCMDCOLS.EDIT", "7"},
    {"LineCmdFieldWidthBrowse", "ZEDIT.LCMDCOLS.BROWSE", "0"},
    {"DefaultColShiftAmount", "ZEDIT.COLSHIFTAMOUNT", "2"},
    {"LinePosAfterFind", "ZEDIT.LINEPOSAFTERFIND", "2"},
    {"LineLeading", "ZEDIT.LINELEADING", "0"},
    {"CursorWidthInsert", "ZEDIT.CURSORWIDTH.INSERT", "Thin"},
    {"CursorWidthOvertype", "ZEDIT.CURSORWIDTH.OVERTYPE", "Wide"},
    {"ArrowKeyMode", "ZEDIT.ARROWKEYMODE", "VEK"},
    {"BackspaceKeyMode", "ZEDIT.BACKSPACEKEYMODE", "Destructive"},
    {"CopyCutOnlyVisible", "ZEDIT.COPYCUTONLYVISIBLE", "FALSE"},
    {"ShowLineNumbers", "ZEDIT.SHOWLINENUM", "TRUE"},
    {"ShowToolbar", "ZEDIT.TOOLBAR", "TRUE"},
    {"ShowTaskBar", "ZEDIT.TASKBAR", "FALSE"},
    {"ScrollBarShowHorizontal", "ZEDIT.SCROLL.H.BAR", "TRUE"},
    {"ScrollBarShowVertical", "ZEDIT.SCROLL.V.BAR", "TRUE"},
    {"ScrollHWhenCursorAtEdge", "ZEDIT.SCROLL.H.WHENCURSATEDGE", "TRUE"},
    {"ScrollVWhenCursorAtEdge", "ZEDIT.SCROLL.V.WHENCURSATEDGE", "TRUE"},
    {"ScrollVWhenEnterAtBottom", "ZEDIT.SCROLL.V.WHENENTERATBOT", "TRUE"},
    {"LegacyDataShiftInChange", "ZEDIT.DATASHIFTINCHANGE", "FALSE"},
    {"LegacyPadBlanksInFind", "ZEDIT.PADBLANKSINFIND", "FALSE"},
    {"LocateLiteral", "ZEDIT.LOCATELITERAL", "FALSE"},
    {"PromptForSaveOnExit", "ZEDIT.PROMPTONEXIT", "TRUE"},
    {"PromptOnCancel", "ZEDIT.PROMPTONCANCEL", "TRUE"},
    {"DblClickToMacro", "ZEDIT.DBLCLICKMACRO", "TRUE"},
    {"UndoEnable", "ZEDIT.UNDO", "TRUE"},
    {"FindGlobal", "ZEDIT.FIND.GLOBAL", "TRUE"},
    {"FindVerbose", "ZEDIT.FIND.VERBOSE", "TRUE"},
    {"CheckFullStop", "ZEDIT.CHECKFULLSTOP", "FALSE"},
    {"EditWriteLock", "ZEDIT.WRITELOCK", "TRUE"},
    {"EditVirtualLoad", "ZEDIT.VIRTUALLOAD", "TRUE"},
    {"ColorCursorLcmd", "ZEDIT.COLORCURSORLCMD", "FALSE"},
    {"ColorCursorLine", "ZEDIT.COLORCURSORLINE", "FALSE"},
    {"StickyLabels", "ZEDIT.STICKY.LABELS", "FALSE"},
    {"StickyTopEdit", "ZEDIT.STICKY.TOPEDIT", "FALSE"},
};

// The fourth value is the selector number for ColorSelectorParse, not the row's position: 13 and
// 17 are not used, and the FLIST rows run 21, 19, 20. Rows can be moved, but their numbers must go
// with them.
constexpr OptionsKeyMap kDisplayColors[] = {
    {"EDIT_TEXT", "ZCOLOR.EDIT.EDIT", "0,3", 0},
    {"BROWSE_TEXT", "ZCOLOR.EDIT.BROWSE", "0,3", 1},
    {"SELECT_TEXT", "ZCOLOR.EDIT.SELECT", "3,0", 2},
    {"FIND_TEXT", "ZCOLOR.EDIT.FIND", "0,14", 3},
    {"LINE_NUMBERS", "ZCOLOR.EDIT.NUMBERS", "3,0", 4},
    {"LINE_COMMANDS", "ZCOLOR.EDIT.LCMDS", "0,11", 5},
    {"LINE_LABELS", "ZCOLOR.EDIT.OTHER", "7,10", 6},
    {"CURSOR_LINE", "ZCOLOR.EDIT.LINE.CURSOR", "0,11", 7},
    {"INSERT_LINE", "ZCOLOR.EDIT.LINE.INSERT", "0,2", 8},
    {"TOFBOF_LINE", "ZCOLOR.EDIT.LINE.TOF", "0,2", 9},
    {"BNDS_LINE", "ZCOLOR.EDIT.LINE.BNDS", "0,2", 10},
    {"COLS_LINE", "ZCOLOR.EDIT.LINE.COLS", "0,2", 11},
    {"EXCLUDE_LINE", "ZCOLOR.EDIT.LINE.EXCLUDE", "0,2", 12},
    {"HEX_LINE", "ZCOLOR.EDIT.LINE.HEX", "0,2", 14},
    {"MASK_LINE", "ZCOLOR.EDIT.LINE.MASK", "0,2", 15},
    {"NOTE_LINE", "ZCOLOR.EDIT.LINE.NOTE", "0,2", 16},
    {"TABS_LINE", "ZCOLOR.EDIT.LINE.TABS", "0,2", 18},
    {"FLIST_SELECT", "ZCOLOR.FLIST.SELECT", "7,0", 21},
    {"FLIST_DIR", "ZCOLOR.FLIST.DIR", "3,10", 19},
    {"FLIST_FILE", "ZCOLOR.FLIST.FILE", "0,3", 20},
};

constexpr OptionsKeyMap kFileList[] = {
    {"VscrollMode", "ZFLIST.VSCROLL.MODE", "PAGE"},
    {"MaxEntries", "ZFLIST.MAXENTRIES", "30000"},
    {"Dismiss", "ZFLIST.DISMISS", "TRUE"},
    {"ReposList", "ZFLIST.REPOSLIST", "TRUE"},
    {"ConfirmDelete", "ZFLIST.CONFIRMDELETE", "TRUE"},
    {"Overwrite", "ZFLIST.OVERWRITE", "PROMPT"},
};

// The day names are shared by both general tables, so they cannot drift apart. The macro ends
// without a comma; the place of use adds it.
#define VEK_DAY_ROWS                                                                              \
    {"TextMonday", "ZTEXT.MONDAY", "Monday"}, {"TextTuesday", "ZTEXT.TUESDAY", "Tuesday"},        \
        {"TextWednesday", "ZTEXT.WEDNESDAY", "Wednesday"},                                        \
        {"TextThursday", "ZTEXT.THURSDAY", "Thursday"}, {"TextFriday", "ZTEXT.FRIDAY", "Friday"}, \
        {"TextSaturday", "ZTEXT.SATURDAY", "Saturday"}, {                                         \
        "TextSunday", "ZTEXT.SUNDAY", "Sunday"                                                    \
    }

constexpr OptionsKeyMap kGeneralLumira[] = {
    {"MsgSound", "ZMSGSOUND", "Sound1"},  {"MouseWheel.Vscroll", "ZMOUSEWHEEL.VSCROLL", "1"},
    {"Recycle", "ZRECYCLE", "FALSE"},     {"RetrievePcmdHistory", "ZRETRIEVEPCMDHISTORY", "FALSE"},
    {"DateFormat", "ZDATEFORMAT", "USA"}, VEK_DAY_ROWS,
};

constexpr OptionsKeyMap kGeneralTolmar[] = {
    {"MsgSound", "ZMSGSOUND", "Sound1"},
    {"MouseWheel.Vscroll", "ZMOUSEWHEEL.VSCROLL", "1"},
    {"MaxFileHistory", "ZMAXFILEHISTORY", "16"},
    {"VerticalScrollSpeed", "ZVSCROLLSPEED", "3"},
    {"InsertPersist", "ZINSERT.PERSIST", "TRUE"},
    {"WantTasklist", "ZWANTTASKLIST", "TRUE"},
    {"Recycle", "ZRECYCLE", "FALSE"},
    {"RetrievePcmdHistory", "ZRETRIEVEPCMDHISTORY", "FALSE"},
    {"ListLcmdShow", "ZLISTLCMDSHOW", "TRUE"},
    {"DateFormat", "ZDATEFORMAT", "USA"},
    VEK_DAY_ROWS,
};

#undef VEK_DAY_ROWS

const OptionsKeyGroup kEditorLumiraGroup{"OptionsEditor.txt", kEditorLumira, "OPTIONS25"};
const OptionsKeyGroup kDisplayColorsGroup{"OptionsDisplayColors.txt", kDisplayColors, "OPTIONS20"};
const OptionsKeyGroup kFileListGroup{"OptionsFileList.txt", kFileList, "OPTIONS30"};
const OptionsKeyGroup kGeneralLumiraGroup{"OptionsGeneral.txt", kGeneralLumira, "OPTIONS45"};
// Names the same file as the Lumira group, so which rows apply to it depends on the edition alone.
const OptionsKeyGroup kGeneralTolmarGroup{"OptionsGeneral.txt", kGeneralTolmar, "OPTIONS35"};

// The Tolmar edition's editor rows: no toolbar, task bar, scroll-bar, cursor-width or line-leading
// rows, ShowLineNumbers after ScrollVWhenEnterAtBottom, and the popup commands kept raw (they are
// split into numbered variables).
std::vector<OptionsKeyMap> TolmarEditorRows() {
    const std::string_view absent[] = {
        "ScrollSpeedExtendedSelect", "LineLeading", "CursorWidthInsert", "CursorWidthOvertype",
        "BackspaceKeyMode",          "ShowToolbar", "ShowTaskBar",       "ScrollBarShowHorizontal",
        "ScrollBarShowVertical"};
    std::vector<OptionsKeyMap> rows;
    OptionsKeyMap showLineNumbers{};
    for (const OptionsKeyMap& r : kEditorLumira) {
        std::string_view k = r.keyword;
        // Compares views by content; comparing the char pointers would not reliably match equal
        // keywords.
        if (std::find(std::begin(absent), std::end(absent), k) != std::end(absent)) continue;
        if (k == "ShowLineNumbers") {
            // Held back until ScrollVWhenEnterAtBottom has been added. This relies on
            // ShowLineNumbers standing earlier in kEditorLumira; were it later, an empty row would
            // go in instead.
            showLineNumbers = r;
            continue;
        }
        rows.push_back(r);
        // Changes the copy just added, not the shared table, so the Lumira edition keeps
        // ZEDIT.POPUP.
        if (k == "PopupCommands") rows.back().variable = "ZEDIT.POPUP.RAW";
        if (k == "ScrollVWhenEnterAtBottom") rows.push_back(showLineNumbers);
    }
    return rows;
}

const OptionsKeyGroup& EditorTolmarGroup() {
    // Built at the first call and kept for the whole run, so the returned reference stays valid.
    // The rows must be declared before the group that is made from them.
    static const std::vector<OptionsKeyMap> rows = TolmarEditorRows();
    static const OptionsKeyGroup group{"OptionsEditor.txt", rows, "OPTIONS20"};
    return group;
}

// Finds a keyword in any case and returns its index in group.rows, or -1 when the group has no
// such row.
int RowOf(const OptionsKeyGroup& group, std::string_view keyword) {
    std::string key = AsciiUpper(keyword);
    for (size_t i = 0; i < group.rows.size(); ++i)
        if (AsciiUpper(group.rows[i].keyword) == key) return static_cast<int>(i);
    return -1;
}

}  // namespace

const OptionsKeyGroup& OptionsEditorGroup(Session* s) {
    return OptionsIsTolmar(s) ? EditorTolmarGroup() : kEditorLumiraGroup;
}
// Takes a session it does not need, so that the group functions can all be called the same way.
const OptionsKeyGroup& OptionsDisplayColorsGroup(Session*) {
    return kDisplayColorsGroup;
}
const OptionsKeyGroup& OptionsFileListGroup(Session*) {
    return kFileListGroup;
}
const OptionsKeyGroup& OptionsGeneralGroup(Session* s) {
    return OptionsIsTolmar(s) ? kGeneralTolmarGroup : kGeneralLumiraGroup;
}

std::vector<bool> OptionsKeyFileRead(Session* s, const OptionsKeyGroup& group) {
    // Runs parallel to group.rows: flag i tells whether the file had a line for row i.
    std::vector<bool> seen(group.rows.size(), false);
    std::vector<OptionsLine> lines;
    // The result is not looked at: if no lines come back, every flag stays false and the caller's
    // defaults do the rest.
    OptionsFileLines(s, group.fileName, kLineMax, &lines, nullptr);
    for (const OptionsLine& line : lines) {
        std::string_view keyword, value;
        OptionsSplitLine(line.text, &keyword, &value);
        int row = RowOf(group, keyword);
        // Unknown keywords are skipped without a message. In the Tolmar edition this includes
        // Lumira-only ones such as ShowToolbar. They are not kept either, as a write puts out
        // table rows only.
        if (row < 0) continue;
        const OptionsKeyMap& r = group.rows[static_cast<size_t>(row)];
        VarSet(s, r.variable, value);
        // The selector has to follow the variable, or the stored colour and the one in use would
        // differ.
        if (r.selector >= 0) ColorSelectorParse(s, r.selector, value);
        // Set even when the value is empty, which lets a caller tell a keyword given without a
        // value from one that is not in the file.
        seen[static_cast<size_t>(row)] = true;
    }
    return seen;
}

namespace {

// Gives every row whose variable is empty its default.
void KeyFileDefaults(Session* s, const OptionsKeyGroup& group) {
    for (const OptionsKeyMap& r : group.rows) {
        // Has to run after the file is read. Values already set, from the file or from elsewhere,
        // stay; a keyword with an empty value in the file gets the default as well.
        if (!VarGet(s, r.variable).empty()) continue;
        VarSet(s, r.variable, r.defaultValue);
        if (r.selector >= 0) ColorSelectorParse(s, r.selector, r.defaultValue);
    }
}

}  // namespace

void OptionsKeyFileWrite(Session* s, const OptionsKeyGroup& group) {
    std::string text;
    for (const OptionsKeyMap& r : group.rows) {
        std::string value = VarGet(s, r.variable);
        // Unlike the key maps, a row with an empty variable still gets its line, with the keyword
        // and no value.
        text += std::string(r.keyword) + " " + value + "\n";
        // Writing also applies the colours, so a variable changed since the last read takes effect
        // at this point.
        if (r.selector >= 0) ColorSelectorParse(s, r.selector, value);
    }
    OptionsFileWrite(s, group.fileName, text, group.writeId);
}

void OptionsEditorRead(Session* s) {
    const OptionsKeyGroup& group = OptionsEditorGroup(s);
    std::vector<bool> seen = OptionsKeyFileRead(s, group);
    if (OptionsIsTolmar(s)) {
        // TolmarEditorRows keeps the PopupCommands row, so the index is not negative and can be
        // used without a check.
        int row = RowOf(group, "PopupCommands");
        // The presence of the line decides, not its content: only a file without the keyword gets
        // the default commands.
        PanelEdOptPopupSet(s, seen[static_cast<size_t>(row)] ? VarGet(s, "ZEDIT.POPUP.RAW")
                                                             : std::string(kPopupDefault));
    }
    KeyFileDefaults(s, group);
    OptionsState& st = OptionsStateGet(s);
    // The flags below are copies of the variables, taken after the defaults so that an empty
    // ZEDIT.UNDO counts as TRUE. The comparison is exact: "true" in lower case switches the option
    // off.
    st.showLineNum = VarGet(s, "ZEDIT.SHOWLINENUM") == "TRUE";
    s->undoOn = VarGet(s, "ZEDIT.UNDO") == "TRUE";
    st.colorCursorLcmd = VarGet(s, "ZEDIT.COLORCURSORLCMD") == "TRUE";
    st.colorCursorLine = VarGet(s, "ZEDIT.COLORCURSORLINE") == "TRUE";
}

void OptionsEditorWrite(Session* s) {
    OptionsKeyFileWrite(s, OptionsEditorGroup(s));
}

void OptionsDisplayColorsRead(Session* s) {
    OptionsKeyFileRead(s, kDisplayColorsGroup);
    KeyFileDefaults(s, kDisplayColorsGroup);
}

void OptionsDisplayColorsWrite(Session* s) {
    OptionsKeyFileWrite(s, kDisplayColorsGroup);
}

void OptionsFileListRead(Session* s) {
    OptionsKeyFileRead(s, kFileListGroup);
    KeyFileDefaults(s, kFileListGroup);
}

void OptionsFileListWrite(Session* s) {
    OptionsKeyFileWrite(s, kFileListGroup);
}

void OptionsGeneralRead(Session* s) {
    const OptionsKeyGroup& group = OptionsGeneralGroup(s);
    OptionsKeyFileRead(s, group);
    KeyFileDefaults(s, group);
    if (OptionsIsTolmar(s)) {
        // These two variables have no row in the general table, so this group neither reads them
        // from the file nor writes them. They only get a value here when empty.
        for (const char* var : {"ZHISTORYBTN", "ZENTERBTN"})
            if (VarGet(s, var).empty()) VarSet(s, var, "FALSE");
    }
}

void OptionsGeneralWrite(Session* s) {
    OptionsKeyFileWrite(s, OptionsGeneralGroup(s));
}

void PanelEdOptPopupSet(Session* s, std::string_view text) {
    VarSet(s, "ZEDIT.POPUP.RAW", text);
    char name[32];
    // All twelve are emptied first; otherwise a shorter list would leave commands of the previous
    // one behind its end.
    for (int n = 1; n <= 12; ++n) {
        std::snprintf(name, sizeof name, "ZEDIT.POPUP.%d", n);
        VarSet(s, name, "");
    }
    size_t pos = 0;
    for (int n = 1; n <= 12; ++n) {
        // Commas and blanks both separate, and a run of them counts as one, so "Cut,, Copy" gives
        // two items and no empty one between them.
        pos = text.find_first_not_of(", ", pos);
        if (pos == std::string_view::npos) break;
        std::string_view item;
        // Quotes let an item contain commas and blanks; the quotes themselves are not stored.
        if (text[pos] == '"') {
            size_t close = text.find('"', pos + 1);
            // Without a closing quote the count is npos, so the item takes all the remaining text,
            // and pos is then set to the end so that the loop stops.
            item = text.substr(pos + 1, close == std::string_view::npos ? close : close - pos - 1);
            pos = close == std::string_view::npos ? text.size() : close + 1;
        } else {
            size_t end = text.find_first_of(", ", pos);
            if (end == std::string_view::npos) end = text.size();
            item = text.substr(pos, end - pos);
            pos = end;
        }
        if (item.size() > kPopupItemMax) {
            // Never cut into a different command: the item is left out, and said so.
            ShowMsg(s, "DLGEDITOR10",
                    "Edit popup command longer than %zu characters left out: %.*s", kPopupItemMax,
                    static_cast<int>(std::min<size_t>(item.size(), 64)), item.data());
            // Undoes the loop's own increment, so the next item gets this number and the list has
            // no gap. The loop still ends, because pos is already past the item left out.
            --n;
            continue;
        }
        std::snprintf(name, sizeof name, "ZEDIT.POPUP.%d", n);
        VarSet(s, name, item);
    }
}
