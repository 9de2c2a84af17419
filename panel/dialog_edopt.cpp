/*
 * Fills the editor options property sheet from session variables and stores each edited row back.
 * PanelEdOptGeneral creates the sheet first, because the rows are added to the current one;
 * PanelEdOptRowApply later takes rows of the form name=value.
 */
#include "panel/dialog_edopt.h"

#include <string>

#include "core/dialogs/edopt.h"
#include "core/session/msg.h"
#include "core/session/propsheet.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/dialog_propsheet.h"
#include "panel/profile.h"

namespace {

constexpr size_t kPopupRowMax = 255;  // characters of the joined row

}  // namespace

int PanelEdOptPopupRowAdd(Session* s) {
    std::string text;
    for (int n = 1; n <= 12; ++n) {
        const std::string item = VarGet(s, "ZEDIT.POPUP." + std::to_string(n));
        if (item.empty()) break;
        if (!text.empty()) text += ",";
        // The quotes keep an item's own comma or blank apart from the joining commas: the items
        // CUT and FIND A give CUT,"FIND A".
        text += item.find_first_of(", ") != std::string::npos ? "\"" + item + "\"" : item;
        // Quotes and joining commas count too: 255 characters pass, 256 are refused.
        if (text.size() > kPopupRowMax) {
            ShowMsg(s, "DLGEDITOR15", "Edit popup commands longer than %zu characters in all.",
                    kPopupRowMax);
            return -1;
        }
    }
    return PropertyAdd(s, "PopupCommands", "string", text);
}

void PanelEdOptGeneral(Session* s) {
    PanelPropSheetNew(s, "EDITOPTIONS", "Editor Options");
    bool refused = false;
    for (const EdOptRow& row : EdOptRows(s)) {
        const std::string_view name = row.name;
        if (name == "PopupCommands") {
            PanelEdOptPopupRowAdd(s);
        } else if (PropertyAdd(s, name, row.type, VarGet(s, row.variable)) != 0) {
            refused |= name != "NoMatchOnFileProf";
        }
    }
    if (!refused) PsListShow(s);
}

void PanelEdOptRowApply(Session* s, std::string_view row) {
    if (EdOptApply(s, row) != 0) return;
    if (row.substr(0, row.find('=')) == "ArrowKeyMode") {
        // Read back from the variable once EdOptApply has succeeded, not cut from the row; only
        // its first character is kept.
        const std::string mode = VarGet(s, "ZEDIT.ARROWKEYMODE");
        PanelProfileState(s)->arrowKeyMode = mode.empty() ? '\0' : mode[0];
    }
}
