/*
 * Changes to the environment last only as long as a PrintFixture: the constructor saves four
 * variables, IsolatePath and the tests overwrite them, and the destructor puts them back. Scripts
 * written to bin are found by name once PATH points there, which is how fakes replace real
 * programs.
 */
#include "tests/platform/print/print_fixture.h"

#include <sys/stat.h>

#include <cstdlib>

#include "platform/os/files.h"
#include "platform/os/process.h"

namespace {

const char* const kVars[] = {"PATH", "LPDEST", "PRINTER", "PAPERSIZE"};

}  // namespace

PrintFixture::PrintFixture() {
    OsMakeDirs(bin(), 0700);
    for (const char* var : kVars) {
        const char* value = std::getenv(var);
        // The flag tells an unset variable from an empty one, so the destructor can unset the
        // first and restore the second as empty.
        saved_.push_back({var, {value != nullptr, value ? value : ""}});
    }
}

PrintFixture::~PrintFixture() {
    for (const auto& [var, value] : saved_) {
        if (value.first)
            setenv(var.c_str(), value.second.c_str(), 1);
        else
            unsetenv(var.c_str());
    }
}

void PrintFixture::Script(const std::string& name, const std::string& body) const {
    std::string path = t_.WriteFile("bin/" + name, "#!/bin/sh\n" + body);
    chmod(path.c_str(), 0700);
}

void PrintFixture::IsolatePath() const {
    setenv("PATH", bin().c_str(), 1);
    for (const char* var : {"LPDEST", "PRINTER", "PAPERSIZE"}) unsetenv(var);
}

std::string PdfText(const std::string& path, bool* ran) {
    std::string out;
    *ran = OsProcessRun({"pdftotext", "-layout", path, "-"}, "", &out) == 0;
    return *ran ? out : "";
}
