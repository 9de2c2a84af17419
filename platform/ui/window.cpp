/*
 * Keeps one model entry per window in a map and carries each change on to the pixel backend and
 * the window procedure. Setters that concern the backend change the entry first and then call
 * UiWindowSync, so whoever is told finds the new state. The UiWindowNote functions bring changes
 * the other way and only write the entry. UiWindowMake has to come first for a window, and
 * UiWindowForget erases its entry last, because a sync goes out only for a window in the map.
 */
#include "platform/ui/window.h"

#include <map>

namespace {

std::map<UiWindow, UiWindowInfo>& Model() {
    // Adding or erasing other windows leaves pointers into a std::map valid, so one from
    // UiWindowInfoEdit holds until its own entry is erased.
    static std::map<UiWindow, UiWindowInfo> model;
    return model;
}

void Send(UiWindow window, int code, int id) {
    UiMsg m;
    m.window = window;
    m.code = code;
    m.id = id;
    UiSend(m);
}

}  // namespace

const UiPixelBackend* UiPixel() {
    const UiBackend* b = UiBackendGet();
    return b ? b->pixel : nullptr;
}

void UiWindowSync(UiWindow window, int what) {
    const UiPixelBackend* p = UiPixel();
    if (p && p->sync && Model().count(window)) p->sync(window, what);
}

UiWindow UiWindowMake(const UiWindowSpec& request, UiWindowProc proc, void* data) {
    // Made without a procedure, so that UI_CREATE comes once the model is filled.
    UiWindow w = UiWindowCreate(request.className, nullptr, nullptr);
    UiWindowInfo& info = Model()[w];
    // Clears whatever an earlier window with the same handle may have left.
    info = UiWindowInfo{};
    info.className = request.className ? request.className : "";
    info.kind = request.kind;
    info.style = request.style;
    info.parent = request.parent;
    info.id = request.id;
    info.text = request.text;
    info.rect = request.rect;
    info.visible = request.visible;
    // The backend hears of the window first, then the procedure is set, and only then does
    // UI_CREATE go out, so a procedure that moves the window or makes children in reply finds it
    // complete.
    UiWindowSync(w, UI_SYNC_CREATE);
    UiWindowSetProc(w, proc, data);
    Send(w, UI_CREATE, 0);
    return w;
}

const UiWindowInfo* UiWindowInfoGet(UiWindow window) {
    auto it = Model().find(window);
    return it == Model().end() ? nullptr : &it->second;
}

UiWindowInfo* UiWindowInfoEdit(UiWindow window) {
    auto it = Model().find(window);
    return it == Model().end() ? nullptr : &it->second;
}

void UiWindowForget(UiWindow window) {
    if (!Model().count(window)) return;
    // The child list is a copy, because destroying a child erases its entry from the map. Owned
    // dialogs are left alone, and so is a child already gone by its turn, since UiWindowTopLevel
    // is true for an unknown window.
    for (UiWindow child : UiWindowChildren(window))
        if (!UiWindowTopLevel(child)) UiWindowDestroy(child);
    UiWindowSync(window, UI_SYNC_DESTROY);
    Model().erase(window);
}

void UiWindowForgetAll() {
    Model().clear();
}

bool UiWindowTopLevel(UiWindow window) {
    const UiWindowInfo* info = UiWindowInfoGet(window);
    // An unknown window counts as top level, so the walk in UiWindowOrigin ends there and needs no
    // null check.
    return !info || info->parent == 0 || info->kind == UI_KIND_DIALOG;
}

UiWindow UiWindowParent(UiWindow window) {
    const UiWindowInfo* info = UiWindowInfoGet(window);
    return info ? info->parent : 0;
}

int UiWindowId(UiWindow window) {
    const UiWindowInfo* info = UiWindowInfoGet(window);
    return info ? info->id : 0;
}

UiWindow UiChildById(UiWindow parent, int id) {
    // The map is walked in handle order, so of two children with the same id the lower handle
    // wins. A dialog is passed over, as its parent is only its owner.
    for (const auto& [w, info] : Model())
        if (info.parent == parent && info.id == id && info.kind != UI_KIND_DIALOG) return w;
    return 0;
}

std::vector<UiWindow> UiWindowChildren(UiWindow window) {
    std::vector<UiWindow> out;
    for (const auto& [w, info] : Model())
        if (info.parent == window) out.push_back(w);
    return out;
}

void UiWindowMove(UiWindow window, const UiRect& rect) {
    UiWindowInfo* info = UiWindowInfoEdit(window);
    if (!info || info->rect == rect) return;
    // Compared before the old rectangle is overwritten. From 0,0 100x50 to 10,0 100x50 is a move
    // only and sends no UI_RESIZE; to 0,0 120x50 sends one with x 120 and y 50.
    bool sized = info->rect.w != rect.w || info->rect.h != rect.h;
    info->rect = rect;
    UiWindowSync(window, UI_SYNC_RECT);
    if (sized) {
        UiMsg m;
        m.window = window;
        m.code = UI_RESIZE;
        m.x = rect.w;
        m.y = rect.h;
        UiSend(m);
    }
}

UiRect UiWindowRect(UiWindow window) {
    const UiWindowInfo* info = UiWindowInfoGet(window);
    return info ? info->rect : UiRect{};
}

void UiClientSize(UiWindow window, int* width, int* height) {
    UiRect r = UiWindowRect(window);
    *width = r.w;
    *height = r.h;
}

void UiWindowOrigin(UiWindow window, int* x, int* y) {
    *x = 0;
    *y = 0;
    // Adds up offsets below the top-level window, whose own position is left out: a control at 5,6
    // in a panel at 10,20 gives 15,26.
    while (!UiWindowTopLevel(window)) {
        const UiWindowInfo* info = UiWindowInfoGet(window);
        *x += info->rect.x;
        *y += info->rect.y;
        window = info->parent;
    }
}

void UiWindowShow(UiWindow window, bool shown) {
    UiWindowInfo* info = UiWindowInfoEdit(window);
    if (!info || info->visible == shown) return;
    info->visible = shown;
    UiWindowSync(window, UI_SYNC_SHOW);
}

bool UiWindowVisible(UiWindow window) {
    const UiWindowInfo* info = UiWindowInfoGet(window);
    return info && info->visible;
}

void UiWindowEnable(UiWindow window, bool enabled) {
    UiWindowInfo* info = UiWindowInfoEdit(window);
    if (!info || info->enabled == enabled) return;
    info->enabled = enabled;
    UiWindowSync(window, UI_SYNC_STATE);
}

void UiWindowSetText(UiWindow window, std::string_view text) {
    UiWindowInfo* info = UiWindowInfoEdit(window);
    if (!info) return;
    info->text = text;
    UiWindowSync(window, UI_SYNC_TEXT);
}

std::string UiWindowText(UiWindow window) {
    const UiWindowInfo* info = UiWindowInfoGet(window);
    return info ? info->text : std::string();
}

void UiWindowSetPlacement(UiWindow window, const UiPlacement& placement) {
    UiWindowInfo* info = UiWindowInfoEdit(window);
    if (!info) return;
    info->maximized = placement.maximized;
    // The normal place first: a window maximized now comes back to it when restored.
    UiWindowMove(window, {placement.left, placement.top, placement.width, placement.height});
    // Sent even when the move found nothing to change, since the maximized flag alone may differ.
    UiWindowSync(window, UI_SYNC_PLACEMENT);
}

UiPlacement UiWindowGetPlacement(UiWindow window) {
    const UiWindowInfo* info = UiWindowInfoGet(window);
    if (!info) return {};
    return {info->rect.x, info->rect.y, info->rect.w, info->rect.h, info->maximized};
}

void UiWindowSetMinSize(UiWindow window, int width, int height) {
    UiWindowInfo* info = UiWindowInfoEdit(window);
    if (!info) return;
    info->minWidth = width;
    info->minHeight = height;
    UiWindowSync(window, UI_SYNC_PLACEMENT);
}

void UiWorkArea(int* width, int* height) {
    *width = 800;
    *height = 600;
    const UiPixelBackend* p = UiPixel();
    if (p && p->workArea) p->workArea(width, height);
}

void UiWindowFocus(UiWindow window) {
    UiWindow old = UiGetFocus();
    if (old == window) return;
    // The focus is switched before the messages go out, so a handler that asks UiGetFocus gets the
    // new window. The loser hears first, with id 0, then the winner, with id 1; for window 0 there
    // is no winner to tell.
    UiSetFocus(window);
    UiWindowSync(window, UI_SYNC_FOCUS);
    if (old && UiWindowExists(old)) Send(old, UI_FOCUS, 0);
    if (window) Send(window, UI_FOCUS, 1);
}

void UiWindowSetPointer(UiWindow window, int pointer) {
    UiWindowInfo* info = UiWindowInfoEdit(window);
    if (!info || info->pointer == pointer) return;
    info->pointer = pointer;
    UiWindowSync(window, UI_SYNC_POINTER);
}

void UiWindowAcceptFiles(UiWindow window, bool accept) {
    if (UiWindowInfo* info = UiWindowInfoEdit(window)) info->acceptsFiles = accept;
}

void UiControlNotify(UiWindow control, int code) {
    const UiWindowInfo* info = UiWindowInfoGet(control);
    if (!info) return;
    UiMsg m;
    m.code = UI_COMMAND;
    m.id = info->id;
    m.x = code;
    m.window = info->parent;
    UiSend(m);
}

// Sends no UI_RESIZE either, and a later UiWindowMove to the same rectangle finds nothing to
// change.
void UiWindowNoteRect(UiWindow window, const UiRect& rect) {
    if (UiWindowInfo* info = UiWindowInfoEdit(window)) info->rect = rect;
}
void UiWindowNoteText(UiWindow window, std::string_view text) {
    if (UiWindowInfo* info = UiWindowInfoEdit(window)) info->text = text;
}
void UiWindowNoteMaximized(UiWindow window, bool maximized) {
    if (UiWindowInfo* info = UiWindowInfoEdit(window)) info->maximized = maximized;
}
void UiWindowNoteValue(UiWindow window, int value) {
    if (UiWindowInfo* info = UiWindowInfoEdit(window)) info->value = value;
}
void UiWindowNoteSelected(UiWindow window, const std::vector<bool>& selected) {
    if (UiWindowInfo* info = UiWindowInfoEdit(window)) info->selected = selected;
}
