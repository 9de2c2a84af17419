// The session's macro area: the compile blocks of the runs under way, the files macros opened
// and the stack of running macros. Made on the first macro run; lives as long as the session.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/session/dlist.h"

struct Session;
struct CompBlk;

constexpr int kMacroFileSlots = 32;
constexpr int kMacroStackMax = 32;
constexpr int kPswPoolSize = 64;

struct MacroFunction;
struct StmtNode;

// A program status word: one statement list under way (see core/macro/interp.h).
struct Psw : SLink {
    MacroFunction* function = nullptr;
    StmtNode* nextStmt = nullptr;    // next statement of the list; null when the list is done
    StmtNode* resumeStmt = nullptr;  // what the list below runs next when this one is done
    int32_t inUse = 0;
};

struct MacroArea {
    std::vector<CompBlk*> running;  // compile blocks of the runs under way, in start order
    Session* session = nullptr;
    std::array<std::FILE*, kMacroFileSlots> fileSlots{};  // handle n is slot n - 1
    std::array<int32_t, kMacroFileSlots> slotRun{};       // the run that opened the slot's file
    std::array<std::string, kMacroFileSlots> slotPath{};  // the path it was opened with
    int32_t runId = 0;      // the run under way: a nested run's end closes only its own files
    int32_t runSerial = 0;  // the last run id handed out
    std::array<CompBlk*, kMacroStackMax> stack{};  // most recent first
    int stackCount = 0;
    std::array<Psw, kPswPoolSize> psws{};  // shared by every block of the session
    std::string queuedMacro;               // run when the current macro ends (Tolmar)
    // Gives the keyboard focus back after an extension entry point ran (it may have taken it);
    // the window fills it, headless there is no focus to give.
    void (*focusRestore)(Session* s) = nullptr;
    ~MacroArea();
};

// The session's area, made on first use.
MacroArea* MacroAreaGet(Session* s);
// Pushes a block on the stack of running macros (a push while 32 are held drops the oldest).
void MacroStackPush(MacroArea* area, CompBlk* b);
// Removes the most recent entry.
void MacroStackPop(MacroArea* area);
// Closes every file a macro left open and empties its slot.
void MacroFileSlotsClose(MacroArea* area);
// Closes the files the run under way opened and empties their slots. A file whose buffered
// records cannot be written out or that fails to close (a full disk) is reported (XMAC-FILE10):
// the macro was told "OK" when it wrote them.
void MacroRunFilesClose(MacroArea* area);
