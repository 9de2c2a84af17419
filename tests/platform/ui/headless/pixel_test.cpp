// Pixel windows on the headless backend: the window tree and its controls, the modal loop that
// still runs posted commands, keys told apart, drawing into the grid, the ESC poll, menus and
// scripted choosers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/charset.h"
#include "platform/ui/controls.h"
#include "platform/ui/draw.h"
#include "platform/ui/headless/headless.h"
#include "platform/ui/menu.h"
#include "platform/ui/modal.h"
#include "platform/ui/window.h"
#include "tests/support/harness.h"

namespace {

// What the windows of a test were sent, as text.
std::vector<std::string>& Seen() {
    // Shared by Recorder and DialogProc, which get no context pointer. It outlives a single test,
    // so the fixture empties it.
    static std::vector<std::string> seen;
    return seen;
}

// Turns each message it knows into one line of text, so that a test can compare content and order
// in one go. Other codes leave no trace, and a new code needs a case here before a test can see
// it. For example, a release of the right Control key becomes "up", its code and "right".
int Recorder(UiWindow, const UiMsg& m, void*) {
    switch (m.code) {
        case UI_COMMAND:
            // Id 0 marks a posted command, which carries its text; any other id is a control
            // reporting to its parent, with the notification in x. Choosing in the list with id 3
            // gives "control 3" and the number of UI_NOTIFY_SELCHANGE.
            Seen().push_back(m.id == 0
                                 ? "command " + m.text
                                 : "control " + std::to_string(m.id) + " " + std::to_string(m.x));
            return 0;
        case UI_KEY:
        case UI_KEYUP: {
            std::string k = m.code == UI_KEY ? "down " : "up ";
            k += std::to_string(m.key.code);
            if (m.key.right) k += " right";
            if (m.key.keypad) k += " keypad";
            Seen().push_back(k);
            return 0;
        }
        case UI_CHAR:
            Seen().push_back(std::string("char ") + static_cast<char>(m.key.ch));
            return 0;
        case UI_CLOSE:
            return 1;  // not handled
    }
    return 0;
}

// The main window reports to Recorder. Its origin 10, 20 is relied on by the dialog placement
// test, which expects a dialog to open at that same spot.
UiWindow MainWindow(const char* title = "VEK") {
    UiWindowSpec request;
    request.className = "VEKMain";
    request.text = title;
    request.rect = {10, 20, 640, 480};
    request.visible = true;
    return UiWindowMake(request, Recorder, nullptr);
}

// The child has no procedure of its own, so what it reports is seen through the parent's Recorder.
// The rectangle is a filler that tests replace with UiWindowMove where position matters.
UiWindow Child(UiWindow parent, int kind, int id, int style = 0, const char* text = "") {
    UiWindowSpec request;
    request.className = "#control";
    request.kind = kind;
    request.parent = parent;
    request.id = id;
    request.text = text;
    request.rect = {0, 0, 100, 20};
    request.style = style;
    request.visible = true;
    return UiWindowMake(request, nullptr, nullptr);
}

// Seen is emptied before each test because it is static, while the TestSession is a member and so
// is made anew for each test.
class PixelTest : public ::testing::Test {
   protected:
    void SetUp() override { Seen().clear(); }
    TestSession t;
};

// Sizes here are dialog units, not pixels. On 8 x 16 fonts each unit is 2 pixels, so the button at
// 10, 70 sized 50 x 14 lands at 20, 140 sized 100 x 28.
UiDialogTemplate OkDialog() {
    UiDialogTemplate d;
    d.title = "Options";
    d.w = 200;
    d.h = 100;
    d.font = {"MS Sans Serif", 8, 400, UI_CHARSET_DEFAULT};
    d.items = {{UI_KIND_BUTTON, 1, "OK", 10, 70, 50, 14, UI_STYLE_DEFAULT},
               {UI_KIND_FIELD, 101, "", 10, 10, 100, 12, UI_STYLE_UPPERCASE}};
    return d;
}

// Notes the click before ending the dialog, so its place among the recorded commands shows what
// ran first. Only control 1 ends the dialog here; UI_CLOSE returns 1, meaning not handled, as in
// Recorder.
int DialogProc(UiWindow dlg, const UiMsg& m, void*) {
    if (m.code == UI_COMMAND && m.id == 1) {
        Seen().push_back("dialog ok");
        UiDialogEnd(dlg, UI_ANSWER_OK);
        return 0;
    }
    return m.code == UI_CLOSE ? 1 : 0;
}

}  // namespace

TEST_F(PixelTest, CommandsPostedDuringAModalDialogRunBeforeItReturnsInPostingOrder) {
    UiWindow main = MainWindow();
    // The script posts two commands and then the click that ends the dialog.
    HeadlessOnDialog([main](UiWindow dlg) {
        UiPostCommand(main, "FIRST");
        UiPostCommand(main, "SECOND");
        // The click is posted behind the two commands. If the modal loop held commands back until
        // the dialog was over, "dialog ok" would come first in Seen.
        UiMsg click;
        click.window = dlg;
        click.code = UI_COMMAND;
        click.id = 1;
        UiPost(click);
    });
    EXPECT_EQ(UiDialogRun(main, OkDialog(), DialogProc, nullptr), UI_ANSWER_OK);
    EXPECT_EQ(Seen(), (std::vector<std::string>{"command FIRST", "command SECOND", "dialog ok"}));
}

TEST_F(PixelTest, ADialogWithNoAnswerEndsCancelledAndIsGone) {
    UiWindow main = MainWindow();
    // Counted with the main window already made, so an equal count afterwards means the dialog
    // itself is gone.
    size_t before = UiWindowChildren(0).size();
    EXPECT_EQ(UiDialogRun(main, OkDialog(), DialogProc, nullptr), UI_ANSWER_CANCEL);
    EXPECT_EQ(UiWindowChildren(0).size(), before);
    // A scripted result number ends it with that number.
    HeadlessSetChoices("7");
    EXPECT_EQ(UiDialogRun(main, OkDialog(), DialogProc, nullptr), 7);
}

TEST_F(PixelTest, DialogControlsArePlacedInDialogUnits) {
    UiWindow main = MainWindow();
    HeadlessOnDialog([](UiWindow dlg) {
        UiWindow ok = UiChildById(dlg, 1);
        UiWindow field = UiChildById(dlg, 101);
        // Headless fonts are 8 x 16: a dialog unit is 2 pixels across and down.
        EXPECT_EQ(UiWindowRect(ok), (UiRect{20, 140, 100, 28}));
        EXPECT_EQ(UiWindowRect(dlg), (UiRect{10, 20, 400, 200}));  // from the owner's client
        EXPECT_EQ(UiWindowInfoGet(field)->style, UI_STYLE_UPPERCASE);
        HeadlessTypeInto(field, "ABC");
        EXPECT_EQ(UiWindowText(field), "ABC");
        // The hook ends the dialog itself, with no posted click; with no answer at all the run
        // would come back cancelled, as in the test above.
        UiDialogEnd(dlg, UI_ANSWER_OK);
    });
    EXPECT_EQ(UiDialogRun(main, OkDialog(), DialogProc, nullptr), UI_ANSWER_OK);
}

TEST_F(PixelTest, RightControlAndKeypadEnterArriveApart) {
    UiWindow main = MainWindow();
    // The last two fields are right and keypad. Code and modifiers are the same within each pair,
    // so only these flags tell the keys apart.
    UiKey leftCtrl{UIK_CONTROL, UIM_CTRL, 0, false, false};
    UiKey rightCtrl{UIK_CONTROL, UIM_CTRL, 0, true, false};
    UiKey enter{UIK_ENTER, 0, 0, false, false};
    UiKey padEnter{UIK_ENTER, 0, 0, false, true};
    HeadlessKey(main, rightCtrl);
    // The false makes this a release, recorded as "up".
    HeadlessKey(main, rightCtrl, false);
    HeadlessKey(main, leftCtrl);
    HeadlessKey(main, padEnter);
    HeadlessKey(main, enter);
    // The keys wait in the queue until this pump hands them to Recorder.
    UiPumpPosted();
    std::string ctrl = std::to_string(UIK_CONTROL), ent = std::to_string(UIK_ENTER);
    EXPECT_EQ(Seen(),
              (std::vector<std::string>{"down " + ctrl + " right", "up " + ctrl + " right",
                                        "down " + ctrl, "down " + ent + " keypad", "down " + ent}));
}

TEST_F(PixelTest, ARunLandsInTheGridWithItsColours) {
    // Static so that the paint lambda, which captures nothing, can use it.
    static UiFont font = UiFontCreate({"Courier", 10, 400, UI_CHARSET_OEM});
    UiWindowSpec request;
    request.className = "VEKEdit";
    request.rect = {0, 0, 160, 80};
    UiWindow w = UiWindowMake(
        request,
        [](UiWindow win, const UiMsg& m, void*) {
            if (m.code != UI_PAINT) return 0;
            UiFill(win, {0, 0, 160, 80}, 2);
            const UiFontMetrics& fm = UiFontGetMetrics(font);
            // Two character widths across and two heights down put the run at row 2, column 2 of
            // the grid, counted from 0.
            UiTextRun(win, 2 * fm.averageWidth, 2 * fm.height, "a\xB3z", font, 0, 3);
            return 0;
        },
        nullptr);
    UiInvalidate(w);
    UiInvalidate(w);  // one paint for both
    UiMsg m;
    int paints = 0;
    while (UiPeekMessage(&m)) paints += (m.code == UI_PAINT), UiDispatch(m);
    EXPECT_EQ(paints, 1);
    const UiGrid* g = HeadlessWindowGrid(w);
    ASSERT_NE(g, nullptr);
    // The grid follows from the window's pixels and the 8 x 16 font: 80 / 16 gives 5 rows and 160
    // / 8 gives 20 columns.
    ASSERT_EQ(g->rows, 5);
    ASSERT_EQ(g->cols, 20);
    // Cells are stored row by row, so row 2, column 3 is cell 2 * 20 + 3 = 43.
    auto cell = [g](int r, int c) { return g->cells[static_cast<size_t>(r * g->cols + c)]; };
    EXPECT_EQ(cell(2, 2).ch, 'a');
    EXPECT_EQ(cell(2, 3).ch, 0xB3);
    // The text colour is in the high four bits and the background in the low four, so a plain fill
    // with colour 2 reads 0x22 further on.
    EXPECT_EQ(cell(2, 2).color, 0x03);  // 0 on 3
    EXPECT_EQ(cell(2, 4).color, 0x03);
    EXPECT_EQ(cell(2, 5).color, 0x22);  // the fill around it
    // The two filled rows above the run hold no characters and come out as empty lines, without
    // trailing blanks.
    EXPECT_EQ(HeadlessWindowText(w).substr(0, 2), "\n\n");
    // Byte 0xB3 of an OEM font is drawn as code page 437's vertical line.
    EXPECT_EQ(UiGlyph(UI_CHARSET_OEM, 0xB3), U'\u2502');
    // The same byte is a superscript three outside the OEM set, so a run drawn with a font of the
    // wrong character set shows wrong glyphs.
    EXPECT_EQ(UiGlyph(UI_CHARSET_DEFAULT, 0xB3), U'\u00B3');
}

// Text for other programs' clipboard keeps its tabs and line ends as themselves (a CR LF line end
// becomes LF), and their text comes back with LF lines ended by CR LF for the paste.
TEST(ClipboardText, TabsAndLineEndsTravelAsThemselves) {
    struct Case {
        std::string bytes, utf8;
    };
    // Only CR followed by LF is shortened; the lone CR in "x\ry" stays. Byte 0x01 goes out as
    // U+2401, the visible picture for that control, and not as a raw control character.
    for (const Case& c : {Case{"a\tb\r\nc", "a\tb\nc"}, Case{"h\xE9llo", "h\xC3\xA9llo"},
                          Case{"x\ry", "x\ry"}, Case{std::string("\x01", 1), "\xE2\x90\x81"}})
        EXPECT_EQ(UiClipboardTextOut(c.bytes), c.utf8) << c.bytes;
    // The input mixes both line ends: a bare LF gains a CR, while the CR LF after x2 must not end
    // up with two.
    EXPECT_EQ(UiClipboardTextIn("x1\nx2\r\nx3\n"), "x1\r\nx2\r\nx3\r\n");
    EXPECT_EQ(UiClipboardTextIn("h\xC3\xA9llo\t!"), "h\xE9llo\t!");
    // The euro sign is the display's 0x80; a character the display set lacks becomes '?'; a
    // malformed byte is taken as the ISO 8859-1 character it is.
    EXPECT_EQ(UiClipboardTextIn("\xE2\x82\xAC\xE4\xB8\xAD\xFF"), "\x80?\xFF");
    // Every byte but the line feed (which comes back ended by CR) makes the trip unchanged.
    for (int b = 0; b < 256; ++b) {
        if (b == '\n') continue;
        const std::string one(1, static_cast<char>(b));
        EXPECT_EQ(UiClipboardTextIn(UiClipboardTextOut(one)), one) << b;
    }
}

TEST_F(PixelTest, EscapePollTakesOnlyTheEscape) {
    UiWindow main = MainWindow();
    // The Escape is queued between two letters, so the poll has to look past "a" to find it and
    // must leave both letters for the pump.
    HeadlessType(main, "a");
    HeadlessKey(main, {UIK_ESCAPE, 0, 0, false, false});
    HeadlessType(main, "b");
    EXPECT_TRUE(UiEscapePoll());
    EXPECT_FALSE(UiEscapePoll());
    UiPumpPosted();
    EXPECT_EQ(Seen(), (std::vector<std::string>{"char a", "char b"}));
}

TEST_F(PixelTest, WindowTreeMovesShowsAndDestroysWithItsChildren) {
    UiWindow main = MainWindow();
    UiWindow pane = Child(main, UI_KIND_WINDOW, 7);
    UiWindow button = Child(pane, UI_KIND_BUTTON, 8, 0, "Enter");
    EXPECT_EQ(UiChildById(main, 7), pane);
    EXPECT_EQ(UiChildById(pane, 8), button);
    EXPECT_EQ(UiWindowParent(button), pane);
    UiWindowMove(pane, {5, 6, 50, 60});
    UiWindowMove(button, {1, 2, 30, 10});
    int x = 0, y = 0;
    // The origin adds up the offsets below the main window: 5 + 1 = 6 across and 6 + 2 = 8 down.
    // The main window's own 10, 20 is not part of it.
    UiWindowOrigin(button, &x, &y);
    EXPECT_EQ(x, 6);
    EXPECT_EQ(y, 8);
    UiWindowShow(pane, false);
    EXPECT_FALSE(UiWindowVisible(pane));
    // The size given is kept even though the window is maximized: the height reads back as 500
    // together with the maximized flag.
    UiWindowSetPlacement(main, {30, 40, 700, 500, true});
    UiPlacement p = UiWindowGetPlacement(main);
    EXPECT_EQ(p.left, 30);
    EXPECT_EQ(p.height, 500);
    EXPECT_TRUE(p.maximized);
    UiWindowDestroy(pane);
    // A handle kept after its window is gone can still be asked about, but its info is null, so
    // callers have to check before reading fields.
    EXPECT_FALSE(UiWindowExists(button));
    EXPECT_EQ(UiWindowInfoGet(button), nullptr);
    EXPECT_TRUE(UiWindowExists(main));
}

TEST_F(PixelTest, ListsKeepOrderSelectionAndTopRow) {
    UiWindow main = MainWindow();
    UiWindow sorted = Child(main, UI_KIND_LIST, 1, UI_STYLE_SORTED);
    // The list sorts as items are added, giving apple, fig, pear; indexes refer to that order, not
    // to the order of the calls.
    for (const char* s : {"pear", "apple", "fig"}) UiListAdd(sorted, s);
    EXPECT_EQ(UiListText(sorted, 0), "apple");
    EXPECT_EQ(UiListText(sorted, 2), "pear");
    UiListSelect(sorted, 0, true);
    UiListSelect(sorted, 2, true);  // one at a time
    EXPECT_EQ(UiListSelection(sorted), (std::vector<int>{2}));

    UiWindow extended = Child(main, UI_KIND_LIST, 2, UI_STYLE_EXTENDED | UI_STYLE_MULTICOLUMN);
    for (const char* s : {"c", "a", "b"}) UiListAdd(extended, s);
    EXPECT_EQ(UiListText(extended, 0), "c");
    UiListSelect(extended, 0, true);
    UiListSelect(extended, 2, true);
    EXPECT_EQ(UiListSelection(extended), (std::vector<int>{0, 2}));
    // Row 9 lies past the three items, so the top row is held at the last index, 2.
    UiListSetTop(extended, 9);
    EXPECT_EQ(UiListTop(extended), 2);

    UiWindow choice = Child(main, UI_KIND_CHOICE, 3);
    UiListAdd(choice, "Edit");
    UiListAdd(choice, "Browse");
    // This acts as the user would: it sets the text and notifies the parent. The notification is
    // in Seen at once, with no pump in between, unlike queued keys.
    HeadlessChoose(choice, 1);
    EXPECT_EQ(UiWindowText(choice), "Browse");
    EXPECT_EQ(Seen().back(), "control 3 " + std::to_string(UI_NOTIFY_SELCHANGE));

    UiWindow bar = Child(main, UI_KIND_SCROLLBAR, 4, UI_STYLE_VERTICAL);
    // Values are held within 0 to 100, with no range set by the test: 140 becomes 100 and -3
    // becomes 0.
    UiControlSetValue(bar, 140);
    EXPECT_EQ(UiControlValue(bar), 100);
    UiControlSetValue(bar, -3);
    EXPECT_EQ(UiControlValue(bar), 0);
}

TEST_F(PixelTest, MenuBarItemsAreEnabledAndCheckedById) {
    UiWindow main = MainWindow();
    // The bar headings and the entry without text have id 0, so the other ids each name a single
    // item. Items are found by id from the window, whichever submenu holds them.
    UiMenuBarSet(main, {{0, "&File", {{101, "&Open"}, {0, ""}, {102, "E&xit"}}},
                        {0, "&Options", {{201, "&Toolbar"}}}});
    UiMenuEnable(main, 101, false);
    UiMenuCheck(main, 201, true);
    ASSERT_NE(UiMenuFind(main, 101), nullptr);
    EXPECT_FALSE(UiMenuFind(main, 101)->enabled);
    EXPECT_TRUE(UiMenuFind(main, 201)->checked);
    EXPECT_EQ(UiMenuFind(main, 999), nullptr);
    HeadlessSetChoices("102");
    EXPECT_EQ(UiPopupMenu(main, UiMenuBar(main)[0].children, 5, 5), 102);
    EXPECT_EQ(UiPopupMenu(main, UiMenuBar(main)[0].children, 5, 5), 0);  // none left
}

TEST_F(PixelTest, ChoosersTakeScriptedAnswers) {
    UiWindow main = MainWindow();
    // Answers are split at the bars, since paths may contain spaces, and each chooser call takes
    // the next one. The malformed colour is used up too, which is why the last folder call finds
    // none left.
    HeadlessSetChoices("/tmp/a b.txt|CANCEL|/srv|#FF8000|#bad");
    std::string path;
    EXPECT_TRUE(UiChooseFile(main, {"Open", "/tmp", "*.txt", false}, &path));
    EXPECT_EQ(path, "/tmp/a b.txt");
    EXPECT_FALSE(UiChooseFile(main, {}, &path));
    EXPECT_TRUE(UiChooseFolder(main, "Folder", &path));
    EXPECT_EQ(path, "/srv");
    uint32_t rgb = 0;
    EXPECT_TRUE(UiChooseColor(main, &rgb));
    EXPECT_EQ(rgb, 0xFF8000u);
    EXPECT_FALSE(UiChooseColor(main, &rgb));
    EXPECT_FALSE(UiChooseFolder(main, "Folder", &path));  // none left
}

TEST_F(PixelTest, MouseWheelAndDroppedFilesArriveAsMessages) {
    static std::vector<UiMsg> got;
    got.clear();
    UiWindowSpec request;
    request.className = "VEKEdit";
    request.rect = {0, 0, 100, 100};
    UiWindow w = UiWindowMake(
        request,
        [](UiWindow, const UiMsg& m, void*) {
            // The creation message is left out so that the indexes below count input only.
            if (m.code != UI_CREATE) got.push_back(m);
            return 0;
        },
        nullptr);
    UiWindowAcceptFiles(w, true);
    // The wheel distance travels in the message's id, and held modifiers in key.mods.
    HeadlessMouse(w, UI_WHEEL, 3, 4, UIM_CTRL, -120);
    HeadlessMouse(w, UI_LBUTTONDBL, 7, 8);
    HeadlessDropFiles(w, {"/a/x.txt", "/b/y z.txt"});
    UiPumpPosted();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].code, UI_WHEEL);
    EXPECT_EQ(got[0].id, -120);
    EXPECT_EQ(got[0].key.mods, UIM_CTRL);
    EXPECT_EQ(got[1].code, UI_LBUTTONDBL);
    EXPECT_EQ(got[1].x, 7);
    EXPECT_EQ(got[2].paths, (std::vector<std::string>{"/a/x.txt", "/b/y z.txt"}));
}
