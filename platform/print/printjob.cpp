/*
 * Makes the PDF file that one print run draws into and hands the finished file to the lp command.
 * PrintJobOpen creates a uniquely named file and wraps its descriptor in a PDF sink. The caller
 * draws through that sink and ends the document before passing the path to PrintJobSubmit, which
 * deletes the file only when lp exits with status 0.
 */
#include "platform/print/printjob.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/os/files.h"
#include "platform/os/process.h"
#include "platform/print/pdfsink.h"

PageSink* PrintJobOpen(const PrintSetup& setup, std::string_view tempFolder, std::string* pdfPath,
                       std::string* error) {
    pdfPath->clear();
    error->clear();
    std::string folder(tempFolder);
    if (folder.empty() || !OsIsDir(folder)) {
        *error = "the temporary folder '" + folder + "' does not exist";
        return nullptr;
    }
    // An absolute path, so that lp never reads the file's name as one of its options.
    if (folder[0] != '/') folder = "./" + folder;
    std::string name = OsPathJoin(folder, "VEKprint-XXXXXX.pdf");
    std::vector<char> buf(name.begin(), name.end());
    buf.push_back('\0');
    // The 4 is the length of ".pdf": mkostemps replaces the six X's before that suffix in place,
    // hence the writable, null-terminated copy in buf.
    int fd = mkostemps(buf.data(), 4, O_CLOEXEC);
    if (fd < 0) {
        *error = "no print file can be made in '" + folder + "': " + std::strerror(errno);
        return nullptr;
    }
    fchmod(fd, 0600);
    std::string path(buf.data());
    // The sink owns fd from here and has path as its drop path, so a failed creation closes and
    // removes the file without any cleanup here.
    PageSink* sink = PdfSinkCreate(fd, setup.paperWidth, setup.paperHeight, error, path);
    if (sink) *pdfPath = path;
    return sink;
}

PrintSubmitResult PrintJobSubmit(const PrintSetup& setup, const std::string& pdfPath,
                                 std::string_view title, std::string* error) {
    error->clear();
    std::string lp = OsFindProgram("lp");
    if (lp.empty() || setup.destination.empty()) return PrintSubmitResult::KEPT;
    // A copies value of 0 or less still asks lp for one copy.
    std::vector<std::string> argv = {lp,
                                     "-d",
                                     setup.destination,
                                     "-t",
                                     std::string(title),
                                     "-n",
                                     std::to_string(std::max(1, setup.copies)),
                                     pdfPath};
    std::string said;
    int status = OsProcessRunCapture(argv, &said, 4096);
    if (status < 0) {
        *error = "lp cannot be started: " + std::string(std::strerror(errno));
        return PrintSubmitResult::FAILED;
    }
    // The captured output, without trailing newlines and spaces, follows the status, cut to 1024
    // bytes.
    if (status != 0) {
        while (!said.empty() && (said.back() == '\n' || said.back() == ' ')) said.pop_back();
        *error = "lp ended with status " + std::to_string(status) + (said.empty() ? "" : ": ") +
                 said.substr(0, 1024);
        return PrintSubmitResult::FAILED;
    }
    OsRemoveFile(pdfPath);
    return PrintSubmitResult::SPOOLED;
}
