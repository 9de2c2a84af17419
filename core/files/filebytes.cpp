/*
 * Reads a regular file through a plain descriptor and builds a new one by gathering bytes in
 * memory, draining them to a temporary file and renaming that at commit. The first failed write
 * sets a flag that makes later puts do nothing and the commit return -1, so callers can check once
 * at the end. An fd of -1 means that nothing is owned, which the destructors rely on.
 */
#include "core/files/filebytes.h"

#include "core/profiles/path.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/files.h"
#include "platform/os/tempfile.h"

namespace {

// Bytes gathered before they go to the file in one write.
constexpr size_t kWriteBlock = 1 << 20;

// The write-back request needs the offset where this block starts, so written is advanced only
// after it. The buffer is emptied even after a failure.
void Drain(FileBytesOut* out) {
    if (out->pending.empty()) return;
    if (!out->failed && OsWriteFull(out->fd, out->pending.data(), out->pending.size()) != 0)
        out->failed = true;
    if (!out->failed) {
        // The flush at the end then has less left to wait for.
        OsStartWriteback(out->fd, out->written, static_cast<long long>(out->pending.size()));
        out->written += static_cast<long long>(out->pending.size());
    }
    out->pending.clear();
}

}  // namespace

FileBytesIn::~FileBytesIn() {
    if (fd >= 0) OsFileClose(fd);
}

int FileBytesOpen(FileBytesIn* in, const std::string& path) {
    if (in->fd >= 0) OsFileClose(in->fd);
    in->fd = -1;
    // Checked before the open, which would wait on a pipe.
    if (!OsIsFile(path)) return -1;
    int fd = OsFileOpenRead(path);
    if (fd < 0) return -1;
    OsFileInfo info;
    // Asked again of the open descriptor, since the path may have come to name something else
    // after the first check.
    if (OsFileInfoOf(fd, &info) != 0 || info.type != OS_TYPE_FILE) {
        OsFileClose(fd);
        return -1;
    }
    in->fd = fd;
    return 0;
}

long long FileBytesRead(FileBytesIn* in, char* buf, size_t len) {
    if (in->fd < 0) return -1;
    return OsReadFull(in->fd, buf, len);
}

FileBytesOut::~FileBytesOut() {
    if (fd >= 0) OsTempAbandon(fd, tempPath);
}

int FileBytesCreate(FileBytesOut* out, const std::string& target) {
    out->target = target;
    out->fd = OsTempBeside(target, &out->tempPath);
    out->pending.clear();
    out->pending.reserve(kWriteBlock);
    out->written = 0;
    out->failed = false;
    return out->fd >= 0 ? 0 : -1;
}

void FileBytesPut(FileBytesOut* out, const char* data, size_t len) {
    if (out->fd < 0 || out->failed) return;
    // With 1,048,000 bytes pending and 1,000 arriving, the sum passes 1,048,576, so the old bytes
    // go out first and the new ones start the next block.
    if (out->pending.size() + len > kWriteBlock) Drain(out);
    // A piece this large skips the buffer. Anything pending was drained just above, so the bytes
    // keep their order.
    if (len >= kWriteBlock) {
        if (OsWriteFull(out->fd, data, len) != 0) out->failed = true;
        if (!out->failed) out->written += static_cast<long long>(len);
        return;
    }
    out->pending.append(data, len);
}

int FileBytesCommit(FileBytesOut* out) {
    if (out->fd < 0) return -1;
    Drain(out);
    if (out->failed) {
        OsTempAbandon(out->fd, out->tempPath);
        out->fd = -1;
        return -1;
    }
    int fd = out->fd;
    // Given up before the commit call, so the destructor cannot abandon a descriptor already
    // handed over, whatever the result.
    out->fd = -1;
    return OsTempCommit(fd, out->tempPath, out->target);
}

std::string FileReportPath(Session* s, std::string_view name) {
    std::string list = VarGet(s, "ZPATH.TEMP");
    // "A;B" gives "A", and a list without a semicolon is taken whole because find then returns
    // npos.
    std::string folder = list.substr(0, list.find(';'));
    if (folder.empty()) folder = UserFolderPath(s, "Temp");
    return PathAddSlash(folder) + std::string(name);
}
