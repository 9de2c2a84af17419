// Saving an edit task's lines to its file in the record format of its profile: RECFM F padded to
// the record length, V with the file's terminator (tabs out, UTF-16 with its mark, the end-of-file
// character), RDP with its length prefix; the backup copy (.bak or a backup folder); the file is
// written whole beside the old one and renamed over it, so a failed save leaves the old file.
#pragma once

#include <string>

struct Task;
struct LineRecord;

// Writes the task's data lines to its file. closing 1: the task is ending, the file is not opened
// again; 0 (SAVE, SAVEAS): a task holding the write lock opens it again for update. 0 after
// "File saved" (FILE90, unless the task's quiet-save flag is set, which the save clears); -1 after
// its message (FILE65 .. FILE100), the old file then unchanged and the task still modified.
int FileSave(Task* task, int closing);

// Writes the task's data lines, in its record form, to a new file at copyPath (made whole beside
// it, then named); the task's own file, state and exit macro are not touched. 0, or -1 after the
// write's message.
int FileSaveCopy(Task* task, const std::string& copyPath);

// Writes the data lines first..last (hidden ones included) as records of the task's format to a
// new file at path, made whole beside it and renamed over what is there; the task is not changed
// (a record's padding or stripping goes into the written bytes only) and a RECFM V record ends
// with the profile's terminator for new files. 0; 1 when the file could not be made or written
// (nothing reported, an old file at path untouched); -1 after FILE86 or FILE87.
int FileWriteRecords(Task* task, LineRecord* first, LineRecord* last, const std::string& path);

// Replaces runs of blanks that reach a multiple of width (columns counted from 0) by one tab
// character of the file's character set, where that saves at least one byte. out has room for
// outLength bytes (inLength always suffices); the output length is returned.
int TabsCompress(Task* task, unsigned char* out, const unsigned char* in, int outLength,
                 int inLength, int width);
