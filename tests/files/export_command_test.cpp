// EXPORT of a selection to a file of its own: created, replaced after the question or left as it
// was, refused without a selection, and records in the file's format that load back the same.
#include "core/files/export_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit/cursor.h"
#include "core/session/frame.h"
#include "platform/os/files.h"
#include "tests/support/files_fixture.h"

namespace {

// Exports a selection from an open task and checks the target file, the message and the task's own
// lines. A test opens its source, calls Top to push the frame and drop earlier messages, selects,
// and then exports. The selection has to be made again before the next EXPORT, as even a cancelled
// one clears it. SetUp fixes the edition, since the expected messages are written for it.
class ExportTest : public FilesTest {
   protected:
    void SetUp() override {
        FilesTest::SetUp();
        s()->edition = "Lumira";
    }
    void Top() {
        DisplayFramePush(s(), "task", "prog");
        ts.ClearMessages();
    }
};

TEST_F(ExportTest, ExistingFileIsReplacedOnlyWhenTheAnswerIsOk) {
    const std::string target = ts.WriteFile("out.txt", "old\r\n");
    Open(ts.root() + "/src.txt", "", {"one", "two", "three"});
    Top();
    ts.SetAnswers("CANCEL");
    ts.Run("SELECT WHOLELINE 2 1 3 1");
    ts.Run("EXPORT " + target);
    EXPECT_EQ(ts.ReadFile(target), "old\r\n");
    EXPECT_FALSE(TaskHasSelection(task));

    ts.SetAnswers("OK");
    ts.Run("SELECT STREAM 2 2 3 1");
    ts.Run("EXPORT " + target);
    EXPECT_EQ(ts.ReadFile(target), "two\r\nthree\r\n");
    EXPECT_EQ(ts.LastMessage(), "SELECT105:  File replaced:\n\n" + target);

    ts.Run("SELECT WHOLELINE 1 1 1 1");
    // A name without a folder ends up in the folder of the source file, as the message with the
    // full path shows.
    ts.Run("EXPORT new.txt");
    EXPECT_EQ(ts.ReadFile(ts.root() + "/new.txt"), "one\r\n");
    EXPECT_EQ(ts.LastMessage(), "SELECT110:  File created:\n\n" + ts.root() + "/new.txt");
}

TEST_F(ExportTest, RefusalsLeaveTheDiskAlone) {
    const std::string target = ts.WriteFile("keep.txt", "keep");
    Open(ts.root() + "/src.txt", "", {"one"});
    Top();
    ts.Run("EXPORT " + target);
    EXPECT_EQ(ts.LastMessage(),
              "SELECT115:  Use mouse or ZZ line command to make selection before invoking EXPORT");
    EXPECT_EQ(ts.ReadFile(target), "keep");
    ts.Run("SELECT WHOLELINE 1 1 1 1");
    // Called directly with EXPORT_REFUSE, an existing target gives -1 and a message instead of the
    // question whether to replace it.
    EXPECT_EQ(ExportSelection(task, target, EXPORT_REFUSE), -1);
    EXPECT_EQ(ts.LastMessage(), "SELECT90:  File exists, can not CREATE.");
    EXPECT_EQ(ts.ReadFile(target), "keep");
    // Without a fresh selection EXPORT could stop at SELECT115 and not get as far as the check for
    // a directory.
    ts.Run("SELECT WHOLELINE 1 1 1 1");
    ts.Run("EXPORT " + ts.root());
    EXPECT_EQ(ts.LastMessage(), "SELECT85:  Can not export to directory.");
}

TEST_F(ExportTest, RdpRecordsLoadBackTheSameInBothByteOrders) {
    for (const char* order : {"Intel", "IBM"}) {
        // The 300-byte record is what tells the byte orders apart: its length does not fit in one
        // byte, so swapped bytes would give another length. The empty record checks that a length
        // of zero is kept.
        SCOPED_TRACE(order);
        WriteFp("RDPX", std::string("Recfm=RDP\nRDPReclenByteOrder=") + order + "\n");
        Open(ts.root() + "/src.dat", "RDPX", {"abc", std::string(300, 'r'), "", "z"});
        Top();
        ts.Run("SELECT WHOLELINE 2 1 4 1");
        const std::string out = ts.root() + "/out-" + order + ".dat";
        ts.Run("EXPORT " + out);
        // Six is the four opened records plus two further lines that the task counts; exporting
        // three records must not change it.
        EXPECT_EQ(task->lineCount, 6);
        Load(out, "RDPX");
        EXPECT_EQ(Data(), (std::vector<std::string>{std::string(300, 'r'), "", "z"}));
    }
}

TEST_F(ExportTest, PaddingGoesIntoTheFileOnly) {
    WriteFp("PADV", "Recfm=VARIABLE\nMaxRecLen=8\nTrailingBlanksOption=PadToMaxRecLen\n");
    Open(ts.root() + "/src.txt", "PADV", {"ab", "c"});
    Top();
    ts.Run("SELECT WHOLELINE 1 1 2 1");
    const std::string out = ts.root() + "/pad.txt";
    ts.Run("EXPORT " + out);
    // With a maximum record length of 8, "ab" gets six blanks and "c" seven before the line end,
    // while the task keeps its unpadded lines.
    EXPECT_EQ(ts.ReadFile(out), "ab      \r\nc       \r\n");
    EXPECT_EQ(Data(), (std::vector<std::string>{"ab", "c"}));
}

}  // namespace
