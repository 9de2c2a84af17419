// The fixed rows every Panel carries around the shown frame: the menu-bar buttons, the command
// row (label, command field, History / Enter / Close buttons), the PF-key legend and the STATUS
// row, with the operations that change their texts later.
#pragma once

#include <string>
#include <string_view>

struct Panel;
struct Session;

// The menu-bar buttons of row 1: one MENUBTN per entry of the bar read from OptionsMenuBar.txt
// (" <name> ", command "MENUBARBTN<id>") from column 2 on, then a filler button to column C - 1;
// a bar too long for the row leaves no room for the filler (DLM30), and the painter shows what
// fits.
void PanelAddMenuBarButtons(Panel* p);
// PCMDLABEL, PCMDINFIELD and the buttons ZHISTORYBTN, ZENTERBTN and ZCLOSEBTN ask for, ending
// at column C - 1.
void PanelAddCommandRow(Panel* p);
// Copies "Command" (kind 'C') or " Option" (kind 'O') over the start of the command label
// (upper-cased when ZPCMDLBL is exactly "COMMAND") and repaints the command row.
void PanelSetCommandLabel(Panel* p, char kind);
// Blank-fills the command field, copies the text and scrolls the field to its start.
void PanelSetCommandField(Panel* p, std::string_view text);
// The command field without leading and trailing blanks; "" when there is none.
std::string PanelGetCommandField(Panel* p);
// The PF-key legend groups that ZPFSHOW and ZPFSHOW.BASE/SHIFT/CTRL/ALT ask for, above STATUS.
void PanelAddPfLegendRows(Panel* p);
// One group of 12 keys starting at PF firstPf (1, 13, 25 or 37), on one or two rows.
void PanelAddPfLegend(Panel* p, int firstPf);
// The STATUS object on the last row (STATIC at column 1 with no field effect, else INPUT at 2).
void PanelAddStatusRow(Panel* p);
// Shows a status text in the StatusLine colours unless a short message is up; a text too long
// for the field ends in "...".
void PanelSetStatus(Panel* p, std::string_view text);
// Shows a short message in the MessageLine colours (it stays until cleared); an empty text clears
// the short message and shows the status again.
void PanelShowShortMsg(Panel* p, std::string_view text);

// PRINT of a menu or dialog: writes VEKprintscreen.txt in ZPATH.TEMP (a blank and the window
// title, then each row 1..R without trailing blanks, LF line ends) and prints it under "Menu
// '<name>'", "Dialog '<name>'" or "CurrentDisplayFrame". 0, or -1 after DLM145.
int PanelPrintScreen(Panel* p);
// Row row as printed: each object's shown characters at its columns (a two-cell BUTTON whose
// value begins with a blank, a drop-down arrow, left out), blanks after the last non-blank
// removed, ended by '\n'; "" for a row outside the Panel.
std::string PanelRowText(Panel* p, int row);
