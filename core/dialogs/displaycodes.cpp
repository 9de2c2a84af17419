#include "core/dialogs/displaycodes.h"

#include <cstdio>
#include <string>

#include "core/session/cmdtables.h"
#include "core/session/dialogs.h"
#include "core/session/frame.h"
#include "core/session/options.h"
#include "core/session/optstate.h"
#include "core/session/var.h"

namespace {

// The codes a quick character fills: the C0 controls, DEL and the code points that Windows-1252
// leaves unassigned or shows as nothing (and the no-break space and ÿ, easily mistaken).
constexpr int kQuickCodes[] = {127, 129, 141, 143, 144, 157, 160, 255};

std::string CodeVar(int code) {
    char name[32];
    std::snprintf(name, sizeof name, "DisplayCodes.Code%03d", code);
    return name;
}

bool Printable(int code) {
    return code >= 32 && code <= 126;
}

}  // namespace

void DisplayCodesShow(Session* s) {
    VarSet(s, "DisplayCodes.QuickChar", "");
    const auto& table = SessionGetDisplayCodes(s);
    for (int code = 0; code < 256; ++code) {
        const unsigned char shown = table[static_cast<size_t>(code)];
        VarSet(s, CodeVar(code), shown ? std::string(1, static_cast<char>(shown)) : std::string());
    }
    if (SessionIsTolmar(s)) {
        DialogShow(s, "DisplayCodes");
        return;
    }
    DialogRunApplying(s, "DisplayCodes", DisplayCodesApply);
}

void DisplayCodesApply(Session* s) {
    auto& table = SessionGetDisplayCodes(s);
    for (int code = 0; code < 256; ++code) {
        if (Printable(code)) continue;
        const std::string field = VarGet(s, CodeVar(code));
        table[static_cast<size_t>(code)] = field.empty() ? 0 : static_cast<unsigned char>(field[0]);
    }
    const std::string quick = VarGet(s, "DisplayCodes.QuickChar");
    if (!quick.empty()) {
        const auto c = static_cast<unsigned char>(quick[0]);
        for (int code = 0; code < 32; ++code) table[static_cast<size_t>(code)] = c;
        for (int code : kQuickCodes) table[static_cast<size_t>(code)] = c;
    }
    OptionsDisplayCodesWrite(s);
    if (!quick.empty()) {
        // The pop shows the frame below the dummy: the dialog again, with the new table.
        DisplayFramePush(s, "dialog", "dummy");
        DisplayFramePop(s);
        return;
    }
    DisplayFramePop(s);
}
