// Colour selectors live with the colour table of the edit engine.
#pragma once

#include "core/edit/colortable.h"
