// What the fuzz targets share: the input taken apart from the front (selector bytes, then the
// rest), a fresh headless session whose search paths reach only its own folders, and the record
// formats the loader targets pick by the input's first byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/harness.h"

struct Session;
struct Task;

// An input read from the front: selector bytes first, then the rest as one text.
class FuzzInput {
   public:
    FuzzInput(const uint8_t* data, size_t size)
        : rest_(reinterpret_cast<const char*>(data), size) {}
    // The next byte; 0 once the input is used up.
    uint8_t Byte() {
        if (rest_.empty()) return 0;
        auto b = static_cast<uint8_t>(rest_[0]);
        rest_.remove_prefix(1);
        return b;
    }
    std::string_view Rest() const { return rest_; }

   private:
    std::string_view rest_;
};

// A fresh session (tests/support/harness.h) whose ZPATH lists for profiles, colorizations and
// the other named objects hold only <root>/named, so no reader reaches a file of the machine.
class FuzzSession : public TestSession {
   public:
    FuzzSession();
    ~FuzzSession();
    // <root>/named, where a target puts the files it gives the readers.
    const std::string& NamedFolder() const { return named_; }
    // Writes bytes as <root>/named/<name> and returns its path.
    std::string WriteNamed(const std::string& name, std::string_view bytes) const;
    // Writes bytes as the user's own Options file <name> (the first folder the readers try).
    std::string WriteUserOption(const std::string& name, std::string_view bytes) const;

   private:
    std::string named_;
};

// One record format of the loader targets: the profile text written as FZ.fp.
struct FuzzFormat {
    const char* name;
    const char* fp;
};
const std::vector<FuzzFormat>& FuzzFormats();
// The format the selector byte picks (its low five bits).
const FuzzFormat& FuzzFormatPick(uint8_t selector);

// Opens the file at path as the program does (FileOpenInEditor) under profile FZ, holding the
// format's text, in mode 'E' or 'B', reading it whole; the task, or null after its message.
Task* FuzzOpen(FuzzSession& fs, const FuzzFormat& format, const std::string& path, char mode);
// Ends every task of the session and drops its frames, without questions.
void FuzzCloseAll(FuzzSession& fs);
// The texts of the task's data lines, in order.
std::vector<std::string> FuzzDataLines(const Task* task);
// Stops the run with a message on standard error: a property a target checks does not hold.
[[noreturn]] void FuzzFail(const char* what, const std::string& detail);
