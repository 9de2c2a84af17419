// Data-set variables of the current file and &-symbols in command texts and shell lines.
#include "core/session/dsnvars.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/session/command.h"
#include "core/session/var.h"
#include "tests/support/harness.h"

namespace {

// Both Read and the wanted values in the case table fill this by position, so the member order has
// to stay path, name, base, ext, type.
struct Dsn {
    std::string path, name, base, ext, type;
};

Dsn Read(Session* s) {
    return {VarGet(s, "ZDSNPATH"), VarGet(s, "ZDSNNAME"), VarGet(s, "ZDSNBASE"),
            VarGet(s, "ZDSNEXT"), VarGet(s, "ZDSNTYPE")};
}

// The commands a line falls into, as the primary-command runner splits it.
std::vector<std::string> SplitNames(Session* s, const std::string& line) {
    // CommandSplit leaves its pieces in the session's queue, and an empty string from
    // CommandQueuePop marks the end. An empty piece in the middle would therefore stop the loop
    // early.
    std::vector<std::string> pieces;
    CommandSplit(s, line);
    for (std::string cmd = CommandQueuePop(s); !cmd.empty(); cmd = CommandQueuePop(s))
        pieces.push_back(cmd);
    return pieces;
}

// Runs the line through popen, so a real shell does the quoting and word splitting, and returns
// its standard output. The exit status from pclose is dropped, so a failed command shows only as
// wrong output.
std::string RunShell(const std::string& line) {
    std::string out;
    FILE* p = popen(line.c_str(), "r");
    if (!p) return "<popen failed>";
    char buf[256];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

}  // namespace

// The last slash ends the folder and the last dot starts the extension: A.B.C gives base A.B and
// ext C. A file in the root keeps "/" as its folder. A leading dot leaves the base empty, and a
// trailing dot leaves ext empty, which turns the type into a bare "*".
TEST(DsnVars, SplitTheFileSpecification) {
    struct Case {
        const char* path;
        Dsn want;
    } cases[] = {
        {"/work/src/PAY.CBL", {"/work/src", "PAY.CBL", "PAY", "CBL", "*.CBL"}},
        {"/PAY", {"/", "PAY", "PAY", "", "*"}},
        {"/srv/share/A.B.C", {"/srv/share", "A.B.C", "A.B", "C", "*.C"}},
        {"/home/u/.profile", {"/home/u", ".profile", "", "profile", "*.profile"}},
        {"/tmp/x.", {"/tmp", "x.", "x", "", "*"}},
    };
    for (const Case& c : cases) {
        // A new session for each case, because values from an earlier path can stay behind, as the
        // next test shows.
        TestSession t;
        SetDsnVars(t.session(), c.path);
        Dsn got = Read(t.session());
        EXPECT_EQ(VarGet(t.session(), "ZDSN"), c.path);
        EXPECT_EQ(got.path, c.want.path) << c.path;
        EXPECT_EQ(got.name, c.want.name) << c.path;
        EXPECT_EQ(got.base, c.want.base) << c.path;
        EXPECT_EQ(got.ext, c.want.ext) << c.path;
        EXPECT_EQ(got.type, c.want.type) << c.path;
    }
}

// Without a slash ZDSN alone changes, so the name and type still describe the path set before it.
TEST(DsnVars, NameWithoutFolderSetsOnlyZdsn) {
    TestSession t;
    SetDsnVars(t.session(), "/a/PAY.CBL");
    SetDsnVars(t.session(), "LOOSE.TXT");
    EXPECT_EQ(VarGet(t.session(), "ZDSN"), "LOOSE.TXT");
    EXPECT_EQ(VarGet(t.session(), "ZDSNNAME"), "PAY.CBL");
    EXPECT_EQ(VarGet(t.session(), "ZDSNTYPE"), "*.CBL");
}

TEST(SymbolSubstitute, ReplacesSymbolsInEitherCase) {
    TestSession t;
    Session* s = t.session();
    SetDsnVars(s, "/work/src/PAY.CBL");
    VarSet(s, "ZFLISTPATH", "/work");
    VarSet(s, "ZHOME", "/home/u");
    VarSet(s, "ZUSER", "me");
    // ZUSERABC shares its start with ZUSER and shows that the longer name wins. An unset name that
    // begins with ZUSER becomes empty, while &zunknown stays as written. A fixed name such as
    // &zdsnname ends where it ends, so the X after it is plain text.
    VarSet(s, "ZUSERABC", "letters");
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"a&zsemib", "a;b"},
        {"R&D", "R&D"},
        {"&zunknown x", "&zunknown x"},
        {"&Zdsn", "&Zdsn"},
        {"&zdsnpath/&zdsnbase.bak", "/work/src/PAY.bak"},
        {"&ZDSNNAME", "PAY.CBL"},
        {"&zdsnnameX", "PAY.CBLX"},
        {"&zdsnext&zdsnbase", "CBLPAY"},
        {"&zdsn", "/work/src/PAY.CBL"},
        {"&zflistpath &zhome", "/work /home/u"},
        {"&zuser x", "me x"},
        {"&zuserabc", "letters"},
        {"&ZUSERabc", "letters"},
        {"&zuserxyz.", "."},
        {"&&zsemi&", "&;&"},
    };
    for (const Case& c : cases) EXPECT_EQ(SymbolSubstitute(s, c.in), c.out) << c.in;
}

TEST(SymbolSubstitute, ValuesForTheShellStayOneWord) {
    TestSession t;
    Session* s = t.session();
    const std::string nasty = "/tmp/it's a; $(touch x) `y` \"z\"/PAY.CBL";
    SetDsnVars(s, nasty);
    // printf repeats its format for each argument, so two bracket pairs in the output prove two
    // words. The second word joins two symbols with a literal slash and suffix.
    std::string line =
        SymbolSubstitute(s, "printf '[%s]' &zdsn &zdsnpath/&zdsnbase.bak", SymbolQuote::Shell);
    EXPECT_EQ(RunShell(line), "[" + nasty + "][/tmp/it's a; $(touch x) `y` \"z\"/PAY.bak]");
    // &zsemi is the author's own separator.
    EXPECT_EQ(RunShell(SymbolSubstitute(s, "printf a&zsemi printf b", SymbolQuote::Shell)), "ab");
}

TEST(SymbolSubstitute, ValuesForACommandTextStayOneOperand) {
    TestSession t;
    Session* s = t.session();
    const std::string nasty = "/tmp/a;b 'c' \"d\"/X.CBL";
    SetDsnVars(s, nasty);
    std::string line =
        SymbolSubstitute(s, "EDIT &zdsnpath/&zdsnbase.bak&zsemiRESET", SymbolQuote::Command);
    std::vector<std::string> pieces = SplitNames(s, line);
    ASSERT_EQ(pieces.size(), 2u) << line;
    // rfind with position 0 is a prefix test; the five characters it checks are the ones substr(5)
    // skips below.
    ASSERT_EQ(pieces[0].rfind("EDIT ", 0), 0u) << pieces[0];
    EXPECT_EQ(CommandUnquote(pieces[0].substr(5)), "/tmp/a;b 'c' \"d\"/X.bak");
    EXPECT_EQ(pieces[1], "RESET");
    // Plain values are written as they are.
    SetDsnVars(s, "/work/PAY.CBL");
    // With nothing in the value that needs quoting, no quotes are added, and the literal semicolon
    // in the text stays a separator.
    EXPECT_EQ(SymbolSubstitute(s, "EDIT &zdsnpath/&zdsnbase.bak;X", SymbolQuote::Command),
              "EDIT /work/PAY.bak;X");
}
