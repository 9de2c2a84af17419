// DELETE of a listed file or folder: a folder goes as a whole tree after the user agrees; a file
// is first kept in the recycle folder when "Save deleted files" (ZRECYCLE) is on. The entry goes
// from the current file list once the deletion is done.
#pragma once

#include <string>

struct Session;

// 0 when the file or tree is gone (or, in the Tolmar edition, the user said No to its
// confirmation); -1 when the path does not exist, is not fully qualified, the user said No, the
// recycled copy could not be made (the file is kept), or the deletion failed. Reported.
int FileDelete(Session* s, const std::string& path);
