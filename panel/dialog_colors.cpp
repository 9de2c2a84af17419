/*
 * Shows and applies the colour scheme panels by moving values between panel variables and the
 * scheme in use. The Show routines fill the variables their panel needs and run it; the Apply
 * routines read them back and act on them. ZCOLORSCHEME names the scheme in use: it guards the
 * list's delete and rename, and a new scheme is written only after it holds the new name. COLORS
 * and CLRPALETTE change the scheme in memory first and then write it as a whole.
 */
#include "panel/dialog_colors.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "core/dialogs/copyobj.h"
#include "core/dialogs/fileprofile.h"
#include "core/profiles/path.h"
#include "core/profiles/pathobj.h"
#include "core/session/command.h"
#include "core/session/dialogs.h"
#include "core/session/frame.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/var.h"
#include "core/session/zpath.h"
#include "panel/colorscheme.h"
#include "panel/dialog_list.h"
#include "panel/dialog_run.h"
#include "panel/fixedrows.h"
#include "panel/frames.h"
#include "panel/panel.h"
#include "panel/panelstate.h"
#include "platform/os/files.h"

namespace {

constexpr const char* kPathVar = "ZPATH.COLORIZATION";

// ---- COLORLIST ----

bool IsActive(Session* s, const std::string& name) {
    // Only the session's value is upper-cased, so the name passed has to be in upper case already
    // to match.
    return AsciiUpper(VarGet(s, "ZCOLORSCHEME")) == name;
}

// Scheme files have lower-case names: "MONO1" gives "mono1.cs". Only A to Z are changed, whatever
// the locale.
std::string SchemeFile(const std::string& name) {
    std::string file = name;
    for (char& c : file)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return file + ".cs";
}

// The first folder of the list, as FileOpenByPath writes into it.
std::string FirstFolder(Session* s) {
    const std::string list = VarGet(s, kPathVar);
    // With no ';' in the list, find gives npos and substr takes the whole text, so a single folder
    // needs no case of its own.
    return list.substr(0, list.find(';'));
}

// D: only the user's copy in the first folder is deleted; a copy found further down the list
// (a shared or installed scheme) stays and says so.
void Delete(Session* s, const std::string& name) {
    const std::string path = FilePathSearch(s, kPathVar, SchemeFile(name));
    // A scheme found in no folder leaves nothing to delete, and no message is given.
    if (path.empty()) return;
    const std::string first = FirstFolder(s);
    // The folders are compared through OsSameFile and not as text; an empty first entry never
    // counts as the user's folder.
    const bool inFirst = !first.empty() && OsSameFile(OsDirName(path), first);
    // The folder test comes first, so a copy from a later folder never reaches the removal. A
    // removal that fails gives the same message.
    if (!inFirst || OsRemoveFile(path) != 0)
        ShowMsg(s, "DLGCLRLIST25", "Unable to delete '%s'", path.c_str());
}

// One row's command; false for a refusal, which ends the walk.
bool Act(Session* s, const ListLcmdEntry& lc) {
    const std::string& name = lc.entry;
    // Folder markers stand among the schemes as rows of their own. They are sorted out before the
    // command is looked at, so no command letter acts on one.
    if (!name.empty() && name[0] == '<') {
        ShowMsgText(s, "DLGCLRLIST15", "Not allowed to select PATH marker.");
        return false;
    }
    // Only the first character chooses the case.
    switch (lc.command[0]) {
        case 'C':
            ObjectDialogRun(s, "COPYOBJ", "Copy Color Scheme", name);
            return true;
        case 'D':
            if (IsActive(s, name)) {
                ShowMsgText(s, "DLGCLRLIST20", "Not allowed to delete active color scheme.");
                return false;
            }
            Delete(s, name);
            return true;
        // COLORS works on the scheme in use, so the chosen one has to be read first; after a
        // failed read COLORS is not opened.
        case 'E':
            // Read, the Panel is made anew in the scheme's colours.
            if (ColorSchemeRead(s, name) == 0) PrimaryCommandRun(s, "DIALOG COLORS");
            return true;
        case 'R':
            if (IsActive(s, name)) {
                ShowMsgText(s, "DLGCLRLIST30", "Not allowed to rename active color scheme.");
                return false;
            }
            ObjectDialogRun(s, "RENAMEOBJ", "Rename Color Scheme", name);
            return true;
        // Unlike E this opens no panel, and the walk goes on whatever the read returns.
        case 'S':
            ColorSchemeRead(s, name);
            return true;
        // An unknown command counts as a refusal, so the commands in the rows below it are not
        // run.
        default:
            ShowMsg(s, "DLGCLRLIST35", "'%s' line command not supported in this list",
                    lc.command.c_str());
            return false;
    }
}

// ---- COLORS ----

struct Item {
    // Part of the variable names, as in Colors.Edit.FG, which Show and Apply both build from it.
    const char* name;
    // The index into the scheme's elements, and the number ColorSchemeSelectorSet is given.
    int element;
};
// In the order the dialog lists them and the order they are stored in.
constexpr Item kItems[kSchemeElements] = {
    {"Edit", PE_EDITTEXT},
    {"Browse", PE_BROWSETEXT},
    {"Select", PE_SELECTEDTEXT},
    {"Find", PE_FOUNDTEXT},
    {"Numbers", PE_LINENUMBERS},
    {"Lcmds", PE_LINECOMMANDS},
    {"Other", PE_LINELABELS},
    {"Bnds", PE_BOUNDSLINE},
    {"Cols", PE_COLSLINE},
    {"Exclude", PE_EXCLUDELINE},
    {"Fieldbar", PE_FIELDBARLINE},
    {"Hex", PE_HEXLINE},
    {"Insert", PE_INSERTLINE},
    {"Mask", PE_MASKLINE},
    {"Note", PE_NOTELINE},
    {"Ruler", PE_RULERLINE},
    {"Tabs", PE_TABSLINE},
    {"Tof", PE_TOFBOFLINE},
    {"CursorLine", PE_CURSORLINE},
    {"DlgLabel", PE_DIALOGLABEL},
    {"DlgInput", PE_DIALOGINPUT},
    {"DlgButton", PE_DIALOGBUTTON},
    {"FlistDir", PE_FILELISTDIR},
    {"FlistFile", PE_FILELISTFILE},
    {"FlistSelect", PE_FILELISTSELECT},
    {"Status", PE_STATUSLINE},
    {"Message", PE_MESSAGELINE},
};

// A decimal number, a '-' allowed in front; any other text is -1, which no selector takes.
int Number(const std::string& text) {
    // For "-12" this is 2 and the search below starts behind the sign; for "12-" it is 3 and the
    // search finds the '-', so the result is -1.
    const size_t digits = text.size() - (text.starts_with('-') ? 1 : 0);
    // An empty text and a lone '-' have no digits and are refused here. Six digits at most keep
    // atoi well inside the int range.
    if (digits == 0 || digits > 6 ||
        text.find_first_not_of("0123456789", text.size() - digits) != std::string::npos)
        return -1;
    return std::atoi(text.c_str());
}

// Stores each pair twice: joined, as "7,1" in Colors.Color.Edit, and singly in Colors.Edit.FG and
// Colors.Edit.BG, which are the ones PanelColorsApply reads back.
void ColorsVarsSet(Session* s, const Item& item, int fg, int bg) {
    const std::string prefix = std::string("Colors.") + item.name;
    VarSet(s, std::string("Colors.Color.") + item.name,
           std::to_string(fg) + "," + std::to_string(bg));
    VarSet(s, prefix + ".FG", std::to_string(fg));
    VarSet(s, prefix + ".BG", std::to_string(bg));
}

// The menu bar, command row and STATUS row made again, in the colours of now.
void FixedRowsRebuild(Session* s) {
    Panel* p = SessionGetPanel(s);
    if (!p) return;
    const bool menuBar = PanelStateGet(s)->menuBarShown;
    // The old rows go before the new ones are added. Row 2 is cleared only with the menu bar
    // shown, as otherwise it is not one of the fixed rows.
    PanelRowClear(p, 1);
    if (menuBar) PanelRowClear(p, 2);
    PanelRowClear(p, p->rows);
    if (menuBar) PanelAddMenuBarButtons(p);
    PanelAddCommandRow(p);
    PanelAddStatusRow(p);
    PanelInvalidateAll(p);
}

// ---- CLRPALETTE ----

std::string PaletteVar(char channel, int index) {
    // Channel 'R' and index 3 give "ClrPalette.R3". Show and Apply both take their names from
    // here, so the two always agree.
    return std::string("ClrPalette.") + channel + std::to_string(index);
}

}  // namespace

void PanelColorListShow(Session* s) {
    VarSet(s, "ColorList.Scheme", VarGet(s, "ZCOLORSCHEME"));
    ListEntriesSet(s, "ColorList.List",
                   PObjListFlatten(ObjectFolderRows(s, kPathVar, ".cs"), true));
    VarSet(s, "ColorList.List.Top", "0");
    PanelDialogRun(s, "ColorList");
}

void PanelColorListApply(Session* s) {
    // Every command is taken before any runs: a row's work may show the list again, which
    // would empty the commands of the rows after it.
    const int n = std::clamp(std::atoi(VarGet(s, "ColorList.List.0").c_str()), 0, 1 << 20);
    const std::vector<ListLcmdEntry> commands = ListLcmdTakeEntries(s, "ColorList.List", n);
    // Without any command the loop below does nothing, and the list is shown again with this
    // message.
    if (commands.empty())
        ShowMsgText(s, "DLGCLRLIST40", "Specify line command before commiting dialog.");
    for (const ListLcmdEntry& lc : commands)
        if (!Act(s, lc)) break;
    // Copy, rename and edit can leave another dialog on top; the list must not be shown over it.
    if (DisplayFrameIsDialog(s, "COLORLIST")) DialogShowAgain(s, "COLORLIST");
}

void PanelNewSchemeShow(Session* s) {
    PanelDialogRun(s, "NewScheme");
}

void PanelNewSchemeApply(Session* s) {
    const std::string name = AsciiUpper(VarGet(s, "NewScheme.Name"));
    // all_of is true for an empty name as well, so emptiness is tested separately and has its own
    // message.
    const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
    if (name.empty() || !plain) {
        if (name.empty())
            ShowMsgText(s, "DLGCLRLIST10", "Scheme name required");
        else
            ShowMsgText(s, "DLGCLRLIST5", "Scheme name must be all alphanumeric (A-Z, 0-9)");
        DialogShowAgain(s, "NEWSCHEME");
        return;
    }
    const std::string old = VarGet(s, "ZCOLORSCHEME");
    // ColorSchemeWrite takes no name, so the new one has to be in place before the call; the old
    // one is kept for the way back.
    VarSet(s, "ZCOLORSCHEME", name);
    if (ColorSchemeWrite(s) != 0) {
        // No file holds the new name: the scheme in use keeps its own.
        VarSet(s, "ZCOLORSCHEME", old);
        DialogShowAgain(s, "NEWSCHEME");
        return;
    }
    // Reached only after a successful write. The NEWSCHEME frame goes before COLORS opens, so it
    // does not stay beneath it.
    DisplayFrameDrop(s);
    PrimaryCommandRun(s, "DIALOG COLORS");
}

void PanelColorsShow(Session* s) {
    VarSet(s, "Colors.Scheme", VarGet(s, "ZCOLORSCHEME"));
    const ColorScheme& scheme = ColorSchemeCurrent(s);
    for (const Item& item : kItems) {
        const auto& pair = scheme.elements[static_cast<size_t>(item.element)];
        ColorsVarsSet(s, item, pair[0], pair[1]);
    }
    PanelDialogRun(s, "colors");
}

void PanelColorsApply(Session* s) {
    int numbers[kSchemeElements][2];
    // All the fields are read before the first colour is set.
    for (size_t i = 0; i < std::size(kItems); ++i) {
        const std::string prefix = std::string("Colors.") + kItems[i].name;
        numbers[i][0] = Number(VarGet(s, prefix + ".FG"));
        numbers[i][1] = Number(VarGet(s, prefix + ".BG"));
    }
    // A refusal undoes nothing: if the fifth item is refused, the first four stay set and are
    // written below. Text that is no number arrives as -1 and is refused here.
    for (size_t i = 0; i < std::size(kItems); ++i)
        if (ColorSchemeSelectorSet(s, kItems[i].element, numbers[i][0], numbers[i][1]) != 0) break;
    ColorSchemeWrite(s);
    FixedRowsRebuild(s);
    DialogShowAgain(s, "COLORS");
}

void PanelClrPaletteShow(Session* s) {
    const ColorScheme& scheme = ColorSchemeCurrent(s);
    for (int i = 0; i < 16; ++i) {
        const uint32_t rgb = scheme.palette[static_cast<size_t>(i)];
        // The shift binds tighter than the mask: 0x336699 gives R 51, G 102 and B 153.
        VarSet(s, PaletteVar('R', i), std::to_string(rgb >> 16 & 0xFF));
        VarSet(s, PaletteVar('G', i), std::to_string(rgb >> 8 & 0xFF));
        VarSet(s, PaletteVar('B', i), std::to_string(rgb & 0xFF));
    }
    VarSet(s, "ClrPalette.Swatch", "    ");
    PanelDialogRun(s, "ClrPalette");
}

void PanelClrPaletteApply(Session* s) {
    // The panel's fields take 0 to 255 only; a value set otherwise is held to that range.
    auto channel = [&](char c, int i) {
        // 300 becomes 255, and text that is no number comes as -1 and becomes 0.
        return static_cast<uint32_t>(std::clamp(Number(VarGet(s, PaletteVar(c, i))), 0, 255));
    };
    // Packed as PanelClrPaletteShow takes them apart: 51, 102 and 153 give 0x336699.
    uint32_t colors[16];
    for (int i = 0; i < 16; ++i)
        colors[i] = channel('R', i) << 16 | channel('G', i) << 8 | channel('B', i);
    // Each pair is compared once, 120 at most, and the first match ends both loops. This has to be
    // finished before anything is stored, so that the palette is taken whole or not at all.
    bool duplicate = false;
    for (int i = 0; i < 16 && !duplicate; ++i)
        for (int j = i + 1; j < 16 && !duplicate; ++j) duplicate = colors[i] == colors[j];
    if (duplicate)
        ShowMsgText(s, "DLGCLRPAL5", "Duplicate color in palette.");
    else
        for (int i = 0; i < 16; ++i) ColorSchemeSetPalette(s, i, colors[i]);
    ColorSchemeWrite(s);
    if (duplicate)
        PanelDialogRun(s, "ClrPalette");  // what was typed stays, to be put right
    else
        PanelDisplayFramePop(s);
}
