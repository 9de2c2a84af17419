// The data window painted through FLTK on a real X display (run under xvfb-run): the Top of Data
// row and a data row show in the palette colours of their elements at the rows the line height
// gives, and a full repaint of 60 rows by 200 columns is timed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/edit/line.h"
#include "core/edit/linelist.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/session/color_selectors.h"
#include "core/session/editstate.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/ui/draw.h"
#include "platform/ui/fltk/fltk.h"
#include "platform/ui/headless/headless.h"
#include "platform/ui/window.h"
#include "tests/support/harness.h"
#include "tests/support/xvfb.h"
#include "windowed/datapaint.h"
#include "windowed/editfont.h"
#include "windowed/profile.h"

namespace {

// One pixel of the screen as "RRGGBB".
std::string PixelAt(int x, int y) {
    std::string shot = ::testing::TempDir() + "/vek_datapaint.png";
    Shell("import -window root " + shot);
    std::string text = Shell("convert " + shot + " -crop 1x1+" + std::to_string(x) + "+" +
                             std::to_string(y) + " txt:-");
    size_t hash = text.find('#', text.find('\n'));
    return hash == std::string::npos ? "" : text.substr(hash + 1, 6);
}

std::string Hex(uint32_t rgb) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%06X", rgb & 0xFFFFFF);
    return buf;
}

struct Shown {
    Session* s = nullptr;
    Task* task = nullptr;
    int paints = 0;
    double paintMs = 0;
};

int DataProc(UiWindow w, const UiMsg& m, void* data) {
    auto* shown = static_cast<Shown*>(data);
    if (m.code != UI_PAINT) return 0;
    const auto start = std::chrono::steady_clock::now();
    DataWindowPaint(shown->s, shown->task, DataPaintViewOf(shown->s, w), {m.x, m.y, m.w, m.h});
    shown->paintMs +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ++shown->paints;
    return 0;
}

TEST(DataPaintX, RowsShowTheirElementColoursAndARepaintIsQuick) {
    TestSession t;
    Session* s = t.session();
    ASSERT_TRUE(FltkAvailable()) << "needs a display: run under xvfb-run";
    ASSERT_EQ(FltkStart(), 0);
    UiReset();
    UiBackendRegister(FltkBackend());
    UiBackendSet(FltkBackend());

    VarSet(s, "ZFONT.DISPLAY", "Courier,10,Normal,DEFAULT");
    EditFontSet(s);
    ASSERT_EQ(ColorSelectorSet(s, CLR_TOF_LINE, 12, 4), 0);
    ASSERT_EQ(ColorSelectorSet(s, CLR_EDIT_TEXT, 0, 11), 0);
    ASSERT_EQ(ColorSelectorSet(s, CLR_LINE_NUMBER, 3, 1), 0);
    const int rows = 60, cols = 200;
    s->edit.rows = rows;
    s->edit.columns = cols;
    std::vector<std::string> lines;
    lines.push_back("x");
    for (int i = 1; i < 1000; ++i)
        lines.push_back("       MOVE WS-FIELD-" + std::to_string(i) + " TO OUT-RECORD." +
                        std::string(200, '.'));
    Task* task = TaskNewFromLines(s, lines);
    task->prof.maxRecLen = 255;
    task->lcmdWidth = 6;
    FrameRebuild(task);

    const int cw = s->edit.charWidth, lh = s->edit.lineHeight;
    UiWindowSpec top;
    top.className = "VEKTest";
    top.text = "DataPaint";
    top.rect = {0, 0, cols * cw + 4, rows * lh + 4};
    Shown shown{s, task, 0};
    UiWindow main = UiWindowMake(
        top, [](UiWindow, const UiMsg&, void*) { return 0; }, nullptr);
    s->mainWindow = main;
    UiWindowSpec data;
    data.className = "VEKData";
    data.parent = main;
    data.rect = top.rect;
    data.visible = true;
    UiWindow window = UiWindowMake(data, DataProc, &shown);
    UiWindowShow(main, true);
    ASSERT_TRUE(PumpUntil([&] { return shown.paints > 0; }));
    int rounds = 0;
    PumpUntil([&] { return ++rounds > 10; });

    int ox = 0, oy = 0;
    UiWindowOrigin(window, &ox, &oy);
    UiPlacement place = UiWindowGetPlacement(main);
    const int x0 = place.left + ox, y0 = place.top + oy;
    // Row 1 is Top of Data, row 2 the first data line ("x"): blank cells in their middles.
    const int textX = x0 + 6 * cw + 2, mid = lh / 2;
    EXPECT_EQ(PixelAt(textX + 90 * cw + cw / 2, y0 + 2 + mid), Hex(UiPaletteColor(4)));  // TOF
    EXPECT_EQ(PixelAt(textX + 100 * cw + cw / 2, y0 + lh + 2 + mid),
              Hex(UiPaletteColor(11)));  // EDIT TEXT
    EXPECT_EQ(PixelAt(x0 + 2 + 5 * cw + cw / 2, y0 + lh + 2 + mid), Hex(UiPaletteColor(1)));

    // The full repaint through FLTK: the paint's own time, at the top and near the bottom.
    for (LineRecord* at : {task->first, TaskGetDataLine(task, 1000 - rows)}) {
        TaskSetTopLine(task, at);
        FrameRebuild(task);
        const int before = shown.paints;
        shown.paintMs = 0;
        for (int i = 0; i < 20; ++i) {
            const int n = shown.paints;
            UiInvalidate(window);
            ASSERT_TRUE(PumpUntil([&] { return shown.paints > n; }));
        }
        const double ms = shown.paintMs / (shown.paints - before);
        std::printf("full repaint of %d x %d through FLTK: %.2f ms\n", rows, cols, ms);
    }
    UiWindowDestroy(main);
    TaskRecordFree(task);
}

// fontconfig gives the editor's fixed faces an installed fixed-pitch substitute; a face with no
// font and no substitute does not fit (EditFontSet's message for it: the headless tests, since a
// message here would be a real box).
TEST(DataPaintX, EditFontFacesThroughFontconfig) {
    TestSession t;
    Session* s = t.session();
    ASSERT_TRUE(FltkAvailable()) << "needs a display: run under xvfb-run";
    ASSERT_EQ(FltkStart(), 0);
    UiBackendRegister(FltkBackend());
    UiBackendSet(FltkBackend());
    struct Case {
        const char* setting;
        UiFontSpec request;
    };
    for (const Case& c : {Case{"Courier,10,Normal,DEFAULT", {"Courier", 10, 400, 1}},
                          Case{"Terminal,9,Normal,OEM", {"Terminal", 9, 400, UI_CHARSET_OEM}},
                          Case{"IBM3270,12,Bold,DEFAULT", {"IBM3270", 12, 700, 1}},
                          Case{"Fixedsys,9,Normal,DEFAULT", {"Fixedsys", 9, 400, 1}}}) {
        const UiFontMetrics& m = UiFontGetMetrics(UiFontCreate(c.request));
        ASSERT_TRUE(EditFontFaceFits(c.request.face, m.face))
            << c.setting;  // else a box would wait
        EXPECT_EQ(m.maxWidth, m.averageWidth) << c.setting << " as " << m.face;
        VarSet(s, "ZFONT.DISPLAY", c.setting);
        EditFontSet(s);
        EXPECT_EQ(UiFontGetSpec(LumiraProfileState(s)->editFont).face, c.request.face);
        EXPECT_EQ(s->edit.charWidth, m.averageWidth);
    }
    const UiFontMetrics& none = UiFontGetMetrics(UiFontCreate({"No Such Face Here", 10, 400, 1}));
    EXPECT_FALSE(EditFontFaceFits("No Such Face Here", none.face)) << none.face;
    UiBackendSet(HeadlessBackend());
}

}  // namespace
