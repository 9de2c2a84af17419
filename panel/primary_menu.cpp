/*
 * Picks the form of the primary menu, builds its title and runs the legacy option shortcuts, all
 * through session variables and command text handed to PrimaryCommandRun; no menu is drawn here.
 * ZMENUSTYLE steers both the menu and the title, but only PrimaryMenuShow replaces an unknown
 * style. A title built before that happens therefore carries no menu suffix. The legacy options
 * are rows of one table, found by exact name.
 */
#include "panel/primary_menu.h"

#include <string>

#include "core/session/command.h"
#include "core/session/msg.h"
#include "core/session/title.h"
#include "core/session/var.h"

namespace {

struct LegacyOption {
    const char* name;
    const char* showDirs;   // null: left as it is
    const char* showFiles;  // null: left as it is
    const char* openWith;
    const char* command;
};

// A null openWith leaves that variable alone too, so LEGACY_OPT_33 changes no file-list option and
// only opens its menu.
constexpr LegacyOption kLegacyOptions[] = {
    {"LEGACY_OPT_1", nullptr, nullptr, "Browse", "FILELIST NEWSTANDARD"},
    {"LEGACY_OPT_2", nullptr, nullptr, "Edit", "FILELIST NEWSTANDARD"},
    {"LEGACY_OPT_33", nullptr, nullptr, nullptr, "MENU PAN3"},
    {"LEGACY_OPT_34", "TRUE", "TRUE", "Edit", "FILELIST NEWSTANDARD"},
    {"LEGACY_OPT_3A", "TRUE", "FALSE", "Edit", "FILELIST NEWSTANDARD"},
    {"LEGACY_OPT_3B", "FALSE", "TRUE", "Edit", "FILELIST NEWSTANDARD"},
    {"LEGACY_OPT_3C", "TRUE", "TRUE", "Edit", "DIALOG MULTOPEN"},
};

}  // namespace

void PrimaryMenuShow(Session* s) {
    std::string style = VarGet(s, "ZMENUSTYLE");
    if (style == "ModernV") {
        PrimaryCommandRun(s, "menu DynamicMenu001");
        return;
    }
    if (style == "ModernH") {
        PrimaryCommandRun(s, "dialog PrimeOptMenubar");
        return;
    }
    if (style != "Legacy") {
        ShowMsg(s, "PRIMEMENU5",
                "Unknown menu style '%s', default = 'Legacy', see OPTIONS, item MENU STYLE for "
                "other choices.",
                style.c_str());
        // Storing the fallback keeps the message from coming up again at the next call.
        VarSet(s, "ZMENUSTYLE", "Legacy");
    }
    PrimaryCommandRun(s, "menu PrimeOptLegacy");
}

void PrimaryTitleBuild(Session* s) {
    // The caption carries the 3270 Enter keys after the edition and version: the kind of menu
    // goes between them.
    std::string base = "VEK/" + VarGet(s, "ZVEKEDITION") + "Edition " + VarGet(s, "ZVEKVERSION");
    std::string caption = VersionCaption(s);
    // rfind with position 0 matches only at the start, so this is a prefix test. A caption that
    // does not begin with the base text gives no keys.
    std::string keys = caption.rfind(base, 0) == 0 ? caption.substr(base.size()) : std::string();
    std::string style = VarGet(s, "ZMENUSTYLE");
    std::string title = base;
    if (style == "Legacy") title += " Primary Option Panel";
    if (style == "ModernV") title += " Primary Menu";
    VarSet(s, "ZPRIMETITLE", title + keys);
}

void LegacyOptionRun(Session* s, std::string_view name) {
    for (const LegacyOption& o : kLegacyOptions) {
        if (name != o.name) continue;
        if (name == "LEGACY_OPT_33")
            ShowMsg(s, "LEGACY5", "%s",
                    "The MOVE and COPY functions provided in Option 3.3 of legacy\n"
                    "VEK are provided via Option 3.4 in this product.\n\n"
                    "To MOVE or COPY a file, use line command M or C in the File\n"
                    "List produced with Option 3.4.\n");
        if (name == "LEGACY_OPT_3C")
            ShowMsg(s, "LEGACY10", "%s",
                    "When Option 3.D is presented, fill in only one path and one search "
                    "string.\n");
        // The variables are set before the command runs, so that whatever it opens already finds
        // the new values.
        if (o.openWith) VarSet(s, "ZFLOPTION.OPENWITH", o.openWith);
        if (o.showDirs) VarSet(s, "ZFLOPTION.SHOW.DIRS", o.showDirs);
        if (o.showFiles) VarSet(s, "ZFLOPTION.SHOW.FILES", o.showFiles);
        PrimaryCommandRun(s, o.command);
        return;
    }
}
