// SPLIT typed in the Lumira edition: the second instance's arguments and where it goes (seen
// through recording starters), the profile and "current" place written first, the layout from
// ZEDIT.NEWEDITS; inside tmux a pane beside or under this one with the edition's variables.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "core/commands/general_commands.h"
#include "core/session/proccalls.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "core/session/winpos.h"
#include "platform/os/env.h"
#include "platform/os/files.h"
#include "platform/os/process.h"
#include "platform/ui/headless/headless.h"
#include "platform/ui/ui.h"
#include "tests/support/harness.h"

namespace {

std::vector<std::string> g_splitRuns;

std::string Joined(const char* how, const std::vector<std::string>& argv) {
    std::string out = how;
    for (const std::string& a : argv) out += "|" + a;
    return out;
}

// Sets an environment variable for one test and puts the old value back.
struct EnvSet {
    std::string name, old;
    bool had;
    EnvSet(const char* n, const char* value) : name(n), had(getenv(n) != nullptr) {
        if (had) old = getenv(n);
        setenv(n, value, 1);
    }
    ~EnvSet() {
        if (had)
            setenv(name.c_str(), old.c_str(), 1);
        else
            unsetenv(name.c_str());
    }
};

class Split : public ::testing::Test {
   protected:
    TestSession ts;
    Session* s = ts.session();

    void SetUp() override {
        g_splitRuns.clear();
        s->edition = "Lumira";
        s->programPath = "/opt/vek dir/LumiraEdition";
        s->profileLoaded = true;
        GeneralCommandsInstall(s);
        ProcessCallsSet(s, {[](const std::vector<std::string>& argv) {
                                g_splitRuns.push_back(Joined("start", argv));
                                return 0;
                            },
                            [](const std::vector<std::string>& argv) {
                                g_splitRuns.push_back(Joined("foreground", argv));
                                return 0;
                            },
                            [](const std::vector<std::string>& argv) {
                                g_splitRuns.push_back(Joined("quiet", argv));
                                return 0;
                            }});
    }
    void TearDown() override { UiBackendSet(HeadlessBackend()); }
    void Run(const std::string& text) {
        ts.ClearMessages();
        ts.Run(text);
    }
};

TEST_F(Split, LayoutsGiveTheNewInstanceItsWindowCommand) {
    const std::pair<const char*, const char*> cases[] = {
        {"SPLIT V", "foreground|/opt/vek dir/LumiraEdition|-Swindow hsize half hpos left"},
        {"SPLIT horizontal", "foreground|/opt/vek dir/LumiraEdition|-Swindow vsize half vpos top"},
        {"SPLIT c", "foreground|/opt/vek dir/LumiraEdition|-Swindow cascade"},
        {"SPLIT F", "foreground|/opt/vek dir/LumiraEdition"},
    };
    for (const auto& [command, run] : cases) {
        g_splitRuns.clear();
        Run(command);
        EXPECT_EQ(g_splitRuns, std::vector<std::string>{run}) << command;
        EXPECT_TRUE(ts.Messages().empty()) << command << ": " << ts.LastMessage();
    }
    EXPECT_TRUE(OsExists(UserFolderPath(s, "System") + "/VEKRQ.prf"));
    EXPECT_TRUE(OsExists(SavedWindowPath(s, "current")));
}

TEST_F(Split, WithoutALayoutTheNewEditsOptionDecides) {
    const std::pair<const char*, const char*> cases[] = {
        {"KeepInCurrentSession", "-Swindow vsize half vpos top"},
        {"NEWSESSIONSIDEBYSIDE", "-Swindow hsize half hpos left"},
        {"NewSessionCascade", "-Swindow cascade"},
    };
    for (const auto& [mode, option] : cases) {
        VarSet(s, "ZEDIT.NEWEDITS", mode);
        g_splitRuns.clear();
        Run("SPLIT");
        EXPECT_EQ(g_splitRuns, std::vector<std::string>{std::string("foreground|") +
                                                        s->programPath + "|" + option})
            << mode;
    }
    VarSet(s, "ZEDIT.NEWEDITS", "Elsewhere");
    g_splitRuns.clear();
    Run("SPLIT X");
    EXPECT_TRUE(g_splitRuns.empty());
}

TEST_F(Split, InsideTmuxANewPaneGetsTheProgramAndTheEditionsVariables) {
    if (!OsProgramFound("tmux")) GTEST_SKIP() << "tmux is not installed";
    EnvSet tmux("TMUX", "/tmp/tmux-test,1,0");
    EnvSet pane("TMUX_PANE", "%7");
    EnvSet rw("VEKLE70RW", "/rw with blank");
    UiBackend term = *HeadlessBackend();
    term.name = "term";
    term.pixel = nullptr;
    UiBackendSet(&term);
    Run("SPLIT V");
    std::string cwd = OsCurrentFolder();
    ASSERT_EQ(g_splitRuns.size(), 1u);
    EXPECT_EQ(g_splitRuns[0], "quiet|tmux|split-window|-h|-t|%7|-c|" + cwd +
                                  "|-e|VEK_UI=term|-e|VEKLE70RW=/rw with blank|--|/opt/vek "
                                  "dir/LumiraEdition|-Swindow hsize half hpos left");
    g_splitRuns.clear();
    Run("SPLIT F");
    ASSERT_EQ(g_splitRuns.size(), 1u);
    EXPECT_EQ(g_splitRuns[0].rfind("quiet|tmux|new-window|-c|", 0), 0u) << g_splitRuns[0];
}

}  // namespace
