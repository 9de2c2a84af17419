// Hostile archives made here by python3's zipfile and the zip tool, as an attacker would make
// them: each is refused before anything is unpacked, and the earlier install is left as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tests/setup/installer_fixture.h"

namespace fs = std::filesystem;

namespace {

// python3 make.py KIND PATH: writes the archive KIND at PATH.
constexpr const char* kMaker = R"PY(
import struct, sys, zipfile, zlib
kind, path = sys.argv[1], sys.argv[2]

def bomb():
    # 1 MiB of zeros deflated once, flushed so that it stands alone, and repeated: 1 GiB of
    # zeros in about 1 MB, a stream unzip inflates as readily as any other.
    c = zlib.compressobj(9, zlib.DEFLATED, -15)
    piece = c.compress(bytes(1 << 20)) + c.flush(zlib.Z_FULL_FLUSH)
    count = 1024
    data = piece * count + b'\x03\x00'
    crc, chunk = 0, bytes(1 << 20)
    for _ in range(count):
        crc = zlib.crc32(chunk, crc)
    size, name = count << 20, b'zeros'
    local = struct.pack('<IHHHHHIIIHH', 0x04034b50, 20, 0, 8, 0, 33, crc, len(data), size,
                        len(name), 0) + name
    central = struct.pack('<IHHHHHHIIIHHHHHII', 0x02014b50, (3 << 8) | 20, 20, 0, 8, 0, 33, crc,
                          len(data), size, len(name), 0, 0, 0, 0, 0o100644 << 16, 0) + name
    end = struct.pack('<IHHHHIIH', 0x06054b50, 0, 0, 1, 1, len(central),
                      len(local) + len(data), 0)
    open(path, 'wb').write(local + data + central + end)

if kind == 'bomb':
    bomb()
    sys.exit(0)
with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('fine.c', 'fine\n')
    if kind == 'vms-link':
        # A link made on VMS: unzip's short listing shows VMS rights, yet unzip makes the link.
        info = zipfile.ZipInfo('VEKINIT.C')
        info.create_system = 2
        info.external_attr = 0o120777 << 16
        z.writestr(info, '/tmp/vek-hostile-target')
    elif kind in ('damaged', 'understated'):
        z.writestr('VEKINIT.C', '// start-up\n' * 20000)
data = bytearray(open(path, 'rb').read())
second = data.find(b'PK\x03\x04', 4)
if kind == 'damaged':
    # One byte of the second member's data changed: its checksum no longer matches.
    start = second + 30 + struct.unpack_from('<H', data, second + 26)[0] + 10
    data[start] ^= 0xFF
elif kind == 'understated':
    # The second member says it unpacks to 100 bytes, in both headers.
    struct.pack_into('<I', data, second + 22, 100)
    central = data.find(b'PK\x01\x02', data.find(b'PK\x01\x02') + 4)
    struct.pack_into('<I', data, central + 24, 100)
open(path, 'wb').write(data)
)PY";

// One row of the suite. The kind picks how MakeHostile builds the archive and, without its
// hyphens, becomes the last part of the test's name.
struct HostileCase {
    const char* kind;
    // A fragment looked up in standard error, so it may stop early: "would grow from" ends before
    // the sizes.
    const char* message;
};

class InstallerRefusesHostileArchive : public InstallerTest,
                                       public ::testing::WithParamInterface<HostileCase> {
   protected:
    // The archive of this kind made in place of the macros archive.
    void MakeHostile(const std::string& kind) {
        std::string path = dist_ + "/TE-macros.zip";
        // zip adds to an archive that already exists, so without this the password case would keep
        // the ordinary members MakeArchives wrote.
        fs::remove(path);
        // Python's zipfile cannot write encrypted members, so this kind comes from the zip tool
        // instead of kMaker.
        if (kind == "password") {
            std::string zip = FindOnPath("zip");
            ASSERT_FALSE(zip.empty()) << "scripts/setup installs zip";
            std::string work = root_ + "/work";
            fs::create_directories(work);
            std::ofstream(work + "/VEKINIT.C") << "// start-up\n";
            // Run inside work with a bare file name, so the member is stored as VEKINIT.C with no
            // folder, the name the expected message quotes.
            ProgramRun made = RunProgram({zip, "-q", "-P", "secret", path, "VEKINIT.C"},
                                         {"PATH=/usr/bin:/bin"}, "", work);
            ASSERT_EQ(made.status, 0) << made.output;
            fs::remove_all(work);
            return;
        }
        std::string python = FindOnPath("python3");
        ASSERT_FALSE(python.empty()) << "scripts/setup installs python3";
        std::string maker = root_ + "/make.py";
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the script before python3 reads it.
        std::ofstream(maker) << kMaker;
        ProgramRun made =
            RunProgram({python, maker, kind, path}, {"PATH=/usr/bin:/bin"}, "", root_);
        ASSERT_EQ(made.status, 0) << made.output;
        fs::remove(maker);
    }
};

}  // namespace

// A good install comes first and gives the state to compare with; only then is the macros archive
// replaced and the same answers given again.
TEST_P(InstallerRefusesHostileArchive, BeforeAnythingIsUnpacked) {
    MakeArchives('T');
    ASSERT_EQ(Install(Answers("t")).status, 0);
    std::vector<std::string> before = Tree(base_);
    MakeHostile(GetParam().kind);
    // A failed ASSERT inside MakeHostile returns from that function only, so the test has to stop
    // here itself or it would run on without the archive it needs.
    if (HasFatalFailure()) return;

    // Split so that the message must appear on standard error; the checks for absent progress text
    // then look at standard output alone.
    ProgramRun run = Install(Answers("t"), {}, "", /*splitErrors=*/true);
    EXPECT_EQ(run.status, 1) << run.output << run.errors;
    EXPECT_NE(run.errors.find(GetParam().message), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find(dist_ + "/TE-macros.zip"), std::string::npos) << run.errors;
    EXPECT_EQ(run.output.find("install complete."), std::string::npos);
    // Refused while the archives are judged: not one of them was copied or unpacked.
    EXPECT_EQ(run.output.find("Installing files:"), std::string::npos) << run.output;
    // The stage folder also lies below base_, so equality shows both that the earlier install has
    // the same paths and sizes and that no stage is left.
    EXPECT_EQ(Tree(base_), before);
    // symlink_status does not follow links, so even a dangling link at this path would count as
    // existing.
    EXPECT_FALSE(fs::exists(fs::symlink_status("/tmp/vek-hostile-target")));
    // The log lies outside base_ and does not disturb the comparison above. The first run
    // succeeded, so a failure as the last entry belongs to the second.
    EXPECT_EQ(LogHeads("Tolmar").back(), "Install failed:");
}

// Sizes behind two of the rows: the bomb declares 1024 pieces of 1 MiB, 1 GiB in all, from about 1
// MB of data; the understated member holds 20000 lines of 12 bytes, 240000 bytes, while its
// headers say 100.
INSTANTIATE_TEST_SUITE_P(
    Made, InstallerRefusesHostileArchive,
    ::testing::Values(HostileCase{"vms-link", "member 'VEKINIT.C' is a symbolic link"},
                      HostileCase{"bomb", "member 'zeros' would grow from"},
                      HostileCase{"damaged", "a member is damaged (unzip status 2"},
                      HostileCase{"password", "member 'VEKINIT.C' is encrypted"},
                      HostileCase{"understated",
                                  "its members unpack to more than its directory "
                                  "says"}),
    [](const auto& p) {
        // GoogleTest does not accept hyphens in parameter names, so "vms-link" becomes "vmslink".
        // The names must still differ from each other once the hyphens are gone.
        std::string name = p.param.kind;
        name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
        return name;
    });
