// The last-edit checkpoint through the program itself, headless: a browse task closed with its
// 40th line on the first row is recorded, and the next start without files opens it there; with
// ZEDIT.STICKY.TOPEDIT off a checkpoint is neither read nor deleted.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/os/env.h"
#include "tests/support/harness.h"
#include "tests/support/program_run.h"

namespace {

class CheckpointProgramTest : public ::testing::Test {
   protected:
    TestSession t;
    std::string rw = t.root() + "/prog-rw";
    std::string checkpoint = rw + "/System/" + OsUserName() + "/LastEditCheckpoint.txt";

    void SetUp() override {
        std::filesystem::create_directories(rw + "/System/" + OsUserName());
        std::filesystem::create_directories(rw + "/Temp/" + OsUserName());
        std::filesystem::create_directories(rw + "/System/AllUsers");
    }

    void Option(bool on) {
        std::string options =
            t.ReadFile(std::string(VEK_SOURCE_DIR) + "/data/common/Profiles/OptionsEditor.txt");
        std::string from = "StickyTopEdit FALSE";
        options.replace(options.find(from), from.size(),
                        on ? "StickyTopEdit TRUE" : "StickyTopEdit FALSE");
        t.WriteFile("prog-rw/System/AllUsers/OptionsEditor.txt", options);
    }

    // The program run to its end (the headless backend closes the window when nothing is left to
    // do); its last screen and messages.
    std::string Run(const std::vector<std::string>& args) {
        return HeadlessProgramRun("TolmarEdition", args, rw);
    }

    std::string File() {
        std::string text;
        for (int i = 1; i <= 100; ++i) text += "record " + std::to_string(i) + "\n";
        return t.WriteFile("data/file.txt", text);
    }
};

// The first line of the screen that shows a record.
std::string FirstRecordRow(const std::string& screen) {
    size_t at = screen.find("record ");
    if (at == std::string::npos) return "";
    size_t end = screen.find_first_of(" \n", at + 7);
    return screen.substr(at, end - at);
}

TEST_F(CheckpointProgramTest, ClosingRecordsTheTaskAndTheNextStartOpensIt) {
    Option(true);
    std::string path = File();
    std::string screen = Run({"-B", "-L40", path});
    ASSERT_EQ(FirstRecordRow(screen), "record 40") << screen;
    EXPECT_EQ(t.ReadFile(checkpoint), "Filename=" + path + "\nOrdinalLinenum=40\nMode=B\n");

    // A start without files: the same file, line 40 on the first row; closed again, it is
    // recorded again as it was opened, in browse, and the program, kept open for the
    // checkpoint's task, falls back to the primary option menu once before it ends.
    screen = Run({});
    EXPECT_EQ(t.ReadFile(checkpoint), "Filename=" + path + "\nOrdinalLinenum=40\nMode=B\n");
    EXPECT_NE(screen.find("  0  Settings"), std::string::npos) << screen;
    EXPECT_NE(screen.find("[title]  VEK/TolmarEdition"), std::string::npos) << screen;
}

TEST_F(CheckpointProgramTest, WithTheOptionOffTheCheckpointIsLeftAlone) {
    Option(false);
    std::string path = File();
    const std::string recorded = "Filename=" + path + "\nOrdinalLinenum=7\nMode=E\n";
    t.WriteFile(checkpoint.substr(t.root().size() + 1), recorded);
    std::string screen = Run({});
    EXPECT_EQ(FirstRecordRow(screen), "") << screen;
    EXPECT_EQ(t.ReadFile(checkpoint), recorded);
    Run({path});
    EXPECT_EQ(t.ReadFile(checkpoint), recorded);
}

}  // namespace
