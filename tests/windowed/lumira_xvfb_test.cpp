// The Lumira edition's program on a real X display (run under xvfb-run): its window, the profile
// and the placement written when it closes, the placement used when it starts again.
#include <gtest/gtest.h>

// After gtest: Xlib's None macro would break its headers.
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/os/files.h"
#include "tests/support/harness.h"
#include "tests/support/lumira_x.h"
#include "tests/support/xvfb.h"

namespace {

using namespace lumirax;

// The screen's pixels in a rectangle, "RRGGBB" by row, then column.
std::vector<std::vector<std::string>> WindowShot(int left, int top, int width, int height) {
    std::string shot = ::testing::TempDir() + "/vek_lumira.png";
    Shell("import -window root " + shot);
    std::string text =
        Shell("convert " + shot + " -crop " + std::to_string(width) + "x" + std::to_string(height) +
              "+" + std::to_string(left) + "+" + std::to_string(top) + " txt:-");
    std::vector<std::vector<std::string>> rows(
        static_cast<size_t>(height), std::vector<std::string>(static_cast<size_t>(width)));
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        std::string line = text.substr(at, end == std::string::npos ? end : end - at);
        at = end == std::string::npos ? text.size() : end + 1;
        int px = 0, py = 0;
        size_t hash = line.find('#');
        if (line.empty() || line[0] == '#' || hash == std::string::npos ||
            std::sscanf(line.c_str(), "%d,%d:", &px, &py) != 2 || px >= width || py >= height)
            continue;
        rows[static_cast<size_t>(py)][static_cast<size_t>(px)] = line.substr(hash + 1, 6);
    }
    return rows;
}

// Dark pixels (text) in rows [from, to) of a screenshot.
int DarkIn(const std::vector<std::vector<std::string>>& shot, int from, int to) {
    int dark = 0;
    for (int y = std::max(from, 0); y < to && y < static_cast<int>(shot.size()); ++y)
        for (const std::string& rgb : shot[static_cast<size_t>(y)])
            dark += rgb.size() == 6 && std::stoul(rgb, nullptr, 16) < 0x606060 && rgb[2] < '6' &&
                    rgb[4] < '6';
    return dark;
}

// Answers the boxes and closes the dialogs a start shows (the first start's Enter-key settings)
// until none comes for a second and a half; how many there were.
int SettleStart() {
    int shown = 0;
    for (;;) {
        int boxes = AnswerBoxes();
        std::string dialog = WaitWindow("VEK Dialog", 15);
        if (boxes == 0 && dialog.empty()) return shown;
        shown += boxes;
        if (!dialog.empty()) {
            CloseWindow(dialog);
            ++shown;
            for (int i = 0; i < 50 && !Shell("xdotool search --name '^VEK Dialog$'").empty(); ++i)
                usleep(100000);
        }
    }
}

// Pixels of a screenshot row with exactly that colour.
int ColouredIn(const std::vector<std::vector<std::string>>& shot, int y, const std::string& rgb) {
    if (y < 0 || y >= static_cast<int>(shot.size())) return 0;
    return static_cast<int>(
        std::count(shot[static_cast<size_t>(y)].begin(), shot[static_cast<size_t>(y)].end(), rgb));
}

// The program in the Windows Enter style started on greek.txt holding text and placed as
// StartPlaced places it; the window's id ("" when none came), the file's path in *file.
std::string StartWindowsStyle(TestSession& t, const std::string& text, std::string* file,
                              pid_t* pid) {
    std::string rw = RootWithProfile(t, "ZENTERKEYFIRSTTIME=TRUE\nZENTER.STYLE=Windows\n");
    *file = t.WriteFile("greek.txt", text);
    return StartPlaced(rw, *file, pid);
}

}  // namespace

TEST(LumiraProgram, ShowsItsWindowAndKeepsItsPlaceAcrossRuns) {
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    TestSession t;
    std::string rw = t.root() + "/lumira";
    std::string user = Shell("id -un");
    user = user.substr(0, user.find('\n'));

    pid_t pid = Start(rw);
    // A fresh root the environment names: its folders are made without a word; the first start
    // tells what comes and asks for the Enter key's settings.
    EXPECT_EQ(SettleStart(), 2);
    std::string id = MainWindow(pid);
    ASSERT_FALSE(id.empty());
    Shell("xdotool windowmove --sync " + id + " 150 120 windowsize --sync " + id + " 500 400");
    usleep(300000);
    CloseWindow(id);
    ASSERT_EQ(WaitExit(pid), 0);

    std::string system = rw + "/System/" + user;
    std::string profile = t.ReadFile(system + "/VEKRQ.prf");
    EXPECT_NE(profile.find("ZOPEN.PATH.SIZE=10\n"), std::string::npos);
    std::string pos = t.ReadFile(system + "/VEKcurrent.pos");
    EXPECT_NE(pos.find("X_POS=150"), std::string::npos) << pos;
    // The placement is the client area's: below the 25 pixels of the menu bar.
    EXPECT_NE(pos.find("Y_POS=145"), std::string::npos) << pos;
    EXPECT_NE(pos.find("X_EXTENT=500"), std::string::npos) << pos;
    EXPECT_NE(pos.find("Y_EXTENT=375"), std::string::npos) << pos;

    pid = Start(rw);
    id = MainWindow(pid);
    ASSERT_FALSE(id.empty());
    usleep(300000);
    std::string geometry = Shell("xdotool getwindowgeometry " + id);
    EXPECT_NE(geometry.find("Position: 150,120"), std::string::npos) << geometry;
    EXPECT_NE(geometry.find("Geometry: 500x400"), std::string::npos) << geometry;
    CloseWindow(id);
    EXPECT_EQ(WaitExit(pid), 0);
}

TEST(LumiraProgram, ShowsItsMenuLegendAndClockAndRunsAMenuPick) {
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    TestSession t;
    std::string rw =
        RootWithProfile(t, "ZENTERKEYFIRSTTIME=TRUE\nZPFSHOW.GLOBAL=TRUE\nZPFSHOW.F01TOF12=TRUE\n");
    std::string notes = t.WriteFile("notes.txt", "hello\n");

    pid_t pid = Start(rw, notes);
    std::string id = MainWindow(pid);
    ASSERT_FALSE(id.empty());
    AnswerBoxes();
    usleep(500000);
    std::string geometry = Shell("xdotool getwindowgeometry " + id);
    int x = 0, y = 0, w = 0, h = 0;
    size_t at = geometry.find("Position: ");
    ASSERT_NE(at, std::string::npos) << geometry;
    std::sscanf(geometry.c_str() + at, "Position: %d,%d", &x, &y);
    at = geometry.find("Geometry: ");
    ASSERT_NE(at, std::string::npos) << geometry;
    std::sscanf(geometry.c_str() + at, "Geometry: %dx%d", &w, &h);
    auto shot = WindowShot(x, y, w, h);
    EXPECT_GT(DarkIn(shot, 0, 25), 20);                // the menu bar's titles
    EXPECT_GT(DarkIn(shot, h - 24, h), 20);            // the clock in the status line
    EXPECT_GT(DarkIn(shot, h - 24 - 20, h - 24), 20);  // F1 .. F12 on the legend's buttons

    // Alt+F opens the File menu (no Alt mapping takes it); its "Standard File List..." runs
    // LISTFILE, which opens the file-list dialog.
    Shell("xdotool windowfocus --sync " + id + " key alt+f");
    usleep(300000);
    Shell("xdotool mousemove --window " + id + " 60 60 click 1");
    std::string dialog = WaitWindow("VEK Dialog", 50);
    EXPECT_FALSE(dialog.empty());
    if (!dialog.empty()) CloseWindow(dialog);
    AnswerBoxes();
    CloseWindow(id);
    EXPECT_EQ(WaitExit(pid), 0);
}

TEST(LumiraProgram, AFileOnTheCommandLineShowsInTheEditFrame) {
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    TestSession t;
    std::string rw = RootWithProfile(t, "ZENTERKEYFIRSTTIME=TRUE\n");
    std::string notes = t.WriteFile("notes.txt", "hello\n");

    pid_t pid = 0;
    std::string id = StartPlaced(rw, notes, &pid);
    ASSERT_FALSE(id.empty());
    auto shot = WindowShot(100, 100, 640, 480);
    // Below the 25 pixels of the menu bar: the toolbar's pictures and the command bar's label.
    EXPECT_GT(DarkIn(shot, 25 + 2, 25 + 28 + 30), 40);
    // The data window's rows below the file's one line are in the EDIT TEXT background, white,
    // where the main window alone shows its grey.
    EXPECT_GT(ColouredIn(shot, 240, "FFFFFF"), 400);
    CloseWindow(id);
    AnswerBoxes();
    EXPECT_EQ(WaitExit(pid), 0);
}

TEST(LumiraProgram, AWholeEditingSessionByKeysEndsInTheSavedFile) {
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    TestSession t;
    std::string file;
    pid_t pid = 0;
    std::string id = StartWindowsStyle(t, "alpha\nbeta\ngamma\ndelta\n", &file, &pid);
    ASSERT_FALSE(id.empty());
    auto keys = [&](const std::string& what) { Keys(id, what); };
    // From the command field to the Top of Data row, down to line 3's prefix: D and Enter
    // delete it.
    keys("key Tab Down Down Down");
    keys("type D");
    keys("key Return");
    // Home goes to the command field.
    keys("key Home");
    keys("type 'change a b all'");
    keys("key Return");
    // The "Changed ..." message comes in a box.
    EXPECT_GE(AnswerBoxes(), 1);
    keys("key Home");
    keys("type save");
    keys("key Return");
    EXPECT_EQ(CloseAnswering(id, pid), 0);
    EXPECT_EQ(t.ReadFile(file), "blphb\nbetb\ndeltb\n");
}

// With no selection in the task, the command field's Ctrl+X, Ctrl+C and Ctrl+V are the field's own
// cut, copy and paste through the X11 clipboard.
TEST(LumiraProgram, TheCommandFieldCutsCopiesAndPastesThroughTheClipboard) {
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    TestSession t;
    std::string file;
    pid_t pid = 0;
    std::string id = StartWindowsStyle(t, "alpha\nbeta\n", &file, &pid);
    ASSERT_FALSE(id.empty());
    auto keys = [&](const std::string& what) { Keys(id, what); };
    // Keys typed at once go to the command field. Cut "beta" out of it, paste it into
    // "change alpha ... all": line 1 becomes "beta".
    keys("type beta");
    keys("key shift+Home ctrl+x");
    keys("type 'change alpha '");
    keys("key ctrl+v");
    keys("type ' all'");
    keys("key Return");
    AnswerBoxes();
    // Copy "gamma", drop it from the field, paste it into "change beta ... all".
    keys("key Home");
    keys("type gamma");
    keys("key shift+Home ctrl+c BackSpace");
    keys("type 'change beta '");
    keys("key ctrl+v");
    keys("type ' all'");
    keys("key Return");
    AnswerBoxes();
    keys("key Home");
    keys("type save");
    keys("key Return");
    EXPECT_EQ(CloseAnswering(id, pid), 0);
    EXPECT_EQ(t.ReadFile(file), "gamma\ngamma\n");
}
