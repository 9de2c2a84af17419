// What the panel file-list tests share.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/files/dirlist.h"
#include "core/session/frame.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/flist.h"
#include "panel/panel.h"
#include "panel/panelstate.h"

// The file-list options a panel list is made with in these tests: files and folders with every
// field, opened for edit, not recursive, no scroll bar.
inline void FlistTestOptions(Session* s) {
    for (const char* name :
         {"ZFLOPTION.SHOW.FILES", "ZFLOPTION.SHOW.DIRS", "ZFLOPTION.SHOW.FIELD.SIZE",
          "ZFLOPTION.SHOW.FIELD.DATE", "ZFLOPTION.SHOW.FIELD.ATTR", "ZFLOPTION.SHOW.FIELD.ACTION"})
        VarSet(s, name, "TRUE");
    VarSet(s, "ZFLOPTION.OPENWITH", "Edit");
    VarSet(s, "ZFLOPTION.RECURS", "FALSE");
    VarSet(s, "ZFLOPTION.DIRMASK", "*.*");
    VarSet(s, "ZSCROLLBAR.V", "FALSE");
}

// Releases every file list of the session.
inline void FlistReleaseAll(Session* s) {
    while (FlistWindow* list = FlistPop(s)) FlistRelease(s, list);
}

// Types text into the line-command field of the current list's row showing name; false (after a
// test failure) when no row shows it.
inline bool FlistRowLcmdType(Session* s, const std::string& name, const std::string& text) {
    PanelFlist* pf = PanelFlistCurrent(s);
    if (!pf) {
        ADD_FAILURE() << "no file list";
        return false;
    }
    for (size_t n = 0; n < pf->rows.size(); ++n) {
        DirEntry* e = pf->rows[n];
        if (!e || e->isMarker || e->name != name) continue;
        PanelObject* field = PanelFlistLcmdField(s, static_cast<int>(n));
        if (!field) {
            ADD_FAILURE() << name << " has no line-command field";
            return false;
        }
        PanelObjectSetValue(SessionGetPanel(s), field, text);
        return true;
    }
    ADD_FAILURE() << name << " is on no row";
    return false;
}
