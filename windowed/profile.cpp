#include "windowed/profile.h"

#include <memory>

#include "core/edit/color_def.h"
#include "core/session/frontend.h"
#include "core/session/options.h"
#include "core/session/optkeys.h"
#include "core/session/pfkeys.h"
#include "core/session/rwfolders.h"
#include "core/session/session.h"
#include "core/session/userprofile.h"
#include "core/session/var.h"

namespace {

char FirstChar(const std::string& text) {
    return text.empty() ? '\0' : text[0];
}

}  // namespace

LumiraProfile* LumiraProfileState(Session* s) {
    if (!s->lumiraProfile) s->lumiraProfile = std::make_shared<LumiraProfile>();
    return s->lumiraProfile.get();
}

int PfShowFlagsUpdate(Session* s) {
    return LumiraProfileState(s)->pfShowRows = PfLegendRows(s);
}

int ProfileLoad(Session* s) {
    LumiraProfile* p = LumiraProfileState(s);
    // The user's folders below a read/write root the environment names are made without a word:
    // only the edition's own default tree is announced (at start-up, once).
    std::string userSystem = UserFolderPathMade(s, "System", false);
    std::string allUsers = AllUsersFolderPath(s, "System");

    // 1. The user's own profile, else the one all users share.
    int rc = ProfileFileRead(s, userSystem + "/" + kProfileName, nullptr);
    if (rc != 0) rc = ProfileFileReadShared(s, allUsers + "/" + kProfileName, nullptr);

    // 2-4. Backups, the substitution character, the search paths, the fonts.
    ProfileDefaults(s, {{"ZBACKUP", "FILEPROF"}, {"ZXLATESUBCHAR", "?"}});
    p->xlateSubChar = FirstChar(VarGet(s, "ZXLATESUBCHAR"));
    ProfileSearchPathsSet(s, userSystem, allUsers, UserFolderPathMade(s, "Temp", false));
    ProfileDefaults(s, {{"ZFONT.DISPLAY", "Courier,10,Normal,DEFAULT"},
                        {"ZFONT.PRINT", "Courier,10,Normal,DEFAULT"},
                        {"ZPRNSTYLE", "DEFAULT"}});

    // 5-7. The Options files, the PF legend, the menu, the arrow and backspace keys.
    OptionsReadAtStart(s, &s->aliasCmds, &s->aliasProfs);
    PfShowFlagsUpdate(s);
    if (auto f = Frontend(s).menuEnable) f(s, false, s->currentTask != nullptr);
    p->arrowKeyMode = FirstChar(VarGet(s, "ZEDIT.ARROWKEYMODE"));
    p->backspaceKeyMode = FirstChar(VarGet(s, "ZEDIT.BACKSPACEKEYMODE"));

    // 8. File lists and the open dialog.
    ProfileDefault(s, "ZFILTERS.LASTINDEX", "0");
    HistoryVarInit(s, "ZOPEN.PATH", s->installRoot);
    HistoryVarInit(s, "ZOPEN.TYPE", "*.*");
    ProfileDefaults(s, {{"ZOPEN.OPENWITH", "Edit"},
                        {"ZOPEN.DIRMASK", "*.*"},
                        {"ZOPEN.ATTR.ARCHIVE", "Ignore"},
                        {"ZOPEN.ATTR.READONLY", "Ignore"},
                        {"ZOPEN.ATTR.SYSTEM", "Ignore"},
                        {"ZOPEN.ATTR.HIDDEN", "Ignore"},
                        {"ZMULT.TYPE", "*.*"},
                        {"ZMULT.PATH.0", "1"},
                        {"ZMULT.PATH.1", s->installRoot.c_str()},
                        {"ZFLIST.LASTSORT", "NAME ASCENDING"},
                        {"ZOPEN.SHOW.FIELD.SIZE", "TRUE"},
                        {"ZOPEN.SHOW.FIELD.DATE", "TRUE"},
                        {"ZOPEN.SHOW.FIELD.ATTR", "TRUE"},
                        {"ZOPEN.SHOW.FIELD.ACTION", "TRUE"},
                        {"ZOPEN.SHOW.FILES", "TRUE"},
                        {"ZOPEN.SHOW.DIRS", "TRUE"}});
    // Every start opens without browse and recursion, whatever was kept.
    VarSet(s, "ZOPEN.BROWSE", "FALSE");
    VarSet(s, "ZOPEN.RECURS", "FALSE");
    ProfileDefault(s, "ZRECENT.SORTBYNAME", "FALSE");

    // 9. The palette, then the display colours that use it.
    PaletteDefaults(s);
    OptionsDisplayColorsRead(s);

    // 10. Typing and the Enter keys.
    ProfileDefault(s, "ZINSERT", "TRUE");
    s->insertMode = VarGet(s, "ZINSERT") == "TRUE";
    ProfileDefaults(s, {{"ZENTER.STYLE", "Windows"},
                        {"ZENTER.KEY.3270", "Ctrl+Enter"},
                        {"ZENTER.KEY.CR", "Enter"}});
    p->enterStyle = VarGet(s, "ZENTER.STYLE");
    p->enterKey3270 = VarGet(s, "ZENTER.KEY.3270");
    p->enterKeyCr = VarGet(s, "ZENTER.KEY.CR");

    // 11-12. File compare; the profile may be written from now on.
    ProfileCompareDefaults(s);
    s->profileLoaded = true;
    return rc;
}
