// One print run's document: a PDF made in a private temporary file, then handed to lp.
#pragma once

#include <string>
#include <string_view>

#include "platform/print/pagesink.h"
#include "platform/print/printsetup.h"

// A PDF page sink over a new file made with mkstemp in tempFolder (mode 0600), sized to the
// setup's paper; *pdfPath names it. Null with *error set when the file or the surface cannot be
// made.
PageSink* PrintJobOpen(const PrintSetup& setup, std::string_view tempFolder, std::string* pdfPath,
                       std::string* error);

enum class PrintSubmitResult {
    SPOOLED,  // lp took the file; it has been removed
    KEPT,     // no lp or no destination: the file stays where it is
    FAILED,   // lp ran and failed: the file stays, *error says why
};

// Hands a finished PDF to `lp -d <destination> -t <title> -n <copies> <file>` (an argument vector,
// never a shell) and removes it once lp has taken it.
PrintSubmitResult PrintJobSubmit(const PrintSetup& setup, const std::string& pdfPath,
                                 std::string_view title, std::string* error);
