// Unsaved edits when the user's terminal is gone: no one can be asked whether to save, so each
// modified task's lines go to a copy in the user's temporary folder, never over its file, and the
// next start names the copies.
#pragma once

#include <string>

struct Session;

// The folder the copies go to: "<user temp>/Recovered".
std::string RecoveryFolder(Session* s);

// Writes a copy of every modified task (an encrypted file's lines are not written in the clear)
// and notes each in the folder's list; the number of copies written.
int RecoveryCopiesWrite(Session* s);

// At start: names the copies a lost terminal left (RECOVER10), once.
void RecoveryCopiesReport(Session* s);
