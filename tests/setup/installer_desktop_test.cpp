// The desktop menu entry: where it goes, that it passes the freedesktop validator, that its Exec
// line runs the installed program with its install folder, and that the uninstall list names it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/setup/installer_fixture.h"

namespace fs = std::filesystem;

TEST_F(InstallerTest, DesktopEntryRunsTheInstalledProgram) {
    std::ifstream program(VEK_BIN_DIR "/TolmarEdition", std::ios::binary);
    std::ostringstream bytes;
    bytes << program.rdbuf();
    programBytes_ = bytes.str();
    MakeArchives('T');
    base_ = root_ + "/my apps $HOME 100%";  // characters the Exec line must quote
    ProgramRun run = Install("\nt\n" + base_ + "\nx\nY\n\n\n");
    ASSERT_EQ(run.status, 0) << run.output;

    std::string path = EntryPath("Tolmar");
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

    // The uninstall list the installer wrote gains the entry's path, once.
    const std::string folders = "bin\nDialogs\nHelp\nMacros\nMenus\nProfiles\nTemplates\n";
    EXPECT_EQ(Read(target + "/bin/uninstall.txt"), folders + path + "\n");
    ASSERT_EQ(Install("\nt\n" + base_ + "\ny\n\n\n").status, 0);
    EXPECT_EQ(Read(target + "/bin/uninstall.txt"), folders + path + "\n");
}

// Two installs of one edition keep an entry each, named for their folder.
TEST_F(InstallerTest, EachInstallFolderHasItsOwnDesktopEntry) {
    MakeArchives('T');
    std::string first = base_;
    ASSERT_EQ(Install("\nt\n" + first + "\nY\n\n\n").status, 0);
    std::string firstEntry = EntryPath("Tolmar");
    base_ = root_ + "/other";
    ASSERT_EQ(Install("\nt\n" + base_ + "\nY\n\n\n").status, 0);
    std::string secondEntry = EntryPath("Tolmar");
    EXPECT_NE(firstEntry, secondEntry);
    for (const auto& [entry, folder] :
         {std::pair{firstEntry, first}, std::pair{secondEntry, base_}}) {
        SCOPED_TRACE(entry);
        EXPECT_EQ(DesktopValue(Read(entry), "TryExec"),
                  folder + "/VEKRQ/V70/Tolmar/bin/TolmarEdition");
        EXPECT_NE(Read(folder + "/VEKRQ/V70/Tolmar/bin/uninstall.txt").find(entry + "\n"),
                  std::string::npos);
    }
    // A reinstall answered N keeps the earlier entry in the list: the remover still finds it.
    ASSERT_EQ(Install(Answers("t")).status, 0);
    EXPECT_TRUE(fs::is_regular_file(secondEntry));
    EXPECT_NE(Read(Target("Tolmar") + "/bin/uninstall.txt").find(secondEntry + "\n"),
              std::string::npos);
}

TEST_F(InstallerTest, EndOfInputAtTheDesktopQuestionMakesNoEntry) {
    MakeArchives('T');
    ProgramRun run = Install("\nt\n" + base_ + "\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("End of input: no desktop menu entry made."), std::string::npos);
    EXPECT_FALSE(fs::exists(EntryPath("Tolmar")));
}

TEST_F(InstallerTest, NoDesktopEntryForAProgramPathThatEnvWouldMisread) {
    MakeArchives('T');
    base_ = root_ + "/a=b";
    ProgramRun run = Install("\nt\n" + base_ + "\nY\n\n\n");
    EXPECT_NE(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("install complete."), std::string::npos);
    EXPECT_NE(run.output.find("The program's path holds '='"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(EntryPath("Tolmar")));
    EXPECT_NE(run.output.find("Install actions logged in file:"), std::string::npos);
}
