// The installer on a small file system that fills up while it unpacks: the earlier install is
// left whole and still runs (or nothing is left), the stage is gone, the message says the disk
// is full, and the remover still removes the earlier install completely.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "tests/setup/installer_fixture.h"

namespace fs = std::filesystem;

namespace {

class InstallerFullDiskTest : public InstallerTest {
   protected:
    void SetUp() override {
        InstallerTest::SetUp();
        base_ = root_ + "/small";
        fs::create_directories(base_);
        if (geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
        if (mount("tmpfs", base_.c_str(), "tmpfs", 0, "size=4m,mode=0755") != 0)
            GTEST_SKIP() << "cannot mount a small tmpfs here: " << std::strerror(errno);
        mounted_ = true;
    }
    void TearDown() override {
        if (mounted_) umount2(base_.c_str(), MNT_DETACH);
        InstallerTest::TearDown();
    }

    // The help archive with one member of bytes that do not compress.
    void BigHelpArchive(size_t bytes) const {
        std::mt19937 random(7);
        std::string data(bytes, '\0');
        for (char& c : data) c = static_cast<char>(random());
        WriteArchive("TE-help.zip", {{"General.help", "help\n"}, {"Big.help", data}});
    }

    bool mounted_ = false;
};

}  // namespace

TEST_F(InstallerFullDiskTest, TheEarlierInstallStaysWholeAndRuns) {
    struct Case {
        const char* name;
        size_t bytes;         // of the big help member
        const char* message;  // what the run says
    };
    const Case cases[] = {
        // The copy of the archive fits, what it unpacks to does not.
        {"unzip fills the disk", 3 << 20, "(unzip status 50: the disk is full)"},
        // Not even the copy fits.
        {"the copy fills the disk", 5 << 20, "Unable to copy file:"},
        {"the copy fills the disk", 5 << 20, "No space left on device"},
    };
    MakeArchives('T');
    ASSERT_EQ(Install(Answers("t")).status, 0);
    std::string program = Target("Tolmar") + "/bin/TolmarEdition";
    std::vector<std::string> before = Tree(base_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BigHelpArchive(c.bytes);
        ProgramRun run = Install(Answers("t"));
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("install complete."), std::string::npos);
        EXPECT_EQ(Tree(base_), before);
        EXPECT_FALSE(fs::exists(Stage("Tolmar")));
        ProgramRun started = RunProgram({program}, {"PATH=/usr/bin:/bin"}, "", root_);
        EXPECT_EQ(started.status, 0);
        EXPECT_EQ(started.output, "started\n");
        EXPECT_EQ(LogHeads("Tolmar").back(), "Install failed:");
    }

    // The remover still finds a complete list, and removes everything of the install.
    fs::copy_file(VEK_BIN_DIR "/remover", Target("Tolmar") + "/bin/remover");
    ProgramRun removed =
        RunProgram({Target("Tolmar") + "/bin/remover"}, Environment(""), "\n", root_);
    EXPECT_EQ(removed.status, 0) << removed.output;
    EXPECT_EQ(Tree(base_), std::vector<std::string>{});
}

TEST_F(InstallerFullDiskTest, AFirstInstallThatDoesNotFitLeavesNothing) {
    MakeArchives('T');
    BigHelpArchive(3 << 20);
    ProgramRun run = Install(Answers("t"));
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("(unzip status 50: the disk is full)"), std::string::npos)
        << run.output;
    EXPECT_EQ(Tree(base_), std::vector<std::string>{});
}
