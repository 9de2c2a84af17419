// Line colouring: fills one line's colour bytes (foreground * 16 + background) from a
// colorization definition, by column fields or by the token rules, carrying open spans from line
// to line.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

struct Session;
struct ColorizationDef;

// The colouring state of one task, carried from each line coloured to the next.
struct ClrLineState {
    bool inSpan = false;              // a begin/end span is open
    const void* carryLine = nullptr;  // the line on which the open span began
    uint8_t spanColor = 0;
    bool nulWarned = false;  // LINECLR5 was shown for the task
};

// Colours one data line. line identifies it (only compared with state.carryLine: colouring the
// line that opened the span starts it afresh); text is its display text; colors holds the line's
// capacity (at least text.size() bytes; column fields fill all of it, the token rules only the
// text's columns); defaultColor is the EDIT TEXT (BROWSE TEXT) colour. A text holding x'00' gets
// defaultColor and LINECLR5 once per state. s may be null (no message then).
void ClrLineColorize(Session* s, const ColorizationDef& def, ClrLineState& state, const void* line,
                     std::string_view text, std::span<uint8_t> colors, uint8_t defaultColor);
