// An edition packaged by scripts/package from this build, installed by the installer and started
// as a user starts it: by its path, with no variable naming its folders. It finds its menus,
// dialogs and help in the folder above its own, whatever the umask was at the install, and any
// user may run it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/setup/installer_fixture.h"

namespace fs = std::filesystem;

namespace {

unsigned ModeOf(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return 0;
    return st.st_mode & 07777;
}

// Every folder below and at folder with a mode other than 0755, every file with one other than
// 0644 or 0755.
std::vector<std::string> OddModes(const std::string& folder) {
    std::vector<std::string> odd;
    if (ModeOf(folder) != 0755) odd.push_back(folder);
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::end(it); ++it) {
        unsigned mode = ModeOf(it->path());
        bool dir = it->is_directory();
        if ((dir && mode != 0755) || (!dir && mode != 0644 && mode != 0755))
            odd.push_back(it->path().string() + " " + std::to_string(mode));
    }
    return odd;
}

// The messages a run showed in boxes, in order.
std::vector<std::string> Boxes(const std::string& output) {
    std::vector<std::string> boxes;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("[box] ", 0) == 0) boxes.push_back(line);
    }
    return boxes;
}

class InstalledProgramTest : public InstallerTest {
   protected:
    // The edition's archives as scripts/package makes them from this build's programs.
    void Package(const std::string& edition) {
        ProgramRun run = RunProgram({VEK_SOURCE_DIR "/scripts/package", "--bin", VEK_BIN_DIR,
                                     "--out", root_ + "/pkg", edition},
                                    Environment(""), "", root_);
        ASSERT_EQ(run.status, 0) << run.output;
        fs::remove_all(dist_);
        fs::rename(root_ + "/pkg/" + edition, dist_);
    }
    // The installed program run headless by its path, with a home of its own and no variable.
    ProgramRun Start(const std::string& edition, const std::vector<std::string>& args = {}) const {
        std::vector<std::string> argv{Target(edition) + "/bin/" + edition + "Edition"};
        argv.insert(argv.end(), args.begin(), args.end());
        return RunProgram(
            argv, {"PATH=/usr/bin:/bin", "HOME=" + root_ + "/user", "VEK_UI=headless", "LANG=C"},
            "", root_);
    }
};

}  // namespace

TEST_F(InstalledProgramTest, StartedByItsPathItFindsItsMenusAndHelp) {
    Package("Tolmar");
    ASSERT_FALSE(HasFatalFailure());
    ProgramRun run = Install(Answers("t"));
    ASSERT_EQ(run.status, 0) << run.output;

    // The first start sets the new user up; the second shows the primary option menu.
    ProgramRun first = Start("Tolmar");
    EXPECT_EQ(first.status, 0) << first.output;
    ProgramRun menu = Start("Tolmar");
    EXPECT_EQ(menu.status, 0) << menu.output;
    EXPECT_TRUE(Has(menu.output, "OPTION ===>")) << menu.output;
    EXPECT_TRUE(Has(menu.output, "Primary Option Panel")) << menu.output;
    for (const char* missing : {"MENU50", "DLG300", "Unable to open"})
        EXPECT_FALSE(Has(first.output + menu.output, missing)) << missing << "\n" << menu.output;

    // HELP on a command browses its document from the installed Help folder.
    std::ofstream(root_ + "/note.txt") << "a note\n";
    ProgramRun help = Start("Tolmar", {root_ + "/note.txt", "-SHELP find"});
    EXPECT_EQ(help.status, 0) << help.output;
    EXPECT_TRUE(Has(help.output, "\nTOPIC: FIND\n")) << help.output;
    EXPECT_TRUE(Has(help.output, "000001 a note")) << help.output;
}

// The Lumira edition follows the same rule: copied as an install lays it out, it reads the file
// profiles of the folder above its own, as the build reads its share folder's; a copy with no
// such folder near it falls back to the built-in profile.
TEST_F(InstalledProgramTest, TheLumiraEditionFindsItsFilesTheSameWay) {
    if (!fs::exists(VEK_BIN_DIR "/LumiraEdition"))
        GTEST_SKIP() << "the Lumira edition is not built";
    std::string share = VEK_BIN_DIR "/../share/vek/Lumira";
    std::string target = Target("Lumira");
    fs::create_directories(target + "/bin");
    for (auto it = fs::recursive_directory_iterator(share); it != fs::end(it); ++it) {
        std::string to = target + it->path().string().substr(share.size());
        if (it->is_directory()) {
            fs::create_directories(to);
        } else {
            fs::copy_file(fs::canonical(it->path()), to);
        }
    }
    fs::copy_file(VEK_BIN_DIR "/LumiraEdition", target + "/bin/LumiraEdition");
    fs::create_directories(root_ + "/bare/bin");
    fs::copy_file(VEK_BIN_DIR "/LumiraEdition", root_ + "/bare/bin/LumiraEdition");
    std::ofstream(root_ + "/note.txt") << "a note\n";
    auto find = [&](const std::string& program, std::vector<std::string> env) {
        env.insert(env.end(), {"PATH=/usr/bin:/bin", "HOME=" + root_ + "/user", "VEK_UI=headless"});
        RunProgram({program, root_ + "/note.txt"}, env, "", root_);  // a new user's first start
        ProgramRun run =
            RunProgram({program, root_ + "/note.txt", "-SFIND nowhere"}, env, "", root_);
        EXPECT_EQ(run.status, 0) << run.output;
        return Boxes(run.output);
    };
    std::vector<std::string> built = find(VEK_BIN_DIR "/LumiraEdition", {"VEKLE70=" + share});
    ASSERT_FALSE(built.empty());
    EXPECT_EQ(find(target + "/bin/LumiraEdition", {}), built);
    EXPECT_NE(find(root_ + "/bare/bin/LumiraEdition", {}), built);
}

// Installed by root under umask 077 from an archive whose members say 0666 and 0777: the
// folders are 0755, the files 0644 and the program 0755, the desktop entry 0644, and an
// ordinary user runs the program.
TEST_F(InstallerTest, UnderUmask077EveryUserRunsTheProgram) {
    MakeArchives('T');
    WriteArchive("TE-bin.zip", {{"notes.txt", "notes\n", 0666},
                                {"TolmarEdition", programBytes_, 0777},
                                {"tool", "#!/bin/sh\n", 04755}});
    mode_t old = umask(077);
    ProgramRun run = Install("\nt\n" + base_ + "\nY\n\n\n");
    umask(old);
    ASSERT_EQ(run.status, 0) << run.output;
    std::string target = Target("Tolmar");
    EXPECT_EQ(OddModes(base_), std::vector<std::string>{});
    EXPECT_EQ(ModeOf(target + "/bin/notes.txt"), 0644u);
    EXPECT_EQ(ModeOf(target + "/bin/TolmarEdition"), 0755u);
    EXPECT_EQ(ModeOf(target + "/bin/tool"), 0755u);  // no set-user-id from an archive
    EXPECT_EQ(ModeOf(target + "/bin/uninstall.txt"), 0644u);
    EXPECT_EQ(ModeOf(EntryPath("Tolmar")), 0644u);
    EXPECT_EQ(ModeOf(fs::path(EntryPath("Tolmar")).parent_path()), 0755u);
    EXPECT_FALSE(Has(run.output, "Other users cannot start the program"));
    if (geteuid() != 0) GTEST_SKIP() << "running the program as another user needs root";
    ProgramRun other =
        RunAs(kNobody, kNobody, {target + "/bin/TolmarEdition"}, {"PATH=/usr/bin:/bin"}, "/");
    EXPECT_EQ(other.status, 0) << other.output;
}

// As root, an install that others cannot reach says so, and its desktop entry goes to root's own
// menu, not every user's.
TEST_F(InstallerTest, RootIsToldWhenOthersCannotReachTheInstall) {
    if (geteuid() != 0) GTEST_SKIP() << "only root installs for every user";
    MakeArchives('T');
    fs::create_directories(root_ + "/private");
    fs::permissions(root_ + "/private", fs::perms::owner_all);
    base_ = root_ + "/private/apps";
    ProgramRun run = Install("\nt\n" + base_ + "\nY\n\n\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(Has(run.output,
                    "WARNING:  Other users cannot start the program: they may not "
                    "enter\n\n" +
                        root_ + "/private\n"))
        << run.output;
    std::string own =
        root_ + "/data/applications/" + fs::path(EntryPath("Tolmar")).filename().string();
    EXPECT_TRUE(fs::is_regular_file(own)) << run.output;
    EXPECT_FALSE(fs::exists(root_ + "/sysdata/applications"));
}
