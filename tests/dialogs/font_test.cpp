// Fonts in the core: how FONTSET splits and checks its five fields, the windowed edition's
// FONTSET (its own usage text; only DISPLAY makes the edit font again), the sizes offered per
// face and screen, and the face list read from fontconfig's output.
#include "core/dialogs/font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/commands/general_commands.h"
#include "core/session/frontend.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "tests/support/harness.h"

namespace {

using Strings = std::vector<std::string>;

// Empty places collapse: "Courier,,10" yields "10" right after "Courier", so a parameter left out
// moves the later ones up instead of leaving a blank field. Blanks after a field are cut while
// those inside it stay, as in "Courier  New". Of the eight fields in the last case six come back,
// one more than FONTSET takes, so a surplus can still be told from a full set.
TEST(FontSetFields, BlanksAndCommasBeforeAFieldAreSkipped) {
    const struct {
        const char* text;
        Strings fields;
    } cases[] = {
        {"display,Courier New,10,Normal,ANSI", {"display", "Courier New", "10", "Normal", "ANSI"}},
        {"  print ,  Courier,,10 ,Bold,OEM", {"print", "Courier", "10", "Bold", "OEM"}},
        {"display,Courier  New  ,10,Normal,ANSI",
         {"display", "Courier  New", "10", "Normal", "ANSI"}},
        {",,,a", {"a"}},
        {" , , ", {}},
        {"", {}},
        {"a,b,c,d,e,f,g,h", {"a", "b", "c", "d", "e", "f"}},
    };
    for (const auto& c : cases) EXPECT_EQ(FontSetFields(c.text), c.fields) << c.text;
}

// The second argument is an inclusive limit: "Courier" loses 15 at 14 and keeps it at 16. A face
// without sizes of its own gets the general list, which goes from 14 straight to 16.
TEST(FontSizes, TheTableUpToTheLargestSize) {
    const struct {
        const char* face;
        int largest;
        std::vector<int> sizes;
    } cases[] = {
        {"Courier New", 14, {8, 9, 10, 11, 12, 14}},
        {"Courier New", 16, {8, 9, 10, 11, 12, 14, 16}},
        {"Courier", 14, {10, 12}},
        {"Courier", 16, {10, 12, 15}},
        {"Fixedsys", 14, {11}},
        {"Terminal", 14, {6, 9, 12, 14}},
        {"MS LineDraw", 16, {8, 9, 10, 11, 12, 13, 14, 16}},
        // Names compare exactly: another spelling is another face.
        {"courier", 14, {6, 7, 8, 9, 10, 11, 12, 13, 14}},
        {"DejaVu Sans Mono", 16, {6, 7, 8, 9, 10, 11, 12, 13, 14, 16}},
    };
    for (const auto& c : cases) EXPECT_EQ(FontSizes(c.face, c.largest), c.sizes) << c.face;
    // The limit is 16 only when the width reaches 1200 and the height 800; missing either by one,
    // as 1920 by 799 does, gives 14. A screen of size zero also gets 14, so there are still sizes
    // to offer.
    EXPECT_EQ(FontLargestSize(1200, 800), 16);
    EXPECT_EQ(FontLargestSize(1920, 799), 14);
    EXPECT_EQ(FontLargestSize(1199, 1200), 14);
    EXPECT_EQ(FontLargestSize(0, 0), 14);
}

TEST(FontFaces, FontconfigsLinesBecomeASortedListWithoutDuplicates) {
    // Carriage returns and outer blanks go before names are compared, which makes the two "Noto
    // Mono" lines one entry. The empty line, the two lines of 36 and 44 characters, and the names
    // holding a tab or a comma are dropped; a comma would split the name in FONTSET's fields. The
    // last line counts without a line end.
    EXPECT_EQ(FontFacesFromList("Noto Mono\nDejaVu Sans Mono\r\n  Noto Mono  \n\n"
                                "Fontconfig warning: ignoring C.UTF-8\n"
                                "A name far longer than thirty-one characters\n"
                                "Tab\there\nLiberation Mono\n"
                                "Comma, Face\nIBM3270"),
              (Strings{"DejaVu Sans Mono", "IBM3270", "Liberation Mono", "Noto Mono"}));
    EXPECT_EQ(FontFacesFromList(""), Strings{});
    EXPECT_EQ(FontFacesFromList(std::string(31, 'x')), Strings{std::string(31, 'x')});
}

TEST(FontFaces, FoundOnceAndKeptForTheRun) {
    TestSession ts;
    Session* s = ts.session();
    const Strings& faces = FontFaces(s);
    EXPECT_FALSE(faces.empty());
    EXPECT_TRUE(std::is_sorted(faces.begin(), faces.end()));
    // Replacing the session's list shows that a filled list is returned as it stands, without
    // another search.
    s->fontFaces = {"Kept"};
    EXPECT_EQ(FontFaces(s), Strings{"Kept"});
}

int g_fontMade = 0;

TEST(FontSetLumira, UsageTextAndOnlyDisplayMakesTheEditFontAgain) {
    TestSession ts;
    Session* s = ts.session();
    s->edition = "Lumira";
    GeneralCommandsInstall(s);
    FrontendHooks hooks{};
    hooks.displayFontSet = [](Session*) { ++g_fontMade; };
    FrontendSet(s, &hooks);
    VarSet(s, "ZFONT.DISPLAY", "Courier,10,Normal,DEFAULT");

    ts.Run("FONTSET Edit,Courier,10");
    EXPECT_EQ(ts.LastMessage(),
              "FONTSET15:  FONTSET requires five parameters separated by comma:\n\nP1 = Edit | "
              "Dialog | Print\n\nP2 = ...face...\n\nP3 = ...size...\n\nP4 = Normal | Bold\n\nP5 = "
              "ANSI | DEFAULT | OEM\n\nExample:   fontset  Edit,Courier,10,Normal,DEFAULT");
    EXPECT_EQ(g_fontMade, 0);

    // Emptied here so that the last check proves the three valid commands gave no message.
    ts.ClearMessages();
    ts.Run("FONTSET edit,Lucida Console,9,Normal,ANSI");
    ts.Run("FONTSET Print,Courier,12,Bold,DEFAULT");
    EXPECT_EQ(VarGet(s, "ZFONT.EDIT"), "Lucida Console,9,Normal,ANSI");
    EXPECT_EQ(VarGet(s, "ZFONT.PRINT"), "Courier,12,Bold,DEFAULT");
    EXPECT_EQ(g_fontMade, 0);
    ts.Run("FONTSET Display,Courier New,11,Normal,ANSI");
    EXPECT_EQ(VarGet(s, "ZFONT.DISPLAY"), "Courier New,11,Normal,ANSI");
    EXPECT_EQ(g_fontMade, 1);
    EXPECT_EQ(ts.Messages(), Strings{});
}

}  // namespace
