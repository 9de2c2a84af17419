/*
 * Cuts at each comma without trimming, keeping empty fields: ",10" gives "" and "10", and an empty
 * setting gives one empty field.
 */
#include "core/session/fontsetting.h"

std::vector<std::string> FontSpecSplit(std::string_view setting) {
    std::vector<std::string> fields;
    for (;;) {
        const size_t comma = setting.find(',');
        fields.emplace_back(setting.substr(0, comma));
        if (comma == std::string_view::npos) break;
        setting.remove_prefix(comma + 1);
    }
    return fields;
}
