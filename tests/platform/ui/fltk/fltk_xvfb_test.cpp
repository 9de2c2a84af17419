// The FLTK backend on a real X display (run under xvfb-run): keys typed with xdotool arrive with
// their identity, and what a window paints is on the screen, an OEM font's 0xB3 as a line.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/clipboard.h"
#include "platform/ui/controls.h"
#include "platform/ui/draw.h"
#include "platform/ui/fltk/fltk.h"
#include "platform/ui/window.h"
#include "tests/support/xvfb.h"

// After gtest: Xlib's None macro would break its headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// The key messages seen so far, shared by Recorder, which adds to them, and the tests, which read
// them. The list outlives a single test, so SetUp clears it.
std::vector<UiMsg>& Got() {
    static std::vector<UiMsg> got;
    return got;
}

// Gives each test a started FLTK backend and an empty message list. Tests open a window with Show
// and then drive or inspect it from outside, through X or command line tools, so every check has
// to wait for the display to catch up.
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
    // Destroys the windows left at the top level, then polls once so that the backend can deal
    // with what that set off before the next test starts.
    void TearDown() override {
        for (UiWindow w : UiWindowChildren(0)) UiWindowDestroy(w);
        UiBackendGet()->pollInput();
    }
    // Opens a window with its corner at (100, 100) and waits until the X server lists it under its
    // title. The tests add that 100 to turn window positions into screen positions. If the window
    // never turns up, windowId stays empty.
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
        // xdotool prints one id to a line and the first is taken. With no newline find gives npos,
        // and substr then keeps the whole string.
        windowId = id.substr(0, id.find('\n'));
        return w;
    }
    std::string windowId;
};

// The screen's pixels in a rectangle, "RRGGBB" by (x, y).
using Pixels = std::map<std::pair<int, int>, std::string>;
// Takes a picture of the whole screen, cuts out the rectangle and has convert list its pixels as
// text. The listing counts from the rectangle's corner, so left and top are added back: with both
// at 102, the line "3,5:" is stored under (105, 107).
Pixels Screenshot(int left, int top, int width, int height) {
    std::string shot = ::testing::TempDir() + "/vek_shot.png";
    Shell("import -window root " + shot);
    std::string text =
        Shell("convert " + shot + " -crop " + std::to_string(width) + "x" + std::to_string(height) +
              "+" + std::to_string(left) + "+" + std::to_string(top) + " txt:-");
    Pixels shown;  // from lines "x,y: (...)  #RRGGBB  ..."
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        std::string line = text.substr(at, end == std::string::npos ? end : end - at);
        at = end == std::string::npos ? text.size() : end + 1;
        int px = 0, py = 0;
        size_t hash = line.find('#');
        // Skips the listing's header, which starts with '#', and any line without a colour or a
        // readable position.
        if (line.empty() || line[0] == '#' || hash == std::string::npos ||
            std::sscanf(line.c_str(), "%d,%d:", &px, &py) != 2)
            continue;
        // Just the six digits after '#' are kept, so an alpha value that follows them does not
        // upset the comparisons.
        shown[{left + px, top + py}] = line.substr(hash + 1, 6);
    }
    return shown;
}

// Keeps only key messages, so that paint or focus messages cannot upset the count the test waits
// for.
int Recorder(UiWindow, const UiMsg& m, void*) {
    if (m.code == UI_KEY || m.code == UI_KEYUP) Got().push_back(m);
    return 0;
}

}  // namespace

TEST_F(FltkTest, RightControlAndKeypadEnterArriveApartFromTheirTwins) {
    Show("Keys", Recorder);
    ASSERT_FALSE(windowId.empty());
    // XTest keys go to whichever window has the focus, so the focus must have arrived before the
    // first key is sent; --sync waits for that.
    Shell("xdotool windowfocus --sync " + windowId);
    // Straight through XTest: xdotool presses Control_L with any key bound to the Control
    // modifier, Control_R too.
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    for (KeySym sym : {XK_Control_R, XK_Control_L, XK_KP_Enter, XK_Return}) {
        KeyCode code = XKeysymToKeycode(d, sym);
        // The code is 0 when the keyboard map has no key for the symbol, and there would be
        // nothing to press.
        ASSERT_NE(code, 0) << sym;
        // A press and a release for each of the four keys make the eight messages awaited below.
        XTestFakeKeyEvent(d, code, True, CurrentTime);
        XTestFakeKeyEvent(d, code, False, CurrentTime);
    }
    // Xlib holds requests back in a buffer; this sends them to the server.
    XFlush(d);
    XCloseDisplay(d);
    // ASSERT, because the loop below indexes eight messages and would run past the end of a
    // shorter list.
    ASSERT_TRUE(PumpUntil([] { return Got().size() >= 8; })) << Got().size();
    struct Want {
        int code, key;
        bool right, keypad;
    };
    // Each key comes next to its twin with the same code; only right or keypad tells the two
    // apart.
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
    // The font and the counter are static so that the window procedure can use them without a
    // capture. They are set again here because statics keep their values if the test is repeated
    // in one process.
    font = UiFontCreate({"Courier", 10, 400, UI_CHARSET_OEM});
    static int painted = 0;
    painted = 0;
    Show("Paint", [](UiWindow w, const UiMsg& m, void*) {
        if (m.code != UI_PAINT) return 0;
        UiFill(w, {0, 0, 320, 200}, 2);
        const UiFontMetrics& fm = UiFontGetMetrics(font);
        // Drawn two cells in from the left and two rows down, which leaves plain fill around the
        // cell to compare it with.
        UiTextRun(w, 2 * fm.averageWidth, 2 * fm.height, "\xB3", font, 0, 3);
        ++painted;
        return 0;
    });
    ASSERT_TRUE(PumpUntil([] { return painted > 0; }));
    int rounds = 0;
    // The counter passes 10 on the eleventh check. The painted flag says only that the drawing
    // calls were made, not that the server has shown them.
    PumpUntil([&] { return ++rounds > 10; });  // let the server catch up
    const UiFontMetrics& fm = UiFontGetMetrics(font);
    // The window's corner at 100 plus the offset used when painting. With a cell of 8 by 16, x is
    // 116 and y is 132, and the shot covers 112 to 143 across and 128 to 159 down, so the whole
    // cell lies inside it.
    int x = 100 + 2 * fm.averageWidth, y = 100 + 2 * fm.height;
    Pixels shown = Screenshot(x - 4, y - 4, 32, 32);
    // A position outside the shot gives an empty string, which matches no colour, so a cell too
    // large for the shot fails the checks.
    auto pixel = [&](int px, int py) { return shown[{px, py}]; };
    EXPECT_EQ(pixel(x, y), "FFFFFF");      // the cell's background, colour 3
    EXPECT_EQ(pixel(x - 2, y), "C0C0C0");  // the fill beside it, colour 2
    // A vertical line through the whole cell: dark pixels at its top and bottom rows, somewhere
    // about the middle column.
    auto darkInRow = [&](int py) {
        // Any column of the cell will do, since where the line stands within it depends on the
        // font.
        for (int px = x; px < x + fm.averageWidth; ++px)
            if (pixel(px, py) == "000000") return true;
        return false;
    };
    // One row in from each edge. A glyph shorter than the cell would miss one of them, and lines
    // in rows above each other would not join.
    EXPECT_TRUE(darkInRow(y + 1));
    EXPECT_TRUE(darkInRow(y + fm.height - 2));
}

TEST_F(FltkTest, ToolbarButtonsShowTheirPictures) {
    UiWindow w = Show("Tools", [](UiWindow, const UiMsg&, void*) { return 0; });
    UiWindowSpec bar;
    bar.className = "ToolbarWindow32";
    bar.kind = UI_KIND_TOOLBAR;
    bar.parent = w;
    bar.id = 1002;
    bar.rect = {0, 0, 320, 28};
    bar.visible = true;
    UiWindow toolbar = UiWindowMake(bar, nullptr, nullptr);
    UiToolbarSet(toolbar, {{116, "find", "Find"}, {0, "", ""}, {30, "nosuch", "Other"}});
    int rounds = 0;
    PumpUntil([&] { return ++rounds > 10; });
    // The first button is at (2, 2), 24 pixels square: the magnifier's dark blue ring is there.
    Pixels shown = Screenshot(100 + 2, 100 + 2, 24, 24);
    int navy = 0;
    // Each comparison adds 0 or 1, which counts the pixels of exactly that colour. Asking for more
    // than 8 rules out a few stray ones.
    for (const auto& [at, rgb] : shown) navy += rgb == "000080";
    EXPECT_GT(navy, 8);
}

TEST_F(FltkTest, ClipboardTextOfAnotherProgramIsRead) {
    Show("Clip", [](UiWindow, const UiMsg&, void*) { return 0; });
    // Another program owns the clipboard and answers one request in UTF-8.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // The owner has to be another process, as the test is about text that comes from outside. It
    // opens its own connection to the display and leaves only by _exit or a signal, so the exit
    // handlers copied from the test program do not run in it.
    pid_t owner = fork();
    if (owner == 0) {
        Display* d = XOpenDisplay(nullptr);
        if (!d) _exit(2);
        Window win = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
        Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
        Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
        Atom targets = XInternAtom(d, "TARGETS", False);
        XSetSelectionOwner(d, clipboard, win, CurrentTime);
        // Waits until the server has handled the change of owner. Only then is the byte written
        // that lets the test go on, so the test cannot ask before there is an owner.
        XSync(d, False);
        if (write(ready[1], "r", 1) != 1) _exit(3);
        const char text[] = "h\xC3\xA9llo\nworld";
        for (;;) {  // answers every request until the test ends it
            XEvent e;
            XNextEvent(d, &e);
            if (e.type != SelectionRequest) continue;
            XSelectionRequestEvent& r = e.xselectionrequest;
            // The answer repeats the request's fields, by which the asking program recognises it.
            XEvent reply{};
            reply.xselection.type = SelectionNotify;
            reply.xselection.requestor = r.requestor;
            reply.xselection.selection = r.selection;
            reply.xselection.target = r.target;
            reply.xselection.time = r.time;
            reply.xselection.property = r.property;
            if (r.target == targets) {
                // The types on offer. Xlib reads 32-bit property data as an array of long, and
                // Atom is an unsigned long, so the array can be passed as it is.
                Atom offered[] = {utf8, XA_STRING};
                XChangeProperty(d, r.requestor, r.property, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<unsigned char*>(offered), 2);
            } else if (r.target == utf8 || r.target == XA_STRING) {
                // The size leaves out the closing zero byte, which would otherwise become part of
                // the pasted text.
                XChangeProperty(d, r.requestor, r.property, r.target, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(text), sizeof text - 1);
            } else {
                // Property 0 is None, which tells the asking program that this type is not
                // available.
                reply.xselection.property = 0;
            }
            XSendEvent(d, r.requestor, False, 0, &reply);
            XFlush(d);
        }
    }
    char c;
    // Blocks until the child has written its byte, that is, until it owns the clipboard.
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    close(ready[1]);
    // A busy display may answer late: the program's own (empty) copy stands until it does.
    std::string got;
    for (int i = 0; i < 5 && got.empty(); ++i) got = UiClipboardGet();
    // In the display character set, the line ended as the editor's paste takes lines.
    EXPECT_EQ(got, "h\xE9llo\r\nworld");
    // The child's loop has no end of its own, so it is killed; waitpid then collects it so that no
    // zombie remains.
    kill(owner, SIGKILL);
    waitpid(owner, nullptr, 0);
}

TEST_F(FltkTest, AMaximizedWindowFillsTheScreenAndComesBackWhenRestored) {
    UiWindow w = Show("Big", [](UiWindow, const UiMsg&, void*) { return 0; });
    // The rectangle is the one to come back to, while the flag makes the window fill the screen
    // for now.
    UiWindowSetPlacement(w, {120, 110, 300, 200, true});
    int rounds = 0;
    PumpUntil([&] { return ++rounds > 5; });
    // Asked of the X server through xdotool, so it shows the real window and not just what the UI
    // layer has noted. The size expected is that of the whole virtual screen.
    std::string geometry = Shell("xdotool getwindowgeometry " + windowId);
    EXPECT_NE(geometry.find("Geometry: 1280x1024"), std::string::npos) << geometry;
    EXPECT_TRUE(UiWindowGetPlacement(w).maximized);

    UiWindowSetPlacement(w, {120, 110, 300, 200, false});
    // Without the reset the count would still be above 5 and the wait would end at its first
    // check.
    rounds = 0;
    PumpUntil([&] { return ++rounds > 5; });
    geometry = Shell("xdotool getwindowgeometry " + windowId);
    EXPECT_NE(geometry.find("Position: 120,110"), std::string::npos) << geometry;
    EXPECT_NE(geometry.find("Geometry: 300x200"), std::string::npos) << geometry;
}
