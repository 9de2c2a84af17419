// The Lumira edition's start-up on a headless screen: the general commands of the edition are in
// place once it ran, so a general command reaches its dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session/dialogs.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "tests/support/harness.h"
#include "windowed/lumira.h"

namespace {

std::vector<std::string> g_runs;

TEST(LumiraStartup, GeneralCommandsReachTheirDialogs) {
    TestSession t;
    Session* s = t.session();
    StartupEnv env;
    env.userName = "tester";
    env.rwVar = t.root() + "/rw";
    env.installVar = std::string(VEK_BIN_DIR) + "/../share/vek/Lumira";
    env.home = t.root();
    ASSERT_EQ(LumiraStartup(s, env, {}), 0) << t.LastMessage();
    g_runs.clear();
    DialogCalls calls;
    calls.run = [](Session*, std::string_view name) {
        g_runs.emplace_back(name);
        return static_cast<int>(DLG_RETURN);
    };
    DialogCallsSet(s, &calls);
    t.Run("LISTDYNAMIC");
    EXPECT_EQ(g_runs, std::vector<std::string>{"DynListOpen"});
}

}  // namespace
