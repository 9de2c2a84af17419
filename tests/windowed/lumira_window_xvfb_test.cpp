// The Lumira window as a user sees and uses it, on a real X display (run under xvfb-run): each band
// of the edit frame drawn where the layout puts it (toolbar, command bar, data window, PF legend,
// status line), the window painted whole after it grows, the title naming the file; a command
// typed after a click in the command field, the wheel, the scroll bar's arrow and Page Down, and
// the clipboard shared with other programs.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/ui/draw.h"
#include "platform/ui/fltk/fltk.h"
#include "tests/support/harness.h"
#include "tests/support/lumira_x.h"
#include "tests/support/xvfb.h"

namespace {

using namespace lumirax;

constexpr int kMenuBar = 25;  // the menu bar above the client area
constexpr int kToolbar = 28;

// Where the layout puts each band for a client area of width x height, the toolbar shown, the
// task bar and field bar not, both scroll bars shown and legendRows rows of the PF legend. The
// measures come from the same fonts the program makes (the display font "Courier,10" and the
// controls' 8-point font).
struct Layout {
    int cw = 8, ch = 16, sb = 14;
    int columns = 0, rows = 0;
    UiRect commandBar, label, field, retrieve, enter, close, data, legend, status;
    std::vector<UiRect> tools, legendButtons;
};

void Measure(Layout* l) {
    static bool started = false;
    if (!started) {
        ASSERT_EQ(FltkStart(), 0);
        UiBackendSet(FltkBackend());
        started = true;
    }
    // Copies: a font made later may move the metrics of the earlier ones.
    const UiFontMetrics edit = UiFontGetMetrics(UiFontCreate({"Courier", 10, 400, 1}));
    const UiFontMetrics control = UiFontGetMetrics(UiFontCreate({"MS Sans Serif", 8, 400, 1}));
    l->cw = edit.averageWidth;
    l->ch = edit.height + edit.externalLeading;
    l->sb = control.height + control.externalLeading;
}

Layout LayoutFor(int width, int height, int legendRows) {
    Layout l;
    Measure(&l);
    const int cw = l.cw, ch = l.ch, half = cw / 2;
    const int statusHeight = ch + 6, barHeight = ch + 14;
    const int legend = legendRows == 0 ? 0 : legendRows * 20 - 3 * (legendRows - 1);
    l.columns = (width - 4 - l.sb) / cw;
    l.rows = (height - 4 - kToolbar - barHeight - l.sb - legend - 2 - statusHeight) / ch;
    const int dataWidth = l.columns * cw + 1 + l.sb + 1;

    // The toolbar: four, four, two, two and two buttons, 24 pixels square, 8 more between groups.
    int x = 1 + 2;
    for (int group : {4, 4, 2, 2, 2}) {
        for (int i = 0; i < group; ++i, x += 26) l.tools.push_back({x, 2, 24, 24});
        x += 8;
    }

    // The command bar under the toolbar and what it holds.
    const int b = dataWidth + 1;
    l.commandBar = {1, kToolbar, b, barHeight};
    const int bx = 1, by = kToolbar, xw = half + 2 * cw + 1, h = ch + 8;
    l.label = {bx + 4, by + 5, 8 * cw, ch};
    l.close = {bx + b - xw - half, by + 2, xw, h};
    l.enter = {bx + b - xw - 7 * cw - half - 2, by + 2, 7 * cw, h};
    l.retrieve = {bx + b - xw - 11 * cw - half - 4, by + 2, 4 * cw, h};
    l.field = {bx + 8 * cw + 4, by + 2, b - 8 * cw - 4 - xw - 11 * cw - half - 6, h};

    // The data window below it, the legend and the status line along the bottom.
    const int top = kToolbar - 1 + barHeight;
    const int clientHeight = height - legend - 2 - statusHeight;
    l.data = {1, top, dataWidth + 1,
              std::min(height - kToolbar - 2 - barHeight - legend, clientHeight - top)};
    l.status = {1, height - statusHeight - 1, width - 2, statusHeight};
    if (legendRows > 0) {
        const int w = width - 2;
        l.legend = {1, height - legend - 3 - statusHeight, w, legend};
        const int bw = (w - 11) / 12, m = (w - 12 * bw - 11) / 2;
        for (int k = 0; k < 12; ++k)
            l.legendButtons.push_back({l.legend.x + m + 1 + k * (bw + 1), l.legend.y + 2, bw, 16});
    }
    return l;
}

// The client area of the window (below the menu bar) on the screen.
Shot ClientShot(const std::string& id) {
    Geometry g = WindowGeometry(id);
    return Shot(g.x, g.y + kMenuBar, g.w, g.h - kMenuBar);
}

UiRect Inset(const UiRect& r, int by) {
    return {r.x + by, r.y + by, r.w - 2 * by, r.h - 2 * by};
}

int DarkIn(const Shot& shot, const UiRect& r) {
    return shot.Dark(r.x, r.y, r.w, r.h);
}

// Lines "line 1" to "line n" of a file.
std::string NumberedLines(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) text += "line " + std::to_string(i) + "\n";
    return text;
}

// The program on a file in the Windows Enter style, with the profile lines given besides; the
// window's id ("" when none came).
std::string StartOn(TestSession& t, const std::string& name, const std::string& text,
                    std::string* file, pid_t* pid, const std::string& profile = "") {
    std::string rw =
        RootWithProfile(t, "ZENTERKEYFIRSTTIME=TRUE\nZENTER.STYLE=Windows\n" + profile);
    *file = t.WriteFile(name, text);
    return StartPlaced(rw, *file, pid);
}

// Line command D on the first row of the data window and Enter: the line shown there goes.
void DeleteFirstRow(const std::string& id, const Layout& l) {
    Click(id, l.data.x + 2 + l.cw / 2, l.data.y + 2 + l.ch / 2);
    Keys(id, "type d");
    Keys(id, "key Return");
}

// SAVE typed into the command field after a click in it.
void SaveByField(const std::string& id, const Layout& l) {
    Click(id, l.field.x + l.field.w / 2, l.field.y + l.field.h / 2);
    Keys(id, "type save");
    Keys(id, "key Return");
}

// The number of the first line "line N" missing from the saved text; 0 when none is missing.
int FirstMissing(const std::string& saved, int n) {
    for (int i = 1; i <= n; ++i)
        if (saved.find("line " + std::to_string(i) + "\n") == std::string::npos) return i;
    return 0;
}

}  // namespace

TEST(LumiraWindow, EachBandIsDrawnWhereTheLayoutPutsIt) {
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    TestSession t;
    std::string file;
    pid_t pid = 0;
    std::string id = StartOn(t, "notes.txt", NumberedLines(60), &file, &pid,
                             "ZPFSHOW.GLOBAL=TRUE\nZPFSHOW.F01TOF12=TRUE\n");
    ASSERT_FALSE(id.empty());
    const Layout l = LayoutFor(640, 480 - kMenuBar, 1);
    Shot shot = ClientShot(id);

    // Every toolbar button shows its picture inside its square.
    for (size_t i = 0; i < l.tools.size(); ++i) {
        const UiRect r = Inset(l.tools[i], 4);
        EXPECT_GT(shot.Count(r.x, r.y, r.w, r.h, Shot::Coloured) + shot.Dark(r.x, r.y, r.w, r.h),
                  10)
            << "toolbar button " << i;
    }
    // The command bar: its label, a white field, the three buttons with their texts.
    EXPECT_GT(DarkIn(shot, l.label), 20) << "the label \"Command\"";
    const UiRect field = Inset(l.field, 4);
    EXPECT_GT(shot.Exactly(field.x, field.y, field.w, field.h, 0xFFFFFF),
              field.w * field.h * 9 / 10)
        << "the command field";
    EXPECT_GT(DarkIn(shot, Inset(l.retrieve, 3)), 4) << "\"<-\"";
    EXPECT_GT(DarkIn(shot, Inset(l.enter, 3)), 10) << "\"Enter\"";
    EXPECT_GT(DarkIn(shot, Inset(l.close, 3)), 3) << "\"x\"";
    // The data window: the Top of Data row and the first lines in the text's white.
    const UiRect firstRows = {l.data.x + 2, l.data.y + 2, l.columns * l.cw, 3 * l.ch};
    EXPECT_GT(DarkIn(shot, firstRows), 60) << "the first rows";
    // The legend above the status line, each button holding its key's name; the status line.
    ASSERT_EQ(l.legendButtons.size(), 12u);
    for (size_t k = 0; k < l.legendButtons.size(); ++k)
        EXPECT_GT(DarkIn(shot, Inset(l.legendButtons[k], 2)), 4) << "legend button F" << k + 1;
    EXPECT_GT(DarkIn(shot, Inset(l.status, 2)), 30) << "the status line";
    EXPECT_EQ(CloseAnswering(id, pid), 0);
}

TEST(LumiraWindow, AGrownWindowIsPaintedWholeAtOnceAndTheTitleNamesTheFile) {
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    TestSession t;
    std::string file;
    pid_t pid = 0;
    std::string id = StartOn(t, "notes.txt", NumberedLines(300), &file, &pid);
    ASSERT_FALSE(id.empty());
    EXPECT_NE(WindowName(id).find("notes.txt"), std::string::npos) << WindowName(id);

    // As the window manager maximises it: the whole screen, no key pressed after. The screen is
    // watched until every band shows at its new place.
    const Layout l = LayoutFor(1280, 1000 - kMenuBar, 0);
    const UiRect lastRows = {l.data.x + 2, l.data.y + 2 + (l.rows - 3) * l.ch, 20 * l.cw, 3 * l.ch};
    const UiRect field = Inset(l.field, 4);
    const UiRect status = Inset(l.status, 2);
    // Only the three regions are read, so that each look takes a few milliseconds.
    Geometry g;
    auto painted = [&] {
        auto region = [&](const UiRect& r) {
            return Shot(g.x + r.x, g.y + kMenuBar + r.y, r.w, r.h);
        };
        const Shot rows = region(lastRows), line = region(status), typed = region(field);
        return rows.Dark(0, 0, lastRows.w, lastRows.h) > 60 &&
               line.Dark(0, 0, status.w, status.h) > 30 &&
               typed.Exactly(0, 0, field.w, field.h, 0xFFFFFF) > field.w * field.h * 9 / 10;
    };
    Shell("xdotool windowmove --sync " + id + " 0 0 windowsize --sync " + id + " 1280 1000");
    g = WindowGeometry(id);
    const auto sized = std::chrono::steady_clock::now();
    double ms = 0;
    bool whole = false;
    while (!whole && ms < 1000) {
        whole = painted();
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sized)
                 .count();
    }
    // The last rows of the data window hold lines, the status line is at the new bottom and the
    // command field reaches the new width, within 200 ms of the new size.
    EXPECT_TRUE(whole);
    EXPECT_LT(ms, 200);
    EXPECT_EQ(CloseAnswering(id, pid), 0);
}

TEST(LumiraWindow, ACommandTypedAfterAClickInTheFieldRunsOnce) {
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    TestSession t;
    std::string file;
    pid_t pid = 0;
    std::string id = StartOn(t, "notes.txt", "a\nkeep\n", &file, &pid);
    ASSERT_FALSE(id.empty());
    const Layout l = LayoutFor(640, 480 - kMenuBar, 0);
    // Text typed into the data window first stays out of the command.
    Click(id, l.data.x + 2 + (l.columns - 2) * l.cw, l.data.y + 2 + 2 * l.ch + l.ch / 2);
    Click(id, l.field.x + l.field.w / 2, l.field.y + l.field.h / 2);
    Keys(id, "type 'change a ab all'");
    Keys(id, "key Return");
    AnswerBoxes();
    SaveByField(id, l);
    EXPECT_EQ(CloseAnswering(id, pid), 0);
    EXPECT_EQ(t.ReadFile(file), "ab\nkeep\n");
}

TEST(LumiraWindow, OneWheelNotchOrScrollBarArrowMovesOneLine) {
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    TestSession t;
    for (const char* how : {"wheel", "arrow"}) {
        SCOPED_TRACE(how);
        std::string file;
        pid_t pid = 0;
        std::string id = StartOn(t, std::string(how) + ".txt", NumberedLines(300), &file, &pid);
        ASSERT_FALSE(id.empty());
        const Layout l = LayoutFor(640, 480 - kMenuBar, 0);
        // From the Top of Data row, one line down: line 1 on the first row.
        if (std::string(how) == "wheel") {
            Click(id, l.data.x + l.data.w / 2, l.data.y + l.data.h / 2, 5);
        } else {
            const int barX = l.data.x + l.columns * l.cw + 1 + l.sb / 2;
            const int downArrowY = l.data.y + 1 + l.rows * l.ch - l.sb / 2;
            Click(id, barX, downArrowY);
        }
        DeleteFirstRow(id, l);
        SaveByField(id, l);
        EXPECT_EQ(CloseAnswering(id, pid), 0);
        EXPECT_EQ(FirstMissing(t.ReadFile(file), 300), 1);
    }
}

TEST(LumiraWindow, PageDownTwiceMovesTwoPages) {
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    TestSession t;
    int once = 0;
    for (int pages : {1, 2}) {
        SCOPED_TRACE(pages);
        std::string file;
        pid_t pid = 0;
        std::string id =
            StartOn(t, "p" + std::to_string(pages) + ".txt", NumberedLines(300), &file, &pid);
        ASSERT_FALSE(id.empty());
        const Layout l = LayoutFor(640, 480 - kMenuBar, 0);
        Click(id, l.data.x + l.data.w / 2, l.data.y + 2 + 3 * l.ch + l.ch / 2);
        const Geometry g = WindowGeometry(id);
        const UiRect rows = {l.data.x + 2, l.data.y + 2, 20 * l.cw, 3 * l.ch};
        auto firstRows = [&] {
            const Shot shot(g.x + rows.x, g.y + kMenuBar + rows.y, rows.w, rows.h);
            std::vector<uint32_t> px;
            for (int y = 0; y < rows.h; ++y)
                for (int x = 0; x < rows.w; ++x) px.push_back(shot.At(x, y));
            return px;
        };
        // Each key shows its page at once, before any other input comes.
        for (int i = 0; i < pages; ++i) {
            const std::vector<uint32_t> before = firstRows();
            Keys(id, "key Next");
            usleep(300000);
            EXPECT_NE(firstRows(), before) << "Page Down " << i + 1;
        }
        DeleteFirstRow(id, l);
        SaveByField(id, l);
        EXPECT_EQ(CloseAnswering(id, pid), 0);
        const int first = FirstMissing(t.ReadFile(file), 300);
        if (pages == 1) {
            once = first;
            // A page is the window's rows: the Top of Data row and the lines below it.
            EXPECT_EQ(once, l.rows);
        } else {
            EXPECT_EQ(first, 2 * once);
        }
    }
}

TEST(LumiraWindow, CopyAndPasteShareTheTextWithOtherPrograms) {
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    if (Shell("command -v xclip").empty()) GTEST_SKIP() << "xclip is not installed";
    TestSession t;
    std::string file;
    pid_t pid = 0;
    std::string id = StartOn(t, "tabs.txt", "a\tb\ncd\nend\n", &file, &pid);
    ASSERT_FALSE(id.empty());
    const Layout l = LayoutFor(640, 480 - kMenuBar, 0);
    // "a", the tab, "b", the line end and "c" selected with the mouse (a drag ends before the
    // column under the pointer), copied with Ctrl+C.
    const int textX = l.data.x + 2 + 7 * l.cw;  // the line-command area is 7 columns
    const int row2 = l.data.y + 2 + l.ch + l.ch / 2, row3 = row2 + l.ch;
    auto move = [&](int x, int y, const char* then) {
        Shell("xdotool mousemove --window " + id + " " + std::to_string(x) + " " +
              std::to_string(y + kMenuBar) + " " + then);
        usleep(200000);
    };
    move(textX + 1, row2, "mousedown 1");
    move(textX + l.cw, (row2 + row3) / 2, "");
    move(textX + l.cw + l.cw / 2, row3, "mouseup 1");
    usleep(300000);
    Keys(id, "key ctrl+c");
    // The tab and the line ends as themselves (a copy that spans lines ends its last one).
    EXPECT_EQ(Shell("xclip -o -selection clipboard"), "a\tb\nc\n");

    // Three lines another program copied: Ctrl+V on the last line adds them as lines.
    Shell("printf 'x1\\nx2\\nx3\\n' | xclip -selection clipboard -i >/dev/null 2>&1");
    usleep(200000);
    Click(id, textX + l.cw / 2, l.data.y + 2 + 3 * l.ch + l.ch / 2);
    Keys(id, "key ctrl+v");
    AnswerBoxes();
    Keys(id, "key ctrl+s");
    AnswerBoxes();
    EXPECT_EQ(CloseAnswering(id, pid), 0);
    const std::string saved = t.ReadFile(file);
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 6) << saved;
    EXPECT_NE(saved.find("x1\nx2\nx3\n"), std::string::npos) << saved;
}
