// The status line of an edit task as the windowed edition shows it (and the Tolmar edition's two
// differences): columns in view, line and column, bounds, tasks, pending line commands, the mode,
// the ">>>" mark; short messages fitted to the width; the clock's formats.
#include "core/edit/statusline.h"

#include <algorithm>

#include "core/edit/rows.h"
#include "core/session/clocktext.h"
#include "core/session/tasklist.h"
#include "core/session/var.h"
#include "tests/support/edit_fixture.h"

namespace {

class StatusLineTest : public EditTest {
   protected:
    // A task with MaxRecLen m and a line-command area of w on a window of 86 columns.
    Task* Make80(int m = 80, int w = 6, std::vector<std::string> lines = {"aaa", "bbb"}) {
        Make(lines, 10, 86);
        task->prof.maxRecLen = m;
        task->prof.boundsLeft = 1;
        task->prof.boundsRight = m;
        task->lcmdWidth = w;
        return task;
    }
    std::string Text(bool tolmar = false) {
        return StatusLineText(s(), task, s()->edit.columns, s()->edit.rows, tolmar);
    }
    void TearDown() override {
        for (Task* other : others) {
            s()->views.tasks.erase(
                std::find(s()->views.tasks.begin(), s()->views.tasks.end(), other));
            TaskRecordFree(other);
        }
        s()->views.tasks.erase(std::remove(s()->views.tasks.begin(), s()->views.tasks.end(), task),
                               s()->views.tasks.end());
        EditTest::TearDown();
    }
    std::vector<Task*> others;
};

}  // namespace

TEST_F(StatusLineTest, ColumnsInViewAreSizedByMaxRecLen) {
    struct Case {
        int maxRecLen, offset;
        bool tolmar;
        std::string start;
    };
    const Case cases[] = {
        {80, 0, false, " Cols 01 80"},       // the last column held at MaxRecLen
        {255, 0, false, " Cols 001 080"},    // 86 - 6 columns shown
        {80, 10, false, " <<< Cols 11 80"},  // scrolled right by 10
        {255, 0, true, " Cols 01 80"},       // the Tolmar edition sizes by the last column
        {12000, 0, false, " Cols 00001 00080"},
    };
    for (const Case& c : cases) {
        Make80(c.maxRecLen);
        task->horzOffset = c.offset;
        EXPECT_EQ(Text(c.tolmar).substr(0, c.start.size()), c.start) << c.maxRecLen;
    }
}

TEST_F(StatusLineTest, CursorLineColumnBoundsAndMode) {
    Make80();
    task->cursorRow = 0;  // the command line
    EXPECT_EQ(Text(), " Cols 01 80  Line -  Col -  Mode(Edit)");
    // Row 1 is Top of Data: no line number, but the data column right of the line commands.
    task->cursorRow = 1;
    task->cursorCol = 10;
    EXPECT_EQ(Text(), " Cols 01 80  Line -  Col 4  Mode(Edit)");
    // A data line, the cursor in the line-command area.
    task->cursorRow = 2;
    task->cursorCol = 3;
    EXPECT_EQ(Text(), " Cols 01 80  Line 1  Col -  Mode(Edit)");
    task->prof.boundsLeft = 5;
    task->prof.boundsRight = 60;
    task->mode = 'B';
    EXPECT_EQ(Text(), " Cols 01 80  Line 1  Col -  Bounds 5,60  Mode(Browse)");
}

TEST_F(StatusLineTest, TasksAreCountedOrListedByTheTaskBar) {
    Make80();
    Task* first = TaskNewFromLines(s(), {"x"}, 'E', "/w/a.txt");
    Task* third = TaskNewFromLines(s(), {"y"}, 'E', "/w/c.txt");
    others = {first, third};
    s()->views.tasks = {first, task, third};
    EXPECT_NE(Text().find("  Task 2 of 3  "), std::string::npos) << Text();
    VarSet(s(), "ZEDIT.TASKBAR", "TRUE");
    EXPECT_NE(Text().find("  Tasks 3  "), std::string::npos) << Text();
    EXPECT_NE(Text(true).find("  Task 2 of 3  "), std::string::npos);  // Tolmar: always so
}

TEST_F(StatusLineTest, TextBeyondTheViewPadsTheLineToItsWidthWithTheMark) {
    Make80(200, 6, {"short", std::string(100, 'x')});
    std::string text = Text();
    EXPECT_EQ(text.size(), 86u);
    EXPECT_EQ(text.substr(83), ">>>");
    // Nothing beyond the view: no mark.
    Make80(200, 6, {"short", std::string(80, 'x') + "     "});
    EXPECT_EQ(Text().find(">>>"), std::string::npos);
}

TEST_F(StatusLineTest, NothingForATaskWithoutAFileNameOrDuringABackgroundRun) {
    Make80();
    s()->batch = true;
    EXPECT_EQ(Text(), "");
    s()->batch = false;
    Task* unnamed = TaskNewFromLines(s(), {"x"});
    EXPECT_EQ(StatusLineText(s(), unnamed, 86, 10, false), "");
    TaskRecordFree(unnamed);
}

TEST(StatusShortFit, CutToTheVisibleColumns) {
    EXPECT_EQ(StatusShortFit(std::string(50, 'm'), 40), std::string(36, 'm') + "...");
    EXPECT_EQ(StatusShortFit(std::string(39, 'm'), 40), std::string(39, 'm'));
    EXPECT_EQ(StatusShortFit("abcdef", 3), "ab");  // no room for "..."
    EXPECT_EQ(StatusShortFit("abcdef", 0), "");
}

TEST(StatusClock, FormatsAndTheTwelveHourClock) {
    TestSession t;
    VarSet(t.session(), "ZTEXT.THURSDAY", "Thursday");
    struct Case {
        int hour, minute;
        const char* format;
        std::string want;
    };
    const Case cases[] = {
        {0, 5, "USA", " Thursday  12/17/2026  12:05AM"},
        {12, 30, "USA", " Thursday  12/17/2026  12:30PM"},
        {13, 7, "USA", " Thursday  12/17/2026  1:07PM"},
        {13, 7, "EUR", " Thursday  17.12.2026  13.07"},
        {13, 7, "ISO", " Thursday  2026-12-17  13.07"},
        {13, 7, "JIS", " Thursday  2026-12-17  13:07"},
        {13, 7, "usa", "Unknown date/time format: 'usa'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StatusClockText(t.session(), 4, 17, 12, 2026, c.hour, c.minute, c.format),
                  c.want);
}
