// The Tolmar edition's display frames: the panel shows only the top frame, so popping a frame
// makes the frame below draw itself again (a menu or dialog by running its command, a file list
// or task by repainting). A re-show that fails and asks for itself again drops its frame.
#pragma once

#include <string_view>

struct Session;
struct FrontendHooks;

// Links a frame on top: the kind, and the name cut to 63 characters and upper-cased. Nothing is
// drawn, hidden or activated.
void PanelDisplayFramePush(Session* s, std::string_view kind, std::string_view name);
// Drops the top frame and re-shows the new top: "MENU <name>" or "DIALOG <name>" (not while
// the window closes), a file list laid out again, a task repainted. With no frame left the main
// window is closed, except that a program started with files and kept open shows the primary
// option menu once.
void PanelDisplayFramePop(Session* s);
// Draws the top frame again: pushes {"dialog", "dummy"} and pops it.
void PanelFrameRedraw(Session* s);
// Rebuilds the main window's title from the top frame.
void MainTitleRefresh(Session* s);

// Puts the two operations above into a front end's hooks, so that every push and pop of the
// session's frames takes them.
void PanelFrameHooksFill(FrontendHooks* hooks);

// Shows the primary option menu through the session's panel calls (primaryMenuShow), as when the
// last frame of a kept-open program ends.
void PanelPrimaryMenuShow(Session* s);
