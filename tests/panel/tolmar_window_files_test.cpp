// The Tolmar edition's FILEHEAD, FILEPARTITION, WINDOW and WINDOWSAVE: typed on the command line
// of the panel, and FILEPARTITION and FILEHEAD run by the headless program as a user would start
// it with commands.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "core/session/session.h"
#include "core/session/winpos.h"
#include "platform/os/files.h"
#include "platform/os/process.h"
#include "tests/support/tolmar_fixture.h"

namespace {

using PanelWindowFiles = TolmarScreen;

// Records carry no line ends, so with a width of 80 record i starts at byte (i - 1) * 80. Each
// begins with its own number and is filled with dots, which makes a cut at the wrong record
// visible: record 1001 must open the second part of a split at 1000.
std::string Records(int n, int width) {
    std::string out;
    for (int i = 1; i <= n; ++i) {
        std::string r = std::to_string(i);
        r.resize(static_cast<size_t>(width), '.');
        out += r;
    }
    return out;
}

}  // namespace

// The bare name a.txt is looked up in the folder of the open task, src, and the result lands there
// too. Three lines are fewer than the 1000 asked for, so the head equals the whole file.
TEST_F(PanelWindowFiles, FileHeadOfTheTasksFolderIsWritten) {
    std::string path = Open({"one", "two", "three"}, "src/a.txt");
    ts.SetAnswers("YES");
    Command("FILEHEAD a.txt LF 1000");
    EXPECT_EQ(ts.ReadFile(ts.root() + "/src/a.Head.txt"), "one\ntwo\nthree\n");
    EXPECT_EQ(ts.ReadFile(path), "one\ntwo\nthree\n");
}

TEST_F(PanelWindowFiles, FilePartitionRefusesABadCount) {
    Open({"x"}, "src/b.txt");
    ts.ClearMessages();
    // 999 is one below the lowest count allowed, so this tests the edge of the range.
    Command("FILEPARTITION b.txt LF 999");
    EXPECT_EQ(ts.LastMessage(), "PCMDGENxx:  Parm3, record count, must be between 1000 and 500000");
}

TEST_F(PanelWindowFiles, WindowSaveKeepsThePanelsSizeAndWindowFindsIt) {
    Command("WINDOWSAVE term1");
    std::string saved = ts.ReadFile(SavedWindowPath(s, "term1"));
    EXPECT_EQ(saved, "X_POS=0\nY_POS=0\nX_EXTENT=80\nY_EXTENT=24\nMAXIMIZED=FALSE");
    ts.ClearMessages();
    // Saved as term1 and asked for as TERM1: the lack of a message below shows that case does not
    // matter in the lookup.
    Command("WINDOW NAME TERM1");
    Command("WINDOW HSIZE HALF");
    EXPECT_TRUE(ts.Messages().empty()) << ts.LastMessage();
    Command("WINDOWSAVE term 1");
    EXPECT_EQ(ts.LastMessage(),
              "WINDOWSAVE:  name may not have blanks and must be all alphanumeric (A-Z, a-z, 0-9)");
    Command("WINDOW NAME NOSUCH");
    EXPECT_EQ(ts.LastMessage(), "POSANDSIZEREAD:  No VEK window saved under name:  NOSUCH");
}

// The program itself, headless, answering YES: FILEPARTITION and FILEHEAD given with -S.
TEST(TolmarProgram, FilePartitionAndFileHeadFromTheCommandLine) {
    TestSession ts;
    const std::string dir = ts.root() + "/data";
    // 2500 records of 80 bytes are 200000 bytes; split at 1000 records they give parts of 80000,
    // 80000 and 40000 bytes.
    const std::string data = Records(2500, 80);
    ts.WriteFile("data/b.dat", data);
    ts.WriteFile("data/shown.txt", "shown\n");
    ts.WriteFile("data/a.txt", "1\r\n2\r\n3\r\n4\r\n5\r\n");
    const char* ui = getenv("VEK_UI");
    // The value is copied because the pointer from getenv may not survive the setenv that follows.
    const std::string oldUi = ui ? ui : "";
    setenv("VEK_UI", "headless", 1);
    // One YES for each of the two commands.
    setenv("VEK_ANSWERS", "YES,YES", 1);
    setenv("VEKRQ70RW", (ts.root() + "/rw").c_str(), 1);
    int pid = OsProcessStart({std::string(VEK_BIN_DIR) + "/TolmarEdition",
                              "-SFILEPARTITION b.dat F80 1000;FILEHEAD 'a.txt' CR+LF 1000",
                              dir + "/shown.txt"});
    // A failed start leaves -1 here, so the check of rc fails without waiting on a bad pid.
    int rc = pid > 0 ? OsProcessWait(pid) : -1;
    unsetenv("VEK_ANSWERS");
    unsetenv("VEKRQ70RW");
    if (ui)
        setenv("VEK_UI", oldUi.c_str(), 1);
    else
        unsetenv("VEK_UI");
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(ts.ReadFile(dir + "/b.01.dat"), data.substr(0, 80000));
    EXPECT_EQ(ts.ReadFile(dir + "/b.02.dat"), data.substr(80000, 80000));
    EXPECT_EQ(ts.ReadFile(dir + "/b.03.dat"), data.substr(160000));
    EXPECT_FALSE(OsExists(dir + "/b.04.dat"));
    EXPECT_EQ(ts.ReadFile(dir + "/a.Head.txt"), "1\r\n2\r\n3\r\n4\r\n5\r\n");
}
