// Directory lists: the entry limit and its once-per-run message, masks, extensions, size widths,
// recursion (recycle folders, links, folders scanned once) and ESC during a recursive scan.
#include "core/files/dirlist.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

#include "core/files/dirsort.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/files.h"
#include "platform/ui/headless/headless.h"
#include "tests/support/harness.h"

namespace {

// Lets a smart pointer release a list through DirListFree, so a failed assertion does not leak it.
struct RootFree {
    void operator()(DirListRoot* r) const { DirListFree(r); }
};
using RootPtr = std::unique_ptr<DirListRoot, RootFree>;

std::vector<std::string> ListedNames(const std::vector<DirEntry*>& list) {
    std::vector<std::string> out;
    for (const DirEntry* e : list) out.push_back(e->name);
    return out;
}

// Folders are read in no fixed order, so names are sorted before they are compared.
std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

class DirListTest : public ::testing::Test {
   protected:
    TestSession ts;
    Session* s() { return ts.session(); }
    // Uses ts, so it must stay declared after it: members are initialised in the order of their
    // declaration.
    std::string dir = ts.root() + "/d";
    void SetUp() override { OsMakeDirs(dir, 0700); }
    void File(const std::string& rel, const std::string& bytes = "") {
        ts.WriteFile("d/" + rel, bytes);
    }
    // Lists either folders or files, not both: the mask goes to the side that is asked for and the
    // other mask stays empty.
    RootPtr List(std::string_view mask, bool dirs = false, bool recursive = false) {
        return RootPtr(
            DirList(s(), nullptr, dir, dirs ? "" : mask, dirs ? mask : "", dirs, !dirs, recursive));
    }
};

// Empty, zero, negative and non-numeric values all fall back to the default instead of meaning an
// empty or unlimited list.
TEST_F(DirListTest, LimitOfEveryUnusableValueIsTenThousand) {
    s()->edition = "Lumira";
    for (const char* v : {"", "0", "-5", "abc"}) {
        VarSet(s(), "ZFLIST.MAXENTRIES", v);
        EXPECT_EQ(List("*.*")->maxEntries, 10000) << "'" << v << "'";
    }
    VarSet(s(), "ZFLIST.MAXENTRIES", "250");
    EXPECT_EQ(List("*.*")->maxEntries, 250);
}

TEST_F(DirListTest, LimitStopsTheScanAndSaysSoOncePerRun) {
    s()->edition = "Lumira";
    for (int i = 0; i < 300; ++i) File("f" + std::to_string(i) + ".txt");
    VarSet(s(), "ZFLIST.MAXENTRIES", "250");
    RootPtr r = List("*.*");
    EXPECT_EQ(r->totalCount, 250);
    EXPECT_EQ(r->files.size(), 250u);
    const std::string msg =
        "DIRLIST10:  File List limited to 250 files, click on menu OPTIONS, item FILE LIST to "
        "change limit.";
    EXPECT_EQ(ts.Messages(), std::vector<std::string>{msg});
    // The second list stops at the same limit but stays silent, so the note that the message was
    // shown must outlive the first list.
    RootPtr again = List("*.*");
    EXPECT_EQ(again->totalCount, 250);
    EXPECT_EQ(ts.Messages().size(), 1u);
}

// The edition is not set here, and the limit then comes from ZFLOPTION: three of five files are
// listed, although the other variable says 2.
TEST_F(DirListTest, TolmarReadsItsOwnLimit) {
    for (int i = 0; i < 5; ++i) File("f" + std::to_string(i));
    VarSet(s(), "ZFLIST.MAXENTRIES", "2");
    VarSet(s(), "ZFLOPTION.MAXENTRIES", "3");
    EXPECT_EQ(List("*.*")->totalCount, 3);
}

TEST_F(DirListTest, MasksMatchWithoutRegardToCase) {
    for (const char* n : {"a.c", "b.C", "a.cpp", "Makefile", "x.h", ".c"}) File(n);
    EXPECT_EQ(Sorted(ListedNames(List("*.c")->files)), (std::vector<std::string>{"a.c", "b.C"}));
    EXPECT_EQ(Sorted(ListedNames(List("*.*")->files)),
              (std::vector<std::string>{".c", "Makefile", "a.c", "a.cpp", "b.C", "x.h"}));
    // "*.*" takes Makefile although it has no dot, but "*.?" insists on a dot with exactly one
    // character after it.
    EXPECT_EQ(Sorted(ListedNames(List("*.?")->files)),
              (std::vector<std::string>{".c", "a.c", "b.C", "x.h"}));
    EXPECT_EQ(Sorted(ListedNames(List("M*")->files)), (std::vector<std::string>{"Makefile"}));
}

TEST_F(DirListTest, EntriesCarryTheirFacts) {
    File("a.txt", "12345");
    File(".hid");
    // Without write permission the entry counts as read-only. The hidden flag comes from the
    // leading dot of the other name.
    OsChmod(dir + "/a.txt", 0400);
    RootPtr r = List("*.*");
    ASSERT_EQ(r->files.size(), 2u);
    for (const DirEntry* e : r->files) {
        EXPECT_EQ(e->path, dir + "/");
        EXPECT_FALSE(e->attrA);
        EXPECT_FALSE(e->attrS);
        EXPECT_GT(e->year, 2000);
        if (e->name == "a.txt") {
            EXPECT_EQ(e->size, 5u);
            EXPECT_EQ(e->ext, "txt");
            EXPECT_TRUE(e->attrR);
            EXPECT_FALSE(e->attrH);
        } else {
            EXPECT_TRUE(e->attrH);
            EXPECT_EQ(e->ext, "");
        }
    }
}

// Leading dots do not start an extension, so ".profile" has none while ".a.b" has "b". An
// extension of 47 characters is kept, and one of 49 is dropped whole rather than cut.
TEST(DirNames, Extensions) {
    const struct {
        const char* name;
        const char* ext;
    } cases[] = {{".profile", ""},
                 {"..profile", ""},
                 {"a.b.txt", "txt"},
                 {"a.", ""},
                 {"noext", ""},
                 {".a.b", "b"},
                 {"x.TXT", "TXT"},
                 {"y.0123456789012345678901234567890123456789012345678", ""},
                 {"y.01234567890123456789012345678901234567890123456",
                  "01234567890123456789012345678901234567890123456"}};
    for (const auto& c : cases) EXPECT_EQ(FileNameExt(c.name), c.ext) << c.name;
}

// The width is the digits plus one separator for each full group of three behind the first: 1000
// takes 4 + 1 = 5, and 1000000000 takes 10 + 3 = 13. The larger sizes go beyond 32 bits.
TEST(DirNames, SizeWidthsCountTheSeparators) {
    const struct {
        uint64_t size;
        int width;
    } cases[] = {{0, 1},
                 {9, 1},
                 {10, 2},
                 {999, 3},
                 {1000, 5},
                 {999999999, 11},
                 {1000000000, 13},
                 {4294967296ULL, 13},
                 {10000000000ULL, 14},
                 {1000000000000ULL, 17}};
    for (const auto& c : cases) EXPECT_EQ(SizeFieldWidth(c.size), c.width) << c.size;
}

TEST(DirNames, RenameRecomputesTheExtension) {
    DirListRoot root;
    DirEntry* e = DirEntryNew(&root, false, "/x/", "a.txt");
    // Stands for a shortened display form of the old name. A rename has to empty it, or the list
    // would go on showing the old name.
    e->displayText = "a...";
    DirEntryRename(e, "a");
    EXPECT_EQ(e->ext, "");
    EXPECT_EQ(e->displayText, "");
    // A rename takes ".x" as having the extension "x", where FileNameExt gives none for a name
    // like ".profile".
    DirEntryRename(e, ".x");
    EXPECT_EQ(e->ext, "x");
    EXPECT_EQ(e->name, ".x");
}

TEST(DirNames, RemoveUncountsAndFreeReleases) {
    DirListRoot root;
    DirEntry* a = DirEntryNew(&root, true, "/x/", "d");
    DirEntryNew(&root, false, "/x/", "f");
    EXPECT_EQ(root.totalCount, 2);
    // Removing takes the entry out of the list and its counts but does not release it, so the free
    // must follow. The other entry stays with the root.
    DirEntryRemove(a);
    DirEntryFree(a);
    EXPECT_EQ(root.dirCount, 0);
    EXPECT_EQ(root.totalCount, 1);
    EXPECT_TRUE(root.dirs.empty());
    EXPECT_STREQ(DirEntryPath(root.files[0]), "/x/");
    EXPECT_EQ(DirEntryPath(nullptr), nullptr);
}

TEST_F(DirListTest, RecursiveScanSkipsRecycleFoldersAndNeverEntersALink) {
    File("sub/deep/x.c");
    File("RECYCLER/y.c");
    File("other/z.c");
    // The link points back to the folder being scanned, so entering it would never come to an end.
    ASSERT_EQ(symlink(dir.c_str(), (dir + "/loop").c_str()), 0);
    RootPtr r = List("*.*", true, true);
    EXPECT_EQ(Sorted(ListedNames(r->dirs)),
              (std::vector<std::string>{"deep", "loop", "other", "sub"}));
    // The link is listed as a folder and marked as a link; it is just not descended into.
    for (const DirEntry* e : r->dirs)
        if (e->name == "loop") {
            EXPECT_TRUE(e->isLink);
            EXPECT_TRUE(e->isDir);
        }
    EXPECT_FALSE(r->cancelled);
    EXPECT_TRUE(r->multiPath);
}

TEST_F(DirListTest, AFolderScannedWholeIsNotScannedAgain) {
    File("a/x");
    File("b/y");
    RootPtr r = List("*.*", true);
    // The second call adds to the same root. Without the memory of what was scanned, the two
    // folders would be counted again and give 4.
    DirList(s(), r.get(), dir, "", "*.*", true, false, false);
    EXPECT_EQ(r->dirCount, 2);
}

TEST_F(DirListTest, RecursiveListHidesFoldersThatMissTheMaskPrefix) {
    File("abc/x");
    File("xyz/y");
    RootPtr r(DirList(s(), nullptr, dir, "a?c*", "", true, false, true));
    // A folder that misses the mask stays in the list and is only flagged as hidden.
    for (const DirEntry* e : r->dirs) EXPECT_EQ(e->hidden, e->name == "xyz") << e->name;
}

TEST_F(DirListTest, EscapeCancelsARecursiveScanAndSortLeavesItAlone) {
    File("a/b/c/x");
    File("z/y");
    // Simulates ESC after two polls, early enough to interrupt the walk through these nested
    // folders.
    HeadlessEscapeAfterPolls(2);
    RootPtr r = List("*.*", true, true);
    EXPECT_TRUE(r->cancelled);
    EXPECT_EQ(ts.Messages(),
              std::vector<std::string>{"DIRLIST15:  Recursive File List cancelled via ESC key."});
    std::vector<std::string> before = ListedNames(r->dirs);
    VarSet(s(), "ZFLIST.LASTSORT", "NAME ASCENDING");
    // Sorting a cancelled list is not an error. It returns zero, but neither the order nor the
    // remembered sort changes.
    EXPECT_EQ(DirListSort(s(), r.get(), "NAME D"), 0);
    EXPECT_EQ(ListedNames(r->dirs), before);
    EXPECT_EQ(VarGet(s(), "ZFLIST.LASTSORT"), "NAME ASCENDING");
}

// A missing folder still gives a valid, empty list, without a message, so a caller has to look at
// the count.
TEST_F(DirListTest, AFolderThatCannotBeReadAddsNothing) {
    RootPtr r(DirList(s(), nullptr, dir + "/missing", "*.*", "", true, true, false));
    EXPECT_EQ(r->totalCount, 0);
    EXPECT_TRUE(ts.Messages().empty());
}

}  // namespace
