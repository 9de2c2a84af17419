// ENCRYPT and DECRYPT as edit primary commands: ENCRYPT checks every refusal of the encryption
// at the task's end first, then registers a new key for the file (the file is encrypted when its
// task ends) and puts the file and key on the clipboard; DECRYPT registers the typed key and
// decrypts the task's text with it. 0, or -1 after the message.
#pragma once

#include <string_view>

struct Session;
struct Task;

int EncryptCommand(Session* s, Task* task, std::string_view ops);
int DecryptCommand(Session* s, Task* task, std::string_view ops);
