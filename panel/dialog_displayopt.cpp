#include "panel/dialog_displayopt.h"

#include <string>

#include "core/edit/rows.h"
#include "core/session/dialogs.h"
#include "core/session/session.h"
#include "core/session/tasklist.h"
#include "core/session/var.h"
#include "panel/editview.h"
#include "panel/frames.h"
#include "panel/options.h"
#include "panel/panel.h"
#include "panel/panelstate.h"
#include "panel/profile.h"

namespace {

struct OptionItem {
    const char* item;    // DisplayOpt.<item>
    const char* option;  // the session option it mirrors
};

constexpr OptionItem kItems[] = {
    {"FieldEffect", "ZFIELDEFFECT"},
    {"OutlineColor", "ZOUTLINECOLOR"},
    {"CursorInsert", "ZCURSOR.INSERT"},
    {"CursorOvertype", "ZCURSOR.OVERTYPE"},
    {"PcmdLbl", "ZPCMDLBL"},
    {"PcmdLblSuffix", "ZPCMDLBLSUFFIX"},
    {"HistoryButton", "ZHISTORYBTN"},
    {"EnterButton", "ZENTERBTN"},
    {"CloseButton", "ZCLOSEBTN"},
    {"ScrollBarV", "ZSCROLLBAR.V"},
};

// The History, Enter and Close buttons, in that order.
constexpr size_t kFirstButton = 6;

std::string Item(Session* s, const char* item) {
    return VarGet(s, std::string("DisplayOpt.") + item);
}

// Stores the dialog's value of an option; true when it differs from the option's old value.
bool Store(Session* s, const char* item, const char* option) {
    const std::string value = Item(s, item);
    if (value == VarGet(s, option)) return false;
    VarSet(s, option, value);
    return true;
}

}  // namespace

void DisplayOptShow(Session* s) {
    for (const OptionItem& o : kItems)
        VarSet(s, std::string("DisplayOpt.") + o.item, VarGet(s, o.option));
    DialogShow(s, "displayopt");
}

void DisplayOptApply(Session* s) {
    const bool effectChanged = Store(s, "FieldEffect", "ZFIELDEFFECT");
    PanelSessionFieldEffectSet(s, VarGet(s, "ZFIELDEFFECT"));
    // A terminal draws no outline: the colour is kept for the windowed screens' sake.
    Store(s, "OutlineColor", "ZOUTLINECOLOR");
    Store(s, "CursorInsert", "ZCURSOR.INSERT");
    Store(s, "CursorOvertype", "ZCURSOR.OVERTYPE");
    PanelSessionSetCaretShapes(s, VarGet(s, "ZCURSOR.INSERT"), VarGet(s, "ZCURSOR.OVERTYPE"));
    Store(s, "PcmdLbl", "ZPCMDLBL");
    Store(s, "PcmdLblSuffix", "ZPCMDLBLSUFFIX");
    for (size_t i = kFirstButton; i < kFirstButton + 3; ++i)
        if (Store(s, kItems[i].item, kItems[i].option)) PanelReset(SessionGetPanel(s));
    Store(s, "ScrollBarV", "ZSCROLLBAR.V");
    PanelProfileState(s)->scrollBarV = VarGet(s, "ZSCROLLBAR.V") == "TRUE";

    Panel* p = SessionGetPanel(s);
    if (p && effectChanged) {
        // The field effect decides how the fixed rows are made (the STATUS object's kind): a
        // new Panel of the same size, the cursor where it was.
        const int row = p->cursorRow, column = p->cursorCol;
        p = PanelNew(s, p->rows, p->columns);
        PanelSetCursor(p, row, column);
    } else if (p) {
        PanelReset(p);
        PanelInvalidateAll(p);
    }
    // The view's width follows the scroll bar, its height the fixed rows.
    EditViewLayout(s);
    for (Task* t : TaskList(s)) FrameRebuild(t);
    PanelCaretCreate(SessionGetPanel(s));
    OptionsDisplayWrite(s);
    PanelDisplayFramePop(s);
}
