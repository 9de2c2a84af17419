// An archive's members as the installer reads them before unpacking: its own central directory
// checked against unzip's list of names, whatever system made it, and the members it refuses.
#include "setup/installer/install_archive.h"

#include <gtest/gtest.h>

#include "setup/installer/install_zipdir.h"
#include "tests/setup/zip_writer.h"

TEST(ArchiveListing, LinksAreMarkedWhateverSystemMadeTheArchive) {
    // unzip makes a link of a member from VMS or BeOS as from Unix; MS-DOS members carry no mode.
    for (unsigned host : {0u, 2u, 3u, 16u, 19u}) {
        SCOPED_TRACE(host);
        ZipEntry file{"a.txt", "x"}, link{"lnk", "/etc", 0, true}, dir{"sub dir/", ""};
        link.host = file.host = dir.host = host;
        dir.mode = 040755;
        std::vector<ArchiveMember> members;
        ASSERT_TRUE(
            ArchiveListingParse("a.txt\nlnk\nsub dir/\n", ZipBytes({file, link, dir}), &members));
        ASSERT_EQ(members.size(), 3u);
        EXPECT_EQ(members[1].name, "lnk");
        EXPECT_TRUE(members[1].link);
        EXPECT_FALSE(members[0].link);
        EXPECT_FALSE(members[0].special);
        EXPECT_FALSE(members[2].link);
        EXPECT_FALSE(members[2].special);
        EXPECT_EQ(members[2].name, "sub dir/");
    }
}

TEST(ArchiveListing, ListingsThatDisagreeAreRefused) {
    std::string bytes = ZipBytes({{"a.txt", "x"}, {"lnk", "y"}, {"sub dir/", ""}});
    std::vector<ArchiveMember> members;
    EXPECT_FALSE(ArchiveListingParse("a.txt\nlnk\n", bytes, &members));  // a name missing
    EXPECT_FALSE(ArchiveListingParse("a.txt\nlnk\nsub dir/\nd\n", bytes, &members));  // too many
    EXPECT_FALSE(ArchiveListingParse("a.txt\nLNK\nsub dir/\n", bytes, &members));  // another name
    EXPECT_FALSE(ArchiveListingParse("a.txt\n", "no archive here\n", &members));
    EXPECT_FALSE(
        ArchiveListingParse("a.txt\nlnk\nsub dir/\n", bytes.substr(0, bytes.size() - 1), &members));
    EXPECT_TRUE(ArchiveListingParse("Empty zipfile.\n", ZipBytes({}), &members));
    EXPECT_TRUE(members.empty());
}

TEST(ArchiveListing, MemberPlaces) {
    struct Case {
        const char* name;
        bool safe;
    };
    const Case cases[] = {
        {"a.txt", true},   {"sub dir/b", true},    {"..a", true},       {"a..", true},
        {"", false},       {"/etc/passwd", false}, {"..", false},       {"../x", false},
        {"a/../x", false}, {"a/..", false},        {"a\\..\\x", false}, {"\\x", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ArchiveMemberSafe(c.name), c.safe) << c.name;
}

TEST(ArchiveListing, MembersRefused) {
    constexpr uint64_t kMib = uint64_t{1} << 20;
    struct Case {
        const char* why;  // "" when the members may be unpacked
        ArchiveMember member;
    };
    const Case cases[] = {
        {"", {"a.txt", false, false, false, 10, 100}},
        {"", {"big.bin", false, false, false, 2 * kMib, 150 * kMib}},  // 75 times: a binary
        {"", {"small", false, false, false, 1, kMib}},  // small members grow as they like
        {"would be unpacked outside", {"../x", false, false, false, 1, 1}},
        {"control character", {"a\nb", false, false, false, 1, 1}},
        {"is a symbolic link", {"lnk", true, false, false, 1, 1}},
        {"neither a file nor a folder", {"fifo", false, true, false, 0, 0}},
        {"is encrypted", {"secret", false, false, true, 10, 10}},
        {"more than 100 times", {"zeros", false, false, false, kMib, 1024 * kMib}},
        {"more than the 512 MiB", {"huge", false, false, false, 500 * kMib, 513 * kMib}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member.name);
        std::string why = ArchiveMembersRefusal({c.member});
        if (*c.why == '\0') {
            EXPECT_EQ(why, "");
        } else {
            EXPECT_NE(why.find(c.why), std::string::npos) << why;
        }
    }
    // The sum counts: two members under the limit each, over it together.
    ArchiveMember half{"a", false, false, false, 300 << 20, 300 << 20};
    EXPECT_EQ(ArchiveMembersRefusal({half}), "");
    EXPECT_NE(ArchiveMembersRefusal({half, half}).find("more than the 512 MiB"), std::string::npos);
}

TEST(ZipDirectory, ReadsOnlyAWholeDirectoryJustBeforeItsEnd) {
    std::string bytes = ZipBytes({{"a", "1"}, {"b", "22"}});
    std::vector<ZipMember> members;
    ASSERT_TRUE(ZipDirRead(bytes, &members));
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[1].name, "b");
    EXPECT_EQ(members[1].size, 2u);
    EXPECT_EQ(members[1].external >> 16, 0100644u);
    EXPECT_EQ(members[1].madeBy >> 8, 3u);
    // A comment after the end record is passed over, as unzip passes it.
    std::string commented = bytes;
    commented[commented.size() - 2] = 5;
    EXPECT_TRUE(ZipDirRead(commented + "hello", &members));
    // Bytes between the directory and its end record, or every cut, are refused.
    std::string gap = bytes;
    gap.insert(gap.size() - 22, "x");
    EXPECT_FALSE(ZipDirRead(gap, &members));
    for (size_t cut = 0; cut < bytes.size(); cut++)
        EXPECT_FALSE(ZipDirRead(bytes.substr(0, cut), &members)) << cut;
}
