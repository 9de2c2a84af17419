// TEMPLATE with a name: the template's lines go in above the cursor line behind the cursor's
// indentation, the cursor ends where "%cursor%" stood, one UNDO takes them out; the refusals in
// each edition's words, names that would leave the template folder, long lines cut (each one
// said), lines past 255 characters kept whole, padding, and the earlier template folder winning.
#include "core/edit/template_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session/frame.h"
#include "core/session/userprofile.h"
#include "tests/support/files_fixture.h"

namespace {

// Gives each test two template folders, a profile bound to TB and a helper that opens a three-line
// task.
class TemplateTest : public FilesTest {
   protected:
    void SetUp() override {
        FilesTest::SetUp();
        // Template=TB names the subfolder in which this file type's templates are looked for.
        WriteFp("TC", "Recfm=VARIABLE\nMaxRecLen=100\nTemplate=TB\n");
        // Two folders separated by a semicolon, searched in this order.
        VarSet(s(), "ZPATH.TEMPLATES", ts.root() + "/t1;" + ts.root() + "/t2");
        // The mark stands after four characters of the second line, which gives the cursor column
        // checked below.
        Tpl("t1", "blk", "first\nabcd%cursor%efg\nlast\n");
    }
    // The subfolder is TB whatever the profile, so only profiles with Template=TB reach these
    // files.
    void Tpl(const std::string& folder, const std::string& name, const std::string& text) {
        ts.WriteFile(folder + "/TB/" + name + ".tpl", text);
    }
    // A task on profile fp holding a, b, c; the cursor on "b" at text column 5.
    void OpenLines(const std::string& edition, const std::string& fp = "TC", char mode = 'E') {
        // Set before each open, because tests switch between editions whose message numbers
        // differ.
        s()->edition = edition;
        Open(ts.WriteFile("task.txt", ""), fp, {"a", "b", "c"}, {}, mode);
        DisplayFramePush(s(), "task", "task.txt");
        // Row 1 is the top-of-file line and row 2 is "a", so "b" stands on row 3.
        TaskSetCursorRow(task, 3);
        // Text column 5 means that inserted lines get 4 blanks in front.
        TaskSetCursorCol(task, task->lcmdWidth + 5);
        ts.ClearMessages();
    }
    // The inverse of setting the cursor: the line command area is taken off and any sideways
    // scroll is added. Right after OpenLines, with no scroll, it gives 5.
    int TextColumn() const { return task->horzOffset + task->cursorCol - task->lcmdWidth; }
};

TEST_F(TemplateTest, LinesGoAboveTheCursorLineAndTheCursorToTheMark) {
    OpenLines("Lumira");
    // Switched on before the insertion so that there is a journal to undo from.
    ts.Run("UNDO ON");
    ts.ClearMessages();
    ts.Run("TEMPLATE blk");
    EXPECT_EQ(ts.LastMessage(), "");
    EXPECT_EQ(Data(),
              (std::vector<std::string>{"a", "    first", "    abcdefg", "    last", "b", "c"}));
    ASSERT_NE(TaskGetCursorLine(task), nullptr);
    EXPECT_EQ(LineView(TaskGetCursorLine(task)), "    abcdefg");
    // 4 blanks of indentation and the 4 characters "abcd" stand before the mark, so the cursor
    // lands on column 9, the e.
    EXPECT_EQ(TextColumn(), 9);
    EXPECT_TRUE(task->modified);
    ts.Run("UNDO");
    // One UNDO removes all three lines, so the insertion has to be journaled as a single step.
    EXPECT_EQ(Data(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(TemplateTest, WithoutAMarkTheCursorRowShowsTheFirstLine) {
    Tpl("t1", "plain", "x\r\n\r\ny");
    OpenLines("Lumira");
    // Column 1 gives no indentation, so the lines are compared bare.
    TaskSetCursorCol(task, task->lcmdWidth + 1);
    // The name is typed in capitals, yet plain.tpl is found.
    ts.Run("TEMPLATE PLAIN");
    // An empty template line becomes one blank; CR LF ends a line, the last needs no end.
    EXPECT_EQ(Data(), (std::vector<std::string>{"a", "x", " ", "y", "b", "c"}));
    // The row number stays at 3 while the text below moves down, so the first new line is now
    // under the cursor.
    EXPECT_EQ(task->cursorRow, 3);
    EXPECT_EQ(LineView(TaskGetCursorLine(task)), "x");
}

TEST_F(TemplateTest, RefusalsInEachEdition) {
    WriteFp("NOTPL", "Recfm=VARIABLE\nMaxRecLen=100\n");
    struct Case {
        const char* edition;
        const char* fp;
        char mode;
        int row;
        const char* command;
        const char* message;
    };
    // Refusals for browse and for names have the same numbers in both editions. The binding,
    // cursor and load refusals are 30 lower in Tolmar, for example 55 and 25.
    const Case cases[] = {
        {"Lumira", "TC", 'B', 3, "TEMPLATE blk", "TEMPLATE5:  In BROWSE, no modify allowed"},
        {"Tolmar", "TC", 'B', 3, "TEMPLATE blk", "TEMPLATE5:  In BROWSE, no modify allowed"},
        {"Lumira", "TC", 'E', 3, "TEMPLATE ../x",
         "TEMPLATE60:  Template name '../x' is not a plain name, command ignored."},
        {"Tolmar", "TC", 'E', 3, "TEMPLATE a/b",
         "TEMPLATE60:  Template name 'a/b' is not a plain name, command ignored."},
        {"Lumira", "NOTPL", 'E', 3, "TEMPLATE blk",
         "TEMPLATE55:  No template binding specified for file type NOTPL"},
        {"Tolmar", "NOTPL", 'E', 3, "TEMPLATE blk",
         "TEMPLATE25:  No template binding specified for file type NOTPL"},
        {"Lumira", "TC", 'E', 0, "TEMPLATE blk", "TEMPLATE50:  Cursor must be in text area."},
        {"Tolmar", "TC", 'E', 0, "TEMPLATE blk", "TEMPLATE20:  Cursor must be in text area."},
        {"Lumira", "TC", 'E', 3, "TEMPLATE none",
         "TEMPLATE45:  Unable to load template 'TB/none.tpl'"},
        {"Tolmar", "TC", 'E', 3, "TEMPLATE none",
         "TEMPLATE15:  Unable to load template 'TB/none.tpl'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + c.command);
        // Each row gets a new task and no old messages, so one refusal cannot affect the next.
        OpenLines(c.edition, c.fp, c.mode);
        // Moves the cursor after OpenLines has put it on row 3; row 0 is outside the text area.
        TaskSetCursorRow(task, c.row);
        ts.Run(c.command);
        EXPECT_EQ(ts.LastMessage(), c.message);
        EXPECT_EQ(Data(), (std::vector<std::string>{"a", "b", "c"}));
        // A refusal has to come before any change, so neither the lines nor the flag may differ.
        EXPECT_FALSE(task->modified);
    }
}

TEST_F(TemplateTest, ABindingThatWouldLeaveTheFolderIsRefused) {
    // Here the ".." comes from the profile and not from the command, so checking the typed name
    // alone would not stop it.
    WriteFp("BADB", "Recfm=VARIABLE\nMaxRecLen=100\nTemplate=..\n");
    OpenLines("Lumira", "BADB");
    ts.Run("TEMPLATE blk");
    EXPECT_EQ(ts.LastMessage(),
              "TEMPLATE65:  Template binding '..' of file type BADB is not a plain name.");
    EXPECT_EQ(Data(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(TemplateTest, LongLinesAreCutOneMessageEachAndLinesPast255AreWhole) {
    // 300 characters: over the record length of 100, and also over 255.
    const std::string wide(300, 'w');
    Tpl("t1", "wide", wide + "\nshort\n" + wide + "\n");
    // MaxRecLen 100: both wide lines cut, each said.
    OpenLines("Lumira");
    // Without indentation the cut line keeps exactly 100 of its own characters.
    TaskSetCursorCol(task, task->lcmdWidth + 1);
    ts.Run("TEMPLATE wide");
    const std::string cut = "TEMPLATE40:  Template line exceeds max record length, truncated.";
    std::vector<std::string> messages = ts.Messages();
    // Counts the cut message among all that were shown: one for each wide line, none for "short".
    EXPECT_EQ(std::count(messages.begin(), messages.end(), cut), 2);
    EXPECT_EQ(Data(), (std::vector<std::string>{"a", std::string(100, 'w'), "short",
                                                std::string(100, 'w'), "b", "c"}));
    // The Tolmar edition's ID.
    OpenLines("Tolmar");
    // The cursor is still at column 5 here; only the message number is checked, so the indentation
    // doesn't matter.
    ts.Run("TEMPLATE wide");
    EXPECT_EQ(ts.LastMessage(), "TEMPLATE10:  Template line exceeds max record length, truncated.");
    // A record length that holds them: read whole, not split at 255.
    WriteFp("BIG", "Recfm=VARIABLE\nMaxRecLen=1000\nTemplate=TB\n");
    OpenLines("Lumira", "BIG");
    TaskSetCursorCol(task, task->lcmdWidth + 1);
    ts.Run("TEMPLATE wide");
    EXPECT_EQ(ts.LastMessage(), "");
    // 300 characters fit in a record of 1000, so each wide line must come back as one line.
    EXPECT_EQ(Data(), (std::vector<std::string>{"a", wide, "short", wide, "b", "c"}));
}

TEST_F(TemplateTest, FixedAndNumberedRecordsArePadded) {
    WriteFp("FIX", "Recfm=FIXED\nMaxRecLen=12\nTemplate=TB\n");
    Tpl("t1", "two", "ab\ncd\n");
    OpenLines("Lumira", "FIX");
    // Column 3 gives 2 blanks of indentation.
    TaskSetCursorCol(task, task->lcmdWidth + 3);
    ts.Run("TEMPLATE two");
    // 2 blanks, 2 letters and 8 blanks of padding fill the 12-column record.
    EXPECT_EQ(Data()[1], "  ab        ");
    EXPECT_EQ(Data()[2], "  cd        ");
    // A numbered 80-column file: to 80, where the sequence numbers stand.
    WriteFp("COB80", "Recfm=VARIABLE\nMaxRecLen=80\nNumberType=COBOL\nTemplate=TB\n");
    OpenLines("Lumira", "COB80");
    TaskSetCursorCol(task, task->lcmdWidth + 1);
    ts.Run("TEMPLATE two");
    // The 2 letters get 78 blanks although the record format is variable, because the profile
    // numbers its lines.
    EXPECT_EQ(Data()[1], "ab" + std::string(78, ' '));
    // Only inserted lines are padded; the "b" that was there keeps its length.
    EXPECT_EQ(Data()[3], "b");
}

TEST_F(TemplateTest, TheEarlierFolderWins) {
    Tpl("t1", "same", "from one\n");
    Tpl("t2", "same", "from two\n");
    // This name exists only in the second folder, so the search has to go on when the first has no
    // match.
    Tpl("t2", "only2", "second folder\n");
    OpenLines("Lumira");
    TaskSetCursorCol(task, task->lcmdWidth + 1);
    ts.Run("TEMPLATE same");
    ts.Run("TEMPLATE only2");
    // After the first command the cursor is on "from one", so the second template goes in above
    // it.
    EXPECT_EQ(Data(), (std::vector<std::string>{"a", "second folder", "from one", "b", "c"}));
}

TEST_F(TemplateTest, TheShippedCProfileReachesTheShippedTemplates) {
    // Drops the two folders from SetUp, so the path checked below is the one ProfileSearchPathsSet
    // gives.
    VarSet(s(), "ZPATH.TEMPLATES", "");
    ProfileSearchPathsSet(s(), ts.root() + "/sys", ts.root() + "/all", ts.root() + "/tmp");
    EXPECT_EQ(VarGet(s(), "ZPATH.TEMPLATES"), s()->installFolder + "/Templates");
    const std::string path = ts.WriteFile("prog.c", "int x;\n");
    Load(path, "");
    ASSERT_NE(task, nullptr);
    DisplayFramePush(s(), "task", path);
    // Row 2 is "int x;", just below the top-of-file line.
    TaskSetCursorRow(task, 2);
    TaskSetCursorCol(task, task->lcmdWidth + 1);
    ts.Run("TEMPLATE if");
    EXPECT_EQ(ts.LastMessage(), "");
    EXPECT_EQ(Data(), (std::vector<std::string>{"if () {", "}", "int x;"}));
    // In "if () {" column 5 is the closing parenthesis, so typing starts between the two.
    EXPECT_EQ(TextColumn(), 5);
}

TEST(TemplateText, LineEndsAndTheFirstMarkOnly) {
    // CR LF, a lone CR and a lone LF each end one line, and the final LF adds no further line
    // after the empty one.
    TemplateText t = TemplateTextRead("a\r\nb%cursor%c\rd%cursor%\n\n");
    EXPECT_EQ(t.lines, (std::vector<std::string>{"a", "bc", "d%cursor%", ""}));
    // Counted from 0: the mark was on the second line, after one character. It is taken out there,
    // while the second %cursor% stays as text.
    EXPECT_EQ(t.markLine, 1);
    EXPECT_EQ(t.markOffset, 1);
    EXPECT_TRUE(TemplateTextRead("").lines.empty());
    EXPECT_EQ(TemplateTextRead("x").lines, (std::vector<std::string>{"x"}));
    EXPECT_EQ(TemplateTextRead("x").markLine, -1);
}

}  // namespace
