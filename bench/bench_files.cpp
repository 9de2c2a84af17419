#include "bench/bench_files.h"

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/commands/edit_commands.h"
#include "core/session/session.h"
#include "core/session/var.h"

std::string BenchFolder(std::string_view prefix) {
    std::string folder =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + ".XXXXXX")).string();
    return mkdtemp(folder.data()) ? folder : std::string();
}

Session* BenchFileSession(const std::string& folder, const std::string& rwRoot, int rows,
                          int columns) {
    Session* s = SessionCreate();
    EditCommandsInstall(s);
    s->rwRoot = rwRoot;
    s->edit.rows = rows;
    s->edit.columns = columns;
    VarSet(s, "ZPATH.FILEPROFILES", folder);
    return s;
}

long BenchStatusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    size_t n = std::strlen(field);
    while (std::getline(in, line))
        if (line.compare(0, n, field) == 0) return std::atol(line.c_str() + n + 1);
    return -1;
}
