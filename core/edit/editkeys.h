// The keys of an edit task's data window as both front ends hand them over: typed bytes, the arrow
// keys with Shift and Ctrl by the arrow-key mode (ZEDIT.ARROWKEYMODE: VEK or WINDOWS), Tab,
// Back-tab, Home, End, Delete and Backspace. Each key ends with the caret update.
#pragma once

#include "platform/ui/ui.h"

struct Session;

// Acts on the session's current task. 0 when the key was taken (a refusal shows its message),
// 1 when it means nothing here and the front end handles it (Enter, function keys, Alt and Ctrl
// letters, no current task).
int EditKeyPress(Session* session, const UiKey& key);
