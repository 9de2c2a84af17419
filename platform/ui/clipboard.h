// The clipboard of the program: the bytes copy and cut put there and paste takes (any byte may be
// in them). Kept by the UI layer for the process; a screen with a system clipboard shares it, and
// a terminal takes a copy it can show (it is written to, never read back).
#pragma once

#include <string>
#include <string_view>

// toTerminal: the bytes are also handed to the terminal's clipboard (the backend's
// clipboardExport), for text a terminal can show.
void UiClipboardSet(std::string_view bytes, bool toTerminal = false);
// The same, taking over the bytes (a large copy is not made twice).
void UiClipboardTake(std::string&& bytes, bool toTerminal = false);
// The clipboard's bytes; "" when nothing was put there.
const std::string& UiClipboardGet();
