/*
 * Loads the session's profile and keeps the path and type histories. PanelProfileLoad runs in a
 * fixed order: profile file, defaults, renamed menu styles, copied settings, search paths, Options
 * files, colour scheme, and last the loaded flag. History lines met while reading go through
 * HistoryLine into the same lists that PathHistoryAdd and TypeHistoryAdd fill, and
 * PanelProfileHistoryLines turns those lists back into profile text. All of it shares the
 * TolmarProfile that PanelProfileState makes on first use.
 */
#include "panel/profile.h"

#include <memory>
#include <utility>

#include "core/session/color_selectors.h"
#include "core/session/msg.h"
#include "core/session/options.h"
#include "core/session/session.h"
#include "core/session/userprofile.h"
#include "core/session/var.h"
#include "panel/options.h"
#include "panel/startup.h"

namespace {

// The getters return references, so an index out of range needs a string that outlives the call.
const std::string kEmpty;

// Changes only a to z, whatever the locale; other bytes pass through as they are.
std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string Cut(std::string_view text, size_t max) {
    return std::string(text.substr(0, max));
}

// The history lines of the profile; the file and command histories have files of their own.
bool HistoryLine(Session* s, const std::string& name, const std::string& value) {
    std::string key = Upper(name);
    // True claims the line. Every ZHISTORY name is claimed, even an unknown one after its message,
    // while the FILE and PCMD names are claimed without storing anything.
    if (!key.starts_with("ZHISTORY")) return false;
    if (key.starts_with("ZHISTORY.FILEPATH."))
        PathHistoryAdd(s, value);
    else if (key.starts_with("ZHISTORY.FILETYPE."))
        TypeHistoryAdd(s, value);
    else if (!key.starts_with("ZHISTORY.FILE.") && !key.starts_with("ZHISTORY.PCMD."))
        ShowMsg(s, "PROFILE5", "Unknown history var found in VEK global profile '%s'",
                name.c_str());
    return true;
}

// Writes from the oldest slot to the newest because reading adds each line at the front. With "a"
// in slot 0 and "b" in slot 1 the lines are 1=b and 2=a; reading them adds b, then a, and a is
// back in slot 0.
void HistoryLines(const std::array<std::string, kPathHistoryEntries>& list, const char* key,
                  std::string* out) {
    int n = 0;
    for (int i = kPathHistoryEntries - 1; i >= 0; --i) {
        std::string_view value = ProfileValueText(list[static_cast<size_t>(i)]);
        // An empty slot uses up no number, so the numbering has no gaps.
        if (value.empty()) continue;
        *out += key;
        *out += std::to_string(++n);
        *out += '=';
        *out += value;
        *out += '\n';
    }
}

// The scheme ZCOLORSCHEME names, else 3270BLUE with ZCOLORSCHEME kept, else the built-in colours
// written out as 3270BLUE so that the scheme file exists from then on.
void SchemeLoad(Session* s) {
    ProfileDefault(s, "ZCOLORSCHEME", kDefaultScheme);
    std::string name = VarGet(s, "ZCOLORSCHEME");
    if (ColorSchemeRead(s, name) == 0) return;
    // The second read is skipped when the scheme that just failed is the default itself.
    if (name != kDefaultScheme && ColorSchemeRead(s, kDefaultScheme) == 0) {
        // Puts the user's choice back after the default scheme was read in its place.
        VarSet(s, "ZCOLORSCHEME", name);
        return;
    }
    VarSet(s, "ZCOLORSCHEME", kDefaultScheme);
    // The scheme has to be set first: ColorSchemeWrite is given only the session, not the colours
    // to write.
    ColorSchemeSet(s, ColorSchemeBuiltIn());
    ColorSchemeWrite(s);
}

}  // namespace

// The session owns the state; callers borrow the pointer and must not delete it.
TolmarProfile* PanelProfileState(Session* s) {
    if (!s->tolmarProfile) {
        s->tolmarProfile = std::make_shared<TolmarProfile>();
        // The session palette is the scheme's copy from the start.
        for (int i = 0; i < 16; ++i)
            SessionSetPaletteColor(s, i, s->tolmarProfile->scheme.palette[static_cast<size_t>(i)]);
    }
    return s->tolmarProfile.get();
}

// With four entries a b c d, adding c finds at = 2, shifts a and b down by one and gives c a b d.
// Adding e finds no match, so at stays 3, d is dropped and the list becomes e a b c.
void HistoryAdd(std::string* list, int entries, std::string_view text) {
    // Turning away a count of zero or less also keeps the index below from starting at -1.
    if (entries <= 0 || text.empty() || text.size() > kHistoryTextMax) return;
    int at = entries - 1;  // not found: the oldest buffer takes the text
    for (int i = 0; i < entries; ++i) {
        if (list[i] == text) {
            at = i;
            break;
        }
    }
    std::string entry = std::move(list[at]);
    for (int i = at; i > 0; --i) list[i] = std::move(list[i - 1]);
    entry.assign(text);
    list[0] = std::move(entry);
}

void PathHistoryAdd(Session* s, std::string_view path) {
    HistoryAdd(PanelProfileState(s)->pathHistory.data(), kPathHistoryEntries, path);
}

void TypeHistoryAdd(Session* s, std::string_view mask) {
    HistoryAdd(PanelProfileState(s)->typeHistory.data(), kPathHistoryEntries, mask);
}

// The reference points into the live list, so a later PathHistoryAdd can change the text behind
// it; copy it to keep it.
const std::string& PathHistoryGet(Session* s, int i) {
    if (i < 0 || i >= kPathHistoryEntries) return kEmpty;
    return PanelProfileState(s)->pathHistory[static_cast<size_t>(i)];
}

const std::string& TypeHistoryGet(Session* s, int i) {
    if (i < 0 || i >= kPathHistoryEntries) return kEmpty;
    return PanelProfileState(s)->typeHistory[static_cast<size_t>(i)];
}

std::string PanelProfileHistoryLines(Session* s) {
    std::string out;
    TolmarProfile* p = PanelProfileState(s);
    HistoryLines(p->pathHistory, "ZHISTORY.FILEPATH.", &out);
    HistoryLines(p->typeHistory, "ZHISTORY.FILETYPE.", &out);
    return out;
}

int PanelProfileLoad(Session* s) {
    TolmarProfile* p = PanelProfileState(s);
    ProfileSetExtraLines(s, PanelProfileHistoryLines);

    // The profile: the user's own, else the one all users share.
    std::string userSystem = PanelUserFolderPath(s, "System");
    std::string allUsers = s->rwRoot + "/System/AllUsers";
    // The shared profile is read only when reading the user's own fails; the two are not merged.
    if (ProfileFileRead(s, userSystem + "/" + kProfileName, HistoryLine) != 0)
        ProfileFileRead(s, allUsers + "/" + kProfileName, HistoryLine);

    // These follow the read, so that they fill in only what the profile left unset.
    ProfileDefaults(s, {{"ZCOPY.OVERWRITE", "PROMPT"},
                        {"ZENTER.STYLE", "3270"},
                        {"ZENTER.KEY.3270", "Ctrl+Enter"},
                        {"ZENTER.KEY.CR", "Enter"},
                        {"ZSCROLLBAR.H", "TRUE"},
                        {"ZSCROLLBAR.V", "TRUE"},
                        {"ZMENUSTYLE", "Legacy"},
                        {"ZBACKSPACE", "DESTRUCTIVE"},
                        {"ZBACKUP", "FILEPROF"},
                        {"ZXLATESUBCHAR", "?"}});
    // Menu styles of earlier versions.
    std::string style = VarGet(s, "ZMENUSTYLE");
    // PrimaryMenuShow knows only the new names and would answer an old one with a message and the
    // Legacy style. Both tests look at the value read above, so a name converted here is not
    // converted twice.
    if (style == "GUI" || style == "MenuBar") VarSet(s, "ZMENUSTYLE", "ModernH");
    if (style == "Modern") VarSet(s, "ZMENUSTYLE", "ModernV");
    // Key handling reads these copies, not the variables; setting a variable later does not by
    // itself change them.
    p->enterStyle = Cut(VarGet(s, "ZENTER.STYLE"), kEnterSettingMax);
    p->enterKey3270 = Cut(VarGet(s, "ZENTER.KEY.3270"), kEnterSettingMax);
    p->enterKeyCr = Cut(VarGet(s, "ZENTER.KEY.CR"), kEnterSettingMax);
    p->scrollBarH = VarGet(s, "ZSCROLLBAR.H") == "TRUE";
    p->scrollBarV = VarGet(s, "ZSCROLLBAR.V") == "TRUE";
    // An empty value gives '\0', since std::string defines operator[] at its own size.
    p->xlateSubChar = VarGet(s, "ZXLATESUBCHAR")[0];

    ProfileSearchPathsSet(s, userSystem, allUsers, PanelUserFolderPath(s, "Temp"));
    ProfileSearchPath(s, "ZPATH.DYNLIST", userSystem);

    ProfileDefaults(s, {{"ZFONT.DISPLAY", "Courier,10,Normal,DEFAULT"},
                        {"ZFONT.PRINT", "Courier,10,Normal,DEFAULT"},
                        {"ZPRNSTYLE", "DEFAULT"}});

    // The Options files the editions share, then the panel's own.
    OptionsReadAtStart(s, &s->aliasCmds, &s->aliasProfs);
    PanelOptionsRead(s);

    // Taken only after the Options files have been read, unlike the settings copied earlier.
    std::string arrows = VarGet(s, "ZEDIT.ARROWKEYMODE");
    p->arrowKeyMode = arrows.empty() ? '\0' : arrows[0];

    HistoryVarInit(s, "ZMULT.TYPE", "*.*");
    ProfileDefaults(s, {{"ZMULT.PATH.0", "1"}, {"ZMULT.PATH.1", s->installRoot.c_str()}});
    ProfilePersist(s, {"ZMULT.TEXT.1", "ZMULT.TEXT.2", "ZMULT.TEXT.3", "ZMULT.TEXT.4"});
    ProfileDefaults(s, {{"ZFLISTPXBPATH", s->installRoot.c_str()},
                        {"ZFLISTPXBEXT", "*.*"},
                        {"ZFLIST.LASTSORT", "NAME ASCENDING"},
                        {"ZRECENT.SORTBYNAME", "FALSE"}});
    ProfilePersist(s, {"ZCONVERT.CHARSET.OLD", "ZCONVERT.CHARSET.NEW", "ZCONVERT.FILE.OLD",
                       "ZCONVERT.FILE.NEW", "ZCONVERT.LRECL", "ZCONVERT.LRECL.OLD",
                       "ZCONVERT.LRECL.NEW", "ZCONVERT.TERMINATOR.OLD", "ZCONVERT.TERMINATOR.NEW"});

    SchemeLoad(s);

    ProfileDefaults(s, {{"ZPFSHOW", "FALSE"},
                        {"ZPFSHOW.STYLE", "Numbers"},
                        {"ZPFSHOW.BASE", "TRUE"},
                        {"ZPFSHOW.SHIFT", "FALSE"},
                        {"ZPFSHOW.CTRL", "FALSE"},
                        {"ZPFSHOW.ALT", "FALSE"}});
    ProfileCompareDefaults(s);

    // Set last, so that code which sees the flag finds every step above done.
    s->profileLoaded = true;
    return 0;
}
