// Text flow (the TF line command): the paragraph that begins at a line reflowed to a right margin,
// keeping its indentation and the hanging indentation of a list item.
#pragma once

struct Task;
struct LineRecord;

// Reflows the paragraph from line to margin (0: the screen width). The old lines go out and the
// new ones in as one undo step. Refusals leave the task as it was.
void TextFlow(Task* task, LineRecord* line, int margin);
