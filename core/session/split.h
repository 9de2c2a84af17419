// SPLIT: a second instance of the program beside (V), over and under (H), cascaded (C) or over
// this one (F); without one of these letters the layout follows ZEDIT.NEWEDITS. The profile is
// written first so that the new instance starts with the current settings.
#pragma once

#include <string_view>

#include "core/session/winpos.h"

struct Session;

// place: this window's placement as the front end reports it, saved as "current".
void SplitCommand(Session* s, std::string_view parameter, const WindowPlace& place);
