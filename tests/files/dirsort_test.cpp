// Directory-list sorts: the parameter words and their messages, and each field's order with its
// rules for equal keys, as a table of lists and parameters.
#include "core/files/dirsort.h"

#include <gtest/gtest.h>

#include "core/files/dirlist.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "tests/support/harness.h"

namespace {

// The member defaults let a table row stop early: {"x", 5} sets name and size and leaves day 1, no
// action and path /x/.
struct Item {
    std::string name;
    uint64_t size = 0;
    int day = 1;  // of January 2020
    int action = 0;
    bool readOnly = false;
    std::string path = "/x/";
};

std::vector<std::string> SortedNames(const std::vector<DirEntry*>& list) {
    std::vector<std::string> out;
    for (const DirEntry* e : list) out.push_back(e->name);
    return out;
}

class DirSortTest : public ::testing::Test {
   protected:
    TestSession ts;
    DirListRoot root;
    Session* s() { return ts.session(); }
    // Entries join the list in the order given, and the checks on equal keys depend on that
    // arrival order. Year and month are fixed, so day alone decides a date comparison.
    void Files(const std::vector<Item>& items, bool dirs = false) {
        for (const Item& it : items) {
            DirEntry* e = DirEntryNew(&root, dirs, it.path, it.name);
            DirEntrySetSize(e, it.size);
            e->year = 2020;
            e->month = 1;
            e->day = it.day;
            e->action = it.action;
            e->attrR = it.readOnly;
        }
    }
    // The EXPECT does not stop the test, so a failed sort still returns the list as it stands.
    // Only root.files comes back; a test of directories has to read root.dirs itself.
    std::vector<std::string> Sort(std::string_view params) {
        EXPECT_EQ(DirListSort(s(), &root, params), 0) << ts.LastMessage();
        return SortedNames(root.files);
    }
};

using V = std::vector<std::string>;

// The list starts as b, a, so a sort that ran despite the error would show up as a, b.
TEST_F(DirSortTest, ParameterErrorsChangeNothing) {
    Files({{"b"}, {"a"}});
    VarSet(s(), "ZFLIST.LASTSORT", "NAME ASCENDING");
    // A field given twice is refused even when both words are the same, and a valid field does not
    // excuse a bad second word. The message shows the word in upper case, however it was typed.
    const struct {
        const char* params;
        const char* msg;
    } cases[] = {
        {"SIZE DATE", "DIRLIST25:  File List, SORT, only allowed to sort one field."},
        {"NAME NAME", "DIRLIST25:  File List, SORT, only allowed to sort one field."},
        {"BIGGEST", "DIRLIST20:  File List, SORT, invalid parameter 'BIGGEST'"},
        {"size extraordinarily",
         "DIRLIST20:  File List, SORT, invalid parameter 'EXTRAORDINARILY'"},
    };
    for (const auto& c : cases) {
        ts.ClearMessages();
        EXPECT_EQ(DirListSort(s(), &root, c.params), -1);
        EXPECT_EQ(ts.LastMessage(), c.msg) << c.params;
        EXPECT_EQ(SortedNames(root.files), (V{"b", "a"}));
        EXPECT_EQ(VarGet(s(), "ZFLIST.LASTSORT"), "NAME ASCENDING");
    }
}

// A missing field comes out as NAME and a missing order as ASCENDING. When two orders are given
// the later one wins, so NAME A D is descending.
TEST_F(DirSortTest, FieldAndOrderAreKept) {
    Files({{"a"}});
    const struct {
        const char* params;
        const char* last;
    } cases[] = {{"", "NAME ASCENDING"},          {"A", "NAME ASCENDING"},
                 {"D", "NAME DESCENDING"},        {"date d", "DATE DESCENDING"},
                 {"NAME A D", "NAME DESCENDING"}, {"  EXT   ASCENDING ", "EXT ASCENDING"}};
    for (const auto& c : cases) {
        Sort(c.params);
        EXPECT_EQ(VarGet(s(), "ZFLIST.LASTSORT"), c.last) << c.params;
    }
    // These two look at what the last case in the table left behind, so a row added at the end
    // changes them. The order is held as one letter, not as the word.
    EXPECT_EQ(root.sortField, "EXT");
    EXPECT_EQ(root.sortOrder, 'A');
}

// Names that don't begin with a letter share one bucket ahead of the letters, where 9 precedes the
// underscore by character code. Case is folded, so Alpha compares as alpha and comes before
// alpha2.
TEST_F(DirSortTest, NamesByBucketThenLowerCasedName) {
    Files({{"beta"}, {"_x"}, {"Alpha"}, {"9z"}, {"alpha2"}, {"Gamma"}});
    EXPECT_EQ(Sort(""), (V{"9z", "_x", "Alpha", "alpha2", "beta", "Gamma"}));
    EXPECT_EQ(Sort("NAME D"), (V{"Gamma", "beta", "alpha2", "Alpha", "_x", "9z"}));
}

TEST_F(DirSortTest, EqualNamesFollowTheInsertionRules) {
    // An equal name goes right after the first of its run, except while its run is the last of
    // the bucket and not the first: then to the end of it.
    Files({{"ba"}, {"bb"}, {"BB"}, {"bB"}, {"bc"}, {"Bb"}, {"apple"}, {"Apple"}, {"APPLE"}});
    // BB and bB arrive while bb ends the bucket, so each goes to the end. Once bc is there, Bb
    // goes right after the first bb. Apple and APPLE equal the first of their bucket, so each goes
    // in at its second place, the later one in front.
    EXPECT_EQ(Sort("NAME"), (V{"apple", "APPLE", "Apple", "ba", "bb", "Bb", "BB", "bB", "bc"}));
}

TEST_F(DirSortTest, EqualSizesComeOutInReverseArrivalAscending) {
    Files({{"x", 5}, {"y", 5}, {"big", 70000}, {"small", 1}});
    EXPECT_EQ(Sort("SIZE"), (V{"small", "y", "x", "big"}));
    // The first sort has already put y before x, so the list is rebuilt to give the descending
    // sort the same arrivals.
    root = DirListRoot();
    Files({{"x", 5}, {"y", 5}, {"big", 70000}, {"small", 1}});
    EXPECT_EQ(Sort("SIZE D"), (V{"big", "x", "y", "small"}));
}

// 4294967296 is 2 to the power of 32. Cut to 32 bits it would be 0 and sort ahead of small, so the
// sizes must be compared in full.
TEST_F(DirSortTest, SizesAboveFourGigabytesKeepTheirOrder) {
    Files({{"huge", 5000000000ULL}, {"small", 10}, {"four", 4294967296ULL}});
    EXPECT_EQ(Sort("SIZE"), (V{"small", "four", "huge"}));
}

// Extensions compare with their case, so TXT comes before c and c before txt. The leading dot of
// .profile starts no extension. Within one extension the names ascend, even under EXT D.
TEST_F(DirSortTest, ExtensionsGroupAfterANameSort) {
    Files({{"b.txt"}, {"noext"}, {"a.TXT"}, {"c.txt"}, {"a.c"}, {".profile"}});
    EXPECT_EQ(Sort("EXT"), (V{".profile", "noext", "a.TXT", "a.c", "b.txt", "c.txt"}));
    EXPECT_EQ(Sort("EXT D"), (V{"b.txt", "c.txt", "a.c", "a.TXT", ".profile", "noext"}));
}

TEST_F(DirSortTest, DatesAttributesActionsAndPaths) {
    // Each sort from the same arrival order: mid arrives before mid2, of the same date.
    const std::vector<Item> items = {{"old", 0, 1, DIRACT_EDIT, true, "/b/"},
                                     {"new", 0, 20, 0, false, "/a/"},
                                     {"mid", 0, 9, DIRACT_BROWSE, false, "/c/"},
                                     {"mid2", 0, 9, 0, true, "/a/"}};
    // Ties differ by field. Equal dates come out in reverse arrival ascending and in arrival order
    // descending; equal attributes and actions keep arrival order both ways; equal paths are
    // ordered by name, so mid2 precedes new in /a/ both ways.
    const struct {
        const char* params;
        V order;
    } cases[] = {
        {"DATE", {"old", "mid2", "mid", "new"}},   {"DATE D", {"new", "mid", "mid2", "old"}},
        {"ATTR", {"old", "mid2", "new", "mid"}},   {"ATTR D", {"new", "mid", "old", "mid2"}},
        {"ACTION", {"mid", "old", "new", "mid2"}}, {"ACTION D", {"new", "mid2", "old", "mid"}},
        {"PATH", {"mid2", "new", "old", "mid"}},   {"PATH D", {"mid", "old", "mid2", "new"}},
    };
    for (const auto& c : cases) {
        root = DirListRoot();
        Files(items);
        EXPECT_EQ(Sort(c.params), c.order) << c.params;
    }
}

// The directories come out as a, b although the command asks for descending: neither the field nor
// its order reaches them.
TEST_F(DirSortTest, DirectoriesSortByNameForFileFields) {
    Files({{"b"}, {"a"}}, true);
    Files({{"y", 2}, {"x", 1}});
    Sort("SIZE D");
    EXPECT_EQ(SortedNames(root.dirs), (V{"a", "b"}));
    EXPECT_EQ(SortedNames(root.files), (V{"y", "x"}));
}

TEST(DirSortKeys, TimeAndAttributeKeys) {
    DirEntry e;
    EXPECT_EQ(DirEntryTimeKey(&e), 0);
    e.year = 1;
    e.month = 1;
    e.day = 2;
    // The key counts seconds, and the second day of year 1 lies one day of 86400 seconds in.
    EXPECT_EQ(DirEntryTimeKey(&e), 86400);
    e.year = 2024;
    e.month = 3;
    e.day = 1;
    DirEntry f = e;
    f.month = 2;
    f.day = 29;
    // 2024 is a leap year. With a 28-day February both dates would be day 60 of the year and the
    // difference would be 0.
    EXPECT_EQ(DirEntryTimeKey(&e) - DirEntryTimeKey(&f), 86400);
    // An entry without attributes gets a key of letters, which sorts after any key starting with a
    // dot. That puts plain files last in an ascending ATTR sort.
    EXPECT_EQ(DirEntryAttrKey(&e), "ZZZZ");
    e.attrR = true;
    e.attrH = true;
    EXPECT_EQ(DirEntryAttrKey(&e), ".R.H");
}

TEST_F(DirSortTest, TolmarTakesTheMarkerRowsOff) {
    Files({{"b"}, {"a"}});
    // The rows are put at both ends by hand; after the sort neither the list nor fileCount
    // includes them.
    root.files.insert(root.files.begin(), DirEntryMarkerNew(&root, false, "Top of List"));
    root.files.push_back(DirEntryMarkerNew(&root, false, "Bottom of List"));
    EXPECT_EQ(Sort(""), (V{"a", "b"}));
    EXPECT_EQ(root.fileCount, 2);
}

}  // namespace

namespace {

// The insertion the bucket rules describe, done literally, to hold the fast sorts against.
std::string LowerName(const std::string& n) {
    std::string out = n;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The arrivals (positions in names) in the order the literal insertion leaves them.
std::vector<size_t> ReferenceNameSort(const V& names) {
    std::vector<std::vector<size_t>> buckets(27);
    auto key = [&names](size_t i) { return LowerName(names[i]); };
    for (size_t n = 0; n < names.size(); ++n) {
        std::string k = key(n);
        // Bucket 0 takes empty names and those not starting with a letter; a to z take 1 to 26, so
        // beta goes to 2. The empty check must come before k[0] is looked at.
        int b = !k.empty() && k[0] >= 'a' && k[0] <= 'z' ? k[0] - 'a' + 1 : 0;
        std::vector<size_t>& v = buckets[static_cast<size_t>(b)];
        // The front is tested before the back, which matters when a bucket holds a single run: a,
        // A, a leaves the arrivals as 0, 2, 1, not 0, 1, 2.
        if (v.empty() || k < key(v.front())) {
            v.insert(v.begin(), n);
        } else if (k == key(v.front())) {
            v.insert(v.begin() + 1, n);
        } else if (!(k < key(v.back()))) {
            v.push_back(n);
        } else {
            // Here the key lies strictly between front and back, so the loop must meet a greater
            // or equal name and insert. It breaks at once, as the insertion shifts the positions
            // behind it.
            for (size_t i = 0; i < v.size(); ++i) {
                if (key(v[i]) > k) {
                    v.insert(v.begin() + static_cast<long>(i), n);
                    break;
                }
                if (key(v[i]) == k) {
                    v.insert(v.begin() + static_cast<long>(i) + 1, n);
                    break;
                }
            }
        }
    }
    std::vector<size_t> out;
    for (const auto& v : buckets) out.insert(out.end(), v.begin(), v.end());
    return out;
}

TEST_F(DirSortTest, NameSortMatchesTheLiteralInsertion) {
    // The fixed seed makes each run use the same names, so a failing round can be repeated.
    // Unsigned overflow wraps by definition.
    unsigned seed = 12345;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    // The array also holds a closing NUL, which the remainder by 6 never picks. Few characters and
    // names of one to three of them make many equal keys once case is folded.
    const char alphabet[] = "aAbB_1";
    for (int round = 0; round < 50; ++round) {
        V names;
        int count = 1 + static_cast<int>(next() % 40);
        for (int i = 0; i < count; ++i) {
            std::string n;
            int len = 1 + static_cast<int>(next() % 3);
            for (int j = 0; j < len; ++j) n += alphabet[next() % 6];
            names.push_back(n);
        }
        root = DirListRoot();
        std::vector<Item> items;
        for (const std::string& n : names) items.push_back({n});
        Files(items);
        // Tell entries apart by arrival: the size field carries it, never read by NAME.
        for (size_t i = 0; i < root.files.size(); ++i) root.files[i]->size = i;
        ASSERT_EQ(DirListSort(s(), &root, "NAME"), 0);
        std::vector<size_t> want = ReferenceNameSort(names);
        std::vector<size_t> got;
        for (const DirEntry* e : root.files) got.push_back(static_cast<size_t>(e->size));
        EXPECT_EQ(got, want) << "round " << round;
    }
}

}  // namespace
