/*
 * Takes one "name=value" text to the option variable behind it, then on to the options file and
 * the screen. EdOptApply finds the row through RowNamed, which searches the table EdOptRows picks
 * for the edition, and hands it to Store before the options are written. Store also keeps the
 * flags in OptionsState and the session's undoOn in step with the variables they mirror. The
 * Tolmar table borrows rows from the Lumira table by position, so a change to one has to be
 * checked against the other.
 */
#include "core/dialogs/edopt.h"

#include <string>

#include "core/edit/rows.h"
#include "core/session/frontend.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/options.h"
#include "core/session/optkeys.h"
#include "core/session/optstate.h"
#include "core/session/session.h"
#include "core/session/var.h"

namespace {

// The type text is the word "choice" followed by the accepted words, and both scroll rows share it
// so that their lists can't drift apart.
constexpr const char* kScrollLumira = "choice,PAGE,HALF,CURSOR,DATA,MAX";
constexpr const char* kCursorWidth = "choice,Thin,Narrow,Medium,Wide";

// The order is more than the display order: kTolmarRows picks rows out of this table by index. A
// row inserted or removed here shifts each later index, and the Tolmar sheet would then show other
// options without any compile error, unless an index ran past the end.
constexpr EdOptRow kLumiraRows[] = {
    {"NewEdits", "ZEDIT.NEWEDITS",
     "choice,KeepInCurrentSession,NewSessionFullOverlay,NewSessionCascade,NewSessionSideBySide,"
     "NewSessionOverUnder"},
    {"NoMatchOnFileProf", "ZEDIT.NOMATCHONFILEPROF", "string"},
    {"PopupCommands", "ZEDIT.POPUP", "string"},
    {"ScrollModeVertical", "ZEDIT.SCROLL.V.MODE", kScrollLumira},
    {"ScrollModeHorizontal", "ZEDIT.SCROLL.H.MODE", kScrollLumira},
    {"CursorWidthInsert", "ZEDIT.CURSORWIDTH.INSERT", kCursorWidth},
    {"CursorWidthOvertype", "ZEDIT.CURSORWIDTH.OVERTYPE", kCursorWidth},
    {"ArrowKeyMode", "ZEDIT.ARROWKEYMODE", "choice,VEK,Windows"},
    {"BackspaceKeyMode", "ZEDIT.BACKSPACEKEYMODE", "choice,Destructive,Intelligent"},
    {"ScrollSpeedExtendedSelect", "ZEDIT.SCROLL.SPEED", "number,1,9"},
    {"LineCmdFieldWidthEdit", "ZEDIT.LCMDCOLS.EDIT", "number,0,9"},
    {"LineCmdFieldWidthBrowse", "ZEDIT.LCMDCOLS.BROWSE", "number,0,9"},
    {"DefaultColShiftAmount", "ZEDIT.COLSHIFTAMOUNT", "number,1,9"},
    {"LinePosAfterFind", "ZEDIT.LINEPOSAFTERFIND", "number,1,2"},
    {"LineLeading", "ZEDIT.LINELEADING", "number,0,5"},
    {"ColorCursorLcmd", "ZEDIT.COLORCURSORLCMD", "bool"},
    {"ColorCursorLine", "ZEDIT.COLORCURSORLINE", "bool"},
    {"CopyCutOnlyVisible", "ZEDIT.COPYCUTONLYVISIBLE", "bool"},
    {"ShowLineNumbers", "ZEDIT.SHOWLINENUM", "bool"},
    {"ShowToolbar", "ZEDIT.TOOLBAR", "bool"},
    {"ShowTaskBar", "ZEDIT.TASKBAR", "bool"},
    {"StickyLabels", "ZEDIT.STICKY.LABELS", "bool"},
    {"StickyTopEdit", "ZEDIT.STICKY.TOPEDIT", "bool"},
    {"ScrollBarShowHorizontal", "ZEDIT.SCROLL.H.BAR", "bool"},
    {"ScrollBarShowVertical", "ZEDIT.SCROLL.V.BAR", "bool"},
    {"ScrollHWhenCursorAtEdge", "ZEDIT.SCROLL.H.WHENCURSATEDGE", "bool"},
    {"ScrollVWhenCursorAtEdge", "ZEDIT.SCROLL.V.WHENCURSATEDGE", "bool"},
    {"ScrollVWhenEnterAtBottom", "ZEDIT.SCROLL.V.WHENENTERATBOT", "bool"},
    {"LegacyDataShiftInChange", "ZEDIT.DATASHIFTINCHANGE", "bool"},
    {"LegacyPadBlanksInFind", "ZEDIT.PADBLANKSINFIND", "bool"},
    {"LocateLiteral", "ZEDIT.LOCATELITERAL", "bool"},
    {"PromptForSaveOnExit", "ZEDIT.PROMPTONEXIT", "bool"},
    {"PromptOnCancel", "ZEDIT.PROMPTONCANCEL", "bool"},
    {"DblClickToMacro", "ZEDIT.DBLCLICKMACRO", "bool"},
    {"UndoEnable", "ZEDIT.UNDO", "bool"},
    {"FindGlobal", "ZEDIT.FIND.GLOBAL", "bool"},
    {"FindVerbose", "ZEDIT.FIND.VERBOSE", "bool"},
    {"CheckFullStop", "ZEDIT.CHECKFULLSTOP", "bool"},
    {"EditWriteLock", "ZEDIT.WRITELOCK", "bool"},
    {"EditVirtualLoad", "ZEDIT.VIRTUALLOAD", "bool"},
};

// Tolmar offers CSR where Lumira offers CURSOR, so the two scroll rows are written out again in
// kTolmarRows instead of being borrowed.
constexpr const char* kScrollTolmar = "choice,CSR,HALF,PAGE,MAX,DATA";

// The Tolmar edition's PopupCommands row stands for ZEDIT.POPUP.1..12 (kept raw in
// ZEDIT.POPUP.RAW).
constexpr EdOptRow kTolmarRows[] = {
    kLumiraRows[0],
    kLumiraRows[1],
    {"PopupCommands", "ZEDIT.POPUP.RAW", "string"},
    {"ScrollModeVertical", "ZEDIT.SCROLL.V.MODE", kScrollTolmar},
    {"ScrollModeHorizontal", "ZEDIT.SCROLL.H.MODE", kScrollTolmar},
    kLumiraRows[7],   // ArrowKeyMode
    kLumiraRows[10],  // LineCmdFieldWidthEdit
    kLumiraRows[11],  // LineCmdFieldWidthBrowse
    kLumiraRows[12],  // DefaultColShiftAmount
    kLumiraRows[13],  // LinePosAfterFind
    kLumiraRows[25],  // ScrollHWhenCursorAtEdge
    kLumiraRows[26],  // ScrollVWhenCursorAtEdge
    kLumiraRows[27],  // ScrollVWhenEnterAtBottom
    kLumiraRows[15],  // ColorCursorLcmd
    kLumiraRows[16],  // ColorCursorLine
    kLumiraRows[17],  // CopyCutOnlyVisible
    kLumiraRows[18],  // ShowLineNumbers
    kLumiraRows[21],  // StickyLabels
    kLumiraRows[22],  // StickyTopEdit
    kLumiraRows[28],  // LegacyDataShiftInChange
    kLumiraRows[29],  // LegacyPadBlanksInFind
    kLumiraRows[30],  // LocateLiteral
    kLumiraRows[31],  // PromptForSaveOnExit
    kLumiraRows[32],  // PromptOnCancel
    {"DblClickMacro", "ZEDIT.DBLCLICKMACRO", "bool"},
    kLumiraRows[34],  // UndoEnable
    kLumiraRows[35],  // FindGlobal
    kLumiraRows[36],  // FindVerbose
    kLumiraRows[37],  // CheckFullStop
    kLumiraRows[38],  // EditWriteLock
    kLumiraRows[39],  // EditVirtualLoad
};

// The match is exact, including case, and covers the current edition's rows alone: "ShowToolbar"
// is found in Lumira but gives null in Tolmar. The pointer leads into a constant table, so it
// stays valid and is not freed.
const EdOptRow* RowNamed(Session* s, std::string_view name) {
    for (const EdOptRow& r : EdOptRows(s))
        if (name == r.name) return &r;
    return nullptr;
}

// Stores the value of a row found; the write lock and the popup commands have their own rules.
void Store(Session* s, const EdOptRow& row, std::string_view value, bool tolmar) {
    const std::string_view name = row.name;
    OptionsState& st = OptionsStateGet(s);
    if (name == "PopupCommands") {
        if (tolmar) {
            // The split into separate popup variables is left to PanelEdOptPopupSet, so
            // row.variable is not set here.
            PanelEdOptPopupSet(s, value);
            ShowMsgText(s, "DLGEDITOR5",
                        "Modified edit popup commands do not take effect until VEK terminates.");
        } else {
            VarSet(s, row.variable, value);
            ShowMsgText(s, "DLGEDITOR20",
                        "Modified edit popup commands will not take effect until VEK terminates.");
        }
    } else if (name == "NoMatchOnFileProf") {
        VarSet(s, row.variable, AsciiUpper(value));
    } else if (name == "EditWriteLock") {
        // An unchanged lock is left alone on purpose of the pair below: storing "TRUE" over "TRUE"
        // must not switch a virtual load back on that was turned off separately.
        if (value != VarGet(s, "ZEDIT.WRITELOCK")) {
            // Both variables get one of two exact words, so a value such as "yes" is stored as
            // FALSE in each. Going from FALSE to "TRUE" sets the lock and the virtual load to TRUE
            // together.
            const char* both = value == "TRUE" ? "TRUE" : "FALSE";
            VarSet(s, "ZEDIT.WRITELOCK", both);
            VarSet(s, "ZEDIT.VIRTUALLOAD", both);
        }
    } else if (name == "EditVirtualLoad") {
        // The lock is read as it stands now: with the lock FALSE, "EditVirtualLoad=TRUE" stores
        // FALSE, and with the lock TRUE the value is stored as given.
        VarSet(s, row.variable, VarGet(s, "ZEDIT.WRITELOCK") == "TRUE" ? value : "FALSE");
    } else {
        VarSet(s, row.variable, value);
        // The variable is stored as given, but a flag is set by the exact word "TRUE" and cleared
        // by anything else, "true" included.
        if (name == "ColorCursorLcmd") st.colorCursorLcmd = value == "TRUE";
        if (name == "ColorCursorLine") st.colorCursorLine = value == "TRUE";
        // In the Tolmar edition these two rows change the variable alone and leave the session's
        // flag as it was.
        if (!tolmar && name == "ShowLineNumbers") st.showLineNum = value == "TRUE";
        if (!tolmar && name == "UndoEnable") s->undoOn = value == "TRUE";
    }
}

}  // namespace

std::span<const EdOptRow> EdOptRows(Session* s) {
    // The span points at a table with static storage, so a caller may keep it, but its length and
    // order differ by edition.
    if (OptionsIsTolmar(s)) return kTolmarRows;
    return kLumiraRows;
}

int EdOptApply(Session* s, std::string_view row) {
    const bool tolmar = OptionsIsTolmar(s);
    int rc = -1;
    // The first "=" splits the text, so a value may hold more of them: "PopupCommands=a=b" gives
    // the name "PopupCommands" and the value "a=b". A text without one skips the lookup.
    const size_t eq = row.find('=');
    const EdOptRow* r = eq == std::string_view::npos ? nullptr : RowNamed(s, row.substr(0, eq));
    if (r) {
        Store(s, *r, row.substr(eq + 1), tolmar);
        // This has to follow Store, which changes the variables. The 0 returned says that the row
        // was found and handed to Store.
        OptionsEditorWrite(s);
        rc = 0;
    }
    if (!tolmar) FrontendEditFrameLayout(s);
    // There may be no current task, and then there is no frame to rebuild.
    if (s->currentTask) FrameRebuild(s->currentTask);
    return rc;
}
