#include "core/files/fileopen_instance.h"

#include <string_view>

#include "core/edit/task.h"
#include "core/session/command.h"
#include "core/session/history.h"
#include "core/session/instance.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/userprofile.h"
#include "core/session/var.h"

namespace {

// The window arrangement of a ZEDIT.NEWEDITS value: the command run here, the one passed on,
// and where a terminal edition puts the new instance.
struct Arrangement {
    std::string_view value;
    std::string_view here;
    std::string_view there;
    InstancePlace place;
};

constexpr Arrangement kArrangements[] = {
    {"NewSessionFullOverlay", "", "", InstancePlace::Window},
    {"NewSessionCascade", "window normal", "window cascade", InstancePlace::Window},
    {"NewSessionSideBySide", "window hsize half hpos left", "window hsize half hpos right",
     InstancePlace::SideBySide},
    {"NewSessionOverUnder", "window vsize half vpos top", "window vsize half vpos bottom",
     InstancePlace::OverUnder},
};

const Arrangement& ArrangementOf(Session* s) {
    const std::string value = VarGet(s, "ZEDIT.NEWEDITS");
    for (const Arrangement& a : kArrangements)
        if (a.value == value) return a;
    return kArrangements[0];
}

}  // namespace

std::vector<std::string> FileNewInstanceArgs(Session* s, const std::string& path, char mode) {
    std::vector<std::string> args{s->programPath};
    if (mode == 'B') args.emplace_back("-B");
    if (mode == 'V') args.emplace_back("-V");
    const Arrangement& a = ArrangementOf(s);
    if (!a.there.empty()) args.push_back("-S" + std::string(a.there));
    static const std::pair<const char*, const char*> kOptions[] = {
        {"-P", "ZPROFILE"}, {"-I", "ZIMACRO"}, {"-X", "ZXMACRO"}, {"-M", "ZMAXRECLEN"}};
    for (const auto& [option, var] : kOptions) {
        const std::string value = VarGet(s, var);
        if (!value.empty()) args.push_back(option + value);
    }
    args.emplace_back("--");
    args.push_back(path);
    return args;
}

int FileOpenInNewInstance(Session* s, const std::string& path, char mode) {
    PcmdHistorySave(s);
    FileHistorySave(s);
    ProfileWrite(s);
    const Arrangement& a = ArrangementOf(s);
    if (!a.here.empty()) PrimaryCommandRun(s, a.here);
    const bool tolmar = EditIsTolmar(s);
    // The Tolmar edition goes on at once; the windowed one waits for the new window, so that
    // the user's next keys do not race its start.
    if (InstanceLaunch(s, a.place, FileNewInstanceArgs(s, path, mode), !tolmar) != 0) {
        if (tolmar)
            ShowMsg(s, "FILESERV85", "Unable to start new VEK process for new Edit/Browse.");
        else
            ShowMsg(s, "FILESERV140", "Unable to create process to execute VEK.");
        return -1;
    }
    return 0;
}
