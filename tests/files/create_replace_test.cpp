// CREATE and REPLACE of a CC or MM block: waiting for the block, writing it when it completes,
// refusing an existing file for CREATE, replacing it for REPLACE and taking an MM block's lines
// out of the task once they are written.
#include "core/files/create_replace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit/linecmd.h"
#include "core/session/frame.h"
#include "tests/support/files_fixture.h"

namespace {

class CreateReplaceTest : public FilesTest {
   protected:
    void SetUp() override {
        FilesTest::SetUp();
        s()->edition = "Lumira";
    }
    // Messages from opening the task are cleared, so a test sees only those of the commands it
    // runs.
    void OpenLines(const std::vector<std::string>& lines) {
        Open(ts.WriteFile("src.txt", ""), "", lines);
        DisplayFramePush(s(), "task", "src.txt");
        ts.ClearMessages();
    }
    // Enters a line command at data line n, counted from 1, and registers it. Nothing is carried
    // out until LineCmdProcess runs, so both ends of a block can be typed first.
    void Type(int n, const char* text) {
        LineCmdFieldSet(task, DataLine(n), text);
        TaskLineCmdAdd(task, DataLine(n));
    }
    std::string Out() const { return ts.root() + "/out.txt"; }
};

// The command comes first and the block later, so the write is started by LineCmdProcess. Both
// marked lines belong to the block: 2 to 4 gives three lines. CC leaves them in the task.
TEST_F(CreateReplaceTest, CreateWaitsForTheBlockThenWritesIt) {
    OpenLines({"one", "two", "three", "four", "five"});
    ts.Run("CREATE out.txt");
    EXPECT_EQ(ts.LastMessage(), "TASK100:  CREATE waiting for CC or MM block.");
    EXPECT_FALSE(OsExists(Out()));
    Type(2, "CC");
    Type(4, "CC");
    LineCmdProcess(task);
    EXPECT_EQ(ts.ReadFile(Out()), "two\r\nthree\r\nfour\r\n");
    EXPECT_EQ(ts.LastMessage(), "SELECT110:  File created:\n\n" + Out());
    EXPECT_EQ(Data(), (std::vector<std::string>{"one", "two", "three", "four", "five"}));
    // The request is used up by the write, and the block's marks are gone with it.
    EXPECT_FALSE(task->createWaiting);
    EXPECT_FALSE(TaskHasSelection(task));
}

TEST_F(CreateReplaceTest, CreateRefusesAnExistingFile) {
    ts.WriteFile("out.txt", "keep");
    OpenLines({"one", "two"});
    Type(1, "CC");
    Type(2, "CC");
    LineCmdProcess(task);  // no destination: the block waits
    ts.Run("CREATE out.txt");
    EXPECT_EQ(ts.LastMessage(), "SELECT90:  File exists, can not CREATE.");
    EXPECT_EQ(ts.ReadFile(Out()), "keep");
    EXPECT_EQ(Data(), (std::vector<std::string>{"one", "two"}));
}

TEST_F(CreateReplaceTest, ReplaceOfAnMmBlockReplacesTheFileAndRemovesTheLines) {
    ts.WriteFile("out.txt", "old contents\r\n");
    OpenLines({"one", "two", "three", "four"});
    Type(2, "MM");
    Type(3, "MM");
    LineCmdProcess(task);
    ts.Run("REPLACE out.txt");
    EXPECT_EQ(ts.ReadFile(Out()), "two\r\nthree\r\n");
    EXPECT_EQ(ts.LastMessage(), "SELECT105:  File replaced:\n\n" + Out());
    EXPECT_EQ(Data(), (std::vector<std::string>{"one", "four"}));
    EXPECT_TRUE(task->modified);
}

TEST_F(CreateReplaceTest, ReplaceWaitsInItsOwnWords) {
    OpenLines({"one"});
    ts.Run("REPLACE out.txt");
    EXPECT_EQ(ts.LastMessage(), "TASK100:  REPLACE waiting for CC or MM block.");
    // 2 marks a waiting REPLACE; the message takes its wording from the command in the same way.
    EXPECT_EQ(task->createKind, 2);
}

}  // namespace
