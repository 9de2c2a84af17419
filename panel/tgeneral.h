// General commands of the Tolmar edition that leave or switch what is shown: CANCEL, RETURN,
// SWAP and SWAPBACK, RETRIEVE, KEY INSERT, and the scrolling verbs on a menu (which have no
// meaning there). END, EXIT and the commands of the dialogs and menus are the general
// dispatcher's own; every other verb goes on to the handler that was in force.
#pragma once

#include <string_view>

struct Session;

// A general command by its number (114..205). Verbs not listed above go on as the dispatcher's
// default says (not available yet).
void PanelGeneralCommands(Session* s, std::string_view verb, std::string_view operands, int number);

// Puts the commands above into the general dispatcher's remaining call point (TolmarCalls), the
// verbs they do not carry out going on to the one that was there by default.
void PanelGeneralInstall();
