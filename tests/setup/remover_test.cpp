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
#include <sstream>

#include "tests/setup/installer_fixture.h"

namespace fs = std::filesystem;

namespace {

class RemoverTest : public InstallerTest {
   protected:
    void SetUp() override {
        InstallerTest::SetUp();
        MakeArchives('T');
        // Installed with a desktop entry, which the installer adds to the list.
        ProgramRun run = Install("\nt\n" + base_ + "\nY\n\n\n");
        ASSERT_EQ(run.status, 0) << run.output;
        target_ = Target("Tolmar");
        entry_ = EntryPath("Tolmar");
        ASSERT_TRUE(fs::is_regular_file(entry_));
        // Every installed folder, the entry last.
        ASSERT_EQ(Read(List()),
                  "bin\nDialogs\nHelp\nMacros\nMenus\nProfiles\nTemplates\n" + entry_ + "\n");
        fs::copy_file(VEK_BIN_DIR "/remover", target_ + "/bin/remover");
    }
    // Names the remover keeps, with the folders that hold them.
    void AddKeptNames() const {
        std::ofstream(target_ + "/bin/UNINSTALL-notes") << "kept\n";
        std::ofstream(target_ + "/Help/.profile") << "kept\n";
    }
    // The lines saying what is deleted, in order.
    static std::vector<std::string> Deletions(const std::string& output) {
        std::vector<std::string> out;
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("Deleting ", 0) == 0) out.push_back(line);
        }
        return out;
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
    AddKeptNames();
    // The last line without its line end.
    std::string list = Read(List());
    WriteList(list.substr(0, list.size() - 1));
    ProgramRun run = Remove();
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(Has(run.output, "\n*** Uninstalling VEK ***\n"));
    EXPECT_TRUE(Has(run.output, "Deleting file:  " + target_ + "/Dialogs/OPENFILE.dlg\n"));
    std::string rule(79, '-');
    EXPECT_TRUE(
        Has(run.output, rule + "\nDeleting dir:   " + target_ + "/Templates/C\n" + rule + "\n"));
    // The list goes last, once everything it names is gone; bin and Help keep their kept names.
    std::vector<std::string> deletions = Deletions(run.output);
    ASSERT_GE(deletions.size(), 2u);
    EXPECT_EQ(deletions[deletions.size() - 2], "Deleting file:  " + entry_);
    EXPECT_EQ(deletions.back(), "Deleting file:  " + List());
    EXPECT_FALSE(Has(run.output, "Deleting dir:   " + target_ + "/bin\n"));
    EXPECT_FALSE(Has(run.output, "Deleting dir:   " + target_ + "/Help\n"));
    EXPECT_TRUE(Has(run.output, "\nVEK uninstall complete\n\nPress ENTER to exit\n"));

    EXPECT_EQ(Tree(target_), (std::vector<std::string>{"Help", "Help/.profile 5", "bin",
                                                       "bin/UNINSTALL-notes 5"}));
    EXPECT_FALSE(fs::exists(entry_));
    EXPECT_TRUE(fs::is_directory(fs::path(entry_).parent_path()));

    // A list of what is gone already: passed over silently, and the list goes.
    fs::copy_file(VEK_BIN_DIR "/remover", target_ + "/bin/remover");
    WriteList("Dialogs\nMacros/VEKINIT.C\n" + entry_ + "\n");
    run = Remove();
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Deletions(run.output), std::vector<std::string>{"Deleting file:  " + List()})
        << run.output;
}

// With nothing kept, nothing is left: the list, bin, the install folder and the VEKRQ/V70
// folders the installer made go too, and a dry run says so line for line.
TEST_F(RemoverTest, LeavesNothingOfAWholeInstallAndTheDryRunSaysTheSame) {
    std::vector<std::string> before = Tree(root_);
    ProgramRun dry = Remove({"-n"});
    EXPECT_EQ(dry.status, 0) << dry.output;
    EXPECT_EQ(Tree(root_), before);

    ProgramRun run = Remove();
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Deletions(dry.output), Deletions(run.output));
    std::vector<std::string> deletions = Deletions(run.output);
    ASSERT_GE(deletions.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(deletions.end() - 5, deletions.end()),
              (std::vector<std::string>{
                  "Deleting file:  " + List(), "Deleting dir:   " + target_ + "/bin",
                  "Deleting dir:   " + target_, "Deleting dir:   " + base_ + "/VEKRQ/V70",
                  "Deleting dir:   " + base_ + "/VEKRQ"}));
    EXPECT_TRUE(fs::is_directory(base_));
    EXPECT_EQ(Tree(base_), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(entry_));
}

// Another edition beside it keeps VEKRQ/V70.
TEST_F(RemoverTest, KeepsTheFoldersAboveThatHoldAnotherEdition) {
    fs::create_directories(base_ + "/VEKRQ/V70/Lumira/bin");
    ProgramRun run = Remove();
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(fs::exists(target_));
    EXPECT_EQ(Tree(base_ + "/VEKRQ"),
              (std::vector<std::string>{"V70", "V70/Lumira", "V70/Lumira/bin"}));
}

TEST_F(RemoverTest, RefusesLinesOutsideTheInstallRootAndNeverFollowsLinks) {
    std::string outside = root_ + "/outside";
    fs::create_directories(outside + "/sub");
    std::ofstream(outside + "/keep.txt") << "outside\n";
    std::ofstream(root_ + "/x") << "x\n";
    fs::create_directories(root_ + "/data/applications");
    std::ofstream(root_ + "/data/applications/other.desktop") << "[Desktop Entry]\n";
    // Named as ours, but starting some other installation's program.
    std::ofstream(root_ + "/data/applications/vek-tolmar-00000000.desktop")
        << "[Desktop Entry]\nTryExec=" << root_ << "/other/bin/TolmarEdition\n";
    // A link inside a listed folder pointing outside, and a folder of the root that is a link.
    fs::create_directory_symlink(outside, target_ + "/Dialogs/out");
    fs::create_directory_symlink(outside, target_ + "/Linked");
    WriteList("/\n../../x\nDialogs/../../../../x\n" + root_ + "/x\n" + target_ + "\n" + root_ +
              "/data/applications/other.desktop\nLinked/sub\nLinked/keep.txt\nDialogs\n" + root_ +
              "/data/applications/vek-tolmar-00000000.desktop\n");
    std::vector<std::string> before = Tree(root_ + "/outside");

    ProgramRun run = Remove();
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_EQ(Count(run.output, "\nRefused, "), 9) << run.output;
    EXPECT_TRUE(Has(run.output,
                    "Refused, a desktop entry that does not start this installation:  " + root_ +
                        "/data/applications/vek-tolmar-00000000.desktop\n"));
    EXPECT_TRUE(Has(run.output, "Refused, outside the install folder " + target_ + ":  /\n"));
    EXPECT_TRUE(Has(run.output, "Refused, a path with '.' or '..' parts:  ../../x\n"));
    EXPECT_TRUE(Has(run.output,
                    "Refused, a path that passes through a link or a file:  "
                    "Linked/sub\n"));
    EXPECT_FALSE(Has(run.output, "VEK uninstall complete"));

    // The link goes, what it points to stays; nothing outside is touched.
    EXPECT_TRUE(Has(run.output, "Deleting file:  " + target_ + "/Dialogs/out\n"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(target_ + "/Dialogs")));
    EXPECT_EQ(Tree(root_ + "/outside"), before);
    EXPECT_EQ(Read(root_ + "/x"), "x\n");
    EXPECT_TRUE(fs::exists(root_ + "/data/applications/other.desktop"));
    EXPECT_TRUE(fs::exists(root_ + "/data/applications/vek-tolmar-00000000.desktop"));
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
    EXPECT_TRUE(Has(run.output, "Unable to delete file:  " + stuck + "/held.c\nPermission denied"))
        << run.output;
    EXPECT_FALSE(Has(run.output, "VEK uninstall complete"));
    EXPECT_TRUE(Has(run.output, "Press ENTER to exit"));
    EXPECT_EQ(Tree(target_ + "/Macros"), (std::vector<std::string>{"stuck", "stuck/held.c 5"}));
    EXPECT_FALSE(fs::exists(target_ + "/Profiles"));
    EXPECT_FALSE(fs::exists(target_ + "/Templates"));
    EXPECT_FALSE(fs::exists(entry_));
}

TEST_F(RemoverTest, DryRunDeletesNothing) {
    std::vector<std::string> before = Tree(root_);
    ProgramRun run = Remove({"-n"});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(Has(run.output, "Deleting file:  " + target_ + "/Macros/VEKINIT.C\n"));
    EXPECT_TRUE(Has(run.output, "Deleting dir:   " + target_ + "/Profiles/sub folder\n"));
    EXPECT_TRUE(Has(run.output, "Deleting file:  " + entry_ + "\n"));
    EXPECT_TRUE(Has(run.output, "dry run complete: nothing was deleted."));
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
