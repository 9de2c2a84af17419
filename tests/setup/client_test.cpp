// The thin-client installer run as a user runs it: from a server's bin folder, with scripted
// answers, in a temporary home; what it makes on disk, what it prints, and its desktop entry.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/setup/installer_fixture.h"

namespace fs = std::filesystem;

namespace {

// Adds a server home to the scratch folder of InstallerTest, with the client program copied into
// its bin. Tests feed answers through Client, then look at the client folder, the profile and the
// desktop entry through the path helpers.
class ClientTest : public InstallerTest {
   protected:
    void SetUp() override {
        // The base class goes first: it makes root_, from which both paths below are built.
        InstallerTest::SetUp();
        // The Lumira test uses this same folder, although its name ends in Tolmar.
        srv_ = root_ + "/server/VEKRQ/V70/Tolmar";
        fs::create_directories(srv_ + "/bin");
        // A copy, not the build's own program: the client takes the server home from the folder it
        // is started in.
        fs::copy_file(VEK_BIN_DIR "/client", srv_ + "/bin/client");
        // Named here but not made, so a test can tell from its absence that a run stopped early.
        base_ = root_ + "/local";
    }

    // Runs the client with root_ as working folder and the fixture's environment, so its home and
    // data folders stay inside the scratch folder. The input is all it can read: a script that
    // stops early shows the program an end of input. A program given here replaces the copy in the
    // server's bin.
    ProgramRun Client(const std::string& input, const std::vector<std::string>& args = {},
                      const std::string& program = "") const {
        std::vector<std::string> argv{program.empty() ? srv_ + "/bin/client" : program};
        argv.insert(argv.end(), args.begin(), args.end());
        return RunProgram(argv, Environment(""), input, root_);
    }
    // Enter, the edition letter, the base folder, Enter, Enter.
    std::string ClientAnswers(const std::string& letter) const {
        // Reads base_ at the call, so a test that changes base_ must do it before asking for the
        // answers.
        return "\n" + letter + "\n" + base_ + "\n\n\n";
    }
    // Takes the edition as the folder spells it, "Tolmar", while EntryPath below wants "tolmar".
    std::string Folder(const std::string& edition) const { return base_ + "/VEKRQ/V70/" + edition; }
    std::string Profile(const std::string& edition) const {
        return Folder(edition) + "/System/AllUsers/VEKRQ.prf";
    }
    // Hides the EntryPath of InstallerTest, whose file name carries a tag for the install folder
    // and whose place depends on being root.
    std::string EntryPath(const std::string& edition) const {
        // The user's own, even as root: it names the user's own client folder.
        return root_ + "/data/applications/vek-" + edition + "-client.desktop";
    }

    std::string srv_;  // the server home: the client runs from its bin
};

}  // namespace

TEST_F(ClientTest, RunsOnlyFromAFolderNamedBin) {
    struct Case {
        const char* folder;
        bool runs;
    };
    // "binaries" shows that starting with "bin" is not enough, "BIN" and "Bin" that upper and
    // lower case count the same.
    for (const Case& c :
         {Case{"tools", false}, Case{"binaries", false}, Case{"BIN", true}, Case{"Bin", true}}) {
        SCOPED_TRACE(c.folder);
        std::string home = root_ + "/Srv Home";
        fs::create_directories(home + "/" + c.folder);
        std::string program = home + "/" + c.folder + "/client";
        fs::copy_file(VEK_BIN_DIR "/client", program, fs::copy_options::overwrite_existing);
        // Answered "x" at the confirmation: the run ends before anything is made.
        ProgramRun run = Client("x\n", {}, program);
        // Both outcomes end with status 1, the refusal and the abort, so only the messages below
        // tell them apart.
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_TRUE(Has(run.output, "*** VEK/RQ 7.0 Thin Client Install (Rev 2) ***"));
        EXPECT_EQ(
            Has(run.output, "Execute CLIENT.EXE from server so we can derive VEK/RQ server path."),
            !c.runs)
            << run.output;
        EXPECT_EQ(Has(run.output, "VEK/RQ home directory on server is '" + home + "'"), c.runs);
        EXPECT_EQ(Has(run.output, "Install aborted"), c.runs);
        EXPECT_TRUE(Has(run.output, "Press 'Enter' to exit"));
        EXPECT_FALSE(fs::exists(base_));
        fs::remove_all(home);
    }
}

TEST_F(ClientTest, MakesTheClientFolderAndPrintsTheVariables) {
    // Enter confirms, "x" is no edition, "t" is one; then come the base folder and two more
    // Enters.
    ProgramRun run = Client("\nx\nt\n" + base_ + "\n\n\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Count(run.output, "Specify Edition:"), 2);  // "x" asks again
    EXPECT_TRUE(Has(run.output, "l - Lumira Edition"));
    EXPECT_TRUE(Has(run.output, "t - Tolmar Edition"));

    std::string folder = Folder("Tolmar");
    EXPECT_TRUE(Has(run.output, "Installing VEK/RQ client directories in:\n\n" + folder + "\n"));
    // Tree puts a file's size after its name: "ZCLIENT,TRUE" and its newline are 7 + 1 + 4 + 1 =
    // 13 bytes.
    EXPECT_EQ(Tree(folder), (std::vector<std::string>{"System", "System/AllUsers",
                                                      "System/AllUsers/VEKRQ.prf 13", "Temp"}));
    EXPECT_EQ(Read(Profile("Tolmar")), "ZCLIENT,TRUE\n");
    // The editions refuse a shared profile that others may write.
    struct stat st {};
    ASSERT_EQ(stat(Profile("Tolmar").c_str(), &st), 0);
    // 022 holds the write bits of group and others: 0644 passes, 0664 would leave 020.
    EXPECT_EQ(st.st_mode & 022, 0u);

    EXPECT_TRUE(Has(run.output, "Created " + Profile("Tolmar") + "\n"));
    EXPECT_TRUE(Has(run.output, "*** VEK/RQ client install complete ***"));
    // The newlines on both sides make this match a whole line, so a plain path must be printed
    // without quotes. The first variable names the server home, the second the client's own
    // folder.
    EXPECT_TRUE(Has(run.output, "\n   export VEKRQ70=" + srv_ + "\n"));
    EXPECT_TRUE(Has(run.output, "\n   export VEKRQ70RW=" + folder + "\n"));
    EXPECT_TRUE(Has(run.output, "Desktop menu entry 'Tolmar 7.0 Client' written:\n\n   " +
                                    EntryPath("tolmar")));
    EXPECT_TRUE(Has(run.output, "Press 'Enter' to exit"));
    // Nothing else is written outside the client folder but the entry.
    EXPECT_EQ(Tree(root_ + "/home"), std::vector<std::string>{});
    // The server's side is only read: the program is still alone there, at its old size.
    EXPECT_EQ(Tree(srv_),
              (std::vector<std::string>{
                  "bin", "bin/client " + std::to_string(fs::file_size(srv_ + "/bin/client"))}));
}

TEST_F(ClientTest, TheLumiraEditionGetsItsOwnNamesAndAWindowedEntry) {
    // A capital letter is taken too; the other tests answer in lower case.
    ProgramRun run = Client(ClientAnswers("L"));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Read(Profile("Lumira")), "ZCLIENT,TRUE\n");
    // Still the folder ending in Tolmar: the server home follows from where the program lies, not
    // from the edition chosen.
    EXPECT_TRUE(Has(run.output, "\n   export VEKLE70=" + srv_ + "\n"));
    EXPECT_TRUE(Has(run.output, "\n   export VEKLE70RW=" + Folder("Lumira") + "\n"));
    std::string entry = Read(EntryPath("lumira"));
    EXPECT_EQ(DesktopValue(entry, "Name"), "Lumira 7.0 Client");
    EXPECT_EQ(DesktopValue(entry, "Terminal"), "false");
    EXPECT_FALSE(fs::exists(root_ + "/sysdata"));  // never the system's, even as root
}

TEST_F(ClientTest, ASecondRunMakesNothingAndKeepsTheProfilesOtherLines) {
    ASSERT_EQ(Client(ClientAnswers("t")).status, 0);
    std::string profile = Profile("Tolmar");
    // Three kinds of line in one profile: one ending in CR LF, the mark with the wrong value, and
    // a last line with no newline.
    std::ofstream(profile, std::ios::trunc) << "ZPATH.MACROS=/a\r\nZCLIENT,FALSE\nZEDIT.X,1";
    struct stat before {};
    ASSERT_EQ(stat((Folder("Tolmar") + "/Temp").c_str(), &before), 0);

    ProgramRun run = Client(ClientAnswers("t"));
    ASSERT_EQ(run.status, 0) << run.output;
    // The old mark is gone and the new one stands last. "ZEDIT.X,1" gained the newline it lacked,
    // without which the mark would have run into it, and the CR LF is untouched.
    EXPECT_EQ(Read(profile), "ZPATH.MACROS=/a\r\nZEDIT.X,1\nZCLIENT,TRUE\n");
    EXPECT_TRUE(Has(run.output, "Updated " + profile + "\n"));
    EXPECT_FALSE(Has(run.output, "Created"));
    struct stat after {};
    ASSERT_EQ(stat((Folder("Tolmar") + "/Temp").c_str(), &after), 0);
    // The same inode number shows that Temp was kept, not removed and made again.
    EXPECT_EQ(before.st_ino, after.st_ino);

    // Marked already: the file is left as it is.
    run = Client(ClientAnswers("t"));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(Has(run.output, "Kept " + profile + "\n"));
    EXPECT_EQ(Read(profile), "ZPATH.MACROS=/a\r\nZEDIT.X,1\nZCLIENT,TRUE\n");
}

TEST_F(ClientTest, DesktopEntryPassesTheValidatorAndRunsTheServersProgram) {
    // The entry starts the edition from the server's bin, where SetUp puts only the client.
    CopyTolmarEdition(srv_ + "/bin/TolmarEdition");
    // Set before ClientAnswers and Folder are called, since both build on base_.
    base_ = root_ + "/my local $HOME 100%";  // characters the Exec line and the shell must quote

    ProgramRun run = Client(ClientAnswers("t"));
    ASSERT_EQ(run.status, 0) << run.output;
    std::string folder = Folder("Tolmar");
    // Single quotes keep a shell from splitting the path at its spaces or expanding $HOME.
    EXPECT_TRUE(Has(run.output, "\n   export VEKRQ70RW='" + folder + "'\n")) << run.output;

    std::string path = EntryPath("tolmar");
    std::string entry = Read(path);
    EXPECT_EQ(DesktopValue(entry, "Name"), "Tolmar 7.0 Client");
    EXPECT_EQ(DesktopValue(entry, "Terminal"), "true");
    ExpectDesktopEntryValid(path);

    // The arguments come back with their quoting undone, so they compare with the raw path: a
    // doubled '%' is one again, while "%F" stays for RunAsMenu to fill in.
    std::vector<std::string> args = DesktopExecArgs(DesktopValue(entry, "Exec"));
    EXPECT_EQ(args, (std::vector<std::string>{"env", "VEKRQ70=" + srv_, "VEKRQ70RW=" + folder,
                                              srv_ + "/bin/TolmarEdition", "%F"}));

    // Run as the menu would: the edition keeps its user folders in the client folder.
    ProgramRun edit = RunAsMenu(args, {"HOME=" + root_ + "/home"}, "client and running\n", root_);
    EXPECT_EQ(edit.status, 0) << edit.output;
    EXPECT_TRUE(Has(edit.output, "000001 client and running")) << edit.output;
    bool userFolder = false;
    // A name without '/' lies directly in System. The client made AllUsers there, so another name
    // comes from the edition's run.
    for (const std::string& p : Tree(folder + "/System"))
        userFolder = userFolder || (p != "AllUsers" && p.find('/') == std::string::npos);
    EXPECT_TRUE(userFolder) << "no user folder in " << folder << "/System";
}

TEST_F(ClientTest, StopsAtTheEndOfInputOrAnAbortAndAsksAgainForARelativeFolder) {
    struct Case {
        const char* name;
        std::string input;
        const char* message;
    };
    // Each input breaks off at another question: "\nt\n" confirms and picks the edition, then ends
    // where the folder is asked for. The last one gives two relative folders and nothing after
    // them.
    const Case cases[] = {
        {"abort", "n\n", "Install aborted"},
        {"end at the edition", "\n\n", "End of input: install stopped."},
        {"end at the folder", "\nt\n", "End of input: install stopped."},
        {"relative folders only", "\nt\nlocal\n./x\n", "must be an absolute path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun run = Client(c.input);
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_TRUE(Has(run.output, c.message)) << run.output;
        EXPECT_FALSE(Has(run.output, "complete"));
        // This is base_, and also where the relative answer "local" would land, as the program
        // runs in root_.
        EXPECT_FALSE(fs::exists(root_ + "/local"));
        EXPECT_FALSE(fs::exists(EntryPath("tolmar")));
    }
    // The relative folder is refused once, and the absolute one that follows lets the same run
    // finish.
    ProgramRun run = Client("\nt\nlocal\n" + base_ + "\n\n\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Count(run.output, "must be an absolute path"), 1);
    EXPECT_TRUE(fs::is_regular_file(Profile("Tolmar")));
}

TEST_F(ClientTest, DryRunShowsAndMakesNothing) {
    // Taken over the whole scratch folder, so something made in the home, data or server folders
    // would show as well.
    std::vector<std::string> before = Tree(root_);
    ProgramRun run = Client(ClientAnswers("t"), {"-n"});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(Has(run.output, "Would create " + Folder("Tolmar") + "/System/AllUsers\n"));
    EXPECT_TRUE(Has(run.output, "Would create " + Profile("Tolmar") + "\n"));
    EXPECT_TRUE(Has(run.output, "to be written:\n\n   " + EntryPath("tolmar")));
    EXPECT_EQ(Tree(root_), before);

    // An unknown option ends with 2, apart from the 1 of an aborted install.
    EXPECT_EQ(Client(ClientAnswers("t"), {"-x"}).status, 2);
    EXPECT_EQ(Tree(root_), before);
}
