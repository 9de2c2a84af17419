// The Lumira edition's profile: the reader's grammar through VEKRQ.prf, the edition's defaults,
// search paths that are never written back, the PF legend rows, the AllUsers profile read only
// when no one else could have planted it.
#include "windowed/profile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "core/session/session.h"
#include "core/session/userprofile.h"
#include "core/session/var.h"
#include "platform/os/files.h"
#include "tests/support/harness.h"

namespace {

// Writes profile texts below a temporary read/write root, loads them with ProfileLoad and checks
// the variables, the profile state and the messages that result. The user's file under
// System/tester and the shared one under System/AllUsers are the two sources, and some tests also
// call ProfileWrite and read the user's file back. SetUp gives the session its edition and install
// folder before a load. Tests that run through several cases make a new TestSession for each, so
// no variable carries over from one case to the next.
class LumiraProfileTest : public ::testing::Test {
   protected:
    void SetUp() override {
        s = t.session();
        s->edition = "Lumira";
        s->installFolder = std::string(VEK_BIN_DIR) + "/../share/vek/Lumira";
    }
    std::string UserProfile() const { return t.root() + "/rw/System/tester/VEKRQ.prf"; }
    std::string SharedProfile() const { return t.root() + "/rw/System/AllUsers/VEKRQ.prf"; }
    void WriteProfile(const std::string& text) { t.WriteFile("rw/System/tester/VEKRQ.prf", text); }
    // The mode is set after the file is written, so it does not depend on the umask in force when
    // the file was made.
    std::string WriteShared(const std::string& text, unsigned mode) {
        std::string path = t.WriteFile("rw/System/AllUsers/VEKRQ.prf", text);
        OsChmod(path, mode);
        return path;
    }

    TestSession t;
    Session* s = nullptr;
};

}  // namespace

TEST_F(LumiraProfileTest, LinesOfTheProfile) {
    struct Case {
        std::string line, name, value;
    };
    // Blanks and commas before the equals sign do not belong to the name, so "ZEDIT.A ,,=x" sets
    // ZEDIT.A to "x". A blank right after the sign is dropped, while blanks at the end of the line
    // stay in the value.
    const Case cases[] = {
        {"ZEDIT.TOOLBAR ,= TRUE", "ZEDIT.TOOLBAR", "TRUE"},
        {"ZEDIT.A ,,=x", "ZEDIT.A", "x"},
        {"ZKEEP=trailing  ", "ZKEEP", "trailing  "},
        {"MY.VAR=1", "MY.VAR", "1"},
        {"MY-VAR=1", "", ""},  // a hyphen: the line is ignored
    };
    for (const Case& c : cases) {
        TestSession t2;
        t2.session()->edition = "Lumira";
        // The line ends in CR LF, and the CR must not reach the value: ZKEEP has to come back with
        // just its two trailing blanks.
        t2.WriteFile("rw/System/tester/VEKRQ.prf", c.line + "\r\n");
        EXPECT_EQ(ProfileLoad(t2.session()), 0);
        // An empty name marks a line that is ignored; for it the test checks only that the load
        // returns 0 and shows no message.
        if (!c.name.empty()) {
            EXPECT_EQ(VarGet(t2.session(), c.name), c.value) << c.line;
        }
        EXPECT_TRUE(t2.Messages().empty()) << c.line;
    }
}

TEST_F(LumiraProfileTest, AnEmptyProfileGivesTheEditionsDefaults) {
    WriteProfile("");
    // An empty file still counts as a profile, so the result is 0; with no file at all it is -1.
    EXPECT_EQ(ProfileLoad(s), 0);
    const std::pair<const char*, const char*> expected[] = {
        {"ZFONT.DISPLAY", "Courier,10,Normal,DEFAULT"},
        {"ZFONT.PRINT", "Courier,10,Normal,DEFAULT"},
        {"ZCOLOR.PALETTE.10", "16711680"},
        {"ZCOLOR.PALETTE.03", "16777215"},
        {"ZOPEN.OPENWITH", "Edit"},
        {"ZOPEN.BROWSE", "FALSE"},
        {"ZOPEN.RECURS", "FALSE"},
        {"ZOPEN.PATH.SIZE", "10"},
        {"ZOPEN.PATH.0", "1"},
        {"ZOPEN.PATH.1", "/"},
        {"ZOPEN.TYPE.1", "*.*"},
        {"ZOPEN.ATTR.HIDDEN", "Ignore"},
        {"ZMULT.PATH.1", "/"},
        {"ZENTER.STYLE", "Windows"},
        {"ZENTER.KEY.3270", "Ctrl+Enter"},
        {"ZINSERT", "TRUE"},
        {"ZBACKUP", "FILEPROF"},
        {"ZCOMP.MODE", "Quick"},
    };
    for (const auto& [name, value] : expected) EXPECT_EQ(VarGet(s, name), value) << name;
    EXPECT_TRUE(s->insertMode);
    EXPECT_EQ(LumiraProfileState(s)->enterStyle, "Windows");
    EXPECT_EQ(LumiraProfileState(s)->xlateSubChar, '?');
    EXPECT_TRUE(s->profileLoaded);
}

TEST_F(LumiraProfileTest, ProfileValuesWinAndBrowseNeverSticks) {
    WriteProfile(
        "ZOPEN.OPENWITH=View\nZOPEN.BROWSE=TRUE\nZINSERT=FALSE\nZOPEN.PATH.1=/srv\n"
        "ZOPEN.PATH.0=1\nZOPEN.PATH.SIZE=4\n");
    ProfileLoad(s);
    EXPECT_EQ(VarGet(s, "ZOPEN.OPENWITH"), "View");
    EXPECT_EQ(VarGet(s, "ZOPEN.BROWSE"), "FALSE");
    EXPECT_FALSE(s->insertMode);
    EXPECT_EQ(VarGet(s, "ZOPEN.PATH.1"), "/srv");  // a history keeps its entries
    // The size is not taken from the profile: 4 was written there, and 10 stands after the load.
    EXPECT_EQ(VarGet(s, "ZOPEN.PATH.SIZE"), "10");
    // The Options files are read after the profile and win; the session keeps the first letter.
    EXPECT_EQ(LumiraProfileState(s)->arrowKeyMode, VarGet(s, "ZEDIT.ARROWKEYMODE")[0]);
}

TEST_F(LumiraProfileTest, SearchPathsAreSetAtStartAndNeverWrittenBack) {
    WriteProfile("ZPATH.HELP=/planted/help\nZOWN=1\n");
    ProfileLoad(s);
    // The path built from the install folder replaces the one the profile gave.
    EXPECT_EQ(VarGet(s, "ZPATH.HELP"), s->installFolder + "/Help");
    EXPECT_EQ(VarGet(s, "ZPATH.TEMP"), t.root() + "/rw/Temp/tester");
    ASSERT_EQ(ProfileWrite(s), 0);
    std::string text = t.ReadFile(UserProfile());
    EXPECT_EQ(text.find("ZPATH."), std::string::npos);
    // ZOWN came from the same profile as ZPATH.HELP, so the write leaves out the search paths and
    // not everything that was read.
    EXPECT_NE(text.find("ZOWN=1\n"), std::string::npos);
    EXPECT_NE(text.find("ZOPEN.PATH.SIZE=10\n"), std::string::npos);
}

TEST_F(LumiraProfileTest, PfLegendRowsFollowTheFlags) {
    struct Case {
        const char* text;
        int rows;
    };
    // Each range of twelve keys that is switched on adds one row, so F01TOF12 with F37TOF48 gives
    // 2. ZPFSHOW.GLOBAL has to be TRUE in capitals as well: with "true", or without that line, the
    // count is 0.
    const Case cases[] = {
        {"ZPFSHOW.GLOBAL=TRUE\nZPFSHOW.F13TOF24=TRUE\n", 1},
        {"ZPFSHOW.GLOBAL=TRUE\nZPFSHOW.F01TOF12=TRUE\nZPFSHOW.F37TOF48=TRUE\n", 2},
        {"ZPFSHOW.GLOBAL=true\nZPFSHOW.F13TOF24=TRUE\n", 0},
        {"ZPFSHOW.F13TOF24=TRUE\n", 0},
    };
    for (const Case& c : cases) {
        TestSession t2;
        t2.session()->edition = "Lumira";
        t2.WriteFile("rw/System/tester/VEKRQ.prf", c.text);
        ProfileLoad(t2.session());
        EXPECT_EQ(LumiraProfileState(t2.session())->pfShowRows, c.rows) << c.text;
    }
}

TEST_F(LumiraProfileTest, WithoutAnyProfileTheDefaultsApplyAndTheResultSaysSo) {
    // The -1 is only a report: the defaults are set all the same and no message is shown.
    EXPECT_EQ(ProfileLoad(s), -1);
    EXPECT_EQ(VarGet(s, "ZOPEN.OPENWITH"), "Edit");
    EXPECT_TRUE(t.Messages().empty());
    // The first write makes the user's own profile.
    ASSERT_EQ(ProfileWrite(s), 0);
    EXPECT_NE(t.ReadFile(UserProfile()).find("ZFONT.DISPLAY=Courier,10,Normal,DEFAULT\n"),
              std::string::npos);
}

TEST_F(LumiraProfileTest, TheSharedProfileIsReadOnlyWhenNoOneElseCouldWriteIt) {
    WriteShared("ZSHARED=yes\n", 0644);
    ProfileLoad(s);
    EXPECT_EQ(VarGet(s, "ZSHARED"), "yes");
    EXPECT_TRUE(t.Messages().empty());

    // 0666 lets everyone write and 0664 only the group besides the owner; either is enough to have
    // the file skipped, with a single message that names it.
    for (unsigned mode : {0666u, 0664u}) {
        TestSession t2;
        t2.session()->edition = "Lumira";
        std::string path = t2.WriteFile("rw/System/AllUsers/VEKRQ.prf", "ZSHARED=planted\n");
        OsChmod(path, mode);
        ProfileLoad(t2.session());
        EXPECT_EQ(VarGet(t2.session(), "ZSHARED"), "");
        ASSERT_EQ(t2.Messages().size(), 1u);
        EXPECT_NE(t2.LastMessage().find(path), std::string::npos);
        EXPECT_NE(t2.LastMessage().find("PROFILE7"), std::string::npos);
    }
    // Changing a file's owner takes root, so this case is left out for other users. The mode is
    // the 0644 that was accepted above, which leaves the foreign owner as the reason for the
    // refusal.
    if (geteuid() == 0) {
        TestSession t3;
        t3.session()->edition = "Lumira";
        std::string path = t3.WriteFile("rw/System/AllUsers/VEKRQ.prf", "ZSHARED=planted\n");
        OsChmod(path, 0644);
        ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
        ProfileLoad(t3.session());
        EXPECT_EQ(VarGet(t3.session(), "ZSHARED"), "");
        EXPECT_NE(t3.LastMessage().find("PROFILE7"), std::string::npos);
    }
}

TEST_F(LumiraProfileTest, TheUsersOwnProfileHidesTheSharedOne) {
    WriteShared("ZSHARED=yes\n", 0666);  // never looked at
    WriteProfile("ZMINE=1\n");
    ProfileLoad(s);
    EXPECT_EQ(VarGet(s, "ZMINE"), "1");
    EXPECT_EQ(VarGet(s, "ZSHARED"), "");
    // A shared file with mode 0666 brings a message when it is considered, so an empty list shows
    // that it was passed over.
    EXPECT_TRUE(t.Messages().empty());
}
