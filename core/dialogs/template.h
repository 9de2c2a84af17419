// The template list, shared by both editions: the templates of the current task's binding found
// along ZPATH.TEMPLATES (an earlier folder hides a name of a later one) as Template.List.*, the
// dialog "template" shown, and the chosen one inserted.
#pragma once

struct Session;

// Fills Template.List.0 .. n, Template.List.Top, Template.List.Reply.0 and Template.Popup.Reply
// and shows the dialog; the windowed edition's OK runs TemplateDialogComplete, Help posts HELP,
// Cancel closes it. 0, or -1 after its message (no task, no path, no binding, no templates).
int TemplateListDialog(Session* s);
// One selected template is inserted into the current task; none or several: a message and the
// dialog again.
void TemplateDialogComplete(Session* s);
// The opener of DIALOG TEMPLATE (both editions).
void TemplateDialogsInstall(Session* s);
