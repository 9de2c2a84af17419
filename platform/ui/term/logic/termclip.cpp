/*
 * Encodes copied bytes as base64 inside an OSC 52 sequence, three bytes to four digits, for the
 * caller to send.
 */
#include "platform/ui/term/logic/termclip.h"

std::string TermClipSequence(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > kTermClipMax) return {};
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out = "\x1b]52;c;";
    out.reserve(out.size() + (bytes.size() + 2) / 3 * 4 + 1);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The casts matter for bytes from 0x80 up, which would otherwise spread their sign bit
        // over the whole group.
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                     static_cast<unsigned char>(bytes[i + 1]) << 8 |
                     static_cast<unsigned char>(bytes[i + 2]);
        out += kDigits[v >> 18];
        out += kDigits[(v >> 12) & 63];
        out += kDigits[(v >> 6) & 63];
        out += kDigits[v & 63];
    }
    // One or two bytes are left over and '=' fills the group: "A" becomes "QQ==" and "AB" becomes
    // "QUI=".
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kDigits[v >> 18];
        out += kDigits[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=';
        out += '=';
    }
    out += '\x07';
    return out;
}
