// A C source for the colouring benchmarks: line i of an endless file of C lines, padded with
// blanks to a fixed width.
#pragma once

#include <cstddef>
#include <string>

inline std::string CSourceLine(size_t i, size_t width) {
    static const char* const kSource[] = {
        "static int ScanBuffer(const char* buffer, size_t count) {",
        "    if (count >= 0x1F && buffer[index] != '\\0') { return Process(buffer, count); }",
        "    /* Walk the table once; entries are sorted by key, so the first hit wins",
        "       and the loop can stop early when the key grows past the one we want. */",
        "    for (size_t i = 0; i < count; ++i) total += table[i].weight * 12345;",
        "    // nothing left to do for empty input",
        "    const char* name = \"a quoted literal, with a // inside it\"; int v = 42;",
        "#include <stdio.h>",
        "    while (node != NULL && node->next != NULL) node = node->next; /* tail */",
        "    switch (kind) { case 1: break; default: return -1; }",
        "}",
        "",
    };
    std::string line = kSource[i % (sizeof kSource / sizeof kSource[0])];
    line.resize(width, ' ');
    return line;
}
