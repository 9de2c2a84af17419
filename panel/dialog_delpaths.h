// DELPATHS: the folders where deleted files were kept ("$DeletedFiles", listed one a line in
// PathsDeletedFiles.txt), with the line commands D (delete the folder) and L or S (a file list on
// it).
#pragma once

struct Session;

// Lists the paths of PathsDeletedFiles.txt that still exist, sorted; the user's own copy is
// rewritten without the vanished ones. With none left, DelPaths05 and no panel.
void PanelDelPathsShow(Session* s);
// ENTER on the list: the first row with a line command is acted on, the others are ignored.
void PanelDelPathsApply(Session* s);
