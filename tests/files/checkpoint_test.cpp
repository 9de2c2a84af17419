// The last-edit checkpoint as the closing sequence writes it and a start reads it: the data line
// at or after the first row, the mode, deletion when no task is current, used once, and nothing
// at all while ZEDIT.STICKY.TOPEDIT is not "TRUE".
#include "core/files/checkpoint.h"

#include <gtest/gtest.h>

#include <string>

#include "core/session/var.h"
#include "platform/os/files.h"
#include "tests/support/edit_fixture.h"

namespace {

class CheckpointTest : public EditTest {
   protected:
    std::string file = ts.root() + "/rw/System/tester/LastEditCheckpoint.txt";

    void SetUp() override { VarSet(s(), "ZEDIT.STICKY.TOPEDIT", "TRUE"); }
    std::string Written() { return OsIsFile(file) ? ts.ReadFile(file) : "<none>"; }
};

TEST_F(CheckpointTest, WriteRecordsTheDataLineOnTheFirstRow) {
    EXPECT_EQ(CheckpointPath(s()), file);
    Make(Numbered(60), 20, 80, 'V');
    TaskSetTopLine(task, DataLine(40));
    FrameRebuild(task);
    CheckpointWrite(s(), task);
    EXPECT_EQ(Written(), "Filename=/work/src/PROG1.cbl\nOrdinalLinenum=40\nMode=V\n");

    // A special line on the first row: the data line after it.
    TaskLineLinkBefore(task, DataLine(12), LineNew(task, LineKind::NOTE, "note"));
    TaskSetTopLine(task, DataLine(12)->prev);
    FrameRebuild(task);
    CheckpointWrite(s(), task);
    EXPECT_EQ(Written(), "Filename=/work/src/PROG1.cbl\nOrdinalLinenum=12\nMode=V\n");

    // No data line at or after the first row: line 1.
    TaskSetTopLine(task, task->last);
    FrameRebuild(task);
    CheckpointWrite(s(), task);
    EXPECT_EQ(Written(), "Filename=/work/src/PROG1.cbl\nOrdinalLinenum=1\nMode=V\n");

    // No task current: the checkpoint goes.
    CheckpointWrite(s(), nullptr);
    EXPECT_EQ(Written(), "<none>");
}

TEST_F(CheckpointTest, ReadIsUsedOnce) {
    ts.WriteFile("rw/System/tester/LastEditCheckpoint.txt",
                 "Filename=/a b/c.txt\r\nOrdinalLinenum=40\nMode=B\n");
    std::string path;
    long line = -1;
    char mode = 0;
    EXPECT_TRUE(CheckpointRead(s(), &path, &line, &mode));
    EXPECT_EQ(path, "/a b/c.txt");
    EXPECT_EQ(line, 40);
    EXPECT_EQ(mode, 'B');
    EXPECT_EQ(Written(), "<none>");
    EXPECT_FALSE(CheckpointRead(s(), &path, &line, &mode));
    EXPECT_EQ(path, "");

    // An empty checkpoint names nothing and is deleted all the same.
    ts.WriteFile("rw/System/tester/LastEditCheckpoint.txt", "");
    EXPECT_FALSE(CheckpointRead(s(), &path, &line, &mode));
    EXPECT_EQ(Written(), "<none>");
}

TEST_F(CheckpointTest, OptionOffLeavesTheCheckpointAlone) {
    const std::string recorded = "Filename=/x.txt\nOrdinalLinenum=3\nMode=E\n";
    for (const char* value : {"FALSE", "true", ""}) {
        SCOPED_TRACE(value);
        VarSet(s(), "ZEDIT.STICKY.TOPEDIT", value);
        ts.WriteFile("rw/System/tester/LastEditCheckpoint.txt", recorded);
        std::string path;
        long line = 0;
        char mode = 0;
        EXPECT_FALSE(CheckpointRead(s(), &path, &line, &mode));
        EXPECT_EQ(path, "");
        Make(Numbered(5));
        CheckpointWrite(s(), task);
        CheckpointWrite(s(), nullptr);
        EXPECT_EQ(Written(), recorded);
    }
}

TEST_F(CheckpointTest, ParseTakesWhatItKnows) {
    struct Case {
        std::string text;
        bool named;
        const char* path;
        long line;
        char mode;
    } cases[] = {
        {"Filename=/f\nOrdinalLinenum=12\nMode=V\n", true, "/f", 12, 'V'},
        {"Mode=X\nFilename=/g", true, "/g", 0, 'E'},
        {"OrdinalLinenum=99999999999999999999\nFilename=/h\n", true, "/h", 999999999, 'E'},
        {"OrdinalLinenum=-5\nfilename=/i\n", false, "", 0, 'E'},
        {std::string(100000, 'x'), false, "", 0, 'E'},
    };
    for (const Case& c : cases) {
        std::string path;
        long line = -1;
        char mode = 0;
        EXPECT_EQ(CheckpointParse(c.text, &path, &line, &mode), c.named);
        EXPECT_EQ(path, c.path);
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(mode, c.mode);
    }
}

}  // namespace
