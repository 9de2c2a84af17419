// The session: everything that belongs to one running program instance, behind one pointer.
// Each area keeps its own state here; the functions of that area's module are its accessors.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/session/frame.h"
#include "core/session/history.h"

struct VarStore;
struct Task;
struct PanelState;

struct Session {
    // Folders of the installation.
    std::string installFolder;   // the install folder (data files)
    std::string rwRoot;          // read/write root: System/, Temp/ below it
    std::string userName;        // account name; names the user's folders
    std::string programPath;     // full path of the running program
    std::string edition;         // "Tolmar" or "Lumira"

    // Variables.
    VarStore* vars = nullptr;

    // Display frames, top last.
    std::vector<DisplayFrame> frames;

    // Commands.
    std::string currentCommand;  // the command text last taken from the queue

    // Tasks.
    Task* currentTask = nullptr;

    // Front end.
    int mainWindow = 0;          // UiWindow of the main window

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
};

// The one session of the process: set once at start-up (tests set and clear it).
Session* SessionGet();
void SessionSet(Session* session);

// Makes a session with its lists and texts initialised and stores it as the one session.
Session* SessionCreate();
// Frees a session and everything it owns; clears the one pointer when it names this session.
void SessionDestroy(Session* session);

// "<rwRoot>/<sub>/<user>" and "<rwRoot>/<sub>/AllUsers"; sub is "System" or "Temp".
std::string UserFolderPath(const Session* session, const char* sub);
std::string AllUsersFolderPath(const Session* session, const char* sub);
