#include "platform/ui/clipboard.h"

#include "platform/ui/ui.h"
#include "platform/ui/window.h"

namespace {

std::string& Text() {
    static std::string text;
    return text;
}

}  // namespace

// A screen with a system clipboard (X11) shares it with other programs; the process's copy
// is then what was last read from it.
void UiClipboardTake(std::string&& bytes, bool toTerminal) {
    Text() = std::move(bytes);
    const UiPixelBackend* p = UiPixel();
    if (p && p->clipboardSet) p->clipboardSet(Text());
    const UiBackend* b = UiBackendGet();
    if (toTerminal && b && b->clipboardExport) b->clipboardExport(Text());
}
void UiClipboardSet(std::string_view bytes, bool toTerminal) {
    UiClipboardTake(std::string(bytes), toTerminal);
}
const std::string& UiClipboardGet() {
    const UiPixelBackend* p = UiPixel();
    std::string system;
    if (p && p->clipboardGet && p->clipboardGet(&system)) Text() = std::move(system);
    return Text();
}
