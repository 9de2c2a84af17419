// DATALINE and NOTELINE: the line lands before the cursor line (after the Top of File line), the
// missing text is refused in each edition's words, and a note neither marks the task modified nor
// reaches the file.
#include "core/edit/dataline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session/frame.h"
#include "tests/support/files_fixture.h"

namespace {

// Fixture for both commands: a test opens one task, puts the cursor on a row, runs a command and
// then compares the data lines, the messages and the modified flag.
class DataLineTest : public FilesTest {
   protected:
    Task* OpenTask(const std::string& edition, const std::vector<std::string>& lines) {
        s()->edition = edition;
        const std::string path = ts.WriteFile("d.txt", "");
        Open(path, "", lines);
        DisplayFramePush(s(), "task", "d.txt");
        // Cleared after the opening steps, so that LastMessage() in a test answers for the command
        // it ran.
        ts.ClearMessages();
        return task;
    }
};

TEST_F(DataLineTest, OnTheTopOfFileRowTheLineBecomesTheFirst) {
    OpenTask("Lumira", {"a", "b"});
    TaskSetCursorRow(task, 1);
    ts.Run("DATALINE first line");
    EXPECT_EQ(Data(), (std::vector<std::string>{"first line", "a", "b"}));
    EXPECT_TRUE(task->modified);
    // Row 1 is the Top of File line and row 2 the new "first line", so "a" has moved down to row
    // 3.
    TaskSetCursorRow(task, 3);  // "a"
    // The quotes delimit the parameter: the text between them becomes the line and " rest" is
    // dropped.
    ts.Run("DATALINE 'quoted' rest");
    EXPECT_EQ(Data(), (std::vector<std::string>{"first line", "quoted", "a", "b"}));
    EXPECT_EQ(TaskGetCursorLine(task)->kind, LineKind::DATA);
    EXPECT_EQ(LineView(TaskGetCursorLine(task)), "quoted");
}

TEST_F(DataLineTest, MissingTextAndNoLineAreRefusedInEachEdition) {
    struct Case {
        const char* edition;
        const char* command;
        // Row 2 holds "a", the first data line; row 0 puts the cursor on no line at all, which is
        // the second kind of refusal.
        int row;
        const char* message;
    };
    const Case cases[] = {
        {"Lumira", "DATALINE", 2, "TASK40:  DATALINE reqires one parameter: P1 = line text"},
        {"Tolmar", "DATALINE", 2, "TASK45:  DATALINE reqires one parameter:  P1 = line text"},
        {"Lumira", "NOTELINE", 2, "TASK42:  NOTELINE reqires one parameter: P1 = line text"},
        {"Tolmar", "NOTELINE", 2, "TASK47:  NOTELINE reqires one parameter:  P1 = line text"},
        {"Lumira", "DATALINE x", 0, "TASK44:  DATALINE must be in data area, command ignored."},
        {"Tolmar", "NOTELINE x", 0, "TASK50:  NOTELINE must be in data area, command ignored."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        OpenTask(c.edition, {"a"});
        TaskSetCursorRow(task, c.row);
        ts.Run(c.command);
        EXPECT_EQ(ts.LastMessage(), c.message);
        EXPECT_EQ(Data(), (std::vector<std::string>{"a"}));
        EXPECT_FALSE(task->modified);
    }
}

TEST_F(DataLineTest, NoteLineKeepsTheTaskUnmodifiedAndSaveLeavesItOut) {
    OpenTask("Lumira", {"a", "b"});
    TaskSetCursorRow(task, 3);
    ts.Run("NOTELINE just a note");
    EXPECT_FALSE(task->modified);
    LineRecord* note = TaskGetCursorLine(task);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->kind, LineKind::NOTE);
    EXPECT_EQ(LineView(note), "just a note");
    // Row 2 is "a", so "c" becomes the first data line while the note stays between "a" and "b".
    TaskSetCursorRow(task, 2);
    ts.Run("DATALINE c");
    ts.Run("SAVE");
    // The note leaves no gap or empty record, and the last line ends in CR LF like the others.
    EXPECT_EQ(ts.ReadFile(ts.root() + "/d.txt"), "c\r\na\r\nb\r\n");
}

}  // namespace
