// The main window's separator: a dark line along its top client row and a white one below it,
// drawn again by whatever paints over it.
#pragma once

struct Session;

void MainSeparatorPaint(Session* s);
