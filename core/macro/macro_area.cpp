/*
 * Makes the session's area on first use, keeps the running macros in an array with the newest at
 * index 0, and closes the files macros left open, either all of them or just those of the current
 * run.
 */
#include "core/macro/macro_area.h"

#include <memory>

#include "core/session/msg.h"
#include "core/session/session.h"

MacroArea::~MacroArea() {
    MacroFileSlotsClose(this);
}

MacroArea* MacroAreaGet(Session* s) {
    if (!s->macroArea) {
        s->macroArea = std::make_shared<MacroArea>();
        s->macroArea->session = s;
    }
    return s->macroArea.get();
}

void MacroStackPush(MacroArea* area, CompBlk* b) {
    int keep = area->stackCount < kMacroStackMax ? area->stackCount : kMacroStackMax - 1;
    // Moves from the top down so that no entry is overwritten before it is copied. With 32 held,
    // keep is 31: entries 0 to 30 move up and the oldest is lost.
    for (int i = keep; i > 0; --i) area->stack[i] = area->stack[i - 1];
    area->stack[0] = b;
    area->stackCount = keep + 1;
}

void MacroStackPop(MacroArea* area) {
    if (area->stackCount == 0) return;
    for (int i = 1; i < area->stackCount; ++i) area->stack[i - 1] = area->stack[i];
    area->stack[--area->stackCount] = nullptr;
}

void MacroFileSlotsClose(MacroArea* area) {
    for (std::FILE*& f : area->fileSlots) {
        if (f) std::fclose(f);
        f = nullptr;
    }
}

void MacroRunFilesClose(MacroArea* area) {
    for (size_t i = 0; i < area->fileSlots.size(); ++i) {
        std::FILE*& f = area->fileSlots[i];
        // Relies on runId still being the ending run's; files an outer run opened stay open.
        if (!f || area->slotRun[i] != area->runId) continue;
        const int rc = std::fclose(f);
        f = nullptr;
        if (rc != 0 && area->session)
            ShowMsg(area->session, "XMAC-FILE10",
                    "A file the macro left open (handle %d) could not be written out whole:\n\n%s",
                    static_cast<int>(i + 1), area->slotPath[i].c_str());
    }
}
