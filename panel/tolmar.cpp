#include "panel/tolmar.h"

#include <algorithm>

#include "core/session/command.h"
#include "core/session/session.h"
#include "panel/fixedrows.h"
#include "panel/painter.h"
#include "panel/panel.h"
#include "platform/os/os.h"
#include "platform/ui/headless/headless.h"
#include "platform/ui/term/term.h"
#include "platform/ui/ui.h"

namespace {

// The window's limits in cells.
constexpr int kMinRows = 16, kMaxRows = 200, kMinCols = 42, kMaxCols = 255;

// A new Panel for the window's size, the cursor in the command field.
void PanelForSize(Session* s, int rows, int cols) {
    Panel* p = PanelNew(s, std::clamp(rows, kMinRows, kMaxRows), std::clamp(cols, kMinCols, kMaxCols));
    PanelObject* field = PanelFindObject(p, "PCMDINFIELD");
    PanelSetCursor(p, p->commandRow, field ? field->column : 1);
    PanelCaretCreate(p);
}

int MainProc(UiWindow window, const UiMsg& msg, void* data) {
    Session* s = static_cast<Session*>(data);
    switch (msg.code) {
        case UI_PAINT: PanelPaint(s); break;
        case UI_RESIZE: PanelForSize(s, msg.y, msg.x); break;
        case UI_COMMAND:
            if (msg.id == 0) PrimaryCommandRun(s, msg.text);
            break;
        case UI_CLOSE:
            UiWindowDestroy(window);
            UiQuit(0);
            break;
    }
    return 0;
}

const UiBackend* ChooseBackend() {
    std::string name = OsGetEnv("VEK_UI");
    const UiBackend* backend =
        name.empty() ? (TermAvailable() ? TermBackend() : HeadlessBackend()) : UiBackendFind(name);
    if (!backend) backend = HeadlessBackend();
    if (backend == TermBackend() && TermStart() != 0) backend = HeadlessBackend();
    return backend;
}

}  // namespace

int TolmarMain(int, char**) {
    UiBackendRegister(HeadlessBackend());
    UiBackendRegister(TermBackend());
    UiBackendSet(ChooseBackend());
    Session* s = SessionCreate();
    s->edition = "Tolmar";
    s->programPath = OsProgramPath();
    s->userName = OsUserName();
    s->mainWindow = UiWindowCreate("VEKMain", MainProc, s);
    UiSetTitle("VEK");
    PanelDisplayOptionsDefaults(s);
    int rows = 24, cols = 80;
    UiGridSize(&rows, &cols);
    PanelForSize(s, rows, cols);
    int rc = UiRunLoop();
    if (UiBackendGet() == HeadlessBackend()) HeadlessPrintReport();
    UiShutdown();
    SessionDestroy(s);
    return rc;
}
