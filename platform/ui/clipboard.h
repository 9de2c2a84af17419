// The text clipboard of the program: what copy and cut put there and paste takes. Kept by the UI
// layer for the process; a terminal has no clipboard the program can read back.
#pragma once

#include <string>
#include <string_view>

void UiClipboardSet(std::string_view text);
// The clipboard's text; "" when nothing was put there.
const std::string& UiClipboardGet();
