// The setup tools as a script or an administrator drives them: -h, --help and --version, errors
// on standard error, answers piped in that stay in step after a refused one, and the end of
// input at a question.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/setup/installer_fixture.h"

namespace fs = std::filesystem;

TEST_F(InstallerTest, HelpAndVersionOfEveryTool) {
    struct Tool {
        const char* name;
        std::vector<std::string> options;  // each option's line starts so
    };
    const Tool tools[] = {
        {"installer", {"  -d ", "  -n "}},
        {"client", {"  -n "}},
        {"remover", {"  -n "}},
    };
    std::vector<std::string> before = Tree(root_);
    for (const Tool& tool : tools) {
        SCOPED_TRACE(tool.name);
        std::string program = std::string(VEK_BIN_DIR) + "/" + tool.name;
        for (const char* help : {"-h", "--help"}) {
            ProgramRun run = RunProgram({program, help}, Environment(""), "", root_, true);
            EXPECT_EQ(run.status, 0) << run.errors;
            EXPECT_EQ(run.errors, "");
            EXPECT_EQ(run.output.rfind("Usage: " + std::string(tool.name), 0), 0u) << run.output;
            for (const std::string& option : tool.options) {
                size_t at = run.output.find("\n" + option);
                ASSERT_NE(at, std::string::npos) << option << "\n" << run.output;
                // A sentence follows the option on its line.
                size_t end = run.output.find('\n', at + 1);
                EXPECT_GT(end - at, option.size() + 10) << run.output;
            }
            EXPECT_TRUE(Has(run.output, "--help")) << run.output;
        }
        ProgramRun version = RunProgram({program, "--version"}, Environment(""), "", root_, true);
        EXPECT_EQ(version.status, 0);
        EXPECT_EQ(version.output, std::string(tool.name) + " (VEK/RQ) 7.0\n");

        ProgramRun wrong = RunProgram({program, "-x"}, Environment(""), "", root_, true);
        EXPECT_EQ(wrong.status, 2);
        EXPECT_EQ(wrong.output, "");
        EXPECT_TRUE(Has(wrong.errors, "Unknown argument: -x\n\nUsage: " + std::string(tool.name)))
            << wrong.errors;
    }
    EXPECT_EQ(Tree(root_), before);
}

// One refused answer at each question among answers piped in: each is asked again at once, so
// the install goes as the later answers say.
TEST_F(InstallerTest, PipedAnswersStayInStepAfterARefusedOne) {
    MakeArchives('T');
    std::string input = "\nx\nt\nrelative/folder\n" + base_ + "\nmaybe\nY\n\n\n";
    ProgramRun run = Install(input, {}, "", /*splitErrors=*/true);
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    EXPECT_TRUE(Has(run.output, "VEK/RQ 7.0 Tolmar Edition install complete."));
    EXPECT_TRUE(fs::is_regular_file(Target("Tolmar") + "/bin/TolmarEdition"));
    EXPECT_TRUE(fs::is_regular_file(EntryPath("Tolmar"))) << run.output;
    EXPECT_EQ(Count(run.output, "Y or N: "), 2);
    // The refusals are errors: on standard error, with the reason.
    EXPECT_TRUE(Has(run.errors, "ERROR:  Invalid choice.")) << run.errors;
    EXPECT_TRUE(Has(run.errors,
                    "Invalid path:\n\nrelative/folder\n\nThe reason: it must be an "
                    "absolute path (starting with '/')."))
        << run.errors;
    EXPECT_FALSE(Has(run.output, "ERROR:"));
    EXPECT_TRUE(Has(run.output, "Start it from a shell with:\n\n   " + Target("Tolmar") +
                                    "/bin/TolmarEdition\n"));
}

// Input that ends at a question ends the run: status 1, the reason on standard error, nothing
// made.
TEST_F(InstallerTest, InputClosedAtAQuestionEndsWithAnError) {
    MakeArchives('T');
    for (const std::string input : {"\n", "\nt\n", "\nt\nrelative\n"}) {
        SCOPED_TRACE(input);
        ProgramRun run = Install(input, {}, "", /*splitErrors=*/true);
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(Has(run.errors, "End of input: install stopped.")) << run.errors;
        EXPECT_FALSE(Has(run.output, "End of input"));
        EXPECT_FALSE(fs::exists(base_));
    }
}

// Typed folders that name something else than they seem: refused, and asked again.
TEST_F(InstallerTest, BaseFoldersThatHideTheirPlaceAreRefused) {
    MakeArchives('T');
    struct Case {
        std::string typed;
        const char* message;
    };
    const Case cases[] = {
        {"/.", "it holds a '.' or '..' part"},
        {"/tmp/..", "it holds a '.' or '..' part"},
        {base_ + "/../elsewhere", "it holds a '.' or '..' part"},
        {base_ + std::string("\0x", 2), "it holds a control character"},
        {"//", "Not allowed to install in root directory."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ProgramRun run = Install("\nt\n" + c.typed + "\n", {}, "", /*splitErrors=*/true);
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(Has(run.errors, c.message)) << run.errors;
        EXPECT_TRUE(Has(run.errors, "End of input: install stopped."));
        EXPECT_FALSE(fs::exists(base_));
        EXPECT_FALSE(fs::exists(root_ + "/elsewhere"));
    }
}

TEST_F(InstallerTest, ANonUtf8BaseInstallsButGetsNoDesktopEntryThatCannotStart) {
    MakeArchives('T');
    base_ = root_ + "/caf\xe9";  // ISO 8859-1: not UTF-8
    ProgramRun run = Install("\nt\n" + base_ + "\nY\n\n\n", {}, "", /*splitErrors=*/true);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_TRUE(Has(run.output, "install complete."));
    EXPECT_TRUE(fs::is_regular_file(Target("Tolmar") + "/bin/TolmarEdition"));
    EXPECT_TRUE(Has(run.errors, "The program's path is not UTF-8 text")) << run.errors;
    EXPECT_FALSE(Has(run.output, "Desktop menu entry written"));
    EXPECT_FALSE(fs::exists(root_ + "/sysdata/applications"));
    EXPECT_FALSE(fs::exists(root_ + "/data/applications"));
    EXPECT_EQ(LogHeads("Tolmar").back(), "Install complete, with errors:");
}

TEST_F(InstallerTest, ClientAndRemoverSayTheirErrorsOnStandardError) {
    std::string server = root_ + "/srv/VEKRQ/V70/Tolmar";
    fs::create_directories(server + "/bin");
    fs::copy_file(VEK_BIN_DIR "/client", server + "/bin/client");
    fs::copy_file(VEK_BIN_DIR "/remover", server + "/bin/remover");
    // A refused folder is asked again at once; the end of input then stops the client.
    ProgramRun client =
        RunProgram({server + "/bin/client"}, Environment(""), "\nt\nlocal\n", root_, true);
    EXPECT_EQ(client.status, 1);
    EXPECT_TRUE(Has(client.errors, "Client base folder refused: it must be an absolute path"))
        << client.errors;
    EXPECT_TRUE(Has(client.errors, "End of input: install stopped."));
    ProgramRun remover = RunProgram({server + "/bin/remover"}, Environment(""), "", root_, true);
    EXPECT_EQ(remover.status, 1);
    EXPECT_EQ(remover.output, "");
    EXPECT_TRUE(Has(remover.errors, "Unable to open list of file names to be uninstalled."));
}
