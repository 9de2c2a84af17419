// The Tolmar font panels and FONTSET over the shipped dialog files: FONTSET stores the setting
// (the terminal keeps drawing in its own font), FONTLIST lists the faces with S to choose one,
// FONT offers that face's sizes and runs FONTSET on ENTER.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session/frame.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/ui/headless/headless.h"
#include "platform/ui/ui.h"
#include "tests/panel/shipped_dialogs_fixture.h"

namespace {

class TolmarFonts : public ShippedDialogs {
   protected:
    void SetUp() override {
        ShippedDialogs::SetUp();
        s->fontFaces = {"Courier", "Courier New", "DejaVu Sans Mono", "OCRB", "Terminal"};
        s->fontFacesKnown = true;
        // Display and print share the face but differ in size and weight, so a test can tell which
        // of the two settings a panel has read.
        VarSet(s, "ZFONT.DISPLAY", "Courier,10,Normal,DEFAULT");
        VarSet(s, "ZFONT.PRINT", "Courier,12,Bold,DEFAULT");
    }
    // The screen row of a face (the whole row: a face may hold blanks), 0 when none shows it.
    int FaceRow(const std::string& face) {
        // A face starts at column 4 behind three blanks. Comparing the complete row keeps Courier
        // from matching the row of Courier New, which a search for the text would do.
        for (int r = 1; r <= P()->rows; ++r)
            if (Row(r) == "   " + face) return r;
        return 0;
    }
    // S (or another letter) beside a face, then Enter.
    void Choose(const std::string& face, const char* command = "s") {
        const int row = FaceRow(face);
        // A face not on screen ends Choose here, not the test that called it, since ASSERT returns
        // from its own function only. Row 0 would otherwise be clicked.
        ASSERT_GT(row, 0) << face << "\n" << Screen();
        Click(row, 2);
        Chars(command);
        Command("");
    }
    std::vector<std::string> ListRows(const char* prefix) {
        std::vector<std::string> rows;
        // List.0 holds the number of rows, and rows count from 1. std::stoi throws when the
        // variable holds no number, so the list must have been built by FONTLIST before.
        const int n = std::stoi(VarGet(s, std::string(prefix) + ".List.0"));
        for (int i = 1; i <= n; ++i)
            rows.push_back(VarGet(s, prefix + (".List." + std::to_string(i))));
        return rows;
    }
};

TEST_F(TolmarFonts, FontSetStoresTheFourFieldsUnderTheContext) {
    Command("FONTSET display,Courier New,10,Normal,ANSI");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(VarGet(s, "ZFONT.DISPLAY"), "Courier New,10,Normal,ANSI");
    // The command's case and the blanks around the fields do not matter: the blank before Lucida
    // Console is gone from the stored value. The face is not in the session's list and is stored
    // all the same, so FONTSET does not insist on a listed face.
    Command("fontset  print , Lucida Console,9,Bold,OEM");
    EXPECT_EQ(VarGet(s, "ZFONT.PRINT"), "Lucida Console,9,Bold,OEM");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
}

// The terminal draws in its own font: a setting typed in an edit is stored and the edit stays
// on screen, its lines as they were.
TEST_F(TolmarFonts, FontSetInAnEditKeepsTheEditShown) {
    Open({"alpha", "beta"});
    for (const char* command : {"FONTSET print,Courier New,9,Normal,ANSI",
                                "FONTSET display,Courier New,11,Normal,ANSI"}) {
        SCOPED_TRACE(command);
        Command(command);
        EXPECT_EQ(Messages(), std::vector<std::string>{});
        ASSERT_NE(DisplayFrameTop(s), nullptr);
        EXPECT_EQ(DisplayFrameTop(s)->kind, "task");
        EXPECT_NE(Screen().find("beta"), std::string::npos) << Screen();
    }
    EXPECT_EQ(VarGet(s, "ZFONT.PRINT"), "Courier New,9,Normal,ANSI");
    EXPECT_EQ(VarGet(s, "ZFONT.DISPLAY"), "Courier New,11,Normal,ANSI");
}

TEST_F(TolmarFonts, FontSetWithoutFiveFittingFieldsChangesNothing) {
    const std::string usage =
        "FONTSET15:  FONTSET requires five parameters separated by comma:\n\nP1 = Display | "
        "Print\n\nP2 = ...face...\n\nP3 = ...size...\n\nP4 = Normal | Bold\n\nP45= ANSI | DEFAULT "
        "| OEM\n\nExample:   fontset  Edit,Courier,10,Normal,DEFAULT";
    const std::string face64(64, 'F');
    // The first four fail on the count: four fields, an empty one, none, six. The others have five
    // fields with one too long: a face of 64 characters against 63, a size of 8 against 7, a
    // context of 18 against 15.
    const struct {
        std::string command;
        std::string message;
    } cases[] = {
        {"FONTSET display,Courier New,10,Normal", usage},
        {"FONTSET display,,Courier New,10,Normal", usage},
        {"FONTSET", usage},
        {"FONTSET display,Courier,10,Normal,ANSI,extra", usage},
        {"FONTSET display," + face64 + ",10,Normal,ANSI",
         "FONTSET20:  FONTSET parameter P2 is longer than 63 characters:\n\n" + face64},
        {"FONTSET display,Courier,10pt0000,Normal,ANSI",
         "FONTSET20:  FONTSET parameter P3 is longer than 7 characters:\n\n10pt0000"},
        {"FONTSET displaydisplaydisp,Courier,10,Normal,ANSI",
         "FONTSET20:  FONTSET parameter P1 is longer than 15 characters:\n\ndisplaydisplaydisp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        ts.ClearMessages();
        Command(c.command);
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
        // The setting made in SetUp must outlive each refusal.
        EXPECT_EQ(VarGet(s, "ZFONT.DISPLAY"), "Courier,10,Normal,DEFAULT");
    }
}

TEST_F(TolmarFonts, FontListLeavesOcrbOutOfTheDisplayFontOnly) {
    Command("FONTLIST DISPLAY");
    ASSERT_TRUE(DialogOnTop("FONTLIST")) << Screen();
    EXPECT_EQ(ListRows("FontList"),
              (std::vector<std::string>{"Courier", "Courier New", "DejaVu Sans Mono", "Terminal"}));
    EXPECT_EQ(VarGet(s, "ZFONTLISTTITLE"), "DISPLAY Font");
    EXPECT_EQ(VarGet(s, "FontList.Current"),
              "Current:  Face-Courier,  Size-10,  Weight-Normal,  Charset-DEFAULT");
    EXPECT_GT(FaceRow("DejaVu Sans Mono"), 0) << Screen();
    EXPECT_EQ(FaceRow("OCRB"), 0) << Screen();

    // Run with the display list still on top: the same dialog must now show the print font's faces
    // and setting, not those left from the first call.
    Command("FONTLIST PRINT");
    ASSERT_TRUE(DialogOnTop("FONTLIST")) << Screen();
    EXPECT_EQ(ListRows("FontList"),
              (std::vector<std::string>{"Courier", "Courier New", "DejaVu Sans Mono", "OCRB",
                                        "Terminal"}));
    EXPECT_EQ(VarGet(s, "FontList.Current"),
              "Current:  Face-Courier,  Size-12,  Weight-Bold,  Charset-DEFAULT");
    EXPECT_GT(FaceRow("OCRB"), 0) << Screen();
}

TEST_F(TolmarFonts, FontListTakesOnlyS) {
    Command("FONTLIST DISPLAY");
    Choose("Terminal", "x");
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"DLGFONT5:  'X' line command not supported in this list"});
    EXPECT_EQ(FramesNamed("FONT"), 0);
    // Posted: the list comes back when the main window takes its commands.
    UiPumpPosted();
    EXPECT_TRUE(DialogOnTop("FONTLIST")) << Screen();
    // A count of 1 shows that the reopened list has no older copy beneath it.
    EXPECT_EQ(FramesNamed("FONTLIST"), 1);

    ts.ClearMessages();
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "DLGFONT10:  Specify line command before commiting dialog."});
    // This check needs no pumping of posted commands: after an Enter without a line command the
    // list is already on top.
    EXPECT_TRUE(DialogOnTop("FONTLIST"));
}

TEST_F(TolmarFonts, TheChosenFaceOffersItsSizesAndEnterStoresTheSetting) {
    Command("FONTLIST DISPLAY");
    Choose("Courier");
    ASSERT_TRUE(DialogOnTop("FONT")) << Screen();
    EXPECT_EQ(VarGet(s, "ZFONTTITLE"), "Font for DISPLAY");
    // The same face keeps the current setting; the terminal tells no pixel size: up to 14.
    EXPECT_EQ(VarGet(s, "ZFONTSIZES"), "10,12");
    EXPECT_EQ(VarGet(s, "Font.Size"), "10");
    EXPECT_EQ(VarGet(s, "Font.Charset"), "DEFAULT");
    Command("Cancel");
    ASSERT_TRUE(DialogOnTop("FONTLIST")) << Screen();

    // A face other than the current one does not take over the setting's size 10: Courier New
    // starts at 11 and Terminal at 9. Terminal is the one row that offers OEM, and it preselects
    // it.
    const struct {
        const char* face;
        const char* sizes;
        const char* size;
        const char* charsets;
        const char* charset;
    } cases[] = {
        {"Courier New", "8,9,10,11,12,14", "11", "ANSI,DEFAULT", "DEFAULT"},
        {"Terminal", "6,9,12,14", "9", "DEFAULT,OEM", "OEM"},
        {"DejaVu Sans Mono", "6,7,8,9,10,11,12,13,14", "10", "ANSI,DEFAULT", "DEFAULT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        Choose(c.face);
        ASSERT_TRUE(DialogOnTop("FONT")) << Screen();
        EXPECT_EQ(VarGet(s, "ZFONTSIZES"), c.sizes);
        EXPECT_EQ(VarGet(s, "Font.Size"), c.size);
        EXPECT_EQ(VarGet(s, "ZFONTWEIGHTS"), "Normal,Bold");
        EXPECT_EQ(VarGet(s, "Font.Weight"), "Normal");
        EXPECT_EQ(VarGet(s, "ZFONTCHARSETS"), c.charsets);
        EXPECT_EQ(VarGet(s, "Font.Charset"), c.charset);
        Command("Cancel");
        ASSERT_TRUE(DialogOnTop("FONTLIST")) << Screen();
    }

    Choose("Courier New");
    ASSERT_TRUE(DialogOnTop("FONT")) << Screen();
    // Enter with no field touched stores what the panel offered, so size 11 and charset DEFAULT
    // match the first row of the table above.
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(VarGet(s, "ZFONT.DISPLAY"), "Courier New,11,Normal,DEFAULT");
    // The list below shows the new setting.
    ASSERT_TRUE(DialogOnTop("FONTLIST")) << Screen();
    EXPECT_EQ(VarGet(s, "FontList.Current"),
              "Current:  Face-Courier New,  Size-11,  Weight-Normal,  Charset-DEFAULT");
}

// A headless screen that says it is 1280 by 1024 pixels.
const UiBackend* LargeScreen() {
    // Built once on the first call and kept for the rest of the run, so the returned pointer stays
    // valid while the backend is in use. The copy takes over the headless backend and changes only
    // its name and its screen size.
    static UiBackend b = [] {
        UiBackend copy = *HeadlessBackend();
        copy.name = "large";
        copy.screenPixels = [](int* width, int* height) {
            *width = 1280;
            *height = 1024;
            return true;
        };
        return copy;
    }();
    return &b;
}

TEST_F(TolmarFonts, AScreenThatTellsItsPixelsLargeEnoughOffersSixteen) {
    // The backend is not tied to a session, so the one in use is saved here and set again at the
    // end. The body holds no ASSERT of its own, which could return before that line and leave
    // later tests on the large screen.
    const UiBackend* before = UiBackendGet();
    UiBackendSet(LargeScreen());
    Command("FONTLIST PRINT");
    Choose("Courier New");
    // On this screen the limit rises from 14: Courier New gains 16 and Courier gains 15, which the
    // test above did not see for the same faces.
    EXPECT_EQ(VarGet(s, "ZFONTSIZES"), "8,9,10,11,12,14,16");
    Command("Cancel");
    Choose("Courier");
    EXPECT_EQ(VarGet(s, "ZFONTSIZES"), "10,12,15");
    // Bold stays for the print font of the same face.
    EXPECT_EQ(VarGet(s, "Font.Weight"), "Bold");
    EXPECT_EQ(VarGet(s, "Font.Size"), "12");
    UiBackendSet(before);
}

}  // namespace
