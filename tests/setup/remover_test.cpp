// The remover over a tree the installer made: what goes, what stays, lines it refuses, links it
// never follows, and deletions that fail.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/setup/installer_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;

bool ListHas(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Runs argv as the user uid (group gid) from a child; its output through a file in folder.
ProgramRun RunAs(uid_t uid, gid_t gid, const std::vector<std::string>& argv,
                 const std::vector<std::string>& env, const std::string& folder) {
    ProgramRun run;
    std::string out = folder + "/.out";
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = fork();
    if (pid < 0) return run;
    if (pid == 0) {
        int in = open("/dev/null", O_RDONLY);
        int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || fd < 0 || dup2(in, 0) < 0 || dup2(fd, 1) < 0 || dup2(fd, 2) < 0) _exit(126);
        if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) _exit(126);
        if (chdir(folder.c_str()) != 0) _exit(126);
        execve(args[0], args.data(), envp.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream file(out);
    run.output.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    fs::remove(out);
    return run;
}

class RemoverTest : public InstallerTest {
   protected:
    void SetUp() override {
        InstallerTest::SetUp();
        MakeArchives('T');
        // Installed with a desktop entry, which the installer adds to the list.
        ProgramRun run = Install("\nt\n" + base_ + "\nY\n\n\n");
        ASSERT_EQ(run.status, 0) << run.output;
        target_ = Target("Tolmar");
        entry_ =
            root_ + (geteuid() == 0 ? "/sysdata" : "/data") + "/applications/vek-tolmar.desktop";
        ASSERT_TRUE(fs::is_regular_file(entry_));
        ASSERT_EQ(Read(List()), "bin\nDialogs\n" + entry_ + "\n");
        fs::copy_file(VEK_BIN_DIR "/remover", target_ + "/bin/remover");
        // Every installed folder, the entry last, the last line without its line end.
        WriteList("bin\nDialogs\nHelp\nMacros\nMenus\nProfiles\nTemplates\n" + entry_);
        std::ofstream(target_ + "/bin/UNINSTALL-notes") << "kept\n";
        std::ofstream(target_ + "/Help/.profile") << "kept\n";
    }

    std::string List() const { return target_ + "/bin/uninstall.txt"; }
    void WriteList(const std::string& text) const {
        std::ofstream(List(), std::ios::trunc) << text;
    }
    ProgramRun Remove(const std::vector<std::string>& args = {}) const {
        std::vector<std::string> argv{target_ + "/bin/remover"};
        argv.insert(argv.end(), args.begin(), args.end());
        return RunProgram(argv, Environment(""), "\n", root_);
    }

    std::string target_;  // the installed tree
    std::string entry_;   // its desktop entry
};

}  // namespace

TEST_F(RemoverTest, RemovesTheInstalledTreeButItsKeptNames) {
    std::string list = Read(List());
    ProgramRun run = Remove();
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(ListHas(run.output, "\n*** Uninstalling VEK ***\n"));
    EXPECT_TRUE(ListHas(run.output, "Deleting file:  " + target_ + "/Dialogs/OPENFILE.dlg\n"));
    std::string rule(79, '-');
    EXPECT_TRUE(ListHas(run.output,
                        rule + "\nDeleting dir:   " + target_ + "/Templates/C\n" + rule + "\n"));
    EXPECT_TRUE(ListHas(run.output, "Deleting file:  " + entry_ + "\n"));
    EXPECT_FALSE(ListHas(run.output, "uninstall.txt"));
    EXPECT_TRUE(ListHas(run.output, "\nVEK uninstall complete\n\nPress ENTER to exit\n"));

    // What stays: the list and UNINSTALL-notes with their folder, .profile with its folder.
    EXPECT_EQ(Tree(target_),
              (std::vector<std::string>{"Help", "Help/.profile 5", "bin", "bin/UNINSTALL-notes 5",
                                        "bin/uninstall.txt " + std::to_string(list.size())}));
    EXPECT_FALSE(fs::exists(entry_));
    EXPECT_TRUE(fs::is_directory(fs::path(entry_).parent_path()));

    // Again (the remover deleted itself with bin): what is missing is passed over silently.
    fs::copy_file(VEK_BIN_DIR "/remover", target_ + "/bin/remover");
    run = Remove();
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Count(run.output, "Deleting file:"), 1) << run.output;
}

TEST_F(RemoverTest, RefusesLinesOutsideTheInstallRootAndNeverFollowsLinks) {
    std::string outside = root_ + "/outside";
    fs::create_directories(outside + "/sub");
    std::ofstream(outside + "/keep.txt") << "outside\n";
    std::ofstream(root_ + "/x") << "x\n";
    fs::create_directories(root_ + "/data/applications");
    std::ofstream(root_ + "/data/applications/other.desktop") << "[Desktop Entry]\n";
    // A link inside a listed folder pointing outside, and a folder of the root that is a link.
    fs::create_directory_symlink(outside, target_ + "/Dialogs/out");
    fs::create_directory_symlink(outside, target_ + "/Linked");
    WriteList("/\n../../x\nDialogs/../../../../x\n" + root_ + "/x\n" + target_ + "\n" + root_ +
              "/data/applications/other.desktop\nLinked/sub\nLinked/keep.txt\nDialogs\n");
    std::vector<std::string> before = Tree(root_ + "/outside");

    ProgramRun run = Remove();
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_EQ(Count(run.output, "\nRefused, "), 8) << run.output;
    EXPECT_TRUE(ListHas(run.output, "Refused, outside the install folder " + target_ + ":  /\n"));
    EXPECT_TRUE(ListHas(run.output, "Refused, a path with '.' or '..' parts:  ../../x\n"));
    EXPECT_TRUE(ListHas(run.output,
                        "Refused, a path that passes through a link or a file:  "
                        "Linked/sub\n"));
    EXPECT_FALSE(ListHas(run.output, "VEK uninstall complete"));

    // The link goes, what it points to stays; nothing outside is touched.
    EXPECT_TRUE(ListHas(run.output, "Deleting file:  " + target_ + "/Dialogs/out\n"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(target_ + "/Dialogs")));
    EXPECT_EQ(Tree(root_ + "/outside"), before);
    EXPECT_EQ(Read(root_ + "/x"), "x\n");
    EXPECT_TRUE(fs::exists(root_ + "/data/applications/other.desktop"));
    EXPECT_TRUE(fs::is_symlink(target_ + "/Linked"));
    EXPECT_TRUE(fs::is_directory(target_ + "/Help"));
}

TEST_F(RemoverTest, AFailedDeletionIsReportedAndTheRestGoesOn) {
    std::string stuck = target_ + "/Macros/stuck";
    fs::create_directories(stuck);
    std::ofstream(stuck + "/held.c") << "held\n";
    std::vector<std::string> argv{target_ + "/bin/remover"};
    ProgramRun run;
    if (geteuid() == 0) {
        // Root deletes in a read-only folder: the remover runs as an ordinary user instead.
        for (auto it = fs::recursive_directory_iterator(root_); it != fs::end(it); ++it)
            ASSERT_EQ(lchown(it->path().c_str(), kNobody, kNobody), 0) << it->path();
        ASSERT_EQ(lchown(root_.c_str(), kNobody, kNobody), 0);
        fs::permissions(stuck, fs::perms::owner_read | fs::perms::owner_exec);
        run = RunAs(kNobody, kNobody, argv, Environment(""), root_);
    } else {
        fs::permissions(stuck, fs::perms::owner_read | fs::perms::owner_exec);
        run = RunProgram(argv, Environment(""), "", root_);
    }
    fs::permissions(stuck, fs::perms::owner_all);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_TRUE(
        ListHas(run.output, "Unable to delete file:  " + stuck + "/held.c\nPermission denied"))
        << run.output;
    EXPECT_FALSE(ListHas(run.output, "VEK uninstall complete"));
    EXPECT_TRUE(ListHas(run.output, "Press ENTER to exit"));
    EXPECT_EQ(Tree(target_ + "/Macros"), (std::vector<std::string>{"stuck", "stuck/held.c 5"}));
    EXPECT_FALSE(fs::exists(target_ + "/Profiles"));
    EXPECT_FALSE(fs::exists(target_ + "/Templates"));
    EXPECT_FALSE(fs::exists(entry_));
}

TEST_F(RemoverTest, DryRunDeletesNothing) {
    std::vector<std::string> before = Tree(root_);
    ProgramRun run = Remove({"-n"});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(ListHas(run.output, "Deleting file:  " + target_ + "/Macros/VEKINIT.C\n"));
    EXPECT_TRUE(ListHas(run.output, "Deleting dir:   " + target_ + "/Profiles/sub folder\n"));
    EXPECT_TRUE(ListHas(run.output, "Deleting file:  " + entry_ + "\n"));
    EXPECT_TRUE(ListHas(run.output, "dry run complete: nothing was deleted."));
    EXPECT_EQ(Tree(root_), before);

    EXPECT_EQ(Remove({"-N"}).status, 2);
    EXPECT_EQ(Tree(root_), before);
}

TEST_F(RemoverTest, WithoutItsListItSaysSoAndFails) {
    fs::remove(List());
    std::vector<std::string> before = Tree(root_);
    ProgramRun run = Remove();
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_EQ(run.output, "\nUnable to open list of file names to be uninstalled.\n");
    EXPECT_EQ(Tree(root_), before);
}
