/*
 * Ties the shared start-up functions to this edition: each function here forwards one call, three
 * of them adding the edition name, and keeps no state.
 */
#include "panel/startup.h"

#include "core/session/rwfolders.h"
#include "core/session/session.h"

StartupEnv StartupEnvFromSystem() {
    return StartupEnvRead("Tolmar");
}

void PanelStartupVarsSet(Session* s, const StartupEnv& env) {
    EditionVarsSet(s, env, "Tolmar");
}

int PanelFoldersSetup(Session* s, const StartupEnv& env, bool* newUser) {
    return EditionFoldersSetup(s, env, "Tolmar", newUser);
}

std::string PanelUserFolderPath(Session* s, std::string_view sub) {
    return UserFolderPathMade(s, sub);
}
