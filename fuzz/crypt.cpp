// The cipher on any bytes. First byte even: the input is an encrypted file's records (the first
// the header) decrypted under a fixed key: it must end, whatever the header and the codes say.
// Odd: the input's lines are encrypted and decrypted again and must come back exactly.
#include "core/files/crypt.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view key = "ABCDEFGHJKMN2345";
    std::vector<std::string> lines(1);
    for (size_t i = 1; i < size; ++i) {
        if (data[i] == '\n')
            lines.emplace_back();
        else
            lines.back().push_back(static_cast<char>(data[i]));
    }
    if (data[0] % 2 == 0) {
        const std::string header = lines.front();
        lines.erase(lines.begin());
        CryptDecryptLines(CryptTablesBuiltIn(), key, header, &lines);
        return 0;
    }
    const std::vector<std::string> plain = lines;
    std::string header;
    CryptEncryptLines(CryptTablesBuiltIn(), key, &lines, &header);
    if (CryptDecryptLines(CryptTablesBuiltIn(), key, header, &lines) != 0 || lines != plain)
        std::abort();
    return 0;
}
