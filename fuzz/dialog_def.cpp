// Dialog definition files are outside text: any bytes go through the parser the panel uses on a
// fresh headless session, which must report and never crash.
#include "panel/dialog_def.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/session/session.h"
#include "platform/ui/headless/headless.h"
#include "platform/ui/ui.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool backend = [] {
        UiBackendRegister(HeadlessBackend());
        UiBackendSet(HeadlessBackend());
        return true;
    }();
    (void)backend;
    Session* s = SessionCreate();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    PanelDialogDefParseText(s, "FUZZ", text);
    HeadlessClearShown();
    SessionDestroy(s);
    return 0;
}
