// The installer run as a user runs it: scripted answers, the tree it leaves, its log, its exit
// status, and what it refuses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/setup/installer_fixture.h"

namespace fs = std::filesystem;

namespace {

// Tests look for this whole line to prove a finished Tolmar install. Where no install may finish,
// they look for the bare "install complete." instead, which would catch the line of any edition.
constexpr const char* kComplete = "VEK/RQ 7.0 Tolmar Edition install complete.";
// Each of these must have its own log entry, the nested Templates/C included. The uninstall list
// holds only the seven top-level names, since removing Templates takes Templates/C with it.
const char* const kSubfolders[] = {"bin",   "Dialogs",  "Help",      "Macros",
                                   "Menus", "Profiles", "Templates", "Templates/C"};

// Searches for ".zip" anywhere in an entry, not just at its end, because Tree puts a file's size
// after its name, as in "Help/.profile 5".
bool AnyZip(const std::vector<std::string>& tree) {
    for (const std::string& path : tree) {
        if (path.find(".zip") != std::string::npos) return true;
    }
    return false;
}

}  // namespace

// A whole install checked from four sides: the files on disk, the log, the uninstall list and what
// the user sees. The answer is a lower-case "t" here and an upper-case "L" in the Lumira test, so
// both cases of the letter are covered.
TEST_F(InstallerTest, TolmarTreeFromEveryArchive) {
    MakeArchives('T');
    ProgramRun run = Install(Answers("t"));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(kComplete), std::string::npos);
    std::string target = Target("Tolmar");
    for (const auto& [sub, member] : Members()) {
        EXPECT_TRUE(fs::is_regular_file(target + "/" + sub + "/" + member)) << sub << "/" << member;
    }
    EXPECT_TRUE(fs::is_regular_file(target + "/bin/TolmarEdition"));
    // Masking with owner_exec leaves the other permission bits out of the comparison, so only the
    // owner's right to start the program is pinned.
    EXPECT_EQ(fs::status(target + "/bin/TolmarEdition").permissions() & fs::perms::owner_exec,
              fs::perms::owner_exec);
    EXPECT_FALSE(AnyZip(Tree(target)));

    // Every folder made, from the base down, is in the log (the sub-folders made in the stage
    // that then became the target), and the log's place is shown.
    std::string log = Read(LogPath("Tolmar"));
    for (std::string folder : {base_, base_ + "/VEKRQ", base_ + "/VEKRQ/V70", Stage("Tolmar")}) {
        // The blank line after the path pins the whole path. Without it, the entry for base_/VEKRQ
        // would also satisfy the search for base_.
        EXPECT_NE(log.find("Created directory:\n\n" + folder + "\n\n"), std::string::npos)
            << folder;
    }
    for (const char* sub : kSubfolders) {
        EXPECT_NE(log.find("Created directory:\n\n" + Stage("Tolmar") + "/" + sub + "\n\n"),
                  std::string::npos)
            << sub;
    }
    EXPECT_NE(log.find("Installed:\n\n" + target + "\n\n"), std::string::npos);
    // The log names the stage, yet the stage must be gone at the end, because it became the
    // target.
    EXPECT_FALSE(fs::exists(Stage("Tolmar")));
    // The uninstall list names what the installer made.
    EXPECT_EQ(Read(target + "/bin/uninstall.txt"),
              "bin\nDialogs\nHelp\nMacros\nMenus\nProfiles\nTemplates\n");
    EXPECT_NE(run.output.find("Install actions logged in file:\n\n" + LogPath("Tolmar")),
              std::string::npos);
    EXPECT_EQ(fs::status(LogPath("Tolmar")).permissions() & fs::perms::others_read,
              fs::perms::none);
}

// The missing menus must leave no trace anywhere: no folder, no mention on screen and no LE-menus
// archive in the log. The other archives still unpack, including a member inside a folder with a
// space in its name.
TEST_F(InstallerTest, LumiraGetsNoMenusAndSkipsItsArchive) {
    MakeArchives('L');
    ProgramRun run = Install(Answers("L"));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("VEK/RQ 7.0 Lumira Edition install complete."), std::string::npos);
    std::string target = Target("Lumira");
    EXPECT_FALSE(fs::exists(target + "/Menus"));
    EXPECT_EQ(run.output.find("MENUS"), std::string::npos);
    EXPECT_EQ(Read(LogPath("Lumira")).find("LE-menus"), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(target + "/Profiles/sub folder/C.fp"));
    EXPECT_TRUE(fs::is_regular_file(target + "/bin/LumiraEdition"));
}

TEST_F(InstallerTest, RefusedAnswersAreAskedAgain) {
    MakeArchives('T');
    // "tt" and an empty line at the edition prompt, then "/", "Apps" and "///" as the base
    // folder; each refusal asks again at once, so the next line answers.
    std::string input = "\ntt\n\nt\n/\nApps\n///\n" + base_ + "\nN\n\n";
    ProgramRun run = Install(input);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Count(run.output, "ERROR:  Invalid choice."), 2);
    EXPECT_EQ(Count(run.output, "Enter single letter Edition choice here: "), 3);
    EXPECT_EQ(Count(run.output, "ERROR:  Not allowed to install in root directory."), 2);
    EXPECT_EQ(Count(run.output, "ERROR:  Invalid path:\n\nApps\n"), 1);
    EXPECT_EQ(Count(run.output, "Press ENTER to confirm path or supply new path:"), 4);
    EXPECT_NE(run.output.find(kComplete), std::string::npos);
    EXPECT_FALSE(fs::exists(root_ + "/Apps"));
}

TEST_F(InstallerTest, SecondRunReplacesTheFirstAndAppendsToTheLog) {
    MakeArchives('T');
    ASSERT_EQ(Install(Answers("t")).status, 0);
    std::string changed = Target("Tolmar") + "/Macros/VEKINIT.C";
    // The temporary stream closes at the end of the statement, so the edited text is on disk
    // before the second run starts.
    std::ofstream(changed) << "edited";
    // Files the archives do not hold (a site's own profile) stay.
    std::ofstream(Target("Tolmar") + "/Profiles/site.fp") << "site\n";
    fs::create_directories(Target("Tolmar") + "/Local/more");
    std::ofstream(Target("Tolmar") + "/Local/more/x") << "x\n";
    std::string first = Read(LogPath("Tolmar"));

    ProgramRun run = Install(Answers("t"));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Read(changed), "Macros text\n");  // unpacked files are replaced
    EXPECT_EQ(Read(Target("Tolmar") + "/Profiles/site.fp"), "site\n");
    EXPECT_EQ(Read(Target("Tolmar") + "/Local/more/x"), "x\n");
    EXPECT_FALSE(AnyZip(Tree(Target("Tolmar"))));
    // Nothing is left beside it: neither the stage nor the earlier install moved aside.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(base_ + "/VEKRQ/V70"))
        names.push_back(e.path().filename());
    // One exact name is compared, so the unspecified order of directory_iterator does not matter,
    // and any leftover sibling fails the test whatever it is called.
    EXPECT_EQ(names, std::vector<std::string>{"Tolmar"});

    // The first run's log is kept; the second run's follows it: a header, no folder made above
    // the target, the earlier install replaced and what it held beyond the archives kept.
    std::string log = Read(LogPath("Tolmar"));
    // This has to be an assertion: if the log had been truncated, the substr below could start
    // past its end and throw.
    ASSERT_EQ(log.substr(0, first.size()), first);
    std::string second = log.substr(first.size());
    EXPECT_EQ(second.rfind("Install started:\n\nTime: ", 0), 0u) << second;
    EXPECT_NE(second.find("\nSource: " + dist_ + "\nTarget: " + Target("Tolmar") + "\n\n"),
              std::string::npos);
    // Ending the search at a single line end makes this absence check wider than the presence
    // checks, which ask for a blank line after the path.
    EXPECT_EQ(second.find("Created directory:\n\n" + base_ + "\n"), std::string::npos);
    EXPECT_EQ(second.find("Created directory:\n\n" + base_ + "/VEKRQ/V70\n"), std::string::npos);
    EXPECT_NE(second.find("Replaced the earlier install:\n\n" + Target("Tolmar") + "\n\n"),
              std::string::npos);
    EXPECT_NE(second.find("Kept from the earlier install:\n\n" + Target("Tolmar") +
                          "/Profiles/site.fp\n\n"),
              std::string::npos);
    // A kept folder is logged once by its top name. Local stands for Local/more/x, while site.fp
    // is named itself because its folder Profiles also comes from the archives.
    EXPECT_NE(second.find("Kept from the earlier install:\n\n" + Target("Tolmar") + "/Local\n\n"),
              std::string::npos);
    std::vector<std::string> heads = LogHeads("Tolmar");
    // Calling back() on an empty vector is undefined, so the test stops here if the log has no
    // headings.
    ASSERT_FALSE(heads.empty());
    EXPECT_EQ(heads.back(), "Install complete:");
    EXPECT_EQ(Count(log, "Install started:"), 2);
    EXPECT_EQ(Count(log, "Install complete:"), 2);
}

TEST_F(InstallerTest, DebugPausesAfterEachShownOperationAndUnpack) {
    MakeArchives('T');
    // Per archive: after the copy, after the unpack, after the deletion.
    std::string input = "\nt\n" + base_ + "\n" + std::string(21, '\n') + "N\n\n";
    ProgramRun run = Install(input, {"-d"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Debug is ON"), std::string::npos);
    // The extra 1 is the pause that a run without -d shows too, as the next line checks, so -d
    // accounts for 21 of the 22.
    EXPECT_EQ(Count(run.output, "Press ENTER to continue."), 1 + 3 * 7);
    EXPECT_EQ(Count(Install(Answers("t")).output, "Press ENTER to continue."), 1);
}

// The dry run asks the same questions and prints the same plan, but the tree under root_ must
// compare equal before and after. It must not claim a finished install or a written log either.
TEST_F(InstallerTest, DryRunShowsThePlanAndChangesNothing) {
    MakeArchives('T');
    std::vector<std::string> before = Tree(root_);
    // "Y" asks for the desktop entry and needs one more empty line after it than "N" does.
    ProgramRun run = Install("\nt\n" + base_ + "\nY\n\n\n", {"-n"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Tree(root_), before);
    EXPECT_NE(run.output.find("[dry run] Created directory:\n\n" + Stage("Tolmar") + "/Menus"),
              std::string::npos);
    EXPECT_NE(run.output.find("[dry run] Installed:\n\n" + Target("Tolmar")), std::string::npos);
    // The leading line end counts only commands that start a line, one for each of the seven
    // archives.
    EXPECT_EQ(Count(run.output, "\nunzip -o -q TE-"), 7);
    EXPECT_EQ(Count(run.output, "[dry run] Unziped:"), 7);
    EXPECT_NE(run.output.find("[dry run] Created desktop menu entry:"), std::string::npos);
    EXPECT_NE(run.output.find("dry run complete: nothing was changed."), std::string::npos);
    EXPECT_EQ(run.output.find("install complete."), std::string::npos);
    EXPECT_EQ(run.output.find("Install actions logged"), std::string::npos);
}

TEST_F(InstallerTest, UnknownArgumentInstallsNothing) {
    MakeArchives('T');
    std::vector<std::string> before = Tree(root_);
    // "-N" differs from the valid "-n" only in case. Full answers are supplied, so the unchanged
    // tree is due to the refused argument and not to input running out.
    ProgramRun run = Install(Answers("t"), {"-N"});
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("Usage: installer [-d] [-n]"), std::string::npos);
    EXPECT_EQ(Tree(root_), before);
}

// End of input at a prompt ends the run at once: nothing made, a message, a non-zero status.
struct EndCase {
    // Becomes the last part of the test's name, so it must be unique and hold only characters
    // GoogleTest accepts there.
    const char* name;
    const char* input;  // the base folder is never typed
};

// Joins the fixture's folders and helpers with GetParam, so each case runs in a fixture object of
// its own.
class InstallerEndOfInput : public InstallerTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(InstallerEndOfInput, EndsWithAMessage) {
    MakeArchives('T');
    std::vector<std::string> before = Tree(root_);
    ProgramRun run = Install(GetParam().input);
    EXPECT_NE(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("End of input: install stopped."), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("install complete."), std::string::npos);
    EXPECT_EQ(Tree(root_), before);
}

// Each input stops one answer short of a prompt. In "\nx\n\n" the first line passes the start, "x"
// and the empty line are refused, and the third edition prompt meets the end of input.
INSTANTIATE_TEST_SUITE_P(Prompts, InstallerEndOfInput,
                         ::testing::Values(EndCase{"Start", ""}, EndCase{"Edition", "\n"},
                                           EndCase{"EditionAfterRefusal", "\nx\n\n"},
                                           EndCase{"BaseFolder", "\nt\n"},
                                           EndCase{"BaseFolderAfterRefusal", "\nt\nApps\n"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(InstallerTest, EmptyArchiveIsNoWarning) {
    MakeArchives('T');
    // Replaces the full help archive with one that has no entries. unzip itself treats an empty
    // archive as a warning, so the installer has to tell this case apart to keep the word out of
    // its log.
    WriteArchive("TE-help.zip", {});
    ProgramRun run = Install(Answers("t"));
    ASSERT_EQ(run.status, 0) << run.output;
    std::string log = Read(LogPath("Tolmar"));
    EXPECT_NE(log.find("Nothing to unzip, the archive is empty:\n\n" + Stage("Tolmar") +
                       "/Help/TE-help.zip"),
              std::string::npos);
    EXPECT_EQ(log.find("warning"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(Target("Tolmar") + "/Help"));
    EXPECT_FALSE(AnyZip(Tree(Target("Tolmar"))));
}
