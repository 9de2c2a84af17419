// An edition's program run whole, headless, as a user would start it from a shell: its screens and
// messages are what it prints.
#pragma once

#include <string>
#include <vector>

// Runs program (a file in the build's bin folder, e.g. "TolmarEdition") with args under
// VEK_UI=headless, its read/write tree and HOME at rw, in folder cwd when not empty; returns its
// standard output once it ends ("spawn failed" when it does not start). A Tolmar run's user has
// started it before: without an AllUsers VEKRQ.prf one saying ZONETIME=TRUE is written.
std::string HeadlessProgramRun(const std::string& program, const std::vector<std::string>& args,
                               const std::string& rw, const std::string& cwd = "");

// The Tolmar program, as HeadlessProgramRun.
inline std::string TolmarProgramRun(const std::vector<std::string>& args, const std::string& rw,
                                    const std::string& folder = "") {
    return HeadlessProgramRun("TolmarEdition", args, rw, folder);
}
