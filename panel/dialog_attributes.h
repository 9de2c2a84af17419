// The Tolmar edition's attributes dialog over a file list: every listed file gets the attributes
// checked. Here read-only is the write bits; archive, system and hidden do not exist as
// attributes and are refused.
#pragma once

struct Session;

// Shows "Attributes" when a file list is the top frame; nothing otherwise.
void PanelAttributesShow(Session* s);
// ENTER: nothing checked gives DLGATTRIBUTES10 and the dialog again; else each file set
// (DLGATTRIBUTES5 for one that fails), ZFLOPTION.ATTR.* written, the dialog closed and the list
// refreshed.
void PanelAttributesApply(Session* s);
