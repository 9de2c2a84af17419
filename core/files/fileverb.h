// The file verbs: one operation on one listed file or folder named by its full path, reached by
// its verb word from a file list's line commands and popups.
#pragma once

#include <string>
#include <string_view>

struct Session;

// Runs the operation of the verb (upper-case words, compared exactly: "BROWSE", "EDIT", "VIEW",
// "COPY...", "DELETE", "INFO", "MOVE...", "OPEN", "PRINT", "RENAME", "RESTORE", "TOUCH",
// "USERCMD", "WITH", "CUTX", "COPYX", "PASTEX"; the Tolmar edition also takes "MOVE" and has no
// file clipboard): its result; -1 without a message for any other word.
int FileVerbDispatch(Session* s, const std::string& path, std::string_view verb);

// OPEN: the application bound to the file's extension. A folder is refused; -1 or the launcher's
// result after FILESERV50.
int FileOpenWithApp(Session* s, const std::string& path);
// WITH: the registered-applications dialog for the file (a folder is refused); 0.
int FileOpenWithDialog(Session* s, const std::string& path);
// PRINT: the file printed from disk; -1 when it does not exist.
int FilePrintVerb(Session* s, const std::string& path);
// TOUCH: the file's modification time set to now; a folder is refused.
int FileTouch(Session* s, const std::string& path);
// USERCMD: the file-name variables set from the path, the user-command list shown; 0.
int FileUserCmd(Session* s, const std::string& path);
