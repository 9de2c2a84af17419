// The user commands on a character screen: USERCMD lists the commands of each folder of
// ZPATH.USERCOMMANDS with the line commands S run, E edit, C copy, R rename, D delete; USERCMD2
// edits one command and UCMDNEW starts a new one.
#pragma once

struct Session;

// DIALOG USERCMD: the rows ("<In: folder>" before each folder's commands when there are several
// folders), then the list.
void PanelUserCmdShow(Session* s);
// ENTER on the list: every line command is taken first, then each acts in row order; a path
// marker (DLGUSERCMD5) or an unknown command (DLGUSERCMD10) ends the run. The list is shown
// again once when it is still on top and a row asked for it; no command at all gives
// DLGUSERCMD15.
void PanelUserCmdApply(Session* s);
// DIALOG USERCMD2: the edit panel over the UserCmd2.* variables.
void PanelUserCmd2Show(Session* s);
// DIALOG UCMDNEW: the fields of a new command (it stops after running), then DIALOG USERCMD2.
void PanelUcmdNewShow(Session* s);
