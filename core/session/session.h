// The session: everything that belongs to one running program instance, behind one pointer.
// Each area keeps its own state here; the functions of that area's module are its accessors.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/session/callpoints.h"
#include "core/session/dialogs.h"
#include "core/session/dlist.h"
#include "core/session/editstate.h"
#include "core/session/flistcalls.h"
#include "core/session/frame.h"
#include "core/session/helpstate.h"
#include "core/session/msg.h"
#include "core/session/proccalls.h"
#include "core/session/views.h"
#include "core/session/winpos.h"

struct VarStore;
struct Task;
struct TolmarProfile;
struct LumiraProfile;
struct OptionsState;
#include "core/session/history.h"

struct VarStore;
struct Task;
struct PanelState;
struct MacroArea;
struct PropSheet;
struct FileProfile;
struct ColorizationDef;

struct Session {
    // Folders of the installation.
    std::string installFolder;  // the install folder (data files)
    std::string rwRoot;         // read/write root: System/, Temp/ below it
    std::string userName;       // account name; names the user's folders
    std::string programPath;    // full path of the running program
    std::string edition;        // "Tolmar" or "Lumira"

    // Variables.
    VarStore* vars = nullptr;

    // Display frames, top last.
    std::vector<DisplayFrame> frames;

    // Commands.
    std::string currentCommand;  // the command text last taken from the queue
    DList commandQueue;          // CommandQueueEntry, front first
    int commandDepth = 0;        // command lines running inside handlers
    SList aliasCmds;             // AliasEntry: command aliases, applied by the runner
    SList aliasProfs;            // AliasEntry: profile aliases, applied when a profile is chosen
    CallPoints hooks = CallPointDefaults();  // dispatchers, macro runner, line-command entry
    FileListCalls flistCalls = FileListCallsDefaults();  // what general commands ask of file lists
    ProcessCalls processCalls = ProcessCallsDefaults();  // starters of other programs

    // Session record: histories, names and measures (filled by SessionInit and the front end).
    std::string installRoot = "/";  // the default path of file lists
    std::string pathSep = "/";
    // The macro language's area (core/macro/macro_area.h), made on the first macro run.
    std::shared_ptr<MacroArea> macroArea;
    int taskBarHeight = 0;

    // Tasks.
    Task* currentTask = nullptr;

    // The user profile VEKRQ.prf (core/session/userprofile.h): the edition's lines after the
    // variables (ProfileSetExtraLines).
    std::string (*profileExtraLines)(Session* s) = nullptr;

    // File profiles.
    bool profilePrnAliasShown = false;  // PRN was aliased to TXT once in this run, with its message
    // The profile the File Profile Options sheet edits (core/dialogs/fileprofile.h), or null;
    // and whether a numbering row changed since it was last written.
    std::shared_ptr<FileProfile> profileEditing;
    bool profileNumberingChanged = false;
    // Edit engine: edit-window geometry, colour table, task-bar layout, once-per-run warnings.
    EditSessionState edit;

    // Front end.
    int mainWindow = 0;     // UiWindow of the main window
    WindowPlace mainPlace;  // its client area and maximized flag, as the front end reports them

    // The Tolmar edition's profile state: path and type histories, option copies, colour scheme
    // (panel/profile.h; made on first use).
    std::shared_ptr<TolmarProfile> tolmarProfile;
    // The Lumira edition's copies of its options (windowed/profile.h; made on first use).
    std::shared_ptr<LumiraProfile> lumiraProfile;

    // Messages, file lists, tasks, encryption keys and the title (msg.h, views.h).
    MsgState msg;
    SessionViews views;

    // Dialog call points (core/session/dialogs.h).
    DialogState dialogs;
    HelpState help;  // the HELP command, the contents' search
    // The current property sheet (core/session/propsheet.h), or null.
    std::shared_ptr<PropSheet> propSheet;

    // Fonts (core/dialogs/font.h): the fixed-pitch faces, sorted, found once per run.
    std::vector<std::string> fontFaces;
    bool fontFacesKnown = false;

    // Colorization (core/edit/color_def.h).
    bool clrWordSetMsgShown = false;  // CLRSPEC50 is shown once per run
    // The definition the colorization dialogs edit (core/dialogs/colorize.h), or null; and the
    // word set (0..7) whose words the word list shows.
    std::shared_ptr<ColorizationDef> clrEditing;
    int clrWordSet = 0;
    // Options files and key maps (core/session/optstate.h), made on first use. A shared_ptr so
    // that this header needs no complete type to destroy it.
    std::shared_ptr<OptionsState> options;
    // RETRIEVE stack and recent files (core/session/history.h).
    HistoryState history;

    // Tolmar edition's panel front end: the current Panel, palette, element colours and cell
    // metrics (panel/panelstate.h; made on first use).
    std::shared_ptr<PanelState> panelState;

    // State flags.
    bool closing = false;
    bool batch = false;
    bool quietLoad = false;
    bool undoOn = false;
    bool insertMode = false;
    bool shortMsgShown = false;
    bool keepOpen = false;
    bool startedWithArgs = false;
    bool profileLoaded = false;
    // RECOVEROPTIONS replaced the user's options: the exit writes no profile, histories or
    // window place over them.
    bool optionsRecovered = false;
};

// The one session of the process: set once at start-up (tests set and clear it).
Session* SessionGet();
void SessionSet(Session* session);

// Makes a session with its lists and texts initialised and stores it as the one session.
Session* SessionCreate();
// Completes a fresh record: the 24 file-history slots read "no file history in this position
// yet", the 32 RETRIEVE entries are empty, the task bar is 20 high.
void SessionInit(Session* session);
// Frees a session and everything it owns; clears the one pointer when it names this session.
void SessionDestroy(Session* session);

// "<rwRoot>/<sub>/<user>" and "<rwRoot>/<sub>/AllUsers"; sub is "System" or "Temp".
std::string UserFolderPath(const Session* session, const char* sub);
std::string AllUsersFolderPath(const Session* session, const char* sub);

// Accessors: the address of a list head or text, or the value; setters copy the value in.
inline Task* SessionGetCurrentTask(Session* s) {
    return s->currentTask;
}
inline const DisplayFrame* SessionGetTopFrame(Session* s) {
    return DisplayFrameTop(s);
}
inline SList* SessionGetAliasCmds(Session* s) {
    return &s->aliasCmds;
}
inline SList* SessionGetAliasProfs(Session* s) {
    return &s->aliasProfs;
}
inline const std::string& SessionGetCurrentCommand(Session* s) {
    return s->currentCommand;
}
// Slot i of 0..23 and entry i of 1..32; null outside.

inline const std::string& SessionGetInstallFolder(Session* s) {
    return s->installFolder;
}
inline const std::string& SessionGetRwRoot(Session* s) {
    return s->rwRoot;
}
inline const std::string& SessionGetInstallRoot(Session* s) {
    return s->installRoot;
}
inline const std::string& SessionGetProgramPath(Session* s) {
    return s->programPath;
}
inline const std::string& SessionGetUserName(Session* s) {
    return s->userName;
}
inline const std::string& SessionGetPathSep(Session* s) {
    return s->pathSep;
}
inline void SessionSetInstallFolder(Session* s, std::string_view v) {
    s->installFolder = v;
}
inline void SessionSetRwRoot(Session* s, std::string_view v) {
    s->rwRoot = v;
}
inline void SessionSetInstallRoot(Session* s, std::string_view v) {
    s->installRoot = v;
}
inline void SessionSetProgramPath(Session* s, std::string_view v) {
    s->programPath = v;
}
inline void SessionSetUserName(Session* s, std::string_view v) {
    s->userName = v;
}
inline void SessionSetPathSep(Session* s, std::string_view v) {
    s->pathSep = v;
}

inline MacroArea* SessionGetMacroArea(Session* s) {
    return s->macroArea.get();
}
inline int SessionGetMainWindow(Session* s) {
    return s->mainWindow;
}
inline void SessionSetMainWindow(Session* s, int w) {
    s->mainWindow = w;
}
inline int SessionGetTaskBarHeight(Session* s) {
    return s->taskBarHeight;
}
inline void SessionSetTaskBarHeight(Session* s, int h) {
    s->taskBarHeight = h;
}

inline bool SessionGetBatch(Session* s) {
    return s->batch;
}
inline bool SessionGetQuietLoad(Session* s) {
    return s->quietLoad;
}
inline bool SessionGetUndoOn(Session* s) {
    return s->undoOn;
}
inline bool SessionGetInsertMode(Session* s) {
    return s->insertMode;
}
inline bool SessionGetShortMsgShown(Session* s) {
    return s->shortMsgShown;
}
inline bool SessionGetKeepOpen(Session* s) {
    return s->keepOpen;
}
inline bool SessionGetStartedWithArgs(Session* s) {
    return s->startedWithArgs;
}
inline bool SessionGetProfileLoaded(Session* s) {
    return s->profileLoaded;
}
inline void SessionSetBatch(Session* s, bool on) {
    s->batch = on;
}
inline void SessionSetQuietLoad(Session* s, bool on) {
    s->quietLoad = on;
}
inline void SessionSetUndoOn(Session* s, bool on) {
    s->undoOn = on;
}
inline void SessionSetInsertMode(Session* s, bool on) {
    s->insertMode = on;
}
inline void SessionSetShortMsgShown(Session* s, bool on) {
    s->shortMsgShown = on;
}
inline void SessionSetKeepOpen(Session* s, bool on) {
    s->keepOpen = on;
}
inline void SessionSetStartedWithArgs(Session* s, bool on) {
    s->startedWithArgs = on;
}
inline void SessionSetProfileLoaded(Session* s, bool on) {
    s->profileLoaded = on;
}
inline void SessionSetClosing(Session* s, bool on) {
    s->closing = on;
}
