/*
 * Builds the main menu bar and the edit popup, and turns a clicked id into an action. An id is
 * looked up among the recent files, the command table, the restore table and a few special cases;
 * what none of them claims goes to the task window when a task frame is on top. The same command
 * table decides which items are enabled. Recent files travel as menu text: the path is written
 * into the label with its ampersands doubled and read back from it on a click. The session layer
 * reaches the enabling and the recent-files update through two frontend hooks.
 */
#include "windowed/menu.h"

#include "core/files/fileopen.h"
#include "core/session/command.h"
#include "core/session/frame.h"
#include "core/session/frontend.h"
#include "core/session/history.h"
#include "core/session/msg.h"
#include "core/session/options.h"
#include "core/session/session.h"
#include "core/session/title.h"
#include "core/session/var.h"
#include "platform/ui/menu.h"
#include "windowed/taskcommand.h"

namespace {

// What an id runs: a command text, run always or only while a task is current.
struct MenuAction {
    // The id given to the item in MainMenuItems; the two must be changed together.
    int id;
    // Handed to PrimaryCommandRun unchanged, operands included.
    const char* command;
    // Used twice: MenuEnableHook disables the item without a task, and MainMenuCommand drops the
    // command should the id arrive all the same.
    bool task;
};

// Searched from the top and the first match wins, so an id must stand here once; the order is
// otherwise free. Ids 118, 124 and 128 are absent because they need more than one command text and
// are handled in MainMenuCommand's switch.
constexpr MenuAction kActions[] = {
    {334, "LISTRECENT", false},
    {330, "LISTFILE", false},
    {332, "LISTMULTI", false},
    {328, "LISTDYNAMIC", false},
    {327, "LISTDRIVE", false},
    {331, "DIALOG FLISTQUICK", false},
    {329, "DIALOG DELPATHS", false},
    {92, "FILENEW", false},
    {94, "FILEOPENCOD", false},
    {390, "SAVE", true},
    {392, "SAVEAS", true},
    {80, "END", true},
    {366, "DIALOG PRNSETUP", false},
    {364, "PRINT", true},
    {10, "CANCEL", true},
    {88, "EXIT", false},
    {480, "UNDO", true},
    {34, "CUT", true},
    {32, "COPY", true},
    {340, "PASTE", true},
    {38, "DELETE", true},
    {22, "COLSPASTE", true},
    {394, "SELECT ALL", true},
    {172, "IMPORT", true},
    {90, "EXPORT", true},
    {381, "RESET", true},
    {116, "FIND", true},
    {384, "RFIND", true},
    {12, "CHANGE", true},
    {374, "RCHANGE", true},
    {335, "LOCATE", true},
    {337, "MATCH", true},
    {478, "TOP", true},
    {8, "BOTTOM", true},
    {24, "COMPARE", false},
    {26, "COMPAREDIR", false},
    {550, "CONVERT CRLFTOLF", false},
    {551, "CONVERT CRLFTOCR", false},
    {552, "CONVERT LFTOCRLF", false},
    {553, "CONVERT LFTOCR", false},
    {554, "CONVERT CRTOCRLF", false},
    {555, "CONVERT CRTOLF", false},
    {559, "CONVERT CS_EBC_TO_IBMPC", false},
    {560, "CONVERT CS_EBC_TO_ISO8859", false},
    {561, "CONVERT CS_IBMPC_TO_EBCDIC", false},
    {562, "CONVERT CS_ISO8859_TO_EBCDIC", false},
    {556, "CONVERT VTOF", false},
    {557, "CONVERT FTOV", false},
    {558, "CONVERT FIXED_LRECL", false},
    {40, "DIALOGTEST", false},
    {86, "DIALOG EXECMACRO", false},
    {46, "DIALOG VARS", false},
    {96, "FILESCAN", false},
    {484, "USERCMD", false},
    {2, "ALIASCMD", false},
    {4, "ALIASPRF", false},
    {6, "DIALOG BACKUP", false},
    {20, "DIALOG COLORSDISPLAY", false},
    {16, "DIALOG CLRTYPE", false},
    {18, "DIALOG CLRPALETTE", false},
    {76, "DIALOG EDOPTGEN", false},
    {41, "DIALOG DISPLAYCODES", false},
    {120, "FLISTOPTIONS", false},
    {370, "PROFILES", false},
    {371, "DIALOG PATHASSOCIATE", false},
    {114, "DIALOG FILTERS", false},
    {130, "DIALOG GENOPTIONS", false},
    {185, "DIALOG PFSHOW", false},
    {177, "DIALOG KEYSPFBASE", false},
    {180, "DIALOG KEYSPFSHIFT", false},
    {179, "DIALOG KEYSPFCTRL", false},
    {178, "DIALOG KEYSPFALT", false},
    {174, "DIALOG KEYSALT", false},
    {175, "DIALOG KEYSCTRL", false},
    {176, "DIALOG KEYSENTER", false},
    {336, "MAPNETWORKDRIVE", false},
    {338, "DIALOG MESSAGES", false},
    {341, "DIALOG PATHS", false},
    {368, "DIALOG PRNSTYLE", false},
    {378, "REGAPP", false},
    {379, "REGEXT", false},
    {488, "TASKLIST", false},
    {490, "DIALOG WINSAVED", false},
    {492, "DIALOG WINPOSSIZE", false},
    {146, "HELP DIALOG QRFEPCMD", false},
    {144, "HELP DIALOG QRFELCMD", false},
    {151, "HELP DIALOG QRFFPCMD", false},
    {150, "HELP DIALOG QRFFLCMD", false},
    {153, "HELP DIALOG QRFQPCMD", false},
    {152, "HELP DIALOG QRFQLCMD", false},
    {154, "HELP DIALOG QRFGPCMD", false},
    {170, "HELP DIALOG HELPTOC", false},
    {168, "HELP DIALOG HELPIX", false},
    {148, "HELP FAQ", false},
    {147, "HELP GETLATESTBUILD", false},
    {160, "HELP README CHANGES", false},
    {162, "HELP README GENERAL", false},
    {166, "HELP README NETWORK", false},
    {167, "HELP README CUSTOM", false},
    {164, "HELP README MICROFOCUS", false},
    {156, "HELP LICENSE", false},
    {140, "HELP CTAGS README", false},
    {138, "HELP CTAGS GNULICENSE", false},
    {136, "HELP CTAGS CMDOPTIONS", false},
    {142, "HELP CTAGS SOURCE", false},
    {134, "HELP ABOUT", false},
    {171, "HELP UNINSTALL", false},
};

// The Options restore operations by id.
struct RestoreAction {
    // Must not also appear in kActions, which is searched first and would hide the restore.
    int id;
    void (*restore)(Session* s);
};

// These call the restore functions directly, with no command text and no need for a current task.
// The rows follow the menu's order, not the ids: 504 stands before 503 and 509 before 508.
constexpr RestoreAction kRestores[] = {
    {500, OptionsAliasCmdsRestore},   {501, OptionsAliasProfsRestore},
    {502, OptionsBackupPathsRestore}, {504, OptionsDisplayColorsRestore},
    {503, OptionsPaletteRestore},     {505, OptionsEditorRestore},
    {506, OptionsFileListRestore},    {507, OptionsFiltersRestore},
    {509, OptionsMessagesRestore},    {508, OptionsGeneralRestore},
    {510, OptionsPFKeysRestore},      {511, OptionsAltKeysRestore},
    {512, OptionsCtrlKeysRestore},    {513, OptionsRegAppRestore},
    {514, OptionsRegExtRestore},
};

constexpr const char* kFindTextHelp =
    "To search multiple files for a text string, launch a File List, then use the FIND primary "
    "command.\n\nTo launch a File List, invoke menu FILE, then one of the following items:\n\n"
    "     File List\n     Multi List\n     Drive List\n     Quick List";

UiMenuItem Item(int id, const char* text) {
    UiMenuItem item;
    item.id = id;
    item.text = text;
    return item;
}
// An item with neither text nor children. FileHistoryMenuHook recognizes it by id 0 and an empty
// child list.
UiMenuItem Separator() {
    return UiMenuItem{};
}
// The id keeps its default, so it is the children that tell a submenu from a separator.
UiMenuItem Popup(const char* text, std::vector<UiMenuItem> children) {
    UiMenuItem item;
    item.text = text;
    item.children = std::move(children);
    return item;
}

// The ids enabled only while a task is current.
bool TaskId(int id) {
    for (const MenuAction& a : kActions)
        if (a.id == id) return a.task;
    // Ids outside the table, such as the recent files, the restores and the font items, count as
    // needing no task and stay enabled.
    return false;
}

// Sets the state of the whole bar at once from the two flags. With taskItems false, 390 (SAVE) is
// disabled while 330 (LISTFILE) stays enabled.
void MenuEnableHook(Session* s, bool taskListItem, bool taskItems) {
    if (!s->mainWindow) return;
    UiMenuEnableAll(static_cast<UiWindow>(s->mainWindow), [&](int id) {
        // 488, the task list, is tested first: its table row says no task is needed, so TaskId
        // alone would leave it enabled whatever taskListItem says.
        return id == 488 ? taskListItem : TaskId(id) ? taskItems : true;
    });
}

// The recent-files items go at the end of the File menu, after a separator.
void FileHistoryMenuHook(Session* s) {
    // The hook does nothing until the main window exists.
    if (!s->mainWindow) return;
    UiWindow main = static_cast<UiWindow>(s->mainWindow);
    // The bar is edited as a local copy and takes effect when it is set again below.
    std::vector<UiMenuItem> bar = UiMenuBar(main);
    // With no bar set yet, the standard one is the starting point.
    if (bar.empty()) bar = MainMenuItems();
    // The File menu is found by position, so MainMenuItems must keep it first. The reference
    // points into bar, which must not grow or shrink until file has been assigned.
    std::vector<UiMenuItem>& file = bar[0].children;
    std::vector<UiMenuItem> kept;
    // Takes out the recent files of an earlier call, that is the even ids of their range, and then
    // the separators left at the end. Without both steps each refresh would add another set of
    // items and another separator.
    for (const UiMenuItem& item : file)
        if (item.id < kMenuFirstHistoryId ||
            item.id > kMenuFirstHistoryId + 2 * (kMenuHistoryItems - 1) || item.id % 2 != 0)
            kept.push_back(item);
    while (!kept.empty() && kept.back().id == 0 && kept.back().children.empty()) kept.pop_back();
    std::vector<UiMenuItem> history;
    for (int n = 0; n < kMenuHistoryItems; ++n) {
        const std::string& path = SessionGetFileHistory(s, n);
        // A slot without a path is skipped but keeps its number and id. With slots 0 and 2 filled,
        // the items are numbered 1 and 3 and have the ids kMenuFirstHistoryId and
        // kMenuFirstHistoryId + 4.
        if (!FileHistoryIsPath(path)) continue;
        history.push_back(
            Item(kMenuFirstHistoryId + 2 * n, FileHistoryItemText(n + 1, path).c_str()));
    }
    // Without recent files no separator is added, so the menu does not end in a bare line.
    if (!history.empty()) {
        kept.push_back(Separator());
        kept.insert(kept.end(), history.begin(), history.end());
    }
    file = std::move(kept);
    UiMenuBarSet(main, bar);
    // Comes after the new bar is set, so that the enabling applies to the items now in it.
    MenuEnable(s);
}

}  // namespace

// Makes a new list at each call, without recent files; FileHistoryMenuHook adds those. An
// ampersand marks the mnemonic of the character after it. A new item needs its id in kActions,
// kRestores or MainMenuCommand's switch, else its click is passed on as a task window command. One
// that needs a task must be in kActions with task true, or it stays enabled without one.
std::vector<UiMenuItem> MainMenuItems() {
    return {
        Popup("&File", {Item(334, "&Recent..."),
                        Item(330, "Standard File List..."),
                        Item(332, "Multipath File List..."),
                        Item(328, "Named File List..."),
                        Item(327, "Drive List..."),
                        Item(331, "Quick List..."),
                        Item(329, "Deleted Files..."),
                        Separator(),
                        Item(92, "&New..."),
                        Item(94, "&Open..."),
                        Separator(),
                        Item(390, "&Save"),
                        Item(392, "Save &As..."),
                        Item(80, "&Close"),
                        Separator(),
                        Item(366, "Print Set&up..."),
                        Item(364, "&Print"),
                        Separator(),
                        Item(10, "Cance&l"),
                        Item(88, "E&xit")}),
        Popup("&Edit", {Item(480, "&Undo"), Separator(), Item(34, "Cu&t"), Item(32, "&Copy"),
                        Item(340, "&Paste"), Item(38, "&Delete"), Separator(),
                        Item(22, "Co&lsPaste"), Separator(), Item(394, "Select &All"),
                        Item(172, "&Import"), Item(90, "&Export"), Item(381, "&Reset")}),
        Popup("&Search", {Item(116, "&Find..."), Item(384, "Repeat F&ind"), Separator(),
                          Item(12, "&Change..."), Item(374, "Repeat C&hange"), Separator(),
                          Item(335, "&Locate..."), Item(337, "&Match"), Item(478, "&Top"),
                          Item(8, "&Bottom")}),
        Popup("&Utility",
              {Popup("&Compare",
                     {Item(24, "&File  to  File..."), Item(26, "&Directory  to  Directory...")}),
               Popup("Co&nvert File",
                     {Popup("Change RECFM=V record terminators",
                            {Item(550, "CR+LF  to  LF..."), Item(551, "CR+LF  to  CR..."),
                             Item(552, "LF  to  CR+LF..."), Item(553, "LF  to  CR..."),
                             Item(554, "CR  to  CR+LF..."), Item(555, "CR  to  LF...")}),
                      Popup("Change character set", {Item(559, "EBCDIC  to  ASCII(IBMPC)..."),
                                                     Item(560, "EBCDIC  to  ASCII(ISO8859)..."),
                                                     Item(561, "ASCII(IBMPC)  to  EBCDIC..."),
                                                     Item(562, "ASCII(ISO8859)  to  EBCDIC...")}),
                      Item(556, "Change  RECFM=V  to  RECFM=F..."),
                      Item(557, "Change  RECFM=F  to  RECFM=V..."),
                      Item(558, "Change  RECFM=F  record length...")}),
               Item(40, "Dialog &Test..."), Item(86, "&Execute Macro or Command..."),
               Item(46, "Edit &Variables..."), Item(96, "&Scan File..."), Item(118, "&Find Text"),
               Item(484, "&User Commands...")}),
        Popup("&Options",
              {Popup("Alias", {Item(2, "Alias Commands..."), Item(4, "Alias Profiles...")}),
               Item(6, "Backup..."),
               Popup("Color", {Item(20, "Display..."), Item(16, "Program Source..."),
                               Item(18, "Palette...")}),
               Popup("Editor", {Item(76, "General..."), Item(41, "Display Codes...")}),
               Item(120, "File List..."),
               Popup("File Profiles", {Item(370, "General..."), Item(371, "PathAssociate...")}),
               Item(114, "Filters..."),
               Popup("Font", {Item(124, "Display..."), Item(128, "Print...")}),
               Item(130, "General..."),
               Popup("Keys",
                     {Popup("PF Keys",
                            {Item(185, "Show..."), Item(177, "Define F01 to F12..."),
                             Item(180, "Define F13 to F24..."), Item(179, "Define F25 to F36..."),
                             Item(178, "Define F37 to F48...")}),
                      Item(174, "ALT Keys..."), Item(175, "CTRL Keys..."),
                      Item(176, "Enter Key...")}),
               Item(336, "MapNetworkDrive..."), Item(338, "Messages..."), Item(341, "Paths..."),
               Item(368, "Print Style..."),
               Popup("Register", {Item(378, "Application..."), Item(379, "File Extension...")}),
               Popup("Restore Defaults",
                     {Popup("Alias", {Item(500, "Commands"), Item(501, "Profiles")}),
                      Item(502, "Backup Paths"),
                      Popup("Colors", {Item(504, "Display"), Item(503, "Palette")}),
                      Item(505, "Edit Options"), Item(506, "File List Options"),
                      Item(507, "Filters"), Item(509, "Messages"), Item(508, "General"),
                      Popup("Keys",
                            {Item(510, "PF Keys"), Item(511, "ALT Keys"), Item(512, "CTRL Keys")}),
                      Popup("Registered",
                            {Item(513, "Applications"), Item(514, "File Extensions")})})}),
        Popup("&Window", {Item(488, "Task List..."), Item(490, "Saved Windows..."),
                          Item(492, "Change Pos and Size")}),
        Popup(
            "&Help",
            {Popup("&QuickRef",
                   {Item(146, "Edit Primary Commands"), Item(144, "Edit Line Commands"),
                    Item(151, "File List Primary Commands"), Item(150, "File List Line Commands"),
                    Item(153, "Quick List Primary Commands"), Item(152, "Quick List Line Commands"),
                    Item(154, "General Primary Commands")}),
             Item(170, "C&ontents..."), Item(168, "&Search..."), Item(148, "&FAQ"),
             Item(147, "Get Latest Build"),
             Popup("&Readme", {Item(160, "Changes"), Item(162, "General"), Item(166, "Network"),
                               Item(167, "Custom"), Item(164, "Micro Focus")}),
             Item(156, "&License"),
             Popup("C&TAGS", {Item(140, "&Readme"), Item(138, "&GNU License"),
                              Item(136, "&Command Options"), Item(142, "&Source")}),
             Item(134, "&About..."), Item(171, "&Uninstall")}),
    };
}

// True means that the id belongs to the main menu, even when nothing ran; false lets the caller
// try the task window.
bool MainMenuCommand(Session* s, int id) {
    // Recent files use every second id, so the third slot is kMenuFirstHistoryId + 4. An odd id
    // inside the range is not a recent file and goes on to the tables.
    if (id >= kMenuFirstHistoryId && id <= kMenuFirstHistoryId + 2 * (kMenuHistoryItems - 1) &&
        id % 2 == 0) {
        // The path comes from the item's own text, not from the history slot, so a click opens the
        // file the menu shows even if the history has changed since the menu was built.
        const UiMenuItem* item = UiMenuFind(static_cast<UiWindow>(s->mainWindow), id);
        if (item) FileHistoryOpen(s, item->text);
        return true;
    }
    for (const MenuAction& a : kActions) {
        if (a.id != id) continue;
        // Without a current task the command is dropped, yet the id still counts as handled and
        // does not fall through to the task window.
        if (!a.task || s->currentTask) PrimaryCommandRun(s, a.command);
        return true;
    }
    for (const RestoreAction& r : kRestores) {
        if (r.id != id) continue;
        r.restore(s);
        return true;
    }
    switch (id) {
        case 118:
            // Passed as an argument to "%s", so that a percent sign added to the text would not be
            // read as a format.
            ShowMsg(s, "", "%s", kFindTextHelp);
            return true;
        case 124:
        case 128:
            // Set before the dialog runs: both font items run the same command and differ only in
            // this variable.
            VarSet(s, "ZFONTCONTEXT", id == 124 ? "DISPLAY" : "PRINT");
            PrimaryCommandRun(s, "DIALOG FONT1");
            return true;
        case kMenuTitleUpdateId:
            MainTitleUpdate(s);
            return true;
    }
    return false;
}

// The main menu has the first claim on an id, so a task window command must not reuse one of its
// ids. With a file list, a dialog or no frame on top, an unclaimed id is ignored.
void MenuOrTaskCommand(Session* s, int id) {
    if (MainMenuCommand(s, id)) return;
    const DisplayFrame* top = DisplayFrameTop(s);
    if (top && top->kind == "task") TaskWindowCommand(s, id, 0);
}

// For n = 2 and the path /a/R&D.txt the text is "&2  /a/R&&D.txt". FileHistoryOpen parses this
// layout, so the two must change together.
std::string FileHistoryItemText(int n, const std::string& path) {
    std::string text = "&" + std::to_string(n) + "  ";
    for (char c : path) {
        // Doubled so that the menu shows the ampersand instead of taking it as a mnemonic mark.
        if (c == '&') text += '&';
        text += c;
    }
    return text;
}

// Undoes FileHistoryItemText. In "&2  /a/R&&D.txt" the first blank is at index 2 and the path
// starts at index 4; the doubled ampersand becomes one again, giving /a/R&D.txt.
void FileHistoryOpen(Session* s, const std::string& itemText) {
    size_t blank = itemText.find(' ');
    // A text without a blank, or with nothing but blanks after it, holds no path and opens
    // nothing.
    if (blank == std::string::npos) return;
    size_t start = itemText.find_first_not_of(' ', blank);
    if (start == std::string::npos) return;
    std::string path;
    for (size_t i = start; i < itemText.size(); ++i) {
        path += itemText[i];
        // Steps over the second ampersand of a pair, so four in a row give two; a single one is
        // kept as it is.
        if (itemText[i] == '&' && i + 1 < itemText.size() && itemText[i + 1] == '&') ++i;
    }
    // The path reaches the opener as it is: no command text is built from it.
    FileOpenInEditor(s, path, 'E');
}

// Splits ZEDIT.POPUP at its commas and drops empty entries, while blanks inside an entry stay.
// "Cut,,Copy" gives Cut and Copy: the second comma is found right at the start position 4, so
// nothing is added there.
std::vector<std::string> EditPopupItemTexts(Session* s) {
    std::vector<std::string> texts;
    const std::string list = VarGet(s, "ZEDIT.POPUP");
    size_t at = 0;
    while (at < list.size()) {
        size_t comma = list.find(',', at);
        // The last entry has no comma after it; the end of the list stands in for one, and the
        // next start then lies past the end and stops the loop.
        if (comma == std::string::npos) comma = list.size();
        if (comma > at) texts.push_back(list.substr(at, comma - at));
        at = comma + 1;
    }
    return texts;
}

// Ids are given by position in the list, so an id less kEditPopupFirstId is the index of its text
// in EditPopupItemTexts. An empty ZEDIT.POPUP gives an empty menu.
std::vector<UiMenuItem> EditPopupMenuBuild(Session* s) {
    std::vector<UiMenuItem> items;
    int id = kEditPopupFirstId;
    for (const std::string& text : EditPopupItemTexts(s)) {
        // Only the items a popup command can run are shown.
        if (id >= kEditPopupFirstId + kEditPopupItemsMax) {
            // Shown once for each build, as the loop ends here. Separators count toward the limit
            // too.
            ShowMsg(s, "POPUP10",
                    "Only the first %d edit popup menu items are shown; the rest of ZEDIT.POPUP "
                    "is ignored.",
                    kEditPopupItemsMax);
            break;
        }
        items.push_back(text == kEditPopupSeparator ? Separator() : Item(id, text.c_str()));
        // A separator uses up an id as well, which keeps ids and list positions in step: an entry
        // after one command and one separator gets kEditPopupFirstId + 2.
        ++id;
    }
    return items;
}

// Sets just these two members and leaves the others alone, so that several such functions can fill
// one FrontendHooks in turn.
void MenuHooksFill(FrontendHooks* hooks) {
    hooks->menuEnable = MenuEnableHook;
    hooks->fileHistoryMenu = FileHistoryMenuHook;
}
