// General commands of the Tolmar edition that leave or switch what is shown: CANCEL, RETURN,
// SWAP and SWAPBACK, RETRIEVE, KEY INSERT, and the scrolling verbs on a menu (which have no
// meaning there). END, EXIT and the commands of the dialogs and menus are the general
// dispatcher's own; every other verb goes on to the handler that was in force.
#pragma once

#include <string_view>

struct Session;

// A general command by its number (114..205). Verbs not listed above go to the next handler.
void PanelGeneralCommands(Session* s, std::string_view verb, std::string_view operands, int number);

// The handler for the verbs this module does not carry out (the general dispatcher's remaining
// call point). Default: the session's general dispatcher is not called again; nothing happens.
using PanelGeneralNextFn = void (*)(Session* s, std::string_view verb, std::string_view operands,
                                    int number);
void PanelGeneralSetNext(PanelGeneralNextFn fn);

// RETURN's way of ending one task: 1 when the task is gone, 0 when it stays. Default: END run
// on it as the current task.
using PanelTaskEndFn = int (*)(struct Task* task);
void PanelGeneralSetTaskEnd(PanelTaskEndFn fn);
