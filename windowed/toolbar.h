// The edit frame's toolbar: fifteen image buttons whose ids are the menu ids of the same commands,
// with their tool tips.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/pixel.h"

struct Session;

// The buttons in order; a gap between groups is a button of id 0.
const std::vector<UiToolButton>& ToolbarButtons();
// Makes the toolbar (id 1002, size 0) in parent with its buttons; 0 when it could not be made.
UiWindow ToolbarCreate(Session* s, UiWindow parent);
// The tool tip of the button with that command id into text; false for an id of no button.
bool ToolbarTooltipText(int id, std::string* text);
