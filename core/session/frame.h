// The display-frame stack: what has the focus (a task, a file list, a dialog, a menu), and the
// file-list stack beside it. Popping a frame re-activates the one below: a dialog or menu is
// re-shown by posting its command to the main window, a file list is refreshed, a task focused.
#pragma once

#include <string>
#include <string_view>

struct Session;
struct FlistWindow;

struct DisplayFrame {
    std::string kind;  // "task", "filelist", "dialog", "menu"; at most 15 characters
    std::string name;  // at most 63 characters
};

inline constexpr size_t kFrameKindMax = 15;
inline constexpr size_t kFrameNameMax = 63;

// The top frame, or null for an empty stack.
const DisplayFrame* DisplayFrameTop(Session* s);
// True when the top frame is the dialog of that name (upper-case, as the dialog pushed it).
bool DisplayFrameIsDialog(Session* s, std::string_view name);
// The frame below the top one, or null.
const DisplayFrame* DisplayFrameUnderTop(Session* s);
// Hides what the top frame shows, then pushes a frame (kind and name cut to their limits). A
// front end with its own push and pop (FrontendHooks) gets these two calls instead.
void DisplayFramePush(Session* s, std::string_view kind, std::string_view name);
// Pops the top frame and re-activates the one below; with no frame left, ends a program started
// with files (unless kept open) and shows the idle caption. While closing nothing is re-shown.
void DisplayFramePop(Session* s);
// Links a frame on top (kind and name cut to their limits) and does nothing else; the edition's
// own push builds on it.
void DisplayFrameLink(Session* s, std::string_view kind, std::string_view name);
// Pops the top frame without re-activating anything.
void DisplayFrameDrop(Session* s);
// Drops the frame below the top one, if any.
void DisplayFrameDropUnderTop(Session* s);
// Drops every frame.
void DisplayFramePopAll(Session* s);
// Gives the keyboard focus to what the top frame shows.
void DisplayFrameFocus(Session* s);

// The file-list stack: push makes the list current; pop unlinks and returns it (not destroyed).
void FlistPush(Session* s, FlistWindow* list);
FlistWindow* FlistPop(Session* s);
FlistWindow* FlistCurrent(Session* s);
// Releases a file list already off the stack: the front end's part (flistDestroy), then the
// record (the files layer's flistFree).
void FlistRelease(Session* s, FlistWindow* list);
