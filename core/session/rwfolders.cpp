#include "core/session/rwfolders.h"

#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/env.h"
#include "platform/os/files.h"

namespace {

constexpr unsigned kOwnMode = 0700;     // the user's own folders
constexpr unsigned kSharedMode = 0755;  // folders other users' folders sit in

// Makes path when it is missing; *made tells whether it was. 0, or -1.
int MakeIfMissing(const std::string& path, unsigned mode, bool* made) {
    *made = false;
    if (OsIsDir(path)) return 0;
    // A read/write root named by the environment may not exist yet: its parents are made too.
    if (OsMakeDirs(path, mode) != 0) return -1;
    *made = true;
    return 0;
}

// The folder below which the user's own folder sits; with no user name it is that folder.
std::string UserBelow(const std::string& folder, const std::string& user) {
    return user.empty() ? folder : folder + "/" + user;
}

bool UserNameUsable(const std::string& user) {
    return user.find('/') == std::string::npos && (user.empty() || user.front() != '.');
}

void CreateFailed(Session* s, const std::string& path) {
    ShowMsg(s, "", "Unable to create READ/WRITE directory for saving of modified options:\n\n%s",
            path.c_str());
}

}  // namespace

std::string InstallFolderBesideProgram(const std::string& programPath, std::string_view edition) {
    std::string above = OsDirName(OsDirName(programPath));
    // An installed edition: <install folder>/bin/<program>, beside the folders it reads.
    if (OsIsDir(above + "/Dialogs") && OsIsDir(above + "/Profiles")) return above;
    // A build: bin/<program> beside share/vek/<edition>.
    return above + "/share/vek/" + std::string(edition);
}

StartupEnv StartupEnvRead(std::string_view edition) {
    bool tolmar = edition == "Tolmar";
    StartupEnv env;
    env.programPath = OsProgramPath();
    env.userName = OsUserName();
    env.installVar = OsGetEnv(tolmar ? "VEKRQ70" : "VEKLE70");
    env.rwVar = OsGetEnv(tolmar ? "VEKRQ70RW" : "VEKLE70RW");
    env.xdgDataHome = OsGetEnv("XDG_DATA_HOME");
    env.home = OsHomeDir();
    return env;
}

int EditionFoldersSetup(Session* s, const StartupEnv& env, std::string_view edition,
                        bool* newUser) {
    *newUser = false;
    if (!UserNameUsable(env.userName)) {
        ShowMsg(s, "", "The account name '%s' can not name a folder for VEK options files.",
                env.userName.c_str());
        return -1;
    }
    s->userName = env.userName;
    s->installFolder = !env.installVar.empty()
                           ? env.installVar
                           : InstallFolderBesideProgram(env.programPath, edition);
    // The root of the file system plays the install folder's drive root.
    s->installRoot = "/";

    if (!env.rwVar.empty()) {
        s->rwRoot = env.rwVar;
        return 0;
    }

    // The per-user data folder: $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
    bool xdg = !env.xdgDataHome.empty() && env.xdgDataHome.front() == '/';
    std::string data = xdg ? env.xdgDataHome : env.home + "/.local/share";
    std::string root = data + "/vek/" + std::string(edition);
    s->rwRoot = root;
    if ((!xdg && env.home.empty()) || (!OsIsDir(root) && OsMakeDirs(root, kOwnMode) != 0)) {
        CreateFailed(s, root);
        return -1;
    }
    const std::string temp = root + "/Temp";
    const std::string system = root + "/System";
    const std::string userSystem = UserBelow(system, s->userName);
    struct Step {
        std::string path;
        unsigned mode;
    };
    const Step steps[] = {
        {temp, kSharedMode},    {UserBelow(temp, s->userName), kOwnMode},
        {system, kSharedMode},  {system + "/AllUsers", kSharedMode},
        {userSystem, kOwnMode},
    };
    bool userMade = false;
    for (const Step& step : steps) {
        bool made = false;
        if (MakeIfMissing(step.path, step.mode, &made) != 0) {
            CreateFailed(s, step.path);
            return -1;
        }
        if (made && step.path == userSystem) userMade = true;
    }
    if (userMade) {
        *newUser = true;
        ShowMsg(s, "", "Created READ/WRITE directory for saving of modified options:\n\n%s\n\n",
                userSystem.c_str());
    }
    return 0;
}

std::string UserFolderPathMade(Session* s, std::string_view sub, bool tell) {
    std::string out = s->rwRoot + "/" + std::string(sub);
    bool madeSub = false, madeUser = false;
    if (MakeIfMissing(out, kSharedMode, &madeSub) != 0) {
        ShowMsg(s, "SESSION52", "Unable to create path for user control files:\n\n%s", out.c_str());
        return out;
    }
    if (!s->userName.empty()) {
        out += "/" + s->userName;
        if (MakeIfMissing(out, kOwnMode, &madeUser) != 0) {
            ShowMsg(s, "SESSION52", "Unable to create path for user control files:\n\n%s",
                    out.c_str());
            return out;
        }
    }
    if ((!madeSub && !madeUser) || !tell) return out;
    std::string text = "Created user directory for VEK ";
    text += sub == "Temp" ? "temporary" : "options";
    text += " files:\n\n" + out;
    ShowMsgText(s, "", text);
    return out;
}

std::string StartupMacroPath(Session* s) {
    std::string shared = s->rwRoot + "/System/AllUsers/VEKINIT.C";
    if (OsIsFile(shared)) {
        // A shared folder lets anyone plant a macro: run it only when no one else could have.
        OsFileInfo info;
        bool trusted = OsFileInfoGet(shared, true, &info) == 0 &&
                       (info.owner == OsUserId() || info.owner == 0) && (info.mode & 022) == 0;
        if (trusted) return shared;
        ShowMsg(s, "SESSION54",
                "The shared start-up macro '%s' is not run: it belongs to another user or others "
                "may write it.",
                shared.c_str());
    }
    std::string own = UserBelow(s->rwRoot + "/System", s->userName) + "/VEKINIT.C";
    return OsIsFile(own) ? own : "";
}

void EditionVarsSet(Session* s, const StartupEnv& env, std::string_view edition) {
    s->programPath = env.programPath;
    s->edition = edition;
    VarSet(s, "ZVEKVERSION", "7.0");
    VarSet(s, "ZVEKBUILD", "1651");
    VarSet(s, "ZVEKEDITION", edition);
    VarSet(s, "ZVEKEXE", s->programPath);
}
