// The files layer's stand-ins for work not built yet: each says so (or does nothing) as the
// command or the moment that needs it expects, until its area lands.
#pragma once

struct Task;

// Decrypting a file whose first line carries the encryption tag as it loads (TASK25); encrypting
// a modified file as its task ends (TASK30). -1 after the message.
int FileDecryptOnLoad(Task* task);
int FileEncryptOnEnd(Task* task);
// The sticky labels (ZEDIT.STICKY.LABELS) put back as a file loads: nothing yet, no label set.
void StickyLabelsRestore(Task* task);
