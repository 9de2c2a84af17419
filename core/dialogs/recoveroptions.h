// RECOVEROPTIONS, shared by both editions: the user's options brought back from a folder (a
// backup of the user's settings folder, or that of an older installation). Its files are copied
// over the user's settings folder, the profile VEKRQ.prf is deleted, the user is told that the
// program ends, and END runs. Start-up opens it once for a new user.
#pragma once

struct Session;

// DIALOG RECOVEROPTIONS: the three sample paths, RecoverOptions.BtnPushed emptied, the dialog
// "RecoverOptions" (the windowed edition's OK applies, Help posts HELP, Cancel closes it).
void RecoverOptionsShow(Session* s);
// OK without its END: "..." (the windowed edition's button) chooses the folder; an empty path,
// or one that names no folder, is refused and the dialog shown again (false). Otherwise every
// regular file directly in the folder is copied into the user's System folder (replacing; each
// failure reported, the rest still copied), VEKRQ.prf there deleted (a failure reported), the end
// announced, the program's exit told to write no profile, histories or window place over what
// was recovered, and the dialog's frame dropped (true).
bool RecoverOptionsRestore(Session* s);
// OK: RecoverOptionsRestore, then END when the options were recovered.
void RecoverOptionsApply(Session* s);
