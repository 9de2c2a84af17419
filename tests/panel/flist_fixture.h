// What the panel file-list tests share.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/files/dirlist.h"
#include "core/session/session.h"
#include "panel/flist.h"
#include "panel/panel.h"
#include "panel/panelstate.h"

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
