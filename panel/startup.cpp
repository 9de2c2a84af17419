#include "panel/startup.h"

#include "core/session/rwfolders.h"
#include "core/session/session.h"
#include "core/session/var.h"

StartupEnv StartupEnvFromSystem() {
    return StartupEnvRead("Tolmar");
}

void PanelStartupVarsSet(Session* s, const StartupEnv& env) {
    s->programPath = env.programPath;
    s->edition = "Tolmar";
    VarSet(s, "ZVEKVERSION", "7.0");
    VarSet(s, "ZVEKBUILD", "1651");
    VarSet(s, "ZVEKEDITION", "Tolmar");
    VarSet(s, "ZVEKEXE", s->programPath);
}

int PanelFoldersSetup(Session* s, const StartupEnv& env, bool* newUser) {
    return EditionFoldersSetup(s, env, "Tolmar", newUser);
}

std::string PanelUserFolderPath(Session* s, std::string_view sub) {
    return UserFolderPathMade(s, sub);
}

std::string PanelStartupMacroPath(Session* s) {
    return StartupMacroPath(s);
}
