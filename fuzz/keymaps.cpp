// The key-map readers on any bytes: the first byte picks PF, CTRL, ALT, ALT+Shift or CTRL+Shift
// keys (its low bits) and the edition (bit 7), the rest is the user's own copy of that file; the
// map is read as at start-up, written back, and every key of it looked up as a key press would.
#include <cstddef>
#include <cstdint>

#include "core/session/altctrl.h"
#include "core/session/options.h"
#include "core/session/pfkeys.h"
#include "core/session/session.h"
#include "fuzz/support/fuzz_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const uint8_t selector = in.Byte();
    FuzzSession fs;
    Session* s = fs.session();
    if (selector & 0x80) s->edition = "Lumira";
    switch ((selector & 0x7F) % 5) {
        case 0:
            fs.WriteUserOption("OptionsPFKeys.txt", in.Rest());
            OptionsPFKeysRead(s);
            OptionsPFKeysWrite(s);
            for (int n = 1; n <= kPfKeyCount; ++n) {
                PfKeyMapGet(s, n);
                PfLegendText(s, n);
            }
            PfLegendPlace(s, 800, 600, 20);
            break;
        case 1:
            fs.WriteUserOption("OptionsCtrlKeys.txt", in.Rest());
            OptionsCtrlKeysRead(s);
            OptionsCtrlKeysWrite(s);
            for (int code = 1; code <= 26; ++code) {
                CommandField field{"field text", {}};
                CtrlKeyLookup(s, &field, code);
            }
            break;
        case 3:
            fs.WriteUserOption("OptionsAltShiftKeys.txt", in.Rest());
            OptionsAltShiftKeysRead(s);
            OptionsAltShiftKeysWrite(s);
            break;
        case 4:
            fs.WriteUserOption("OptionsCtrlShiftKeys.txt", in.Rest());
            OptionsCtrlShiftKeysRead(s);
            OptionsCtrlShiftKeysWrite(s);
            break;
        default:
            fs.WriteUserOption("OptionsAltKeys.txt", in.Rest());
            OptionsAltKeysRead(s);
            OptionsAltKeysWrite(s);
            for (const std::string& name : AltKeyNames()) AltKeyLookup(s, name);
            break;
    }
    return 0;
}
