// Registered applications on any bytes: the input is the user's OptionsRegApp.txt, and every
// application it names is launched on a file as the file list launches it, with starters that
// only check what they are handed (nothing runs). The file must reach the program as one
// argument, last, or inside the shell text as one quoted word.
#include "core/profiles/regapp.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/session/dsnvars.h"
#include "core/session/options.h"
#include "core/session/proccalls.h"
#include "core/session/session.h"
#include "fuzz/support/fuzz_session.h"

namespace {

const std::string kFile = "/x/a b;$(touch z)'.txt";
bool g_withFile = false;  // the launch is given kFile

int Started(const std::vector<std::string>& argv) {
    if (argv.empty() || (g_withFile && argv.back() != kFile))
        FuzzFail("the file is not the last argument", "");
    return 0;
}

int Waited(const std::vector<std::string>& argv) {
    if (argv.size() != 3 || (g_withFile && argv[2].find(ShellQuote(kFile)) == std::string::npos))
        FuzzFail("the file is not quoted in the shell text", argv.empty() ? "" : argv.back());
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    FuzzSession fs;
    Session* s = fs.session();
    ProcessCallsSet(s, {Started, Waited, Waited});
    fs.WriteUserOption("OptionsRegApp.txt", in.Rest());
    std::vector<RegAppEntry> apps;
    if (OptionsRegAppRead(s, &apps) != 0) return 0;
    for (const RegAppEntry& app : apps) {
        g_withFile = true;
        RegAppLaunch(s, app.name, kFile);
        g_withFile = false;
        RegAppLaunch(s, app.name, "");
    }
    return 0;
}
