// What the terminal backend makes of the bytes a terminal sends, how it shows the 256 byte
// values, and how its message boxes answer.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/ui/term/logic/termbox.h"
#include "platform/ui/term/logic/termcharset.h"
#include "platform/ui/term/logic/termkeys.h"

namespace {

// Hands raw bytes and ready-made messages to the terminal backend's logic and checks the result,
// without a terminal. Bytes pass through a TermKeyParser and come out as keys, characters, pastes
// or mouse messages. The parser carries state between calls, such as half-read sequences, the last
// click and query replies, so tests of these keep one parser, while Parse makes a fresh one if
// given none. The glyph tests map bytes to code points and back. The box tests lay out a TermBox
// before giving it input; an answer of 0 means the box stays open.
std::vector<UiMsg> Parse(const std::string& bytes, TermKeyParser* parser = nullptr,
                         long long now = 0) {
    TermKeyParser local;
    TermKeyParser* p = parser ? parser : &local;
    std::vector<UiMsg> out;
    TermKeysFeed(p, bytes, now, &out);
    return out;
}

// One table row: the bytes sent and the single key expected. The field what names the row in a
// failure message, and ch stays 0 unless the code is UIK_CHAR.
struct KeyCase {
    const char* what;
    std::string bytes;
    int code;
    int mods;
    unsigned char ch;
};

}  // namespace

TEST(TermKeys, SequencesBecomeKeysWithModifiers) {
    // In the sequences with a modifier number, that number is 1 plus Shift 1, Alt 2 and Ctrl 4, so
    // 5 is Ctrl, 6 is Ctrl+Shift and 7 is Ctrl+Alt. Letters arrive in lower case with Shift among
    // the modifiers, as Alt+Shift+Q shows. The literal for Alt+1 is in two pieces because a digit
    // right after \x1b would be read as part of the hex escape.
    const KeyCase cases[] = {
        {"Enter", "\r", UIK_ENTER, 0, 0},
        {"Ctrl+Enter as LF", "\n", UIK_ENTER, UIM_CTRL, 0},
        {"Tab", "\t", UIK_TAB, 0, 0},
        {"Back-tab", "\x1b[Z", UIK_BACKTAB, 0, 0},
        {"Backspace", "\x7f", UIK_BACKSPACE, 0, 0},
        {"Ctrl+A", "\x01", UIK_CHAR, UIM_CTRL, 'a'},
        {"Ctrl+C", "\x03", UIK_CHAR, UIM_CTRL, 'c'},
        {"Ctrl+\\", "\x1c", UIK_CHAR, UIM_CTRL, '\\'},
        {"Up", "\x1b[A", UIK_UP, 0, 0},
        {"Up in application mode", "\x1bOA", UIK_UP, 0, 0},
        {"Ctrl+Left", "\x1b[1;5D", UIK_LEFT, UIM_CTRL, 0},
        {"Shift+Home", "\x1b[1;2H", UIK_HOME, UIM_SHIFT, 0},
        {"End", "\x1b[F", UIK_END, 0, 0},
        {"End vt220", "\x1b[4~", UIK_END, 0, 0},
        {"Insert", "\x1b[2~", UIK_INSERT, 0, 0},
        {"Delete", "\x1b[3~", UIK_DELETE, 0, 0},
        {"Ctrl+PgUp", "\x1b[5;5~", UIK_PAGEUP, UIM_CTRL, 0},
        {"PgDn", "\x1b[6~", UIK_PAGEDOWN, 0, 0},
        {"F1", "\x1bOP", UIK_F1, 0, 0},
        {"Shift+F3", "\x1b[1;2R", UIK_F3, UIM_SHIFT, 0},
        {"Ctrl+Alt+F3", "\x1b[1;7R", UIK_F3, UIM_CTRL | UIM_ALT, 0},
        {"Alt+F3 (kitty)", "\x1b[13;3~", UIK_F3, UIM_ALT, 0},
        {"F5", "\x1b[15~", UIK_F5, 0, 0},
        {"Ctrl+F10", "\x1b[21;5~", UIK_F10, UIM_CTRL, 0},
        {"F12", "\x1b[24~", UIK_F12, 0, 0},
        {"Shift+F5 rxvt", "\x1b[28~", UIK_F5, UIM_SHIFT, 0},
        {"Ctrl+F12 rxvt", "\x1b[24^", UIK_F12, UIM_CTRL, 0},
        {"Alt+x", "\x1bx", UIK_CHAR, UIM_ALT, 'x'},
        {"Alt+Shift+Q", "\x1bQ", UIK_CHAR, UIM_ALT | UIM_SHIFT, 'q'},
        {"Alt+1",
         "\x1b"
         "1",
         UIK_CHAR, UIM_ALT, '1'},
        {"Alt+Enter", "\x1b\r", UIK_ENTER, UIM_ALT, 0},
        {"kitty Ctrl+Enter", "\x1b[13;5u", UIK_ENTER, UIM_CTRL, 0},
        {"kitty Ctrl+Shift+A", "\x1b[97;6u", UIK_CHAR, UIM_CTRL | UIM_SHIFT, 'a'},
        {"kitty Escape", "\x1b[27u", UIK_ESCAPE, 0, 0},
        {"kitty Shift+Tab", "\x1b[9;2u", UIK_BACKTAB, 0, 0},
        {"kitty keypad Enter", "\x1b[57414u", UIK_ENTER, 0, 0},
        {"modifyOtherKeys Ctrl+Enter", "\x1b[27;5;13~", UIK_ENTER, UIM_CTRL, 0},
        {"modifyOtherKeys Ctrl+Shift+B", "\x1b[27;6;66~", UIK_CHAR, UIM_CTRL | UIM_SHIFT, 'b'},
    };
    for (const KeyCase& c : cases) {
        std::vector<UiMsg> out = Parse(c.bytes);
        // Stops the test on a wrong count, because out[0] is read next.
        ASSERT_EQ(out.size(), 1u) << c.what;
        // Even letters are UI_KEY here, since Ctrl or Alt is held; plainly typed ones come as
        // UI_CHAR.
        EXPECT_EQ(out[0].code, UI_KEY) << c.what;
        EXPECT_EQ(out[0].key.code, c.code) << c.what;
        EXPECT_EQ(out[0].key.mods, c.mods) << c.what;
        EXPECT_EQ(out[0].key.ch, c.ch) << c.what;
    }
}

TEST(TermKeys, TypedCharactersArriveAsBytesOfTheDisplaySet) {
    // Four bytes make three characters: C3 A9 is one character in UTF-8 and becomes the single
    // byte E9.
    std::vector<UiMsg> out = Parse("a\xc3\xa9Z");  // a, e acute in UTF-8, Z
    ASSERT_EQ(out.size(), 3u);
    for (const UiMsg& m : out) EXPECT_EQ(m.code, UI_CHAR);
    EXPECT_EQ(out[0].key.ch, 'a');
    EXPECT_EQ(out[1].key.ch, 0xE9);
    EXPECT_EQ(out[2].key.ch, 'Z');
    TermKeyParser cp437;
    // The parser's character set decides the byte, so the same e acute is 0x82 here and was 0xE9
    // above.
    cp437.charset = TERM_CS_CP437;
    out = Parse("\xc3\xa9\xe2\x96\x91", &cp437);  // e acute, light shade
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].key.ch, 0x82);
    EXPECT_EQ(out[1].key.ch, 0xB0);
    EXPECT_TRUE(Parse("\xe4\xb8\xad").empty());  // a character the set does not have
}

TEST(TermKeys, SequenceSplitAcrossReadsWaitsForTheRest) {
    TermKeyParser p;
    std::vector<UiMsg> out;
    TermKeysFeed(&p, "\x1b[1;", 0, &out);
    EXPECT_TRUE(out.empty());
    // This read ends one sequence and begins another character: "5A" completes Ctrl+Up, while C3
    // is held until BC arrives and makes 0xFC. The list is not cleared in between, so its size
    // counts all messages so far.
    TermKeysFeed(&p, "5A\xc3", 0, &out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].key.code, UIK_UP);
    TermKeysFeed(&p, "\xbc", 0, &out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].key.ch, 0xFC);
}

TEST(TermKeys, LoneEscapeIsTheEscapeKeyAfterAPause) {
    TermKeyParser p;
    std::vector<UiMsg> out;
    // An escape byte may be the start of a sequence, so it is held as pending until a flush at a
    // later time settles that nothing follows.
    TermKeysFeed(&p, "\x1b", 0, &out);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(TermKeysPending(&p));
    TermKeysFlush(&p, 50, &out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].key.code, UIK_ESCAPE);
    EXPECT_FALSE(TermKeysPending(&p));
    out.clear();
    // An opened sequence that goes no further is read on flush as Alt with the character typed,
    // here Alt+[.
    TermKeysFeed(&p, "\x1b[", 0, &out);
    TermKeysFlush(&p, 50, &out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].key.mods, UIM_ALT);
    EXPECT_EQ(out[0].key.ch, '[');
}

TEST(TermKeys, BracketedPasteArrivesAsTextNotKeys) {
    TermKeyParser p;
    std::vector<UiMsg> out;
    // ESC [200~ opens a paste and ESC [201~ closes it. Nothing is given out before the close, even
    // when a character or the closing mark is split between reads. CR and CR LF both become LF,
    // and the Up sequence inside stays text, so pasted bytes cannot act as keys.
    TermKeysFeed(&p, "\x1b[200~FIND x\rEND\r\n\x1b[A caf\xc3", 0, &out);
    EXPECT_TRUE(out.empty());
    TermKeysFeed(&p, "\xa9\x1b[20", 0, &out);
    EXPECT_TRUE(out.empty());
    TermKeysFeed(&p, "1~x", 0, &out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].code, UI_KEY);
    EXPECT_EQ(out[0].key.code, UIK_PASTE);
    EXPECT_EQ(out[0].text, "FIND x\nEND\n\x1b[A caf\xe9");
    EXPECT_EQ(out[1].code, UI_CHAR);
}

TEST(TermKeys, SgrMouseClicksDoubleClicksDragsAndWheel) {
    TermKeyParser p;
    // The report holds button, column and row counted from 1, so 10;5 becomes x 9, y 4. The
    // message's id is the button and key.code the click count.
    std::vector<UiMsg> out = Parse("\x1b[<0;10;5M", &p, 1000);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].code, UI_MOUSE);
    EXPECT_EQ(out[0].x, 9);
    EXPECT_EQ(out[0].y, 4);
    EXPECT_EQ(out[0].id, 1);
    EXPECT_EQ(out[0].key.code, 1);
    // A small m is a release and a capital M a press. This second press comes 200 after the first
    // on the same cell and counts as double; the one at 3000 comes 1800 later and starts again at
    // 1.
    out = Parse("\x1b[<0;10;5m\x1b[<0;10;5M", &p, 1200);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].key.code, 0);  // release
    EXPECT_EQ(out[1].key.code, 2);  // double click
    out = Parse("\x1b[<0;10;5M", &p, 3000);
    EXPECT_EQ(out[0].key.code, 1);  // too late for a double click
    // The button number carries flags: 34 is 32 for motion plus 2 for the right button, and 18 is
    // 16 for Ctrl plus 2.
    out = Parse("\x1b[<34;12;6M\x1b[<18;1;1M", &p, 3100);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].id, 3);  // right button dragged
    EXPECT_EQ(out[0].key.code, -1);
    EXPECT_EQ(out[1].key.mods, UIM_CTRL);
    // 64 is the wheel turned up; 69 is 64 + 4 for Shift + 1 for down.
    out = Parse("\x1b[<64;3;4M\x1b[<69;3;4M", &p, 3200);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].key.code, UIK_WHEELUP);
    EXPECT_EQ(out[1].key.code, UIK_WHEELDOWN);
    EXPECT_EQ(out[1].key.mods, UIM_SHIFT);
    EXPECT_EQ(out[1].x, 2);
}

TEST(TermKeys, QueryRepliesAreNoted) {
    TermKeyParser p;
    // Replies to queries must not reach the program as keys, so they yield no messages and are
    // kept in the parser.
    EXPECT_TRUE(Parse("\x1b[?1u\x1b[?62;22c", &p).empty());
    EXPECT_EQ(p.kittyFlags, 1);
    EXPECT_TRUE(p.deviceAttributes);
}

TEST(TermKeys, CtrlZSuspends) {
    // Ctrl+Z comes as byte 0x1A or, in the kitty form, as 122 (z) with modifier number 5; both
    // must suspend, and Alt+Z must not.
    std::vector<UiMsg> legacy = Parse("\x1a");
    std::vector<UiMsg> kitty = Parse("\x1b[122;5u");
    std::vector<UiMsg> altZ = Parse("\x1bz");
    ASSERT_EQ(legacy.size(), 1u);
    EXPECT_TRUE(TermKeyIsSuspend(legacy[0]));
    EXPECT_TRUE(TermKeyIsSuspend(kitty[0]));
    EXPECT_FALSE(TermKeyIsSuspend(altZ[0]));
}

TEST(TermCharsets, EveryByteHasAVisibleGlyph) {
    for (TermCharset cs : {TERM_CS_ISO8859_1, TERM_CS_CP437}) {
        // The set keeps shared glyphs once: five bytes with one glyph leave 256 - 5 + 1 = 252.
        std::set<char32_t> glyphs;
        for (int b = 0; b < 256; ++b) {
            char32_t g = TermGlyph(cs, static_cast<unsigned char>(b));
            EXPECT_TRUE(g >= 0x20 && (g < 0x7F || g >= 0xA0)) << b;  // never a control
            glyphs.insert(g);
        }
        // Only the five codes ISO 8859-1 and its Windows form leave unassigned share a glyph.
        EXPECT_EQ(glyphs.size(), cs == TERM_CS_CP437 ? 256u : 252u);
    }
    EXPECT_EQ(TermGlyph(TERM_CS_ISO8859_1, 0xE9), U'\u00E9');
    EXPECT_EQ(TermGlyph(TERM_CS_CP437, 0xE9), U'\u0398');
    EXPECT_EQ(TermGlyph(TERM_CS_CP437, 0x01), U'\u263A');
    EXPECT_EQ(TermGlyph(TERM_CS_ISO8859_1, 0x80), U'\u20AC');
    EXPECT_EQ(TermGlyph(TERM_CS_ISO8859_1, 0x01), U'\u2401');
    for (int b = 0x20; b < 256; ++b) {
        // The range 0x80 to 0x9F holds the bytes that share a glyph, and one code point cannot
        // lead back to several bytes.
        if (b == 0x7F || (b >= 0x80 && b < 0xA0)) continue;
        EXPECT_EQ(
            TermByteFromCodePoint(TERM_CS_ISO8859_1,
                                  TermGlyph(TERM_CS_ISO8859_1, static_cast<unsigned char>(b))),
            b);
    }
}

TEST(TermBoxes, LayoutCentresTextAndButtons) {
    TermBox box;
    TermBoxLayout(&box,
                  "DLM15:  DLMAddObj: INPUT object at row 3, col 2, name too long.\n\nSecond line",
                  "VEK Message", UI_BOX_YESNOCANCEL, UI_ANSWER_NO, 24, 80);
    EXPECT_EQ(box.buttons.size(), 3u);
    // The focus is an index into the buttons and starts on the default answer, not on the first
    // button.
    EXPECT_EQ(box.buttons[static_cast<size_t>(box.focus)].answer, UI_ANSWER_NO);
    EXPECT_LE(box.left + box.cells.cols, 80);
    EXPECT_EQ(box.top, (24 - box.cells.rows) / 2);
    // Reads a row back as plain chars, which is enough for the ASCII words looked for below.
    auto rowText = [&](int r) {
        std::string s;
        for (int c = 0; c < box.cells.cols; ++c)
            s += static_cast<char>(box.cells.cells[static_cast<size_t>(r) * box.cells.cols + c].ch);
        return s;
    };
    EXPECT_NE(rowText(0).find("VEK Message"), std::string::npos);
    // The title is on row 0 and the text starts on row 2. The empty line between the two newlines
    // keeps a row of its own, so "Second line" is on row 4.
    EXPECT_NE(rowText(2).find("DLM15:  DLMAddObj"), std::string::npos);
    EXPECT_NE(rowText(4).find("Second line"), std::string::npos);
    std::string buttons = rowText(box.buttonRow);
    EXPECT_LT(buttons.find("Yes"), buttons.find("No"));
    EXPECT_LT(buttons.find("No"), buttons.find("Cancel"));
}

TEST(TermBoxes, KeysAndClicksAnswer) {
    auto key = [](int code) {
        UiMsg m;
        m.code = UI_KEY;
        m.key.code = code;
        return m;
    };
    auto ch = [](char c) {
        UiMsg m;
        m.code = UI_CHAR;
        m.key.ch = static_cast<unsigned char>(c);
        return m;
    };
    TermBox box;
    TermBoxLayout(&box, "Save?", "VEK Message", UI_BOX_YESNOCANCEL, UI_ANSWER_YES, 24, 80);
    // Tab moves the focus from Yes to No without answering; Enter then gives the focused button's
    // answer.
    EXPECT_EQ(TermBoxInput(&box, key(UIK_TAB)), 0);
    EXPECT_EQ(TermBoxInput(&box, key(UIK_ENTER)), UI_ANSWER_NO);
    // The box keeps its focus after an answer, so the first Left goes from No to Yes and the
    // second wraps round to Cancel, which the space bar picks.
    EXPECT_EQ(TermBoxInput(&box, key(UIK_LEFT)), 0);
    EXPECT_EQ(TermBoxInput(&box, key(UIK_LEFT)), 0);
    EXPECT_EQ(TermBoxInput(&box, ch(' ')), UI_ANSWER_CANCEL);
    // A button's first letter answers directly, wherever the focus is.
    EXPECT_EQ(TermBoxInput(&box, ch('y')), UI_ANSWER_YES);
    EXPECT_EQ(TermBoxInput(&box, key(UIK_ESCAPE)), UI_ANSWER_CANCEL);
    UiMsg click;
    click.code = UI_MOUSE;
    click.id = 1;
    click.key.code = 1;
    // Clicks are in screen cells while the button's place is relative to the box, so the box's
    // corner is added; the extra 1 lands inside the button.
    click.y = box.top + box.buttonRow;
    click.x = box.left + box.buttons[1].col + 1;
    EXPECT_EQ(TermBoxInput(&box, click), UI_ANSWER_NO);

    TermBoxLayout(&box, "Go on?", "VEK Message", UI_BOX_YESNO, UI_ANSWER_NO, 24, 80);
    EXPECT_EQ(TermBoxInput(&box, key(UIK_ESCAPE)), 0);  // no Cancel button: Escape does nothing
    EXPECT_EQ(TermBoxInput(&box, ch('x')), 0);
    EXPECT_EQ(TermBoxInput(&box, key(UIK_ENTER)), UI_ANSWER_NO);
    TermBoxLayout(&box, "Done.", "VEK Message", UI_BOX_OK, UI_ANSWER_OK, 24, 80);
    // With OK as the only button, Escape gives OK, unlike in the Yes/No box above.
    EXPECT_EQ(TermBoxInput(&box, key(UIK_ESCAPE)), UI_ANSWER_OK);
    TermBoxLayout(&box, "Sure?", "VEK Message", UI_BOX_OKCANCEL, UI_ANSWER_CANCEL, 24, 80);
    EXPECT_EQ(TermBoxInput(&box, ch('o')), UI_ANSWER_OK);
}

TEST(TermBoxes, LongTextIsWrappedAndCutToTheScreen) {
    TermBox box;
    std::string text;
    // Sixty words in one line go far past 50 columns, and forty more lines go past 20 rows, so
    // both limits come into play.
    for (int i = 0; i < 60; ++i) text += "word" + std::to_string(i) + " ";
    for (int i = 0; i < 40; ++i) text += "\nline";
    TermBoxLayout(&box, text, "VEK Message", UI_BOX_OK, UI_ANSWER_OK, 20, 50);
    EXPECT_LE(box.cells.rows, 20);
    EXPECT_LE(box.cells.cols, 50);
    EXPECT_GE(box.top, 0);
    EXPECT_GE(box.left, 0);
}
