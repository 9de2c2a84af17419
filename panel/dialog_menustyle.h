// The Tolmar edition's menu-style panel: Legacy, ModernV or ModernH (a menu bar on row 1). The
// style changes only while neither an edit task nor a file list is current.
#pragma once

struct Session;

// DLGMENUSTYLE5 / DLGMENUSTYLE10 (no panel) with a current task or file list; else shows
// "MenuStyle" with ZMENUSTYLE.
void PanelMenuStyleShow(Session* s);
// The style stored, the primary title built again, the menu bar shown for ModernH only, the
// panel's fixed rows laid out again and RETURN run (the primary menu in the new style).
void PanelMenuStyleApply(Session* s);
