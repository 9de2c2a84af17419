// Colouring the lines of a task from its profile's colorization: a profile's Color key loads the
// definition, a changed line is coloured again through the line module, spans carry from line to
// line, background work and browse tasks get what the Part gives them.
#include "core/edit/color_task.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit/color_table.h"
#include "core/edit/line.h"
#include "core/edit/linelist.h"
#include "core/edit/lineops.h"
#include "core/edit/task.h"
#include "core/edit/taskprofile.h"
#include "core/profiles/profile.h"
#include "core/session/editstate.h"
#include "core/session/frame.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "tests/support/harness.h"

namespace {

const char kTaskClr[] =
    "COLOR_BLANK_IS_DELIMITER YES\n"
    "COLOR_BEGEND 4,3,/*,*/\n"
    "COLOR_WORD_SET 10,3\n"
    "COLOR_WORD IF THEN\n";

constexpr uint8_t kTaskPlain = 0x03;
constexpr uint8_t kTaskWord = 0xA3;
constexpr uint8_t kTaskSpan = 0x43;

class LineColorTest : public ::testing::Test {
   protected:
    TestSession ts;
    Task* task = nullptr;

    Session* s() const { return ts.session(); }

    Task* Make(const std::vector<std::string>& lines, char mode = 'E') {
        std::string sys = UserFolderPath(s(), "System");
        VarSet(s(), "ZPATH.FILEPROFILES", sys);
        VarSet(s(), "ZPATH.COLORIZATION", sys);
        ts.WriteFile("rw/System/tester/SRC.clr", kTaskClr);
        ts.WriteFile("rw/System/tester/SRC.fp", "Recfm=VARIABLE\nMaxRecLen=80\nColor=SRC\n");
        s()->edit.rows = 20;
        s()->edit.columns = 80;
        task = TaskNewFromLines(s(), lines, mode, ts.root() + "/a.src");
        TaskProfileAttach(task, FileProfileRead(s(), "SRC"));
        ColorTableLoad(task);
        return task;
    }

    std::vector<uint8_t> Colors(int n) const {
        const LineRecord* l = TaskGetDataLine(task, n);
        return LineColorBuf(l) ? std::vector<uint8_t>(LineColorBuf(l), LineColorBuf(l) + l->length)
                               : std::vector<uint8_t>();
    }

    void TearDown() override { TaskRecordFree(task); }
};

TEST_F(LineColorTest, TheProfilesColorKeyColoursTheTask) {
    Make({"if x"});
    EXPECT_TRUE(task->prof.hasColorization);
    EXPECT_EQ(Colors(1), (std::vector<uint8_t>{kTaskWord, kTaskWord, kTaskPlain, kTaskPlain}));
}

TEST_F(LineColorTest, AChangedLineIsColouredAgain) {
    Make({"xx  then"});
    LineColumnShiftLeft(task, TaskGetDataLine(task, 1), 2);
    EXPECT_EQ(std::string(LineView(TaskGetDataLine(task, 1))), "  then");
    EXPECT_EQ(Colors(1), (std::vector<uint8_t>{kTaskPlain, kTaskPlain, kTaskWord, kTaskWord,
                                               kTaskWord, kTaskWord}));
}

TEST_F(LineColorTest, ASpanCarriesToTheLinesColouredAfterIt) {
    Make({"/* open", "if inside", "end */ if"});
    EXPECT_EQ(Colors(2), std::vector<uint8_t>(9, kTaskSpan));
    // Colouring the opening line again starts it afresh and reopens the span.
    LineColorize(task, TaskGetDataLine(task, 1));
    LineColorize(task, TaskGetDataLine(task, 2));
    EXPECT_EQ(Colors(2), std::vector<uint8_t>(9, kTaskSpan));
    EXPECT_EQ(task->clrCarryLine, TaskGetDataLine(task, 1));
    EXPECT_TRUE(task->clrInComment);
    // Closed by line 3, the span leaves the lines after it alone.
    LineColorize(task, TaskGetDataLine(task, 3));
    EXPECT_FALSE(task->clrInComment);
}

// CHANGE inside a comment that spans lines keeps the changed lines in the comment's colour; a
// changed line after the comment is coloured as code.
TEST_F(LineColorTest, AChangeInsideASpanKeepsItsColour) {
    Make({"/* open", "if inside", "end */ if", "if after"});
    DisplayFrameLink(s(), "task", "SRC");
    ts.Run("CHANGE if of ALL");
    EXPECT_EQ(std::string(LineView(TaskGetDataLine(task, 2))), "of inside");
    // The changed "of" shows as found; the rest of the line keeps the comment's colour.
    auto from = [&](int line, size_t at) {
        std::vector<uint8_t> c = Colors(line);
        return std::vector<uint8_t>(c.begin() + static_cast<long>(at), c.end());
    };
    EXPECT_EQ(from(2, 2), std::vector<uint8_t>(7, kTaskSpan));
    const std::vector<uint8_t> closing = Colors(3);
    EXPECT_EQ(std::vector<uint8_t>(closing.begin(), closing.begin() + 6),
              std::vector<uint8_t>(6, kTaskSpan));
    EXPECT_EQ(from(4, 2), std::vector<uint8_t>(6, kTaskPlain));
    // The line last coloured in order is still where a load would go on from.
    EXPECT_FALSE(task->clrInComment);
}

TEST_F(LineColorTest, DeletingTheOpeningLineLetsGoOfIt) {
    Make({"/* open", "inside"});
    TaskLinesDelete(task, TaskGetDataLine(task, 1), 1, true, false);
    EXPECT_EQ(task->clrCarryLine, nullptr);
    LineColorize(task, TaskGetDataLine(task, 1));
    EXPECT_EQ(Colors(1), std::vector<uint8_t>(6, kTaskSpan));
    ColorTableLoad(task);
    EXPECT_EQ(Colors(1), std::vector<uint8_t>(6, kTaskPlain));
}

TEST_F(LineColorTest, BackgroundWorkLeavesLinesUncoloured) {
    Make({"if"});
    s()->batch = true;
    LineColorize(task, TaskGetDataLine(task, 1));
    EXPECT_EQ(LineColorBuf(TaskGetDataLine(task, 1)), nullptr);
}

TEST_F(LineColorTest, ABrowseTaskUsesTheBrowseTextColour) {
    ColorSelectorSet(s(), CLR_BROWSE_TEXT, 1, 7);
    Make({"a if"}, 'B');
    EXPECT_EQ(Colors(1), (std::vector<uint8_t>{0x17, 0x17, kTaskWord, kTaskWord}));
}

}  // namespace
