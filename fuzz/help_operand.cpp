// HELP operands on any bytes, as typed after HELP in either edition: the document names found in
// a help folder of the session's own (case-blind), plain suffixes only, no document path outside
// it; the second instance's start is recorded, never made.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/commands/general_commands.h"
#include "core/commands/help_command.h"
#include "core/session/proccalls.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "fuzz/support/fuzz_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const uint8_t selector = in.Byte();
    FuzzSession fs;
    Session* s = fs.session();
    s->edition = selector & 1 ? "Lumira" : "Tolmar";
    GeneralCommandsInstall(s);
    static std::vector<std::vector<std::string>> starts;
    starts.clear();
    auto record = [](const std::vector<std::string>& argv) {
        starts.push_back(argv);
        return 0;
    };
    ProcessCallsSet(s, {record, record, record});
    const std::string help = fs.NamedFolder() + "/help";
    fs.WriteNamed("help/FAQ.help", "TOPIC: Introduction\n");
    fs.WriteNamed("help/readme_a.HELP", "TOPIC: Introduction\n");
    fs.WriteNamed("TXT.fp", "Bounds=1,255\n");
    fs.WriteNamed("HELP.fp", "Bounds=1,255\n");
    VarSet(s, "ZPATH.HELP", help);
    VarSet(s, "ZPATH.TEMP", fs.NamedFolder());
    HelpCommand(s, in.Rest());
    for (const std::vector<std::string>& argv : starts) {
        // The document is one argument naming a file of the help folder.
        if (argv.size() < 2 || argv[1].rfind("-B" + help + "/", 0) != 0)
            FuzzFail("help document outside its folder", argv.size() > 1 ? argv[1] : "");
        if (argv[1].find("/..", help.size() + 2) != std::string::npos)
            FuzzFail("help document path climbs", argv[1]);
    }
    FuzzCloseAll(fs);
    return 0;
}
