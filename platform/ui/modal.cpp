/*
 * Runs dialogs as nested message loops and passes message boxes and choosers on to the pixel
 * backend. UiDialogRun builds the window and its controls, then dispatches queued messages until a
 * result for that window appears in the shared DialogState. UiDialogEnd puts it there, normally
 * from a procedure called by that same loop. Results are kept by window, so an outer dialog ended
 * while an inner one runs returns once the inner loop is finished.
 */
#include "platform/ui/modal.h"

#include <map>

#include "platform/ui/draw.h"
#include "platform/ui/window.h"

namespace {

struct DialogState {
    std::map<UiWindow, int> ended;  // dialogs whose loop is to return, with their result
    // A count rather than a flag, since dialogs can nest.
    int running = 0;
};

DialogState& Dialogs() {
    static DialogState state;
    return state;
}

}  // namespace

UiRect UiDialogUnitsToPixels(UiFont font, int x, int y, int w, int h) {
    const UiFontMetrics& m = UiFontGetMetrics(font);
    // Integer division rounds down: with cells of 7 x 16, the units 10, 12, 50, 14 become the
    // pixels 17, 24, 87, 28.
    int cw = m.averageWidth, ch = m.height;
    return {x * cw / 4, y * ch / 8, w * cw / 4, h * ch / 8};
}

int UiDialogRun(UiWindow owner, const UiDialogTemplate& dialog, UiWindowProc proc, void* data) {
    UiFont font = UiFontCreate(dialog.font);
    UiRect r = UiDialogUnitsToPixels(font, dialog.x, dialog.y, dialog.w, dialog.h);
    if (UiWindowTopLevel(owner) && owner) {
        UiRect o = UiWindowRect(owner);
        r.x += o.x;
        r.y += o.y;
    }
    UiWindowSpec request;
    request.className = "#dialog";
    request.kind = UI_KIND_DIALOG;
    request.parent = owner;
    request.text = dialog.title;
    request.rect = r;
    UiWindow dlg = UiWindowMake(request, proc, data);
    for (const UiDialogItem& item : dialog.items) {
        UiWindowSpec c;
        c.className = "#control";
        c.kind = item.kind;
        c.parent = dlg;
        c.id = item.id;
        c.text = item.text;
        c.rect = UiDialogUnitsToPixels(font, item.x, item.y, item.w, item.h);
        c.style = item.style;
        c.visible = true;
        UiWindowMake(c, nullptr, nullptr);
    }
    DialogState& d = Dialogs();
    ++d.running;
    UiWindowShow(dlg, true);
    if (const UiPixelBackend* p = UiPixel(); p && p->dialogShown) p->dialogShown(dlg);
    UiMsg msg;
    while (!d.ended.count(dlg) && UiWindowExists(dlg)) {
        if (UiPeekMessage(&msg)) {
            int handled = UiDispatch(msg);
            // The second look at ended keeps a result the procedure set while it handled the
            // close.
            if (msg.window == dlg && msg.code == UI_CLOSE && handled != 0 && !d.ended.count(dlg))
                d.ended[dlg] = UI_ANSWER_CANCEL;
            continue;
        }
        const UiBackend* b = UiBackendGet();
        // Reached only with an empty queue, so queued messages are dispatched before the loop
        // waits or gives up.
        if (UiQuitting() || !b || !b->waitInput || !b->waitInput()) break;
    }
    --d.running;
    // No result is there when the window was destroyed elsewhere or the loop broke off.
    int result = d.ended.count(dlg) ? d.ended[dlg] : UI_ANSWER_CANCEL;
    // A result left behind would end a later dialog with the same handle at once.
    d.ended.erase(dlg);
    UiWindowDestroy(dlg);
    return result;
}

void UiDialogEnd(UiWindow dialog, int result) {
    Dialogs().ended[dialog] = result;
}

bool UiDialogRunning() {
    return Dialogs().running > 0;
}

int UiMessageBoxFor(UiWindow owner, std::string_view text, std::string_view title, int type,
                    int defaultAnswer) {
    const UiPixelBackend* p = UiPixel();
    if (p && p->messageBoxOwned) return p->messageBoxOwned(owner, text, title, type, defaultAnswer);
    return UiMessageBox(text, title, type, defaultAnswer);
}

bool UiChooseFile(UiWindow owner, const UiFileChoice& request, std::string* path) {
    const UiPixelBackend* p = UiPixel();
    return p && p->chooseFile && p->chooseFile(owner, request, path);
}

bool UiChooseFolder(UiWindow owner, std::string_view title, std::string* path) {
    const UiPixelBackend* p = UiPixel();
    return p && p->chooseFolder && p->chooseFolder(owner, title, path);
}

bool UiChooseColor(UiWindow owner, uint32_t* rgb) {
    const UiPixelBackend* p = UiPixel();
    return p && p->chooseColor && p->chooseColor(owner, rgb);
}
