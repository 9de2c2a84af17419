// The main window's title, its idle caption, the session name, and the main menu's enabling.
#pragma once

#include <string>
#include <string_view>

struct Session;

// Sets the main window's title: " [<session name>  ]<text>", where a leading "[n] " or session
// name in the text is dropped (a title read back can be passed in again); with no text, from
// the top frame (a task's file, path, record format and data; "File List"; else nothing).
void MainTitleUpdate(Session* s, std::string_view text = {});
// Builds the idle caption "VEK/<edition>Edition <version>" (with the 3270 Enter keys when the
// Enter style is 3270), keeps and returns it.
std::string VersionCaption(Session* s);
// The idle caption (built on first use).
std::string MainCaption(Session* s);
// Names the session (SETNAME): the name leads every title; at most 31 characters are kept.
void SessionSetName(Session* s, std::string_view name);
// Enables or grays the main menu's items by the task list and the current task.
void MenuEnable(Session* s);
