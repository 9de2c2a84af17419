// Sticky labels kept beside the edited file: LABELS SAVE and LABELS RESTORE, hand-edited and
// stale label files, SAVE and opening with ZEDIT.STICKY.LABELS, RESET LABEL, a label folder that
// cannot be made.
#include "core/files/labelfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/edit/linecmd.h"
#include "core/session/frame.h"
#include "tests/support/files_fixture.h"

namespace {

namespace fs = std::filesystem;

class LabelFileTest : public FilesTest {
   protected:
    std::string path;
    std::string labels;

    void SetUp() override {
        FilesTest::SetUp();
        WriteFp("T", "Recfm=VARIABLE\n");
        std::string text;
        for (int i = 1; i <= 12; ++i) text += "line " + std::to_string(i) + "\n";
        path = ts.WriteFile("src/f.txt", text);
        labels = ts.root() + "/src/$LabelFiles/f.txt.vekl";
        DisplayFramePush(s(), "task", "f.txt");
    }
    void TearDown() override {
        DisplayFramePopAll(s());
        FilesTest::TearDown();
    }

    void Open() {
        ASSERT_NE(Load(path, "T"), nullptr) << ts.LastMessage();
        s()->currentTask = task;
    }
    // A label typed over the line-number area of data line n, then Enter.
    void Label(int n, const char* label) {
        LineCmdFieldSet(task, DataLine(n), label);
        TaskLineCmdAdd(task, DataLine(n));
        ASSERT_EQ(LineCmdProcess(task), 0) << ts.LastMessage();
    }
    // "3.A 10.B": the labelled data lines.
    std::string Labelled() {
        std::string out;
        for (int n = 1; n <= TaskGetDataLineCount(task); ++n)
            if (LineHasLabel(DataLine(n)))
                out += (out.empty() ? "" : " ") + std::to_string(n) +
                       std::string(LineGetLabel(DataLine(n)), 2);
        return out;
    }
    void Age(const std::string& file, int seconds) {
        fs::last_write_time(file, fs::last_write_time(file) - std::chrono::seconds(seconds));
    }
};

TEST_F(LabelFileTest, SaveCountsDataLinesOnlyAndRestoreSetsThemAgain) {
    Open();
    TaskLineLinkBefore(task, DataLine(3), LineNew(task, LineKind::NOTE, "a note"));
    Label(3, ".A");
    Label(10, ".B");
    ts.Run("LABELS SAVE");
    EXPECT_EQ(ts.ReadFile(labels), ".A = 3\n.B = 10\n");
    EXPECT_FALSE(task->labelsChanged);

    // Nothing changed: the file is not written again.
    Age(labels, 100);
    auto before = fs::last_write_time(labels);
    ts.Run("LABELS SAVE");
    EXPECT_EQ(fs::last_write_time(labels), before);

    Age(path, 200);  // the edited file is older than its labels
    Open();
    EXPECT_EQ(Labelled(), "");
    ts.Run("LABELS RESTORE");
    EXPECT_EQ(Labelled(), "3.A 10.B");
    EXPECT_TRUE(task->labelsChanged);
    EXPECT_TRUE(ts.Messages().empty()) << ts.LastMessage();
    EXPECT_TRUE(fs::exists(labels));
    EXPECT_EQ(task->topLine, DataLine(3));  // the first restored label in view
}

TEST_F(LabelFileTest, RestoreWithoutLabelFileSaysSo) {
    Open();
    ts.Run("LABELS RESTORE");
    EXPECT_EQ(ts.LastMessage(), "EDIT62:  No labels found for file:\n\n    " + path);
}

TEST_F(LabelFileTest, HandEditedLabelFiles) {
    struct Case {
        const char* text;
        const char* labelled;
    } cases[] = {
        {".A = 3 .B = 5\n", "3.A 5.B"},
        {".A=3\n.B   =   5", "5.B"},
        {".C = 2;DELETE .ZF .ZL\n", ""},
        {"x = 4\n", ""},
        {".ZF = 4\n.A = 0\n.B = 13\n.C = 99999999999999999999\n.TOOLONGLABEL = 2\n", ""},
        {".a = 2\n.A = 4\n", "4.A"},  // one label, moved
        {".A = 2\r\n.B = 2\r\n", "2.B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ts.WriteFile("src/$LabelFiles/f.txt.vekl", c.text);
        Age(path, 100);
        Open();
        ts.Run("LABELS RESTORE");
        EXPECT_EQ(Labelled(), c.labelled);
        EXPECT_FALSE(task->modified);
        EXPECT_EQ(Data()[1], "line 2");
        EXPECT_EQ(TaskGetDataLineCount(task), 12);
        if (std::string(c.labelled).empty()) {
            EXPECT_EQ(ts.LastMessage(), "EDIT62:  No labels found for file:\n\n    " + path);
        }
    }
}

TEST_F(LabelFileTest, LabelFileOlderThanTheFileIsRestoredWithAWarningAndDeleted) {
    ts.WriteFile("src/$LabelFiles/f.txt.vekl", ".A = 3\n");
    Age(labels, 100);
    Open();
    ts.Run("LABELS RESTORE");
    EXPECT_EQ(Labelled(), "3.A");
    EXPECT_EQ(ts.Messages(), std::vector<std::string>{
                                 "LABELS10:  Restored labels may not be in correct sequence."});
    EXPECT_FALSE(fs::exists(labels));
}

TEST_F(LabelFileTest, StickyLabelsFollowSaveAndOpen) {
    VarSet(s(), "ZEDIT.STICKY.LABELS", "TRUE");
    Open();
    Label(3, ".A");
    Label(10, ".B");
    LineTextSet(task, DataLine(1), reinterpret_cast<const unsigned char*>("one"), 3);
    task->modified = true;
    ts.Run("SAVE");
    EXPECT_EQ(ts.LastMessage(), "FILE90:  File saved");
    EXPECT_EQ(ts.ReadFile(labels), ".A = 3\n.B = 10\n");

    // Opened again: the labels come back without a warning (the label file is the newer).
    Open();
    EXPECT_EQ(Labelled(), "3.A 10.B");
    EXPECT_TRUE(ts.Messages().empty()) << ts.LastMessage();

    // Every label gone with its line: SAVE deletes the label file, and none comes back.
    ts.Run("DELETE .A .A");
    ts.Run("DELETE .B .B");
    ASSERT_EQ(Labelled(), "");
    ts.Run("SAVE");
    EXPECT_FALSE(fs::exists(labels));
    Open();
    EXPECT_EQ(Labelled(), "");
}

TEST_F(LabelFileTest, ResetLabelDeletesTheLabelFile) {
    Open();
    Label(2, ".A");
    ts.Run("LABELS SAVE");
    ASSERT_TRUE(fs::exists(labels));
    ts.Run("RESET LABEL");
    EXPECT_FALSE(fs::exists(labels));
}

TEST_F(LabelFileTest, UnwritableLabelFileIsReportedAndTheLabelsStayUnsaved) {
    ts.WriteFile("src/$LabelFiles", "a file where the folder should be");
    Open();
    Label(2, ".A");
    ts.Run("LABELS SAVE");
    EXPECT_EQ(ts.LastMessage(), "LABELS20:  Unable to open label file:\n\n    " + labels);
    EXPECT_TRUE(task->labelsChanged);
}

}  // namespace
