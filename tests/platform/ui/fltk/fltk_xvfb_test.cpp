// The FLTK backend on a real X display (run under xvfb-run): keys typed with xdotool arrive with
// their identity, and what a window paints is on the screen, an OEM font's 0xB3 as a line.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ui/draw.h"
#include "platform/ui/fltk/fltk.h"
#include "platform/ui/window.h"

namespace {

std::string Shell(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[256];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
    return out;
}

std::vector<UiMsg>& Got() {
    static std::vector<UiMsg> got;
    return got;
}

// Runs the loop until pred holds or about five seconds have passed.
template <typename Pred>
bool PumpUntil(Pred pred) {
    for (int i = 0; i < 100 && !pred(); ++i) {
        UiMsg m;
        while (UiPeekMessage(&m)) UiDispatch(m);
        if (pred()) break;
        UiBackendGet()->pollInput();
        std::system("sleep 0.05");
    }
    return pred();
}

class FltkTest : public ::testing::Test {
   protected:
    void SetUp() override {
        ASSERT_TRUE(FltkAvailable()) << "needs a display: run under xvfb-run";
        ASSERT_EQ(FltkStart(), 0);
        UiReset();
        UiBackendRegister(FltkBackend());
        UiBackendSet(FltkBackend());
        Got().clear();
    }
    void TearDown() override {
        for (UiWindow w : UiWindowChildren(0)) UiWindowDestroy(w);
        UiBackendGet()->pollInput();
    }
    UiWindow Show(const char* title, UiWindowProc proc) {
        UiWindowSpec request;
        request.className = "VEKTest";
        request.text = title;
        request.rect = {100, 100, 320, 200};
        UiWindow w = UiWindowMake(request, proc, nullptr);
        UiWindowShow(w, true);
        std::string id;
        PumpUntil([&] {
            id = Shell(std::string("xdotool search --name '^") + title + "$' 2>/dev/null");
            return !id.empty();
        });
        windowId = id.substr(0, id.find('\n'));
        return w;
    }
    std::string windowId;
};

int Recorder(UiWindow, const UiMsg& m, void*) {
    if (m.code == UI_KEY || m.code == UI_KEYUP) Got().push_back(m);
    return 0;
}

}  // namespace

TEST_F(FltkTest, RightControlAndKeypadEnterArriveApartFromTheirTwins) {
    Show("Keys", Recorder);
    ASSERT_FALSE(windowId.empty());
    Shell("xdotool windowfocus --sync " + windowId + " key Control_R Control_L KP_Enter Return");
    ASSERT_TRUE(PumpUntil([] { return Got().size() >= 8; })) << Got().size();
    struct Want {
        int code, key;
        bool right, keypad;
    };
    const Want want[] = {
        {UI_KEY, UIK_CONTROL, true, false},  {UI_KEYUP, UIK_CONTROL, true, false},
        {UI_KEY, UIK_CONTROL, false, false}, {UI_KEYUP, UIK_CONTROL, false, false},
        {UI_KEY, UIK_ENTER, false, true},    {UI_KEYUP, UIK_ENTER, false, true},
        {UI_KEY, UIK_ENTER, false, false},   {UI_KEYUP, UIK_ENTER, false, false},
    };
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(Got()[i].code, want[i].code) << i;
        EXPECT_EQ(Got()[i].key.code, want[i].key) << i;
        EXPECT_EQ(Got()[i].key.right, want[i].right) << i;
        EXPECT_EQ(Got()[i].key.keypad, want[i].keypad) << i;
    }
}

TEST_F(FltkTest, APaintedRunIsOnTheScreenWithCodePage437sLine) {
    static UiFont font = 0;
    font = UiFontCreate({"Courier", 10, 400, UI_CHARSET_OEM});
    static int painted = 0;
    painted = 0;
    Show("Paint", [](UiWindow w, const UiMsg& m, void*) {
        if (m.code != UI_PAINT) return 0;
        UiFill(w, {0, 0, 320, 200}, 2);
        const UiFontMetrics& fm = UiFontGetMetrics(font);
        UiTextRun(w, 2 * fm.averageWidth, 2 * fm.height, "\xB3", font, 0, 3);
        ++painted;
        return 0;
    });
    ASSERT_TRUE(PumpUntil([] { return painted > 0; }));
    PumpUntil([] { return false; });  // let the server catch up
    std::string shot = ::testing::TempDir() + "/vek_paint.png";
    Shell("import -window root " + shot);
    const UiFontMetrics& fm = UiFontGetMetrics(font);
    int x = 100 + 2 * fm.averageWidth, y = 100 + 2 * fm.height;
    auto pixel = [&](int px, int py) {
        return Shell("convert " + shot + " -crop 1x1+" + std::to_string(px) + "+" +
                     std::to_string(py) + " -format '%[hex:p{0,0}]' info:");
    };
    EXPECT_EQ(pixel(x, y), "FFFFFF");      // the cell's background, colour 3
    EXPECT_EQ(pixel(x - 2, y), "C0C0C0");  // the fill beside it, colour 2
    // A vertical line through the whole cell: dark pixels at its top and bottom rows, somewhere
    // about the middle column.
    auto darkInRow = [&](int py) {
        for (int px = x; px < x + fm.averageWidth; ++px)
            if (pixel(px, py) == "000000") return true;
        return false;
    };
    EXPECT_TRUE(darkInRow(y + 1));
    EXPECT_TRUE(darkInRow(y + fm.height - 2));
}
