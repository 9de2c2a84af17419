/*
 * Reads the file whole, then cuts it into lines; a failed read returns before *lines is cleared.
 */
#include "platform/os/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/os/os.h"
#include "platform/os/osfile.h"


int OsReadTextLines(const std::string& path, std::vector<std::string>* lines) {
    std::string data;
    if (OsFileReadAll(path, &data) != 0) return -1;
    lines->clear();
    size_t start = 0;
    while (start < data.size()) {
        size_t end = data.find('\n', start);
        size_t next = end == std::string::npos ? data.size() : end + 1;
        // A last line without '\n' still counts, and a final '\n' adds no empty line: "a\r\nb" and
        // "a\nb\n" both give "a", "b".
        if (end == std::string::npos) end = data.size();
        size_t len = end - start;
        if (len > 0 && data[start + len - 1] == '\r') --len;
        lines->emplace_back(data, start, len);
        start = next;
    }
    return 0;
}

