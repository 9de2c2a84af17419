// The encrypted file: ENCRYPT's text is encrypted as its task ends and saved with a header line in
// front; a file whose first line carries the tag is decrypted with the key registered for it.
// The header and the coded lines are saved and loaded raw (no padding, stripping or tabs), so the
// round trip holds under any profile. The windowed edition only.
#pragma once

struct Task;

// Encrypts the task's text in memory and puts the header line in front; the caller saves. 0, or
// -1 after a refusal's message (the text unchanged).
int FileEncrypt(Task* task);

// Replaces the encrypted text of a task by the plain text with the key registered for its file.
// 0; -1 after "File not registered ...", "File was not encrypted by VEK." (nothing changed) or
// "Incorrect key." (the key removed, the task in view mode and not modified).
int FileDecrypt(Task* task);
