// The directory compare dialog COMPDIR, shared by both editions: the files of two folders that
// match a file type, paired by name without regard to case and compared by size, then byte by
// byte; the report CompareDirectory.txt is written into the report folder and opened in browse
// mode over the dialog, which comes back when the report is closed.
#pragma once

#include <string>

struct Session;

// Fills CompDir.PathA, .PathB, .PathReport and .FileType ("*.*" when empty) from the ZCOMPDIR.*
// options and shows "compdir".
void CompDirShow(Session* s);
// ENTER on the dialog: the fields checked and stored, the folders compared, the report written
// and opened. After a refusal or a failure the dialog is shown again.
void DirCompareRun(Session* s);

// Compares the files of folders pathA and pathB that match type (all of them, past the file
// list's limit too) into the report's text. 0, or -1 after DLGCMPD45, DLGCMPD50 or the message
// of a byte compare that could not read a file.
int DirCompareFolders(Session* s, const std::string& pathA, const std::string& pathB,
                      const std::string& type, std::string* report);
