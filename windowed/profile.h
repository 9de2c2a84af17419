// The Lumira edition's profile: VEKRQ.prf read (the user's, else the AllUsers one) with the
// edition's option defaults, the search paths, the Options files, the palette and the display
// colours, and the settings the session copies from the options; the PF legend's row count.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/session/winpos.h"
#include "platform/ui/pixel.h"

struct Session;
struct EditFrame;

// The session's copies of options, of the main window's placement and of the windows and fonts
// the main window holds (one member of Session, made on first use).
struct LumiraProfile {
    char xlateSubChar = '?';       // first character of ZXLATESUBCHAR
    char arrowKeyMode = '\0';      // first letter of ZEDIT.ARROWKEYMODE
    char backspaceKeyMode = '\0';  // first letter of ZEDIT.BACKSPACEKEYMODE
    std::string enterStyle;        // ZENTER.STYLE
    std::string enterKey3270;      // ZENTER.KEY.3270
    std::string enterKeyCr;        // ZENTER.KEY.CR
    int pfShowRows = 0;            // PF legend rows shown
    WindowPlace mainPlace;         // the main window's placement, kept as "current" at exit

    // The main window's parts (windowed/status.h, windowed/lumira.h).
    int statusWindow = 0;  // UiWindow of the status line
    std::string statusText;
    int statusBarHeight = 0;
    int legendWindow = 0;  // the PF legend and its 48 buttons (F1 .. F48)
    std::array<int, 48> legendButtons{};
    int controlFont = 0, boldFont = 0, dialogFont = 0, editFont = 0;  // UiFont
    int charHeight = 16;                                              // of the edit font
    int dialogCharWidth = 8, dialogLineHeight = 16;
    bool minimized = false, maximized = false;
    bool resizeRefused = false;         // a too-small size was reported during this resize
    int progressWindow = 0;             // windowed/progress.h
    std::vector<UiMenuItem> editPopup;  // the data window's popup menu (windowed/menu.h)
    std::string progressText;
    std::shared_ptr<EditFrame> editFrame;  // the edit frame's windows (windowed/editframe.h)
};

LumiraProfile* LumiraProfileState(Session* s);

// Reads the profile and fills every option default in the edition's order; sets the
// profile-loaded flag. 0, or -1 when neither profile file could be read (defaults set all the
// same).
int ProfileLoad(Session* s);
// The number of PF legend rows (0 unless ZPFSHOW.GLOBAL is "TRUE", else one per row flag that is
// "TRUE"), kept in the session's copy; returned.
int PfShowFlagsUpdate(Session* s);
