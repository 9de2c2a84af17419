// The drive dialogs on Linux: DRIVELIST lists the mounted file systems with their space and opens
// a file list on the one chosen with S; DRIVETOURL lists the letters D to Z and their mappings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/files/flist.h"
#include "core/session/var.h"
#include "panel/dialog_drives.h"
#include "tests/panel/propsheet_fixture.h"

namespace {

// Checks the drive size text by itself, then works both drive dialogs through clicks, typed line
// commands and Enter. The list of mounts is read from a table file that the fixture replaces with
// its own, so the rows do not depend on the machine; the table must be put back afterwards. The
// results are read from the list variables, the frames and the current file list.
TEST(DriveFigures, TheUnitFollowsTheTotal) {
    struct Case {
        unsigned long long total, free;
        const char* text;
    };
    // The wide type carries over to the products; 500 * G is far beyond 32 bits.
    const unsigned long long K = 1024, M = K * K, G = M * K;
    // The columns are total, allocated and free, all in the unit chosen for the total. 9999M is
    // 9.76G and shows as 9G, and 999M free shows as 0G. The 9G allocated is 9 minus 0; the 9000M
    // themselves would be 8.79G.
    const Case cases[] = {
        {1440 * K, 440 * K, " 1440K   1000K    440K  "},
        {5000 * M, 1000 * M, " 5000M   4000M   1000M  "},
        {9999 * M, 999 * M, "    9G      9G      0G  "},
        {500 * G, 100 * G, "  500G    400G    100G  "},
    };
    for (const Case& c : cases) EXPECT_EQ(DriveFigures(c.total, c.free), c.text) << c.total;
}

class Drives : public ListDialogScreen {
   protected:
    void SetUp() override {
        ListDialogScreen::SetUp();
        one = ts.WriteFile("m one/a.txt", "x\n");
        one = one.substr(0, one.rfind('/'));
        two = ts.WriteFile("m2/b.txt", "x\n");
        two = two.substr(0, two.rfind('/'));
        std::string escaped = one;
        // A mount table separates its fields by blanks, so a blank inside a path is written as
        // \040. The dialog has to turn it back to show and open the folder.
        escaped.replace(escaped.find(' '), 1, "\\040");
        DriveMountTableSet(ts.WriteFile("mounts", "proc /proc proc rw 0 0\n/dev/x " + escaped +
                                                      " ext4 rw 0 0\ntmpfs " + two +
                                                      " tmpfs rw 0 0\n"));
        Open({"one"});
        ts.ClearMessages();
    }
    void TearDown() override {
        // The table path is set without a session, so it would outlast this test if it were not
        // reset.
        DriveMountTableSet("/proc/self/mounts");
        ListDialogScreen::TearDown();
    }
    // The first screen row holding the text; 0 when none does.
    int RowWith(const std::string& text) {
        for (int r = 1; r <= 24; ++r)
            if (Row(r).find(text) != std::string::npos) return r;
        return 0;
    }
    std::string one, two;
};

TEST_F(Drives, TheListShowsTheMountPointsAndSOpensTheLaterRow) {
    Command("DIALOG DRIVELIST");
    ASSERT_EQ(TopName(), "DRIVELIST");
    // proc holds no space: it is no drive.
    ASSERT_EQ(VarGet(s, "DriveList.List.0"), "2");
    const std::string row1 = VarGet(s, "DriveList.List.1");
    // The first 24 characters are the size figures, which depend on the real disk and are left out
    // of the comparison. Type and path come from the prepared table.
    EXPECT_EQ(row1.substr(24), "ext4   " + one) << row1;
    EXPECT_EQ(VarGet(s, "DriveList.List.2").substr(24), "tmpfs  " + two);
    EXPECT_EQ(VarGet(s, "DriveList.Header"), "Total   Alloc    Free   Type   Mounted on");
    EXPECT_NE(RowWith(one), 0) << Screen();

    // Both rows get an s before the one Enter, and the file list opens on the second of them.
    Click(RowWith(one), 2);
    Chars("s");
    Click(RowWith(two), 2);
    Chars("s");
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    ASSERT_NE(FlistCurrent(s), nullptr);
    EXPECT_EQ(FlistCurrent(s)->paths.at(0), two + "/");
    EXPECT_EQ(VarGet(s, "ZFLISTPXBEXT"), "*.*");
}

TEST_F(Drives, OtherLineCommandsAreRefused) {
    Command("DIALOG DRIVELIST");
    Click(RowWith(two), 2);
    Chars("x");
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "DLGDRIVELIST20:  'X' line command not supported in this list"});
    EXPECT_EQ(FramesNamed("DRIVELIST"), 1);
    EXPECT_EQ(FlistCurrent(s), nullptr);
}

TEST_F(Drives, MappingsAreChosenWithS) {
    VarSet(s, "ZMAPNETWORKDRIVE.E", "\\\\srv\\share");
    Command("MAPNETWORKDRIVE");
    ASSERT_EQ(TopName(), "DRIVETOURL");
    // D to Z is 26 letters less A, B and C.
    EXPECT_EQ(VarGet(s, "DriveToURL.List.0"), "23");
    EXPECT_EQ(VarGet(s, "DriveToURL.List.1"), "D:  not mapped");
    EXPECT_EQ(VarGet(s, "DriveToURL.List.2"), "E:  \\\\srv\\share");

    // Enter with no row marked is answered with a message, and the list stays.
    Command("");
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"DLGDRIVETOURL10:  Select one entry, then apply action."});
    EXPECT_EQ(FramesNamed("DRIVETOURL"), 1);

    ts.ClearMessages();
    // An unmapped letter can be chosen too; the next dialog then shows the text of the list in
    // place of a path.
    Click(RowWith("D:  not mapped"), 2);
    Chars("s");
    Command("");
    ASSERT_EQ(TopName(), "DRIVETOURL2") << Screen();
    EXPECT_EQ(VarGet(s, "DriveToURL2.Drive"), "D:");
    EXPECT_EQ(VarGet(s, "DriveToURL2.URL"), "not mapped");

    // Only a \\server path is stored; the list shows again.
    TypeAfter("Server:", "\\\\nas\\docs");
    Command("");
    EXPECT_EQ(VarGet(s, "ZMAPNETWORKDRIVE.D"), "\\\\nas\\docs");
    EXPECT_EQ(TopName(), "DRIVETOURL");
    // The list is built again from the stored variables, so the new path replaces the words not
    // mapped.
    EXPECT_EQ(VarGet(s, "DriveToURL.List.1"), "D:  \\\\nas\\docs");
}

}  // namespace
