// Control files: KEYWORD=value pairs read along a ZPATH list and written into its first folder.
#include "core/profiles/pathobj.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/files.h"
#include "tests/support/harness.h"

namespace {

// The search list names d1 before d2, so a file put into d2 shows that the search goes on past a
// folder without it, and a file put into d1 shows which folder wins.
struct PObjFixture {
    TestSession t;
    std::string d1, d2;
    PObjFixture() {
        d1 = t.root() + "/d1";
        d2 = t.root() + "/d2";
        // Both folders must exist before a test runs: a write goes to the first folder of the list
        // and is refused when that folder is missing.
        OsMakeDirs(d1, 0700);
        OsMakeDirs(d2, 0700);
        t.session()->installFolder = t.root() + "/install";
        VarSet(t.session(), "ZPATH.PRINTSTYLES", d1 + ";" + d2);
    }
    Session* s() { return t.session(); }
    std::vector<PObjKeyValue> Read(const std::string& name, size_t n, int* rc) {
        // The vector's size sets how many pairs PObjRead may fill. They start as "stale", so a
        // pair left untouched by the call shows up where a test expects an empty one.
        std::vector<PObjKeyValue> pairs(n, PObjKeyValue{"stale", "stale"});
        *rc = PObjRead(s(), "ZPATH.PRINTSTYLES", name, ".pstl", &pairs);
        return pairs;
    }
};

using Pairs = std::vector<std::pair<std::string, std::string>>;

// std::pair brings its own comparison, so a whole list can be checked in one EXPECT_EQ.
Pairs Flat(const std::vector<PObjKeyValue>& pairs) {
    Pairs out;
    for (const PObjKeyValue& p : pairs) out.emplace_back(p.keyword, p.value);
    return out;
}

}  // namespace

TEST(PObjRead, FillsPairsByPosition) {
    // Both are one character over what is accepted, as the row with 15 and 199 characters shows.
    const std::string k16(16, 'K'), v200(200, 'v');
    struct Case {
        const char* what;
        std::string file;
        size_t n;
        int rc;
        Pairs pairs;
        // A row without this field expects an empty last message, which means the read was silent.
        std::string message;
    } cases[] = {
        {"fewer lines than pairs",
         "A=1\nB=2\n",
         4,
         0,
         {{"A", "1"}, {"B", "2"}, {"", ""}, {"", ""}}},
        {"more lines than pairs", "A=1\nB=2\nC=3\n", 2, 0, {{"A", "1"}, {"B", "2"}}},
        {"a line without '='", "Alone\nB=2\n", 2, 0, {{"Alone", ""}, {"B", "2"}}},
        {"a value keeps later '='", "HdrText=a=b = c\n", 1, 0, {{"HdrText", "a=b = c"}}},
        {"a blank line takes a pair", "A=1\n\nC=3\n", 3, 0, {{"A", "1"}, {"", ""}, {"C", "3"}}},
        {"CR LF lines", "A=1\r\nB=2\r\n", 2, 0, {{"A", "1"}, {"B", "2"}}},
        {"no line feed at the end", "A=1", 1, 0, {{"A", "1"}}},
        {"15 and 199 characters fit",
         std::string(15, 'K') + "=" + std::string(199, 'v') + "\n",
         1,
         0,
         {{std::string(15, 'K'), std::string(199, 'v')}}},
        {"a 16-character keyword on line 3",
         "A=1\nB=2\n" + k16 + "=3\nD=4\n",
         4,
         -1,
         {{"A", "1"}, {"B", "2"}, {"", ""}, {"", ""}},
         "POBJMGR20:  PObjRead: control file 'S.pstl', keyword '" + k16 +
             "' exceeds max length allowed."},
        {"a 16-character line without '='",
         k16 + "\n",
         1,
         -1,
         {{"", ""}},
         "POBJMGR20:  PObjRead: control file 'S.pstl', keyword '" + k16 +
             "' exceeds max length allowed."},
        {"a 200-character value",
         "A=1\nB=" + v200 + "\n",
         2,
         -1,
         {{"A", "1"}, {"", ""}},
         "POBJMGR15:  PObjRead: control file 'S.pstl', keyword 'B' has value which exceeds max "
         "length allowed."},
        {"a 300-character line is one line, not two",
         "B=" + std::string(300, 'v') + "\nC=3\n",
         2,
         -1,
         {{"", ""}, {"", ""}},
         "POBJMGR15:  PObjRead: control file 'S.pstl', keyword 'B' has value which exceeds max "
         "length allowed."},
    };
    for (const Case& c : cases) {
        // A new session for each row keeps a message or file of one row from being taken for the
        // result of the next.
        PObjFixture f;
        f.t.WriteFile("d2/S.pstl", c.file);
        int rc = 0;
        EXPECT_EQ(Flat(f.Read("S", c.n, &rc)), c.pairs) << c.what;
        EXPECT_EQ(rc, c.rc) << c.what;
        EXPECT_EQ(f.t.LastMessage(), c.message) << c.what;
    }
}

TEST(PObjRead, FindsTheFileAlongTheListWithoutRegardToCase) {
    PObjFixture f;
    f.t.WriteFile("d2/raw.PSTL", "Describe=second\n");
    int rc = 0;
    EXPECT_EQ(Flat(f.Read("RAW", 1, &rc)), (Pairs{{"Describe", "second"}}));
    EXPECT_EQ(rc, 0);
    // The same request now finds another file, so the list is searched again on each call and the
    // earlier hit in d2 is not remembered.
    f.t.WriteFile("d1/Raw.pstl", "Describe=first\n");
    EXPECT_EQ(Flat(f.Read("RAW", 1, &rc)), (Pairs{{"Describe", "first"}}));
}

TEST(PObjRead, MissingFileAndNullPointersAreReported) {
    PObjFixture f;
    int rc = 0;
    // A missing file still clears the pairs: the caller gets blanks and -1, not the old contents.
    EXPECT_EQ(Flat(f.Read("NONE", 2, &rc)), (Pairs{{"", ""}, {"", ""}}));
    EXPECT_EQ(rc, -1);
    EXPECT_EQ(f.t.LastMessage(),
              "POBJMGR25:  PObjRead: unable to open control file 'NONE.pstl' for read.");

    f.t.WriteFile("d1/S.pstl", "A=1\n");
    std::string k, v;
    // The first keyword pointer is good and the second null, so the check has to cover the whole
    // array and not just its start.
    std::string* keys[] = {&k, nullptr};
    std::string* values[] = {&v, &v};
    // The edition changes how the function name is spelled in this message: "PobjRead" here,
    // "PObjRead" after the next change.
    f.s()->edition = "Lumira";
    EXPECT_EQ(PObjRead(f.s(), "ZPATH.PRINTSTYLES", "S", ".pstl", 2, keys, values), -1);
    EXPECT_EQ(f.t.LastMessage(), "POBJMGR5:  PobjRead: internal error, null keyword pointer.");
    f.s()->edition = "Tolmar";
    EXPECT_EQ(PObjRead(f.s(), "ZPATH.PRINTSTYLES", "S", ".pstl", 2, keys, values), -1);
    EXPECT_EQ(f.t.LastMessage(), "POBJMGR5:  PObjRead: internal error, null keyword pointer.");
    // The keyword is repaired first, so the null value is the one error left to report.
    keys[1] = &k;
    values[0] = nullptr;
    EXPECT_EQ(PObjRead(f.s(), "ZPATH.PRINTSTYLES", "S", ".pstl", 2, keys, values), -1);
    EXPECT_EQ(f.t.LastMessage(), "POBJMGR10:  PObjRead: internal error, null value pointer");

    f.t.ClearMessages();
    // A count of 0 succeeds before the file is looked for. Otherwise NONE would give POBJMGR25 and
    // -1, as it did above.
    EXPECT_EQ(PObjRead(f.s(), "ZPATH.PRINTSTYLES", "NONE", ".pstl", 0, nullptr, nullptr), 0);
    EXPECT_TRUE(f.t.Messages().empty());
}

TEST(PObjWrite, WritesLinesIntoTheFirstFolderAndReadsBack) {
    PObjFixture f;
    f.t.WriteFile("d1/S.pstl", "old\n");
    // The values cover an '=' inside the text and an empty value, which is written as "Fold=" and
    // reads back as "".
    std::vector<PObjKeyValue> pairs = {
        {"Describe", "My style"}, {"HdrText", "&F=&P"}, {"Fold", ""}};
    EXPECT_EQ(PObjWrite(f.s(), "ZPATH.PRINTSTYLES", "S", ".pstl", pairs), 0);
    EXPECT_EQ(f.t.ReadFile(f.d1 + "/S.pstl"), "Describe=My style\nHdrText=&F=&P\nFold=\n");
    std::vector<PObjKeyValue> back(3);
    EXPECT_EQ(PObjRead(f.s(), "ZPATH.PRINTSTYLES", "S", ".pstl", &back), 0);
    EXPECT_EQ(Flat(back), Flat(pairs));
    std::vector<std::string> names;
    // The listing proves that the write leaves no second file beside S.pstl.
    ASSERT_EQ(OsDirNames(f.d1, true, &names), 0);
    EXPECT_EQ(names, std::vector<std::string>{"S.pstl"});
    EXPECT_TRUE(f.t.Messages().empty());
}

TEST(PObjWrite, NothingToWriteOrABadCallLeavesTheFileWhole) {
    PObjFixture f;
    f.t.WriteFile("d1/S.pstl", "old\n");
    // With nothing to write the call succeeds without opening the file for output, so "old" is not
    // replaced by an empty file.
    EXPECT_EQ(PObjWrite(f.s(), "ZPATH.PRINTSTYLES", "S", ".pstl", {}), 0);
    EXPECT_EQ(PObjWrite(f.s(), "ZPATH.PRINTSTYLES", "S", ".pstl", 0, nullptr, nullptr), 0);
    EXPECT_EQ(f.t.ReadFile(f.d1 + "/S.pstl"), "old\n");

    std::string k = "A", v = "1";
    // The first pair is valid and the fault sits in the second. A write that checked pairs while
    // putting them out would already have damaged the file.
    const std::string* keys[] = {&k, nullptr};
    const std::string* values[] = {&v, &v};
    EXPECT_EQ(PObjWrite(f.s(), "ZPATH.PRINTSTYLES", "S", ".pstl", 2, keys, values), -1);
    EXPECT_EQ(f.t.LastMessage(), "POBJMGR35:  PObjWrite: internal error, null keyword pointer.");
    keys[1] = &k;
    values[1] = nullptr;
    EXPECT_EQ(PObjWrite(f.s(), "ZPATH.PRINTSTYLES", "S", ".pstl", 2, keys, values), -1);
    EXPECT_EQ(f.t.LastMessage(), "POBJMGR30:  PObjWrite: internal error, null value pointer.");
    EXPECT_EQ(f.t.ReadFile(f.d1 + "/S.pstl"), "old\n");
    std::vector<std::string> names;
    ASSERT_EQ(OsDirNames(f.d1, true, &names), 0);
    EXPECT_EQ(names, std::vector<std::string>{"S.pstl"});
}

TEST(PObjWrite, NoFolderToWriteIntoIsReported) {
    PObjFixture f;
    // The second list has a usable d1 behind a missing folder. The write still fails, because it
    // tries the first folder and does not move on as a read does.
    for (const std::string& list : {std::string(), f.t.root() + "/missing;" + f.d1}) {
        VarSet(f.s(), "ZPATH.PRINTSTYLES", list);
        EXPECT_EQ(PObjWrite(f.s(), "ZPATH.PRINTSTYLES", "S", ".pstl", {{"A", "1"}}), -1) << list;
        EXPECT_EQ(f.t.LastMessage(),
                  "POBJMGR40:  PObjWrite: unable to open control file 'S.pstl' for write.");
    }
}

TEST(PObjReadKey, FindsTheKeywordExactly) {
    PObjFixture f;
    // Four lines come before the wanted one: a keyword in another case, a longer keyword, the
    // keyword without '=', and a different keyword. The line without '=' is passed over, the first
    // full match wins over "second", and its CR is dropped.
    f.t.WriteFile("d2/S.pstl",
                  "describe=lower\nDescribes=longer\nDescribe\nTopMarg=1\nDescribe=Wide = "
                  "margins\r\nDescribe=second\n");
    std::string out = "stale";
    // The file name and extension match S.pstl in spite of their case, while the keyword has to
    // match exactly.
    PObjReadKey(f.s(), "ZPATH.PRINTSTYLES", "s", ".PSTL", "Describe", &out);
    EXPECT_EQ(out, "Wide = margins");
    PObjReadKey(f.s(), "ZPATH.PRINTSTYLES", "s", ".pstl", "describe", &out);
    EXPECT_EQ(out, "lower");
    // out still holds "lower" here, so the empty result shows that an absent keyword clears it.
    PObjReadKey(f.s(), "ZPATH.PRINTSTYLES", "s", ".pstl", "BotMarg", &out);
    EXPECT_EQ(out, "");
    out = "stale";
    // A missing file also clears out, but without the message that PObjRead gives for it.
    PObjReadKey(f.s(), "ZPATH.PRINTSTYLES", "none", ".pstl", "Describe", &out);
    EXPECT_EQ(out, "");
    // An overlong value is cut to kPObjKeyValueMax characters here, where PObjRead refuses it with
    // POBJMGR15.
    f.t.WriteFile("d1/L.pstl", "Describe=" + std::string(400, 'x') + "\n");
    PObjReadKey(f.s(), "ZPATH.PRINTSTYLES", "L", ".pstl", "Describe", &out);
    EXPECT_EQ(out, std::string(kPObjKeyValueMax, 'x'));
    EXPECT_TRUE(f.t.Messages().empty());
}
