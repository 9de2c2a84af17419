/*
 * Creates a session's panel state on first use and gives the panel code its access to settings and
 * colours. The field-effect and caret functions keep their values in that state, while the palette
 * and element functions go straight to the session's colour scheme and hold no copy here. Palette
 * colours are packed as 0xRRGGBB on the scheme's side and are separate channels on the caller's
 * side.
 */
#include "panel/panelstate.h"

#include <cctype>

#include "core/session/session.h"
#include "panel/panel.h"

// Defined here, where panel.h is included, because the header only declares Panel and destroying a
// unique_ptr to it needs the complete type.
PanelState::PanelState() = default;
PanelState::~PanelState() = default;

PanelState* PanelStateGet(Session* s) {
    if (!s->panelState) s->panelState = std::make_shared<PanelState>();
    return s->panelState.get();
}

Panel* SessionGetPanel(Session* s) {
    // Unlike PanelStateGet this creates nothing, so a session without panel state gives null.
    return s && s->panelState ? s->panelState->panel.get() : nullptr;
}

void PanelSessionGetPaletteColor(Session* s, int index, int* red, int* green, int* blue) {
    // For example, 0x102030 splits into 16, 32 and 48.
    uint32_t rgb =
        index >= 0 && index < 16 ? ColorSchemeCurrent(s).palette[static_cast<size_t>(index)] : 0;
    *red = static_cast<int>((rgb >> 16) & 0xFF);
    *green = static_cast<int>((rgb >> 8) & 0xFF);
    *blue = static_cast<int>(rgb & 0xFF);
}

void PanelSessionSetPaletteColor(Session* s, int index, int red, int green, int blue) {
    // Clamping comes before the shifts: an unclamped green of 256 would carry into red's lowest
    // bit.
    auto clamp = [](int v) { return static_cast<uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
    ColorSchemeSetPalette(s, index, clamp(red) << 16 | clamp(green) << 8 | clamp(blue));
}

void PanelPaletteDefaults(Session* s) {
    const ColorScheme builtIn = ColorSchemeBuiltIn();
    for (int i = 0; i < 16; ++i)
        ColorSchemeSetPalette(s, i, builtIn.palette[static_cast<size_t>(i)]);
}

void PanelElementDefaults(Session* s) {
    const ColorScheme builtIn = ColorSchemeBuiltIn();
    for (int e = 0; e < PE_COUNT; ++e) {
        const auto& pair = builtIn.elements[static_cast<size_t>(e)];
        ColorSchemeSetElement(s, e, pair[0], pair[1]);
    }
}

int PanelColorSelectorGet(Session* s, int element, int* fg, int* bg) {
    if (element < 0 || element >= PE_COUNT) return -1;
    const auto& pair = ColorSchemeCurrent(s).elements[static_cast<size_t>(element)];
    *fg = pair[0];
    *bg = pair[1];
    return 0;
}

int PanelColorSelectorSet(Session* s, int element, int fg, int bg) {
    return ColorSchemeSetElement(s, element, fg, bg);
}

void PanelSessionFieldEffectSet(Session* s, std::string_view effect) {
    // front() on an empty view is undefined, so an empty setting leaves the margin as it was.
    if (effect.empty()) return;
    int margin;
    switch (std::toupper(static_cast<unsigned char>(effect.front()))) {
        case '3':
            margin = 5;
            break;
        case 'O':
            margin = 4;
            break;
        case 'T':
            margin = 1;
            break;
        case 'N':
            margin = 0;
            break;
        default:
            return;
    }
    PanelStateGet(s)->fieldEffectMargin = margin;
}

int PanelSessionFieldEffectMargin(Session* s) {
    return PanelStateGet(s)->fieldEffectMargin;
}

void PanelSessionSetCaretShapes(Session* s, std::string_view insert, std::string_view overtype) {
    PanelState* st = PanelStateGet(s);
    if (!insert.empty())
        st->insertCaret = static_cast<char>(std::toupper(static_cast<unsigned char>(insert[0])));
    if (!overtype.empty())
        st->overtypeCaret =
            static_cast<char>(std::toupper(static_cast<unsigned char>(overtype[0])));
}
