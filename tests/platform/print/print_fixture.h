// What the print tests share: a scratch folder with a bin folder that can stand first on PATH,
// the environment that printing reads put back afterwards, and pdftotext's view of a PDF.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/support/harness.h"

class PrintFixture {
   public:
    PrintFixture();
    ~PrintFixture();
    PrintFixture(const PrintFixture&) = delete;
    PrintFixture& operator=(const PrintFixture&) = delete;

    const std::string& root() const { return t_.root(); }
    std::string bin() const { return t_.root() + "/bin"; }
    // Writes an executable shell script bin/<name>.
    void Script(const std::string& name, const std::string& body) const;
    // PATH holds only bin(); LPDEST, PRINTER and PAPERSIZE are unset (all put back at the end).
    void IsolatePath() const;
    TestSession& session() { return t_; }

   private:
    TestSession t_;
    std::vector<std::pair<std::string, std::pair<bool, std::string>>> saved_;
};

// `pdftotext -layout path -`, or "" with *ran false when pdftotext is missing.
std::string PdfText(const std::string& path, bool* ran);
