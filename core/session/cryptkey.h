// The files registered for automatic encryption and decryption, with their keys. A key is never
// shown in a message nor written anywhere; it is wiped from memory when its entry goes.
#pragma once

#include <cstddef>
#include <string_view>

struct Session;
struct CryptKey;

inline constexpr size_t kCryptKeyLength = 16;

// Registers a file with its key: 0 (also when the file is registered already: the old key stays),
// or -1 after a message for a missing file or a key that is empty or not 16 characters long.
int CryptRegister(Session* s, std::string_view path, std::string_view key);
// The entry of that file (paths compared exactly), or null.
const CryptKey* CryptKeyFind(Session* s, std::string_view path);
// Drops the entry of that file, if there is one.
void CryptKeyRemove(Session* s, std::string_view path);
