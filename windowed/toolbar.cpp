/*
 * A single table of command ids, image names and tips feeds both the toolbar's creation and the
 * tip lookup, so a change to a button there reaches both.
 */
#include "windowed/toolbar.h"

#include "platform/ui/controls.h"
#include "platform/ui/window.h"
#include "windowed/editframe.h"

namespace {

UiToolButton Tool(int id, const char* image, const char* tip) {
    return {id, image, tip};
}

// The empty braces leave the id at 0, which marks a gap.
UiToolButton Gap() {
    return {};
}

// The image set holds the stock pictures by name; the last four are the edition's own (repeat
// find, repeat change, compile, run), in that order.
std::vector<UiToolButton> MakeButtons() {
    return {Tool(92, "new", "New"),
            Tool(94, "open", "Open"),
            Tool(390, "save", "Save"),
            Tool(364, "print", "Print"),
            Gap(),
            Tool(34, "cut", "Cut"),
            Tool(32, "copy", "Copy"),
            Tool(340, "paste", "Paste"),
            Tool(38, "delete", "Delete"),
            Gap(),
            Tool(116, "find", "Find"),
            Tool(12, "replace", "Change"),
            Gap(),
            Tool(384, "rfind", "RFind"),
            Tool(374, "rchange", "RChange"),
            Gap(),
            Tool(30, "compile", "Usercmd 'Compile'"),
            Tool(388, "run", "Usercmd 'Run'")};
}

}  // namespace

const std::vector<UiToolButton>& ToolbarButtons() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<UiToolButton> buttons = MakeButtons();
    return buttons;
}

bool ToolbarTooltipText(int id, std::string* text) {
    // Gaps carry id 0 too; without this test, 0 would match the first gap and return true.
    if (id == 0) return false;
    for (const UiToolButton& b : ToolbarButtons()) {
        if (b.id != id) continue;
        *text = b.tooltip;
        return true;
    }
    // Here text is left as the caller had it: 116 gives "Find", while 117 matches nothing and ends
    // here.
    return false;
}

UiWindow ToolbarCreate(Session*, UiWindow parent) {
    UiWindowSpec ws;
    ws.className = "ToolbarWindow32";
    ws.kind = UI_KIND_TOOLBAR;
    ws.parent = parent;
    ws.id = kToolbarId;
    ws.visible = true;
    UiWindow toolbar = UiWindowMake(ws, nullptr, nullptr);
    // A failed creation skips the filling, and the caller gets the 0 back.
    if (toolbar) UiToolbarSet(toolbar, ToolbarButtons());
    return toolbar;
}
