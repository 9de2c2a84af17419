// Archives the installer must not unpack, and unpacking that fails: the run stops with a message
// and a non-zero status, says nothing of a complete install, writes nothing but its log outside
// the target, and leaves the earlier install as it was (or nothing).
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
    std::vector<std::string> before = TreeButLog();

    ProgramRun run = Install(Answers("t"));
    EXPECT_NE(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(GetParam().message), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(dist_ + "/TE-macros.zip"), std::string::npos);
    EXPECT_EQ(run.output.find("install complete."), std::string::npos);
    EXPECT_EQ(TreeButLog(), before);
    EXPECT_FALSE(fs::exists(fs::symlink_status("/tmp/evil")));
    // The log says what failed, and that the run failed.
    std::vector<std::string> heads = LogHeads("Tolmar");
    ASSERT_GE(heads.size(), 2u);
    EXPECT_EQ(heads[heads.size() - 2], "Failed:");
    EXPECT_EQ(heads.back(), "Install failed:");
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
        {"damaged", "Unable to read archive (unzip status 9: no such archive):"},
        {"missing", "Unable to read archive (unzip status 9: no such archive):"},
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
        std::vector<std::string> before = TreeButLog();
        ProgramRun run = Install(Answers("t"), {}, path);
        EXPECT_NE(run.status, 0) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("install complete."), std::string::npos);
        EXPECT_EQ(TreeButLog(), before);
    }
}

// An unzip that unpacks part of the macros archive and then fails, as a damaged member found
// only while unpacking would: the earlier install stays whole, or nothing is left.
TEST_F(InstallerTest, FailedUnpackLeavesTheEarlierInstallOrNothing) {
    std::string unzip = FindOnPath("unzip");
    ASSERT_FALSE(unzip.empty()) << "scripts/setup installs unzip";
    std::string bin = root_ + "/failbin";
    fs::create_directories(bin);
    std::ofstream(bin + "/unzip") << "#!/bin/sh\ncase \"$1 $*\" in -o*TE-macros.zip*) '" << unzip
                                  << "' \"$@\"; exit 2;; esac\nexec '" << unzip << "' \"$@\"\n";
    fs::permissions(bin + "/unzip", fs::perms::owner_all);
    std::string failing = bin + ":/usr/bin:/bin";

    for (bool earlier : {false, true}) {
        SCOPED_TRACE(earlier ? "over an earlier install" : "a first install");
        fs::remove_all(base_);
        MakeArchives('T');
        if (earlier) {
            ASSERT_EQ(Install(Answers("t")).status, 0);
            std::ofstream(Target("Tolmar") + "/Profiles/site.fp") << "site\n";
        }
        std::vector<std::string> before = Tree(base_);
        WriteArchive("TE-macros.zip", {{"VEKINIT.C", "new\n"}, {"more.c", "more\n"}});
        ProgramRun run = Install(Answers("t"), {}, failing);
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find("Unable to unzip (unzip status 2: a damaged archive):\n\n" +
                                  Stage("Tolmar") + "/Macros/TE-macros.zip"),
                  std::string::npos)
            << run.output;
        EXPECT_EQ(run.output.find("install complete."), std::string::npos);
        EXPECT_EQ(Tree(base_), before);
        if (earlier) {
            EXPECT_EQ(Read(Target("Tolmar") + "/Macros/VEKINIT.C"), "Macros text\n");
            EXPECT_EQ(Read(Target("Tolmar") + "/Profiles/site.fp"), "site\n");
        } else {
            EXPECT_EQ(Tree(base_), std::vector<std::string>{});
        }
        std::string log = Read(LogPath("Tolmar"));
        EXPECT_NE(log.find("Deleted the unfinished install:\n\n" + Stage("Tolmar")),
                  std::string::npos);
        EXPECT_EQ(LogHeads("Tolmar").back(), "Install failed:");
    }
}

TEST_F(InstallerTest, UnzipWarningIsLoggedAndTheRunGoesOn) {
    MakeArchives('T');
    std::string unzip = FindOnPath("unzip");
    ASSERT_FALSE(unzip.empty()) << "scripts/setup installs unzip";
    // An unzip that unpacks, then reports a warning (status 1), as for a skipped member.
    std::string bin = root_ + "/warnbin";
    fs::create_directories(bin);
    std::ofstream(bin + "/unzip") << "#!/bin/sh\ncase \"$1\" in -Z*|-t*|-p) exec '" << unzip
                                  << "' \"$@\";; esac\n'" << unzip
                                  << "' \"$@\" || exit $?\nexit 1\n";
    fs::permissions(bin + "/unzip", fs::perms::owner_all);
    ProgramRun run = Install(Answers("t"), {}, bin + ":/usr/bin:/bin");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("install complete."), std::string::npos);
    EXPECT_EQ(Count(Read(LogPath("Tolmar")), "Unzip warning (unzip status 1):"), 7);
    EXPECT_TRUE(fs::exists(Target("Tolmar") + "/Templates/C/main.c.tpl"));
}

// A link where the earlier install had a sub-folder is never unpacked into: the new sub-folder
// takes its place, and what the link named stays as it was.
TEST_F(InstallerTest, SubfolderThatIsALinkIsNotUnpackedInto) {
    MakeArchives('T');
    std::string elsewhere = root_ + "/elsewhere";
    fs::create_directories(elsewhere);
    fs::create_directories(Target("Tolmar"));
    fs::create_directory_symlink(elsewhere, Target("Tolmar") + "/Help");
    fs::create_symlink(elsewhere, Target("Tolmar") + "/Extra");
    ProgramRun run = Install(Answers("t"));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(fs::is_empty(elsewhere));
    EXPECT_FALSE(fs::is_symlink(Target("Tolmar") + "/Help"));
    EXPECT_TRUE(fs::is_regular_file(Target("Tolmar") + "/Help/General.help"));
    // A link the archives do not replace is not carried into the new install either.
    EXPECT_FALSE(fs::exists(fs::symlink_status(Target("Tolmar") + "/Extra")));
    EXPECT_NE(Read(LogPath("Tolmar"))
                  .find("Not kept from the earlier install (neither a file nor a folder):\n\n"),
              std::string::npos);
}

TEST_F(InstallerTest, TargetThatIsNotAFolderStopsTheRun) {
    MakeArchives('T');
    fs::create_directories(base_ + "/VEKRQ/V70");
    std::ofstream(Target("Tolmar")) << "a file\n";
    ProgramRun run = Install(Answers("t"));
    EXPECT_NE(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Not a directory:\n\n" + Target("Tolmar")), std::string::npos)
        << run.output;
    EXPECT_EQ(Read(Target("Tolmar")), "a file\n");
    EXPECT_EQ(run.output.find("install complete."), std::string::npos);
}
