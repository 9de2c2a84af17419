#include "panel/panelstate.h"

#include <cctype>

#include "core/session/session.h"
#include "panel/panel.h"

namespace {

// The built-in palette (red, green, blue).
constexpr uint32_t kPaletteDefault[16] = {
    0x000000, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x008000, 0x808000, 0x00FF00, 0xFFFF00,
    0x000080, 0x408080, 0x0000FF, 0x00FFFF, 0x800000, 0x800080, 0xFF0000, 0xFF00FF,
};

// Built-in colours of the display elements (foreground, background), in element order.
constexpr uint8_t kElementDefault[PE_COUNT][2] = {
    {11, 0}, {0, 3}, {0, 2}, {3, 0}, {11, 0}, {0, 3}, {7, 10}, {11, 0}, {0, 3}, {0, 3},
    {3, 0}, {0, 14}, {3, 2}, {0, 2}, {7, 10}, {0, 2}, {0, 2}, {0, 2}, {0, 2}, {0, 2},
    {0, 2}, {0, 2}, {0, 2}, {0, 2}, {0, 2}, {0, 3}, {0, 11},
};

}  // namespace

PanelState::PanelState() {
    for (int i = 0; i < 16; ++i) palette[i] = kPaletteDefault[i];
    for (int e = 0; e < PE_COUNT; ++e) elements[e] = {kElementDefault[e][0], kElementDefault[e][1]};
}

PanelState::~PanelState() = default;

PanelState* PanelStateGet(Session* s) {
    if (!s->panelState) s->panelState = std::make_shared<PanelState>();
    return s->panelState.get();
}

Panel* SessionGetPanel(Session* s) {
    return s && s->panelState ? s->panelState->panel.get() : nullptr;
}

void PanelSessionGetPaletteColor(Session* s, int index, int* red, int* green, int* blue) {
    uint32_t rgb = index >= 0 && index < 16 ? PanelStateGet(s)->palette[index] : 0;
    *red = static_cast<int>((rgb >> 16) & 0xFF);
    *green = static_cast<int>((rgb >> 8) & 0xFF);
    *blue = static_cast<int>(rgb & 0xFF);
}

void PanelSessionSetPaletteColor(Session* s, int index, int red, int green, int blue) {
    if (index < 0 || index > 15) return;
    auto clamp = [](int v) { return static_cast<uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
    PanelState* st = PanelStateGet(s);
    st->palette[index] = clamp(red) << 16 | clamp(green) << 8 | clamp(blue);
    st->paletteSent = false;
    PanelInvalidateAll(SessionGetPanel(s));
}

void PanelPaletteDefaults(Session* s) {
    PanelState* st = PanelStateGet(s);
    for (int i = 0; i < 16; ++i) st->palette[i] = kPaletteDefault[i];
    st->paletteSent = false;
    PanelInvalidateAll(SessionGetPanel(s));
}

void PanelElementDefaults(Session* s) {
    PanelState* st = PanelStateGet(s);
    for (int e = 0; e < PE_COUNT; ++e) st->elements[e] = {kElementDefault[e][0], kElementDefault[e][1]};
}

int PanelColorSelectorGet(Session* s, int element, int* fg, int* bg) {
    if (element < 0 || element >= PE_COUNT) return -1;
    const auto& pair = PanelStateGet(s)->elements[element];
    *fg = pair[0];
    *bg = pair[1];
    return 0;
}

int PanelColorSelectorSet(Session* s, int element, int fg, int bg) {
    if (element < 0 || element >= PE_COUNT || fg < 0 || fg > 15 || bg < 0 || bg > 15 || fg == bg)
        return -1;
    PanelStateGet(s)->elements[element] = {static_cast<uint8_t>(fg), static_cast<uint8_t>(bg)};
    return 0;
}

void PanelSessionFieldEffectSet(Session* s, std::string_view effect) {
    if (effect.empty()) return;
    int margin;
    switch (std::toupper(static_cast<unsigned char>(effect.front()))) {
        case '3': margin = 5; break;
        case 'O': margin = 4; break;
        case 'T': margin = 1; break;
        case 'N': margin = 0; break;
        default: return;
    }
    PanelStateGet(s)->fieldEffectMargin = margin;
}

int PanelSessionFieldEffectMargin(Session* s) { return PanelStateGet(s)->fieldEffectMargin; }

void PanelSessionSetCaretShapes(Session* s, std::string_view insert, std::string_view overtype) {
    PanelState* st = PanelStateGet(s);
    if (!insert.empty()) st->insertCaret = static_cast<char>(std::toupper(static_cast<unsigned char>(insert[0])));
    if (!overtype.empty())
        st->overtypeCaret = static_cast<char>(std::toupper(static_cast<unsigned char>(overtype[0])));
}
