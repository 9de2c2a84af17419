// The Tolmar edition's primary option menu, shown at start-up when nothing opens and whenever the
// user returns to the top, in the form the menu style asks for; its title; and the legacy option
// shortcuts that the legacy menus reach through FUNCTION LEGACY_OPT_*.
#pragma once

#include <string_view>

struct Session;

// By ZMENUSTYLE: "Legacy" MENU PRIMEOPTLEGACY, "ModernV" MENU DYNAMICMENU001, "ModernH" DIALOG
// PRIMEOPTMENUBAR; any other value PRIMEMENU5, the style set to "Legacy" and the legacy menu.
void PrimaryMenuShow(Session* s);
// ZPRIMETITLE: "VEK/<edition>Edition <version>", " Primary Option Panel" (Legacy) or " Primary
// Menu" (ModernV), then with the 3270 Enter style (ZENTER.STYLE) the keys of 3270 Enter and of
// CR.
void PrimaryTitleBuild(Session* s);
// FUNCTION <name>: LEGACY_OPT_1, _2, _33, _34, _3A, _3B, _3C set the file-list options and open a
// file list, the PAN3 menu or DIALOG MULTOPEN; any other name does nothing.
void LegacyOptionRun(Session* s, std::string_view name);
