// The files layer's installation in a session: the edit engine reaches opening, reading, saving,
// renumbering, the Enter work and the work not built yet (decryption, encryption, sticky labels)
// through the session's EditFileCalls, which this fills.
#pragma once

struct Session;

void FilesInstall(Session* s);
