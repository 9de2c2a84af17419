// The desktop menu entry: where it goes, that it passes the freedesktop validator, that its Exec
// line runs the installed program with its install folder, and that the uninstall list names it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/setup/installer_fixture.h"

namespace fs = std::filesystem;

namespace {

std::string EntryPath(const std::string& root) {
    // Root writes the system's entry: the first folder of XDG_DATA_DIRS.
    return root + (geteuid() == 0 ? "/sysdata" : "/data") + "/applications/vek-tolmar.desktop";
}

}  // namespace

TEST_F(InstallerTest, DesktopEntryRunsTheInstalledProgram) {
    std::ifstream program(VEK_BIN_DIR "/TolmarEdition", std::ios::binary);
    std::ostringstream bytes;
    bytes << program.rdbuf();
    programBytes_ = bytes.str();
    MakeArchives('T');
    base_ = root_ + "/my apps $HOME 100%";  // characters the Exec line must quote
    ProgramRun run = Install("\nt\n" + base_ + "\nx\nY\n\n\n");
    ASSERT_EQ(run.status, 0) << run.output;

    std::string path = EntryPath(root_);
    ASSERT_TRUE(fs::is_regular_file(path)) << run.output;
    EXPECT_NE(run.output.find("Desktop menu entry written:\n\n   " + path), std::string::npos);
    EXPECT_EQ(Count(run.output, "Y or N: "), 2);  // "x" asks again
    std::string entry = Read(path);
    EXPECT_EQ(DesktopValue(entry, "Terminal"), "true");
    EXPECT_EQ(DesktopValue(entry, "Type"), "Application");

    ExpectDesktopEntryValid(path);

    std::string target = Target("Tolmar");
    std::vector<std::string> args = DesktopExecArgs(DesktopValue(entry, "Exec"));
    EXPECT_EQ(args, (std::vector<std::string>{"env", "VEKRQ70=" + target,
                                              target + "/bin/TolmarEdition", "%F"}));

    // Run as the menu would, with a file for %F, on the headless screen.
    ProgramRun edit =
        RunAsMenu(args, {"HOME=" + root_ + "/home", "XDG_DATA_HOME=" + root_ + "/data"},
                  "installed and running\n", root_);
    EXPECT_EQ(edit.status, 0) << edit.output;
    EXPECT_NE(edit.output.find("000001 installed and running"), std::string::npos) << edit.output;

    // The uninstall list from the bin archive gains the entry's path, once.
    EXPECT_EQ(Read(target + "/bin/uninstall.txt"), "bin\nDialogs\n" + path + "\n");
    ASSERT_EQ(Install("\nt\n" + base_ + "\ny\n\n\n").status, 0);
    EXPECT_EQ(Read(target + "/bin/uninstall.txt"), "bin\nDialogs\n" + path + "\n");
}

TEST_F(InstallerTest, EndOfInputAtTheDesktopQuestionMakesNoEntry) {
    MakeArchives('T');
    ProgramRun run = Install("\nt\n" + base_ + "\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("End of input: no desktop menu entry made."), std::string::npos);
    EXPECT_FALSE(fs::exists(EntryPath(root_)));
}

TEST_F(InstallerTest, NoDesktopEntryForAProgramPathThatEnvWouldMisread) {
    MakeArchives('T');
    base_ = root_ + "/a=b";
    ProgramRun run = Install("\nt\n" + base_ + "\nY\n\n\n");
    EXPECT_NE(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("install complete."), std::string::npos);
    EXPECT_NE(run.output.find("The program's path holds '='"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(EntryPath(root_)));
    EXPECT_NE(run.output.find("Install actions logged in file:"), std::string::npos);
}
