/*
 * Keeps the session's list of file paths with their keys and searches it front to back.
 * Registration looks the path up first, so a path has at most one entry, and adds one only after
 * every check has passed.
 */
#include "core/session/cryptkey.h"

#include <algorithm>
#include <string>

#include "core/session/msg.h"
#include "core/session/session.h"
#include "platform/os/files.h"

// The result points into the session's list, so use it before a registration or removal changes
// that list.
const CryptKey* CryptKeyFind(Session* s, std::string_view path) {
    for (const CryptKey& k : s->views.keys)
        if (k.path == path) return &k;
    return nullptr;
}

int CryptRegister(Session* s, std::string_view path, std::string_view key) {
    // Comes before the other checks: a registered path gives 0 even if its file is gone or the new
    // key is too short.
    if (CryptKeyFind(s, path)) return 0;
    if (!OsIsFile(std::string(path))) {
        ShowMsg(s, "", "File does not exist.");
        return -1;
    }
    if (key.empty()) {
        ShowMsg(s, "", "Key must be specified.");
        return -1;
    }
    if (key.size() != kCryptKeyLength) {
        ShowMsg(s, "", "Key must have length of:  %d", static_cast<int>(kCryptKeyLength));
        return -1;
    }
    CryptKey& entry = s->views.keys.emplace_back();
    entry.path.assign(path);
    std::copy(key.begin(), key.end(), entry.key.begin());
    ShowMsg(s, "", "File registered for automatic encrypt/decrypt:\n\n%s", entry.path.c_str());
    return 0;
}

void CryptKeyRemove(Session* s, std::string_view path) {
    auto& keys = s->views.keys;
    keys.erase(std::remove_if(keys.begin(), keys.end(),
                              [path](const CryptKey& k) { return k.path == path; }),
               keys.end());
}
