// The Tolmar colour schemes on a character screen: COLORLIST lists the schemes of each folder of
// ZPATH.COLORIZATION with its line commands, NEWSCHEME saves the colours in use under a new name,
// COLORS stores the display elements' pairs until the first refused one and writes the scheme,
// CLRPALETTE changes the 16 palette entries as red, green and blue.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/session/frame.h"
#include "core/session/keycmd.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/colorscheme.h"
#include "panel/fieldedit.h"
#include "platform/os/files.h"
#include "tests/panel/propsheet_fixture.h"

namespace {

using Pair = std::array<uint8_t, 2>;

// Two folders of scheme files, user ahead of all, with 3270BLUE in use at the start of each test.
// Scheme changes are checked in three places that have to agree: the session's current scheme, the
// scheme file and the colours on the character screen. A character's colour is the foreground
// times 16 plus the background. Palette, further down, adds the palette dialog over the list to
// this same setting.
class ColorSchemes : public ListDialogScreen {
   protected:
    void SetUp() override {
        ListDialogScreen::SetUp();
        user = ts.root() + "/user";
        all = ts.root() + "/all";
        // NIGHT differs from the built-in scheme in one palette entry and one element. These two
        // marks tell the tests that it was really read.
        night = ColorSchemeBuiltIn();
        night.palette[10] = 0x102030;
        night.elements[PE_DIALOGLABEL] = {4, 9};
        ts.WriteFile("user/3270blue.cs", ColorSchemeText("3270BLUE", ColorSchemeBuiltIn()));
        ts.WriteFile("user/night.cs", ColorSchemeText("NIGHT", night));
        // The shared NIGHT has the built-in colours, so a test that reads this copy by mistake
        // misses the marks.
        ts.WriteFile("all/NIGHT.cs", ColorSchemeText("NIGHT", ColorSchemeBuiltIn()));
        ts.WriteFile("all/other.cs", ColorSchemeText("OTHER", ColorSchemeBuiltIn()));
        VarSet(s, "ZPATH.COLORIZATION", user + ";" + all);
        // The name and the colours are set apart from each other, so both are needed for the
        // session to have 3270BLUE in use.
        VarSet(s, "ZCOLORSCHEME", "3270BLUE");
        ColorSchemeSet(s, ColorSchemeBuiltIn());
        ts.ClearMessages();
    }
    void List() {
        Command("DIALOG COLORLIST");
        ASSERT_EQ(TopName(), "COLORLIST") << Screen();
        ts.ClearMessages();
    }
    std::vector<std::string> Rows() {
        std::vector<std::string> out;
        // Element 0 holds the number of rows, markers included, and the rows count from 1.
        const int n = std::stoi(VarGet(s, "ColorList.List.0"));
        for (int i = 1; i <= n; ++i)
            out.push_back(VarGet(s, "ColorList.List." + std::to_string(i)));
        return out;
    }
    // Types the foreground and background beside the label on the COLORS panel.
    void TypePair(const std::string& label, const std::string& fg, const std::string& bg) {
        for (int r = 1; r <= P()->rows; ++r) {
            const std::string row = Row(r);
            // The blanks around the label keep a short one such as "Edit" from matching inside a
            // longer word.
            const size_t at = row.find(" " + label + " ");
            if (at == std::string::npos) continue;
            std::vector<int> columns;
            for (const auto& o : P()->rowObjects[static_cast<size_t>(r)])
                if (o->type == POBJ_INPUT && o->column > static_cast<int>(at + label.size()))
                    columns.push_back(o->column);
            // Objects may come in any order. After sorting, the first two fields right of the
            // label are the foreground and the background.
            std::sort(columns.begin(), columns.end());
            ASSERT_GE(columns.size(), 2u) << label << "\n" << Screen();
            for (int k = 0; k < 2; ++k) {
                Click(r, columns[static_cast<size_t>(k)]);
                PanelEraseEof(P());
                Chars(k == 0 ? fg : bg);
            }
            return;
        }
        FAIL() << label << "\n" << Screen();
    }
    Pair Element(int element) {
        // Reads the session's scheme and not the dialog's variables, so it shows what was stored
        // rather than what was typed.
        return ColorSchemeCurrent(s).elements[static_cast<size_t>(element)];
    }
    std::string user, all;
    ColorScheme night;
};

TEST_F(ColorSchemes, EachFolderListsTheSchemesNotListedBefore) {
    List();
    EXPECT_EQ(VarGet(s, "ColorList.Scheme"), "3270BLUE");
    // NIGHT is listed once, under the user folder. The second folder adds only OTHER.
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{"<In: " + AsciiUpper(user + "/") + ">", "3270BLUE", "NIGHT",
                                        "<In: " + AsciiUpper(all + "/") + ">", "OTHER"}));
    EXPECT_NE(Screen().find("Scheme in use: 3270BLUE"), std::string::npos) << Screen();
}

TEST_F(ColorSchemes, RefusalsShowTheListOnceAndChangeNothing) {
    List();
    // The scheme in use can be neither deleted nor renamed, and a folder's marker row cannot be
    // selected as a scheme. The null case submits the list with no letter at all.
    ExpectRefusals(
        {
            {"3270BLUE", "d", "DLGCLRLIST20:  Not allowed to delete active color scheme."},
            {"3270BLUE", "r", "DLGCLRLIST30:  Not allowed to rename active color scheme."},
            {"<In:", "s", "DLGCLRLIST15:  Not allowed to select PATH marker."},
            {"OTHER", "f", "DLGCLRLIST35:  'F' line command not supported in this list"},
            {nullptr, nullptr, "DLGCLRLIST40:  Specify line command before commiting dialog."},
        },
        "COLORLIST");
    EXPECT_TRUE(OsIsFile(user + "/3270blue.cs"));
    EXPECT_EQ(VarGet(s, "ZCOLORSCHEME"), "3270BLUE");
}

TEST_F(ColorSchemes, SelectReadsTheSchemeAndTheListComesBackInItsColours) {
    List();
    LineCommands({{"NIGHT", "s"}});
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(VarGet(s, "ZCOLORSCHEME"), "NIGHT");
    EXPECT_EQ(VarGet(s, "ColorList.Scheme"), "NIGHT");
    // The user's copy, not the shared one further down the list.
    EXPECT_EQ(ColorSchemeCurrent(s).palette[10], 0x102030u);
    EXPECT_EQ(TopName(), "COLORLIST");
    EXPECT_EQ(FramesNamed("COLORLIST"), 1);
    // The panel is built again, its fixed rows too: labels in the new scheme's colours.
    const int row = PanelRow(1);
    // The label pair of NIGHT is 4,9, so the expected value is 4 * 16 + 9 = 73.
    EXPECT_EQ(ColorAt(row, 5), 4 * 16 + 9) << Screen();
    EXPECT_EQ(ColorAt(1, 3), 4 * 16 + 9) << Screen();  // the command row's label
}

TEST_F(ColorSchemes, CommandsRunInRowOrderAndARefusalEndsTheWalk) {
    List();
    // The refusal on 3270BLUE's row ends the walk: NIGHT is not selected, OTHER not touched.
    LineCommands({{"3270BLUE", "d"}, {"NIGHT", "s"}, {"OTHER", "d"}});
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "DLGCLRLIST20:  Not allowed to delete active color scheme."});
    EXPECT_EQ(VarGet(s, "ZCOLORSCHEME"), "3270BLUE");
    // Both rows act; a D on OTHER, shared from the second folder, leaves it and says so.
    ts.ClearMessages();
    // The select has taken effect by the time OTHER's delete fails, and the failure does not undo
    // it.
    LineCommands({{"NIGHT", "s"}, {"OTHER", "d"}});
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"DLGCLRLIST25:  Unable to delete '" + all + "/other.cs'"});
    EXPECT_EQ(VarGet(s, "ZCOLORSCHEME"), "NIGHT");
    EXPECT_TRUE(OsIsFile(all + "/other.cs"));
    EXPECT_EQ(FramesNamed("COLORLIST"), 1);
    // No longer active, 3270BLUE goes.
    ts.ClearMessages();
    // The same letter was refused on this row at the start. It works now because NIGHT is in use.
    LineCommands({{"3270BLUE", "d"}});
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_FALSE(OsExists(user + "/3270blue.cs"));
    // Row 0 means that the name is not on the screen.
    EXPECT_EQ(RowOf("3270BLUE"), 0) << Screen();
    EXPECT_EQ(TopName(), "COLORLIST");
    EXPECT_EQ(FramesNamed("COLORLIST"), 1);
}

TEST_F(ColorSchemes, CopyAndRenameOpenTheirDialogsOverTheList) {
    List();
    LineCommands({{"NIGHT", "c"}});
    EXPECT_EQ(TopName(), "COPYOBJ");
    EXPECT_EQ(VarGet(s, "ZCOPYOBJ.TITLE"), "Copy Color Scheme");
    EXPECT_EQ(VarGet(s, "COPYOBJ.FROM"), "NIGHT");
    Command("CANCEL");
    ASSERT_EQ(TopName(), "COLORLIST");
    LineCommands({{"OTHER", "r"}});
    EXPECT_EQ(TopName(), "RENAMEOBJ");
    EXPECT_EQ(VarGet(s, "ZRENAMEOBJ.TITLE"), "Rename Color Scheme");
    EXPECT_EQ(VarGet(s, "RENAMEOBJ.FROM"), "OTHER");
}

TEST_F(ColorSchemes, EditReadsTheSchemeAndOpensColors) {
    List();
    LineCommands({{"NIGHT", "e"}});
    EXPECT_EQ(TopName(), "COLORS") << Screen();
    // E also puts the scheme in use, so the panel edits the current colours and not a separate
    // copy.
    EXPECT_EQ(VarGet(s, "ZCOLORSCHEME"), "NIGHT");
    EXPECT_EQ(VarGet(s, "Colors.Scheme"), "NIGHT");
    EXPECT_EQ(VarGet(s, "Colors.DlgLabel.FG"), "4");
    EXPECT_EQ(VarGet(s, "Colors.DlgLabel.BG"), "9");
    // The pair is held a second time as one text, beside the separate foreground and background.
    EXPECT_EQ(VarGet(s, "Colors.Color.DlgLabel"), "4,9");
    Command("END");
    EXPECT_EQ(TopName(), "COLORLIST");
}

TEST_F(ColorSchemes, NewSchemeNamesAreCheckedThenTheColoursAreWritten) {
    // These colours differ from the built-in ones in a palette entry and an element, so the file
    // comparison proves that the colours in use were saved.
    ColorScheme mine = ColorSchemeBuiltIn();
    mine.palette[3] = 0xFEFDFC;
    mine.elements[PE_NOTELINE] = {12, 1};
    ColorSchemeSet(s, mine);
    Command("DIALOG NEWSCHEME");
    ASSERT_EQ(TopName(), "NEWSCHEME") << Screen();
    struct Case {
        const char* name;
        const char* message;
    };
    // The hyphen in my-1 breaks the rule for letters and digits, and the second case gives no
    // name.
    for (const Case& c :
         {Case{"my-1", "DLGCLRLIST5:  Scheme name must be all alphanumeric (A-Z, 0-9)"},
          Case{"", "DLGCLRLIST10:  Scheme name required"}}) {
        ts.ClearMessages();
        TypeAfter("Scheme name:", c.name);
        Command("");
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(TopName(), "NEWSCHEME");
        EXPECT_EQ(FramesNamed("NEWSCHEME"), 1);
    }
    EXPECT_EQ(VarGet(s, "ZCOLORSCHEME"), "3270BLUE");
    ts.ClearMessages();
    TypeAfter("Scheme name:", "dark2");
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(VarGet(s, "ZCOLORSCHEME"), "DARK2");
    // The scheme is named in upper case inside the file, while the file itself keeps the name as
    // typed.
    EXPECT_EQ(ts.ReadFile(user + "/dark2.cs"), ColorSchemeText("DARK2", mine));
    EXPECT_EQ(TopName(), "COLORS");
    EXPECT_EQ(FramesNamed("NEWSCHEME"), 0);
    // Read back, the 16 colours and 27 pairs are the ones saved.
    ColorSchemeSet(s, ColorSchemeBuiltIn());
    ASSERT_EQ(ColorSchemeRead(s, "DARK2"), 0);
    EXPECT_EQ(ColorSchemeCurrent(s).palette, mine.palette);
    EXPECT_EQ(ColorSchemeCurrent(s).elements, mine.elements);
}

TEST_F(ColorSchemes, ANewSchemeThatCannotBeWrittenKeepsTheSchemeInUse) {
    // The first folder does not exist. The scheme is not written to the second one instead,
    // although that folder is there.
    VarSet(s, "ZPATH.COLORIZATION", ts.root() + "/missing;" + user);
    Command("DIALOG NEWSCHEME");
    TypeAfter("Scheme name:", "dark2");
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "DLGCLRLIST50:  Unable to open color scheme 'DARK2' for write"});
    EXPECT_EQ(VarGet(s, "ZCOLORSCHEME"), "3270BLUE");
    EXPECT_EQ(TopName(), "NEWSCHEME");
    EXPECT_EQ(FramesNamed("NEWSCHEME"), 1);
}

TEST_F(ColorSchemes, ColorsStoresUpToTheFirstRefusedPairAndStillWritesTheScheme) {
    Command("DIALOG COLORS");
    ASSERT_EQ(TopName(), "COLORS") << Screen();
    // The pairs are stored in the panel's own order: Edit and the button are accepted, Status has
    // equal colours and stops the pass, and Message after it is not stored.
    TypePair("Edit", "5", "6");
    TypePair("Dlg button", "7", "8");
    TypePair("Status", "4", "4");
    TypePair("Message", "1", "2");
    Command("");
    EXPECT_EQ(Messages(),
              std::vector<std::string>{
                  "'STATUS LINE' foreground color must be different than background color."});
    EXPECT_EQ(Element(PE_EDITTEXT), (Pair{5, 6}));
    EXPECT_EQ(Element(PE_DIALOGBUTTON), (Pair{7, 8}));
    // The refused 4,4 leaves the old pair, and the message line below keeps its old pair as well.
    EXPECT_EQ(Element(PE_STATUSLINE), (Pair{7, 10}));
    EXPECT_EQ(Element(PE_MESSAGELINE), (Pair{11, 0}));
    const std::string file = ts.ReadFile(user + "/3270blue.cs");
    // The accepted pair is in the file although the same pass ended in a refusal.
    EXPECT_NE(file.find("EditText=5,6\n"), std::string::npos) << file;
    EXPECT_NE(file.find("StatusLine=7,10\n"), std::string::npos) << file;
    EXPECT_EQ(TopName(), "COLORS");
    EXPECT_EQ(FramesNamed("COLORS"), 1);
    // Shown again with the stored pairs; the fixed rows are built in the new colours.
    EXPECT_EQ(VarGet(s, "Colors.Status.BG"), "10");
    EXPECT_EQ(VarGet(s, "Colors.Color.Edit"), "5,6");
    const int buttons = PanelRow(14);
    // find counts from 0 and screen columns from 1, hence the added 1.
    const int apply = static_cast<int>(Row(buttons).find("Apply")) + 1;
    EXPECT_EQ(ColorAt(buttons, apply), 7 * 16 + 8) << Screen();
    TypePair("Status", "1", "2");
    Command("");
    // The messages were not cleared, so a count of 1 is the earlier refusal and this pass added
    // none.
    EXPECT_EQ(Messages().size(), 1u);
    // The bottom row is the status line, now in its new pair: 1 * 16 + 2 = 18.
    EXPECT_EQ(ColorAt(P()->rows, 3), 1 * 16 + 2);
}

TEST_F(ColorSchemes, ColorsRefusesAColourOutsideThePalette) {
    struct Case {
        const char* fg;
        const char* message;
    };
    // One value just above the palette's last entry 15, one below 0 and one that is no number. All
    // three get the same message.
    for (const Case& c : {Case{"16", "'FOUND TEXT' foreground color must be between 0 and 15."},
                          Case{"-1", "'FOUND TEXT' foreground color must be between 0 and 15."},
                          Case{"x", "'FOUND TEXT' foreground color must be between 0 and 15."}}) {
        SCOPED_TRACE(c.fg);
        Command("DIALOG COLORS");
        ts.ClearMessages();
        TypePair("Find", c.fg, "2");
        // A valid pair that comes after the refused one. It must not be stored, so the line
        // numbers keep 3,2.
        TypePair("Numbers", "1", "2");
        Command("");
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(Element(PE_FOUNDTEXT), (Pair{0, 14}));
        EXPECT_EQ(Element(PE_LINENUMBERS), (Pair{3, 2}));
        Command("CANCEL");
    }
}

TEST_F(ColorSchemes, ASchemeLineOutsideThePaletteChangesNothing) {
    struct Case {
        const char* line;
        const char* message;  // null: passed over without one
    };
    // A colour out of range is reported. An entry number out of range, such as Color99 or Color-1,
    // is passed over silently and must not write beyond the 16 entries.
    for (const Case& c :
         {Case{"EditText=99,200", "'EDIT TEXT' foreground color must be between 0 and 15."},
          Case{"EditText=3,-1", "'EDIT TEXT' background color must be between 0 and 15."},
          Case{"Color99=1,2,3", nullptr}, Case{"Color-1=1,2,3", nullptr}}) {
        SCOPED_TRACE(c.line);
        ts.ClearMessages();
        ts.WriteFile("user/odd.cs", std::string("Scheme=ODD\n") + c.line + "\n");
        // A refused line does not make the read fail: it still returns 0.
        ASSERT_EQ(ColorSchemeRead(s, "ODD"), 0);
        EXPECT_EQ(ColorSchemeCurrent(s).palette, ColorSchemeBuiltIn().palette);
        // In the case 3,-1 the foreground alone would be valid, but the pair is taken or left as a
        // whole.
        EXPECT_EQ(Element(PE_EDITTEXT), (Pair{0, 3}));
        EXPECT_EQ(Messages(),
                  c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    }
}

// CLRPALETTE over the list: the 16 entries as red, green and blue.
class Palette : public ColorSchemes {
   protected:
    void SetUp() override {
        ColorSchemes::SetUp();
        // The list is opened first, so that closing the palette has a frame to return to.
        List();
        Command("DIALOG CLRPALETTE");
        ASSERT_EQ(TopName(), "CLRPALETTE") << Screen();
    }
    // Types red, green and blue into entry i's fields.
    void Entry(int i, int red, int green, int blue) {
        // The entries stand in two blocks of eight rows, the second 38 columns to the right. Entry
        // 10 is on dialog row 4 + 2 = 6 with its red field at column 4 + 38 + 6 = 48.
        const int row = PanelRow(4 + i % 8);
        const int column = 4 + 38 * (i / 8) + 6;
        int k = 0;
        for (int value : {red, green, blue}) {
            // The three fields start 6 columns apart, so entry 10 has red at 48, green at 54 and
            // blue at 60.
            Click(row, column + 6 * k++);
            PanelEraseEof(P());
            Chars(std::to_string(value));
        }
    }
};

TEST_F(Palette, ShowsTheEntriesAndStoresThemWithTheSchemeWritten) {
    EXPECT_NE(DialogRow(4).find(" 0   0     0     0"), std::string::npos) << Screen();
    EXPECT_NE(DialogRow(7).find(" 3   255   255   255"), std::string::npos) << Screen();
    Entry(10, 1, 2, 3);
    Entry(15, 250, 0, 250);
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    // Red is the high byte and blue the low one, so 1, 2, 3 gives 0x010203. For entry 15, 250 is
    // 0xFA.
    EXPECT_EQ(ColorSchemeCurrent(s).palette[10], 0x010203u);
    EXPECT_EQ(ColorSchemeCurrent(s).palette[15], 0xFA00FAu);
    // The edit settings hold their own copy of the palette, which has to follow the change.
    EXPECT_EQ(s->edit.palette[10], 0x010203u);
    EXPECT_NE(ts.ReadFile(user + "/3270blue.cs").find("Color10=1,2,3\n"), std::string::npos);
    // The frame below is drawn again.
    EXPECT_EQ(TopName(), "COLORLIST");
    EXPECT_EQ(FramesNamed("CLRPALETTE"), 0);
}

TEST_F(Palette, TwoEqualEntriesStoreNothingAndThePanelComesBackAsTyped) {
    Entry(4, 255, 255, 255);  // entry 3's white
    // Different from the rest and valid, yet it must not be stored, because the check covers the
    // whole palette first.
    Entry(5, 9, 9, 9);
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{"DLGCLRPAL5:  Duplicate color in palette."});
    EXPECT_EQ(ColorSchemeCurrent(s).palette, ColorSchemeBuiltIn().palette);
    EXPECT_EQ(ts.ReadFile(user + "/3270blue.cs"),
              ColorSchemeText("3270BLUE", ColorSchemeBuiltIn()));
    EXPECT_EQ(TopName(), "CLRPALETTE");
    EXPECT_EQ(FramesNamed("CLRPALETTE"), 1);
    // Entry 5 stands on dialog row 4 + 5 = 9 and still shows the typed values, although nothing
    // was stored.
    EXPECT_NE(DialogRow(9).find(" 5   9     9     9"), std::string::npos) << Screen();
}

TEST_F(Palette, AValueOutside0To255IsRefusedByItsField) {
    Entry(2, 256, 0, 0);
    Command("");
    ASSERT_EQ(Messages().size(), 1u);
    // rfind from position 0 tests only the start of the text, so the wording after the message
    // number is left open.
    EXPECT_EQ(Messages()[0].rfind("DLG25:", 0), 0u) << Messages()[0];
    EXPECT_EQ(ColorSchemeCurrent(s).palette, ColorSchemeBuiltIn().palette);
    EXPECT_EQ(TopName(), "CLRPALETTE");
}

}  // namespace
