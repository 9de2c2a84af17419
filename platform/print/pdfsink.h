// The page sink that prints: a PDF document drawn with cairo and written to a file as each page
// ends (the document never waits whole in memory), in a fixed-pitch font matched by fontconfig.
#pragma once

#include <string>

#include "platform/print/pagesink.h"

// A PDF sink of pageWidth by pageHeight points writing to fd, which it owns from here on (closed
// when the document ends or the sink closes). With dropPath, that file is removed when the sink
// closes before its document has ended whole, and when no sink can be made. Null with *error set
// when no surface can be made.
PageSink* PdfSinkCreate(int fd, double pageWidth, double pageHeight, std::string* error,
                        const std::string& dropPath = "");
// The family of the font the last setFont chose ("" before one): the face asked for when the
// system has it, else that of "monospace".
std::string PdfSinkFontFamily(const PageSink* sink);
