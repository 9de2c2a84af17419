// Modal work: dialogs built from a template of controls placed in dialog units, whose loop still
// dispatches every queued message (so commands posted to the main window run while a dialog is
// up), message boxes with an owner, and the file, folder and colour choosers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/pixel.h"

// Dialog units as pixels for a dialog font: x * average width / 4, y * height / 8.
UiRect UiDialogUnitsToPixels(UiFont font, int x, int y, int w, int h);
// Builds the dialog (the window of kind UI_KIND_DIALOG, owned by owner, with the template's
// controls as children, ids as given), shows it and runs its loop until UiDialogEnd; then
// destroys it and returns the result. Its procedure gets UI_CREATE before the controls exist,
// then its controls' UI_COMMAND notifications. A close request the procedure does not handle
// (returns non-zero) ends it with UI_ANSWER_CANCEL, as does a screen that will give no input.
int UiDialogRun(UiWindow owner, const UiDialogTemplate& dialog, UiWindowProc proc, void* data);
void UiDialogEnd(UiWindow dialog, int result);
// True while a dialog's loop runs.
bool UiDialogRunning();

// A message box in front of its owner; as UiMessageBox otherwise.
int UiMessageBoxFor(UiWindow owner, std::string_view text, std::string_view title, int type,
                    int defaultAnswer);
// Choosers: false when cancelled or when the screen has none.
bool UiChooseFile(UiWindow owner, const UiFileChoice& request, std::string* path);
bool UiChooseFolder(UiWindow owner, std::string_view title, std::string* path);
bool UiChooseColor(UiWindow owner, uint32_t* rgb);
