/*
 * Opens an object file found along a folder list, or a temporary file that later replaces one in
 * the list's first folder. FileOpenByPath hands out a PathFile, FileCommit finishes it, and the
 * destructor undoes whatever was not finished. An empty tempPath marks a file open for reading.
 */
#include "core/profiles/pathsearch.h"

#include "core/profiles/path.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/files.h"
#include "platform/os/tempfile.h"

PathFile::~PathFile() {
    if (stream) std::fclose(stream);
    if (!tempPath.empty()) OsRemoveFile(tempPath);
}

std::unique_ptr<PathFile> FileOpenByPath(Session* s, std::string_view listVar,
                                         std::string_view fileName, std::string_view mode) {
    char kind = mode.empty() ? '\0' : mode[0];
    if (kind != 'r' && kind != 'R' && kind != 'w' && kind != 'W') {
        ShowMsg(s, "FILESERV155",
                "FileOpenByPath: invalid open mode specified, must be 'r' or 'w'.");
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
        // The 'e' asks the C library to close the file when another program is executed.
        file->stream = std::fopen(file->path.c_str(), ("r" + rest + "e").c_str());
        return file->stream ? std::move(file) : nullptr;
    }
    if (!FilePathNameIsSafe(fileName)) return nullptr;
    std::string value = listVar.empty() ? std::string() : VarGet(s, listVar);
    std::string first = value.substr(0, value.find(';'));
    if (first.empty()) return nullptr;
    file->path = PathAddSlash(first) + std::string(fileName);
    if (file->path.size() > kFilePathMax) return nullptr;
    int fd = OsTempBeside(file->path, &file->tempPath);
    if (fd < 0) return nullptr;
    file->stream = fdopen(fd, ("w" + rest).c_str());
    // No stream owns fd yet, so it is closed by hand; the temporary file goes with the PathFile
    // through tempPath.
    if (!file->stream) {
        close(fd);
        return nullptr;
    }
    return file;
}

int FileCommit(PathFile* f) {
    if (!f || !f->stream) return -1;
    std::FILE* stream = f->stream;
    // Cleared before the close, so the destructor does not close the stream again and a second
    // commit returns -1.
    f->stream = nullptr;
    if (f->tempPath.empty()) return std::fclose(stream) == 0 ? 0 : -1;
    int rc = OsTempCommitStream(stream, f->tempPath, f->path);
    f->tempPath.clear();
    return rc;
}
