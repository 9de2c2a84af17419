// TAGFIND: the key under the cursor looked up in a ctags file by kind letter; another file goes
// to a second instance (seen through a recording starter), the current one is searched in place.
#include "core/edit/tagfind.h"

#include <filesystem>
#include <string>
#include <vector>

#include "core/session/frame.h"
#include "core/session/proccalls.h"
#include "core/session/var.h"
#include "tests/support/edit_fixture.h"

namespace {

// At namespace scope because the recording lambda in SetUp captures nothing; each entry is one
// started command's arguments joined by '|'.
std::vector<std::string> g_tagRuns;

class TagFindTest : public EditTest {
   protected:
    // Built from the base fixture's ts, which is constructed before this member.
    std::string dir = ts.root() + "/src";
    std::string tags;

    void SetUp() override {
        // The list outlives each fixture object, so starts recorded by an earlier test are dropped
        // here.
        g_tagRuns.clear();
        s()->edition = "Lumira";
        s()->programPath = "/opt/vek/LumiraEdition";
        // Joins the arguments into one string, so {"a", "b"} is recorded as "a|b", and returns 0
        // without starting anything.
        auto record = [](const std::vector<std::string>& argv) {
            std::string out;
            for (const std::string& a : argv) out += (out.empty() ? "" : "|") + a;
            g_tagRuns.push_back(out);
            return 0;
        };
        // All three slots get the same recorder, so a start is seen whichever of them the command
        // uses.
        ProcessCallsSet(s(), {record, record, record});
        // foo has two entries that differ in file and kind, p in a.h and f in a.c, so only the
        // selector can tell them apart. evil stands after self, out of sorted order, and still has
        // to be found.
        tags = ts.WriteFile("src/tags",
                            "bar\tb.c\t/^static int bar;$/;\"\tv\n"
                            "foo\ta.h\t/^int foo(void);$/;\"\tp\n"
                            "foo\ta.c\t/^int foo(void) {$/;\"\tf\n"
                            "self\tb.c\t/^int self(char *p) { return p[0] == '\\/'; }$/;\"\tf\n"
                            "evil\tb.c\t/^x';SYSTEM touch x;'$/;\"\tf\n" +
                                std::string(64, 'k') + "\ta.c\t/^long$/;\"\tf\n");
        VarSet(s(), "ZCTAGSFILE", tags);
        VarSet(s(), "ZCTAGSACTION", "edit");
        s()->edit.rows = 20;
        s()->edit.columns = 80;
        // The task's path is dir/b.c, which makes the b.c entries above "the current file" and the
        // a.c and a.h entries "another file".
        task = TaskNewFromLines(s(),
                                {"int b = foo(1);", "x = (bar);",
                                 "int self(char *p) { return p[0] "
                                 "== '/'; }",
                                 "x';SYSTEM touch x;'", "y = " + std::string(70, 'k'), " evil"},
                                'E', dir + "/b.c");
        DisplayFramePush(s(), "task", "b.c");
    }
    void TearDown() override {
        DisplayFramePopAll(s());
        EditTest::TearDown();
    }
    // The cursor on text column col (1-based) of data line n.
    void CursorAt(int n, int col) {
        // Works only for a line that is on screen now: the rows are compared with the wanted line
        // record, not with its text.
        for (int r = 1; r <= kFrameRowsMax; ++r)
            if (TaskGetFrameLine(task, r) == DataLine(n)) {
                task->cursorRow = r;
                // Text starts after the line command area, so text column 1 is screen column width
                // + 1.
                task->cursorCol = TaskGetLcmdWidth(task) + col;
                return;
            }
        // FAIL leaves only this helper; the calling test goes on with the cursor where it was.
        FAIL() << "line " << n << " not on screen";
    }
    // Gives the first recorded start if there was one, otherwise the last message. Both are
    // cleared first, so a result cannot come from an earlier command.
    std::string Run(const std::string& command) {
        g_tagRuns.clear();
        ts.ClearMessages();
        ts.Run(command);
        return g_tagRuns.empty() ? ts.LastMessage() : g_tagRuns[0];
    }
};

TEST_F(TagFindTest, SelectorPicksTheTagAndTheSecondInstanceOpensItsFile) {
    const std::string tail = ";.ctags;locate .ctags;reset;reset label;cursor";
    // In "int b = foo(1);" foo fills columns 9 to 11, so the key has to be gathered to the left of
    // the cursor as well as to the right.
    CursorAt(1, 10);  // on the o of foo
    struct Case {
        const char* action;
        const char* command;
        std::string result;
    } cases[] = {
        {"edit", "TAGFIND f",
         "/opt/vek/LumiraEdition|" + dir + "/a.c|-SFIND 'int foo(void) {'" + tail},
        {"edit", "TAGFIND  P ",
         "/opt/vek/LumiraEdition|" + dir + "/a.h|-SFIND 'int foo(void);'" + tail},
        {"Browse", "TAGFIND f",
         "/opt/vek/LumiraEdition|-B" + dir + "/a.c|-SFIND 'int foo(void) {'" + tail},
        {"edit", "TAGFIND v", "TAGFIND60:  found key, but did not find selector."},
        {"edit", "TAGFIND fx", "TAGFIND15:  too many parameters, correct form:  TAGFIND  selector"},
        {"edit", "TAGFIND",
         "TAGFIND20:  missing required parameter, correct form:  TAGFIND  selector"},
        {"", "TAGFIND f",
         "TAGFIND5:  variable ZCTAGSACTION must be set to 'browse' or 'edit' before using "
         "TAGFIND."},
    };
    // The f and P rows show that the selector's case and the blanks around it don't matter, and
    // the Browse row that the action's case doesn't either; browsing puts -B before the file name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Set anew for each row, since the rows share one session and the action would otherwise
        // carry over.
        VarSet(s(), "ZCTAGSACTION", c.action);
        EXPECT_EQ(Run(c.command), c.result);
    }
}

TEST_F(TagFindTest, KeyUnderTheCursor) {
    const std::string here = "TAGFIND65:  Target key in current file.";
    // Stops after the locate command's pattern; the rest of the tail is left to the selector test.
    const std::string longKey = "/opt/vek/LumiraEdition|" + dir + "/a.c|-SFIND 'long';";
    struct Case {
        int line, col;
        const char* command;
        std::string result;  // the start of what the command gave
    } cases[] = {
        {2, 5, "TAGFIND v", here},      // the '(' of (bar)
        {2, 6, "TAGFIND v", here},      // its b
        {6, 3, "TAGFIND f", here},      // " evil", after a leading blank
        {5, 20, "TAGFIND f", longKey},  // 70 k's, cut to 64
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line * 100 + c.col);
        // Placed again for every row because a successful lookup in the current file may move the
        // cursor.
        CursorAt(c.line, c.col);
        std::string got = Run(c.command);
        // Compares only as many characters as the expected start has, so the commands after 'long'
        // may follow freely.
        EXPECT_EQ(got.substr(0, c.result.size()), c.result);
    }
}

TEST_F(TagFindTest, TagInTheCurrentFileMovesTheCursorThere) {
    CursorAt(1, 1);
    // "int" is no key of the file; self's pattern holds ctags' \/ for '/'.
    EXPECT_EQ(Run("TAGFIND f"), "TAGFIND50:  key 'int' not found.");
    CursorAt(3, 6);
    EXPECT_EQ(Run("TAGFIND f"), "TAGFIND65:  Target key in current file.");
    EXPECT_EQ(TaskGetFrameLine(task, task->cursorRow), DataLine(3));
    // A pattern that looks like commands is only searched for.
    CursorAt(6, 3);
    EXPECT_EQ(Run("TAGFIND f"), "TAGFIND65:  Target key in current file.");
    EXPECT_EQ(TaskGetFrameLine(task, task->cursorRow), DataLine(4));
    EXPECT_TRUE(g_tagRuns.empty());
    // Had the SYSTEM part been run, touch would have left a file x in the working directory.
    EXPECT_FALSE(std::filesystem::exists("x"));
}

TEST_F(TagFindTest, CursorAndFileChecks) {
    // Row 0 lies outside the rows that CursorAt searches, which start at 1.
    task->cursorRow = 0;
    EXPECT_EQ(Run("TAGFIND f"), "TAGFIND40:  cursor must be in data area.");
    CursorAt(2, 40);
    EXPECT_EQ(Run("TAGFIND f"), "TAGFIND25:  cursor beyond end of line.");
    // Back on a good key, so that the missing tag file is the only thing left to refuse.
    CursorAt(1, 10);
    VarSet(s(), "ZCTAGSFILE", dir + "/none");
    EXPECT_EQ(Run("TAGFIND f"), "TAGFIND45:  unable to open CTAGS database '" + dir + "/none'");
}

TEST(TagLookupLine, ReadsTheExtendedFormat) {
    // The pattern loses its ^ and $ anchors, \/ becomes '/' and a doubled backslash becomes one.
    // The kind F in the line matches the selector f.
    TagLookup r = TagLookupLine("foo\ta.c\t/^a \\/ b \\\\ c$/;\"\tF", "foo", 'f');
    EXPECT_TRUE(r.found);
    EXPECT_EQ(r.file, "a.c");
    EXPECT_EQ(r.pattern, "a / b \\ c");
    // The key must match as a whole: food begins with foo but is another key.
    EXPECT_FALSE(TagLookupLine("food\ta.c\t/^x$/;\"\tf", "foo", 'f').keyFound);
    // A tag may be addressed by line number, here 42, instead of by a pattern. The key then counts
    // as found although there is nothing to search for.
    TagLookup np = TagLookupLine("foo\ta.c\t42;\"\tf", "foo", 'f');
    EXPECT_TRUE(np.keyFound);
    EXPECT_FALSE(np.patternFound);
}

}  // namespace
