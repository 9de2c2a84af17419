// HELP: help documents (.help files in ZPATH.HELP) shown by a second instance of the program
// browsing them, placed at a heading; help on a command by the tables of the top frame; context
// help for the dialog or file list on top; ABOUT, UNINSTALL and GETLATESTBUILD.
#pragma once

#include <string>
#include <string_view>

struct Session;

// The HELP primary command; the operand as typed (empty: context help).
void HelpCommand(Session* s, std::string_view operand);
// The path of a help document in ZPATH.HELP: the file whose name equals name without regard to
// case, else the name as given.
std::string HelpDocPath(Session* s, std::string_view name);
// Starts the second instance browsing path and running commands (empty: none). The Lumira
// edition pushes a "help" frame around the start (a dialog below is shown again after it), the
// Tolmar edition writes the profile first. 0, or -1 after HELP75 / HELP45.
int HelpOpenDoc(Session* s, std::string_view path, std::string_view commands);
// Opens <document>.help at the heading "TOPIC: <topic>" with the cursor on the command line.
int QrfHelpOpen(Session* s, std::string_view document, std::string_view topic);
// The commands that put the heading made of kind and title on the second row ("FIND EOL" and
// the edition's label); cursor adds the move to the command line.
std::string HelpHeadingCommands(Session* s, std::string_view heading, bool cursor);
// HELP without operand: the document of the dialog or file list on top.
void HelpContextShow(Session* s);
// The help profile (TXT; HELP in the Tolmar edition) must have bounds 1 to 128 or more: 0, or
// -1 after its message.
int HelpProfileCheck(Session* s);
// GETLATESTBUILD: the request text put on the clipboard and the instructions browsed.
void LatestBuildRequest(Session* s);
// Installs HELP for the edit and file-list commands and the openers of the help dialogs.
void HelpCommandsInstall(Session* s);
