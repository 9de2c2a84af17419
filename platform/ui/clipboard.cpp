#include "platform/ui/clipboard.h"

namespace {

std::string& Text() {
    static std::string text;
    return text;
}

}  // namespace

void UiClipboardSet(std::string_view text) {
    Text().assign(text);
}
const std::string& UiClipboardGet() {
    return Text();
}
