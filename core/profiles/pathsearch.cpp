#include "core/profiles/pathsearch.h"

#include <cctype>
#include <vector>

#include "core/profiles/path.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/files.h"
#include "platform/os/tempfile.h"

namespace {

constexpr size_t kMaxListValue = 255;   // characters of the variable's value used
constexpr size_t kMaxSearchList = 767;  // value, ';' and the install folder
constexpr size_t kMaxCandidate = 4095;  // one folder, '/' and the name

// text cut after its last whole ';'-separated entry that ends within limit characters.
std::string_view CutList(std::string_view text, size_t limit) {
    if (text.size() <= limit) return text;
    size_t semi = text.rfind(';', limit);
    return semi == std::string_view::npos ? std::string_view() : text.substr(0, semi);
}

// 1 when name is one or more plain components (a sub-folder such as a template binding may
// lead), never absolute and never climbing out of the folder.
bool NameIsSafe(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    size_t pos = 0;
    while (pos <= name.size()) {
        size_t slash = name.find('/', pos);
        if (slash == std::string_view::npos) slash = name.size();
        std::string_view part = name.substr(pos, slash - pos);
        if (part.empty() || part == "." || part == "..") return false;
        pos = slash + 1;
    }
    return true;
}

// Names equal but for case, letter by letter as the C library's case-blind compare takes them.
bool SameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const unsigned char x = static_cast<unsigned char>(a[i]);
        const unsigned char y = static_cast<unsigned char>(b[i]);
        if (x != y && std::tolower(x) != std::tolower(y)) return false;
    }
    return true;
}

// The entry of folder whose name equals name: the exact name first, else, component by
// component, the first (in byte order) that differs only in case.
std::string FindInFolder(const std::string& folder, std::string_view name) {
    std::string exact = PathAddSlash(folder) + std::string(name);
    if (exact.size() > kMaxCandidate) return "";
    if (OsExists(exact)) return exact;
    std::string at = folder;
    size_t pos = 0;
    while (pos < name.size()) {
        size_t slash = name.find('/', pos);
        if (slash == std::string_view::npos) slash = name.size();
        std::string wanted(name.substr(pos, slash - pos));
        std::vector<std::string> names;
        if (OsDirNames(at, true, &names) != 0) return "";
        std::string best;
        for (const std::string& n : names) {
            if (SameNoCase(n, wanted) && (best.empty() || n < best)) best = n;
        }
        if (best.empty()) return "";
        at = PathAddSlash(at) + best;
        pos = slash + 1;
    }
    return at;
}

}  // namespace

std::string FilePathSearch(Session* s, std::string_view listVar, std::string_view fileName) {
    if (!NameIsSafe(fileName)) return "";
    std::string last = s->installFolder;
    if (listVar == "ZPATH.DIALOGS") last = OsPathJoin(last, "Dialogs");
    if (listVar == "ZPATH.MACROS") last = OsPathJoin(last, "Macros");
    std::string value = listVar.empty() ? std::string() : VarGet(s, listVar);
    std::string list(CutList(value, kMaxListValue));
    list = list.empty() ? last : list + ";" + last;
    if (list.size() > kMaxSearchList) list = std::string(CutList(list, kMaxSearchList));
    size_t pos = 0;
    while (pos < list.size()) {
        size_t semi = list.find(';', pos);
        if (semi == std::string::npos) semi = list.size();
        std::string folder = list.substr(pos, semi - pos);
        if (!folder.empty()) {
            std::string found = FindInFolder(folder, fileName);
            if (!found.empty()) return found;
        }
        pos = semi + 1;
    }
    return "";
}

PathFile::~PathFile() {
    if (stream) std::fclose(stream);
    if (!tempPath.empty()) OsRemoveFile(tempPath);
}

std::unique_ptr<PathFile> FileOpenByPath(Session* s, std::string_view listVar,
                                         std::string_view fileName, std::string_view mode) {
    char kind = mode.empty() ? '\0' : mode[0];
    if (kind != 'r' && kind != 'R' && kind != 'w' && kind != 'W') {
        ShowMsg(s, "FILESERV155", "FileOpenByPath: invalid open mode specified, must be 'r' or 'w'.");
        return nullptr;
    }
    // The letters after r or w that an open may take; anything else is dropped.
    std::string rest;
    for (char c : mode.substr(1))
        if (c == 'b' || c == '+') rest += c;
    auto file = std::make_unique<PathFile>();
    if (kind == 'r' || kind == 'R') {
        file->path = FilePathSearch(s, listVar, fileName);
        if (file->path.empty()) return nullptr;
        file->stream = std::fopen(file->path.c_str(), ("r" + rest + "e").c_str());
        return file->stream ? std::move(file) : nullptr;
    }
    if (!NameIsSafe(fileName)) return nullptr;
    std::string value = listVar.empty() ? std::string() : VarGet(s, listVar);
    std::string first = value.substr(0, value.find(';'));
    if (first.empty()) return nullptr;
    file->path = PathAddSlash(first) + std::string(fileName);
    if (file->path.size() > kMaxCandidate) return nullptr;
    file->stream = OsTempBesideStream(file->path, ("w" + rest).c_str(), &file->tempPath);
    return file->stream ? std::move(file) : nullptr;
}

int FileCommit(PathFile* f) {
    if (!f || !f->stream) return -1;
    std::FILE* stream = f->stream;
    f->stream = nullptr;
    if (f->tempPath.empty()) return std::fclose(stream) == 0 ? 0 : -1;
    int rc = OsTempCommitStream(stream, f->tempPath, f->path);
    f->tempPath.clear();
    return rc;
}
