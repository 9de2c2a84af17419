// The Tolmar profile: VEKRQ.prf lines read with the edition's defaults and search paths, the path
// and type histories it keeps, every persistent variable written back whole, and the colour
// scheme with its 3270BLUE fallback.
#include "panel/profile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session/color_selectors.h"
#include "core/session/session.h"
#include "core/session/userprofile.h"
#include "core/session/var.h"
#include "panel/colorscheme.h"
#include "panel/options.h"
#include "panel/panel.h"
#include "panel/panelstate.h"
#include "platform/os/files.h"
#include "tests/support/harness.h"

namespace {

// Each test writes profile, scheme or Options files below the session's root, loads them with
// PanelProfileLoad and looks at the variables, histories, colours and messages. ProfileWrite then
// puts the result back in the user's folder, where it is read as plain text. Writing has an effect
// only once a load has been done.
class TolmarProfileTest : public ::testing::Test {
   protected:
    void SetUp() override { s = t.session(); }
    // The session's user is "tester". WriteProfile spells out the same path relative to the root,
    // so the two must be changed together.
    std::string UserFolder() const { return t.root() + "/rw/System/tester"; }
    std::string ProfilePath() const { return UserFolder() + "/VEKRQ.prf"; }
    void WriteProfile(const std::string& text) { t.WriteFile("rw/System/tester/VEKRQ.prf", text); }

    TestSession t;
    Session* s = nullptr;
};

// Compares the colours alone: the scheme's name is held in ZCOLORSCHEME and not looked at here.
bool operator==(const ColorScheme& a, const ColorScheme& b) {
    return a.palette == b.palette && a.elements == b.elements;
}

}  // namespace

TEST_F(TolmarProfileTest, ProfileLines) {
    struct Case {
        std::string line;
        std::string name;
        std::string value;
    };
    // A setting is a name, a run of blanks, commas and equal signs, and the rest of the line as
    // value. In "ZBAR = ,=value with trailing blanks  " the whole " = ,=" is the separator, and
    // the blanks at the end belong to the value. Names are turned to upper case, and old menu
    // style names become the present ones: MenuBar and GUI give ModernH, Modern gives ModernV.
    const Case cases[] = {
        {"ZMENUSTYLE=MenuBar", "ZMENUSTYLE", "ModernH"},
        {"ZMENUSTYLE=GUI", "ZMENUSTYLE", "ModernH"},
        {"ZMENUSTYLE=Modern", "ZMENUSTYLE", "ModernV"},
        {"ZMENUSTYLE=ModernV", "ZMENUSTYLE", "ModernV"},
        {"  ZFOO , three small words", "ZFOO", "three small words"},
        {"ZBAR = ,=value with trailing blanks  ", "ZBAR", "value with trailing blanks  "},
        {"ZCRLF=ends in cr lf\r", "ZCRLF", "ends in cr lf"},
        {"abc.d=1", "ABC.D", "1"},
        {" low.case 2", "LOW.CASE", "2"},
        {"a-b=1", "A-B", ""},    // not a name: the line is passed over
        {"NOSEP", "NOSEP", ""},  // a name alone is no setting
        {"ZEMPTY=", "ZEMPTY", ""},
    };
    for (const Case& c : cases) {
        // A fresh session for each line, since several cases set the same variable and a value
        // left from one could hide a failure in the next.
        TestSession t2;
        t2.WriteFile("rw/System/tester/VEKRQ.prf", c.line + "\n");
        Session* s2 = t2.session();
        EXPECT_EQ(PanelProfileLoad(s2), 0);
        if (c.name != "A-B") {  // not a name the store can look up
            EXPECT_EQ(VarGet(s2, c.name), c.value) << c.line;
        }
        // Holds for the passed-over lines too: neither "a-b=1" nor "NOSEP" gives a message.
        EXPECT_TRUE(t2.Messages().empty()) << c.line;
    }
}

TEST_F(TolmarProfileTest, ValuesReadArePersistentAndWrittenBack) {
    WriteProfile("ZFOO=bar\r\nMY.OPTION=on\nZEDIT.SHOWLINENUM=TRUE\n");
    PanelProfileLoad(s);
    // This flag is what lets ProfileWrite write at all, so it is asserted before the write.
    ASSERT_TRUE(s->profileLoaded);
    ASSERT_EQ(ProfileWrite(s), 0);
    std::string text = t.ReadFile(ProfilePath());
    // Neither ZFOO nor MY.OPTION is an option the edition knows: being read from the profile is
    // enough to make a variable persistent.
    EXPECT_NE(text.find("MY.OPTION=on\n"), std::string::npos);
    EXPECT_NE(text.find("ZEDIT.SHOWLINENUM=TRUE\n"), std::string::npos);
    EXPECT_NE(text.find("ZFOO=bar\n"), std::string::npos);
    // The first line was read with CR LF, and the file is written with plain line feeds.
    EXPECT_EQ(text.find('\r'), std::string::npos);
}

TEST_F(TolmarProfileTest, HistoryLines) {
    WriteProfile(
        "ZHISTORY.FILEPATH.1=/src/a\n"
        "ZHISTORY.PCMD.1=FIND x\n"
        "ZHISTORY.FILE.1=/src/old.cbl\n"
        "ZHISTORY.OTHER.1=x\n"
        "ZHISTORY.FILEPATH.2=/src/b dir\n"
        "ZHISTORY.FILETYPE.1=*.cbl\n");
    PanelProfileLoad(s);
    // PCMD and FILE lines are dropped in silence, while a kind that is not known is reported and
    // the lines after it are still read.
    EXPECT_EQ(t.Messages(),
              std::vector<std::string>{"PROFILE5:  Unknown history var found in VEK global profile "
                                       "'ZHISTORY.OTHER.1'"});
    // Each line read goes to the front of its history, so the last one in the file, number 2, is
    // at index 0. The blank in "/src/b dir" is part of the path.
    EXPECT_EQ(PathHistoryGet(s, 0), "/src/b dir");
    EXPECT_EQ(PathHistoryGet(s, 1), "/src/a");
    // An index past the entries held gives an empty text.
    EXPECT_EQ(PathHistoryGet(s, 2), "");
    EXPECT_EQ(TypeHistoryGet(s, 0), "*.cbl");
    // History lines are not variables.
    EXPECT_EQ(VarGet(s, "ZHISTORY.PCMD.1"), "");
    EXPECT_EQ(VarGet(s, "ZHISTORY.FILEPATH.1"), "");

    // Written back oldest first, as they were read.
    ASSERT_EQ(ProfileWrite(s), 0);
    std::string text = t.ReadFile(ProfilePath());
    // Searched as one piece, which checks order, numbering and that paths come before types. Index
    // 1 is written as number 1 and index 0 as number 2, so the next read rebuilds the same order.
    EXPECT_NE(text.find("ZHISTORY.FILEPATH.1=/src/a\nZHISTORY.FILEPATH.2=/src/b dir\n"
                        "ZHISTORY.FILETYPE.1=*.cbl\n"),
              std::string::npos);
    // The kinds not kept when reading are gone from the file after the first write.
    EXPECT_EQ(text.find("ZHISTORY.PCMD"), std::string::npos);
    EXPECT_EQ(text.find("ZHISTORY.OTHER"), std::string::npos);
}

TEST_F(TolmarProfileTest, RoundTripGivesTheSameProfile) {
    WriteProfile(
        "ZMENUSTYLE=MenuBar\nZCOLORSCHEME=3270BLUE\nZOWN.NOTE=a = b, c\n"
        "ZHISTORY.FILEPATH.1=/x\nZHISTORY.FILETYPE.1=*.c\nZHISTORY.FILETYPE.2=*.h\n");
    PanelProfileLoad(s);
    VarSet(s, "ZNEW.OPTION", "set in this run");
    // Declaring with true is what makes a variable set in the run persistent. ZNOT.KEPT gets a
    // value but no such declaration and must be missing from the file.
    VarDeclare(s, "ZNEW.OPTION", true);
    VarSet(s, "ZNOT.KEPT", "not persistent");
    // Becomes the most recent path, so it is written after "/x" and is at index 0 in the second
    // run.
    PathHistoryAdd(s, "/y");
    ASSERT_EQ(ProfileWrite(s), 0);
    std::string first = t.ReadFile(ProfilePath());
    // The file gets the converted style name, not the "MenuBar" it was read with.
    EXPECT_NE(first.find("ZMENUSTYLE=ModernH\n"), std::string::npos);
    // The separator ends at the first character that is not a blank, comma or equal sign, so those
    // inside the value stay.
    EXPECT_NE(first.find("ZOWN.NOTE=a = b, c\n"), std::string::npos);
    EXPECT_NE(first.find("ZNEW.OPTION=set in this run\n"), std::string::npos);
    EXPECT_EQ(first.find("ZNOT.KEPT"), std::string::npos);
    // The search paths are worked out at each load and must not get into the file.
    EXPECT_EQ(first.find("ZPATH."), std::string::npos);

    // A second run reads what the first wrote and writes it again unchanged.
    TestSession t2;
    t2.WriteFile("rw/System/tester/VEKRQ.prf", first);
    PanelProfileLoad(t2.session());
    EXPECT_TRUE(t2.Messages().empty());
    EXPECT_EQ(VarGet(t2.session(), "ZNEW.OPTION"), "set in this run");
    EXPECT_EQ(PathHistoryGet(t2.session(), 0), "/y");
    EXPECT_EQ(TypeHistoryGet(t2.session(), 0), "*.h");
    ASSERT_EQ(ProfileWrite(t2.session()), 0);
    // The whole text is compared, so the order of the lines, and not just their values, has to be
    // the same from one write to the next.
    EXPECT_EQ(t2.ReadFile(t2.root() + "/rw/System/tester/VEKRQ.prf"), first);
}

TEST_F(TolmarProfileTest, DefaultsSearchPathsAndSessionCopies) {
    PanelProfileLoad(s);
    EXPECT_TRUE(t.Messages().empty());
    // No profile exists here, so these are the values of a first start. Being persistent, they
    // also appear in the file after the first write.
    const std::pair<const char*, const char*> defaults[] = {
        {"ZCOPY.OVERWRITE", "PROMPT"},
        {"ZENTER.STYLE", "3270"},
        {"ZENTER.KEY.3270", "Ctrl+Enter"},
        {"ZENTER.KEY.CR", "Enter"},
        {"ZSCROLLBAR.H", "TRUE"},
        {"ZSCROLLBAR.V", "TRUE"},
        {"ZMENUSTYLE", "Legacy"},
        {"ZBACKSPACE", "DESTRUCTIVE"},
        {"ZBACKUP", "FILEPROF"},
        {"ZXLATESUBCHAR", "?"},
        {"ZFONT.DISPLAY", "Courier,10,Normal,DEFAULT"},
        {"ZFONT.PRINT", "Courier,10,Normal,DEFAULT"},
        {"ZPRNSTYLE", "DEFAULT"},
        {"ZMULT.TYPE.1", "*.*"},
        {"ZMULT.TYPE.SIZE", "10"},
        {"ZMULT.PATH.0", "1"},
        {"ZMULT.PATH.1", "/"},
        {"ZFLISTPXBPATH", "/"},
        {"ZFLISTPXBEXT", "*.*"},
        {"ZFLIST.LASTSORT", "NAME ASCENDING"},
        {"ZRECENT.SORTBYNAME", "FALSE"},
        {"ZCOLORSCHEME", "3270BLUE"},
        {"ZPFSHOW", "FALSE"},
        {"ZPFSHOW.STYLE", "Numbers"},
        {"ZPFSHOW.BASE", "TRUE"},
        {"ZCOMP.MAXRECLEN", "255"},
        {"ZCOMP.MODE", "Quick"},
        {"ZCOMP.IGNORE.CASE", "FALSE"},
    };
    ASSERT_EQ(ProfileWrite(s), 0);
    std::string text = t.ReadFile(ProfilePath());
    for (const auto& [name, value] : defaults) {
        EXPECT_EQ(VarGet(s, name), value) << name;
        // The line end is part of the search, or a default of "1" would be found in a line holding
        // "10".
        EXPECT_NE(text.find(std::string(name) + "=" + value + "\n"), std::string::npos) << name;
    }

    std::string user = UserFolder();
    std::string all = t.root() + "/rw/System/AllUsers";
    // The order is the search order: the user's own folder, then the one for all users, then the
    // installed profiles.
    std::string named = user + ";" + all + ";" + s->installFolder + "/Profiles";
    EXPECT_EQ(VarGet(s, "ZPATH.COLORIZATION"), named);
    EXPECT_EQ(VarGet(s, "ZPATH.FILEPROFILES"), named);
    EXPECT_EQ(VarGet(s, "ZPATH.PRINTSTYLES"), named);
    EXPECT_EQ(VarGet(s, "ZPATH.USERCOMMANDS"), named);
    // Help comes from the installation alone, and the two paths below point to the user's folder
    // alone.
    EXPECT_EQ(VarGet(s, "ZPATH.HELP"), s->installFolder + "/Help");
    EXPECT_EQ(VarGet(s, "ZPATH.DYNLIST"), user);
    EXPECT_EQ(VarGet(s, "ZPATH.WINSAVED"), user);
    EXPECT_EQ(VarGet(s, "ZPATH.TEMP"), t.root() + "/rw/Temp/tester");

    // The load also copies some settings into typed fields: TRUE and FALSE become bools and the
    // substitute character a single char.
    TolmarProfile* p = PanelProfileState(s);
    EXPECT_EQ(p->enterStyle, "3270");
    EXPECT_EQ(p->enterKey3270, "Ctrl+Enter");
    EXPECT_EQ(p->enterKeyCr, "Enter");
    EXPECT_TRUE(p->scrollBarH);
    EXPECT_TRUE(p->scrollBarV);
    EXPECT_EQ(p->xlateSubChar, '?');
}

TEST_F(TolmarProfileTest, ProfileValuesWinOverDefaultsButNotOverSearchPaths) {
    WriteProfile(
        "ZSCROLLBAR.V=FALSE\nZXLATESUBCHAR=#\nZPATH.HELP=/elsewhere\n"
        "ZENTER.KEY.3270=RightCtrl-and-much-more\nZMULT.PATH.1=/data\n");
    PanelProfileLoad(s);
    TolmarProfile* p = PanelProfileState(s);
    EXPECT_FALSE(p->scrollBarV);
    EXPECT_TRUE(p->scrollBarH);
    EXPECT_EQ(p->xlateSubChar, '#');
    // The copy in the session is cut to 15 characters: "RightCtrl" is 9, "-and-" makes 14, and the
    // "m" is the last one kept.
    EXPECT_EQ(p->enterKey3270, "RightCtrl-and-m");
    // An ordinary default gives way to the profile, here "/" to "/data". ZPATH.HELP below does
    // not, since the search paths are set whatever the file says.
    EXPECT_EQ(VarGet(s, "ZMULT.PATH.1"), "/data");
    EXPECT_EQ(VarGet(s, "ZPATH.HELP"), s->installFolder + "/Help");
    ASSERT_EQ(ProfileWrite(s), 0);
    // The line read from the old profile is gone as well, so a stale path does not stay in the
    // file.
    EXPECT_EQ(t.ReadFile(ProfilePath()).find("ZPATH.HELP"), std::string::npos);
}

TEST_F(TolmarProfileTest, AllUsersProfileWhenTheUserHasNone) {
    t.WriteFile("rw/System/AllUsers/VEKRQ.prf", "ZSHARED.OPTION=from all users\n");
    PanelProfileLoad(s);
    EXPECT_EQ(VarGet(s, "ZSHARED.OPTION"), "from all users");
    // Reading may fall back to the shared profile, but writing goes to the user's folder, which
    // turns the shared settings into the user's own.
    ASSERT_EQ(ProfileWrite(s), 0);
    EXPECT_NE(t.ReadFile(ProfilePath()).find("ZSHARED.OPTION=from all users\n"), std::string::npos);
    // The user's own profile hides the shared one from then on.
    TestSession t2;
    t2.WriteFile("rw/System/AllUsers/VEKRQ.prf", "ZSHARED.OPTION=from all users\n");
    t2.WriteFile("rw/System/tester/VEKRQ.prf", "ZOTHER=1\n");
    PanelProfileLoad(t2.session());
    // One profile is read, not both merged: a setting found only in the shared file is lost once
    // the user has a file, even one with a single line.
    EXPECT_EQ(VarGet(t2.session(), "ZSHARED.OPTION"), "");
}

TEST_F(TolmarProfileTest, BadNamesReportedAndSkipped) {
    WriteProfile("Z1=x\nZGOOD=yes\nZBAD-NAME=z\n");
    PanelProfileLoad(s);
    EXPECT_EQ(VarGet(s, "ZGOOD"), "yes");
    std::vector<std::string> m = t.Messages();
    // One message for each bad name, and ZGOOD between them is still set. The "a-b=1" of
    // ProfileLines is not reported, so not every line passed over gives a message.
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].rfind("VAR15:", 0), 0u);
    EXPECT_EQ(m[1].rfind("VAR15:", 0), 0u);
}

TEST_F(TolmarProfileTest, LongLineStaysOneValue) {
    // Long enough to show that a line is not cut or split at some buffer size. ZNEXT checks that
    // reading goes on at the right place afterwards.
    std::string value(5000, 'v');
    WriteProfile("ZLONG=" + value + "\nZNEXT=1\n");
    PanelProfileLoad(s);
    EXPECT_EQ(VarGet(s, "ZLONG"), value);
    EXPECT_EQ(VarGet(s, "ZNEXT"), "1");
    EXPECT_TRUE(t.Messages().empty());
}

TEST_F(TolmarProfileTest, WriteOnlyAfterLoadAndNeverHalfDone) {
    VarSet(s, "ZEARLY", "x");
    VarDeclare(s, "ZEARLY", true);
    // Before a load the write does nothing and still returns 0. Otherwise the few variables set so
    // far would replace the user's whole profile.
    EXPECT_EQ(ProfileWrite(s), 0);
    EXPECT_FALSE(OsExists(ProfilePath()));

    PanelProfileLoad(s);
    // A value holding a line end cannot add a line of its own.
    VarSet(s, "ZNOTE", "first line\nZPATH.HELP=/tmp/evil\r\nthird");
    // Made persistent so that it reaches the file. The value is cut at its first line end, giving
    // "ZNOTE=first line", and the text after it is not written in any form.
    VarDeclare(s, "ZNOTE", true);
    ASSERT_EQ(ProfileWrite(s), 0);
    std::string text = t.ReadFile(ProfilePath());
    EXPECT_NE(text.find("ZNOTE=first line\n"), std::string::npos);
    EXPECT_EQ(text.find("evil"), std::string::npos);

    // A profile that cannot be replaced: the message, and the old text stays.
    std::string old = text;
    std::string blocked = t.root() + "/blocked";
    // A folder takes the place of the profile file, so opening it for writing has to fail whatever
    // rights the test runs with.
    OsMakeDirs(blocked + "/System/tester/VEKRQ.prf", 0700);
    // The profile's path follows rwRoot at the time of the write, so changing it here sends the
    // next write to the blocked place.
    s->rwRoot = blocked;
    t.ClearMessages();
    EXPECT_EQ(ProfileWrite(s), -1);
    EXPECT_EQ(t.Messages(),
              std::vector<std::string>{"PROFILE10:  Unable to open file profile '" + blocked +
                                       "/System/tester/VEKRQ.prf' for WRITE."});
    EXPECT_EQ(t.ReadFile(ProfilePath()), old);
}

TEST_F(TolmarProfileTest, SharedAndPanelOptionsFilesAreReadWithTheProfile) {
    t.WriteFile("rw/System/tester/OptionsGeneral.txt", "MsgSound Sound2\n");
    t.WriteFile("rw/System/tester/OptionsEditor.txt", "ArrowKeyMode Windows\n");
    t.WriteFile("rw/System/tester/OptionsDisplay.txt", "FieldEffect None\n");
    PanelProfileLoad(s);
    EXPECT_FALSE(VarGet(s, "ZPATH.FILEPROFILES").empty());
    // The shared options, the editor's and the panel's display options come from three separate
    // files, and a single load must read them all.
    EXPECT_EQ(VarGet(s, "ZMSGSOUND"), "Sound2");
    // The session copies the arrow-key mode after the Options files are read.
    EXPECT_EQ(PanelProfileState(s)->arrowKeyMode, 'W');
    // The panel's own display options, copied into the session.
    EXPECT_EQ(VarGet(s, "ZFIELDEFFECT"), "None");
    // The margin follows from the option: with "None" there is no effect to leave room for.
    EXPECT_EQ(PanelSessionFieldEffectMargin(s), 0);
}

TEST(HistoryList, MostRecentFirst) {
    std::string list[16];
    // Each add goes to the front, so after sixteen of them index i holds "/p" and 15 - i: index 5
    // is "/p10" and index 15 the first one added.
    for (int i = 0; i < 16; ++i) HistoryAdd(list, 16, "/p" + std::to_string(i));
    EXPECT_EQ(list[0], "/p15");
    EXPECT_EQ(list[5], "/p10");
    EXPECT_EQ(list[15], "/p0");

    // An entry already held moves to the front; the ones before it move back one place.
    HistoryAdd(list, 16, "/p10");
    // "/p10" was at index 5. The five entries before it each move back one place, so "/p11" goes
    // from 4 to 5, while "/p9" at 6 and all after it stay where they were.
    EXPECT_EQ(list[0], "/p10");
    EXPECT_EQ(list[1], "/p15");
    EXPECT_EQ(list[5], "/p11");
    EXPECT_EQ(list[6], "/p9");

    // A seventeenth different entry drops the oldest.
    HistoryAdd(list, 16, "/new");
    // The list is full, so every entry moves back and "/p0" falls off the end, which leaves "/p1"
    // last.
    EXPECT_EQ(list[0], "/new");
    EXPECT_EQ(list[15], "/p1");

    // Exact comparison; empty and over-long texts are not kept.
    HistoryAdd(list, 16, "/NEW");
    // Differs from "/new" only in case and so counts as a new entry.
    EXPECT_EQ(list[0], "/NEW");
    EXPECT_EQ(list[1], "/new");
    HistoryAdd(list, 16, "");
    HistoryAdd(list, 16, std::string(256, 'x'));
    // Neither the empty text nor the one of 256 characters moved anything: the front is unchanged.
    EXPECT_EQ(list[0], "/NEW");
}

// Colour schemes.

TEST_F(TolmarProfileTest, NoSchemeFileGives3270BlueAndTheDefaultPalette) {
    // An installation folder with nothing in it, so that no shipped scheme can be found either.
    std::string empty = t.root() + "/install";
    OsMakeDirs(empty, 0700);
    s->installFolder = empty;
    // A Panel built in other colours: the scheme read shows through a new one.
    ASSERT_EQ(ColorSchemeSetElement(s, PE_DIALOGINPUT, 1, 2), 0);
    PanelDisplayOptionsDefaults(s);
    PanelNew(s, 24, 80);
    PanelObject* field = PanelFindObject(SessionGetPanel(s), "PCMDINFIELD");
    ASSERT_NE(field, nullptr);
    // Foreground and background are packed into one number, 1 * 16 + 2 = 18, to compare both at
    // once.
    ASSERT_EQ(field->fg * 16 + field->bg, 1 * 16 + 2);
    PanelProfileLoad(s);
    EXPECT_EQ(VarGet(s, "ZCOLORSCHEME"), "3270BLUE");
    EXPECT_TRUE(ColorSchemeCurrent(s) == ColorSchemeBuiltIn());
    // The session palette is the scheme's copy, 0xRRGGBB: entry 14 is red.
    EXPECT_EQ(s->edit.palette, ColorSchemeBuiltIn().palette);
    EXPECT_EQ(SessionGetPaletteColor(s, 14), 0xFF0000u);
    EXPECT_EQ(ColorSchemeCurrent(s).elements[PE_STATUSLINE], (std::array<uint8_t, 2>{7, 10}));
    // Looked up again because the load replaces the panel: the pointer got before it belongs to
    // the old one.
    field = PanelFindObject(SessionGetPanel(s), "PCMDINFIELD");
    ASSERT_NE(field, nullptr);
    const ColorScheme builtIn = ColorSchemeBuiltIn();
    const auto& input = builtIn.elements[PE_DIALOGINPUT];
    EXPECT_EQ(field->fg * 16 + field->bg, input[0] * 16 + input[1]);
    // The scheme asked for is itself the fallback, and its absence is reported once, not twice.
    EXPECT_EQ(t.Messages(),
              std::vector<std::string>{"DLGCLRLIST45:  Unable to open color scheme '3270BLUE'"});
    // The scheme is written, so the next start finds it.
    EXPECT_EQ(t.ReadFile(UserFolder() + "/3270blue.cs"),
              ColorSchemeText("3270BLUE", ColorSchemeBuiltIn()));
    TestSession t2;
    t2.session()->installFolder = empty;
    // The written file is put into a second session, again without shipped schemes. No message
    // there means the file was found and accepted.
    t2.WriteFile("rw/System/tester/3270blue.cs", t.ReadFile(UserFolder() + "/3270blue.cs"));
    PanelProfileLoad(t2.session());
    EXPECT_TRUE(t2.Messages().empty());
    EXPECT_TRUE(ColorSchemeCurrent(t2.session()) == ColorSchemeBuiltIn());
}

TEST_F(TolmarProfileTest, ShippedSchemeIsTheBuiltInOne) {
    // The shipped file must match the text made from the built-in scheme byte for byte, so a
    // change to either has to be made in both.
    EXPECT_EQ(t.ReadFile(std::string(VEK_SOURCE_DIR) + "/data/common/Profiles/3270blue.cs"),
              ColorSchemeText("3270BLUE", ColorSchemeBuiltIn()));
    PanelProfileLoad(s);
    EXPECT_TRUE(t.Messages().empty());
    EXPECT_TRUE(ColorSchemeCurrent(s) == ColorSchemeBuiltIn());
    // The fallback file is written only when none was found. With the shipped one there, the
    // user's folder stays without a copy.
    EXPECT_FALSE(OsExists(UserFolder() + "/3270blue.cs"));
}

TEST_F(TolmarProfileTest, MissingSchemeFallsBackTo3270BlueKeepingItsName) {
    ColorScheme blue = ColorSchemeBuiltIn();
    // Two changes from the built-in colours, so the check below can tell that the fallback was
    // read from the user's file.
    blue.palette[3] = 0x00102030;
    blue.elements[PE_EDITTEXT] = {1, 2};
    // The name is in upper case here and in lower case elsewhere: the scheme is found either way.
    t.WriteFile("rw/System/tester/3270BLUE.CS", ColorSchemeText("3270BLUE", blue));
    WriteProfile("ZCOLORSCHEME=MINE\n");
    PanelProfileLoad(s);
    // The user's choice stays in the variable though other colours are in use, so the scheme is
    // tried again at the next start.
    EXPECT_EQ(VarGet(s, "ZCOLORSCHEME"), "MINE");
    EXPECT_TRUE(ColorSchemeCurrent(s) == blue);
    EXPECT_EQ(t.Messages(),
              std::vector<std::string>{"DLGCLRLIST45:  Unable to open color scheme 'MINE'"});
}

TEST_F(TolmarProfileTest, SchemeWrittenReadsBackExactly) {
    PanelProfileLoad(s);
    ColorScheme mine = ColorSchemeBuiltIn();
    // Gives each entry its own colour with three different parts. The largest is 15 * 0x010203 =
    // 0x0F1E2D, so no part runs over into the next.
    for (int i = 0; i < 16; ++i)
        mine.palette[static_cast<size_t>(i)] = 0x00010203u * static_cast<uint32_t>(i);
    // Neighbouring numbers modulo 16 always differ, even at the wrap with 15 and 0, so the check
    // for equal colours leaves every pair alone.
    for (int e = 0; e < kSchemeElements; ++e)
        mine.elements[static_cast<size_t>(e)] = {static_cast<uint8_t>(e % 16),
                                                 static_cast<uint8_t>((e + 1) % 16)};
    ColorSchemeSet(s, mine);
    VarSet(s, "ZCOLORSCHEME", "Night");
    ASSERT_EQ(ColorSchemeWrite(s), 0);
    EXPECT_TRUE(OsIsFile(UserFolder() + "/night.cs"));

    // The built-in colours are put back first, or the read could do nothing and the comparison
    // would still pass.
    ColorSchemeSet(s, ColorSchemeBuiltIn());
    ASSERT_EQ(ColorSchemeRead(s, "NIGHT"), 0);
    EXPECT_TRUE(ColorSchemeCurrent(s) == mine);
    // The variable takes the name as given to the read, "NIGHT", not the "Night" it was written
    // under.
    EXPECT_EQ(VarGet(s, "ZCOLORSCHEME"), "NIGHT");
    EXPECT_TRUE(t.Messages().empty());
}

TEST_F(TolmarProfileTest, SchemeLinesCheckedAsTheyAreRead) {
    PanelProfileLoad(s);
    t.WriteFile("rw/System/tester/odd.cs",
                "Scheme=whatever\r\n"
                "Color16=1,2,3\r\n"  // no such palette entry
                "Color2=300,-4,7\r\n"
                "EditText=5,5\r\n"     // equal colours
                "BrowseText=16,2\r\n"  // outside the palette
                "StatusLine=1, 9\r\n"
                "Unknown=1,2\r\n");
    // Bad lines do not make the read fail: each is put right or passed over by itself, and the
    // result is still 0.
    ASSERT_EQ(ColorSchemeRead(s, "odd"), 0);
    const ColorScheme& c = ColorSchemeCurrent(s);
    // Palette parts are brought into 0 to 255: 300 becomes 255, -4 becomes 0 and 7 stays, which
    // gives 0xFF0007. This happens without a message.
    EXPECT_EQ(c.palette[2], 0xFF0007u);
    // A pair that cannot be used becomes 0 on 3 as a whole. For BrowseText only the 16 is out of
    // range, yet the 2 is not kept either.
    EXPECT_EQ(c.elements[PE_EDITTEXT], (std::array<uint8_t, 2>{0, 3}));
    EXPECT_EQ(c.elements[PE_BROWSETEXT], (std::array<uint8_t, 2>{0, 3}));
    EXPECT_EQ(c.elements[PE_STATUSLINE], (std::array<uint8_t, 2>{1, 9}));
    // Color16 has no entry to go to, and the last real one, 15, must not be touched by it.
    EXPECT_EQ(c.palette[15], ColorSchemeBuiltIn().palette[15]);
    // Just the two bad element lines are reported, in file order. Color16, the unknown name and
    // the corrected palette parts are passed over in silence.
    EXPECT_EQ(t.Messages(),
              (std::vector<std::string>{
                  "For color selector 8, FG = 5, BG = 5\n\n"
                  "Not allowed to set 'Foreground' color equal to 'Background' color.\n\n"
                  "Default color set:  FG = 0(Black), BG = 3(White)",
                  "'BROWSE TEXT' foreground color must be between 0 and 15."}));
}

TEST_F(TolmarProfileTest, ElementCheckNamesTheLastEqualPair) {
    ColorScheme c = ColorSchemeBuiltIn();
    c.elements[PE_FOUNDTEXT] = {4, 4};
    c.elements[PE_MESSAGELINE] = {9, 9};
    // Both equal pairs are counted and put right, but there is one message, and it names the
    // Message Line, the later of the two.
    EXPECT_EQ(ColorSchemeElements(s, "MINE", &c), 2);
    EXPECT_EQ(c.elements[PE_FOUNDTEXT], (std::array<uint8_t, 2>{0, 3}));
    EXPECT_EQ(c.elements[PE_MESSAGELINE], (std::array<uint8_t, 2>{0, 3}));
    EXPECT_EQ(t.Messages(),
              std::vector<std::string>{
                  "Color scheme  'MINE'    Field  'Message Line'\n\n"
                  "Not allowed to have 'Foreground' color equal to 'Background' color.\n\n"
                  "Assigned default colors:  FG = 0 (Black),  BG = 3 (White)"});
}

TEST_F(TolmarProfileTest, SchemeNamesAreNeverPaths) {
    PanelProfileLoad(s);
    // This file is just where "../x" would lead from the user's folder, so the -1 below comes from
    // the name being refused and not from a missing file.
    t.WriteFile("rw/System/x.cs", ColorSchemeText("x", ColorSchemeBuiltIn()));
    EXPECT_EQ(ColorSchemeRead(s, "../x"), -1);
    EXPECT_EQ(ColorSchemeRead(s, ".hidden"), -1);
    // The variable can hold any text, so the write checks the name as well. From the user's folder
    // this one would end up as rw/escape.cs.
    VarSet(s, "ZCOLORSCHEME", "../../escape");
    EXPECT_EQ(ColorSchemeWrite(s), -1);
    EXPECT_FALSE(OsExists(t.root() + "/rw/escape.cs"));
    // A refused name gives the same message as a scheme that cannot be opened, with "for write"
    // added when writing.
    EXPECT_EQ(t.Messages(),
              (std::vector<std::string>{
                  "DLGCLRLIST45:  Unable to open color scheme '../x'",
                  "DLGCLRLIST45:  Unable to open color scheme '.hidden'",
                  "DLGCLRLIST50:  Unable to open color scheme '../../escape' for write"}));
}
