// Archives the installer must not unpack, and unpacking that fails: the run stops with a message
// and a non-zero status, says nothing of a complete install, and writes nothing outside the
// target.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "tests/setup/installer_fixture.h"

namespace fs = std::filesystem;

namespace {

// Replaced by the test's temporary folder in member names and link targets.
constexpr std::string_view kRoot = "@ROOT@";

std::string WithRoot(std::string text, const std::string& root) {
    size_t at = text.find(kRoot);
    if (at != std::string::npos) text.replace(at, kRoot.size(), root);
    return text;
}

}  // namespace

struct RefusedCase {
    const char* name;
    ZipEntry member;  // one member of the macros archive
    const char* message;
};

class InstallerRefusesArchive : public InstallerTest,
                                public ::testing::WithParamInterface<RefusedCase> {};

// Every archive is judged before anything is made: an earlier archive is not unpacked either.
TEST_P(InstallerRefusesArchive, BeforeAnythingIsUnpacked) {
    MakeArchives('T');
    ZipEntry member = GetParam().member;
    member.name = WithRoot(member.name, root_);
    member.data = WithRoot(member.data, root_);
    WriteArchive("TE-macros.zip", {{"fine.c", "x"}, member});
    std::vector<std::string> before = Tree(root_);

    ProgramRun run = Install(Answers("t"));
    EXPECT_NE(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(GetParam().message), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(dist_ + "/TE-macros.zip"), std::string::npos);
    EXPECT_EQ(run.output.find("install complete."), std::string::npos);
    EXPECT_EQ(Tree(root_), before);
    EXPECT_FALSE(fs::exists(fs::symlink_status("/tmp/evil")));
}

constexpr const char* kOutside = "would be unpacked outside its folder";

INSTANTIATE_TEST_SUITE_P(
    Members, InstallerRefusesArchive,
    ::testing::Values(RefusedCase{"Parent", {"../evil", "x"}, kOutside},
                      RefusedCase{"DeepParent", {"a/../../evil", "x"}, kOutside},
                      RefusedCase{"ParentAsBackslash", {"a\\..\\..\\evil", "x"}, kOutside},
                      RefusedCase{"Absolute", {"@ROOT@/evil", "x"}, kOutside},
                      RefusedCase{"Link", {"lnk", "@ROOT@", 0, true}, "is a symbolic link"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(InstallerTest, DamagedMissingOrUnrunnableArchivesStopBeforeAnything) {
    struct Case {
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"damaged", "Unable to read archive (unzip status 9):"},
        {"missing", "Unable to read archive (unzip status 9):"},
        {"no unzip", "Unable to run 'unzip' (Debian package unzip)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeArchives('T');
        std::string path;
        if (std::string(c.name) == "damaged") std::ofstream(dist_ + "/TE-macros.zip") << "PK\3\4no";
        if (std::string(c.name) == "missing") fs::remove(dist_ + "/TE-macros.zip");
        if (std::string(c.name) == "no unzip") {
            path = root_ + "/nothing";
            fs::create_directories(path);
        }
        std::vector<std::string> before = Tree(root_);
        ProgramRun run = Install(Answers("t"), {}, path);
        EXPECT_NE(run.status, 0) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("install complete."), std::string::npos);
        EXPECT_EQ(Tree(root_), before);
    }
}

TEST_F(InstallerTest, FailedUnpackStopsTheRunWithoutLeavingTheCopy) {
    MakeArchives('T');
    ZipEntry damaged{"VEKINIT.C", "the checksum does not match\n"};
    damaged.badCrc = true;
    WriteArchive("TE-macros.zip", {damaged});
    ProgramRun run = Install(Answers("t"));
    EXPECT_NE(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Unable to unzip (unzip status 2):\n\n" + Target("Tolmar") +
                              "/Macros/TE-macros.zip"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("install complete."), std::string::npos);
    EXPECT_FALSE(fs::exists(Target("Tolmar") + "/Macros/TE-macros.zip"));
    // The archives before it are in place, none after it.
    EXPECT_TRUE(fs::exists(Target("Tolmar") + "/Help/General.help"));
    EXPECT_FALSE(fs::exists(Target("Tolmar") + "/Profiles/sub folder"));
}

TEST_F(InstallerTest, UnzipWarningIsLoggedAndTheRunGoesOn) {
    MakeArchives('T');
    std::string unzip = FindOnPath("unzip");
    ASSERT_FALSE(unzip.empty()) << "scripts/setup installs unzip";
    // An unzip that unpacks, then reports a warning (status 1), as for a skipped member.
    std::string bin = root_ + "/warnbin";
    fs::create_directories(bin);
    std::ofstream(bin + "/unzip") << "#!/bin/sh\ncase \"$1\" in -Z*) exec '" << unzip
                                  << "' \"$@\";; esac\n'" << unzip
                                  << "' \"$@\" || exit $?\nexit 1\n";
    fs::permissions(bin + "/unzip", fs::perms::owner_all);
    ProgramRun run = Install(Answers("t"), {}, bin + ":/usr/bin:/bin");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("install complete."), std::string::npos);
    EXPECT_EQ(Count(Read(LogPath("Tolmar")), "Unzip warning (unzip status 1):"), 7);
    EXPECT_TRUE(fs::exists(Target("Tolmar") + "/Templates/C/main.c.tpl"));
}

TEST_F(InstallerTest, SubfolderThatIsALinkIsNotUnpackedInto) {
    MakeArchives('T');
    std::string elsewhere = root_ + "/elsewhere";
    fs::create_directories(elsewhere);
    fs::create_directories(Target("Tolmar"));
    fs::create_directory_symlink(elsewhere, Target("Tolmar") + "/Help");
    ProgramRun run = Install(Answers("t"));
    EXPECT_NE(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Not a directory:\n\n" + Target("Tolmar") + "/Help"),
              std::string::npos)
        << run.output;
    EXPECT_TRUE(fs::is_empty(elsewhere));
    EXPECT_EQ(run.output.find("install complete."), std::string::npos);
}

TEST_F(InstallerTest, FailedCopyStopsTheRun) {
    MakeArchives('T');
    // A folder where the copy of the dialogs archive goes: the copy cannot be made.
    fs::create_directories(Target("Tolmar") + "/Dialogs/TE-dialogs.zip");
    ProgramRun run = Install(Answers("t"));
    EXPECT_NE(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Not allowed to specify path only in 'tospec'.\nMust be fully "
                              "qualified file name.\n\n" +
                              Target("Tolmar") + "/Dialogs/TE-dialogs.zip"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("install complete."), std::string::npos);
    EXPECT_TRUE(fs::exists(Target("Tolmar") + "/bin/TolmarEdition"));
    EXPECT_FALSE(fs::exists(Target("Tolmar") + "/Help/General.help"));
}
