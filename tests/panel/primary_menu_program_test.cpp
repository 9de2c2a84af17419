// The Tolmar program started with no file, headless: it shows the primary option menu of the
// menu style in the profile, under its title.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/os/env.h"
#include "tests/support/harness.h"
#include "tests/support/program_run.h"

namespace {

// Each test starts the program through TolmarProgramRun with its own writable root below the
// session's root, then searches the returned screen text for the rows it expects.
class PrimaryMenuProgramTest : public ::testing::Test {
   protected:
    TestSession t;
    // Built from t.root(), so t has to stay declared before it: members are initialised in
    // declaration order.
    std::string rw = t.root() + "/prog-rw";

    void SetUp() override {
        // The folder carries the name OsUserName() gives, not a fixed test name, and the profile
        // written further down goes into the same folder.
        std::filesystem::create_directories(rw + "/System/" + OsUserName());
        std::filesystem::create_directories(rw + "/Temp/" + OsUserName());
        std::filesystem::create_directories(rw + "/System/AllUsers");
    }
};

TEST_F(PrimaryMenuProgramTest, StartedWithoutAFileItShowsThePrimaryOptionMenu) {
    std::string screen = TolmarProgramRun({}, rw, t.root());
    EXPECT_NE(screen.find(
                  "[title]  VEK/TolmarEdition 7.0 Primary Option Panel  (3270-ENTER = Ctrl+Enter,  "
                  "CR = Enter)"),
              std::string::npos)
        << screen;
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the screen begins with the command line.
    EXPECT_EQ(screen.rfind("  OPTION ===>", 0), 0u) << screen;
    EXPECT_NE(screen.find("  0  Settings"), std::string::npos) << screen;
    EXPECT_NE(screen.find("  X  Exit"), std::string::npos) << screen;
}

TEST_F(PrimaryMenuProgramTest, AnUnknownMenuStyleFallsBackToTheLegacyMenu) {
    t.WriteFile("prog-rw/System/" + OsUserName() + "/VEKRQ.prf",
                "ZONETIME=TRUE\nZMENUSTYLE=Fancy\n");
    std::string screen = TolmarProgramRun({}, rw, t.root());
    EXPECT_NE(screen.find("Unknown menu style 'Fancy', default = 'Legacy'"), std::string::npos)
        << screen;
    EXPECT_NE(screen.find("  0  Settings"), std::string::npos) << screen;
}

TEST_F(PrimaryMenuProgramTest, JumpZeroSevenListsTheFileProfiles) {
    std::string screen = TolmarProgramRun({"-S=0.7"}, rw, t.root());
    EXPECT_NE(screen.find(" File profiles"), std::string::npos) << screen;
    EXPECT_NE(screen.find("   COBOL"), std::string::npos) << screen;
    // The menu's first option must be gone, which shows that the start jump led past the menu and
    // did not just draw the list's title.
    EXPECT_EQ(screen.find("  0  Settings"), std::string::npos) << screen;
}

}  // namespace
