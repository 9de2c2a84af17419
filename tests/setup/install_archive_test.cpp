// unzip's two listings read into members: the short listing marks links, and listings that do
// not agree are refused.
#include "setup/installer/install_archive.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kListing =
    "Archive:  t.zip\n"
    "Zip file size: 578 bytes, number of entries: 3\n"
    "?rw-------  2.0 unx        2 b- stor 26-Dec-17 16:29 a.txt\n"
    "lrwxrwxrwx  2.0 unx       11 b- stor 80-Jan-01 00:00 lnk\n"
    "drwxr-xr-x  2.0 unx        0 b- stor 80-Jan-01 00:00 sub dir/\n"
    "3 files, 13 bytes uncompressed, 13 bytes compressed:  0.0%\n";

}  // namespace

TEST(ArchiveListing, LinksAreMarked) {
    std::vector<ArchiveMember> members;
    ASSERT_TRUE(ArchiveListingParse("a.txt\nlnk\nsub dir/\n", kListing, &members));
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[1].name, "lnk");
    EXPECT_TRUE(members[1].link);
    EXPECT_FALSE(members[0].link);
    EXPECT_EQ(members[2].name, "sub dir/");
}

TEST(ArchiveListing, ListingsThatDisagreeAreRefused) {
    std::vector<ArchiveMember> members;
    EXPECT_FALSE(ArchiveListingParse("a.txt\nlnk\n", kListing, &members));  // a name missing
    EXPECT_FALSE(ArchiveListingParse("a\nb\nc\nd\n", kListing, &members));  // a name too many
    EXPECT_FALSE(ArchiveListingParse("a.txt\n", "no count here\n", &members));
    EXPECT_FALSE(
        ArchiveListingParse("a\nb\nc\n", "number of entries: 3\nonly one line\n", &members));
    EXPECT_FALSE(ArchiveListingParse("a\n", "number of entries: 1x\n-\n", &members));
    EXPECT_TRUE(ArchiveListingParse("Empty zipfile.\n", "number of entries: 0\n", &members));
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
